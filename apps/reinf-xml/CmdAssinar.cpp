// reinf-xml assinar: signs an event XML with the .pfx.

#include "Subcomandos.h"

#include "reinf/eventos/Excecoes.h"
#include "reinf/seguranca/Assinatura.h"
#include "reinf/seguranca/Certificado.h"
#include "reinf/seguranca/Documentos.h"
#include "reinf/seguranca/Validacao.h"

namespace reinf::xmltool {

namespace {

// Errors leave as exceptions, and the output is written only after every check and the signing
// have succeeded.
int assinar(const QStringList &args) {
    // The first list holds the options read with a value, the second the flag that is only tested
    // for presence.
    const TOpcoes o(args, {QStringLiteral("--pfx"), QStringLiteral("-o")},
                    {QStringLiteral("--procuracao")});
    const QString arquivo = o.arquivo("arquivo XML do evento");
    if (!o.tem(QStringLiteral("--pfx")))
        throw ErroUso{QStringLiteral("informe o certificado com --pfx ARQ.pfx")};
    const QByteArray xml = lerArquivo(arquivo);
    // Runs before the event is identified, so broken XML is reported as such and not as an unknown
    // event.
    exigirXmlBemFormado(xml, arquivo);
    const auto evento = identificarEvento(xml);
    if (!evento)
        throw EComponenteReinfException(
            QStringLiteral("%1 não contém um evento EFD-Reinf conhecido.").arg(arquivo));
    const QString pfx = o.valor(QStringLiteral("--pfx"));
    // Not const, so that its bytes can be overwritten once the certificate is loaded.
    QByteArray senha = senhaCertificado(pfx);
    const auto certificado = TCertificadoA1::carregar(pfx, senha, true);
    senha.fill('\0');
    // The Receita refuses an event signed by a certificate of another CNPJ root (MS0015),
    // unless its holder has a power of attorney of the contributor.
    const TContribuinteEvento contribuinte = contribuinteDoEvento(xml);
    const QString cnpjCertificado = certificado->cnpj();
    // The check applies only to a contributor registered by CNPJ (tpInsc 1) and is skipped when
    // either number is empty. Comparing roots, the first eight digits, lets a certificate of
    // branch 0001 sign for branch 0002 of the same company.
    if (!o.tem(QStringLiteral("--procuracao")) && contribuinte.tpInsc == u"1" &&
        !cnpjCertificado.isEmpty() && !contribuinte.nrInsc.isEmpty() &&
        raizCnpj(cnpjCertificado) != raizCnpj(contribuinte.nrInsc))
        throw ECertificadoReinfException(
            QStringLiteral("O certificado %1 é do CNPJ %2, que não é do contribuinte do evento "
                           "(raiz %3): a Receita recusaria o evento (MS0015). Use o certificado "
                           "do contribuinte, ou --procuracao se o titular tem procuração dele.")
                .arg(pfx, formatarCnpj(cnpjCertificado), raizCnpj(contribuinte.nrInsc)));
    // The event type found above supplies the name of the element handed to assinarXml.
    const QByteArray assinado =
        assinarXml(xml, QLatin1String(dadosTipoEvento(evento->tipo).elemento), *certificado);
    escreverSaida(o.valor(QStringLiteral("-o")), assinado);
    return SaidaOk;
}

} // namespace

// The usage text repeats the options that assinar gives to TOpcoes, so a new option has to be
// added in both places.
REINF_SUBCOMANDO(regAssinar, QStringLiteral("assinar"),
                 QStringLiteral("assinar EVENTO.xml --pfx ARQ.pfx [-o SAIDA.xml] [--procuracao]"),
                 QStringLiteral("assina o evento (uma assinatura existente é substituída)"),
                 assinar,
                 QStringLiteral("O certificado deve ser do contribuinte do evento (a mesma raiz "
                                "de CNPJ);\n--procuracao aceita o de quem tem procuração dele."));

} // namespace reinf::xmltool
