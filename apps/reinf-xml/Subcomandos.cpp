/*
 * Holds what the subcommands share: the table they register in, the parsing of their arguments,
 * and the reading and writing of files, passwords and messages. Subcommands add themselves through
 * TRegistroSubcomando, and subcomandos() hands the finished table to whoever dispatches. A command
 * typically builds a TOpcoes, reads its input with lerArquivo, has exigirXmlBemFormado refuse
 * broken XML, and ends in escreverSaida or imprimirErro. Misuse is thrown as ErroUso, an
 * unsuitable document as ErroDocumento, and file or terminal trouble as EComponenteReinfException.
 */
#include "Subcomandos.h"

#include "reinf/eventos/Excecoes.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <cstdio>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace reinf::xmltool {

namespace {
// The vector is created on the first call. Registrations run during static initialisation, whose
// order between source files is not defined, so a plain global could still be unconstructed when
// the first one arrives.
std::vector<TSubcomando> &tabela() {
    static std::vector<TSubcomando> t;
    return t;
}
} // namespace

TRegistroSubcomando::TRegistroSubcomando(TSubcomando s) {
    tabela().push_back(std::move(s));
}

// The order of the entries follows that same initialisation, so nothing should depend on it. The
// table is complete once main has started.
const std::vector<TSubcomando> &subcomandos() {
    return tabela();
}

// Arguments are sorted in one pass. A lone "-" counts as positional, and an option in neither list
// is an error. Names must match exactly, so --pfx=ARQ is refused as unknown; a repeated option
// keeps its last value.
TOpcoes::TOpcoes(const QStringList &args, const QStringList &comValor,
                 const QStringList &semValor) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("-") || !a.startsWith(QLatin1Char('-'))) {
            FPosicionais.append(a);
        } else if (comValor.contains(a)) {
            if (i + 1 >= args.size())
                throw ErroUso{QStringLiteral("a opção %1 precisa de um valor").arg(a)};
            // The next argument is taken whatever it looks like, and the increment keeps the loop
            // from seeing it again. This is what lets "-o -" mean standard output.
            FValores.insert(a, args[++i]);
        } else if (semValor.contains(a)) {
            FValores.insert(a, QStringLiteral("1"));
        } else if (a == QLatin1String("--senha") || a.startsWith(QLatin1String("--senha="))) {
            // This case has to come before the general one, whose message quotes the argument:
            // with --senha=abc that would print the password on the screen.
            throw ErroUso{
                QStringLiteral("a senha do certificado não é aceita na linha de comando: "
                               "use a variável REINF_PFX_SENHA ou digite-a quando pedida")};
        } else {
            throw ErroUso{QStringLiteral("opção desconhecida: %1").arg(a)};
        }
    }
}

// The default stands in only for an option that was not given. One given with an empty value
// returns that empty text.
QString TOpcoes::valor(const QString &nome, const QString &padrao) const {
    return FValores.value(nome, padrao);
}

bool TOpcoes::tem(const QString &nome) const {
    return FValores.contains(nome);
}

QString TOpcoes::arquivo(const char *descricao) const {
    if (FPosicionais.size() != 1)
        throw ErroUso{QStringLiteral("informe um único %1").arg(QString::fromUtf8(descricao))};
    return FPosicionais.first();
}

// A variable that is set but empty counts as an empty password and suppresses the prompt; isNull
// is true only when it is not set at all.
QByteArray senhaCertificado(const QString &arquivoPfx) {
    const QByteArray env = qgetenv("REINF_PFX_SENHA");
    if (!env.isNull())
        return env;
    // The controlling terminal is opened directly, so the prompt stays out of redirected output
    // and the password is not taken from piped input.
    FILE *tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        throw EComponenteReinfException(
            "Senha do certificado não informada: defina REINF_PFX_SENHA ou use um terminal.");
    std::fprintf(tty, "Senha do certificado %s: ", QFile::encodeName(arquivoPfx).constData());
    std::fflush(tty);
    termios antigo{};
    const int fd = fileno(tty);
    // If the terminal settings cannot be read, the password is still read but echo is left alone,
    // and the restoring step below is skipped as well.
    const bool terminal = tcgetattr(fd, &antigo) == 0;
    if (terminal) {
        termios novo = antigo;
        novo.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards input typed before the prompt, so stray keys do not become part
        // of the password.
        tcsetattr(fd, TCSAFLUSH, &novo);
    }
    QByteArray senha;
    // c is an int so that EOF stays distinct from a byte of value 255. The newline is not stored,
    // and an empty line gives an empty password.
    for (int c = std::fgetc(tty); c != EOF && c != '\n'; c = std::fgetc(tty))
        senha.append(static_cast<char>(c));
    if (terminal)
        tcsetattr(fd, TCSAFLUSH, &antigo);
    // With echo off the user's Enter did not show, so the line is ended here.
    std::fprintf(tty, "\n");
    std::fclose(tty);
    return senha;
}

// The option comes first, then the environment variable, then the folder fixed at build time. An
// empty variable counts as unset.
QString pastaSchemas(const TOpcoes &o) {
    if (o.tem(QStringLiteral("--schemas")))
        return o.valor(QStringLiteral("--schemas"));
    const QString env = qEnvironmentVariable("REINF_SCHEMAS");
    if (!env.isEmpty())
        return env;
    return QStringLiteral(REINF_SCHEMAS_FONTE);
}

