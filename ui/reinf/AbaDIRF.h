#pragma once
// The "DIRF" page of the assessment: the person responsible for the 4000 block
// and one sub-tab each for R-4010 (payments to natural persons), R-4020
// (payments to legal persons), R-4040 (payments to unidentified beneficiaries)
// and R-4080 (retention on receipt).

#include "ui/framework/DataSet.h"
#include "ui/framework/Editores.h"
#include "ui/framework/Grade.h"
#include "ui/reinf/AbaEventos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>

namespace reinf::ui {

// The cell editor of a nature of income: the code and the search button.
class TDelegadoNatureza : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
signals:
    // The cell's button was pressed (the cell edit is dropped first).
    void pesquisar() const;
};

class TAbaDIRF : public TAbaEventos {
    Q_OBJECT
public:
    TAbaDIRF(TContextoApuracao &pContexto, QWidget *parent);
    ~TAbaDIRF() override;

    void entrar() override;
    void reabrirListas() override;
    void aplicarEdicao(bool pLiberada) override;
    void retraduzir() override;

    // --- responsible person of the block
    QLabel *lblResponsavel;
    TDBEdit *Edt_CodigoResponsavel;
    QToolButton *SpB_Responsavel;
    TDBEdit *Edt_NomeResponsavel;

    QTabWidget *pgctrlDIRF;
    QWidget *tbsR4010, *tbsR4020, *tbsR4040, *tbsR4080;

    // --- the lists
    TQueryEditavel *Qr_R4010, *Qr_R4020, *Qr_R4040, *Qr_R4080;
    TUpdateSQL Upd_R4010, Upd_R4020, Upd_R4040, Upd_R4080;
    TGrade *grdR4010, *grdR4020, *grdR4040, *grdR4080;

    // --- R-4010 / R-4020 actions
    QPushButton *BtnExcluirR4010, *BtnApurarR4010, *BtnExcluirR4020, *BtnApurarR4020;
    QToolButton *btnItemExcluirR4010, *btnItemExcluirR4020;
    QPushButton *b_SelecionarTodos4010, *b_DesmarcarTodos4010, *b_InverterSelecao4010;
    QPushButton *b_SelecionarTodos4020, *b_DesmarcarTodos4020, *b_InverterSelecao4020;
    // The grid filter: only the rows whose shown text holds the typed text stay.
    QLineEdit *edtFiltroR4010, *edtFiltroR4020;
    QLabel *lblFiltroR4010, *lblFiltroR4020;

    // --- R-4040 / R-4080 actions
    QToolButton *btnIncluirR4040, *btnExcluirR4040, *btnIncluirR4080, *btnExcluirR4080;
    QPushButton *btnExportarR4010, *btnExportarR4020, *btnExportarR4040, *btnExportarR4080;

    // The actions, as the buttons run them.
    void SpB_ResponsavelClick();
    void Edt_CodigoResponsavelExit();
    // False (after the warning) when no responsible person was given.
    bool verificarResponsavel();
    void apurar(bool pPessoaFisica);
    void excluir(bool pPessoaFisica);
    void excluirItens(bool pPessoaFisica);
    // 1 mark, 0 unmark, 2 invert the rows the grid shows.
    void marcar(bool pPessoaFisica, int pModo);
    void incluir4040();
    void excluir4040();
    void incluir4080();
    void excluir4080();
    void exportar(TGrade *pGrade);
    // The cell search of the current row's nature of income.
    void pesquisarNatureza(bool pPessoaFisica);
    // The current row's taxes recomputed from its invoice for its nature.
    void recalcularImpostos4010();
    void recalcularImpostos4020();

    // Dataset rows the grid shows, in grid order.
    std::vector<int> linhasVisiveis(TGrade *pGrade) const;
    // "N": a typed nature code is checked; "S": the last check refused it.
    QString V_OnValidade = QStringLiteral("N");

private:
    QWidget *montarAba4010ou4020(bool pPessoaFisica);
    QWidget *montarAba4040ou4080(bool pNaoIdentificado);
    void montarColunas();
    void traduzir();
    void configurarListas();
    void abrirLista(TQueryEditavel *pLista);
    void abrirAtiva();
    void fecharListas();
    void aplicarFiltro(TGrade *pGrade, QLineEdit *pFiltro);
    void gravarLista(TQueryEditavel &pLista);
    void validarNatureza(bool pPessoaFisica);
    void zerarCalculados(bool pPessoaFisica);
    void marcarApuracao();
    // Asks the Receita to exclude one authorised event; raises its refusal.
    void excluirEvento(bool pPessoaFisica, double pIdEvento);
    // Excludes at the Receita every authorised event of the R-4010 (R-4020)
    // list, once each; raises the refusals of all of them together.
    void excluirAutorizados(bool pPessoaFisica, const TContextoApuracao::TProgresso &pProgresso);
    // The grid shows its first columns (the mark, the situation).
    void rolarParaInicio(TGrade *pGrade);
    bool emEdicao(const TQueryEditavel &ds) const;
    // Runs an action of a button: errors become error boxes, and a second
    // click while one runs does nothing.
    void executar(const std::function<void()> &pAcao);

    bool FExecutando = false;
    bool FDefinindoNatureza = false;
    bool FLiberada = false;
    QDate FInicioPeriodo, FFimPeriodo;
    TDelegadoNatureza *FDelegado4010, *FDelegado4020;
};

} // namespace reinf::ui
