#pragma once
// What the tests of the 2000-series pages stand on: the form-framework test
// environment (QApplication, the library's data module on the test database,
// message boxes answered by a script), the demo month loaded into the test
// database, a receita-sim of each test that the transmitter talks to, the list
// screen whose row the detail screen edits, and the detail screen that holds
// the pages.

#include "apps/receita-sim/SimuladorReceita.h"
#include "tests/ui/framework/AmbienteUi.h"
#include "ui/reinf/F_ApuracaoReinf.h"
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace teste_serie2000 {

QString fonte();

class Ambiente2000 : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    reinf::teste::AmbienteUi &ui() { return reinf::teste::AmbienteUi::instancia(); }
    QString valor(const QString &sql) { return reinf::teste::valorDb(sql); }
    QString valor(const QString &sql, double id) {
        return valor(QString(sql).replace(QStringLiteral(":id"), QString::number(qint64(id))));
    }
    void sql(const QString &s);
    void controlar(const QString &texto);

    // Opens the detail screen on the assessment `pId` from the list screen
    // ("Altera", modal), runs `acao` while it is shown, then closes it ("Sair").
    void naTela(double pId, const std::function<void(reinf::ui::TF_ApuracaoReinfDetalhes &)> &acao);
    // The page of a group, made the current one of the "Apuração" tab.
    reinf::ui::TAbaEventos *pagina(reinf::ui::TF_ApuracaoReinfDetalhes &t,
                                   reinf::ui::TAbaEventos *aba);
    // Clicks a button and answers the boxes it shows with `respostas` (Yes / OK
    // when the script is empty).
    void clicar(QAbstractButton *b, std::initializer_list<reinf::ui::TModalResult> respostas = {});
    // The detail screen's own "Apurar", "Fechar Apuração", "Enviar Eventos" and
    // "Reabrir", each checked to have reached its situation.
    void apurarTudo(reinf::ui::TF_ApuracaoReinfDetalhes &t);
    void fechar(reinf::ui::TF_ApuracaoReinfDetalhes &t);
    void enviar(reinf::ui::TF_ApuracaoReinfDetalhes &t);
    void reabrirNaReceita(reinf::ui::TF_ApuracaoReinfDetalhes &t);
    QString situacao(reinf::ui::TF_ApuracaoReinfDetalhes &t);

    double FApuracaoDemo = 0;
    std::unique_ptr<reinf::ui::TF_ApuracaoReinf> FLista;
    QTemporaryDir FPasta;
    std::unique_ptr<receita_sim::TServidorSimulador> FServidor;
    int FPorta = 0;
};

// A dataset's column over every row ("|"-joined texts of the field).
QStringList coluna(reinf::ui::TQueryEditavel &q, const QString &campo);
// Moves a list to the first row whose field has that text; false when none.
bool irPara(reinf::ui::TQueryEditavel &q, const QString &campo, const QString &texto);
// Types a text into an editor and leaves it with Tab, as a user does.
void digitar(QWidget *editor, const QString &texto);
// Edits a grid cell (F2, the text, Enter).
void editarCelula(reinf::ui::TGrade *g, int linha, const QString &campo, const QString &texto);

} // namespace teste_serie2000
