// The demo's scripts as a new user runs them, on a database of its own: the loader keeps a
// month whose events went to the Receita whatever its options, and the headless road tells
// the truth when the Receita refuses everything (another company's certificate).

#include "tests/support/BancoTeste.h"
#include "tests/support/ProcessoTeste.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using reinf::teste::BancoTeste;
using reinf::teste::Execucao;
using reinf::teste::fonte;
using reinf::teste::rodar;
using reinf::teste::rodarComSimulador;

namespace {

Execucao carregar(const QStringList &opcoes) {
    return rodar(fonte() + "/db/demo/carregar.sh",
                 QStringList{BancoTeste::instancia().conninfo()} + opcoes);
}

// A month with an event the Receita accepted, under whatever option the loader is run again:
// the assessment, its events and the company's CNPJ stay as they were.
TEST(DemoCarga, MesComEventoEnviadoNuncaEDerrubado) {
    auto &banco = BancoTeste::instancia();
    const Execucao carga = carregar({"--month", "2026-08"});
    ASSERT_EQ(carga.codigo, 0) << carga.saida.toStdString();
    const QString apuracao =
        banco.valor("select id_reinf_apuracao from dravo_fis.reinf_apuracao where codigo_empresa "
                    "= 1 and data_inicial = date '2026-08-01'");
    ASSERT_FALSE(apuracao.isEmpty());
    // The month's R-1000 as the Receita accepted it.
    banco.executar("insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, "
                   "tipo_evento, situacao_rfb, numero_recibo, data_transmissao) values "
                   "(nextval('dravo_fis.sq_reinf_evento'), " +
                   apuracao + ", 'R1000', 'A', '1-00-1234-5678-9', localtimestamp)");
    const QString cnpj = banco.valor("select cgc from dravo_fis.empresa where codigo_empresa = 1");

    const QString outro = fonte() + "/.var/certs/outro.pfx";
    const struct {
        QStringList opcoes;
        int codigo;
        const char *texto;
    } casos[] = {
        {{"--month", "2026-08"}, 0, "kept"},
        {{"--month", "2026-08", "--scale", "2"}, 0, "kept"},
        {{"--month", "2026-08", "--certificate", outro}, 0, "kept"},
        {{"--month", "2026-08", "--cnpj-alfanumerico"}, 1, "keeps its CNPJ root"},
        // another month under the other CNPJ root would change the sent month's contributor
        {{"--month", "2026-07", "--cnpj-alfanumerico"}, 1, "keeps its CNPJ root"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.opcoes.join(' ').toStdString());
        const Execucao r = carregar(c.opcoes);
        EXPECT_EQ(r.codigo, c.codigo) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(c.texto)) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains("to start clean")) << r.saida.toStdString();
        EXPECT_EQ(banco.valor("select count(*) from dravo_fis.reinf_evento where "
                              "id_reinf_apuracao = " +
                              apuracao + " and situacao_rfb = 'A'"),
                  "1");
        EXPECT_EQ(banco.valor("select cgc from dravo_fis.empresa where codigo_empresa = 1"), cnpj);
    }
    // A month with nothing sent is loaded as asked.
    const Execucao outroMes = carregar({"--month", "2026-07", "--scale", "2"});
    EXPECT_EQ(outroMes.codigo, 0) << outroMes.saida.toStdString();
    EXPECT_TRUE(outroMes.saida.contains("loaded")) << outroMes.saida.toStdString();
}

