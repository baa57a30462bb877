#pragma once
// The HTTPS server around a simulator, on 127.0.0.1: cpp-httplib with OpenSSL,
// client certificates of the test authority required (mutual TLS); the CNPJ in
// the client certificate's subject is handed to the service with each request.

#include "apps/receita-sim/EstadoServico.h"
#include "apps/receita-sim/TiposSimulador.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <memory>

namespace receita_sim {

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
    // Every event the service accepted so far, in the order received.
    QList<EventoAceito> aceitos();
    // The answers checked against the published return layouts and the reasons of those the
    // layouts refuse (TSimuladorReceita::respostasForaDoLeiaute).
    std::pair<int, QStringList> respostasForaDoLeiaute();

private:
    struct Impl;
    std::unique_ptr<Impl> F;
};

// The ini text of the service table that points at a simulator.
QString tabelaServicos(int porta);

} // namespace receita_sim
