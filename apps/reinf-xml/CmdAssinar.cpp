// reinf-xml assinar: signs an event XML with the .pfx.

#include "Subcomandos.h"

#include "reinf/eventos/Excecoes.h"
#include "reinf/seguranca/Assinatura.h"
#include "reinf/seguranca/Validacao.h"

namespace reinf::xmltool {

namespace {

int assinar(const QStringList &args) {
    const TOpcoes o(args, {QStringLiteral("--pfx"), QStringLiteral("-o")});
    const QString arquivo = o.arquivo("arquivo XML do evento");
    if (!o.tem(QStringLiteral("--pfx")))
        throw ErroUso{QStringLiteral("informe o certificado com --pfx ARQ.pfx")};
    const QByteArray xml = lerArquivo(arquivo);
    const auto evento = identificarEvento(xml);
    if (!evento)
        throw EComponenteReinfException(
            QStringLiteral("%1 não contém um evento EFD-Reinf conhecido.").arg(arquivo));
    const QString pfx = o.valor(QStringLiteral("--pfx"));
    QByteArray senha = senhaCertificado(pfx);
    const auto certificado = TCertificadoA1::carregar(pfx, senha, true);
    senha.fill('\0');
    const QByteArray assinado =
        assinarXml(xml, QLatin1String(dadosTipoEvento(evento->tipo).elemento), *certificado);
    escreverSaida(o.valor(QStringLiteral("-o")), assinado);
    return SaidaOk;
}

} // namespace

REINF_SUBCOMANDO(regAssinar, QStringLiteral("assinar"),
                 QStringLiteral("assinar EVENTO.xml --pfx ARQ.pfx [-o SAIDA.xml]"),
                 QStringLiteral("assina o evento (uma assinatura existente é substituída)"),
                 assinar);

} // namespace reinf::xmltool
