#pragma once
// What the tests of the detail screen and of its 2000-series pages stand on: the
// form-framework test environment (QApplication, the library's data module on
// the test database, message boxes answered by a script), the demo month of
// 2026-10 loaded again for every test, a receita-sim of each test on loopback
// HTTPS that the transmitter talks to (without the exchange's waits), and the
// list screen "Apuração REINF" whose row the detail screen edits.

#include "reinf/core/Transmissor.h"
#include "tests/reinf/comum/AmbienteSimulador.h"
#include "tests/ui/framework/AmbienteUi.h"
#include "ui/reinf/F_ApuracaoReinf.h"
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace teste_reinf {

using reinf::teste::certs;
using reinf::teste::fonte;
using reinf::teste::prepararCertificados;
// The test A1 certificate's password.
QString senhaCertificado();

class AmbienteMesDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    reinf::teste::AmbienteUi &ui() { return reinf::teste::AmbienteUi::instancia(); }
    QString valor(const QString &sql) { return reinf::teste::valorDb(sql); }
    void sql(const QString &s);
    // The simulator's control file (faults, refusals, delays).
    void controlar(const QString &texto);

    // Opens the detail screen on the assessment `pId` from the list screen
    // ("Altera", modal), runs `acao` while it is shown, then closes it (sair).
    void naTela(double pId, const std::function<void(reinf::ui::TF_ApuracaoReinfDetalhes &)> &acao);
    // Clicks `botao` of the list and runs `acao` on the detail screen it opens modally;
    // a failure when no detail screen opened.
    void comTelaAberta(QAbstractButton *botao,
                       const std::function<void(reinf::ui::TF_ApuracaoReinfDetalhes &)> &acao);
    // Clicks a button and answers the boxes it shows with `respostas` (Yes / OK
    // when the script is empty).
    void clicar(QAbstractButton *b, std::initializer_list<reinf::ui::TModalResult> respostas = {});

    // What a fixture adds to the demo month before the simulator starts.
    virtual void completarMes() {}
    // The detail screen shown, before the test's action runs (its closings'
    // waits are dropped here).
    virtual void aoAbrir(reinf::ui::TF_ApuracaoReinfDetalhes &t);
    // Closes the detail screen with "Sair".
    virtual void sair(reinf::ui::TF_ApuracaoReinfDetalhes &t);

    // The demo month's assessment id.
    double FApuracaoDemo = 0;
    // The observer the tests put before the screen's: may act before a given
    // event leaves. FEventosEnviados counts the events that left.
    std::function<void(const reinf::TProgressoEnvio &)> FAntesDeCadaEvento;
    int FEventosEnviados = 0;

    std::unique_ptr<reinf::ui::TF_ApuracaoReinf> FLista;
    QTemporaryDir FPasta;
    std::unique_ptr<receita_sim::TServidorSimulador> FServidor;
    int FPorta = 0;

private:
    void carregarMes();
    void iniciarSimulador();
};

} // namespace teste_reinf
