// The database side of today's law: the alphanumeric CNPJ in the routines, the CPRB rate of
// the assessed month, the natures of NT 04/2025, and the Receita's closing totals stored
// beside the ERP's sums with their differences marked.

#include "CasosCnpj.h"
#include "DadosLei.h"
#include "reinf/core/TotaisReceita.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace reinf;
using namespace teste_lei;

namespace {

TEST(CnpjNoBanco, DigitosVerificadores) {
    for (const CasoCnpj &c : CasosCnpj)
        EXPECT_EQ(valor(QStringLiteral("select dravo.cnpj_valido(%1)")
                            .arg(literal(QString::fromUtf8(c.numero)))),
                  c.valido ? "t" : "f")
            << c.numero << ": " << c.porque;
}

TEST(CnpjNoBanco, FormatoRaizESoNumero) {
    const struct {
        const char *entrada, *so, *formatado, *raiz;
    } casos[] = {
        {"12ABC34501DE35", "12ABC34501DE35", "12.ABC.345/01DE-35", "12ABC345"},
        {"12.ABC.345/01DE-35", "12ABC34501DE35", "12.ABC.345/01DE-35", "12ABC345"},
        {"11.222.333/0001-81", "11222333000181", "11.222.333/0001-81", "11222333"},
        {"529.982.247-25", "52998224725", "529.982.247-25", "52998224"},
    };
    for (const auto &c : casos) {
        const QString e = literal(QString::fromLatin1(c.entrada));
        EXPECT_EQ(valor("select dravo.so_numero(" + e + ")"), c.so) << c.entrada;
        EXPECT_EQ(valor("select dravo.formata_cnpj(" + e + ")"), c.formatado) << c.entrada;
        EXPECT_EQ(valor("select dravo.raiz_cnpj(" + e + ")"), c.raiz) << c.entrada;
    }
}

TEST_F(Lei, EstabelecimentosDaRaizAlfanumerica) {
    EXPECT_EQ(valor("select string_agg(codigo_empresa::text, ',' order by codigo_empresa) "
                    "from pkg_reinf_apuracao.estabelecimentos(61)"),
              "61,62");
    EXPECT_EQ(valor("select pkg_reinf_apuracao.raiz_cnpj(62)"), "12ABC345");
}

// The same revenue derives a different contribution in 2025 and 2026; 2024 keeps the full
// rate and from 2028 the activity gives no contribution at all.
TEST_F(Lei, CprbSegueAAliquotaDoMes) {
    const struct {
        int id;
        const char *mes;
        const char *contribuicao; // "" when no row is derived
    } casos[] = {{6101, "2024-06", "450.00"},
                 {6102, "2025-06", "360.00"},
                 {6103, "2026-06", "270.00"},
                 {6104, "2027-06", "180.00"},
                 {6105, "2028-06", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        apuracaoComVenda(c.id, QString::fromLatin1(c.mes), QStringLiteral("10000.00"));
        executar(QStringLiteral("call pkg_reinf_apuracao.gerareventor2060(%1)").arg(c.id));
        EXPECT_EQ(
            valor(QStringLiteral(
                      "select coalesce(string_agg(a.valor_contrib_receita_bruta::text, ','), '') "
                      "from dravo_fis.reinf_2060 r join dravo_fis.reinf_2060_atividade a "
                      "on a.id_reinf_2060 = r.id_reinf_2060 where r.id_reinf_apuracao = %1")
                      .arg(c.id)),
            c.contribuicao);
    }
    // the rate itself, by day
    EXPECT_EQ(valor("select pkg_reinf_apuracao.aliquota_cprb('61000001', date '2025-12-31')"),
              "3.6000");
    EXPECT_EQ(valor("select pkg_reinf_apuracao.aliquota_cprb('61000001', date '2026-01-01')"),
              "2.7000");
    // an activity without periods keeps its single rate
    executar("insert into dravo_fis.atividade_cprb values ('61000002', 'SEM PERIODOS', 2.0) "
             "on conflict do nothing");
    EXPECT_EQ(valor("select pkg_reinf_apuracao.aliquota_cprb('61000002', date '2026-01-01')"),
              "2.0000");
}

TEST_F(Lei, NaturezasDaNota04De2025) {
    EXPECT_EQ(valor("select string_agg(codigo_natureza_rendimento || ':' || envia_dctfweb, ',' "
                    "order by 1) from dravo_fis.natureza_rendimentos "
                    "where codigo_natureza_rendimento in (10011, 11008, 12001)"),
              "10011:S,11008:N,12001:S");
    EXPECT_EQ(valor("select string_agg(t.codigo_receita, ',') "
                    "from dravo_fis.natureza_rendimentos_impostos ni join dravo_fis.tipo_imposto t "
                    "on t.codigo_tipo_imposto = ni.codigo_tipo_imposto "
                    "where ni.codigo_natureza_rendimento = 12001"),
              "1841");

    // dividends with tax withheld need the gross amount and the taxable income (or base)
    executar(
        "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial) "
        "values (6110, 61, date '2026-02-01')");
    const struct {
        const char *tabela, *colunaBase, *bruto, *base, *ir;
        bool aceito;
    } casos[] = {
        {"reinf_4010", "rendimento_tributavel", "60000", "60000", "6000", true},
        {"reinf_4010", "rendimento_tributavel", "60000", "null", "6000", false},
        {"reinf_4010", "rendimento_tributavel", "null", "60000", "6000", false},
        {"reinf_4010", "rendimento_tributavel", "40000", "null", "0", true},
        {"reinf_4020", "base_ir", "60000", "60000", "6000", true},
        {"reinf_4020", "base_ir", "60000", "0", "6000", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.bruto + "/" + c.base + "/" + c.ir);
        auto con = banco().conectar();
        const QByteArray sql =
            QStringLiteral(
                "insert into dravo_fis.%1 (id_reinf_apuracao, codigo_empresa, "
                "codigo_natureza_rendimento, codigo_tipo_imposto, sequencial_nota_entrada, "
                "data, codigo_fornecedor, valor_bruto, %2, valor_ir) values "
                "(6110, 61, 12001, (select min(codigo_tipo_imposto) from "
                "dravo_fis.tipo_imposto where codigo_receita = '1841'), 6100, "
                "date '2026-02-10', 6100, %3, %4, %5)")
                .arg(c.tabela, c.colunaBase, c.bruto, c.base, c.ir)
                .toUtf8();
        PGresult *r = PQexec(con.get(), sql.constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        EXPECT_EQ(ok, c.aceito) << erro.toStdString();
        executar(QStringLiteral("delete from dravo_fis.%1 where id_reinf_apuracao = 6110")
                     .arg(c.tabela));
        if (!ok) {
            EXPECT_TRUE(erro.contains("dividendos_ck")) << erro.toStdString();
            EXPECT_TRUE(valor("select pkg_erro.mensagem_erro(" + literal(erro) + ")")
                            .startsWith("Lucros e dividendos (natureza 12001)"));
        }
    }
}

TEST(LeituraTotais, FormaDaReceitaSemEstabelecimento) {
    // R-9011 as the published layout has it: per provider, then rural production sold and
    // bought and the CPRB per revenue code (a file written by hand from the layout)
    QFile r9011(QStringLiteral(REINF_RESPOSTAS_DIR "/consulta-r9011.xml"));
    ASSERT_TRUE(r9011.open(QIODevice::ReadOnly));
    const TValor zero;
    EXPECT_EQ(lerTotaisReceita(QString::fromUtf8(r9011.readAll())),
              (QList<TTotalReceita>{
                  {"R9011", "RTom", "11222333000181", "116201", TValor::centavos(1500000),
                   TValor::centavos(165000), zero},
                  {"R9011", "RTom", "12ABC34501DE35", "116201", TValor::centavos(200000),
                   TValor::centavos(18000), TValor::centavos(4000)},
                  {"R9011", "RComl", "", "165701", zero, TValor::centavos(120000), zero},
                  {"R9011", "RComl", "", "121302", zero, TValor::centavos(15000), zero},
                  {"R9011", "RAquis", "", "165601", zero, TValor::centavos(96000),
                   TValor::centavos(12000)},
                  {"R9011", "RAquis", "", "121306", zero, TValor::centavos(12000), zero},
                  {"R9011", "RCPRB", "", "298501", zero, TValor::centavos(27000), zero}}));

    // R-9015 per revenue code and nature of income; infoTotalCR (per code) is not summed again
    QFile r9015(QStringLiteral(REINF_RESPOSTAS_DIR "/consulta-r9015.xml"));
    ASSERT_TRUE(r9015.open(QIODevice::ReadOnly));
    EXPECT_EQ(lerTotaisReceita(QString::fromUtf8(r9015.readAll())),
              (QList<TTotalReceita>{
                  {"R9015", "totApurMen", "10002", "058801", zero, TValor::centavos(132015), zero},
                  {"R9015", "totApurMen", "17001", "170801", zero, TValor::centavos(7500), zero},
                  {"R9015", "totApurMen", "17005", "170801", zero, TValor::centavos(3000), zero}}));
}

TEST(LeituraTotais, FormaAntigaPorEstabelecimento) {
    // answers stored in the earlier form (per establishment) are read in the same grouping:
    // their establishments are summed
    const TValor zero;
    const QList<TTotalReceita> r9011 =
        lerTotaisReceita(respostaR9011("10000,00", "270,00", "0,00"));
    EXPECT_EQ(r9011, (QList<TTotalReceita>{
                         {"R9011", "RCPRB", "", "298501", zero, TValor::centavos(27000), zero}}));

    // services taken: the base once per provider, withheld and suspended per code; a provider
    // of two establishments is summed
    const QString rtom = QStringLiteral(
        "<Reinf><evtTotalContrib><infoTotalContrib><ideEstab><nrInsc>12ABC345000188</nrInsc>"
        "<RTom><cnpjPrestador>11222333000181</cnpjPrestador><vlrTotalBaseRet>1000.00"
        "</vlrTotalBaseRet><infoCRTom><CRTom>116201</CRTom><VlrCRTom>110.00</VlrCRTom>"
        "<VlrCRTomSusp>5.50</VlrCRTomSusp></infoCRTom></RTom>"
        "<RTom><cnpjPrestador>AB1CD2EF000170</cnpjPrestador><vlrTotalBaseRet>500.00"
        "</vlrTotalBaseRet><infoCRTom><CRTom>116201</CRTom><VlrCRTom>55.00</VlrCRTom>"
        "</infoCRTom></RTom></ideEstab><ideEstab><nrInsc>12ABC345000269</nrInsc>"
        "<RTom><cnpjPrestador>11222333000181</cnpjPrestador><vlrTotalBaseRet>100.00"
        "</vlrTotalBaseRet><infoCRTom><CRTom>116201</CRTom><VlrCRTom>11.00</VlrCRTom>"
        "</infoCRTom></RTom></ideEstab></infoTotalContrib></evtTotalContrib></Reinf>");
    EXPECT_EQ(lerTotaisReceita(rtom),
              (QList<TTotalReceita>{{"R9011", "RTom", "11222333000181", "116201",
                                     TValor::centavos(110000), TValor::centavos(12100),
                                     TValor::centavos(550)},
                                    {"R9011", "RTom", "AB1CD2EF000170", "116201",
                                     TValor::centavos(50000), TValor::centavos(5500), zero}}));

    // R-9015: what goes to the DCTFWeb when given, else what was informed; no nature of income
    const QString r9015 = QStringLiteral(
        "<Reinf><evtRetCons><infoCR_CNR><ideEstab><nrInsc>12ABC345000188</nrInsc>"
        "<totApurMen><CRMen>170801</CRMen><vlrBaseCRMen>2000,00</vlrBaseCRMen>"
        "<vlrCRMenInf>30,00</vlrCRMenInf><vlrCRMenDCTF>29,00</vlrCRMenDCTF></totApurMen>"
        "<totApurMen><CRMen>184101</CRMen><vlrBaseCRMen>60000,00</vlrBaseCRMen>"
        "<vlrCRMenInf>6000,00</vlrCRMenInf><vlrCRMenSuspInf>1,00</vlrCRMenSuspInf></totApurMen>"
        "</ideEstab></infoCR_CNR></evtRetCons></Reinf>");
    EXPECT_EQ(lerTotaisReceita(r9015),
              (QList<TTotalReceita>{
                  {"R9015", "totApurMen", "", "170801", zero, TValor::centavos(2900), zero},
                  {"R9015", "totApurMen", "", "184101", zero, TValor::centavos(600000),
                   TValor::centavos(100)}}));

    // no totals, or no XML at all: nothing, and no exception
    for (const char *t : {"", "<Reinf><evtTotalContrib/></Reinf>", "não é XML <", "<a><b></a>"})
        EXPECT_TRUE(lerTotaisReceita(QString::fromUtf8(t)).isEmpty()) << t;
}

// The Receita's totals beside the ERP's sums of the month: one value differs on purpose.
TEST_F(Lei, ComparacaoDosTotaisMarcaADiferenca) {
    const qint64 id = apuracaoFechada(6120, QStringLiteral("2026-03"), QStringLiteral("260,00"));
    const struct {
        const char *retido;
        bool diferente;
    } casos[] = {{"260,00", true}, {"270,00", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.retido);
        definirRetidoReceita(id, QString::fromLatin1(c.retido));
        EXPECT_EQ(gravarTotaisReceita(double(id)), 1);
        const QList<TComparacaoTotal> linhas = compararTotais(double(id));
        ASSERT_EQ(linhas.size(), 1);
        const TComparacaoTotal &l = linhas[0];
        EXPECT_EQ(l.tipoTotalizador, "R9011");
        EXPECT_EQ(l.grupo, "RCPRB");
        EXPECT_EQ(l.origem, "R-2060");
        EXPECT_EQ(l.codigoReceita, "298501");
        EXPECT_TRUE(l.temReceita);
        EXPECT_TRUE(l.erpBase.zero()); // the Receita's RCPRB carries no base
        EXPECT_EQ(l.erpRetido, TValor::centavos(27000));
        EXPECT_EQ(l.receitaRetido, TValor::deTexto(QString::fromLatin1(c.retido)).value());
        EXPECT_EQ(l.diferente, c.diferente);
        const QStringList texto = textoComparacaoTotais(linhas);
        EXPECT_EQ(texto.filter("DIFERENTE").size(), c.diferente ? 1 : 0)
            << texto.join('\n').toStdString();
        EXPECT_EQ(texto.last(),
                  c.diferente ? "1 diferença(s) entre a Receita e o ERP." : "Totais conferem.");
        // stored once: reading the answer again replaces the rows
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_totais_receita "
                                       "where id_reinf_apuracao = %1")
                            .arg(id)),
                  "1");
    }

