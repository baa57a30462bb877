/*
 * Loads a signing certificate with its private key, from a PKCS#12 file or from a token, and reads
 * the holder, tax number and validity from it. Both ways fill the same object, which owns the key,
 * the certificate, the token session if there is one, and the xmlsec key built later for signing.
 * The checks run from the plainest cause to the most specific, so that a missing file, a wrong
 * password and an expired certificate each raise a message of their own.
 */
#include "reinf/seguranca/Certificado.h"

#include "reinf/eventos/Configuracao.h"
#include "reinf/eventos/Excecoes.h"
#include "reinf/seguranca/Cripto.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace reinf {

// Overwrites the password before letting go of it, because clear() alone would leave the bytes in
// released memory. A shared buffer is detached first, so the overwriting falls on this object's
// copy and other holders keep their text.
void TCertificadosConfReinf::limparSenha() {
    if (!FSenha.isEmpty() && !FSenha.isDetached())
        FSenha.detach();
    if (!FSenha.isEmpty())
        OPENSSL_cleanse(FSenha.data(), static_cast<size_t>(FSenha.size()));
    FSenha.clear();
}

namespace {

struct LiberaPkcs12 {
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
};
// Frees the certificates in the stack as well as the stack itself.
struct LiberaPilha {
    void operator()(STACK_OF(X509) * s) const { sk_X509_pop_free(s, X509_free); }
};

// The text of the latest OpenSSL error, or an empty string when there is none. The queue is
// emptied afterwards so that the error does not turn up in a later message.
QString erroOpenSsl() {
    const unsigned long e = ERR_peek_last_error();
    char buf[256] = {0};
    if (e)
        ERR_error_string_n(e, buf, sizeof buf);
    ERR_clear_error();
    return QString::fromLatin1(buf);
}

QDateTime dataAsn1(const ASN1_TIME *t) {
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    // struct tm counts years from 1900 and months from zero: 130 and 0 stand for January 2030. The
    // time is in UTC, as ASN.1 validity dates are.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), QTimeZone::utc());
}

} // namespace

std::unique_ptr<TCertificadoA1>
TCertificadoA1::carregar(const QString &arquivo, const QByteArray &senha, bool verificarValidade) {
    inicializarCripto();
    ERR_clear_error();
    if (arquivo.isEmpty())
        throw ECertificadoReinfException("Nenhum arquivo de certificado digital (.pfx) informado.");
    if (!QFileInfo::exists(arquivo))
        throw ECertificadoReinfException(
            QStringLiteral("Arquivo do certificado digital não encontrado: %1").arg(arquivo));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ECertificadoReinfException(
            QStringLiteral("Não foi possível ler o arquivo do certificado digital %1: %2")
                .arg(arquivo, f.errorString()));
    return deConteudo(f.readAll(), arquivo, senha, verificarValidade);
}

std::unique_ptr<TCertificadoA1> TCertificadoA1::deConteudo(const QByteArray &conteudo,
                                                           const QString &arquivo,
                                                           const QByteArray &senha,
                                                           bool verificarValidade) {
    inicializarCripto();
    ERR_clear_error();
    // d2i_PKCS12 moves the pointer it is given past what it read, so it gets a local one.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(conteudo.constData());
    std::unique_ptr<PKCS12, LiberaPkcs12> p12(d2i_PKCS12(nullptr, &p, conteudo.size()));
    if (!p12)
        throw ECertificadoReinfException(
            QStringLiteral("O arquivo %1 não é um certificado digital PKCS#12 (.pfx) válido.")
                .arg(arquivo));
    // An empty password may be stored as "no password" or as an empty one.
    QByteArray s = senha;
    // Gives s a buffer of its own before ps is taken from it: the cleansing below then wipes the
    // very bytes ps points to and leaves the caller's password intact.
    s.detach();
    const char *ps = s.constData();
    // Checking the MAC apart from the parsing is what tells a wrong password from a damaged or
    // incomplete file.
    if (!PKCS12_verify_mac(p12.get(), ps, static_cast<int>(s.size()))) {
        if (!(s.isEmpty() && PKCS12_verify_mac(p12.get(), nullptr, 0))) {
            OPENSSL_cleanse(s.data(), static_cast<size_t>(s.size()));
            ERR_clear_error();
            throw ECertificadoReinfException(
                QStringLiteral("Senha incorreta para o certificado digital %1.").arg(arquivo));
        }
        // The parse must use the form of the empty password that passed the check.
        ps = nullptr;
    }
    std::unique_ptr<TCertificadoA1> c(new TCertificadoA1);
    c->FArquivo = arquivo;
    STACK_OF(X509) *cadeia = nullptr;
    // Writes straight into the object's fields, so if the load fails its destructor frees whatever
    // was already set. The extra certificates of the chain are not kept; guardaCadeia frees them.
    const int ok = PKCS12_parse(p12.get(), ps, &c->FChave, &c->FCertificado, &cadeia);
    std::unique_ptr<STACK_OF(X509), LiberaPilha> guardaCadeia(cadeia);
    OPENSSL_cleanse(s.data(), static_cast<size_t>(s.size()));
    // Parsing can succeed on a file that has no private key. OpenSSL then reports no error, and
    // the empty reason becomes "sem chave privada".
    if (!ok || !c->FChave || !c->FCertificado) {
        const QString motivo = erroOpenSsl();
        throw ECertificadoReinfException(
            QStringLiteral("Não foi possível abrir o certificado digital %1 (%2).")
                .arg(arquivo, motivo.isEmpty() ? QStringLiteral("sem chave privada") : motivo));
    }
    if (verificarValidade)
        c->verificarDatas();
    return c;
}

