#pragma once
// A certificate with its private key: an A1 certificate loaded from a PKCS#12 (.pfx)
// file (its key and the signer's own certificate; the chain in the file is kept
// apart), or an A3 certificate whose key stays in a PKCS#11 token (see TokenA3.h) and
// signs there.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

#include "reinf/seguranca/TokenA3.h"

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;
struct _xmlSecKey;

namespace reinf {

class TCertificadoA1 {
public:
    // Raises ECertificadoReinfException (naming the file, never the password) when
    // the file is missing or unreadable, is not PKCS#12, the password is wrong, or
    // (when `verificarValidade`) the certificate is expired or not yet valid.
    static std::unique_ptr<TCertificadoA1> carregar(const QString &arquivo, const QByteArray &senha,
                                                    bool verificarValidade = true);
    // The same from the bytes of a .pfx already read; `arquivo` names it in messages.
    static std::unique_ptr<TCertificadoA1> deConteudo(const QByteArray &conteudo,
                                                      const QString &arquivo,
                                                      const QByteArray &senha,
                                                      bool verificarValidade = true);
    // The certificate `conf.IdChave` of an A3 token, its key used inside the token (see
    // abrirChaveToken for the PIN and its errors). `verificarValidade` as above.
    static std::unique_ptr<TCertificadoA1> doToken(const TTokenA3Conf &conf, const QByteArray &pin,
                                                   bool verificarValidade = true);
    ~TCertificadoA1();
    TCertificadoA1(const TCertificadoA1 &) = delete;
    TCertificadoA1 &operator=(const TCertificadoA1 &) = delete;

    EVP_PKEY *chave() const { return FChave; }
    X509 *certificado() const { return FCertificado; }
    const QString &arquivo() const { return FArquivo; } // the file, or the token's name
    bool doToken() const { return FToken != nullptr; }

    QString titular() const; // the subject's CN ("EMPRESA DEMO LTDA:12345678000195")
    QString cnpj() const;    // the CNPJ in the subject (ICP-Brasil form) or ""
    QString subject() const; // the whole subject, "/C=BR/O=…/CN=…"
    QDateTime validoDe() const;
    QDateTime validoAte() const;
    QByteArray pem() const; // the certificate in PEM

    // The signing key in xmlsec's form, made once (owned here; see Assinatura.cpp).
    struct _xmlSecKey *chaveAssinatura() const;

private:
    TCertificadoA1() = default;
    QString FArquivo;
    EVP_PKEY *FChave = nullptr;
    X509 *FCertificado = nullptr;
    mutable struct _xmlSecKey *FChaveAssinatura = nullptr;
    std::shared_ptr<TSessaoToken> FToken; // the token's session, kept while the key is used
    void verificarDatas() const;
};

} // namespace reinf
