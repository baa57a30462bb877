#pragma once
// R-2099, the closing of the 2000-series events of the period.

#include "reinf/core/EventoFechamento.h"

namespace reinf {

class TEvento2099 : public TEventoFechamento {
public:
    explicit TEvento2099(double pIdApuracaoReinf) : TEventoFechamento(pIdApuracaoReinf) {}

    // DRAVO_FIS.PKG_REINF_APURACAO.GERAREVENTOR2099.
    void apurarEvento();
    // Sends the first R-2099 in "NE" once every earlier table and periodic event
    // of the assessment is authorised. True when one was sent.
    bool enviar();
    // Loads one R-2099 ("NE") into the transmitter's component.
    void carregarDados(double pIdEvento);
};

} // namespace reinf
