#pragma once
// R-4080, income-tax retention on receipts: one event per paying source (an entity
// of the ERP); each receipt row is one ideRend with one infoRec.

#include "reinf/builders/EventoPeriodico.h"

namespace reinf {

class TEvento4080 : public TEventoPeriodico {
public:
    explicit TEvento4080(double pIdApuracaoReinf) : TEventoPeriodico(pIdApuracaoReinf) {}

    // Derives the month's receipt rows and their R-4080 events ("NE").
    void ApurarEvento();
    // Sends every R-4080 of the assessment still "NE", one batch per event.
    void Enviar();
    // Fills the component's R-4080 collection with the "NE" event of one paying
    // source: the event `pIdEvento`, or the source's first event "NE" when it is 0.
    // True when the event was found.
    bool carregarDados(double pIdApuracao, double pIdEntidade, double pIdEvento = 0);

    // Loads each event still "NE", in the order of the send pass, and hands it to
    // `aoCarregar` without sending it (the batched sending).
    void carregarPendentes(const TAoCarregar &aoCarregar) override;
};

} // namespace reinf
