#pragma once
// Edit screens of one typed row of the DIRF page's lists: payments to
// unidentified beneficiaries (R-4040) and retention on receipt (R-4080). Each
// edits the current row of its list; the list's checks before a post move the
// focus to the field at fault on the screen that is open.

#include "ui/framework/Editores.h"
#include "ui/framework/Formularios.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace reinf::ui {

// Shared pieces of the two screens.
class TF_ApuracaoReinfDetalhesRetencao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // pLista: the page's list; pCodigoEmpresaApuracao: the assessment's company
    // (the row's company must share its CNPJ root).
    TF_ApuracaoReinfDetalhesRetencao(TQueryEditavel *pLista, double pCodigoEmpresaApuracao,
                                     QWidget *parent);

    TDBEdit *Edit_CodigoEmpresa;
    QToolButton *SpB_CodigoEmpresa;
    TDBEdit *Edit_RazaoSocial;
    TDBEdit *Edit_CodigoNaturezaRendimento;
    QToolButton *SpB_CodigoNaturezaRendimento;
    TDBEdit *Edit_DescricaoNatureza;
    TDBDateEdit *Edt_DataRecebimento;
    TDBCurrencyEdit *Edit_ValorBaseIR;
    TDBCurrencyEdit *Edit_ValorIR;

    // The searches (F3 in the code edit clicks them).
    void SpB_CodigoEmpresaClick();
    void SpB_CodigoNaturezaRendimentoClick();
    // Exit checks (raise EAbort after the warning).
    void Edit_CodigoEmpresaExit();
    void Edit_CodigoNaturezaRendimentoExit();

protected:
    // The nature search of the event and the check of a nature's group; the
    // warning when the group is not the event's.
    virtual QString sqlPesquisaNatureza() const = 0;
    virtual bool naturezaPermitida(int pCodigo, int pGrupo) const = 0;
    virtual QString avisoGrupoNatureza() const = 0;

    // Builds "label: control" lines in the body.
    QGridLayout *FGrade;
    QLabel *rotulo(const QString &nome, int linha);
    QWidget *linhaCodigo(QLineEdit *codigo, QToolButton *botao, QLineEdit *nome);
    QWidget *linhaData(TDBDateEdit *data);
    void ligarF3(QLineEdit *edit, QToolButton *botao);
    virtual void traduzir();

    TQueryEditavel *FLista;
    double FCodigoEmpresaApuracao;
    QLabel *lblEmpresa, *lblNatureza, *lblData, *lblValorBaseIR, *lblValorIR;
};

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
    QString sqlPesquisaNatureza() const override;
    bool naturezaPermitida(int pCodigo, int pGrupo) const override;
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
