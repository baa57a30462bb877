// Screenshots of the detail screen for docs/screenshots (run under xvfb-run -a;
// not a test of the suite): each tab with the demo month, and the closing tab
// after a send in which R-2010 was refused and the 4000 series is still being
// processed.

#include "AmbienteDetalhes.h"

#include <QApplication>
#include <QPushButton>
#include <QDir>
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
        t.resize(1180, 760);
        salvar(t, QStringLiteral("contribuinte"));
        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
        clicar(t.btnApurar);
        salvar(t, QStringLiteral("apuracao"));
        t.pgctrlApuracao->setCurrentWidget(t.tbFechamento);
        clicar(t.btnFechar);
        salvar(t, QStringLiteral("fechamento"));
        // R-2010 refused, the 4000 series left processing at the Receita
        controlar(QStringLiteral("recusar=R-2010\n"));
        FAntesDeCadaEvento = [&](const TProgressoEnvio &p) {
            if (p.TipoEvento == u"R-4010")
                controlar(QStringLiteral("recusar=R-2010\natraso_processamento_ms=600000\n"));
        };
        clicar(t.btnEnviar, {TModalResult::mrYes});
        FAntesDeCadaEvento = nullptr;
        salvar(t, QStringLiteral("fechamento_enviado"));
    });
}

} // namespace
