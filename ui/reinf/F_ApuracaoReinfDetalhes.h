#pragma once
// "Apuração Reinf Detalhes": one assessment (one company, one month) — its
// contributor data, the assessment of each event group (the pages of
// AbaEventos.h), the closing, the send to the Receita, the consultations, the
// reopening, the returns viewer and the protocol report. It edits the list
// screen's current row of MainTable and acts through one TReinfApuracao.

#include "reinf/core/GenericReinf.h"
#include "ui/framework/Editores.h"
#include "ui/framework/Formularios.h"
#include "ui/reinf/AbaEventos.h"

#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGroupBox;
class QPushButton;

namespace reinf {
class TQuery;
struct TPedidoPin;
} // namespace reinf

namespace reinf::ui {

class TDetalhesProgresso;

// The competence edit: "Maio/2024" while it does not have the focus, a date to
// type while it has.
class TEditCompetencia : public TDBDateEdit {
    Q_OBJECT
public:
    explicit TEditCompetencia(QWidget *parent = nullptr);
    void exibir() override;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

// Colours of the situations (header, event panels, legend).
namespace CoresSituacao {
inline const QColor NaoEnviado = QColor(Qt::red);          // AB, FE / NE
inline const QColor Autorizado = QColor(0, 128, 0);        // EV / A
inline const QColor Processamento = QColor(255, 128, 0);   // PR / P
inline const QColor SemInformacao = QColor(192, 192, 192); // no row
} // namespace CoresSituacao

// The colour of an assessment situation ("AB" … "PR") and of an event situation
// at the Receita ("NE", "P", "A"); invalid when the text has none.
QColor corSituacaoApuracao(const QString &pSituacao);
QColor corSituacaoEvento(const QString &pSituacaoRfb);

// A month as the screens show it: its name in the screens' language and the year
// ("Maio/2024", "Mayo/2024", "May/2024").
QString textoCompetencia(const QDate &pData);

// A group text of the situation query ("R2010", "R-2099") as an event kind: the
// digits of the text; raises "Não foi possivel converter o texto do tipo de
// evento" when the text has none or no kind has that number.
EnumTipoEvento tipoEventoDoGrupo(const QString &pGrupo);

// The text of the situation query of the closing tab (one parameter,
// :id_reinf_apuracao), for whoever measures or checks it beside the screen.
QString sqlSituacaoEvento();

// One panel of the closing tab.
struct TPainelEvento {
    EnumTipoEvento Tipo;
    QString Grupo;         // "R2010", … as stored
    bool TemErros = false; // its error icon opens the returns viewer
    QFrame *Painel = nullptr;
    QLabel *Titulo = nullptr;
    QLabel *IconeErro = nullptr;
    QLabel *LinkErro = nullptr;
    QLabel *IconeConsulta = nullptr;
    QLabel *LinkConsulta = nullptr;
    QString TituloPt; // the title's source text
    QColor Cor;
};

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

    // --- controls (objectName = the member's name)
    QToolButton *btnConsultar;
    QLabel *lblEmpresa, *lblCompetencia, *lblVersao;
    TDBEdit *edtRazaoSocial, *edtVersao;
    TEditCompetencia *edtCompetencia;
    QLabel *pnlSituacao;
    QTabWidget *pgctrlApuracao;
    QWidget *tbParametros, *tbApuracao, *tbFechamento;
    // contributor tab
    QFrame *pnlContribuinte;
    TDBLookupComboBox *cmbAmbiente, *cmbClassificacao, *cmbObrigaECD, *cmbDesoneraFolha,
        *cmbAcordoMulta, *cmbSituacaoPJ;
    TQueryEditavel *qryAmbiente, *qryClassificacao, *qryObrigaECD, *qryDesoneraFolha,
        *qryAcordoMulta, *qrySituacaoPJ;
    QGroupBox *grpValidade, *grpContato, *grpUltimaAlteracao;
    TDBDateEdit *edtValidadeInicial, *edtValidadeFinal;
    TDBEdit *edtContatoNome, *edtContatoCpf, *edtContatoTelFixo, *edtContatoTelCelular,
        *edtContatoEmail, *edtUsuarioAlteracao;
    TDBDateEdit *edtDataAlteracao;
    QPushButton *btnAlterarContribuinte;
    // assessment tab
    QFrame *pnlBotaoApurar;
    QPushButton *btnApurar;
    TDBEdit *edtUsuarioApuracao, *edtDataApuracao;
    QTabWidget *pgctrlEventos;
    TAbaEventos *tbsServicosTomados = nullptr, *tbsComercializacaoProducao = nullptr,
                *tbsAquisicaoProducaoRural = nullptr, *tbsCPRB = nullptr, *tbsDIRF = nullptr;
    std::vector<TAbaEventos *> FAbas;
    // closing tab
    std::vector<TPainelEvento> FPaineis;
    TDBEdit *edtUsuarioFechamento, *edtDataFechamento, *edtUsuarioTransmissao, *edtDataTransmissao;
    QPushButton *btnFechar, *btnEnviar, *btnProtocolo;
    QLabel *lblValidadeCertificado = nullptr;
    std::function<QByteArray(const TPedidoPin &)> FPedirPinAnterior;
    QWidget *pnlTotaisReceita;
    TDetalhesProgresso *pnlProgresso;

