#pragma once
// R-4099, the closing (or reopening) of the 4000-series events of the period.

#include "reinf/core/EventoFechamento.h"

namespace reinf {

class TEvento4099 : public TEventoFechamento {
public:
    explicit TEvento4099(double pIdApuracaoReinf) : TEventoFechamento(pIdApuracaoReinf) {}

    // DRAVO_FIS.PKG_REINF_APURACAO.GERAREVENTOR4099.
    void apurarEvento();
    // Sends the first R-4099 in "NE" once every earlier 4000-series event of the
    // assessment is authorised: a closing (false) or a reopening (true). True
    // when one was sent.
    bool enviar(bool pFechamento);
    // Loads one R-4099 ("NE"); `pFechamento` true writes fechRet 1 (reopening).
    void carregarDados(bool pFechamento, double pIdEvento);
};

} // namespace reinf
