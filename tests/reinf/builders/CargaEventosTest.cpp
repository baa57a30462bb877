// Loading of the periodic events from the demo month into the component: the records
// hold the database's amounts to the cent, the edge cases of each kind, and the XML
// of every loaded event is signed and validates against its schema.

#include "tests/reinf/builders/Apoio.h"

#include "reinf/builders/Evento2010.h"
#include "reinf/builders/Evento2050.h"
#include "reinf/builders/Evento2055.h"
#include "reinf/builders/Evento2060.h"
#include "reinf/builders/Evento4010.h"
#include "reinf/builders/Evento4020.h"
#include "reinf/builders/Evento4040.h"
#include "reinf/builders/Evento4080.h"

#include <QRegularExpression>

#include <functional>
#include <memory>

using namespace reinf;
using teste_builders::DemoFixture;

namespace {

// Both %1 marks take the name, so tag("indCom", "7") gives <indCom>7</indCom>. The two-argument
// arg() replaces in one pass, so a percent sign inside the value is not taken for a mark.
QString tag(const char *nome, const QString &v) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), v);
}
// Amounts go through formatar() with its default separator, the comma form the XML carries (950,00
// in the R-2060 test). Comparisons with SQL text ask for a dot instead.
QString tag(const char *nome, TValor v) {
    return tag(nome, v.formatar());
}

// ------------------------------------------------------------------------ R-2010

class Carga2010 : public DemoFixture {
protected:
    // The base SetUp comes first: it creates the data module and opens the transaction that the
    // assessment routine works in. The rows that routine writes therefore vanish with the rollback
    // at the end of the test.
    void SetUp() override {
        DemoFixture::SetUp();
        construtor.apurarEvento();
        configurar();
    }
    // The items of one supplier and establishment taken into the assessment.
    QString itens(const QString &forn, const QString &emp) const {
        // Starts at "from", so callers put their own select list before it and their grouping
        // after it. The supplier and establishment are pasted in as SQL: passing the column names
        // themselves makes the filters compare a column with itself, which selects the whole
        // assessment.
        return QStringLiteral(" from dravo_fis.reinf_servicos_tomados s"
                              " join dravo_mat.item_entrada i"
                              "   on i.sequencial_item_entrada = s.sequencial_item_entrada"
                              " join dravo_mat.nota_entrada n"
                              "   on n.sequencial_nota_entrada = i.sequencial_nota_entrada"
                              " where s.id_reinf_apuracao = %1 and n.codigo_fornecedor = %2"
                              " and n.codigo_empresa = %3")
            .arg(id(), forn, emp);
    }
    // Refers into the first loaded R-2010, so it is meaningful only after a successful load. Fetch
    // it again after another load instead of keeping the old reference.
    TidePrestServ &prestador() {
        return eventos().R2010[0].evtServTom().infoServTom.ideEstabObra.idePrestServ;
    }
    // A supplier and establishment of the assessment: "fornecedor|empresa".
    QStringList primeiroGrupo() {
        // The key is sorted as text, not as a number: "10|1" comes before "9|1". That is enough
        // here, since the tests need a stable choice and not the lowest supplier.
        return valor(QStringLiteral("select n.codigo_fornecedor || '|' || n.codigo_empresa %1 "
                                    "order by 1 limit 1")
                         .arg(itens(QStringLiteral("n.codigo_fornecedor"),
                                    QStringLiteral("n.codigo_empresa"))))
            .split(QLatin1Char('|'));
    }
    // g holds supplier and establishment, while carregarDados takes supplier, assessment,
    // establishment, all as doubles, so a swap would still compile. The count of 1 also shows that
    // a load replaces the event of the previous one instead of adding to it.
    void carregar(const QStringList &g) {
        ASSERT_TRUE(construtor.carregarDados(g[0].toDouble(), FIdApuracao, g[1].toDouble()));
        ASSERT_EQ(eventos().R2010.Count(), 1);
    }
    TEvento2010 construtor{FIdApuracao};
};

TEST_F(Carga2010, CadaEventoDoMesTemAsSomasDoBancoEValida) {
    // One row per supplier and establishment, the key by which an R-2010 is loaded. max() merely
    // brings the event id of the group through the grouping; it is compared with Sequencial below.
    const QStringList grupos = linhas(
        QStringLiteral("select n.codigo_fornecedor, n.codigo_empresa, max(s.id_reinf_evento) %1 "
                       "group by 1, 2 order by 1, 2")
            .arg(itens(QStringLiteral("n.codigo_fornecedor"), QStringLiteral("n.codigo_empresa"))));
    // Keeps the loop below from passing on a month with next to nothing in it.
    ASSERT_GT(grupos.size(), 10);
    // Gathered over the whole month and checked after the loop: a single group need not have an
    // item without retention.
    bool itemSemRetencao = false;
    for (const QString &linha : grupos) {
        const QStringList g = linha.split(QLatin1Char('|'));
        SCOPED_TRACE(linha.toStdString());
        const QString de = itens(g[0], g[1]);
        carregar(g);
        auto &evt = eventos().R2010[0].evtServTom();
        // The event loaded must be the one the assessment created for this pair, recognised by its
        // row id.
        EXPECT_EQ(evt.Sequencial, g[2].toInt());
        EXPECT_EQ(evt.IdeEvento.PerApur, "2024-05");
        EXPECT_EQ(evt.IdeEvento.IndRetif, trOriginal);
        EXPECT_EQ(evt.ideContri.NrInsc, "12345678000195");
        // The establishment's own number is looked up by its code, apart from the contributor's
        // number checked just above, as the two differ for a branch.
        EXPECT_EQ(
            evt.infoServTom.ideEstabObra.nrInscEstab,
            valor("select dravo.so_numero(cgc) from dravo_fis.empresa where codigo_empresa = " +
                  g[1]));
        auto &p = prestador();
        EXPECT_EQ(p.vlrTotalBruto, dinheiro("select sum(i.valor_total)" + de));
        EXPECT_EQ(p.vlrTotalBaseRet, dinheiro("select coalesce(sum(i.prev_base_calculo), 0)" + de));
        // The principal retention is declared net of what subcontractors already had retained:
        // 110.00 retained with 10.00 subcontracted must come out as 100.00. Both sums are taken
        // over the same items.
        EXPECT_EQ(p.vlrTotalRetPrinc,
                  dinheiro("select coalesce(sum(i.prev_retencao_principal), 0)" + de) -
                      dinheiro("select coalesce(sum(i.prev_retencao_subcontratado), 0)" + de));
        EXPECT_EQ(p.vlrTotalRetAdic,
                  dinheiro("select coalesce(sum(i.prev_retencao_adicional), 0)" + de));
        // The process table keeps principal ('P') and additional ('A') amounts in one column, told
        // apart by tipo, so the same query serves both totals. The subselect picks the items
        // first, which keeps an item with several processes from being counted twice.
        for (const auto &[tipo, total] :
             {std::pair{"P", p.vlrTotalNRetPrinc}, std::pair{"A", p.vlrTotalNRetAdic}})
            EXPECT_EQ(total, dinheiro(QStringLiteral(
                                          "select coalesce(sum(valor), 0) from "
                                          "dravo_mat.item_entrada_processo where tipo = '%1' and "
                                          "sequencial_item_entrada in (select "
                                          "i.sequencial_item_entrada %2)")
                                          .arg(QLatin1String(tipo), de)))
                << tipo;

        // invoices: gross value of all their items; service types only from the
        // items under retention
        const QStringList notas = linhas("select n.sequencial_nota_entrada, n.nota_entrada, "
                                         "sum(i.valor_total), coalesce(sum(i.prev_base_calculo) "
                                         "filter (where i.prev_possui_contribuicao = 1), 0), "
                                         "count(*) filter (where i.prev_possui_contribuicao = 0)" +
                                         de + " group by 1, 2 order by 2, 1");
        // Same number of invoices first, since the loop below pairs them by position. The query is
        // sorted by invoice number and then by sequence, and the loaded list has to follow that
        // order.
        ASSERT_EQ(p.nfs.Count(), notas.size());
        TValor somaBruto;
        // An item without retention counts in the gross value but not in the base. An invoice with
        // a retained item of 100.00 (base 100.00) and another item of 40.00 must show vlrBruto
        // 140.00 and service-type bases adding up to 100.00.
        for (int i = 0; i < notas.size(); ++i) {
            const QStringList n = notas[i].split(QLatin1Char('|'));
            EXPECT_EQ(p.nfs[i].numDocto, n[1]);
            EXPECT_EQ(p.nfs[i].vlrBruto, *TValor::deTexto(n[2]));
            TValor base;
            for (auto &s : p.nfs[i].infoTpServ)
                base += s.vlrBaseRet;
            EXPECT_EQ(base, *TValor::deTexto(n[3])) << "nota " << n[1].toStdString();
            somaBruto += p.nfs[i].vlrBruto;
            // n[4] is the number of items on the invoice that are outside the retention.
            itemSemRetencao = itemSemRetencao || n[4].toInt() > 0;
        }
        // Ties the two levels together: the invoices listed must add up to the total declared for
        // the supplier, so an invoice left out or listed twice shows here.
        EXPECT_EQ(somaBruto, p.vlrTotalBruto);

        // Signing comes before reading the XML, and it raises if the document breaks its schema,
        // so the checks below look at a text that has already been validated.
        assinar();
        const QString xml = eventos().R2010[0].evtServTom().XML();
        EXPECT_TRUE(xml.contains(tag("vlrTotalBruto", p.vlrTotalBruto)));
        EXPECT_TRUE(xml.contains(tag("perApur", QStringLiteral("2024-05"))));
        EXPECT_TRUE(xml.contains(tag("cnpjPrestador", p.cnpjPrestador)));
    }
    // Without such an invoice the comparison of gross value and base would hold even if the two
    // were computed alike.
    EXPECT_TRUE(itemSemRetencao) << "the month should have invoices with items not retained";
}

