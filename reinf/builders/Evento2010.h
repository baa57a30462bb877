#pragma once
// R-2010, services taken with social-security retention: one event per supplier and
// establishment of the company that received the supplier's service invoices.

#include "reinf/builders/EventoPeriodico.h"

namespace reinf {

class TEvento2010 : public TEventoPeriodico {
public:
    explicit TEvento2010(double pIdApuracaoReinf) : TEventoPeriodico(pIdApuracaoReinf) {}

    // Derives the items taken and their R-2010 events ("NE") for the assessment.
    void apurarEvento();
    // Sends every R-2010 of the assessment still "NE", one batch per event, in the order
    // of supplier code, establishment code and event id.
    void enviar();
    // Fills the component's R-2010 collection with the "NE" event of one supplier
    // and establishment: the one of id pIdEvento, or, with 0, each of the group's.
    // True when an event was loaded.
    bool carregarDados(double pCodigoFornecedor, double pIdApuracao, double pCodigoEmpresa,
                       double pIdEvento = 0);
    // Asks for the exclusion (R-9000) of every authorised R-2010 of the assessment.
    void gerarEventoExclusao();
    // At least one R-2010 of the assessment is authorised by the Receita.
    bool EventoAutorizado() const;

    // Loads each event still "NE", in the order of the send pass, and hands it to
    // `aoCarregar` without sending it (the batched sending).
    void carregarPendentes(const TAoCarregar &aoCarregar) override;
};

} // namespace reinf
