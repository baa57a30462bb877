/*
 * Adds to the month fixture what the detail screen's tests need. Its aoAbrir and sair replace the
 * base steps that naTela runs around each action, and both still call the base version.
 */
#include "AmbienteDetalhes.h"

#include "host/DataModule.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "ui/reinf/DetalhesProgresso.h"
#include "ui/reinf/F_ApuracaoReinf.h"
#include "ui/reinf/Telas.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTest>

using namespace reinf;
using namespace reinf::ui;

namespace teste_detalhes {

double AmbienteDetalhes::criarMesVazio() {
    // "Novo" on the list: the month typed into the competence, then "Grava"
    comTelaAberta(FLista->B_Novo, [&](TF_ApuracaoReinfDetalhes &t) {
        TF_ApuracaoReinfDetalhes *tela = &t;
        EXPECT_EQ(tela->MainTable().State(), TDataSetState::dsInsert);
        EXPECT_TRUE(tela->edtCompetencia->isEnabled());
        EXPECT_EQ(tela->pnlSituacao->text(), QStringLiteral("Aberto"));
        tela->edtCompetencia->setFocus();
        // Types 15/11/2026; leaving the editor with Tab turns it into the first day of the month,
        // 2026-11-01, shown as Novembro/2026.
        QTest::keyClicks(tela->edtCompetencia, QStringLiteral("15112026"));
        QTest::keyClick(tela->edtCompetencia, Qt::Key_Tab);
        EXPECT_EQ(tela->MainTable().FieldByName("DATA_INICIAL").AsDate(), QDate(2026, 11, 1));
        EXPECT_FALSE(tela->edtVersao->text().isEmpty());
        EXPECT_EQ(tela->edtCompetencia->text(), QStringLiteral("Novembro/2026"));
        QTest::mouseClick(tela->B_Grava, Qt::LeftButton);
        // Still visible means that saving did not close the screen. It must be closed here,
        // answering No, or the modal loop would never end.
        if (tela->isVisible()) {
            ADD_FAILURE() << ui().textos().join('|').toStdString();
            ui().respostas = {TModalResult::mrNo}; // nothing saved
            QTest::mouseClick(tela->B_Sair, Qt::LeftButton);
            ui().respostas.clear();
        }
    });
    return valor(QStringLiteral("select id_reinf_apuracao from dravo_fis.reinf_apuracao where "
                                "data_inicial = date '2026-11-01'"))
        .toDouble();
}

void AmbienteDetalhes::aoAbrir(TF_ApuracaoReinfDetalhes &t) {
    AmbienteMesDemo::aoAbrir(t);
    // FPassos holds the reports of the latest opening only; with t as context, the connection ends
    // with the screen.
    FPassos.clear();
    QObject::connect(t.pnlProgresso, &TDetalhesProgresso::informado, &t,
                     [this](const QString &texto, int atual, int total) {
                         FPassos.push_back({texto, atual, total});
                     });
}

void AmbienteDetalhes::sair(TF_ApuracaoReinfDetalhes &t) {
    // Replaces answers the test left unused, and the clearing below keeps an unasked No from
    // answering a later box.
    ui().respostas = {TModalResult::mrNo};
    AmbienteMesDemo::sair(t);
    ui().respostas.clear();
}

void AmbienteDetalhes::clicarLink(QLabel *l) {
    // The signal is emitted directly and would work on a hidden label too, hence this check.
    ASSERT_TRUE(l->isVisible()) << l->objectName().toStdString();
    // a link label answers the activation of its anchor
    emit l->linkActivated(QStringLiteral("#"));
}

} // namespace teste_detalhes