// An item with several process rows counts its own amounts once.
TEST_F(Carga2010, ItemComVariosProcessosContaUmaVez) {
    // Finds an item that already has a principal process, together with its supplier and
    // establishment. The three parts are joined by "|" because valor() returns a single column.
    const QStringList alvo =
        valor(QStringLiteral(
                  "select ip.sequencial_item_entrada || '|' || n.codigo_fornecedor || '|' || "
                  "n.codigo_empresa from dravo_mat.item_entrada_processo ip "
                  "join dravo_fis.reinf_servicos_tomados s using (sequencial_item_entrada) "
                  "join dravo_mat.item_entrada i using (sequencial_item_entrada) "
                  "join dravo_mat.nota_entrada n using (sequencial_nota_entrada) "
                  "where ip.tipo = 'P' and s.id_reinf_apuracao = %1 order by 1 limit 1")
                  .arg(id()))
            .split(QLatin1Char('|'));
    // No matching item gives an empty text, which splits into one part and not three, so the test
    // stops here before indexing the list.
    ASSERT_EQ(alvo.size(), 3);
    const QStringList grupo{alvo[1], alvo[2]};
    carregar(grupo);
    // Copied by value before the rows are added: the next load replaces the event, so a reference
    // would show the new amounts and the comparison would prove nothing.
    const TValor bruto = prestador().vlrTotalBruto, base = prestador().vlrTotalBaseRet,
                 ret = prestador().vlrTotalRetPrinc, nret = prestador().vlrTotalNRetPrinc;
    const int processos = prestador().infoProcRetPr.Count();

    // two more process rows on the same item: another principal one and an additional one
    const QString outra =
        valor(QStringLiteral("select min(id_reinf_processo_suspensao) from "
                             "dravo_fis.reinf_processo_suspensao where id_reinf_processo_suspensao "
                             "not in (select id_reinf_processo_suspensao from "
                             "dravo_mat.item_entrada_processo where sequencial_item_entrada = %1 "
                             "and tipo = 'P')")
                  .arg(alvo[0]));
    // The process must not yet be tied to the item as a principal one, so that the insert adds a
    // further row beside the existing one.
    ASSERT_FALSE(outra.isEmpty());
    // The item now has at least three process rows. A query joining items to processes and summing
    // the item's columns would count its gross value, base and retention once per row.
    sql(QStringLiteral("insert into dravo_mat.item_entrada_processo (sequencial_item_entrada, "
                       "id_reinf_processo_suspensao, tipo, valor) values (%1, %2, 'P', 12.34), "
                       "(%1, %2, 'A', 5.67)")
            .arg(alvo[0], outra));

    carregar(grupo);
    // The item's own amounts stay what they were, although more rows are joined to it.
    EXPECT_EQ(prestador().vlrTotalBruto, bruto);
    EXPECT_EQ(prestador().vlrTotalBaseRet, base);
    EXPECT_EQ(prestador().vlrTotalRetPrinc, ret);
    // Grows by exactly the 12.34 just inserted, which is 1234 cents; the 5.67 of the additional
    // process must not leak into the principal total.
    EXPECT_EQ(prestador().vlrTotalNRetPrinc, nret + TValor::centavos(1234));
    // A lower bound, because the supplier's items may have held additional processes before the
    // insert.
    EXPECT_GE(prestador().vlrTotalNRetAdic, TValor::centavos(567));
    // Not necessarily greater: the process chosen is new to this item but may already be listed
    // through another item of the same event.
    EXPECT_GE(prestador().infoProcRetPr.Count(), processos);
    bool achou = false;
    // The amounts of one process can be gathered into a single entry, so the entry is accepted
    // when it holds 5.67 or more.
    for (auto &a : prestador().infoProcRetAd)
        achou = achou || a.valorAdic >= TValor::centavos(567);
    EXPECT_TRUE(achou) << "the additional-retention process is listed";
    assinar();
}

// vlrAdicional: each item's additional contribution is rounded before the sum.
TEST_F(Carga2010, AdicionalArredondadoPorItem) {
    // Looks for an invoice with two or more items under retention. min() and max() of the item
    // sequence then name two different items, and the five parts come back in one text.
    const QStringList nota =
        valor(QStringLiteral(
                  "select i.sequencial_nota_entrada || '|' || n.codigo_fornecedor || '|' || "
                  "n.codigo_empresa || '|' || min(i.sequencial_item_entrada) || '|' || "
                  "max(i.sequencial_item_entrada) from dravo_fis.reinf_servicos_tomados s "
                  "join dravo_mat.item_entrada i using (sequencial_item_entrada) "
                  "join dravo_mat.nota_entrada n using (sequencial_nota_entrada) "
                  "where s.id_reinf_apuracao = %1 and i.prev_possui_contribuicao = 1 "
                  "group by i.sequencial_nota_entrada, n.codigo_fornecedor, n.codigo_empresa "
                  "having count(*) >= 2 order by 1 limit 1")
                  .arg(id()))
            .split(QLatin1Char('|'));
    ASSERT_EQ(nota.size(), 5);
    // Clears the special bases on the whole invoice first, so that besides the two items set next
    // no other item of it adds to vlrServicos15 or vlrAdicional.
    sql("update dravo_mat.item_entrada set prev_base_15_anos = null, prev_base_20_anos = null, "
        "prev_base_25_anos = null where sequencial_nota_entrada = " +
        nota[0]);
    // 100.10 × 2.5 % = 2.5025 on each item: 2.50 + 2.50, not round(5.005) = 5.01
    sql(QStringLiteral("update dravo_mat.item_entrada set codigo_tipo_servico = 100000031, "
                       "prev_base_15_anos = 100.10, prev_aliquota_15_anos = 2.5 where "
                       "sequencial_item_entrada in (%1, %2)")
            .arg(nota[3], nota[4]));
    carregar({nota[1], nota[2]});
    bool achou = false;
    // The supplier may have other invoices and service types in the month; the type code together
    // with a 15-year base that is not zero picks out the entry made above.
    for (auto &n : prestador().nfs)
        for (auto &s : n.infoTpServ)
            if (s.tpServico == QLatin1String("100000031") && !s.vlrServicos15.zero()) {
                achou = true;
                // The base is a plain sum, 2 × 100.10 = 200.20, or 20020 cents. Only the
                // contribution tells the two ways of rounding apart.
                EXPECT_EQ(s.vlrServicos15, TValor::centavos(20020));
                EXPECT_EQ(s.vlrAdicional, TValor::centavos(500));
            }
    // Fails when no entry matched, as the expectations inside the loop would then not have run at
    // all.
    EXPECT_TRUE(achou);
    assinar();
}

TEST_F(Carga2010, CnpjDoPrestadorSoDigitosCom14Posicoes) {
    const QStringList g = primeiroGrupo();
    // Punctuation and blanks are dropped, then zeros are added on the left up to 14 places.
    // "1.234.567/0001-00" has 13 digits and gains one zero; "123" gains eleven. The check digits
    // are not looked at.
    const struct {
        const char *guardado, *enviado;
    } casos[] = {{"12.345.678/0001-95", "12345678000195"},
                 {"1.234.567/0001-00", "01234567000100"},
                 {"  98765432000110 ", "98765432000110"},
                 {"123", "00000000000123"}};
    for (const auto &c : casos) {
        TQuery q;
        q.setSQL(QStringLiteral("update dravo_mat.fornecedor set cgc = :cgc where "
                                "codigo_fornecedor = :f"));
        // Bound as a parameter, so the blanks around the third number reach the column unchanged.
        q.ParamByName("cgc").setAsString(QString::fromLatin1(c.guardado));
        q.ParamByName("f").setAsFloat(g[0].toDouble());
        q.ExecSQL();
        // The same supplier is loaded again for each stored form, so the builder has to read its
        // current row and not a value kept from the load before.
        carregar(g);
        EXPECT_EQ(prestador().cnpjPrestador, c.enviado) << c.guardado;
    }
}

TEST_F(Carga2010, SemEventoNaoEnviadoNadaCarregaNemEnvia) {
    const QStringList g = primeiroGrupo();
    // Marks the R-2010 events of the assessment as accepted, which leaves none waiting to be sent.
    sql("update dravo_fis.reinf_evento set situacao_rfb = 'A', numero_recibo = '1-' || "
        "id_reinf_evento where tipo_evento = 'R2010' and "
        "id_reinf_apuracao = " +
        id());
    // With no event pending the load answers false and leaves the component empty: an accepted
    // event must not be picked up again.
    EXPECT_FALSE(construtor.carregarDados(g[0].toDouble(), FIdApuracao, g[1].toDouble()));
    EXPECT_EQ(eventos().R2010.Count(), 0);
    // With nothing to send the call has to end quietly, even inside the test's open transaction,
    // where sends are refused.
    EXPECT_NO_THROW(construtor.enviar());
    EXPECT_TRUE(construtor.EventoAutorizado());
}

