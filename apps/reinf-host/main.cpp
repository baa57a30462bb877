// reinf-host: a small stand-in for the host ERP. It opens its own PostgreSQL
// connection, leaves its connection parameters in dravo.dravo_session, loads
// libreinf.so with dlopen and calls the exports in the order a host must keep:
// DBSync, then the screens (or automation commands), then LibExit.

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace {

using FnDBSync = void (*)(void *, PGconn *);
using FnEx = void (*)(void *, bool);
using FnLibExit = void (*)();
using FnAutomacao = int (*)(const char *, char **);
using FnLiberar = void (*)(char *);

// Returning codigo lets a caller report and leave in one statement, as in return falhar(texto, 3).
// The line goes to stderr, so stdout carries only the help and the command replies.
int falhar(const QString &texto, int codigo = 1) {
    std::fprintf(stderr, "reinf-host: %s\n", texto.toUtf8().constData());
    return codigo;
}

// Lets unique_ptr close the connection on every return from main. A failed PQconnectdb also hands
// back an object that needs PQfinish.
struct FechaConexao {
    void operator()(PGconn *c) const { PQfinish(c); }
};

// Writes one row per parameter: LANGUAGE with value 1 and ordem 1 becomes ("*BDE*LANGUAGE", "1",
// 1). On failure it has already printed the server's message, so the caller only chooses the exit
// code.
bool gravarParametro(PGconn *c, const QString &nome, const QString &valor, int ordem) {
    // These are named locals because vals holds bare pointers into them, which must stay valid
    // until PQexecParams returns.
    const QByteArray n = ("*BDE*" + nome).toUtf8(), v = valor.toUtf8(),
                     o = QByteArray::number(ordem);
    const char *vals[] = {n.constData(), v.constData(), o.constData()};
    // The values travel apart from the SQL, so quotes in them need no escaping. With no types
    // given the server infers them from the columns, which turns the text of ordem into n_value's
    // type.
    PGresult *r = PQexecParams(
        c, "insert into dravo.dravo_session (name, c_value, n_value) values ($1, $2, $3)", 3,
        nullptr, vals, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    // The error text belongs to r, so it has to be read before PQclear.
    if (!ok)
        falhar(QStringLiteral("não foi possível gravar os parâmetros da sessão: %1")
                   .arg(QString::fromUtf8(PQresultErrorMessage(r)).trimmed()));
    PQclear(r);
    return ok;
}

// Qt's messages while the application object is made: kept, and given back to Qt's own
// handler once it exists; a fatal one (the display cannot be opened) ends the program
// with one line.
struct TContextoMensagem {
    // QMessageLogContext carries only raw pointers, so the strings are copied to stay valid until
    // main replays the message.
    QByteArray arquivo, funcao, categoria;
    int linha = 0;
};
// The member order matters: the braces in mensagemAntesDaTela and the structured binding in main
// both rely on it.
struct TMensagemGuardada {
    QtMsgType tipo;
    TContextoMensagem contexto;
    QString texto;
};
std::vector<TMensagemGuardada> GMensagensAntesDaTela;

void mensagemAntesDaTela(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto) {
    if (tipo != QtFatalMsg) {
        // A null file, function or category becomes an empty QByteArray, so the replay passes an
        // empty string instead of a null pointer.
        GMensagensAntesDaTela.push_back({tipo,
                                         {QByteArray(contexto.file), QByteArray(contexto.function),
                                          QByteArray(contexto.category), contexto.line},
                                         texto});
        return;
    }
    // The last assignment wins: QT_QPA_PLATFORM over DISPLAY, and DISPLAY over WAYLAND_DISPLAY.
    // With WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 the line names DISPLAY=:0.
    QString onde;
    for (const char *v : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(v))
            onde = QStringLiteral("%1=%2").arg(QLatin1String(v), qEnvironmentVariable(v));
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        onde = QStringLiteral("QT_QPA_PLATFORM=") + qEnvironmentVariable("QT_QPA_PLATFORM");
    std::fprintf(stderr,
                 "reinf-host: não foi possível abrir a tela (%s): o servidor gráfico não "
                 "respondeu; confira a tela ou use --comando para a automação "
                 "(docs/automacao.md).\n",
                 onde.isEmpty() ? "nenhuma tela definida" : onde.toUtf8().constData());
    std::fflush(stderr);
    // Returning from a fatal message would let Qt abort. _Exit stops at once without static
    // destructors or exit handlers, and it need not flush stdio, hence the fflush before it.
    std::_Exit(5);
}

} // namespace

int main(int argc, char **argv) {
    // The options are read before any application object exists: --help and an option
    // error need no display, and the display is chosen from what is asked.
    QStringList argumentos;
    // argv[0] is kept because parse() takes the first element as the program name.
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Carrega libreinf.so como o ERP hospedeiro faria e chama DBSync, as telas e LibExit."));
    const QCommandLineOption optAjuda({QStringLiteral("h"), QStringLiteral("help")},
                                      QStringLiteral("Mostra esta ajuda."));
    // parse() acts on no option by itself, so help is declared like the others and printed further
    // down.
    cli.addOption(optAjuda);
    QCommandLineOption optDb(QStringLiteral("db"),
                             QStringLiteral("String de conexão libpq (padrão: REINF_DB)."),
                             QStringLiteral("conninfo"));
    QCommandLineOption optLib(
        QStringLiteral("biblioteca"),
        QStringLiteral("Caminho de libreinf.so (padrão: ../lib ao lado do programa)."),
        QStringLiteral("arquivo"));
    // The default makes value() return "1" when the option is absent, so the LANGUAGE row is
    // written on every run. --empresa works the same way.
    QCommandLineOption optIdioma(QStringLiteral("idioma"),
                                 QStringLiteral("LANGUAGE entregue à biblioteca (1, 2 ou 3)."),
                                 QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption optEmpresa(QStringLiteral("empresa"),
                                  QStringLiteral("DEFAULT COMPANY entregue à biblioteca."),
                                  QStringLiteral("codigo"), QStringLiteral("1"));
    QCommandLineOption optParam(QStringLiteral("param"),
                                QStringLiteral("Outro parâmetro NOME=VALOR (pode repetir)."),
                                QStringLiteral("nome=valor"));
    QCommandLineOption optComando(QStringLiteral("comando"),
                                  QStringLiteral("Comando de automação em JSON (pode repetir; "
                                                 "docs/automacao.md); sem ele, abre as telas."),
                                  QStringLiteral("json"));
    QCommandLineOption optNaoModal(QStringLiteral("nao-modal"),
                                   QStringLiteral("Abre as telas sem esperar (modal = false)."));
    QCommandLineOption optTexto(QStringLiteral("texto"),
                                QStringLiteral("Imprime o campo \"texto\" das respostas que o têm, "
                                               "em vez do JSON."));
    cli.addOptions(
        {optDb, optLib, optIdioma, optEmpresa, optParam, optComando, optNaoModal, optTexto});
    // parse() only reports failure, whereas process() would print and exit by itself. An empty
    // list of unknown names is what separates a missing value from an unknown option.
    if (!cli.parse(argumentos)) {
        const QStringList desconhecidas = cli.unknownOptionNames();
        // The option name is taken from between the single quotes of Qt's error text; without a
        // match opcao is empty.
        const QString opcao =
            QRegularExpression(QStringLiteral("'([^']+)'")).match(cli.errorText()).captured(1);
        // The dashes are put back by length: x is shown as -x and foo as --foo.
        return falhar((desconhecidas.isEmpty()
                           ? QStringLiteral("a opção %1 precisa de um valor").arg(opcao)
                           : QStringLiteral("opção desconhecida: %1%2")
                                 .arg(desconhecidas.first().size() == 1 ? QStringLiteral("-")
                                                                        : QStringLiteral("--"),
                                      desconhecidas.first())) +
                          QStringLiteral(" (reinf-host --help mostra as opções)"),
                      2);
    }
    if (cli.isSet(optAjuda)) {
        // Without an application object Qt writes a placeholder for the program name, which is
        // replaced here along with the English headings.
        QString ajuda = cli.helpText();
        ajuda.replace(QLatin1String("<executable_name>"), QLatin1String("reinf-host"))
            .replace(QLatin1String("Usage:"), QLatin1String("Uso:"))
            .replace(QLatin1String("[options]"), QStringLiteral("[opções]"))
            .replace(QLatin1String("Options:"), QStringLiteral("Opções:"));
        std::printf("%s\nSaída: 0 ok; 1 um comando não atingiu o seu fim (o motivo no erro "
                    "padrão);\n2 opção errada; 3 banco ou biblioteca inacessíveis; 5 telas sem "
                    "tela (DISPLAY não definido ou que não responde).\n",
                    ajuda.toUtf8().constData());
        return 0;
    }
    // Tested after the help, so --help still works when a stray argument is present.
    if (!cli.positionalArguments().isEmpty())
        return falhar(QStringLiteral("argumento inesperado: %1 (reinf-host --help mostra as "
                                     "opções)")
                          .arg(cli.positionalArguments().first()),
                      2);

    const bool automacao_ = cli.isSet(optComando);
    const bool semTela =
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Read before offscreen may be set below, so the branches judge the user's own choice. A
    // screen run with no display but with some other platform named goes on and lets Qt try it.
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (automacao_) {
        // Unattended: the library keeps its errors for the host instead of showing them,
        // and no window is opened, so the commands run offscreen (a display that is set
        // but does not answer must not stop them).
        qputenv("REINF_SEM_JANELAS", "1");
        // QApplication reads this variable in its constructor, so it must be set by now. A
        // platform the user chose is kept.
        if (plataforma.isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (plataforma.startsWith(QLatin1String("offscreen")) ||
               plataforma.startsWith(QLatin1String("minimal"))) {
        // The prefix test also catches a platform name followed by arguments after a colon.
        return falhar(QStringLiteral("as telas não podem ser abertas com QT_QPA_PLATFORM=%1 "
                                     "(ninguém as veria); use --comando para a automação.")
                          .arg(plataforma),
                      5);
    } else if (semTela && plataforma.isEmpty()) {
        return falhar(QStringLiteral("não há tela para abrir as janelas (DISPLAY não definido); "
                                     "use --comando para a automação (docs/automacao.md)."),
                      5);
    }
    // A display that is set but does not answer (no server behind DISPLAY, a closed
    // Wayland socket) ends inside Qt with a fatal message and an abort: it is said in one
    // line here, and the program ends with the code of the screens without a display.
    GMensagensAntesDaTela.clear();
    // The collecting handler is in place only while the constructor runs; the previous one is kept
    // to be restored right after.
    const QtMessageHandler anterior = qInstallMessageHandler(mensagemAntesDaTela);
    // Declared before conexao, so it is destroyed after the connection is closed. The library
    // receives its address and is unloaded before either goes.
    QApplication app(argc, argv);
    qInstallMessageHandler(anterior);
    // The replay must follow the restore: with the collector still installed, each message would
    // be appended to the very vector being walked.
    for (const auto &[tipo, contexto, texto] : GMensagensAntesDaTela)
        qt_message_output(tipo,
                          QMessageLogContext(contexto.arquivo.constData(), contexto.linha,
                                             contexto.funcao.constData(),
                                             contexto.categoria.constData()),
                          texto);
    GMensagensAntesDaTela.clear();
    QApplication::setApplicationName(QStringLiteral("reinf-host"));

    // --db wins over REINF_DB, and an empty --db counts as absent. Stopping when both are empty
    // keeps libpq from connecting with its own defaults.
    QString conninfo = cli.value(optDb);
    if (conninfo.isEmpty())
        conninfo = QProcessEnvironment::systemEnvironment().value(QStringLiteral("REINF_DB"));
    if (conninfo.isEmpty())
        return falhar(QStringLiteral("informe a conexão com --db ou REINF_DB."), 2);

    // PQconnectdb blocks until it succeeds or fails. After a failure the object still holds the
    // reason, which PQerrorMessage reads below.
    std::unique_ptr<PGconn, FechaConexao> conexao(PQconnectdb(conninfo.toUtf8().constData()));
    if (PQstatus(conexao.get()) != CONNECTION_OK)
        return falhar(QStringLiteral("não foi possível conectar ao banco: %1")
                          .arg(QString::fromUtf8(PQerrorMessage(conexao.get())).trimmed()),
                      3);

    // The host's parameters, left for DBSync on this connection.
    int ordem = 0;
    // The || operator runs left to right, so LANGUAGE gets ordem 1, DEFAULT COMPANY gets 2 and the
    // --param rows start at 3. A failed first insert skips the second.
    if (!gravarParametro(conexao.get(), QStringLiteral("LANGUAGE"), cli.value(optIdioma),
                         ++ordem) ||
        !gravarParametro(conexao.get(), QStringLiteral("DEFAULT COMPANY"), cli.value(optEmpresa),
                         ++ordem))
        return 3;
    for (const QString &p : cli.values(optParam)) {
        // Splits at the first equals sign: A=b=c stores "b=c" under A, and A= stores an empty
        // value. Both "=x" (index 0) and "x" (index -1) are refused.
        const int igual = p.indexOf('=');
        if (igual <= 0)
            return falhar(QStringLiteral("parâmetro sem nome: %1").arg(p), 2);
        if (!gravarParametro(conexao.get(), p.left(igual), p.mid(igual + 1), ++ordem))
            return 3;
    }

    // The default is relative to the program's directory, not to the current one.
    QString caminho = cli.value(optLib);
    if (caminho.isEmpty())
        caminho = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libreinf.so");
    if (!QFileInfo::exists(caminho))
        return falhar(QStringLiteral("biblioteca não encontrada: %1").arg(caminho), 3);
    // The absolute path makes dlopen open the file just checked, since a name without a slash
    // would be searched in the system's library paths. RTLD_NOW makes an unresolved function fail
    // here rather than in the middle of a run.
    void *lib =
        dlopen(QFileInfo(caminho).absoluteFilePath().toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return falhar(QStringLiteral("não foi possível carregar a biblioteca: %1")
                          .arg(QString::fromUtf8(dlerror())),
                      3);
    // dlsym knows nothing of signatures, so the Fn aliases must match the library's exports
    // exactly.
    auto dbsync = reinterpret_cast<FnDBSync>(dlsym(lib, "DBSync"));
    auto libexit = reinterpret_cast<FnLibExit>(dlsym(lib, "LibExit"));
    auto telas = reinterpret_cast<FnEx>(dlsym(lib, "Ex_F_ApuracaoReinf"));
    auto automacao = reinterpret_cast<FnAutomacao>(dlsym(lib, "ReinfAutomacao"));
    auto liberar = reinterpret_cast<FnLiberar>(dlsym(lib, "ReinfLiberar"));
    // telas is left out of this test because a library without screens can still run commands; its
    // absence ends with code 4 below.
    if (!dbsync || !libexit || !automacao || !liberar)
        return falhar(QStringLiteral("a biblioteca não exporta DBSync, LibExit e ReinfAutomacao."),
                      3);

    int rc = 0;
    try {
        // The library only borrows the connection: conexao still owns it and closes it when main
        // returns.
        dbsync(&app, conexao.get());
        // DBSync reports its errors in the library's own dialog; the host sees
        // them in the library's state.
        {
            // Starting from null, a call that sets no reply is read as "{}", where conectado is
            // missing and counts as false.
            char *resposta = nullptr;
            automacao(R"({"comando":"estado"})", &resposta);
            const QJsonObject estado =
                QJsonDocument::fromJson(QByteArray(resposta ? resposta : "{}")).object();
            // The reply was copied and parsed above, so estado outlives the buffer. The library
            // allocated it and its own export must release it.
            liberar(resposta);
            if (!estado.value(QStringLiteral("conectado")).toBool()) {
                rc = falhar(QStringLiteral("DBSync falhou: %1")
                                .arg(estado.value(QStringLiteral("ultimoErro")).toString()));
                libexit();
                dlclose(lib);
                return rc;
            }
        }
        const QStringList comandos = cli.values(optComando);
        if (!comandos.isEmpty()) {
            // Commands run in the order given. The reply of a failed one is still printed to
            // stdout before its reason goes to stderr.
            for (const QString &c : comandos) {
                char *resposta = nullptr;
                const bool falhou = automacao(c.toUtf8().constData(), &resposta) != 0;
                const QJsonObject r =
                    QJsonDocument::fromJson(QByteArray(resposta ? resposta : "{}")).object();
                liberar(resposta);
                // With --texto the field is printed as it stands, with no newline added. A reply
                // without it is still printed as one line of compact JSON.
                if (cli.isSet(optTexto) && r.contains(QStringLiteral("texto")))
                    std::printf("%s",
                                r.value(QStringLiteral("texto")).toString().toUtf8().constData());
                else
                    std::printf("%s\n",
                                QJsonDocument(r).toJson(QJsonDocument::Compact).constData());
                // Stdout is block buffered in a pipe; flushing lets a reader see each reply before
                // the next command starts.
                std::fflush(stdout);
                if (falhou) {
                    // One line saying why, for the person reading the terminal.
                    falhar(r.value(QStringLiteral("erro")).toString());
                    rc = 1;
                    break; // the next commands rely on this one
                }
            }
        } else if (telas) {
            const bool modal = !cli.isSet(optNaoModal);
            telas(&app, modal);
            // A non-modal call returns while the windows are open, so the event loop runs here;
            // otherwise libexit would follow at once. Its result becomes the exit code.
            if (!modal)
                rc = QApplication::exec();
        } else {
            rc = falhar(
                QStringLiteral("esta biblioteca ainda não tem as telas (Ex_F_ApuracaoReinf); "
                               "use --comando para a automação."),
                4);
        }
    } catch (const std::exception &e) {
        rc = falhar(QString::fromUtf8(e.what()));
    }
    // LibExit has to run before dlclose, which may unmap its code, and while the connection and
    // app still exist. An exception caught above also passes through here.
    libexit();
    dlclose(lib);
    return rc;
}
