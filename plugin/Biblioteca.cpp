#include "plugin/Biblioteca.h"

#include "plugin/AutomacaoApuracao.h"
#include "plugin/AutomacaoEscritorio.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "host/ui/Dialogos.h"
#include "host/ui/F_Erro.h"
#include "ui/framework/Pesquisa.h"

#include <QApplication>
#include <QJsonArray>
#include <QLocale>

namespace reinf {

namespace {

bool FInicializada = false;

void criarObjetos() {
    if (FInicializada)
        return;
    // Windows need the host's QApplication; the data module does not.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) && !F_Erro) {
        ui::F_PesquisaGlobal = new ui::TF_PesquisaGlobal;
        ui::F_PesquisaGlobal2 = new ui::TF_PesquisaGlobal2;
        ui::F_PesquisaGlobal5 = new ui::TF_PesquisaGlobal5;
        ui::F_PesquisaGlobal5Report = new ui::TF_PesquisaGlobal5Report;
        F_Erro = new TF_Erro;
    }
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library;
    FInicializada =
        F_Erro != nullptr || !qobject_cast<QApplication *>(QCoreApplication::instance());
}

} // namespace

void inicializarBiblioteca() {
    criarObjetos();
    // Dates without an explicit format follow the library's short format.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

bool bibliotecaInicializada() {
    return DataModule_Library != nullptr;
}

template <class T> void liberar(T *&global) {
    T *objeto = global;
    global = nullptr;
    delete objeto;
}

void finalizarBiblioteca() {
    instalarTratadorExcecao({});
    liberar(ui::F_PesquisaGlobal);
    liberar(ui::F_PesquisaGlobal2);
    liberar(ui::F_PesquisaGlobal5);
    liberar(F_Erro);
    liberar(DataModule_Library);
    // The report search dialog is freed last: left to the application object it
    // would be destroyed after the library is unloaded, with its code gone.
    liberar(ui::F_PesquisaGlobal5Report);
    FInicializada = false;
}

void sincronizarBanco(PGconn *handle) {
    // 1. the application object and the library's objects exist
    criarObjetos();
    // 2. every unhandled error of the windows reaches the error dialog
    if (F_Erro)
        instalarTratadorExcecao(
            [](QObject *sender, const std::exception &e) { F_Erro->Translate(sender, e); });
    TDatabase &db = DataModule_Library->Database1;
    // 3-4. close what is open and take the host's connection
    db.CloseDataSets();
    db.desanexar();
    db.anexar(handle);
    // 5. the host's parameters, consumed
    const QStringList parametros = LerParametrosConexao(db);
    // 6. re-attach with the new parameter list
    db.desanexar();
    db.Params() = parametros;
    db.anexar(handle);
    // 7. the interface language
    bool ok = false;
    int idioma = db.Param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(ok ? idioma : 1);
}

QJsonObject executarAutomacao(const QJsonObject &comando) {
    const QString nome = comando.value(QStringLiteral("comando")).toString();
    if (!DataModule_Library)
        throw Erro(QStringLiteral("A biblioteca não foi inicializada."));
    if (nome == QLatin1String("estado")) {
        TDatabase &db = DataModule_Library->Database1;
        QJsonArray nomes;
        // Only the names: the host's parameters may carry passwords.
        for (const QString &linha : db.Params())
            nomes.append(linha.section('=', 0, 0));
        const int idioma = DataModule_Library->siLangDispatcher_Main.ActiveLanguage();
        return QJsonObject{{"conectado", db.Connected()},
                           {"idioma", idioma},
                           {"idiomaNome", TsiLangDispatcher::Langs().value(idioma - 1)},
                           {"parametros", nomes},
                           {"tratadorErros", tratadorExcecaoInstalado()},
                           {"ultimoErro", ultimoErroExportacao()}};
    }
    if (comandoApuracao(nome))
        return executarComandoApuracao(comando);
    if (comandoEscritorio(nome))
        return executarComandoEscritorio(comando);
    throw Erro(QStringLiteral("Comando de automação desconhecido: %1. Comandos conhecidos: %2 "
                              "(docs/automacao.md).")
                   .arg(nome, comandosAutomacao().join(QLatin1String(", "))));
}

QStringList comandosAutomacao() {
    return QStringList{QStringLiteral("estado")} + comandosApuracao() + comandosEscritorio();
}

namespace {
QString &ultimoErro() {
    static QString e;
    return e;
}
} // namespace

QString ultimoErroExportacao() {
    return ultimoErro();
}

void relatarErroExportacao(const char *exportacao, const QString &mensagem) noexcept {
    try {
        ultimoErro() = QStringLiteral("%1: %2").arg(QString::fromLatin1(exportacao), mensagem);
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()) ||
            qEnvironmentVariableIsSet("REINF_SEM_JANELAS"))
            return;
        const Erro erro(mensagem);
        // the error dialog asks the database for the readable text: only on a
        // connection that works
        if (F_Erro && DataModule_Library && DataModule_Library->Database1.Connected()) {
            try {
                F_Erro->Translate(nullptr, erro);
                return;
            } catch (...) {
                // the dialog could not show it: the plain box below does
            }
        }
        MessageDlg(mensagem, TMsgDlgType::mtError, mbOK);
    } catch (...) {
        // nothing more can be done without letting the error reach the host
    }
}

void falhaDeTeste(const char *exportacao) {
    if (qEnvironmentVariable("REINF_TESTE_FALHA") == QLatin1String(exportacao))
        throw Erro(
            QStringLiteral("Falha de teste provocada em %1.").arg(QLatin1String(exportacao)));
}

} // namespace reinf
