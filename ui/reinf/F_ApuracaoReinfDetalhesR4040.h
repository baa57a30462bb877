#pragma once
// Edit screens of one typed row of the DIRF page's lists: payments to
// unidentified beneficiaries (R-4040) and retention on receipt (R-4080). Each
// edits the current row of its list; the list's checks before a post move the
// focus to the field at fault on the screen that is open.

#include "ui/reinf/F_ApuracaoReinfDetalhesRetencao.h"

#include <QDate>
#include <QPointer>

namespace reinf::ui {

class TF_ApuracaoReinfDetalhesR4040 : public TF_ApuracaoReinfDetalhesRetencao {
    Q_OBJECT
public:
    TF_ApuracaoReinfDetalhesR4040(TQueryEditavel *pLista, double pCodigoEmpresaApuracao,
                                  QWidget *parent = nullptr);

    TDBCurrencyEdit *Edt_ValorLiquido;
    TDBMemo *Memo_DescricaoPagamento;
    TDBDateEdit *edtDataEncerramento;

    // Leaving "Valor Líquido": the IR base becomes the net value grossed up.
    void Edt_ValorLiquidoExit();

    // The checks before a row of the list is posted, in order; each failure
    // warns, focuses the field on the open screen (if any) and raises EAbort.
    static void verificarAntesGravar(TQueryEditavel &pLista, const QDate &pInicioPeriodo,
                                     const QDate &pFimPeriodo);

protected:
    QString avisoGrupoNatureza() const override;
    void traduzir() override;

private:
    QLabel *lblValorLiquido, *lblDescricaoPagamento, *lblDataEncerramento;
};

// The open screen (set while it exists), reached by the list checks.
extern QPointer<TF_ApuracaoReinfDetalhesR4040> F_ApuracaoReinfDetalhesR4040;

// The net value grossed up by 0.65, in cents rounded half away from zero
// ("650.00" → "1000.00"); empty when the text is no amount.
QString brutoDoLiquido(const QString &pValorLiquido);

} // namespace reinf::ui
