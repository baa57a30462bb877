#pragma once
// R-2060, contribution on gross revenue (CPRB): one event per row of reinf_2060 (per
// establishment).

#include "reinf/builders/EventoPorLinha.h"

namespace reinf {

class TEvento2060 : public TEventoPorLinha {
public:
    explicit TEvento2060(double pIdApuracaoReinf);

protected:
    void limparColecao() override;
    void preencher(TDataSet &d, double pIdReinf2060) override;
};

} // namespace reinf