// ------------------------------------------------------------------------ R-2050

class Carga2050 : public DemoFixture {
protected:
    // The assessment creates the reinf_2050 rows that the tests then read and change; all of it
    // belongs to the test's transaction.
    void SetUp() override {
        DemoFixture::SetUp();
        construtor.apurarEvento();
        configurar();
    }
    // Goes through R2050[0], so it needs a load that succeeded, and it has to be taken anew after
    // the next one.
    TideEstabComProd &estab() { return eventos().R2050[0].evtComProd().infoComProd.ideEstab; }
    TEvento2050 construtor{FIdApuracao};
};

TEST_F(Carga2050, TotaisDoBancoESuspensao92ForaDosTotais) {
    // The first column is the key to load by; the company is there just to make the trace of a
    // failure readable.
    const QStringList linhas2050 = linhas(
        "select id_reinf_2050, codigo_empresa from dravo_fis.reinf_2050 where id_reinf_apuracao "
        "= " +
        id() + " order by 1");
    ASSERT_FALSE(linhas2050.isEmpty());
    // a process of indicator 92 on the first row's first commercialisation
    const QString primeiro = linhas2050[0].section(QLatin1Char('|'), 0, 0);
    // The lowest id in the first row, so the process inserted below belongs to an event that the
    // loop loads and that is loaded once more at the end.
    const QString com = valor("select min(id_reinf_2050_comercializacao) from "
                              "dravo_fis.reinf_2050_comercializacao where id_reinf_2050 = " +
                              primeiro);
    const QString s92 = valor("select min(id_reinf_processo_suspensao) from "
                              "dravo_fis.reinf_processo_suspensao where "
                              "codigo_indicativo_suspensao = 92");
    // Either id missing would leave the insert below without a value, so the test stops here with
    // a clear cause.
    ASSERT_FALSE(com.isEmpty());
    ASSERT_FALSE(s92.isEmpty());
    // No column list, so the values follow the order of the table's columns. 11.11 is looked for
    // again as vlrCPSusp and 3.33 as vlrSenarSusp at the end.
    sql(QStringLiteral("insert into dravo_fis.reinf_2050_processo values "
                       "(nextval('dravo_fis.sq_reinf_2050_processo'), %1, %2, 11.11, 2.22, 3.33)")
            .arg(com, s92));

    for (const QString &l : linhas2050) {
        const QString r = l.section(QLatin1Char('|'), 0, 0);
        SCOPED_TRACE(l.toStdString());
        ASSERT_TRUE(construtor.carregarDados(r.toDouble()));
        auto &e = estab();
        // Revenue is the sum over the commercialisations, whereas the contribution below is
        // compared with the amount stored on the parent row and is not added up again.
        EXPECT_EQ(e.vlrRecBrutaTotal,
                  dinheiro("select sum(valor_receita_bruta) from "
                           "dravo_fis.reinf_2050_comercializacao where id_reinf_2050 = " +
                           r));
        EXPECT_EQ(e.vlrCPApur, dinheiro("select valor_contribuicao from dravo_fis.reinf_2050 where "
                                        "id_reinf_2050 = " +
                                        r));
        // Ends in a filter that leaves indicator 92 out. If the first row also had a suspended
        // 5.00 under another indicator, the total expected would be 5.00 and not 16.11. The three
        // sums below share this condition.
        const QString suspensos = " from dravo_fis.reinf_2050_processo p join "
                                  "dravo_fis.reinf_2050_comercializacao c using "
                                  "(id_reinf_2050_comercializacao) join "
                                  "dravo_fis.reinf_processo_suspensao ps using "
                                  "(id_reinf_processo_suspensao) where c.id_reinf_2050 = " +
                                  r + " and ps.codigo_indicativo_suspensao <> 92";
        EXPECT_EQ(e.vlrCPSuspTotal, dinheiro("select sum(p.valor_contrib_suspensa)" + suspensos));
        EXPECT_EQ(e.vlrRatSuspTotal,
                  dinheiro("select sum(p.valor_contrib_suspensa_gilrat)" + suspensos));
        EXPECT_EQ(e.vlrSenarSuspTotal,
                  dinheiro("select sum(p.valor_contrib_suspensa_senar)" + suspensos));
        // Counted without the filter on 92: such a process is left out of the totals but must
        // still be listed.
        int processos = 0;
        for (auto &t : e.tipoCom)
            processos += t.infoProc.Count();
        EXPECT_EQ(QString::number(processos),
                  valor("select count(*) from dravo_fis.reinf_2050_processo p join "
                        "dravo_fis.reinf_2050_comercializacao c using "
                        "(id_reinf_2050_comercializacao) where c.id_reinf_2050 = " +
                        r));
        assinar();
    }
    // the first row lists the process 92 but does not count it
    ASSERT_TRUE(construtor.carregarDados(primeiro.toDouble()));
    // Looks for the inserted process by its amounts, 1111 and 333 cents, among those of the
    // commercialisations.
    bool listado = false;
    for (auto &t : estab().tipoCom)
        for (auto &p : t.infoProc)
            listado = listado || (p.vlrCPSusp == TValor::centavos(1111) &&
                                  p.vlrSenarSusp == TValor::centavos(333));
    EXPECT_TRUE(listado);
}

TEST_F(Carga2050, IndicativosDeComercializacaoGuardamOCodigo) {
    const QString r = valor("select min(id_reinf_2050) from dravo_fis.reinf_2050 where "
                            "id_reinf_apuracao = " +
                            id());
    // Removes what the assessment produced for this row, so that the four rows inserted next are
    // the whole content of the event.
    sql("delete from dravo_fis.reinf_2050_comercializacao where id_reinf_2050 = " + r);
    // The codes have a gap between 1 and 7, so a loader that took the position in the list for the
    // code would be found out.
    const int codigos[] = {1, 7, 8, 9};
    for (int c : codigos)
        sql(QStringLiteral("insert into dravo_fis.reinf_2050_comercializacao values "
                           "(nextval('dravo_fis.sq_reinf_2050_comercializacao'), %1, %2, %3)")
                .arg(r)
                .arg(c)
                .arg(c * 100));
    ASSERT_TRUE(construtor.carregarDados(r.toDouble()));
    // Exactly the four rows inserted: codes with no row must not bring an empty entry along.
    ASSERT_EQ(estab().tipoCom.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(codigo(estab().tipoCom[i].indCom), QString::number(codigos[i]));
        // Each code has its own amount: code 7 was stored as 700, so 7 × 10000 = 70000 cents are
        // expected. Swapped entries would therefore show.
        EXPECT_EQ(estab().tipoCom[i].vlrRecBruta, TValor::centavos(codigos[i] * 10000));
    }
    // 100 + 700 + 800 + 900 = 2500.00, or 250000 cents.
    EXPECT_EQ(estab().vlrRecBrutaTotal, TValor::centavos(250000));
    assinar();
    EXPECT_TRUE(eventos().R2050[0].evtComProd().XML().contains(tag("indCom", QStringLiteral("7"))));

    // a row with no commercialisation: revenue 0 and no tipoCom
    sql("delete from dravo_fis.reinf_2050_comercializacao where id_reinf_2050 = " + r);
    // A row without children still loads and answers true, so an empty event is told apart from
    // one that does not exist.
    ASSERT_TRUE(construtor.carregarDados(r.toDouble()));
    EXPECT_EQ(estab().tipoCom.Count(), 0);
    EXPECT_TRUE(estab().vlrRecBrutaTotal.zero());
}

// ------------------------------------------------------------------------ R-2055

class Carga2055 : public DemoFixture {
protected:
    // Besides assessing, it picks the lowest R-2055 row, which the tests are free to rewrite
    // because the transaction is rolled back.
    void SetUp() override {
        DemoFixture::SetUp();
        construtor.apurarEvento();
        configurar();
        r = valor("select min(id_reinf_2055) from dravo_fis.reinf_2055 where id_reinf_apuracao = " +
                  id());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can rely on
        // r being filled.
        ASSERT_FALSE(r.isEmpty());
    }
    // Refers into R2055[0]; take it again after each load, as the tests below do.
    TideEstabAdquir &adq() { return eventos().R2055[0].evtAqProd().infoAquisProd.ideEstabAdquir; }
    TEvento2055 construtor{FIdApuracao};
    QString r;
};

