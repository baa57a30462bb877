// reinf-host with a display that is set but does not answer (no server behind DISPLAY): the
// screens say so in one line and end with the code of the screens without a display, never
// with Qt's abort; --help and the automation commands need no display at all.

#include "tests/support/BancoTeste.h"
#include "tests/support/ProcessoTeste.h"

#include <QFile>
#include <gtest/gtest.h>

using reinf::teste::BancoTeste;
using reinf::teste::Execucao;
using reinf::teste::rodar;

namespace {

QString programa() {
    return qEnvironmentVariable("REINF_BUILD_DIR") + "/bin/reinf-host";
}

// A display number with no X server on this machine (neither its socket nor its lock).
QString telaSemServidor() {
    for (int n = 97; n < 200; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    return {};
}

TEST(ReinfHostTela, TelaQueNaoRespondeDizEmUmaLinha) {
    const QString tela = telaSemServidor();
    ASSERT_FALSE(tela.isEmpty());
    const QList<QPair<QString, QString>> ambiente = {
        {"DISPLAY", tela}, {"WAYLAND_DISPLAY", {}}, {"QT_QPA_PLATFORM", {}}};
    const struct {
        QStringList args;
        int codigo;
        const char *texto;
        bool umaLinha;
    } casos[] = {
        {{"--help"}, 0, "--comando", false},
        {{"--voar"}, 2, "opção desconhecida: --voar", true},
        // the screens: the display does not answer
        {{"--db", "host=/nao/existe"},
         5,
         "reinf-host: não foi possível abrir a tela (DISPLAY=",
         true},
        // an automation command runs without the display (Qt may warn of its runtime folder)
        {{"--db", BancoTeste::instancia().conninfo(), "--comando", R"({"comando":"estado"})"},
         0,
         "\"ok\":true",
         false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Execucao r = rodar(programa(), c.args, ambiente, 120000);
        EXPECT_EQ(r.codigo, c.codigo) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(QString::fromUtf8(c.texto))) << r.saida.toStdString();
        if (c.umaLinha) {
            EXPECT_EQ(r.saida.trimmed().count('\n'), 0) << r.saida.toStdString();
        }
        EXPECT_FALSE(r.saida.contains("could not connect to display")) << r.saida.toStdString();
        EXPECT_FALSE(r.saida.contains("Reinstalling")) << r.saida.toStdString();
    }
}

} // namespace
