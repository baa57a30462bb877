// reinf-xml verificar: checks the enveloped signature of an event and names its signer.

#include "Subcomandos.h"

#include "reinf/seguranca/Assinatura.h"
#include "reinf/seguranca/Documentos.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cstdio>
#include <openssl/x509.h>

namespace reinf::xmltool {

namespace {

// The signer as its certificate in the signature names it: the subject's CN
// ("EMPRESA DEMO LTDA:12345678000195"); "" when the signature carries no certificate.
QString signatario(const QByteArray &xml) {
    // Only the first X509Certificate element is used, even if the signature carries a chain. The
    // default decoding of fromBase64 skips characters outside the alphabet, so line breaks inside
    // the element do no harm.
    QXmlStreamReader r(xml);
    QByteArray der;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"X509Certificate") {
            der = QByteArray::fromBase64(r.readElementText().toLatin1());
            break;
        }
    if (der.isEmpty())
        return {};
    // d2i_X509 moves the pointer it is given past the bytes it has read, so it gets this separate
    // variable. The certificate it returns belongs to this function and is released by X509_free
    // below.
    const auto *p = reinterpret_cast<const unsigned char *>(der.constData());
    X509 *c = d2i_X509(nullptr, &p, long(der.size()));
    if (!c)
        return {};
    QString cn;
    char buf[512];
    // The call returns the length of the text, or a negative number when the subject has no CN;
    // both that and an empty CN leave cn empty. A name longer than the buffer is cut to fit with
    // its terminating zero.
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(c), NID_commonName, buf, sizeof buf) > 0)
        cn = QString::fromUtf8(buf);
    X509_free(c);
    return cn;
}

int verificar(const QStringList &args) {
    const TOpcoes o(args, {QStringLiteral("--ca"), QStringLiteral("--cert")});
    const QString arquivo = o.arquivo("arquivo XML assinado");
    // The two flags being equal means that both options were given or neither was, and both cases
    // are refused: exactly one decides what the signature is checked against.
    if (o.tem(QStringLiteral("--ca")) == o.tem(QStringLiteral("--cert")))
        throw ErroUso{QStringLiteral("informe --ca CA.pem ou --cert CERT.pem")};
    const bool ca = o.tem(QStringLiteral("--ca"));
    const QByteArray xml = lerArquivo(arquivo);
    exigirXmlBemFormado(xml, arquivo);
    const TResultadoVerificacao r =
        verificarAssinatura(xml, o.valor(ca ? QStringLiteral("--ca") : QStringLiteral("--cert")),
                            ca ? cvAutoridade : cvCertificado);
    // The signer is read only after this point, so a name is never printed for a signature that
    // failed.
    if (!r.valida) {
        imprimirErro(QStringLiteral("%1: %2").arg(arquivo, traduzirErroCertificado(r.mensagem)));
        return SaidaInvalido;
    }
    const QString titular = signatario(xml);
    // The number must close the CN after a colon. "EMPRESA DEMO LTDA:12345678000195" gives
    // 12345678000195, while a name ending in an 11-digit CPF does not match and leaves cnpj empty,
    // which also silences the notice below.
    static const QRegularExpression reCnpj(QStringLiteral(":([0-9A-Z]{12}[0-9]{2})$"));
    const QString cnpj = reCnpj.match(titular).captured(1);
    std::printf("%s: assinatura válida (%s), assinada por %s\n", qPrintable(arquivo),
                qPrintable(r.idReferenciado),
                titular.isEmpty() ? "(certificado não incluído na assinatura)"
                                  : titular.toUtf8().constData());
    // A signer of another CNPJ root signs validly, but for the Receita only with a power of
    // attorney of the contributor.
    const TContribuinteEvento contribuinte = contribuinteDoEvento(xml);
    // The notice needs a CNPJ on both sides, tpInsc 1 being that kind of registration. A signer
    // 12345678000195 and an event with nrInsc 12345678 share the root and pass silently. A
    // different root only adds a line of text: the result is still SaidaOk.
    if (!cnpj.isEmpty() && contribuinte.tpInsc == u"1" && !contribuinte.nrInsc.isEmpty() &&
        raizCnpj(cnpj) != raizCnpj(contribuinte.nrInsc))
        std::printf("atenção: o signatário (CNPJ %s) não é o contribuinte do evento (raiz %s); "
                    "a Receita só o aceita com procuração (senão MS0015)\n",
                    qPrintable(formatarCnpj(cnpj)), qPrintable(raizCnpj(contribuinte.nrInsc)));
    return SaidaOk;
}

} // namespace

REINF_SUBCOMANDO(
    regVerificar, QStringLiteral("verificar"),
    QStringLiteral("verificar EVENTO.xml --ca CA.pem | --cert CERT.pem"),
    QStringLiteral("verifica a assinatura do evento contra uma autoridade ou um certificado e "
                   "diz quem assinou"),
    verificar);

} // namespace reinf::xmltool