namespace {
// Why a file cannot be read or written, in Portuguese (the system's own text is English).
QString motivoArquivo(const QString &caminho, bool escrita) {
    // Called after an operation has failed, this looks at the path afresh. Existence is tested
    // before permission because a missing file is also unreadable and would get the wrong reason;
    // the last return covers what these tests cannot explain.
    const QFileInfo i(caminho);
    if (!escrita && !i.exists())
        return QStringLiteral("o arquivo não existe");
    if (i.isDir())
        return QStringLiteral("é uma pasta, não um arquivo");
    if (escrita && !QFileInfo(i.absolutePath()).isDir())
        return QStringLiteral("a pasta %1 não existe").arg(i.absolutePath());
    if (escrita ? (i.exists() && !i.isWritable()) || !QFileInfo(i.absolutePath()).isWritable()
                : !i.isReadable())
        return QStringLiteral("sem permissão");
    return escrita ? QStringLiteral("falha ao gravar (disco cheio?)")
                   : QStringLiteral("falha de leitura");
}
} // namespace

QByteArray lerArquivo(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EComponenteReinfException(QStringLiteral("Não foi possível ler o arquivo %1: %2.")
                                            .arg(caminho, motivoArquivo(caminho, false)));
    return f.readAll();
}

void exigirXmlBemFormado(const QByteArray &xml, const QString &arquivo) {
    // Blank content is caught apart from the parser so that the message can say the file is empty
    // instead of giving a line and column.
    if (xml.trimmed().isEmpty())
        throw ErroDocumento{QStringLiteral("%1 está vazio: não é um documento XML.").arg(arquivo)};
    QXmlStreamReader r(xml);
    // The reader has to run to the end, since an error may lie in the last tag. atEnd also turns
    // true on an error, so the loop finishes either way.
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        throw ErroDocumento{QStringLiteral("%1 não é um XML bem formado (linha %2, coluna %3).")
                                .arg(arquivo)
                                .arg(r.lineNumber())
                                .arg(r.columnNumber())};
}

TContribuinteEvento contribuinteDoEvento(const QByteArray &xml) {
    QXmlStreamReader r(xml);
    // tpInsc and nrInsc can occur in other groups too, so they count only once ideContri has
    // opened, and the search ends when it closes. Without that group both fields come back empty,
    // which callers treat as unknown.
    bool emIde = false;
    TContribuinteEvento c;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"ideContri")
                emIde = true;
            else if (emIde && r.name() == u"tpInsc")
                c.tpInsc = r.readElementText().trimmed();
            else if (emIde && r.name() == u"nrInsc")
                c.nrInsc = r.readElementText().trimmed();
        } else if (r.isEndElement() && r.name() == u"ideContri") {
            break;
        }
    }
    return c;
}

QString traduzirErroCertificado(const QString &texto) {
    // Order matters, because the replacements run one after another on the same text. The longer
    // "self-signed certificate in certificate chain" must precede "self-signed certificate", which
    // would otherwise translate its beginning and leave the rest in English. Both spellings, with
    // and without the hyphen, are listed.
    static const std::pair<const char *, const char *> tabela[] = {
        {"unable to get local issuer certificate",
         "o certificado do signatário não foi emitido pela autoridade informada"},
        {"unable to get issuer certificate",
         "o certificado do signatário não foi emitido pela autoridade informada"},
        {"self-signed certificate in certificate chain",
         "a cadeia do certificado termina numa autoridade que não é a informada"},
        {"self signed certificate in certificate chain",
         "a cadeia do certificado termina numa autoridade que não é a informada"},
        {"self-signed certificate", "o certificado é autoassinado e não é o informado"},
        {"self signed certificate", "o certificado é autoassinado e não é o informado"},
        {"certificate has expired", "o certificado está vencido"},
        {"certificate is not yet valid", "o certificado ainda não é válido"},
        {"certificate signature failure", "a assinatura do certificado não confere"},
        {"certificate revoked", "o certificado foi revogado"},
        {"unsupported certificate purpose", "o certificado não serve para assinar"},
    };
    // Only the known phrases are replaced, so surrounding detail and unlisted errors stay as they
    // came.
    QString t = texto;
    for (const auto &[ingles, portugues] : tabela)
        t.replace(QLatin1String(ingles), QString::fromUtf8(portugues), Qt::CaseInsensitive);
    return t;
}

// Standard output gets a closing newline for the terminal, while a file receives exactly the given
// bytes.
void escreverSaida(const QString &caminho, const QByteArray &dados) {
    if (caminho.isEmpty() || caminho == QLatin1String("-")) {
        std::fwrite(dados.constData(), 1, static_cast<size_t>(dados.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return;
    }
    QFile f(caminho);
    // A short write counts as a failure just like a failed open. The file has been truncated by
    // then, so its earlier content is gone.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
        throw EComponenteReinfException(QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                            .arg(caminho, motivoArquivo(caminho, true)));
}

void imprimirErro(const QString &texto) {
    const QByteArray t = texto.toUtf8();
    std::fprintf(stderr, "reinf-xml: %s\n", t.constData());
}

} // namespace reinf::xmltool
