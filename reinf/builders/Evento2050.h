#pragma once
// R-2050, commercialisation of the company's rural production: one event per row of
// reinf_2050 (per establishment).

#include "reinf/builders/EventoPeriodico.h"

namespace reinf {

class TEvento2050 : public TEventoPeriodico {
public:
    explicit TEvento2050(double pIdApuracaoReinf) : TEventoPeriodico(pIdApuracaoReinf) {}

    // Derives the establishments' rows and their R-2050 events ("NE").
    void apurarEvento();
    // Sends every R-2050 of the assessment still "NE", one batch per event.
    void enviar();
    // Fills the component's R-2050 collection from one reinf_2050 row whose event
    // is "NE". True when the row was found.
    bool carregarDados(double pIdReinf2050);
    // Asks for the exclusion (R-9000) of one authorised R-2050 of the assessment.
    void gerarEventoExclusao(double pIdReinfEvento);

    // Loads each event still "NE", in the order of the send pass, and hands it to
    // `aoCarregar` without sending it (the batched sending).
    void carregarPendentes(const TAoCarregar &aoCarregar) override;
};

} // namespace reinf
