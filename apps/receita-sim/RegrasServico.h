#pragma once
// The Receita's EFD-Reinf service as the simulator plays it: the asynchronous
// REST exchange (2.x layouts) and the SOAP exchange (1.x layouts). Each event
// is checked (TValidadorEventos) and then judged by the service's rules against
// the state kept per contributor (TEstadoServico); the control file
// (FalhasSimulador.h) sets delays and faults.

#include "apps/receita-sim/EstadoServico.h"
#include "apps/receita-sim/TiposSimulador.h"

#include <QStringList>

#include <memory>
#include <string>
#include <utility>

namespace receita_sim {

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

    // Every event accepted so far, in the order received (what sim.sh aceitos
    // prints).
    QList<EventoAceito> aceitos();

    // How many answers of the 2.x service were checked against the published return layouts,
    // and why those refused by them were (each also written to the standard error).
    std::pair<int, QStringList> respostasForaDoLeiaute();

private:
    void conferirLeiaute(const TRespostaSimulador &s);
    struct Estado;
    std::unique_ptr<Estado> F;
};

} // namespace receita_sim