TEST_F(Carga2055, CadaEventoTemAsAquisicoesDoBancoEValida) {
    const QStringList todas = linhas("select id_reinf_2055 from dravo_fis.reinf_2055 where "
                                     "id_reinf_apuracao = " +
                                     id() + " order by 1");
    // At least two events, so that a load which left rows of the previous one behind could show in
    // the counts below.
    ASSERT_GT(todas.size(), 1);
    for (const QString &x : todas) {
        SCOPED_TRACE(x.toStdString());
        ASSERT_TRUE(construtor.carregarDados(x.toDouble()));
        // Sorted by the acquisition's id; the comparison goes by position, so the loader must give
        // the acquisitions in that same order.
        const QStringList esperadas =
            linhas("select ind_aquisicao, valor_receita_bruta, valor_contribuicao, "
                   "valor_contribuicao_gilrat, valor_contribuicao_senar from "
                   "dravo_fis.reinf_2055_aquisicao where id_reinf_2055 = " +
                   x + " order by id_reinf_2055_aquisicao");
        ASSERT_EQ(adq().detAquis.Count(), esperadas.size());
        for (int i = 0; i < esperadas.size(); ++i) {
            const QStringList c = esperadas[i].split(QLatin1Char('|'));
            auto &d = adq().detAquis[i];
            // codigo() turns the enumeration back into the code that is written out, which is then
            // compared with the stored one as text.
            EXPECT_EQ(codigo(d.indAquis), c[0]);
            EXPECT_EQ(d.vlrBruto, *TValor::deTexto(c[1]));
            EXPECT_EQ(d.vlrCPDescPR, *TValor::deTexto(c[2]));
            EXPECT_EQ(d.vlrRatDescPR, *TValor::deTexto(c[3]));
            EXPECT_EQ(d.vlrSenarDesc, *TValor::deTexto(c[4]));
        }
        // The stored number may carry punctuation; the event holds its digits alone.
        EXPECT_EQ(adq().nrInscProd,
                  valor("select dravo.so_numero(numero_inscricao) from dravo_fis.reinf_2055 "
                        "where id_reinf_2055 = " +
                        x));
        assinar();
    }
}

TEST_F(Carga2055, TipoENumeroDeInscricaoDoProdutor) {
    // Type and number are pieces of SQL, with their quotes, so that a real null can be stored too.
    // A null type is sent as "1", and a null number becomes "0". A CPF keeps its 11 digits: it is
    // not filled up to 14.
    const struct {
        const char *tipo, *numero, *tpInscProd, *nrInscProd;
    } casos[] = {{"1", "'12.345.678/0001-95'", "1", "12345678000195"},
                 {"2", "'123.456.789-09'", "2", "12345678909"},
                 {"null", "'98765432000110'", "1", "98765432000110"},
                 {"2", "null", "2", "0"}};
    for (const auto &c : casos) {
        sql(QStringLiteral("update dravo_fis.reinf_2055 set tipo_inscricao = %1, "
                           "numero_inscricao = %2 where id_reinf_2055 = %3")
                .arg(QLatin1String(c.tipo), QLatin1String(c.numero), r));
        // The same row is rewritten for each case, so the load has to reflect the latest update.
        ASSERT_TRUE(construtor.carregarDados(r.toDouble()));
        EXPECT_EQ(codigo(adq().tpInscProd), c.tpInscProd) << c.tipo << " " << c.numero;
        EXPECT_EQ(adq().nrInscProd, c.nrInscProd) << c.tipo << " " << c.numero;
    }
}

TEST_F(Carga2055, OpcaoDoProdutorEIndicativosDeAquisicao) {
    // The acquisitions made by the assessment go first, leaving one row for each code from 1 to 7.
    sql("delete from dravo_fis.reinf_2055_aquisicao where id_reinf_2055 = " + r);
    for (int c = 1; c <= 7; ++c)
        sql(QStringLiteral("insert into dravo_fis.reinf_2055_aquisicao (id_reinf_2055, "
                           "ind_aquisicao, indopccp, valor_receita_bruta, valor_contribuicao, "
                           "valor_contribuicao_gilrat, valor_contribuicao_senar) values "
                           "(%1, %2, %3, 1000.%2, 10.01, 0.99, 2.50)")
                .arg(r)
                .arg(c)
                .arg(c == 1 ? QStringLiteral("'S'") : QStringLiteral("'N'")));
    // Just the acquisition of code 1 was stored with the option 'S'; the other six have 'N'.
    ASSERT_TRUE(construtor.carregarDados(r.toDouble()));
    ASSERT_EQ(adq().detAquis.Count(), 7);
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(codigo(adq().detAquis[c - 1].indAquis), QString::number(c));
        // The amount was written as "1000." followed by the code: code 3 gives 1000.3, that is
        // 100030 cents, equal to 100000 + 3 × 10.
        EXPECT_EQ(adq().detAquis[c - 1].vlrBruto, TValor::centavos(100000 + c * 10));
    }
    // The option is stored per acquisition but declared once for the producer, and one 'S' among
    // the seven is enough to set it.
    EXPECT_EQ(adq().indOpcCP, "S");

    // 'N' and null come out alike, as an empty text: the option is stated when taken and otherwise
    // left blank.
    const struct {
        const char *guardado, *esperado;
    } opcoes[] = {{"'S'", "S"}, {"'N'", ""}, {"null", ""}};
    for (const auto &o : opcoes) {
        // Changes the one acquisition that had 'S', so in the second and third cases no row is
        // left that could set the option.
        sql(QStringLiteral("update dravo_fis.reinf_2055_aquisicao set indopccp = %1 where "
                           "id_reinf_2055 = %2 and ind_aquisicao = 1")
                .arg(QLatin1String(o.guardado), r));
        ASSERT_TRUE(construtor.carregarDados(r.toDouble()));
        EXPECT_EQ(adq().indOpcCP, o.esperado) << o.guardado;
    }

    sql("delete from dravo_fis.reinf_2055_aquisicao where id_reinf_2055 = " + r);
    // With no acquisitions the load still succeeds. The option has to be blank again and not
    // remain from the loads before.
    ASSERT_TRUE(construtor.carregarDados(r.toDouble()));
    EXPECT_EQ(adq().detAquis.Count(), 0);
    EXPECT_TRUE(adq().indOpcCP.isEmpty());
}

// ------------------------------------------------------------------------ R-2060

class Carga2060 : public DemoFixture {
protected:
    // Assessing first gives the tests real R-2060 rows to load or to alter.
    void SetUp() override {
        DemoFixture::SetUp();
        construtor.apurarEvento();
        configurar();
    }
    // Valid after a load that answered true; the next load calls for a new reference.
    TideEstabCPRB &estab() { return eventos().R2060[0].evtCPRB().infoCPRB.ideEstab; }
    TEvento2060 construtor{FIdApuracao};
};

TEST_F(Carga2060, AjustesBaseCalculadaCnoESuspensao92) {
    const QString r = valor("select min(id_reinf_2060) from dravo_fis.reinf_2060 where "
                            "id_reinf_apuracao = " +
                            id());
    ASSERT_FALSE(r.isEmpty());
    // a construction site: declared by its CNO, not by the company's CNPJ
    sql("update dravo_fis.reinf_2060 set tipo_inscricao = 4, numero_cno = '510012345678' where "
        "id_reinf_2060 = " +
        r);
    // Replaces the activities of the row, so that the totals checked below come from the single
    // one inserted next.
    sql("delete from dravo_fis.reinf_2060_atividade where id_reinf_2060 = " + r);
    // The id is drawn in advance because the adjustments and processes inserted below have to
    // point at this activity.
    const QString ativ = valor("select nextval('dravo_fis.sq_reinf_2060_atividade')");
    // 1000.00 of revenue and 47.50 of contribution, which are expected back as the establishment's
    // totals.
    sql(QStringLiteral("insert into dravo_fis.reinf_2060_atividade values (%1, %2, '20000001', "
                       "1000.00, 47.50)")
            .arg(ativ, r));
    // Third value 0 marks a reduction and 1 an addition: 100.00 is taken off the revenue under
    // code 11, and 50.00 is added under code 2 for the month before.
    sql(QStringLiteral("insert into dravo_fis.reinf_2060_ajuste values "
                       "(nextval('dravo_fis.sq_reinf_2060_ajuste'), %1, 0, 11, 100.00, "
                       "'Outras', '2024-05'), "
                       "(nextval('dravo_fis.sq_reinf_2060_ajuste'), %1, 1, 2, 50.00, "
                       "'Diferença', '2024-04')")
            .arg(ativ));
    const QString s92 = valor("select min(id_reinf_processo_suspensao) from "
                              "dravo_fis.reinf_processo_suspensao where "
                              "codigo_indicativo_suspensao = 92");
    // Any indicator other than 92 will do; it provides the suspended amount that does count.
    const QString s5 = valor("select min(id_reinf_processo_suspensao) from "
                             "dravo_fis.reinf_processo_suspensao where "
                             "codigo_indicativo_suspensao <> 92");
    // Two suspensions on one activity: 7.77 under indicator 92 and 3.21 under another.
    sql(QStringLiteral("insert into dravo_fis.reinf_2060_processo values "
                       "(nextval('dravo_fis.sq_reinf_2060_processo'), %1, %2, 7.77), "
                       "(nextval('dravo_fis.sq_reinf_2060_processo'), %1, %3, 3.21)")
            .arg(ativ, s92, s5));

    ASSERT_TRUE(construtor.carregarDados(r.toDouble()));
    EXPECT_EQ(codigo(estab().tpInscEstab), "4");
    // The number comes from numero_cno once the registration type is 4, and all its 12 digits are
    // kept.
    EXPECT_EQ(estab().nrInscEstab, QStringLiteral("510012345678"));
    EXPECT_EQ(estab().vlrRecBrutaTotal, TValor::centavos(100000));
    EXPECT_EQ(estab().vlrCPApurTotal, TValor::centavos(4750));
    // 3.21 alone; with the 7.77 of indicator 92 it would be 10.98.
    EXPECT_EQ(estab().vlrCPRBSuspTotal, TValor::centavos(321));
    ASSERT_EQ(estab().tipoCod.Count(), 1);
    auto &t = estab().tipoCod[0];
    EXPECT_EQ(t.vlrExcRecBruta, TValor::centavos(10000));
    EXPECT_EQ(t.vlrAdicRecBruta, TValor::centavos(5000));
    // The base is worked out by the loader and not stored: 1000.00 + 50.00 − 100.00 = 950.00.
    EXPECT_EQ(t.vlrBcCPRB, TValor::centavos(95000));
    ASSERT_EQ(t.tipoAjuste.Count(), 2);
    // The adjustments are checked by position, in the order in which they were inserted.
    EXPECT_EQ(codigo(t.tipoAjuste[0].codAjuste), "11");
    EXPECT_EQ(t.tipoAjuste[0].tpAjuste, taReducao);
    EXPECT_EQ(codigo(t.tipoAjuste[1].codAjuste), "2");
    EXPECT_EQ(t.tipoAjuste[1].dtAjuste, "2024-04");
    // Both processes are listed, including the one left out of the suspended total.
    EXPECT_EQ(t.infoProc.Count(), 2);
    assinar();
    const QString xml = eventos().R2060[0].evtCPRB().XML();
    // The same base again, now in the form it takes in the signed text, with a comma before the
    // cents.
    EXPECT_TRUE(xml.contains(tag("vlrBcCPRB", QStringLiteral("950,00"))));
    EXPECT_TRUE(xml.contains(tag("codAjuste", QStringLiteral("11"))));
    EXPECT_TRUE(xml.contains(tag("tpInscEstab", QStringLiteral("4"))));
    EXPECT_TRUE(xml.contains(tag("nrInscEstab", QStringLiteral("510012345678"))));
}

