#include "apps/receita-sim/ServidorSimulador.h"

#include "apps/receita-sim/RegrasServico.h"

#include <QFile>
#include <QRegularExpression>

#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace receita_sim {

namespace {

QString cnpjDoCertificado(const SSL *ssl) {
    if (!ssl)
        return {};
    X509 *cert = SSL_get1_peer_certificate(ssl);
    if (!cert)
        return {};
    char linha[1024] = {};
    X509_NAME_oneline(X509_get_subject_name(cert), linha, sizeof linha - 1);
    X509_free(cert);
    static const QRegularExpression cnpj(QStringLiteral(":([0-9A-Z]{12}[0-9]{2})(?![0-9A-Z])"));
    const auto m = cnpj.match(QString::fromUtf8(linha));
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

struct TServidorSimulador::Impl {
    TSimuladorReceita simulador;
    httplib::SSLServer servidor;
    std::thread linha;
    // Set when the listening thread has left listen_after_bind().
    std::atomic<bool> terminou{false};

    Impl(const TConfiguracaoSimulador &conf, const QByteArray &cert, const QByteArray &chave,
         const QByteArray &ca)
        : simulador(conf), servidor(cert.constData(), chave.constData(), ca.constData()) {
        // A write to a connection the client (or a lost answer) closed must
        // fail, not end the process.
        std::signal(SIGPIPE, SIG_IGN);
        auto tratar = [this](const httplib::Request &req, httplib::Response &res) {
            const TRespostaSimulador r =
                simulador.atender(req.method, req.path, QByteArray::fromStdString(req.body),
                                  cnpjDoCertificado(req.ssl));
            if (r.AtrasoMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(r.AtrasoMs));
            if (r.Perdida && req.ssl) {
                // The client hears nothing: the connection ends before any byte
                // of an answer, and what the server then writes goes nowhere.
                ::shutdown(SSL_get_fd(req.ssl), SHUT_RDWR);
                res.status = 500;
                return;
            }
            res.status = r.Status;
            res.set_content(r.Corpo.toStdString(), r.ContentType.c_str());
            if (r.FecharConexao)
                res.set_header("Connection", "close");
        };
        servidor.Get(".*", tratar);
        servidor.Post(".*", tratar);
        servidor.set_payload_max_length(16 * 1024 * 1024);
        // Every answer waits out its round trip in the thread that serves it: with the
        // library's default of 8 threads, an office sending for 16 companies at once would
        // queue behind the sleeps, not behind the work.
        servidor.new_task_queue = [] { return new httplib::ThreadPool(64); };
        // Without it every answer waits for the client's delayed acknowledgement.
        servidor.set_tcp_nodelay(true);
        // A client keeps its connection for the queries of its batches, and opens the next
        // one resuming its TLS session: the session's context names this service (OpenSSL
        // refuses to resume a session with a client certificate without one).
        servidor.set_keep_alive_max_count(100);
        if (SSL_CTX *ctx = servidor.ssl_context()) {
            static constexpr unsigned char Contexto[] = "receita-sim";
            SSL_CTX_set_session_id_context(ctx, Contexto, sizeof Contexto - 1);
        }
    }
};

TServidorSimulador::TServidorSimulador(const TConfiguracaoSimulador &configuracao,
                                       const QString &certificado, const QString &chave)
    : F(std::make_unique<Impl>(configuracao, QFile::encodeName(certificado),
                               QFile::encodeName(chave),
                               QFile::encodeName(configuracao.ArquivoCA))) {}

TServidorSimulador::~TServidorSimulador() {
    parar();
}

int TServidorSimulador::iniciar(int porta) {
    if (!F->servidor.is_valid())
        return -1;
    int p = porta;
    if (porta == 0)
        p = F->servidor.bind_to_any_port("127.0.0.1");
    else if (!F->servidor.bind_to_port("127.0.0.1", porta))
        p = -1;
    if (p <= 0)
        return -1;
    F->terminou = false;
    F->linha = std::thread([this] {
        F->servidor.listen_after_bind();
        F->terminou = true;
    });
    return p;
}

int TServidorSimulador::executar(int porta, const std::function<void(int)> &aoIniciar) {
    if (!F->servidor.is_valid())
        return -1;
    const int p = porta == 0 ? F->servidor.bind_to_any_port("127.0.0.1")
                             : (F->servidor.bind_to_port("127.0.0.1", porta) ? porta : -1);
    if (p <= 0)
        return -1;
    aoIniciar(p);
    F->servidor.listen_after_bind();
    return 0;
}

QList<EventoAceito> TServidorSimulador::aceitos() {
    return F->simulador.aceitos();
}

std::pair<int, QStringList> TServidorSimulador::respostasForaDoLeiaute() {
    return F->simulador.respostasForaDoLeiaute();
}

void TServidorSimulador::parar() {
    // The server's stop() does nothing until its loop has started: a server stopped
    // right after iniciar() would otherwise listen on and the join below never end.
    if (F->linha.joinable())
        while (!F->servidor.is_running() && !F->terminou)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    F->servidor.stop();
    if (F->linha.joinable())
        F->linha.join();
}

QString tabelaServicos(int porta) {
    const QString h = QStringLiteral("https://localhost:%1").arg(porta);
    QString ini;
    for (const char *secao : {"Reinf_H", "Reinf_P"})
        ini += QStringLiteral("[%1]\n"
                              "EnviarLoteEventos_1.30=%2/RecepcaoLoteReinf.svc\n"
                              "ConsultarLoteEventos_1.30=%2/ConsultasReinf.svc\n"
                              "EnviarLoteEventos_1.32=%2/WsREINF/RecepcaoLoteReinf.svc\n"
                              "ConsultarLoteEventos_1.32=%2/WsREINF/ConsultasReinf.svc\n"
                              "EnviarLoteEventos_1.40=%2/WsREINF/RecepcaoLoteReinf.svc\n"
                              "ConsultarLoteEventos_1.40=%2/WsREINFConsultas/ConsultasReinf.svc\n"
                              "EnviarLoteEventos_2.10=%2/recepcao/lotes\n"
                              "ConsultarLoteEventos_2.10=%2/consulta\n\n")
                   .arg(QLatin1String(secao), h);
    return ini;
}

} // namespace receita_sim
