#pragma once
// What the tests of the detail screen stand on: the form-framework test
// environment (QApplication, the library's data module on the test database,
// message boxes answered by a script), the demo month loaded into the test
// database, a receita-sim of each test on loopback HTTPS that the transmitter
// talks to, and the assessment list's dataset the screen edits.

#include "apps/receita-sim/SimuladorReceita.h"
#include "reinf/core/Transmissor.h"
#include "tests/ui/framework/AmbienteUi.h"
#include "ui/reinf/F_ApuracaoReinf.h"
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace teste_detalhes {

QString fonte();
QString certs(const QString &arquivo);
QString senhaCertificado();

// One progress report of the screen.
struct TPasso {
    QString texto;
    int atual, total;
};

class AmbienteDetalhes : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    reinf::teste::AmbienteUi &ui() { return reinf::teste::AmbienteUi::instancia(); }
    QString valor(const QString &sql) { return reinf::teste::valorDb(sql); }
    void sql(const QString &s);
    void controlar(const QString &texto);

    // The demo month (its assessment id), and an empty month of the same company
    // created with "Novo" on the list screen.
    double FApuracaoDemo = 0;
    double criarMesVazio();

    // Opens the detail screen on the assessment `pId` from the list screen
    // ("Altera", modal) and runs `acao` while it is shown; then closes it with
    // "Sair".
    void naTela(double pId, const std::function<void(reinf::ui::TF_ApuracaoReinfDetalhes &)> &acao);

    // Clicks a button of the screen and answers the boxes it shows with `respostas`
    // (Yes / OK when empty).
    void clicar(QAbstractButton *b, std::initializer_list<reinf::ui::TModalResult> respostas = {});
    // Clicks a link label of a panel.
    void clicarLink(QLabel *l);

    // The observer the tests put before the screen's: drops the waits of the
    // exchange and may act before a given event leaves.
    std::function<void(const reinf::TProgressoEnvio &)> FAntesDeCadaEvento;
    std::vector<TPasso> FPassos;
    int FEventosEnviados = 0;

    std::unique_ptr<reinf::ui::TF_ApuracaoReinf> FLista;
    QTemporaryDir FPasta;
    std::unique_ptr<receita_sim::TServidorSimulador> FServidor;
    int FPorta = 0;
};

} // namespace teste_detalhes
