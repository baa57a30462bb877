#pragma once
// The subcommands of reinf-xml. Each Cmd*.cpp registers its own with
// REINF_SUBCOMANDO; main() only dispatches.
//
// Exit codes (scripts rely on them):
//   0  done; the document is valid / the signature verifies
//   1  the document is invalid (schema) or the signature does not verify
//   2  usage error (unknown subcommand or option, missing argument)
//   3  a file, certificate, ini or other error that stopped the work

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace reinf::xmltool {

enum CodigoSaida { SaidaOk = 0, SaidaInvalido = 1, SaidaUso = 2, SaidaErro = 3 };

struct TSubcomando {
    QString nome;
    QString uso;    // "gerar EVENTO.ini --pfx ARQ.pfx [-o SAIDA.xml] …"
    QString resumo; // one line
    std::function<int(const QStringList &)> executar;
    QString detalhes = {}; // more lines for "SUBCOMANDO --help"
};

struct TRegistroSubcomando {
    explicit TRegistroSubcomando(TSubcomando s);
};
const std::vector<TSubcomando> &subcomandos();

#define REINF_SUBCOMANDO(var, ...)                                                                 \
    static const ::reinf::xmltool::TRegistroSubcomando var(                                        \
        ::reinf::xmltool::TSubcomando{__VA_ARGS__})

// A usage error: main prints it with the subcommand's usage and exits with 2.
struct ErroUso {
    QString mensagem;
};

// A document that is not what the subcommand needs (not well-formed XML, not an answer
// of the service, events that do not belong together): main prints it and exits with 1.
struct ErroDocumento {
    QString mensagem;
};

// Options "--nome valor" / "-o valor" and positional arguments.
class TOpcoes {
public:
    // `comValor`: the options that take a value; `semValor`: flags. Anything else
    // starting with "-" is a usage error.
    TOpcoes(const QStringList &args, const QStringList &comValor, const QStringList &semValor = {});
    QString valor(const QString &nome, const QString &padrao = QString()) const;
    bool tem(const QString &nome) const;
    const QStringList &posicionais() const { return FPosicionais; }
    // The single positional argument (usage error when missing or more than one).
    QString arquivo(const char *descricao) const;

private:
    QStringList FPosicionais;
    QHash<QString, QString> FValores;
};

// The .pfx password: REINF_PFX_SENHA, else asked on the terminal without echo.
// Never taken from the command line.
QByteArray senhaCertificado(const QString &arquivoPfx);

// --schemas, else REINF_SCHEMAS, else the schemas of the source tree.
QString pastaSchemas(const TOpcoes &o);

QByteArray lerArquivo(const QString &caminho);
// Writes to `caminho`, or to standard output when it is empty or "-".
void escreverSaida(const QString &caminho, const QByteArray &dados);

void imprimirErro(const QString &texto);

// Raises ErroDocumento naming the file, line and column when `xml` is not well-formed.
void exigirXmlBemFormado(const QByteArray &xml, const QString &arquivo);

// The contributor an event names in its ideContri: inscription type ("1" CNPJ, "2" CPF)
// and number as written ("" when the event has none).
struct TContribuinteEvento {
    QString tpInsc, nrInsc;
};
TContribuinteEvento contribuinteDoEvento(const QByteArray &xml);

// The messages of the certificate checks of OpenSSL, in Portuguese.
QString traduzirErroCertificado(const QString &texto);

} // namespace reinf::xmltool
