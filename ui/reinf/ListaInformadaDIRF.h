#pragma once
// A list of rows the user types, each in its edit screen: R-4040 (payments to
// unidentified beneficiaries) and R-4080 (retention on receipt). It adds to the
// list of the page its "Incluir" and "Excluir" and the checks of the edit
// screen before a row is posted; the subclasses give their SELECT, columns, new
// row's amounts and edit screen.

#include "ui/reinf/ListaDIRF.h"

#include <QDate>
#include <QToolButton>

#include <memory>
#include <vector>

namespace reinf::ui {

class TF_ApuracaoReinfDetalhesRetencao;

class TListaInformadaDIRF : public TListaDIRF {
    Q_DECLARE_TR_FUNCTIONS(reinf::ui::TAbaDIRF)
public:
    // pExcluirPrimeiro: "Excluir" stands above "Incluir" at the grid's right.
    TListaInformadaDIRF(TAbaDIRF &pPagina, const QString &pEvento, bool pExcluirPrimeiro);

    QToolButton *btnIncluir, *btnExcluir;

    // The actions, as the buttons run them: a new row typed in the edit screen;
    // the current row deleted by the edit screen (after its question).
    void incluir();
    void excluir();

    void habilitar(bool pLiberada) override;
    void traduzir() override;

protected:
    // The edit screen of the current row of the list.
    virtual std::unique_ptr<TF_ApuracaoReinfDetalhesRetencao> criarTela() = 0;
    // The edit screen's checks before a row is posted (they raise EAbort).
    virtual void verificarAntesGravar(TQueryEditavel &ds, const QDate &pInicio,
                                      const QDate &pFim) = 0;
    // The amounts a new row starts with at zero.
    virtual std::vector<const char *> valoresIniciais() const = 0;
};

} // namespace reinf::ui