TEST_F(Carga2060, CadaEventoDoMesValida) {
    const QStringList todas = linhas("select id_reinf_2060 from dravo_fis.reinf_2060 where "
                                     "id_reinf_apuracao = " +
                                     id() + " order by 1");
    ASSERT_FALSE(todas.isEmpty());
    for (const QString &x : todas) {
        ASSERT_TRUE(construtor.carregarDados(x.toDouble()));
        EXPECT_EQ(estab().vlrRecBrutaTotal,
                  dinheiro("select sum(valor_receita_atividade) from "
                           "dravo_fis.reinf_2060_atividade where id_reinf_2060 = " +
                           x));
        // The rule tried with fixed numbers in the test above, here on the real activities of the
        // month: revenue plus additions minus exclusions.
        for (auto &t : estab().tipoCod)
            EXPECT_EQ(t.vlrBcCPRB, t.vlrRecBrutaAtiv + t.vlrAdicRecBruta - t.vlrExcRecBruta);
        assinar();
    }
}

// ------------------------------------------------------------------------ R-4010 / R-4020

class Carga4000 : public DemoFixture {
protected:
    // Both builders assess the same month, so a test may use either; the base SetUp has to come
    // before the two.
    void SetUp() override {
        DemoFixture::SetUp();
        pf.ApurarEvento();
        pj.ApurarEvento();
        configurar();
    }
    TEvento4010 pf{FIdApuracao};
    TEvento4020 pj{FIdApuracao};
};

TEST_F(Carga4000, PagamentosPFComOsValoresDoBanco) {
    // distinct is needed because reinf_4010 has a row per payment, while an event covers the
    // payments of one beneficiary.
    const QStringList evs = linhas("select distinct id_reinf_evento, codigo_fornecedor from "
                                   "dravo_fis.reinf_4010 where id_reinf_apuracao = " +
                                   id() + " order by 1");
    ASSERT_FALSE(evs.isEmpty());
    for (const QString &l : evs) {
        const QStringList c = l.split(QLatin1Char('|'));
        SCOPED_TRACE(l.toStdString());
        // The order is assessment, supplier, event. All three are doubles, so the compiler would
        // not notice two of them swapped.
        ASSERT_TRUE(pf.carregarDados(FIdApuracao, c[1].toDouble(), c[0].toDouble()));
        auto &b = eventos().R4010[0].evtRetPF().ideEstab.ideBenef;
        // The CPF is that of the entity the supplier is linked to, not the number kept in the
        // supplier's own record.
        EXPECT_EQ(b.cpfBenef, valor("select dravo.so_numero(en.cpf_cnpj) from dravo_mat.fornecedor "
                                    "f join dravo_ven.entidade en using (id_entidade) where "
                                    "f.codigo_fornecedor = " +
                                    c[1]));
        // The gross amount comes from the invoice and the others from the R-4010 row. The long
        // sort is part of the check, as the builder must give the payments in this very order:
        // nature first, then date, company, tax type and invoice.
        const QStringList pagos = linhas(
            "select r.codigo_natureza_rendimento, to_char(r.data, 'YYYY-MM-DD'), n.valor_total, "
            "r.rendimento_tributavel, r.valor_ir from dravo_fis.reinf_4010 r join "
            "dravo_mat.nota_entrada n using (sequencial_nota_entrada) where "
            "r.id_reinf_evento = " +
            c[0] +
            " order by r.codigo_natureza_rendimento, r.data, r.codigo_empresa, "
            "r.codigo_tipo_imposto, n.nota_entrada");
        // Flattens the groups by nature into one text per payment, written as the database writes
        // them, with ISO dates and a dot before the cents. Comparing whole lists then checks
        // values, order and count in one go.
        QStringList lidos;
        for (auto &g : b.idePgto)
            for (auto &p : g.infoPgto)
                lidos << QStringList{g.natRend, p.dtFG.toString(Qt::ISODate),
                                     p.vlrRendBruto.formatar(QLatin1Char('.')),
                                     p.vlrRendTrib.formatar(QLatin1Char('.')),
                                     p.vlrIR.formatar(QLatin1Char('.'))}
                             .join(QLatin1Char('|'));
        EXPECT_EQ(lidos, pagos);
        assinar();
    }
}

TEST_F(Carga4000, NaturezasExteriorEscrituracaoEDecimoTerceiro) {
    // Needs an event with two or more payments, so that one can be moved to another nature while
    // at least one stays.
    const QStringList c =
        valor("select id_reinf_evento || '|' || codigo_fornecedor from dravo_fis.reinf_4010 "
              "where id_reinf_apuracao = " +
              id() + " group by 1 having count(*) >= 2 order by 1 limit 1")
            .split(QLatin1Char('|'));
    ASSERT_EQ(c.size(), 2);
    // By date and then id, so that ids[0] is the earliest payment.
    const QStringList ids = linhas("select id_reinf_4010 from dravo_fis.reinf_4010 where "
                                   "id_reinf_evento = " +
                                   c[0] + " order by data, id_reinf_4010");
    // the first payment of nature 12052 with its closing date; the others of 10002
    sql("update dravo_fis.reinf_4010 set codigo_natureza_rendimento = 10002, data_encerramento "
        "= date '2024-05-31' where id_reinf_evento = " +
        c[0]);
    // Must come after the update of the whole event, which would otherwise set this payment back
    // to 10002. All the payments keep the closing date, so what differs afterwards is the nature.
    sql("update dravo_fis.reinf_4010 set codigo_natureza_rendimento = 12052 where id_reinf_4010 "
        "= " +
        ids[0]);
    // Makes the beneficiary a resident abroad; the country of id 2 is expected in the event as
    // code "249".
    sql("update dravo_ven.entidade set uf = 'EX', id_pais = 2 where id_entidade = (select "
        "id_entidade from dravo_mat.fornecedor where codigo_fornecedor = " +
        c[1] + ")");
    ASSERT_TRUE(pf.carregarDados(FIdApuracao, c[1].toDouble(), c[0].toDouble()));
    auto &b = eventos().R4010[0].evtRetPF().ideEstab.ideBenef;
    // The payments are gathered by nature and the groups come in ascending order, so 10002
    // precedes 12052 although the payment of 12052 is the earliest.
    ASSERT_EQ(b.idePgto.Count(), 2);
    EXPECT_EQ(b.idePgto[0].natRend, "10002");
    EXPECT_EQ(b.idePgto[1].natRend, "12052");
    ASSERT_EQ(b.idePgto[1].infoPgto.Count(), 1);
    // The stored closing date is sent for nature 12052; the loop below shows it left out for 10002
    // although those rows hold it as well.
    EXPECT_EQ(b.idePgto[1].infoPgto[0].dtEscrCont, QDate(2024, 5, 31));
    EXPECT_FALSE(b.idePgto[1].infoPgto[0].compFP.isValid());
    // A null QDate sorts before valid dates, so the first comparison holds and the later ones
    // check that the dates do not go backwards.
    QDate anterior;
    for (auto &p : b.idePgto[0].infoPgto) {
        EXPECT_FALSE(p.dtEscrCont.isValid());
        EXPECT_EQ(p.compFP, p.dtFG) << "nature of group 10";
        EXPECT_TRUE(p.indDecTerc.isEmpty());
        EXPECT_EQ(p.paisResidExt, "249");
        EXPECT_LE(anterior, p.dtFG);
        anterior = p.dtFG;
    }
    EXPECT_EQ(b.idePgto[1].infoPgto[0].paisResidExt, "249");
    assinar();

    // a thirteenth-salary nature marks indDecTerc as well; a domestic beneficiary has no
    // country of residence
    sql("update dravo_fis.natureza_rendimentos set decimo_terceiro = 'S', grupo = 12 where "
        "codigo_natureza_rendimento = 12052");
    sql("update dravo_ven.entidade set uf = 'SP', id_pais = 1 where id_entidade = (select "
        "id_entidade from dravo_mat.fornecedor where codigo_fornecedor = " +
        c[1] + ")");
    // Loads the same event again after the nature and the beneficiary were changed; no new
    // assessment is needed for the changes to show.
    ASSERT_TRUE(pf.carregarDados(FIdApuracao, c[1].toDouble(), c[0].toDouble()));
    auto &p = eventos().R4010[0].evtRetPF().ideEstab.ideBenef.idePgto[1].infoPgto[0];
    EXPECT_EQ(p.indDecTerc, "S");
    // Empty for this payment in the first load, and now filled with the date of the payment.
    EXPECT_EQ(p.compFP, p.dtFG);
    EXPECT_TRUE(p.paisResidExt.isEmpty());
}

