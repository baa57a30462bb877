#pragma once
// R-4040, payments and credits to unidentified beneficiaries: one event per
// establishment of the company; each payment row is one ideNat with one infoPgto.

#include "reinf/builders/EventoPeriodico.h"

namespace reinf {

class TEvento4040 : public TEventoPeriodico {
public:
    explicit TEvento4040(double pIdApuracaoReinf) : TEventoPeriodico(pIdApuracaoReinf) {}

    // Derives the month's payment rows and their R-4040 events ("NE").
    void ApurarEvento();
    // Sends every R-4040 of the assessment still "NE", one batch per event.
    void Enviar();
    // Fills the component's R-4040 collection with the "NE" event of one
    // establishment: the event `pIdEvento`, or the establishment's first event "NE"
    // when it is 0. True when the event was found.
    bool carregarDados(double pIdApuracao, double pCodigoEmpresa, double pIdEvento = 0);

    // Loads each event still "NE", in the order of the send pass, and hands it to
    // `aoCarregar` without sending it (the batched sending).
    void carregarPendentes(const TAoCarregar &aoCarregar) override;
};

} // namespace reinf
