// The headless month as ./scripts/demo.sh --headless runs it, on a database of
// its own: the demo month is assessed, closed, sent to a receita-sim of its own,
// its closings consulted, and then reopened at the Receita.

#include "tests/support/BancoTeste.h"
#include "tests/support/ProcessoTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using reinf::teste::BancoTeste;
using reinf::teste::Execucao;
using reinf::teste::fonte;
using reinf::teste::rodarComSimulador;

namespace {

TEST(MesHeadless, FechaEnviaConsultaEReabre) {
    QTemporaryDir varSim;
    ASSERT_TRUE(varSim.isValid());
    auto &banco = BancoTeste::instancia();
    const Execucao carga =
        rodarComSimulador(fonte() + "/db/demo/carregar.sh",
                          {banco.conninfo(), "--scale", "1", "--month", "2026-10"}, varSim.path());
    ASSERT_EQ(carga.codigo, 0) << carga.saida.toStdString();

    // The month sent and its report (printed once, at the end of a road), then the same
    // month run again down the reopening road, which resumes it and reopens it.
    const Execucao enviado =
        rodarComSimulador(fonte() + "/scripts/mes-headless.sh",
                          {banco.conninfo(), "normal", "2026-10"}, varSim.path());
    ASSERT_EQ(enviado.codigo, 0) << enviado.saida.toStdString();
    Execucao road = rodarComSimulador(fonte() + "/scripts/mes-headless.sh",
                                      {banco.conninfo(), "reabertura", "2026-10"}, varSim.path());
    ASSERT_EQ(road.codigo, 0) << road.saida.toStdString();
    road.saida.prepend(enviado.saida);
    // The password of the certificate never reaches the output.
    QFile senha(fonte() + "/.var/certs/contribuinte.senha");
    ASSERT_TRUE(senha.open(QIODevice::ReadOnly));
    EXPECT_FALSE(road.saida.contains(QString::fromUtf8(senha.readAll()).trimmed()));

    // After the send: every event of the month accepted with a receipt, the
    // assessment sent (the line of the consultation step).
    EXPECT_TRUE(road.saida.contains("Competência 10/2026 enviada: ")) << road.saida.toStdString();
    EXPECT_EQ(
        banco.valor("select count(*) from dravo_fis.reinf_evento where tipo_evento not in "
                    "('R2098') and (situacao_rfb <> 'A' or coalesce(numero_recibo, '') = '')"),
        "0")
        << road.saida.toStdString();
    EXPECT_EQ(banco.valor("select count(distinct tipo_evento) from dravo_fis.reinf_evento where "
                          "tipo_evento in ('R1000', 'R2010', 'R2055', 'R4010', 'R4020', 'R2099', "
                          "'R4099')"),
              "7");
    // Reopened at the Receita: R-2098 accepted, a second R-4099 (the reopening)
    // accepted, and the assessment open again.
    EXPECT_EQ(banco.valor("select count(*) from dravo_fis.reinf_evento where tipo_evento = 'R2098' "
                          "and situacao_rfb = 'A'"),
              "1");
    EXPECT_EQ(banco.valor("select count(*) from dravo_fis.reinf_evento where tipo_evento = 'R4099' "
                          "and situacao_rfb = 'A'"),
              "2");
    EXPECT_EQ(banco.valor("select situacao from dravo_fis.reinf_apuracao"), "AB");

    // The Receita's totals after the send, in its own grouping, matched the ERP's: rural
    // production sold and bought and the CPRB among the lines; after the reopening the month
    // has no closing standing, said once.
    for (const char *linha :
         {"R9011 R-2010 RTom", "R9011 R-2050 RComl", "R9011 R-2055 RAquis", "R9011 R-2060 RCPRB",
          "R9015 R-4010/R-4020/R-4040/R-4080 totApurMen", "Totais conferem.",
          "Sem fechamento aceito pela Receita (R-2099, R-4099)"})
        EXPECT_TRUE(road.saida.contains(QString::fromLatin1(linha))) << linha;
    EXPECT_FALSE(road.saida.contains("DIFERENTE")) << road.saida.toStdString();
    // Every answer of the simulator met the published return layouts.
    QFile log(varSim.path() + "/log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString textoLog = QString::fromUtf8(log.readAll());
    EXPECT_FALSE(textoLog.contains("fora do leiaute publicado")) << textoLog.toStdString();
}

} // namespace
