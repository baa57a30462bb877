#pragma once
// R-4020, payments and credits to a legal-person beneficiary: one event per
// beneficiary (supplier) and event row; one idePgto per nature of income.

#include "reinf/builders/EventoPeriodico.h"

namespace reinf {

class TEvento4020 : public TEventoPeriodico {
public:
    explicit TEvento4020(double pIdApuracaoReinf) : TEventoPeriodico(pIdApuracaoReinf) {}

    // Derives the month's payment rows and their R-4020 events ("NE").
    void ApurarEvento();
    // Sends every R-4020 of the assessment still "NE", by beneficiary code, one
    // batch per event.
    void Enviar();
    // Fills the component's R-4020 collection with one "NE" event of a beneficiary.
    // True when the event was found.
    bool carregarDados(double pIdApuracao, double pCodigoFornecedor, double pIdEvento);
    // Asks for the exclusion (R-9000) of one authorised R-4020 of the assessment.
    void gerarEventoExclusao(double pIdReinfEvento);

    // Loads each event still "NE", in the order of the send pass, and hands it to
    // `aoCarregar` without sending it (the batched sending).
    void carregarPendentes(const TAoCarregar &aoCarregar) override;
};

} // namespace reinf
