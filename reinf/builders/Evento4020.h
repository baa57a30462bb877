#pragma once
// R-4020, payments and credits to a legal-person beneficiary: one event per
// beneficiary (supplier) and event row; one idePgto per nature of income.

#include "reinf/builders/EventoBeneficiario.h"

namespace reinf {

class TEvento4020 : public TEventoBeneficiario {
public:
    explicit TEvento4020(double pIdApuracaoReinf);

protected:
    void limparColecao() override;
    void preencher(const TCarga &pCarga) override;
};

} // namespace reinf
