#pragma once
// A3 certificates: the e-CNPJ's key lives in a token or smart card reached through
// its maker's PKCS#11 module (libp11). The key never leaves the device: OpenSSL gets
// an EVP_PKEY whose operations are made inside the token, so the XML signature and
// the TLS client authentication use it as they use an A1 file's key.
//
// A token is opened once per process and kept while a certificate of it is in use:
// the signer and the HTTPS client of one send share the same logged-in session, so
// the PIN is entered once.

#include "reinf/eventos/Configuracao.h"
#include "reinf/eventos/Excecoes.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace reinf {

// The token named is not in the module's slots (absent, removed), or the module
// cannot be loaded.
class ETokenAusenteException : public ECertificadoReinfException {
public:
    using ECertificadoReinfException::ECertificadoReinfException;
};

// The PIN was refused, or was not tried because the token has only its last try left
// or is locked. `erros` is the count of wrong PINs since the last right one to keep
// for the next time; `restantes` the tries the token still takes.
class EPinTokenException : public ECertificadoReinfException {
public:
    EPinTokenException(const QString &mensagem, int erros, int restantes, bool tentado,
                       std::source_location onde = std::source_location::current())
        : ECertificadoReinfException(mensagem, onde), FErros(erros), FRestantes(restantes),
          FTentado(tentado) {}
    int erros() const { return FErros; }
    int restantes() const { return FRestantes; }
    bool tentado() const { return FTentado; }

private:
    int FErros, FRestantes;
    bool FTentado;
};

// What the token tells of its user PIN.
struct TEstadoPinToken {
    bool ContagemBaixa = false;   // a wrong PIN since the last right one
    bool UltimaTentativa = false; // one more wrong PIN locks it
    bool Bloqueado = false;
};

struct TChaveToken {
    QString Id;          // hexadecimal
    QString Rotulo;      // the certificate's label
    QString Titular;     // the certificate's CN
    QDateTime ValidoAte; // the certificate's end, UTC
};

struct TInfoToken {
    QString Rotulo, Serial, Fabricante, Modelo;
    TEstadoPinToken Pin;
    QList<TChaveToken> Certificados; // readable without the PIN
};

// The tokens present in the module's slots with their certificates, for the
// settings screen and the messages (raises ETokenAusenteException when the module
// cannot be loaded).
QList<TInfoToken> listarTokens(const QString &modulo);

// The tries a token still takes before it locks, from what this system counted and
// what the token tells.
int tentativasRestantes(const TTokenA3Conf &conf, const TEstadoPinToken &estado);

class TSessaoToken;

// A logged-in token's key and certificate. Holds the session open.
struct TChaveTokenAberta {
    std::shared_ptr<TSessaoToken> Sessao;
    EVP_PKEY *Chave = nullptr;   // owned by the receiver
    X509 *Certificado = nullptr; // owned by the receiver
};

// Opens the token of `conf` (reusing the session another user of the same token holds
// open), logs in with `pin` when it is not yet logged in, and gives the key `IdChave`
// with its certificate. Before trying a PIN, refuses when the token is locked or has
// only its last try left; a wrong PIN raises EPinTokenException telling how many tries
// are left. An empty PIN is never tried.
TChaveTokenAberta abrirChaveToken(const TTokenA3Conf &conf, const QByteArray &pin);

QString descricaoToken(const TTokenA3Conf &conf);

} // namespace reinf
