// reinf-xml: a command-line tool over the event component, for people who need to
// see an event: build one from ini text, sign it, validate it, verify a signature.

#include "Subcomandos.h"

#include "host/Erro.h"

#include <QCoreApplication>
#include <cstdio>

using namespace reinf::xmltool;

namespace {

// The caller picks the stream: help that was asked for goes to standard output, while the list
// shown after a usage error goes to standard error.
void ajuda(FILE *saida) {
    std::fprintf(saida, "uso: reinf-xml <subcomando> [argumentos]\n\nsubcomandos:\n");
    for (const auto &s : subcomandos())
        std::fprintf(saida, "  %-10s %s\n      reinf-xml %s\n", qPrintable(s.nome),
                     s.resumo.toUtf8().constData(), s.uso.toUtf8().constData());
    std::fprintf(saida,
                 "\nreinf-xml SUBCOMANDO --help mostra a ajuda de um subcomando.\n"
                 "A senha do .pfx vem de REINF_PFX_SENHA ou é pedida no terminal.\n"
                 "Códigos de saída: 0 ok, 1 documento ou assinatura inválidos, 2 uso incorreto,\n"
                 "3 erro de arquivo, certificado ou outro que impediu o trabalho.\n");
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        ajuda(stderr);
        return SaidaUso;
    }
    // Taking the name out leaves in `args` just what follows it, which is what `executar`
    // receives.
    const QString nome = args.takeFirst();
    if (nome == QLatin1String("-h") || nome == QLatin1String("--help") ||
        nome == QLatin1String("ajuda")) {
        ajuda(stdout);
        return SaidaOk;
    }
    for (const auto &s : subcomandos()) {
        if (s.nome != nome)
            continue;
        // Checked before `executar` and at any position, so help wins over missing or wrong
        // arguments: `gerar --pfx --help` prints the help and exits with 0.
        if (args.contains(QLatin1String("-h")) || args.contains(QLatin1String("--help"))) {
            std::printf("uso: reinf-xml %s\n\n%s\n", s.uso.toUtf8().constData(),
                        s.resumo.toUtf8().constData());
            if (!s.detalhes.isEmpty())
                std::printf("\n%s\n", s.detalhes.toUtf8().constData());
            std::printf("\nCódigos de saída: 0 ok, 1 documento ou assinatura inválidos, 2 uso "
                        "incorreto,\n3 erro de arquivo, certificado ou outro que impediu o "
                        "trabalho.\n");
            return SaidaOk;
        }
        // A subcommand can end by returning its exit code, passed on unchanged, or by throwing,
        // which the handlers turn into a code. ErroDocumento and ErroUso do not derive from
        // std::exception, so each needs its own handler.
        try {
            return s.executar(args);
        } catch (const ErroDocumento &e) {
            imprimirErro(e.mensagem);
            return SaidaInvalido;
        } catch (const ErroUso &e) {
            imprimirErro(e.mensagem);
            // Usage goes to standard error because standard output may be carrying the document
            // that `escreverSaida` writes.
            std::fprintf(stderr, "uso: reinf-xml %s\n", s.uso.toUtf8().constData());
            return SaidaUso;
        } catch (const reinf::Erro &e) {
            imprimirErro(e.mensagem());
            return SaidaErro;
        } catch (const std::exception &e) {
            imprimirErro(QString::fromUtf8(e.what()));
            return SaidaErro;
        }
    }
    // Reached only when no registered name matched, since a match returns on every path above;
    // names are compared exactly, case included.
    imprimirErro(QStringLiteral("subcomando desconhecido: %1").arg(nome));
    ajuda(stderr);
    return SaidaUso;
}
