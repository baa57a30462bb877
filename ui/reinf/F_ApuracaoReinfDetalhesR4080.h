#pragma once
// Edit screen of one typed row of retention on receipt (R-4080).

#include "ui/reinf/F_ApuracaoReinfDetalhesR4040.h"

namespace reinf::ui {

class TF_ApuracaoReinfDetalhesR4080 : public TF_ApuracaoReinfDetalhesRetencao {
    Q_OBJECT
public:
    TF_ApuracaoReinfDetalhesR4080(TQueryEditavel *pLista, double pCodigoEmpresaApuracao,
                                  QWidget *parent = nullptr);

    TDBEdit *Edit_CodigoEntidade;
    QToolButton *SpB_CodigoEntidade;
    TDBEdit *Edit_NomeEntidade;
    TDBCurrencyEdit *Edt_ValorBruto;
    TDBMemo *Memo_Observacao;

    void SpB_CodigoEntidadeClick();
    void Edit_CodigoEntidadeExit();

    static void verificarAntesGravar(TQueryEditavel &pLista, const QDate &pInicioPeriodo,
                                     const QDate &pFimPeriodo);

protected:
    QString avisoGrupoNatureza() const override;
    void traduzir() override;

private:
    QLabel *lblFonte, *lblValorBruto, *lblObservacao;
};

// The open screen (set while it exists), reached by the list checks.
extern QPointer<TF_ApuracaoReinfDetalhesR4080> F_ApuracaoReinfDetalhesR4080;

} // namespace reinf::ui
