// reinf-xml verificar: checks the enveloped signature of an event.

#include "Subcomandos.h"

#include "reinf/seguranca/Assinatura.h"

#include <cstdio>

namespace reinf::xmltool {

namespace {

int verificar(const QStringList &args) {
    const TOpcoes o(args, {QStringLiteral("--ca"), QStringLiteral("--cert")});
    const QString arquivo = o.arquivo("arquivo XML assinado");
    if (o.tem(QStringLiteral("--ca")) == o.tem(QStringLiteral("--cert")))
        throw ErroUso{QStringLiteral("informe --ca CA.pem ou --cert CERT.pem")};
    const bool ca = o.tem(QStringLiteral("--ca"));
    const TResultadoVerificacao r = verificarAssinatura(
        lerArquivo(arquivo), o.valor(ca ? QStringLiteral("--ca") : QStringLiteral("--cert")),
        ca ? cvAutoridade : cvCertificado);
    if (!r.valida) {
        imprimirErro(QStringLiteral("%1: %2").arg(arquivo, r.mensagem));
        return SaidaInvalido;
    }
    std::printf("%s: assinatura válida (%s)\n", qPrintable(arquivo), qPrintable(r.idReferenciado));
    return SaidaOk;
}

} // namespace

REINF_SUBCOMANDO(
    regVerificar, QStringLiteral("verificar"),
    QStringLiteral("verificar EVENTO.xml --ca CA.pem | --cert CERT.pem"),
    QStringLiteral("verifica a assinatura do evento contra uma autoridade ou um certificado"),
    verificar);

} // namespace reinf::xmltool
