#pragma once
// A simulator of the Receita Federal's EFD-Reinf service, for the tests and
// the demo: the asynchronous REST exchange (2.x layouts) and the SOAP exchange
// (1.x layouts) over loopback HTTPS with mandatory client certificates of the
// test authority. For each event it verifies the XML signature with xmlsec,
// validates the schema, checks that the client certificate's CNPJ root is the
// contributor's, and applies the service's rules to a state kept per
// contributor.
//
// A control file (ini lines, read on every request) sets delays and faults:
//   atraso_processamento_ms=N   consultations answer "awaiting processing"
//                               until N ms after reception (default 0)
//   falha=tempo|http500|malformado|vazio|ms0008   a fault to answer with
//   falha_em=recepcao|consulta|todas              which requests it hits
//   tempo_ms=N                  how long the "tempo" fault holds the answer
//   recusar=R-2010              refuse every event of that kind

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

namespace receita_sim {

struct TConfiguracaoSimulador {
    QString PastaSchemas; // schemas/reinf
    QString ArquivoCA;    // the test authority (PEM): trusted for signatures
    QString ArquivoControle;
};

struct TRespostaSimulador {
    int Status = 200;
    QByteArray Corpo;
    std::string ContentType = "application/xml; charset=utf-8";
    int AtrasoMs = 0; // hold the answer this long (the "tempo" fault)
};

class TSimuladorReceita {
public:
    explicit TSimuladorReceita(const TConfiguracaoSimulador &configuracao);
    ~TSimuladorReceita();
    TSimuladorReceita(const TSimuladorReceita &) = delete;
    TSimuladorReceita &operator=(const TSimuladorReceita &) = delete;

    // One request. `cnpjCertificado` is the CNPJ of the client certificate
    // ("" when it carries none).
    TRespostaSimulador atender(const std::string &metodo, const std::string &caminho,
                               const QByteArray &corpo, const QString &cnpjCertificado);

private:
    struct Estado;
    std::unique_ptr<Estado> F;
};

// The HTTPS server around a simulator, on 127.0.0.1.
class TServidorSimulador {
public:
    TServidorSimulador(const TConfiguracaoSimulador &configuracao, const QString &certificado,
                       const QString &chave);
    ~TServidorSimulador();
    // Binds (port 0: any free one), starts answering in a thread and returns
    // the port; -1 when the server cannot start.
    int iniciar(int porta = 0);
    void parar();
    // Blocks answering until parar() (for the program).
    int executar(int porta, const std::function<void(int)> &aoIniciar);

private:
    struct Impl;
    std::unique_ptr<Impl> F;
};

// The ini text of the service table that points at a simulator.
QString tabelaServicos(int porta);

} // namespace receita_sim
