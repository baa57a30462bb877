#pragma once
// R-4010, payments and credits to a natural-person beneficiary: one event per
// beneficiary (supplier) and event row; one idePgto per nature of income.

#include "reinf/builders/EventoBeneficiario.h"

namespace reinf {

class TEvento4010 : public TEventoBeneficiario {
public:
    explicit TEvento4010(double pIdApuracaoReinf);

protected:
    void limparColecao() override;
    void preencher(const TCarga &pCarga) override;
};

} // namespace reinf
