#pragma once
// The "Fechamento" tab of the detail screen: the event panels, the closing (and
// reopening) of the month, the send to the Receita, the protocol report, and
// below them the Receita's totals beside the ERP's. The consultations at the
// Receita live in DetalhesConsultas.h.

#include "ui/reinf/AbaEventos.h"
#include "ui/reinf/DetalhesComum.h"
#include "ui/reinf/DetalhesConsultas.h"
#include "ui/reinf/DetalhesPaineis.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace reinf {
class TQuery;
struct TProgressoEnvio;
} // namespace reinf

class QTabWidget;

namespace reinf::ui {

class TF_ApuracaoReinfDetalhes;

// The text of the situation query of the closing tab (one parameter,
// :id_reinf_apuracao), for whoever measures or checks it beside the screen.
QString sqlSituacaoEvento();

class TDetalhesFechamento : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(reinf::ui::TF_ApuracaoReinfDetalhes)
public:
    // Takes its place in `pAbas` before it lays out its controls.
    TDetalhesFechamento(TF_ApuracaoReinfDetalhes &pTela, QTabWidget *pAbas);
    ~TDetalhesFechamento() override;

    // controls (objectName = the member's name)
    TPaineisEventos *pnlPaineis;
    TDBEdit *edtUsuarioFechamento, *edtDataFechamento, *edtUsuarioTransmissao, *edtDataTransmissao;
    QPushButton *btnFechar, *btnEnviar, *btnProtocolo;
    QLabel *lblValidadeCertificado = nullptr;
    QWidget *pnlTotaisReceita;
    // One row per event group with events (see sqlSituacaoEvento).
    std::unique_ptr<TQuery> qrySituacaoEvento;
    TConsultasReceita Consultas;

    TPainelEvento *painel(const QString &pGrupo) { return pnlPaineis->painel(pGrupo); }
    void ligarCampos(TQueryEditavel *ds);
    void abrirSituacaoEvento();
    // The buttons, the panels and the totals as the month's situation and its
    // events give them.
    void atualizar();
    void btnFecharClick();
    void btnEnviarClick();
    void btnProtocoloClick();
    // Refuses the closing (with a box naming the groups and their documents) while
    // the month has documents without their derived event; true when none is left.
    bool documentosApurados();
    void retraduzir();

private:
    QWidget *montarColunaDireita(QWidget *pai);
    QGridLayout *novoBloco(QVBoxLayout *coluna, QLabel *&rotulo, const char *texto, TDBEdit *&e1,
                           const char *n1, TDBEdit *&e2, const char *n2);
    void atualizarBotoes(const QString &pSituacao);
    void atualizarPaineis();
    void mostrarErros(const QString &pGrupo);
    // The steps of "Fechar Apuração" / "Reabrir" inside the long action.
    void fecharOuReabrir(const QString &pSituacao, const TContextoApuracao::TProgresso &progresso);
    void gerarEventosDoFechamento(const TContextoApuracao::TProgresso &progresso);
    void marcarAberta();
    // The send with its progress; true when "Parar" interrupted it.
    bool enviarComProgresso(const TContextoApuracao::TProgresso &progresso);
    int contarPendentes();

    TF_ApuracaoReinfDetalhes &FTela;
    detalhes::TRotulos FRotulos;
};

} // namespace reinf::ui
