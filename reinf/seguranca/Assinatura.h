#pragma once
// XML signature of one event with xmlsec and OpenSSL: an enveloped XML-DSig over
// the event element (Reference URI "#<id>"), Canonical XML 1.0, SHA-256,
// RSA-SHA256, the signer's certificate in KeyInfo/X509Data. The Signature element
// goes inside the root, after the event.

#include "reinf/eventos/Configuracao.h"
#include "reinf/seguranca/Certificado.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>

struct _xmlNode;
struct _xmlSecDSigCtx;
struct evp_pkey_st;
struct x509_st;

namespace reinf {

// Signs `xml` (UTF-8) over its element `elementoEvento` (a child of the root). A
// signature already present in the root is replaced. Returns the signed document,
// UTF-8, with the declaration `<?xml version="1.0" encoding="UTF-8"?>` and no line
// breaks of its own. Raises EComponenteReinfException for a document that is not
// well-formed, an event element that is missing or has no `id`, or a failing signer.
QByteArray assinarXml(const QByteArray &xml, const QString &elementoEvento,
                      const TCertificadoA1 &certificado);

enum TConfiancaVerificacao {
    cvAutoridade, // a CA file (PEM): the certificate in the signature must chain to it
    cvCertificado // a certificate file (PEM): the signature must be made by its key
};

struct TResultadoVerificacao {
    bool valida = false;
    QString mensagem; // why not, in Portuguese
    QString idReferenciado;
};

// Verifies the enveloped signature of `xml`: exactly one Reference, pointing at the
// `id` of the event element (the first child of the root), digest and signature
// right, key trusted by `arquivoConfianca`. A missing trust file raises
// EComponenteReinfException; a document that is not well-formed too.
TResultadoVerificacao verificarAssinatura(const QByteArray &xml, const QString &arquivoConfianca,
                                          TConfiancaVerificacao modo = cvAutoridade);

// The keys of signers' certificates already verified against one set of trusted
// authorities (one keys manager), by the exact KeyInfo that carried them. A send verifies
// the answer of every event, and a service verifies every event it receives, mostly with
// the same few certificates; building and verifying a certificate's chain costs many times
// the signature's own check. With a KeyInfo verified before, only the signature is checked,
// with the key its certificate gave; while that certificate is within its validity, else
// the chain is verified again. One set belongs to one keys manager and goes with it; not
// for use by two threads at once.
class TChavesVerificadas {
public:
    TChavesVerificadas() = default;
    ~TChavesVerificadas();
    TChavesVerificadas(const TChavesVerificadas &) = delete;
    TChavesVerificadas &operator=(const TChavesVerificadas &) = delete;

    // xmlSecDSigCtxVerify of `assinatura` in `ctx`, a context made on this set's keys
    // manager and without a key of its own: with the key of a KeyInfo verified before, or
    // by the manager, remembering the key when the signature is found good.
    int verificar(_xmlSecDSigCtx *ctx, _xmlNode *assinatura);
    // How many certificates are remembered.
    int tamanho() const { return int(FChaves.size()); }

private:
    // The public key a certificate gave, and the certificate, for its validity.
    struct Lembrada {
        evp_pkey_st *chave;
        x509_st *certificado;
    };
    void esquecer();
    std::map<QByteArray, Lembrada> FChaves;
};

// The component's secure channel: the configured certificate, loaded on first use.
class TSSLReinf {
public:
    explicit TSSLReinf(const TConfiguracoesReinf &configuracoes);
    ~TSSLReinf();

    TSSLDgst SSLDgst = dgstSHA256;
    TSSLType SSLType = LT_all;

    // Loads Certificados.ArquivoPFX with its password, or the A3 token's certificate
    // with its PIN (ECertificadoReinfException and its kinds in TokenA3.h).
    void CarregarCertificado();
    // Forgets the loaded certificate: the next use loads the configured file again.
    void DescarregarCertificado();
    bool CertificadoCarregado() const { return FCertificado != nullptr; }
    // The configured certificate, loaded when needed (or when the file changed).
    const TCertificadoA1 &certificado();

    QDateTime CertDataVenc() { return certificado().validoAte(); }
    QString CertCNPJ() { return certificado().cnpj(); }
    QString CertRazaoSocial() { return certificado().titular().section(QLatin1Char(':'), 0, 0); }

    // Signs `xml` over `elementoEvento` with the configured certificate.
    QString Assinar(const QString &xml, const QString &elementoEvento);

private:
    const TConfiguracoesReinf &FConfiguracoes;
    std::unique_ptr<TCertificadoA1> FCertificado;
    QString FArquivoCarregado;
};

} // namespace reinf
