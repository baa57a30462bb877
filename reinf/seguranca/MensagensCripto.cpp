/*
 * Turns failure codes and English details from xmlsec and OpenSSL into one Portuguese sentence,
 * using three constant tables. mensagemErroXmlSec goes from the most specific source to the least:
 * the numeric chain error in the detail, a known OpenSSL text in it, xmlsec's reason code, and
 * last a generic sentence with the number. The first two steps get their sentence from
 * mensagemErroCadeia, so a chain error reads the same whether it came as a number or as text.
 * Nothing here changes state apart from building the regular expression once.
 */
#include "reinf/seguranca/MensagensCripto.h"

#include <QRegularExpression>
#include <openssl/x509_vfy.h>
// xmlsec.h first: errors.h uses its types
#include <xmlsec/xmlsec.h>

#include <xmlsec/errors.h>

#include <utility>

namespace reinf {

namespace {

// The chain errors met when verifying an event's signature against an authority or a
// certificate, and when opening a certificate file.
const std::pair<int, const char *> ErrosCadeia[] = {
    {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT,
     "o certificado do signatário não foi emitido pela autoridade informada"},
    {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY,
     "o certificado do signatário não foi emitido pela autoridade informada"},
    {X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE,
     "o certificado do signatário não foi emitido pela autoridade informada"},
    {X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT,
     "o certificado é autoassinado e não é o de uma autoridade informada"},
    {X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN,
     "a cadeia do certificado termina numa autoridade que não é a informada"},
    {X509_V_ERR_CERT_HAS_EXPIRED, "o certificado está vencido"},
    {X509_V_ERR_CERT_NOT_YET_VALID, "o certificado ainda não é válido"},
    {X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD, "a data de início do certificado é inválida"},
    {X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD, "a data de fim do certificado é inválida"},
    {X509_V_ERR_CERT_SIGNATURE_FAILURE, "a assinatura do certificado não confere"},
    {X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE, "a assinatura do certificado não pôde ser lida"},
    {X509_V_ERR_UNABLE_TO_DECODE_ISSUER_PUBLIC_KEY,
     "a chave pública do emissor do certificado não pôde ser lida"},
    {X509_V_ERR_CERT_REVOKED, "o certificado foi revogado"},
    {X509_V_ERR_INVALID_CA, "um certificado da cadeia não é de autoridade certificadora"},
    {X509_V_ERR_INVALID_PURPOSE, "o certificado não serve para assinar"},
    {X509_V_ERR_CERT_UNTRUSTED, "o certificado não é confiável"},
    {X509_V_ERR_CERT_REJECTED, "o certificado foi rejeitado"},
    {X509_V_ERR_PATH_LENGTH_EXCEEDED, "a cadeia do certificado é longa demais"},
    {X509_V_ERR_KEYUSAGE_NO_CERTSIGN, "o emissor do certificado não pode emitir certificados"},
};

// OpenSSL's texts of the same errors, for a detail that has the text without the code.
const std::pair<const char *, int> TextosCadeia[] = {
    {"unable to get local issuer certificate", X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
    {"unable to get issuer certificate", X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT},
    {"unable to verify the first certificate", X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE},
    {"self-signed certificate in certificate chain", X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN},
    {"self signed certificate in certificate chain", X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN},
    {"self-signed certificate", X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
    {"self signed certificate", X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
    {"certificate has expired", X509_V_ERR_CERT_HAS_EXPIRED},
    {"certificate is not yet valid", X509_V_ERR_CERT_NOT_YET_VALID},
    {"certificate signature failure", X509_V_ERR_CERT_SIGNATURE_FAILURE},
    {"certificate revoked", X509_V_ERR_CERT_REVOKED},
    {"invalid CA certificate", X509_V_ERR_INVALID_CA},
    {"unsupported certificate purpose", X509_V_ERR_INVALID_PURPOSE},
    {"certificate not trusted", X509_V_ERR_CERT_UNTRUSTED},
};

// xmlsec's reasons.
const std::pair<int, const char *> Razoes[] = {
    {XMLSEC_ERRORS_R_XMLSEC_FAILED, "falha interna da biblioteca de assinatura"},
    {XMLSEC_ERRORS_R_MALLOC_FAILED, "memória insuficiente"},
    {XMLSEC_ERRORS_R_STRDUP_FAILED, "memória insuficiente"},
    {XMLSEC_ERRORS_R_CRYPTO_FAILED, "falha da biblioteca criptográfica"},
    {XMLSEC_ERRORS_R_XML_FAILED, "o XML não pôde ser lido"},
    {XMLSEC_ERRORS_R_XSLT_FAILED, "falha de transformação XSLT"},
    {XMLSEC_ERRORS_R_IO_FAILED, "falha de leitura ou gravação"},
    {XMLSEC_ERRORS_R_DISABLED, "recurso desativado"},
    {XMLSEC_ERRORS_R_NOT_IMPLEMENTED, "recurso não suportado"},
    {XMLSEC_ERRORS_R_INVALID_CONFIG, "configuração inválida"},
    {XMLSEC_ERRORS_R_INVALID_SIZE, "tamanho inválido"},
    {XMLSEC_ERRORS_R_INVALID_DATA, "dados inválidos na assinatura"},
    {XMLSEC_ERRORS_R_INVALID_RESULT, "resultado inválido"},
    {XMLSEC_ERRORS_R_INVALID_TYPE, "tipo inválido"},
    {XMLSEC_ERRORS_R_INVALID_OPERATION, "operação inválida"},
    {XMLSEC_ERRORS_R_INVALID_STATUS, "estado inválido"},
    {XMLSEC_ERRORS_R_INVALID_FORMAT, "formato inválido"},
    {XMLSEC_ERRORS_R_DATA_NOT_MATCH, "os dados não conferem"},
    {XMLSEC_ERRORS_R_INVALID_VERSION, "versão inválida"},
    {XMLSEC_ERRORS_R_INVALID_NODE, "elemento inválido na assinatura"},
    {XMLSEC_ERRORS_R_INVALID_NODE_CONTENT, "conteúdo inválido num elemento da assinatura"},
    {XMLSEC_ERRORS_R_INVALID_NODE_ATTRIBUTE, "atributo inválido na assinatura"},
    {XMLSEC_ERRORS_R_MISSING_NODE_ATTRIBUTE, "falta um atributo na assinatura"},
    {XMLSEC_ERRORS_R_NODE_ALREADY_PRESENT, "elemento repetido na assinatura"},
    {XMLSEC_ERRORS_R_UNEXPECTED_NODE, "elemento inesperado na assinatura"},
    {XMLSEC_ERRORS_R_NODE_NOT_FOUND, "falta um elemento na assinatura"},
    {XMLSEC_ERRORS_R_INVALID_TRANSFORM, "transformação não permitida na assinatura"},
    {XMLSEC_ERRORS_R_INVALID_TRANSFORM_KEY, "chave inválida para a transformação"},
    {XMLSEC_ERRORS_R_INVALID_URI_TYPE,
     "a assinatura aponta para fora do documento (referência não permitida)"},
    {XMLSEC_ERRORS_R_TRANSFORM_SAME_DOCUMENT_REQUIRED,
     "a transformação exige uma referência ao próprio documento"},
    {XMLSEC_ERRORS_R_TRANSFORM_DISABLED, "transformação desativada"},
    {XMLSEC_ERRORS_R_INVALID_KEY_DATA, "chave inválida"},
    {XMLSEC_ERRORS_R_KEY_DATA_NOT_FOUND, "a assinatura não traz a chave ou o certificado"},
    {XMLSEC_ERRORS_R_KEY_DATA_ALREADY_EXIST, "chave repetida"},
    {XMLSEC_ERRORS_R_INVALID_KEY_DATA_SIZE, "tamanho de chave inválido"},
    {XMLSEC_ERRORS_R_KEY_NOT_FOUND,
     "não foi encontrada uma chave confiável para verificar a assinatura"},
    {XMLSEC_ERRORS_R_KEYDATA_DISABLED, "tipo de chave desativado"},
    {XMLSEC_ERRORS_R_MAX_RETRIEVALS_LEVEL, "referências de chave encadeadas demais"},
    {XMLSEC_ERRORS_R_MAX_RETRIEVAL_TYPE_MISMATCH, "referência de chave de tipo inesperado"},
    {XMLSEC_ERRORS_R_MAX_ENCKEY_LEVEL, "chaves cifradas encadeadas demais"},
    {XMLSEC_ERRORS_R_CERT_VERIFY_FAILED, "o certificado do signatário não pôde ser verificado"},
    {XMLSEC_ERRORS_R_CERT_NOT_FOUND, "o certificado do signatário não foi encontrado"},
    {XMLSEC_ERRORS_R_CERT_REVOKED, "o certificado foi revogado"},
    {XMLSEC_ERRORS_R_CERT_ISSUER_FAILED, "o emissor do certificado não foi encontrado"},
    {XMLSEC_ERRORS_R_CERT_NOT_YET_VALID, "o certificado ainda não é válido"},
    {XMLSEC_ERRORS_R_CERT_HAS_EXPIRED, "o certificado está vencido"},
    {XMLSEC_ERRORS_R_DSIG_NO_REFERENCES, "a assinatura não tem referência"},
    {XMLSEC_ERRORS_R_DSIG_INVALID_REFERENCE,
     "o conteúdo assinado foi alterado (o resumo da referência não confere)"},
    {XMLSEC_ERRORS_R_ASSERTION, "falha interna da biblioteca de assinatura"},
};

} // namespace

// Searches the chain table from the top and returns the first match. Several codes may share a
// sentence, as the three "issuer not found" ones do, so the result cannot be turned back into a
// code.
QString mensagemErroCadeia(int pCodigo) {
    for (const auto &[codigo, texto] : ErrosCadeia)
        if (codigo == pCodigo)
            return QString::fromUtf8(texto);
    // Empty means "not in the table", and mensagemErroXmlSec relies on it to go on to its next
    // source. A generic sentence here would hide the text and reason lookups.
    return {};
}

// The result is not empty on any path, and the xmlsec error callback in Cripto.cpp depends on
// that: it keeps the first failure by testing whether its stored text is still empty, so an empty
// sentence would let a later failure take its place.
QString mensagemErroXmlSec(int pRazao, const char *pDetalhe) {
    // A null detail becomes an empty text, which matches neither the pattern nor the English
    // texts, so the reason code alone decides.
    const QString detalhe = QString::fromUtf8(pDetalhe ? pDetalhe : "");
    // A chain error says more than the reason that carries it.
    static const QRegularExpression reCodigo(QStringLiteral("\\berr=(-?\\d+)"));
    // For "err=20;msg=unable to get local issuer certificate" the capture is 20, OpenSSL's code
    // for a local issuer not found, and the answer says that the informed authority did not issue
    // the certificate. The word boundary keeps a longer name ending in "err" from matching. A
    // number outside the table, or one too large for toInt (which then gives 0), yields an empty
    // sentence and falls through to the text search.
    if (const auto m = reCodigo.match(detalhe); m.hasMatch())
        if (const QString t = mensagemErroCadeia(m.captured(1).toInt()); !t.isEmpty())
            return t;
    // The first text contained in the detail wins, so the table's order matters: "self-signed
    // certificate in certificate chain" also contains "self-signed certificate" and has to come
    // before it, or a chain ending in another authority would be reported as a lone self-signed
    // certificate. Both spellings, with and without the hyphen, are listed. Each code in this
    // table must also be in ErrosCadeia, because the result is returned without testing for empty.
    for (const auto &[ingles, codigo] : TextosCadeia)
        if (detalhe.contains(QLatin1String(ingles), Qt::CaseInsensitive))
            return mensagemErroCadeia(codigo);
    // Reached only when the detail named no known chain error. A failed certificate verification
    // whose detail has err=10 was already answered as an expired certificate; without such a
    // detail it gets the broader sentence that the certificate could not be verified.
    for (const auto &[razao, texto] : Razoes)
        if (razao == pRazao)
            return QString::fromUtf8(texto);
    // A reason missing from the table still gives a sentence, with its number kept so that the
    // failure can be identified.
    return QStringLiteral("falha da biblioteca de assinatura (código %1)").arg(pRazao);
}

} // namespace reinf
