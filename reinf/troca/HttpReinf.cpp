#include "reinf/troca/HttpReinf.h"
#include "reinf/troca/PontoFalha.h"

#include "reinf/seguranca/Certificado.h"

#include <QFile>
#include <QRegularExpression>

#include <curl/curl.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/provider.h>
#include <openssl/ssl.h>

#include <chrono>
#include <memory>
#include <thread>

namespace reinf {

namespace {

struct LiberaLista {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

size_t receber(char *dados, size_t tamanho, size_t n, void *destino) {
    auto *corpo = static_cast<QByteArray *>(destino);
    // A cap on what the service may send back: beyond it the transfer stops.
    constexpr qsizetype Maximo = 64 * 1024 * 1024;
    if (corpo->size() + static_cast<qsizetype>(tamanho * n) > Maximo)
        return 0;
    corpo->append(dados, static_cast<qsizetype>(tamanho * n));
    return tamanho * n;
}

void limpar(QByteArray &segredo) {
    if (!segredo.isEmpty())
        OPENSSL_cleanse(segredo.data(), static_cast<size_t>(segredo.size()));
    segredo.clear();
}

// Failures that end a request before any of it could reach the server.
bool falhaAntesDoEnvio(CURLcode c) {
    switch (c) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_FAILED_INIT:
        return true;
    default:
        return false;
    }
}

// Failures of a request that never reached the server worth a second attempt;
// a refused certificate or a server that cannot be trusted gives the same
// answer every time.
bool valeTentarDeNovo(const EHttpReinfException &e) {
    if (!e.nadaEnviado())
        return false;
    switch (static_cast<CURLcode>(e.codigoCurl())) {
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return true;
    default:
        return false;
    }
}

// The fault point of the tests "the process dies right after its request left":
// told by libcurl while the transfer runs.
int progressoTransferencia(void *, curl_off_t dlTotal, curl_off_t dlAgora, curl_off_t ulTotal,
                           curl_off_t ulAgora) {
    (void)dlTotal;
    if (ulTotal > 0 && ulAgora >= ulTotal && dlAgora == 0)
        pontoDeFalha("http.aposEnvio");
    return 0;
}

// The A3 certificate in the TLS context libcurl is about to use: the handshake's
// signature is then made by the token.
CURLcode usarCertificadoToken(CURL *, void *contexto, void *certificado) {
    auto *c = static_cast<const TCertificadoA1 *>(certificado);
    auto *ctx = static_cast<SSL_CTX *>(contexto);
    if (SSL_CTX_use_certificate(ctx, c->certificado()) != 1 ||
        SSL_CTX_use_PrivateKey(ctx, c->chave()) != 1) {
        ERR_clear_error();
        return CURLE_SSL_CERTPROBLEM;
    }
    return CURLE_OK;
}

QString chaveToken(const TTokenA3Conf &a3) {
    return a3.Modulo + QLatin1Char('\n') + a3.Token + QLatin1Char('\n') + a3.IdChave;
}

} // namespace

void carregarProvedoresOpenSSL() {
    static const bool feito = [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)feito;
}

THttpReinf::THttpReinf() {
    carregarProvedoresOpenSSL();
}

THttpReinf::~THttpReinf() {
    descarregarCertificado();
}

void THttpReinf::LiberaCurl::operator()(void *c) const {
    curl_easy_cleanup(static_cast<CURL *>(c));
}

void THttpReinf::fecharConexao() {
    FCurl.reset();
}

void THttpReinf::descarregarCertificado() {
    std::lock_guard trava(FTrava);
    // The connection opened with this certificate goes with it (before the file it
    // reads from is wiped).
    fecharConexao();
    limpar(FSenha);
    limpar(FPfx);
    FArquivo.clear();
    FToken.reset();
    FTokenCarregado.clear();
    FDados = {};
}

void THttpReinf::carregarCertificado(const TCertificadosConfReinf &certificados) {
    if (certificados.ehA3()) {
        if (FToken && FTokenCarregado == chaveToken(certificados.A3))
            return;
        descarregarCertificado();
        // The connection does not refuse an expired certificate: the service does.
        auto cert = TCertificadoA1::doToken(certificados.A3, certificados.senha(), false);
        std::lock_guard trava(FTrava);
        FDados.Validade = cert->validoAte();
        FDados.Subject = cert->subject();
        FDados.CNPJ = cert->cnpj();
        FToken = std::move(cert);
        FTokenCarregado = chaveToken(certificados.A3);
        return;
    }
    if (certificadoCarregado() && FArquivo == certificados.ArquivoPFX &&
        FSenha == certificados.senha())
        return;
    descarregarCertificado();
    QFile f(certificados.ArquivoPFX);
    if (certificados.ArquivoPFX.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw ECertificadoReinfException(
            QStringLiteral("Certificado digital não encontrado ou ilegível (%1).")
                .arg(certificados.ArquivoPFX));
    QByteArray pfx = f.readAll();
    const QByteArray &senha = certificados.senha();
    TDadosCertificado dados;
    try {
        // The signer's own reading of the file: the same checks and messages
        // (the connection does not refuse an expired certificate: the service does).
        const auto cert = TCertificadoA1::deConteudo(pfx, certificados.ArquivoPFX, senha, false);
        dados.Validade = cert->validoAte();
        dados.Subject = cert->subject();
        dados.CNPJ = cert->cnpj();
    } catch (...) {
        limpar(pfx);
        throw;
    }

    std::lock_guard trava(FTrava);
    FArquivo = certificados.ArquivoPFX;
    FPfx = pfx;
    FSenha = senha;
    FSenha.detach();
    FDados = dados;
    limpar(pfx);
}

QString THttpReinf::mensagemCurl(int codigo, int timeOutMs, const QString &url) {
    switch (codigo) {
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Tempo limite de %1 ms esgotado aguardando a resposta de %2.")
            .arg(timeOutMs)
            .arg(url);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return QStringLiteral("A conexão segura com %1 foi recusada: o servidor não aceitou o "
                              "certificado digital do contribuinte ou o handshake TLS falhou.")
            .arg(url);
    case CURLE_SSL_CERTPROBLEM:
        return QStringLiteral("O certificado digital não pôde ser usado na conexão: senha "
                              "incorreta ou arquivo inválido.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("O certificado do servidor %1 não é confiável ou não pôde ser "
                              "verificado.")
            .arg(url);
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Servidor não encontrado: %1.").arg(url);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível conectar a %1.").arg(url);
    case CURLE_GOT_NOTHING:
        return QStringLiteral("O servidor %1 fechou a conexão sem responder.").arg(url);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Endereço inválido: %1.").arg(url);
    default:
        return QStringLiteral("Falha na comunicação com %1 (código %2: %3).")
            .arg(url)
            .arg(codigo)
            .arg(QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(codigo))));
    }
}