// Compares in UTC and shows the dates in local time. FArquivo goes into both messages, so it must
// read well after "O certificado digital".
void TCertificadoA1::verificarDatas() const {
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    if (validoAte() < agora)
        throw ECertificadoReinfException(
            QStringLiteral("O certificado digital %1 está vencido desde %2.")
                .arg(FArquivo, validoAte().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"))));
    if (validoDe() > agora)
        throw ECertificadoReinfException(
            QStringLiteral("O certificado digital %1 só é válido a partir de %2.")
                .arg(FArquivo, validoDe().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"))));
}

std::unique_ptr<TCertificadoA1>
TCertificadoA1::doToken(const TTokenA3Conf &conf, const QByteArray &pin, bool verificarValidade) {
    TChaveTokenAberta aberta = abrirChaveToken(conf, pin);
    std::unique_ptr<TCertificadoA1> c(new TCertificadoA1);
    // Not a path but a phrase that completes the messages of verificarDatas, as in "O certificado
    // digital do token ... está vencido".
    c->FArquivo = QStringLiteral("do token %1").arg(descricaoToken(conf));
    c->FChave = aberta.Chave;
    c->FCertificado = aberta.Certificado;
    // The object takes over the session along with the key, which needs it open for as long as it
    // signs. From here the destructor cleans up if the date check throws.
    c->FToken = std::move(aberta.Sessao);
    if (verificarValidade)
        c->verificarDatas();
    return c;
}

void liberarChaveAssinatura(struct _xmlSecKey *chave); // in Assinatura.cpp

TCertificadoA1::~TCertificadoA1() {
    // The xmlsec key holds a reference to FChave, so it goes first; otherwise the private key
    // would outlive the release below and still be there when the session closes.
    liberarChaveAssinatura(FChaveAssinatura);
    EVP_PKEY_free(FChave);
    X509_free(FCertificado);
    // The token's key is gone before its session closes.
    FToken.reset();
}

QString TCertificadoA1::titular() const {
    X509_NAME *nome = X509_get_subject_name(FCertificado);
    // Starting from -1 finds the first common name of the subject; without one the result is
    // empty.
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    if (i < 0)
        return {};
    ASN1_STRING *dado = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i));
    unsigned char *utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, dado);
    if (n < 0)
        return {};
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    // ASN1_STRING_to_UTF8 allocates this buffer, and r already holds a converted copy.
    OPENSSL_free(utf8);
    return r;
}

QString TCertificadoA1::subject() const {
    char linha[1024] = {};
    X509_NAME_oneline(X509_get_subject_name(FCertificado), linha, sizeof linha - 1);
    return QString::fromUtf8(linha);
}

QString TCertificadoA1::cnpj() const {
    // Takes the fourteen characters after a colon at the very end of the common name:
    // "NOME:12345678000195" gives "12345678000195". The first twelve may be capital letters or
    // digits, the last two must be digits. A name ending in an eleven-digit number does not match
    // and gives an empty string.
    static const QRegularExpression re(QStringLiteral(":([0-9A-Z]{12}[0-9]{2})$"));
    const auto m = re.match(titular());
    return m.hasMatch() ? m.captured(1) : QString();
}

QDateTime TCertificadoA1::validoDe() const {
    return dataAsn1(X509_get0_notBefore(FCertificado));
}
QDateTime TCertificadoA1::validoAte() const {
    return dataAsn1(X509_get0_notAfter(FCertificado));
}

QByteArray TCertificadoA1::pem() const {
    BIO *b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, FCertificado);
    char *dados = nullptr;
    const long n = BIO_get_mem_data(b, &dados);
    // The data pointer leads into the BIO's own memory, so the bytes are copied before the BIO is
    // freed.
    QByteArray r(dados, static_cast<qsizetype>(n));
    BIO_free(b);
    return r;
}

} // namespace reinf
