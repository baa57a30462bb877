#pragma once
// The "Apuração" tab of the detail screen: "Apurar" with who assessed last, and
// the pages of the event groups (AbaEventos.h) with the groups not offered yet.

#include "ui/reinf/AbaEventos.h"
#include "ui/reinf/DetalhesComum.h"

#include <QCoreApplication>
#include <QWidget>
#include <vector>

class QFrame;
class QPushButton;
class QTabWidget;

namespace reinf::ui {

class TF_ApuracaoReinfDetalhes;

class TDetalhesApuracao : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(reinf::ui::TF_ApuracaoReinfDetalhes)
public:
    // Takes its place in `pAbas` before it lays out its controls.
    TDetalhesApuracao(TF_ApuracaoReinfDetalhes &pTela, QTabWidget *pAbas);
    // The pages go before the screen's assessment object (they may still use it).
    void apagarPaginas();

    // controls (objectName = the member's name)
    QFrame *pnlBotaoApurar;
    QPushButton *btnApurar;
    TDBEdit *edtUsuarioApuracao, *edtDataApuracao;
    QTabWidget *pgctrlEventos;
    TAbaEventos *tbsServicosTomados = nullptr, *tbsComercializacaoProducao = nullptr,
                *tbsAquisicaoProducaoRural = nullptr, *tbsCPRB = nullptr, *tbsDIRF = nullptr;
    std::vector<TAbaEventos *> FAbas;

    void ligarCampos(TQueryEditavel *ds);
    // The pages' lists (thousands of rows in a large month) are read when the tab
    // is first entered after the screen shows a row, not before.
    void adiarListas() { FListasPendentes = true; }
    // The tab became the current one.
    void entrar();
    void reabrirListas();
    void liberarEdicao(bool pLiberada);
    void btnApurarClick();
    void retraduzir();

private:
    QWidget *novaPaginaIndisponivel(const char *pNome);
    void montarBotaoApurar();
    void montarPaginas();
    void aoMudarPagina(int indice);
    // The question before assessing, naming the groups.
    QString perguntaApurar(bool pPagamentos) const;

    TF_ApuracaoReinfDetalhes &FTela;
    detalhes::TRotulos FRotulos;
    bool FListasPendentes = false;
    std::vector<QPushButton *> FBotoesIndisponiveis;
};

} // namespace reinf::ui