TRespostaHttp THttpReinf::enviar(const TRequisicaoHttp &requisicao) {
    std::lock_guard trava(FTrava);
    const int tentativas = std::max(1, Tentativas);
    for (int i = 1;; ++i) {
        try {
            return enviarUmaVez(requisicao);
        } catch (const EHttpReinfException &e) {
            if (i >= tentativas || !valeTentarDeNovo(e))
                throw;
        }
        if (IntervaloTentativas > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(IntervaloTentativas));
    }
}

TRespostaHttp THttpReinf::enviarUmaVez(const TRequisicaoHttp &r) {
    if (FCurl)
        curl_easy_reset(FCurl.get()); // the options of the last request; its connection stays
    else
        FCurl.reset(curl_easy_init());
    if (!FCurl)
        throw EHttpReinfException(QStringLiteral("Não foi possível iniciar o cliente HTTPS."), 0,
                                  true);
    CURL *c = FCurl.get();
    // A batch goes out on a connection of its own: libcurl sends a request again by
    // itself when a kept connection turns out closed before any answer, and the
    // server may have received it. A query may be asked again.
    if (!r.Corpo.isEmpty())
        curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    const QByteArray url = r.URL.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeOut));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(TimeOut));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = qgetenv("REINF_CA_BUNDLE");
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (SSLType == LT_TLSv1_2)
        curl_easy_setopt(c, CURLOPT_SSLVERSION,
                         static_cast<long>(CURL_SSLVERSION_TLSv1_2) |
                             static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
    else if (SSLType == LT_TLSv1_3)
        curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_3));

    curl_blob blob{};
    QByteArray senha;
    if (!FPfx.isEmpty()) {
        blob.data = FPfx.data();
        blob.len = static_cast<size_t>(FPfx.size());
        blob.flags = CURL_BLOB_NOCOPY;
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &blob);
        senha = FSenha;
        senha.detach();
        curl_easy_setopt(c, CURLOPT_KEYPASSWD, senha.constData());
    } else if (FToken) {
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, usarCertificadoToken);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, FToken.get());
    }

    std::unique_ptr<curl_slist, LiberaLista> cabecalhos;
    auto cabecalho = [&](const QString &linha) {
        const QByteArray b = linha.toUtf8();
        cabecalhos.reset(curl_slist_append(cabecalhos.release(), b.constData()));
    };
    if (!r.ContentType.isEmpty())
        cabecalho(QStringLiteral("Content-Type: ") + r.ContentType +
                  QStringLiteral("; charset=utf-8"));
    if (!r.SoapAction.isEmpty())
        cabecalho(QStringLiteral("SOAPAction: \"%1\"").arg(r.SoapAction));
    cabecalho(QStringLiteral("Expect:"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    if (!r.Corpo.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, r.Corpo.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Corpo.size()));
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }
    TRespostaHttp resposta;
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta.Corpo);
    if (!r.Corpo.isEmpty() && pontoDeFalhaAtivo("http.aposEnvio")) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progressoTransferencia);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode rc = curl_easy_perform(c);
    limpar(senha);
    if (rc != CURLE_OK) {
        // Nothing of the request left when the failure says so, or when not a
        // byte of it was written.
        long tamanhoPedido = 0;
        curl_off_t corpoEnviado = 0;
        curl_easy_getinfo(c, CURLINFO_REQUEST_SIZE, &tamanhoPedido);
        curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &corpoEnviado);
        const bool nadaEnviado = falhaAntesDoEnvio(rc) || (tamanhoPedido == 0 && corpoEnviado == 0);
        // Whatever the connection's state after a failure, the next request starts anew.
        fecharConexao();
        throw EHttpReinfException(mensagemCurl(rc, TimeOut, r.URL), rc, nadaEnviado);
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.Status);
    return resposta;
}

} // namespace reinf
