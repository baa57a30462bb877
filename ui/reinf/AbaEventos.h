#pragma once
// The detail screen of an assessment and the pages of its event groups meet here.
//
// The detail screen (TF_ApuracaoReinfDetalhes) implements TContextoApuracao and
// owns one TAbaEventos per group page of its "Apuração" tab ("Serviços Tomados",
// "Produção Produtor Rural PJ / Agroindustria", "Aquisição Produção Rural",
// "CPRB", "DIRF"). It tells each page when it is entered, when the assessment's
// edit rule changes and when its lists must be read again; a page that changed the
// assessment (derived, excluded, edited rows) emits apuracaoAlterada so that the
// detail screen refreshes its header, its closing tab and its edit rule.
//

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>

namespace reinf {
class TReinfApuracao;
class TDatabase;
} // namespace reinf

namespace reinf::ui {

class TQueryEditavel;

// What a page may ask of the detail screen.
class TContextoApuracao {
public:
    virtual ~TContextoApuracao() = default;
    // The assessment object of the screen (created when the screen is shown).
    virtual TReinfApuracao &Reinf() = 0;
    // The assessment row (the list screen's MainTable, positioned on the row
    // the detail screen works on).
    virtual TQueryEditavel &MainTable() = 0;
    virtual TDatabase &Banco() = 0;
    // id_reinf_apuracao, codigo_empresa and data_inicial of the row.
    virtual double IdApuracao() = 0;
    virtual double CodigoEmpresa() = 0;
    virtual QDate DataInicial() = 0;
    // The period of the assessed month: its first day and the last moment of
    // its last day (V_DataInicioPeriodo, V_DataUltimoDiaPeriodo).
    virtual QDateTime InicioPeriodo() = 0;
    virtual QDateTime FimPeriodo() = 0;
    // Whether editing is unlocked (the assessment is "AB").
    virtual bool EdicaoLiberada() = 0;
    // Runs a long action: a second click on any action of the screen does nothing
    // while it runs, the window keeps painting, progress is shown (texto and, when
    // known, atual of total), errors reach the error box. The action reports its
    // progress through `progresso(texto, atual, total)`; total 0 means unknown.
    using TProgresso = std::function<void(const QString &texto, int atual, int total)>;
    virtual void executarLongo(const QString &titulo,
                               const std::function<void(const TProgresso &)> &acao) = 0;
    // The window message boxes and dialogs are parented to.
    virtual QWidget *Janela() = 0;
};

class TAbaEventos : public QWidget {
    Q_OBJECT
public:
    TAbaEventos(TContextoApuracao &pContexto, QWidget *parent = nullptr)
        : QWidget(parent), FContexto(pContexto) {}

    // The page became the current one of pgctrlEventos.
    virtual void entrar() {}
    // Reopen the page's lists (after a send, a close or a reopening).
    virtual void reabrirListas() {}
    // The edit rule of the detail screen: true in an open assessment.
    virtual void aplicarEdicao(bool pLiberada) { (void)pLiberada; }
    // The "Apuração" tab was entered; whether an authorised R-2099 exists
    // (the R-2010 page shows its own "Apurar" only then).
    virtual void fechamentoAutorizado(bool pAutorizado) { (void)pAutorizado; }
    // The language changed: set every text again.
    virtual void retraduzir() {}

signals:
    // The page changed the assessment or its events.
    void apuracaoAlterada();

protected:
    TContextoApuracao &FContexto;
};

// The pages, each defined in its own file (AbaServicosTomados.cpp, …). The detail
// screen creates them with these calls and puts them under their captions.
TAbaEventos *criarAbaServicosTomados(TContextoApuracao &, QWidget *parent);         // R-2010
TAbaEventos *criarAbaComercializacaoProducao(TContextoApuracao &, QWidget *parent); // R-2050
TAbaEventos *criarAbaAquisicaoProducaoRural(TContextoApuracao &, QWidget *parent);  // R-2055
TAbaEventos *criarAbaCPRB(TContextoApuracao &, QWidget *parent);                    // R-2060
TAbaEventos *criarAbaDIRF(TContextoApuracao &, QWidget *parent); // R-4010, R-4020, R-4040, R-4080

} // namespace reinf::ui