TEST_F(Carga4000, RetencoesPJComOsValoresDoBanco) {
    const QStringList evs = linhas("select distinct id_reinf_evento, codigo_fornecedor from "
                                   "dravo_fis.reinf_4020 where id_reinf_apuracao = " +
                                   id() + " order by 1");
    // Enough events that different mixes of taxes and suppliers are likely to be met.
    ASSERT_GT(evs.size(), 5);
    for (const QString &l : evs) {
        const QStringList c = l.split(QLatin1Char('|'));
        SCOPED_TRACE(l.toStdString());
        ASSERT_TRUE(pj.carregarDados(FIdApuracao, c[1].toDouble(), c[0].toDouble()));
        auto &b = eventos().R4020[0].evtRetPJ().ideEstab.ideBenef;
        EXPECT_EQ(b.isenImun, tiiNenhum);
        // Twelve columns, in the order the texts below are put together. Besides the nature and
        // the invoice total they are pairs of base and tax; for R-4020 the month's stored amounts
        // must reach the event unchanged.
        const QStringList pagos = linhas(
            "select r.codigo_natureza_rendimento, n.valor_total, r.base_ir, r.valor_ir, "
            "r.base_agregado, r.valor_agregado, r.base_csll, r.valor_csll, r.base_cofins, "
            "r.valor_cofins, r.base_pis_pasep, r.valor_pis_pasep from dravo_fis.reinf_4020 r "
            "join dravo_mat.nota_entrada n using (sequencial_nota_entrada) where "
            "r.id_reinf_evento = " +
            c[0] +
            " order by r.codigo_natureza_rendimento, r.data, r.codigo_empresa, "
            "r.codigo_tipo_imposto, n.nota_entrada");
        QStringList lidos;
        // The dot form matches how the database writes amounts, so the texts can be compared
        // without converting them back.
        const auto f = [](TValor v) { return v.formatar(QLatin1Char('.')); };
        for (auto &g : b.idePgto)
            for (auto &p : g.infoPgto) {
                const auto &r = p.retencoes;
                // The order of the fields has to follow the select list above: a swap on one side
                // would compare, say, a base with its tax.
                lidos << QStringList{g.natRend,        f(p.vlrBruto),     f(r.vlrBaseIR),
                                     f(r.vlrIR),       f(r.vlrBaseAgreg), f(r.vlrAgreg),
                                     f(r.vlrBaseCSLL), f(r.vlrCSLL),      f(r.vlrBaseCofins),
                                     f(r.vlrCofins),   f(r.vlrBasePP),    f(r.vlrPP)}
                             .join(QLatin1Char('|'));
                EXPECT_EQ(p.indJud, "N");
            }
        EXPECT_EQ(lidos, pagos);
        assinar();
    }
}

// ------------------------------------------------------------------------ R-4040 / R-4080

class Carga4040e4080 : public DemoFixture {
protected:
    // The two kinds share a fixture but not their events: each builder assesses its own.
    void SetUp() override {
        DemoFixture::SetUp();
        nid.ApurarEvento();
        rec.ApurarEvento();
        configurar();
    }
    TEvento4040 nid{FIdApuracao};
    TEvento4080 rec{FIdApuracao};
};

TEST_F(Carga4040e4080, PagamentosNaoIdentificadosUmGrupoPorPagamento) {
    const QString emp = valor("select min(codigo_empresa) from dravo_fis.reinf_4040 where "
                              "id_reinf_apuracao = " +
                              id());
    ASSERT_FALSE(emp.isEmpty());
    // two more payments, so that there are three: two of one nature, then the last one
    // of 12052 with its closing date
    for (int dias : {1, 2})
        sql(QStringLiteral(
                "insert into dravo_fis.reinf_4040 (id_reinf_4040, id_reinf_apuracao, "
                "id_reinf_evento, codigo_empresa, data_fato_gerador, descricao_pagamento, "
                "codigo_natureza_rendimento, valor_liquido, valor_base_ir, valor_ir) select "
                "nextval('dravo_fis.sq_reinf_4040'), id_reinf_apuracao, id_reinf_evento, "
                "codigo_empresa, data_fato_gerador + %1, 'Outro', codigo_natureza_rendimento, "
                "123.45, 150.00, 26.55 from dravo_fis.reinf_4040 where id_reinf_apuracao = %2 "
                "and codigo_empresa = %3 order by data_fato_gerador limit 1")
                .arg(dias)
                .arg(id(), emp));
    // Puts the payments of the establishment under one nature, all with a closing date; the last
    // one is then changed on its own, so this update has to run first.
    sql("update dravo_fis.reinf_4040 set codigo_natureza_rendimento = 15001, data_encerramento = "
        "date '2024-05-31' where id_reinf_apuracao = " +
        id() + " and codigo_empresa = " + emp);
    // Sorted the other way round from the list read below, with the id settling equal dates, so
    // that this is the last payment there.
    const QString ultimo = valor("select id_reinf_4040 from dravo_fis.reinf_4040 where "
                                 "id_reinf_apuracao = " +
                                 id() + " and codigo_empresa = " + emp +
                                 " order by data_fato_gerador desc, id_reinf_4040 desc limit 1");
    sql("update dravo_fis.reinf_4040 set codigo_natureza_rendimento = 12052 where id_reinf_4040 "
        "= " +
        ultimo);
    const QStringList pagos = linhas(
        "select codigo_natureza_rendimento, to_char(data_fato_gerador, 'YYYY-MM-DD'), "
        "valor_liquido, valor_base_ir, "
        "valor_ir from dravo_fis.reinf_4040 where id_reinf_apuracao = " +
        id() + " and codigo_empresa = " + emp + " order by data_fato_gerador, id_reinf_4040");
    // Three at least: two that share a nature and one that does not.
    ASSERT_GE(pagos.size(), 3);

    ASSERT_TRUE(nid.carregarDados(FIdApuracao, emp.toDouble()));
    auto &e = eventos().R4040[0].evtBenefNId().ideEstab;
    // The establishment's code doubles as the additional identifier of the event.
    EXPECT_EQ(e.ideEvtAdic, emp);
    // One group per payment, not per nature: payments of the same nature are not put together
    // here, unlike in R-4010 and R-4020.
    ASSERT_EQ(e.ideNat.Count(), pagos.size());
    for (int i = 0; i < pagos.size(); ++i) {
        const QStringList c = pagos[i].split(QLatin1Char('|'));
        ASSERT_EQ(e.ideNat[i].infoPgto.Count(), 1);
        auto &p = e.ideNat[i].infoPgto[0];
        EXPECT_EQ(e.ideNat[i].natRend, c[0]);
        EXPECT_EQ(p.dtFG.toString(Qt::ISODate), c[1]);
        EXPECT_EQ(p.vlrLiq, *TValor::deTexto(c[2]));
        EXPECT_EQ(p.vlrBaseIR, *TValor::deTexto(c[3]));
        EXPECT_EQ(p.vlrIR, *TValor::deTexto(c[4]));
        // The closing date was stored on all these payments, yet it may appear just where the
        // nature is 12052.
        EXPECT_EQ(p.dtEscrCont.isValid(), c[0] == QLatin1String("12052"));
    }
    // States the point of the test outright: two neighbouring groups with the same nature, which
    // grouping by nature would have merged.
    EXPECT_EQ(e.ideNat[0].natRend, e.ideNat[1].natRend);
    assinar();
}