    // --- queries
    std::unique_ptr<TQuery> qrySituacaoEvento;
    std::unique_ptr<TQuery> qryConsultaRegistros;

    // The panel of a group ("R2010"); null when none.
    TPainelEvento *painel(const QString &pGrupo);

    // --- refreshes
    void atualizarRegraEdicao();
    void atualizarRegraContribuinte();
    void atualizarCorCabecalho();
    void atualizarFechamento();
    void liberarEdicao(bool pLiberada);

    // --- actions (the buttons' handlers)
    void btnFecharClick();
    void btnEnviarClick();
    void btnConsultarClick();
    void btnApurarClick();
    void btnAlterarContribuinteClick();
    void btnProtocoloClick();
    // The person responsible for the 4000 series is set on the row.
    bool possuiResponsavelDIRF();
    // The group's name as the screens show it ("R-2010 Serviços Tomados").
    QString nomeGrupo(const QString &pTipoEvento) const;
    // Refuses the closing (with a box naming the groups and their documents) while
    // the month has documents without their derived event; true when none is left.
    bool documentosApurados();
    // The "consultar" link of a group; the error link of a group.
    void consultarGrupo(const QString &pGrupo);
    void mostrarErros(const TPainelEvento &p);
    // Group consultation of one kind (not the closings).
    void consultaRegistros(EnumTipoEvento pTipo);
    // Closing consultation with the situation query on the row of `pGrupo`
    // ("R2099" / "R4099"; "" keeps the current row).
    void consultaFechamento(const QString &pGrupo);
    // A month in processing takes the situation its stored closings give, once a
    // consultation settled them ("Enviado", or back to "Fechado").
    void seguirFechamentos();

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
    void montarContribuinte();
    void montarApuracao();
    void montarFechamento();
    void ligarCampos(TQueryEditavel *ds);
    void abrirListasConstantes();
    void abrirSituacaoEvento();
    void reabrirListasDasAbas();
    void aoMudarAbaApuracao(int indice);
    void aoMudarAbaEventos(int indice);
    void aoAlterarApuracao();
    void competenciaDigitada();
    void postarSeEditando();
    void editarApuracao();
    int contarPendentes(bool pEnvio);
    QString situacaoAtual();
    double valorFuncaoContribuinte(const QString &pFuncao);
    void gravarSituacao(const QString &pSituacao, const QDateTime &pData);

    bool FEdicaoLiberada = true;
    bool FOcupado = false;
    QAction *FAcaoConsultar = nullptr; // the toolbar entry of btnConsultar
    // What the contributor's latest authorised R-1000 declared (classification and
    // the four indicators, in the order of the contributor tab) and when it went.
    struct TR1000Autorizado {
        QString Codigos[5];
        QString Contato[5]; // name, CPF, fixed phone, mobile, e-mail
        QDateTime DataTransmissao;
    };
    std::optional<TR1000Autorizado> FR1000Autorizado;
    void lerR1000Autorizado();
    void atualizarBotaoAlterarContribuinte();
    bool FListasPendentes = false; // the pages' lists are read on entering "Apuração"
    QTabWidget *FAbasIndisponiveis = nullptr;
    std::vector<QWidget *> FIndisponiveis;
    std::vector<QLabel *> FLegenda;
    QLabel *lblUltimaApuracao = nullptr, *lblUltimoFechamento = nullptr,
           *lblUltimaTransmissao = nullptr, *lblIndisponiveis[4] = {};
    std::vector<std::pair<QLabel *, const char *>> FRotulos;
    QPointer<TQueryEditavel> FLigadoA;
};

} // namespace reinf::ui
