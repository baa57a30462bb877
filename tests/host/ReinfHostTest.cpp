// reinf-host as a host would run: its own connection, its parameters consumed
// by DBSync through the real libreinf.so, other sessions' rows left alone.

#include "tests/support/BancoTeste.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using reinf::teste::BancoTeste;

namespace {

QString programa() {
    return qEnvironmentVariable("REINF_BUILD_DIR") + "/bin/reinf-host";
}

TEST(ReinfHost, ConsomeSeusParametrosEDeixaOsDosOutros) {
    auto outra = BancoTeste::instancia().conectar();
    PQclear(PQexec(outra.get(), "insert into dravo.dravo_session (name, c_value, n_value) "
                                "values ('*BDE*LANGUAGE', '3', 1)"));
    QProcess p;
    p.start(programa(), {"--db", BancoTeste::instancia().conninfo(), "--idioma", "2", "--param",
                         "SENHA DO HOST=naodeveaparecer", "--comando", R"({"comando":"estado"})"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray saida = p.readAllStandardOutput();
    const QByteArray erros = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << erros.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(saida).object();
    EXPECT_TRUE(r.value("ok").toBool()) << saida.toStdString();
    EXPECT_EQ(r.value("idioma").toInt(), 2);
    EXPECT_EQ(r.value("idiomaNome").toString(), "Spanish");
    EXPECT_TRUE(r.value("tratadorErros").toBool());
    const QStringList nomes = r.value("parametros").toVariant().toStringList();
    EXPECT_EQ(nomes, (QStringList{"LANGUAGE", "DEFAULT COMPANY", "SENHA DO HOST"}));
    EXPECT_FALSE(saida.contains("naodeveaparecer"));
    EXPECT_FALSE(erros.contains("naodeveaparecer"));
    // the other session's row is still there; reinf-host's own were consumed
    EXPECT_EQ(BancoTeste::instancia().valor("select count(*) from dravo.dravo_session_dados"), "1");
}

TEST(ReinfHost, ComandoDesconhecidoEConexaoRuimFalhamComMensagem) {
    QProcess p;
    p.start(programa(),
            {"--db", BancoTeste::instancia().conninfo(), "--comando", R"({"comando":"voar"})"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const QJsonObject r = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_FALSE(r.value("ok").toBool());
    // The unknown command is named, and the known ones listed.
    const QString erro = r.value("erro").toString();
    EXPECT_TRUE(erro.startsWith("Comando de automação desconhecido: voar. Comandos conhecidos: "))
        << erro.toStdString();
    for (const char *c :
         {"estado", "apuracao.localizar", "apuracao.apurar", "apuracao.fechar", "apuracao.enviar",
          "apuracao.consultarFechamentos", "apuracao.eventos", "apuracao.situacao",
          "apuracao.reabrir", "apuracao.excluir", "apuracao.liberarExclusao"})
        EXPECT_TRUE(erro.contains(c)) << c;

    p.start(programa(), {"--db", "host=/nao/existe port=1", "--comando", "{}"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_TRUE(p.readAllStandardError().contains("não foi possível conectar"));
}

// An error inside DBSync does not reach the host as an exception: the library
// keeps it, reinf-host reads it from the library's state and stops with it.
// Help, option errors and the screens without a display: a line and an exit code, never
// Qt's abort for want of a display nor a wait without output.
TEST(ReinfHost, SemTelaAjudaEErrosDeOpcaoRespondem) {
    auto ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove("DISPLAY");
    ambiente.remove("WAYLAND_DISPLAY");
    ambiente.remove("QT_QPA_PLATFORM");
    const struct {
        QStringList args;
        QString plataforma;
        int codigo;
        const char *texto;
    } casos[] = {
        {{"--help"}, {}, 0, "--comando"},
        {{"--voar"}, {}, 2, "--voar"},
        {{"--db", "host=/nao/existe"}, {}, 5, "DISPLAY"},
        {{"--db", "host=/nao/existe"}, "offscreen", 5, "QT_QPA_PLATFORM=offscreen"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        auto amb = ambiente;
        if (!c.plataforma.isEmpty())
            amb.insert("QT_QPA_PLATFORM", c.plataforma);
        QProcess p;
        p.setProcessEnvironment(amb);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programa(), c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray saida = p.readAll();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << saida.toStdString();
        EXPECT_EQ(p.exitCode(), c.codigo) << saida.toStdString();
        EXPECT_TRUE(saida.contains(c.texto)) << saida.toStdString();
        EXPECT_FALSE(saida.contains("could not connect to display")) << saida.toStdString();
    }
}

TEST(ReinfHost, ErroDoDBSyncChegaAoHospedeiroSemExcecao) {
    QProcess p;
    auto ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("REINF_TESTE_FALHA", "DBSync");
    p.setProcessEnvironment(ambiente);
    p.start(programa(),
            {"--db", BancoTeste::instancia().conninfo(), "--comando", R"({"comando":"estado"})"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray erros = p.readAllStandardError();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1) << erros.toStdString();
    EXPECT_TRUE(erros.contains("DBSync falhou: DBSync: Falha de teste provocada em DBSync."))
        << erros.toStdString();
    EXPECT_FALSE(erros.contains("terminate called"));
}

} // namespace