// Another company's certificate stored as the company's: the Receita refuses the batch's
// header (MS0015), so the first batch is not confirmed, its R-1000 stays in doubt and the
// pass stops. The road exits non-zero; its last line and the send's answer carry the Receita's
// reason; the event's message holds the Receita's text, never its XML; nothing else left.
TEST(DemoCarga, CertificadoDeOutraEmpresaNaoEhSucesso) {
    QTemporaryDir varSim;
    ASSERT_TRUE(varSim.isValid());
    auto &banco = BancoTeste::instancia();
    const Execucao carga =
        carregar({"--month", "2026-09", "--certificate", fonte() + "/.var/certs/outro.pfx"});
    ASSERT_EQ(carga.codigo, 0) << carga.saida.toStdString();

    const QString ms0015 = "MS0015 - O certificado digital utilizado não pertence ao "
                           "contribuinte nem a quem tenha procuração para representá-lo.";
    const Execucao road = rodarComSimulador(fonte() + "/scripts/mes-headless.sh",
                                            {banco.conninfo(), "normal", "2026-09"}, varSim.path());
    EXPECT_EQ(road.codigo, 1) << road.saida.toStdString();
    const QStringList linhas = road.saida.trimmed().split('\n');
    const QString ultima = linhas.last();
    EXPECT_TRUE(ultima.startsWith("mes-headless: Competência 09/2026 não enviada"))
        << road.saida.toStdString();
    EXPECT_TRUE(ultima.contains("sem resposta conhecida da Receita")) << ultima.toStdString();
    EXPECT_TRUE(ultima.contains("R-1000 (evento ")) << ultima.toStdString();
    EXPECT_TRUE(ultima.contains(ms0015)) << ultima.toStdString();
    // the send's own answer: interrupted, with the Receita's reason in its one line
    EXPECT_TRUE(road.saida.contains("Envio interrompido: ")) << road.saida.toStdString();
    EXPECT_TRUE(road.saida.contains(QRegularExpression(
        "reinf-host: Erro ao Tentar Transmitir\\. [^\\n]*MS0015 - O certificado digital")))
        << road.saida.toStdString();
    EXPECT_FALSE(road.saida.contains("Competência 09/2026 enviada")) << road.saida.toStdString();
    EXPECT_FALSE(road.saida.contains("\"ok\":true")) << road.saida.toStdString();

    const QString doMes = "from dravo_fis.reinf_evento e join dravo_fis.reinf_apuracao a using "
                          "(id_reinf_apuracao) where a.data_inicial = date '2026-09-01' ";
    EXPECT_EQ(banco.valor("select count(*) " + doMes + "and e.situacao_rfb = 'A'"), "0");
    const QString r1000 = "and e.tipo_evento = 'R1000' order by e.id_reinf_evento limit 1";
    EXPECT_EQ(banco.valor("select e.envio_pendente " + doMes + r1000), "t");
    const QString mensagem = banco.valor("select mensagem " + doMes + r1000);
    EXPECT_TRUE(mensagem.contains(ms0015)) << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains('<')) << mensagem.toStdString();
    // The pass stopped at the first batch: no other event left the machine.
    EXPECT_EQ(banco.valor("select count(*) " + doMes +
                          "and e.tipo_evento <> 'R1000' and e.data_envio is not null"),
              "0");
}

// The exclusion road: the R-9000 go in batches like the periodic events, the road prints one
// summary of the exclusions and the month's report once.
TEST(DemoCarga, ExclusoesEmLotesComUmResumo) {
    QTemporaryDir varSim;
    ASSERT_TRUE(varSim.isValid());
    auto &banco = BancoTeste::instancia();
    const Execucao carga = carregar({"--month", "2026-10"});
    ASSERT_EQ(carga.codigo, 0) << carga.saida.toStdString();
    const Execucao road =
        rodarComSimulador(fonte() + "/scripts/mes-headless.sh",
                          {banco.conninfo(), "exclusao", "2026-10"}, varSim.path());
    ASSERT_EQ(road.codigo, 0) << road.saida.toStdString();
    const QString doMes = "from dravo_fis.reinf_evento e join dravo_fis.reinf_apuracao a using "
                          "(id_reinf_apuracao) where a.data_inicial = date '2026-10-01' ";
    const QString r9000 = banco.valor("select count(*) " + doMes +
                                      "and e.tipo_evento = 'R9000' and "
                                      "e.situacao_rfb = 'A'");
    EXPECT_GT(r9000.toInt(), 1);
    // every R-2010 excluded, no R-9000 left unanswered
    EXPECT_EQ(banco.valor("select count(*) " + doMes +
                          "and e.tipo_evento = 'R2010' and not exists (select 1 from "
                          "dravo_fis.reinf_evento x where x.id_reinf_evento_referencia = "
                          "e.id_reinf_evento and x.situacao_rfb = 'A')"),
              "0");
    EXPECT_EQ(road.saida.count("Exclusões (R-9000): "), 1) << road.saida.toStdString();
    EXPECT_TRUE(road.saida.contains("Exclusões (R-9000): " + r9000 + " aceita(s), 0 recusada(s)"))
        << road.saida.toStdString();
    EXPECT_TRUE(road.saida.contains(QRegularExpression("lote 1: enviando \\d+ eventos, a partir do "
                                                       "R-9000")))
        << road.saida.toStdString();
    EXPECT_EQ(road.saida.count("Legenda: "), 1) << road.saida.toStdString();
    EXPECT_FALSE(road.saida.contains("{\"ok\"")) << road.saida.toStdString();
}

} // namespace
