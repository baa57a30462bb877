#pragma once
// The R-4010 list of the DIRF page: payments/credits to natural persons,
// derived from the month's invoices.

#include "ui/reinf/ListaPagamentosDIRF.h"

namespace reinf::ui {

class TListaR4010 : public TListaPagamentosDIRF {
    Q_DECLARE_TR_FUNCTIONS(reinf::ui::TAbaDIRF)
public:
    explicit TListaR4010(TAbaDIRF &pPagina);

protected:
    TTextos textos() const override;
    QString declarante() const override;
    bool naturezaDeOutroBeneficiario(const QString &pDeclarante, qint64 pNatureza) const override;
    std::vector<const char *> camposCalculados() const override;
    void recalcularImpostos() override;
    void gerar(TReinfApuracao &pReinf) override;
    void excluirNaReceita(TReinfApuracao &pReinf, double pIdEvento) override;
    void adicionarColunasDocumento() override;
    QString tituloDocumentoBeneficiario() const override;
    void adicionarColunasValores(const QString &pBanda) override;
    QString bandaPagamento() const override;
};

} // namespace reinf::ui
