#pragma once
// HTTPS with the contributor's certificate as TLS client certificate, through
// libcurl: an A1 file, or an A3 token whose key makes the handshake's signature
// inside the token. The server's certificate is always verified, against the
// system's store or the bundle named by REINF_CA_BUNDLE. One request at a time
// per client. The certificate's password stays in memory and never appears in
// a message.
//
// A client keeps its connection (and its TLS session) between requests while its
// certificate stays the same: the queries of a batch do not pay a handshake each.
// Loading another certificate closes it, so no request ever goes out on a
// connection opened with another contributor's certificate. A request with a body
// (a batch sent) always opens a new connection: on a kept one that the server
// closed, libcurl would send it again by itself, and a batch must never leave twice
// without the sender knowing.

#include "reinf/eventos/Configuracao.h"
#include "reinf/eventos/Excecoes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <mutex>

namespace reinf {

class TCertificadoA1;

// A failure of the exchange itself (connection, TLS, time-out, certificate).
// `nadaEnviado` tells whether the request surely never reached the server (no
// connection, name or TLS failure before a byte of the request left): only then
// may it be sent again without asking the server what became of it.
class EHttpReinfException : public EDFeException {
public:
    EHttpReinfException(const QString &mensagem, int codigoCurl, bool nadaEnviado,
                        std::source_location onde = std::source_location::current())
        : EDFeException(mensagem, onde), FCodigoCurl(codigoCurl), FNadaEnviado(nadaEnviado) {}
    int codigoCurl() const { return FCodigoCurl; }
    bool nadaEnviado() const { return FNadaEnviado; }

private:
    int FCodigoCurl;
    bool FNadaEnviado;
};

struct TRequisicaoHttp {
    QString URL;
    QByteArray Corpo;    // empty: a GET
    QString ContentType; // "application/xml", "text/xml"
    QString SoapAction;  // sent quoted in the SOAPAction header when not empty
};

struct TRespostaHttp {
    long Status = 0;
    QByteArray Corpo;
};

// Data of a loaded certificate.
struct TDadosCertificado {
    QDateTime Validade; // notAfter, UTC
    QString Subject;    // one line
    QString CNPJ;       // the 14 characters found in the subject, "" when none
};

class THttpReinf {
public:
    THttpReinf();
    ~THttpReinf();
    THttpReinf(const THttpReinf &) = delete;
    THttpReinf &operator=(const THttpReinf &) = delete;

    // Loads the .pfx (raises ECertificadoReinfException when the file cannot be
    // read or the password does not open it), or opens the A3 token with its PIN
    // (the errors of TokenA3.h). Does nothing when that file is already loaded with
    // that password, or that token's key is already open.
    void carregarCertificado(const TCertificadosConfReinf &certificados);
    void descarregarCertificado();
    bool certificadoCarregado() const { return !FPfx.isEmpty() || FToken; }
    const TDadosCertificado &dadosCertificado() const { return FDados; }

    TSSLType SSLType = LT_all;
    int TimeOut = 5000;          // ms, for the whole request
    int Tentativas = 1;          // attempts of a request that never reached the server
    int IntervaloTentativas = 0; // ms between two attempts

    // Sends one request and returns the status and body of the answer. A
    // request is attempted again (as set) only when it surely never reached the
    // server; a time-out, a receive error or an empty reply after the request
    // left is raised at once, since the server may hold it. Raises
    // EHttpReinfException with a clear Portuguese message.
    TRespostaHttp enviar(const TRequisicaoHttp &requisicao);

    // The text of a libcurl failure as the user reads it.
    static QString mensagemCurl(int codigo, int timeOutMs, const QString &url);

private:
    TRespostaHttp enviarUmaVez(const TRequisicaoHttp &requisicao);
    void fecharConexao();

    struct LiberaCurl {
        void operator()(void *c) const;
    };

    std::mutex FTrava;
    QString FArquivo;
    QByteArray FPfx;
    QByteArray FSenha;
    std::unique_ptr<TCertificadoA1> FToken; // an A3 certificate: key in the token
    QString FTokenCarregado;                // module, token and key id of FToken
    TDadosCertificado FDados;
    // libcurl's handle, kept between requests for its connection and TLS session;
    // made anew for each certificate.
    std::unique_ptr<void, LiberaCurl> FCurl;
};

// Loads OpenSSL's legacy and default providers once (A1 files are often
// exported with RC2-40 or 3DES).
void carregarProvedoresOpenSSL();

} // namespace reinf
