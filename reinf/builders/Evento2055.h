#pragma once
// R-2055, acquisition of rural production: one event per row of reinf_2055 (per
// establishment and rural producer).

#include "reinf/builders/EventoPorLinha.h"

namespace reinf {

class TEvento2055 : public TEventoPorLinha {
public:
    explicit TEvento2055(double pIdApuracaoReinf);

protected:
    void limparColecao() override;
    void preencher(TDataSet &d, double pIdReinf2055) override;
};

} // namespace reinf
