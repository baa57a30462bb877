#pragma once
// "Apuração Reinf Detalhes": one assessment (one company, one month). The screen
// owns the header (company, competence, version, situation), the three tabs and
// the busy state of its long actions; each tab is a class of its own:
// TDetalhesContribuinte (the contributor data), TDetalhesApuracao (the
// assessment of each event group, the pages of AbaEventos.h) and
// TDetalhesFechamento (the closing, the send, the consultations, the returns
// viewer, the protocol report and the totals). It edits the list screen's
// current row of MainTable and acts through one TReinfApuracao.

#include "reinf/core/GenericReinf.h"
#include "ui/framework/Editores.h"
#include "ui/framework/Formularios.h"
#include "ui/reinf/AbaEventos.h"
#include "ui/reinf/DetalhesApuracao.h"
#include "ui/reinf/DetalhesComum.h"
#include "ui/reinf/DetalhesContribuinte.h"
#include "ui/reinf/DetalhesFechamento.h"

#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <memory>

namespace reinf {
struct TPedidoPin;
} // namespace reinf

namespace reinf::ui {

class TDetalhesProgresso;

class TF_ApuracaoReinfDetalhes : public TF_DetailGrid5, public TContextoApuracao {
    Q_OBJECT
public:
    explicit TF_ApuracaoReinfDetalhes(QWidget *parent = nullptr);
    ~TF_ApuracaoReinfDetalhes() override;

    // --- TContextoApuracao
    TReinfApuracao &Reinf() override;
    TQueryEditavel &MainTable() override { return *TF_DetailGrid5::MainTable; }
    TDatabase &Banco() override;
    double IdApuracao() override;
    double CodigoEmpresa() override;
    QDate DataInicial() override;
    QDateTime InicioPeriodo() override { return V_DataInicioPeriodo; }
    QDateTime FimPeriodo() override { return V_DataUltimoDiaPeriodo; }
    bool EdicaoLiberada() override { return FEdicaoLiberada; }
    void executarLongo(const QString &titulo,
                       const std::function<void(const TProgresso &)> &acao) override;
    QWidget *Janela() override { return this; }

    // --- screen state
    std::unique_ptr<TReinfApuracao> FReinf;
    QDateTime V_DataInicioPeriodo, V_DataUltimoDiaPeriodo;
    QString V_OnValidade = QStringLiteral("N");

    // --- header and tabs (objectName = the member's name)
    QToolButton *btnConsultar;
    QLabel *lblEmpresa, *lblCompetencia, *lblVersao;
    TDBEdit *edtRazaoSocial, *edtVersao;
    TEditCompetencia *edtCompetencia;
    QLabel *pnlSituacao;
    QTabWidget *pgctrlApuracao;
    TDetalhesContribuinte *tbParametros;
    TDetalhesApuracao *tbApuracao;
    TDetalhesFechamento *tbFechamento;
    TDetalhesProgresso *pnlProgresso;
    // what the other screens' tests reach on the assessment and closing tabs
    QPushButton *btnApurar, *btnFechar, *btnEnviar;
    QTabWidget *pgctrlEventos;
    TAbaEventos *tbsServicosTomados, *tbsComercializacaoProducao, *tbsAquisicaoProducaoRural,
        *tbsCPRB, *tbsDIRF;

    // --- the row
    // The row while the screen is bound to an open dataset positioned on one;
    // null otherwise.
    TQueryEditavel *linhaAtual();
    // The dataset the screen is bound to (null before the list screen gives one).
    TQueryEditavel *linhaLigada() { return TF_DetailGrid5::MainTable; }
    QString situacaoAtual();
    void postarSeEditando();
    void editarApuracao();
    // The row shows what the database holds again (after a failed action).
    void recarregarLinha();
    // Records a situation the Receita gave ("EV", "PR", or "FE" after "PR").
    void gravarSituacao(const QString &pSituacao, const QDateTime &pData);
    // The person responsible for the 4000 series is set on the row.
    bool possuiResponsavelDIRF();
    // The group's name as the screens show it ("R-2010 Serviços Tomados").
    QString nomeGrupo(const QString &pTipoEvento) const;

    // --- refreshes
    void atualizarRegraEdicao();
    void atualizarCorCabecalho();
    void atualizarFechamento();
    void liberarEdicao(bool pLiberada);
    // A page changed the assessment: the header, the rules and the closing follow.
    void aoAlterarApuracao();

    // --- the closing tab's panels and actions, as the tests reach them
    TPainelEvento *painel(const QString &pGrupo) { return tbFechamento->painel(pGrupo); }
    void btnEnviarClick() { tbFechamento->btnEnviarClick(); }

    void FormShow() override;
    void B_NovoClick() override;
    void retraduzir();
    bool ocupado() const { return FOcupado; }

public slots:
    void done(int r) override;

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void montarCabecalho();
    void montarAbas();
    void ligarCampos(TQueryEditavel *ds);
    void aoMudarAbaApuracao(int indice);
    void competenciaDigitada();
    void pedirPinDoToken();

    bool FEdicaoLiberada = true;
    bool FOcupado = false;
    QAction *FAcaoConsultar = nullptr; // the toolbar entry of btnConsultar
    std::function<QByteArray(const TPedidoPin &)> FPedirPinAnterior;
    detalhes::TRotulos FRotulos;
    QPointer<TQueryEditavel> FLigadoA;
};

} // namespace reinf::ui
