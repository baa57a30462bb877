#pragma once
// The "DIRF" page of the assessment: the person responsible for the 4000 block
// and one sub-tab each for R-4010 (payments to natural persons), R-4020
// (payments to legal persons), R-4040 (payments to unidentified beneficiaries)
// and R-4080 (retention on receipt). Each sub-tab is a list of its own
// (ListaR4010.h, …); the page holds what they share: the responsible person,
// the period, the edit rule and one action at a time.

#include "ui/framework/Editores.h"
#include "ui/reinf/AbaEventos.h"
#include "ui/reinf/ListaR4010.h"
#include "ui/reinf/ListaR4020.h"
#include "ui/reinf/ListaR4040.h"
#include "ui/reinf/ListaR4080.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <functional>

namespace reinf::ui {

class TAbaDIRF : public TAbaEventos {
    Q_OBJECT
public:
    TAbaDIRF(TContextoApuracao &pContexto, QWidget *parent);

    void entrar() override;
    void reabrirListas() override;
    void aplicarEdicao(bool pLiberada) override;
    void retraduzir() override;

    // --- responsible person of the block
    QLabel *lblResponsavel;
    TDBEdit *Edt_CodigoResponsavel;
    QToolButton *SpB_Responsavel;
    TDBEdit *Edt_NomeResponsavel;

    // --- the lists, each a sub-tab of pgctrlDIRF
    QTabWidget *pgctrlDIRF;
    TListaR4010 *R4010;
    TListaR4020 *R4020;
    TListaR4040 *R4040;
    TListaR4080 *R4080;

    // The actions of the responsible person, as the button and the edit run them.
    void SpB_ResponsavelClick();
    void Edt_CodigoResponsavelExit();

    // --- what the lists ask of the page
    TContextoApuracao &contexto() { return FContexto; }
    // False (after the warning) when no responsible person was given.
    bool verificarResponsavel();
    // Before an action that adds rows: the assessment row's pending change
    // written (the row stays in edit), then verificarResponsavel.
    bool gravarEVerificarResponsavel();
    // The assessment row records who derived it and when.
    void marcarApuracao();
    // The assessed month's first and last day.
    const QDate &inicioPeriodo() const { return FInicioPeriodo; }
    const QDate &fimPeriodo() const { return FFimPeriodo; }
    // Runs an action of a button: errors become error boxes, and a second
    // click while one runs does nothing.
    void executar(const std::function<void()> &pAcao);

private:
    void montarResponsavel();
    void traduzir();
    std::array<TListaDIRF *, 4> listas() const;
    void abrirAtiva();
    void fecharListas();
    bool emEdicao(const TQueryEditavel &ds) const;
    void definirPeriodo();

    bool FExecutando = false;
    QDate FInicioPeriodo, FFimPeriodo;
};

} // namespace reinf::ui