    // an event the Receita has not accepted leaves the ERP's side: the Receita's line stays,
    // now different from an ERP without it (an accepted event leaves "A" only by an
    // accepted exclusion)
    executar(QStringLiteral("insert into dravo_fis.reinf_evento (id_reinf_evento, "
                            "id_reinf_apuracao, tipo_evento, situacao_evento, situacao_rfb, "
                            "numero_recibo, id_reinf_evento_referencia) select "
                            "id_reinf_evento + 50000, id_reinf_apuracao, 'R9000', 'N', 'A', "
                            "'1-9-' || id_reinf_evento, id_reinf_evento from "
                            "dravo_fis.reinf_evento where id_reinf_apuracao = %1 and "
                            "tipo_evento = 'R2060'")
                 .arg(id));
    executar(QStringLiteral("update dravo_fis.reinf_evento set situacao_rfb = 'NE' "
                            "where id_reinf_apuracao = %1 and tipo_evento = 'R2060'")
                 .arg(id));
    const QList<TComparacaoTotal> semErp = compararTotais(double(id));
    ASSERT_EQ(semErp.size(), 1);
    EXPECT_TRUE(semErp[0].diferente);
    EXPECT_TRUE(semErp[0].erpRetido.zero());
}

// One beneficiary's R-4010 of the month holds payments by the head office and by the branch. The
// Receita totals income tax per revenue code and nature of income, with no establishment: the
// ERP's side sums both payments in one line. An answer of the earlier form (per establishment,
// without the nature of income) is held against the ERP's sums per code alone.
TEST_F(Lei, ComparacaoPorCodigoENaturezaDeRendimento) {
    executar(R"(
insert into dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,
  nota_entrada, data_emissao, data_entrada, valor_total)
 values (6130, 62, 6100, 6130, date '2026-08-11', date '2026-08-11', 40000) on conflict do nothing;
insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial, situacao)
 values (6130, 61, date '2026-08-01', 'EV');
insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento,
  situacao_evento, situacao_rfb, numero_recibo)
 values (613001, 6130, 'R4010', 'N', 'A', '1-1-1'), (613099, 6130, 'R4099', 'N', 'A', '1-1-2');
insert into dravo_fis.reinf_4010 (id_reinf_apuracao, id_reinf_evento, codigo_empresa,
  codigo_natureza_rendimento, codigo_tipo_imposto, sequencial_nota_entrada, data,
  codigo_fornecedor, valor_bruto, rendimento_tributavel, valor_ir)
 select 6130, 613001, v.empresa, 12001, t.codigo_tipo_imposto, v.nota, date '2026-08-10', 6100,
        v.valor, v.valor, v.ir
   from (values (61, 6100, 60000.00, 6000.00), (62, 6130, 40000.00, 4000.00))
        v (empresa, nota, valor, ir)
  cross join (select min(codigo_tipo_imposto) as codigo_tipo_imposto from dravo_fis.tipo_imposto
               where codigo_receita = '1841') t;
)");
    const auto resposta = [](const char *retido, bool formaAntiga) {
        return formaAntiga
                   ? QStringLiteral(
                         "<Reinf><evtRetCons><infoCR_CNR><ideEstab><tpInsc>1</tpInsc>"
                         "<nrInsc>12ABC34501DE35</nrInsc><totApurMen><CRMen>184101</CRMen>"
                         "<vlrBaseCRMen>100000,00</vlrBaseCRMen><vlrCRMenInf>%1</vlrCRMenInf>"
                         "</totApurMen></ideEstab></infoCR_CNR></evtRetCons></Reinf>")
                         .arg(QLatin1String(retido))
                   : QStringLiteral("<Reinf><evtRetCons><infoCR_CNR><indExistInfo>1</indExistInfo>"
                                    "<totApurMen><CRMen>184101</CRMen><vlrCRMenInf>%1"
                                    "</vlrCRMenInf><vlrCRMenDCTF>%1</vlrCRMenDCTF><natRend>12001"
                                    "</natRend></totApurMen></infoCR_CNR></evtRetCons></Reinf>")
                         .arg(QLatin1String(retido));
    };
    const struct {
        const char *retidoReceita;
        bool formaAntiga;
        bool diferente;
    } casos[] = {{"10000,00", false, false},
                 {"9999,99", false, true},
                 {"10000,00", true, false},
                 {"9999,99", true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.retidoReceita) + (c.formaAntiga ? " antiga" : ""));
        executar("update dravo_fis.reinf_evento set xml_retorno = " +
                 literal(resposta(c.retidoReceita, c.formaAntiga)) +
                 " where id_reinf_evento = 613099");
        EXPECT_EQ(gravarTotaisReceita(6130), 1);
        const TComparacaoTotais comparacao = compararTotaisReceita(6130);
        const QString texto = textoComparacaoTotais(comparacao).join('\n');
        // no R-2099 accepted: said once, nothing of the R-9011 listed
        EXPECT_EQ(comparacao.semFechamento, QStringList{"R9011"});
        EXPECT_EQ(texto.count(QStringLiteral("Sem fechamento aceito pela Receita (R-2099)")), 1)
            << texto.toStdString();
        ASSERT_EQ(comparacao.linhas.size(), 1) << texto.toStdString();
        const TComparacaoTotal &l = comparacao.linhas[0];
        EXPECT_EQ(l.tipoTotalizador, "R9015");
        EXPECT_EQ(l.chave, c.formaAntiga ? "" : "12001");
        EXPECT_EQ(l.codigoReceita, "184101");
        EXPECT_TRUE(l.temReceita);
        EXPECT_EQ(l.erpRetido, TValor::centavos(1000000));
        EXPECT_EQ(l.diferente, c.diferente) << texto.toStdString();
    }
}

// A month without an accepted closing says so once, instead of a difference per line.
TEST_F(Lei, MesSemFechamentoAceitoDizUmaVez) {
    const qint64 id = apuracaoFechada(6140, QStringLiteral("2026-09"), QStringLiteral("270,00"));
    // The closing put back to not accepted by hand, past the guard of an event's situation.
    executar(QStringLiteral("set session_replication_role = replica; "
                            "update dravo_fis.reinf_evento set situacao_rfb = 'NE' "
                            "where id_reinf_evento = %1; "
                            "set session_replication_role = origin")
                 .arg(id * 100 + 99));
    gravarTotaisReceita(double(id));
    const TComparacaoTotais c = compararTotaisReceita(double(id));
    EXPECT_TRUE(c.linhas.isEmpty());
    EXPECT_EQ(c.semFechamento, (QStringList{"R9011", "R9015"}));
    EXPECT_EQ(textoComparacaoTotais(c),
              (QStringList{"Totais da Receita x ERP (base / retido / suspenso)",
                           "Sem fechamento aceito pela Receita (R-2099, R-4099): não há totais da "
                           "Receita a comparar.",
                           "Nenhum total a comparar."}));
}

} // namespace
