// Screenshots of the detail screen for docs/screenshots (run under xvfb-run -a;
// not a test of the suite): each tab with the demo month, and the closing tab
// after a send in which R-2010 was refused and R-4099 is still being processed,
// so that every colour of the legend shows. The last one is taken from the X
// server itself with `xwd -root` (not by Qt): the library's own question box over
// the detail screen, as a person sees the display.

#include "AmbienteDetalhes.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace reinf;
using namespace reinf::ui;
using namespace teste_detalhes;

namespace {

class Capturas : public AmbienteDetalhes {
protected:
    void salvar(QWidget &w, const QString &nome) {
        QApplication::processEvents();
        QTest::qWait(100);
        const QString pasta = fonte() + QStringLiteral("/docs/screenshots");
        QDir().mkpath(pasta);
        EXPECT_TRUE(
            w.grab().save(pasta + QStringLiteral("/detalhes_") + nome + QStringLiteral(".png")))
            << nome.toStdString();
    }
};

TEST_F(Capturas, Telas) {
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        t.resize(1280, 800);
        salvar(t, QStringLiteral("contribuinte"));
        // the month assessed: the general "Apurar", then the pages' own
        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
        clicar(t.btnApurar);
        t.pgctrlEventos->setCurrentWidget(t.tbsAquisicaoProducaoRural);
        if (auto *b = t.tbsAquisicaoProducaoRural->findChild<QPushButton *>("btnApurarR2055"))
            clicar(b);
        t.pgctrlEventos->setCurrentWidget(t.tbsDIRF);
        if (auto *dirf = t.tbsDIRF->findChild<QTabWidget *>("pgctrlDIRF"))
            for (const char *n : {"4010", "4020"}) {
                dirf->setCurrentWidget(t.tbsDIRF->findChild<QWidget *>(QStringLiteral("tbsR") + n));
                if (auto *b = t.tbsDIRF->findChild<QPushButton *>(QStringLiteral("BtnApurarR") + n))
                    clicar(b);
            }
        t.pgctrlEventos->setCurrentWidget(t.tbsServicosTomados);
        salvar(t, QStringLiteral("apuracao"));
        t.pgctrlApuracao->setCurrentWidget(t.tbFechamento);
        clicar(t.btnFechar);
        salvar(t, QStringLiteral("fechamento"));
        // R-2010 refused (it holds R-2099 back); R-4099 left processing at the
        // Receita; the rest authorised
        controlar(QStringLiteral("recusar=R-2010\n"));
        FAntesDeCadaEvento = [&](const TProgressoEnvio &p) {
            if (p.TipoEvento == u"R-4099")
                controlar(QStringLiteral("recusar=R-2010\natraso_processamento_ms=600000\n"));
        };
        clicar(t.btnEnviar, {TModalResult::mrYes});
        FAntesDeCadaEvento = nullptr;
        for (const char *g : {"R2010", "R4010", "R4099", "R2020"})
            EXPECT_TRUE(t.painel(g)) << g;
        EXPECT_EQ(t.painel("R2010")->Cor, CoresSituacao::NaoEnviado);
        EXPECT_EQ(t.painel("R4010")->Cor, CoresSituacao::Autorizado);
        EXPECT_EQ(t.painel("R4099")->Cor, CoresSituacao::Processamento);
        EXPECT_EQ(t.painel("R2020")->Cor, CoresSituacao::SemInformacao);
        salvar(t, QStringLiteral("fechamento_enviado"));

        // sent again with R-2010 accepted: R-2099 goes; R-4099, consulted, is still
        // processing: the month is "Em Processamento" with "Consultar" on the toolbar
        controlar({});
        clicar(t.btnEnviar, {TModalResult::mrYes});
        if (!t.btnConsultar->isVisible())
            clicarLink(t.painel("R4099")->LinkConsulta);
        EXPECT_TRUE(t.btnConsultar->isVisible());
        salvar(t, QStringLiteral("fechamento_processamento"));

        // a real box over the screen, and the whole display read by xwd
        if (QGuiApplication::platformName() != u"xcb")
            return;
        const QString pasta = fonte() + QStringLiteral("/docs/screenshots");
        const auto resposta = respostaMensagens();
        limparRespostaMensagens();
        bool tirada = false;
        QTimer::singleShot(500, &t, [&] {
            QProcess xwd;
            xwd.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("xwd -root -silent | convert xwd:- png:\"%1\"")
                           .arg(pasta + QStringLiteral("/dialogo_xwd_root.png"))});
            tirada = xwd.waitForFinished(60000) && xwd.exitCode() == 0;
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                caixa->reject();
        });
        MessageDlg(QStringLiteral("Deseja enviar o Reinf para a Receita?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo, &t);
        definirRespostaMensagens(resposta);
        EXPECT_TRUE(tirada);
    });
}

} // namespace