TEST_F(Carga4040e4080, RetencaoNoRecebimentoFonteSemInscricao) {
    const QString fonte = valor("select min(id_entidade_fonte_pagadora) from "
                                "dravo_fis.reinf_4080 where id_reinf_apuracao = " +
                                id());
    ASSERT_FALSE(fonte.isEmpty());
    // The sort is the order in which the receipts are expected in the event; the loop below pairs
    // them by position.
    const QStringList recebidos =
        linhas("select codigo_natureza_rendimento, data_recebimento, valor_bruto, valor_base_ir, "
               "valor_ir from dravo_fis.reinf_4080 where id_reinf_apuracao = " +
               id() + " and id_entidade_fonte_pagadora = " + fonte +
               " order by data_recebimento, codigo_empresa, id_reinf_4080");
    ASSERT_FALSE(recebidos.isEmpty());
    ASSERT_TRUE(rec.carregarDados(FIdApuracao, fonte.toDouble()));
    auto &f = eventos().R4080[0].evtRetRec().ideEstab.ideFont;
    // The paying source is identified by the digits of its number in the entity table.
    EXPECT_EQ(f.cnpjFont, valor("select dravo.so_numero(cpf_cnpj) from dravo_ven.entidade where "
                                "id_entidade = " +
                                fonte));
    // As with R-4040, each receipt forms a group of its own.
    ASSERT_EQ(f.ideRend.Count(), recebidos.size());
    for (int i = 0; i < recebidos.size(); ++i) {
        const QStringList c = recebidos[i].split(QLatin1Char('|'));
        ASSERT_EQ(f.ideRend[i].infoRec.Count(), 1);
        EXPECT_EQ(f.ideRend[i].natRend, c[0]);
        EXPECT_EQ(f.ideRend[i].infoRec[0].vlrBruto, *TValor::deTexto(c[2]));
        EXPECT_EQ(f.ideRend[i].infoRec[0].vlrIR, *TValor::deTexto(c[4]));
    }
    assinar();

    sql("update dravo_ven.entidade set cpf_cnpj = null where id_entidade = " + fonte);
    // A source without a number does not stop the load: "0" stands in for the missing number.
    ASSERT_TRUE(rec.carregarDados(FIdApuracao, fonte.toDouble()));
    EXPECT_EQ(eventos().R4080[0].evtRetRec().ideEstab.ideFont.cnpjFont, "0");
}

// ------------------------------------------------------------------------ exclusions

class Exclusao : public DemoFixture {};

