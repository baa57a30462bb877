#pragma once
// R-2050, commercialisation of the company's rural production: one event per row of
// reinf_2050 (per establishment).

#include "reinf/builders/EventoPorLinha.h"

namespace reinf {

class TEvento2050 : public TEventoPorLinha {
public:
    explicit TEvento2050(double pIdApuracaoReinf);

protected:
    void limparColecao() override;
    void preencher(TDataSet &d, double pIdReinf2050) override;
};

} // namespace reinf
