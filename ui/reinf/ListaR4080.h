#pragma once
// The R-4080 list of the DIRF page: retention on receipt, typed row by
// row in its edit screen.

#include "ui/reinf/ListaInformadaDIRF.h"

namespace reinf::ui {

class TListaR4080 : public TListaInformadaDIRF {
    Q_DECLARE_TR_FUNCTIONS(reinf::ui::TAbaDIRF)
public:
    explicit TListaR4080(TAbaDIRF &pPagina);

    void montarColunas() override;

protected:
    std::unique_ptr<TF_ApuracaoReinfDetalhesRetencao> criarTela() override;
    void verificarAntesGravar(TQueryEditavel &ds, const QDate &pInicio, const QDate &pFim) override;
    std::vector<const char *> valoresIniciais() const override;
};

} // namespace reinf::ui