// Each exclusion request creates the R-9000 "NE" of the authorised event(s) it names; an
// event that is not authorised is refused by the routine and nothing is created.
TEST_F(Exclusao, PedidosCriamR9000DosEventosAutorizados) {
    // One entry per kind of event, so that the same steps run for all five. The lambdas build a
    // new builder for each call and hide that some kinds spell the method apurarEvento and others
    // ApurarEvento.
    const struct {
        const char *tipo;
        std::function<void(double)> apurar;
        std::function<void(double, double)> excluir; // (assessment, event)
    } casos[] = {
        {"R2050", [](double a) { TEvento2050(a).apurarEvento(); },
         [](double a, double e) { TEvento2050(a).gerarEventoExclusao(e); }},
        {"R2055", [](double a) { TEvento2055(a).apurarEvento(); },
         [](double a, double e) { TEvento2055(a).gerarEventoExclusao(e); }},
        {"R2060", [](double a) { TEvento2060(a).apurarEvento(); },
         [](double a, double e) { TEvento2060(a).gerarEventoExclusao(e); }},
        {"R4010", [](double a) { TEvento4010(a).ApurarEvento(); },
         [](double a, double e) { TEvento4010(a).gerarEventoExclusao(e); }},
        {"R4020", [](double a) { TEvento4020(a).ApurarEvento(); },
         [](double a, double e) { TEvento4020(a).gerarEventoExclusao(e); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        c.apurar(FIdApuracao);
        const QStringList evs = linhas(QStringLiteral("select id_reinf_evento from "
                                                      "dravo_fis.reinf_evento where tipo_evento = "
                                                      "'%1' and id_reinf_apuracao = %2 order by 1")
                                           .arg(QLatin1String(c.tipo), id()));
        // Two events are needed: the first is authorised and excluded, the second stays as it is
        // and must be refused.
        ASSERT_GE(evs.size(), 2);
        // Sets the first event alone to accepted, with a receipt number built from its id.
        sql(QStringLiteral("update dravo_fis.reinf_evento set situacao_rfb = 'A', numero_recibo "
                           "= 'REC-%1' where id_reinf_evento = %1")
                .arg(evs[0]));
        c.excluir(FIdApuracao, evs[0].toDouble());
        // Joins the referred event and its status for both candidates. With events 15 and 16 the
        // result must be "15NE"; "15NE,16NE" would mean that a request reached beyond its event,
        // and "15NE,15NE" that it was made twice.
        EXPECT_EQ(valor(QStringLiteral("select string_agg(id_reinf_evento_referencia::text || "
                                       "situacao_rfb, ',') from dravo_fis.reinf_evento where "
                                       "tipo_evento = 'R9000' and id_reinf_apuracao = %1 and "
                                       "id_reinf_evento_referencia in (%2, %3)")
                            .arg(id(), evs[0], evs[1])),
                  evs[0] + "NE");
        // After an error PostgreSQL refuses further commands in the transaction. Going back to
        // this savepoint makes it usable again, so that the next kind of event can be tried.
        sql(QStringLiteral("savepoint pedido"));
        EXPECT_THROW(c.excluir(FIdApuracao, evs[1].toDouble()), ErroBanco);
        sql(QStringLiteral("rollback to savepoint pedido"));
    }
}

TEST_F(Exclusao, R2010ExcluiTodosOsAutorizadosDaApuracao) {
    TEvento2010 construtor(FIdApuracao);
    construtor.apurarEvento();
    // Just assessed and not yet accepted, so there is nothing that could be excluded.
    EXPECT_FALSE(construtor.EventoAutorizado());
    // Accepts the events with an even id and leaves the others pending, so that the request has to
    // tell the two apart.
    sql("update dravo_fis.reinf_evento set situacao_rfb = 'A', numero_recibo = 'R' || "
        "id_reinf_evento where tipo_evento = 'R2010' and id_reinf_evento % 2 = 0 and "
        "id_reinf_apuracao = " +
        id());
    EXPECT_TRUE(construtor.EventoAutorizado());
    // Called without an event, unlike the other kinds: R-2010 is excluded for the whole
    // assessment.
    construtor.gerarEventoExclusao();
    // The accepted ids in ascending order, to be compared with the references of the R-9000 events
    // joined in the same way. An event missing, repeated or wrongly included makes the two texts
    // differ.
    const QString esperado =
        valor("select string_agg(id_reinf_evento::text, ',' order by id_reinf_evento) "
              "from dravo_fis.reinf_evento where tipo_evento = 'R2010' and "
              "situacao_rfb = 'A' and id_reinf_apuracao = " +
              id());
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(valor("select string_agg(id_reinf_evento_referencia::text, ',' order by "
                    "id_reinf_evento_referencia) from "
                    "dravo_fis.reinf_evento where tipo_evento = 'R9000' and id_reinf_apuracao = " +
                    id()),
              esperado);
    // every authorised one is now excluded
    EXPECT_FALSE(construtor.EventoAutorizado());
}

// ------------------------------------------------------------------------ prepared loading

class CargaPreparada : public DemoFixture {
protected:
    // The statements prepared on this session.
    int preparadas() { return valor("select count(*) from pg_prepared_statements").toInt(); }
    // The XML of what the component holds, without the events' ids (they carry the
    // time of generation).
    static QString xmlCarregado() {
        // Matches the 36 characters of an event id: "ID", one digit, 14 digits or capital letters,
        // and 19 digits. The 14 places admit letters because a contributor's root may be
        // alphanumeric.
        static const QRegularExpression id(QStringLiteral("ID\\d[0-9A-Z]{14}\\d{19}"));
        QString xml;
        eventos().paraCada([&](TReinfEvento &e, int) {
            // Rebuilds the text from the records before it is read, so no signing is needed for
            // the comparison.
            e.GerarXML();
            xml += e.XML();
        });
        // Two loads of the same event differ in their ids, so each id is cut down to "ID" before
        // the texts are compared.
        return xml.replace(id, QStringLiteral("ID"));
    }
};

// Each builder's walk over its events still "NE" runs its loading queries prepared
// once: the statements prepared on the connection do not grow with the number of
// events, they are freed when the walk ends, and every event loaded in the walk is
// the event loaded on its own.
TEST_F(CargaPreparada, CadaConsultaPreparadaUmaVezPorPasseELiberadaNoFim) {
    // The builders live until the end of the test, because the table below keeps pointers and
    // references to them.
    TEvento2010 r2010{FIdApuracao};
    TEvento2050 r2050{FIdApuracao};
    TEvento2055 r2055{FIdApuracao};
    TEvento2060 r2060{FIdApuracao};
    TEvento4010 r4010{FIdApuracao};
    TEvento4020 r4020{FIdApuracao};
    TEvento4040 r4040{FIdApuracao};
    TEvento4080 r4080{FIdApuracao};
    // Puts the event id into the query as a whole number and returns the one value found, which is
    // the key by which that builder loads.
    auto chave = [this](const char *sqlChave, double idEvento) {
        return valor(QString::fromLatin1(sqlChave).arg(qint64(idEvento))).toDouble();
    };
    const struct {
        const char *nome;
        // The common base type lets the loop call carregarPendentes without knowing which builder
        // it has.
        TEventoPeriodico *construtor;
        std::function<void()> apurar;
        // the event of row `idEvento` loaded on its own
        std::function<bool(double)> sozinho;
    } casos[] = {
        {"R-2010", &r2010, [&] { r2010.apurarEvento(); },
         [&](double ev) {
             // An R-2010 is loaded by supplier and establishment, so these are found from an item
             // that belongs to the event; one row is enough, since its items share both.
             const QStringList g =
                 valor(QStringLiteral("select n.codigo_fornecedor || '|' || n.codigo_empresa "
                                      "from dravo_fis.reinf_servicos_tomados s join "
                                      "dravo_mat.item_entrada i using (sequencial_item_entrada) "
                                      "join dravo_mat.nota_entrada n on n.sequencial_nota_entrada "
                                      "= i.sequencial_nota_entrada where s.id_reinf_evento = %1 "
                                      "limit 1")
                           .arg(qint64(ev)))
                     .split(QLatin1Char('|'));
             // If the event has no items the text is empty and splits into one part; the size
             // check then gives false before g[1] is reached.
             return g.size() == 2 &&
                    r2010.carregarDados(g[0].toDouble(), FIdApuracao, g[1].toDouble());
         }},
        {"R-2050", &r2050, [&] { r2050.apurarEvento(); },
         [&](double ev) {
             return r2050.carregarDados(chave(
                 "select id_reinf_2050 from dravo_fis.reinf_2050 where id_reinf_evento = %1", ev));
         }},
        {"R-2055", &r2055, [&] { r2055.apurarEvento(); },
         [&](double ev) {
             return r2055.carregarDados(chave(
                 "select id_reinf_2055 from dravo_fis.reinf_2055 where id_reinf_evento = %1", ev));
         }},
        {"R-2060", &r2060, [&] { r2060.apurarEvento(); },
         [&](double ev) {
             return r2060.carregarDados(chave(
                 "select id_reinf_2060 from dravo_fis.reinf_2060 where id_reinf_evento = %1", ev));
         }},
        {"R-4010", &r4010, [&] { r4010.ApurarEvento(); },
         [&](double ev) {
             // max() brings the several payment rows of the event down to one value, the supplier
             // they have in common.
             return r4010.carregarDados(FIdApuracao,
                                        chave("select max(codigo_fornecedor) from "
                                              "dravo_fis.reinf_4010 where id_reinf_evento = %1",
                                              ev),
                                        ev);
         }},
        {"R-4020", &r4020, [&] { r4020.ApurarEvento(); },
         [&](double ev) {
             return r4020.carregarDados(FIdApuracao,
                                        chave("select max(codigo_fornecedor) from "
                                              "dravo_fis.reinf_4020 where id_reinf_evento = %1",
                                              ev),
                                        ev);
         }},
        {"R-4040", &r4040, [&] { r4040.ApurarEvento(); },
         [&](double ev) {
             return r4040.carregarDados(FIdApuracao,
                                        chave("select max(codigo_empresa) from "
                                              "dravo_fis.reinf_4040 where id_reinf_evento = %1",
                                              ev),
                                        ev);
         }},
        {"R-4080", &r4080, [&] { r4080.ApurarEvento(); },
         [&](double ev) {
             return r4080.carregarDados(
                 FIdApuracao,
                 chave("select max(id_entidade_fonte_pagadora) from dravo_fis.reinf_4080 where "
                       "id_reinf_evento = %1",
                       ev),
                 ev);
         }},
    };
    // Once for all the builders: they load into the same component of the transmitter.
    configurar();
    int construtoresComVarios = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        c.apurar();
        // Taken after the assessment, so that whatever it may leave prepared on the session is not
        // blamed on the walk.
        const int antes = preparadas();
        QList<double> ids;
        QStringList xmls;
        QList<int> preparadasPorEvento;
        // The callback runs while the event is loaded, which is the moment to keep its XML and the
        // number of statements. Both are gone afterwards: the next event replaces the first, and
        // the end of the walk frees the second.
        c.construtor->carregarPendentes([&](double idEvento) {
            ids << idEvento;
            xmls << xmlCarregado();
            preparadasPorEvento << preparadas();
        });
        ASSERT_FALSE(ids.isEmpty());
        // Shows that the walk does prepare its queries; otherwise a constant count would say
        // nothing.
        EXPECT_GT(preparadasPorEvento.first(), antes);
        // With 2 statements before and 6 at the first event, it must still be 6 at the last one;
        // preparing again for each event would make it grow.
        for (int n : preparadasPorEvento)
            EXPECT_EQ(n, preparadasPorEvento.first()) << "prepared again for a later event";
        EXPECT_EQ(preparadas(), antes) << "left prepared after the walk";
        // Adds 1 when the walk had more than one event.
        construtoresComVarios += ids.size() > 1;
        // The events are still pending, as nothing was sent, so each can be loaded again by its
        // key and must give the XML it had in the walk.
        for (qsizetype i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(qint64(ids[i]));
            ASSERT_TRUE(c.sozinho(ids[i]));
            EXPECT_EQ(xmlCarregado(), xmls[i]);
        }
        EXPECT_EQ(preparadas(), antes) << "a load on its own left its statements prepared";
    }
    // With a single event nothing could be prepared twice, so at least two builders must have
    // walked over several.
    EXPECT_GE(construtoresComVarios, 2);
}

// A prepared query on its own connection: it survives its statements being freed
// behind its back, another connection attached in its place, and its freeing inside
// a failed transaction (freed once the transaction ended).
TEST(ConsultaPreparada, ConexaoTrocadaOuLiberadaPorOutroEFalhaNaTransacao) {
    // Counts the statements that carry the marker reinf_marca, which keeps other prepared
    // statements out. The counting query holds the marker too but is not prepared, so it does not
    // count itself. The view lists the current session alone.
    auto preparadas = [](TDatabase &db) {
        TQuery q(&db);
        q.setSQL(QStringLiteral(
            "select count(*) from pg_prepared_statements where statement like '%reinf_marca%'"));
        q.Open();
        return q.Fields(0).AsInteger();
    };
    // Uses a query object of its own, so that the prepared one under test is left as it is.
    auto comando = [](TDatabase &db, const char *sql) {
        TQuery q(&db);
        q.setSQL(QString::fromLatin1(sql));
        q.ExecSQL();
    };
    // Two separate sessions, declared before the database object so that they outlive it.
    reinf::teste::Conexao primeira = reinf::teste::BancoTeste::instancia().conectar();
    reinf::teste::Conexao segunda = reinf::teste::BancoTeste::instancia().conectar();
    TDatabase db(QStringLiteral("Preparadas"));
    db.anexar(primeira.get());
    {
        // The block sets the moment when q is destroyed: at its end, while the transaction has
        // already failed.
        TQuery q(&db);
        q.setSQL(QStringLiteral("select :a::int + 1 as reinf_marca"));
        q.Prepare();
        // Sets the parameter and opens the query again without a new Prepare, so that any
        // preparing done again must come from the query itself.
        auto abrir = [&](int a) {
            q.ParamByName(QStringLiteral("a")).setAsInteger(a);
            q.Open();
            return q.Fields(0).AsInteger();
        };
        EXPECT_EQ(abrir(1), 2);
        EXPECT_EQ(abrir(41), 42);
        // Two runs with different values, 1 and 41, have shared one statement.
        EXPECT_EQ(preparadas(db), 1);

        // Frees the statement on the server while q still takes it to be prepared.
        comando(db, "deallocate all");
        EXPECT_EQ(preparadas(db), 0);
        EXPECT_EQ(abrir(2), 3) << "prepared again after being freed by someone else";
        EXPECT_EQ(preparadas(db), 1);

        db.anexar(segunda.get());
        // Prepared statements belong to a session, so the second connection starts without the one
        // made on the first.
        EXPECT_EQ(preparadas(db), 0);
        EXPECT_EQ(abrir(3), 4) << "prepared again on the connection attached";
        EXPECT_EQ(preparadas(db), 1);

        db.StartTransaction();
        // The division by zero makes the server abort the transaction; until it is rolled back no
        // command is accepted, not even the one that would free q's statement.
        EXPECT_THROW(comando(db, "select 1 / 0"), ErroBanco);
        // q is freed inside the failed transaction
    }
    // Makes the session usable again. A rollback does not undo a prepare, which is why the
    // statement is still there in the next check.
    db.Rollback();
    EXPECT_EQ(preparadas(db), 1) << "nothing can be freed inside a failed transaction";
    {
        TQuery outra(&db);
        outra.setSQL(QStringLiteral("select 2 as reinf_marca"));
        outra.Prepare();
        outra.Open();
        // One statement now stands for the new query. Had the old one stayed as well, the marker
        // would be found twice.
        EXPECT_EQ(preparadas(db), 1) << "the one left over freed before the next prepare";
        // Freed by hand this time, outside a failed transaction, so the count drops to zero at
        // once.
        outra.UnPrepare();
        EXPECT_FALSE(outra.Prepared());
    }
    EXPECT_EQ(preparadas(db), 0);
    // What was prepared on a connection no longer attached cannot be reached: it
    // stays with that session until the session ends.
    db.anexar(primeira.get());
    // The statement prepared again after "deallocate all" is still on the first session.
    EXPECT_EQ(preparadas(db), 1);
    // Lets go of the connection before the sessions declared above come to their end.
    db.desanexar();
}

} // namespace
