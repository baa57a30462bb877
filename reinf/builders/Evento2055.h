#pragma once
// R-2055, acquisition of rural production: one event per row of reinf_2055 (per
// establishment and rural producer).

#include "reinf/builders/EventoPeriodico.h"

namespace reinf {

class TEvento2055 : public TEventoPeriodico {
public:
    explicit TEvento2055(double pIdApuracaoReinf) : TEventoPeriodico(pIdApuracaoReinf) {}

    // Derives the producers' rows and their R-2055 events ("NE").
    void apurarEvento();
    // Sends every R-2055 of the assessment still "NE", one batch per event.
    void enviar();
    // Fills the component's R-2055 collection from one reinf_2055 row whose event
    // is "NE". True when the row was found.
    bool carregarDados(double pIdReinf2055);
    // Asks for the exclusion (R-9000) of one authorised R-2055 of the assessment.
    void gerarEventoExclusao(double pIdReinfEvento);

    // Loads each event still "NE", in the order of the send pass, and hands it to
    // `aoCarregar` without sending it (the batched sending).
    void carregarPendentes(const TAoCarregar &aoCarregar) override;
};

} // namespace reinf
