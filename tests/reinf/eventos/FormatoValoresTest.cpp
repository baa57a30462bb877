// Value formatting, alerts, identifiers, code tables and check digits.

#include "reinf/eventos/GeradorXml.h"
#include "reinf/eventos/IniReinf.h"
#include "reinf/eventos/Valor.h"
#include "reinf/seguranca/Documentos.h"
#include "reinf/troca/ComponenteReinf.h"

#include <gtest/gtest.h>

using namespace reinf;

namespace {

// Feeds literal inputs to the value, text, identifier, table, check digit, list and INI code and
// compares what comes back. Each test builds its own values, writer or component, so the tests
// share no state and can run in any order. Larger tests walk a local table of cases, and the text
// streamed after an expectation tells which row failed. Some tables hold a sentinel that stands
// for refusal or absence, which new rows have to respect.
TEST(Valor, DoubleBecomesTheNearestCent) {
    struct Caso {
        double valor;
        const char *texto;
    };
    // 1.005 is stored just below the half cent, so 1.005 * 100 gives about 100.49999999999999 and
    // plain rounding would stop at 1,00. The expected 1,01 obliges the constructor to round the
    // decimal value as written. Negative halves move away from zero: -1.005 becomes -1,01.
    const Caso casos[] = {
        {0, "0,00"},         {1234.5, "1234,50"}, {0.285, "0,29"},
        {1.005, "1,01"},     {2.675, "2,68"},     {-0.01, "-0,01"},
        {-1.005, "-1,01"},   {0.1 + 0.2, "0,30"}, {99999999999.99, "99999999999,99"},
        {4477.5, "4477,50"}, {1e-9, "0,00"}};
    for (const auto &c : casos)
        EXPECT_EQ(TValor(c.valor).formatar(), QLatin1String(c.texto)) << c.valor;
}

TEST(Valor, TextIsReadExactlyOrRefused) {
    struct Caso {
        const char *texto;
        qint64 centavos; // -999999 = refused
    };
    // A dot or a comma alone is a decimal separator, but 1.234,56 with both is refused. A third
    // decimal is accepted when it loses nothing: 0.100 is 10 centavos, while 1.005 is refused here
    // although the double constructor rounds it.
    const Caso casos[] = {{"1234.5", 123450}, {"1234,50", 123450}, {"-0.01", -1},
                          {"7", 700},         {"0.100", 10},       {"1.234,56", -999999},
                          {"1.005", -999999}, {"", -999999},       {"abc", -999999},
                          {".5", 50},         {"12.", 1200}};
    for (const auto &c : casos) {
        const auto v = TValor::deTexto(QString::fromLatin1(c.texto));
        if (c.centavos == -999999)
            EXPECT_FALSE(v.has_value()) << c.texto;
        else {
            // The fatal assertion protects the dereference below, since reading an empty optional
            // is undefined. It also ends the test, so later rows are not tried.
            ASSERT_TRUE(v.has_value()) << c.texto;
            EXPECT_EQ(v->emCentavos(), c.centavos) << c.texto;
        }
    }
}

TEST(Valor, SumOfManyAmountsIsNotOffByACent) {
    TValor soma;
    for (int i = 0; i < 10000; ++i)
        soma += TValor(0.1);
    // Each TValor(0.1) stands for 10 centavos, so the total is 10000 * 10 = 100000 centavos.
    EXPECT_EQ(soma.formatar(), QLatin1String("1000,00"));
}

TEST(Valor, OneDecimal) {
    // 12.25 is exact in binary, so this is a true tie: 12,3 rules out rounding to the even digit,
    // which would give 12,2.
    EXPECT_EQ(formatarDecimal(12.25, 1), QLatin1String("12,3"));
    EXPECT_EQ(formatarDecimal(12, 1), QLatin1String("12,0"));
    EXPECT_EQ(formatarDecimal(0.05, 1), QLatin1String("0,1"));
}

TEST(Texto, AccentsSpacesAndEscapes) {
    struct Caso {
        const char *entrada, *saida;
    };
    // Normalising drops accents, trims the ends and reduces a run of spaces to one. Escaping comes
    // second and replaces the five XML special characters, the apostrophe by a numeric reference.
    const Caso casos[] = {
        {"ação", "acao"},
        {"  José   da  Conceição ", "Jose da Conceicao"},
        {"ÁÉÍÓÚ âêô ãõ çÇ ü", "AEIOU aeo ao cC u"},
        {"R&D <ltda> \"x\" 'y'", "R&amp;D &lt;ltda&gt; &quot;x&quot; &#39;y&#39;"}};
    for (const auto &c : casos)
        EXPECT_EQ(escaparXml(normalizarTexto(QString::fromUtf8(c.entrada))),
                  QString::fromUtf8(c.saida))
            << c.entrada;
}

// One element written by the writer: the XML and the alert (empty when none).
struct CasoElemento {
    const char *nome;
    std::function<void(TGeradorXml &)> escrever;
    const char *xml;
    const char *alerta; // a part of the message, "" for none
};

TEST(GeradorXml, ElementsAndAlerts) {
    // A required text or date that is empty leaves an empty element plus an alert; an optional one
    // leaves nothing. Zero counts as empty when optional, yet a required decimal zero is written
    // as 0,00 without an alert. A value outside its length limits raises an alert and is still
    // written whole. An integer is padded with zeros to its minimum, 355030 to 0355030 for seven
    // digits.
    const CasoElemento casos[] = {
        {"texto obrigatório vazio",
         [](TGeradorXml &g) { g.texto("nmCtt", "", 1, 70, ocObrigatorio); }, "<nmCtt/>",
         "Nenhum valor informado"},
        {"texto opcional vazio", [](TGeradorXml &g) { g.texto("email", "  ", 1, 60, ocOpcional); },
         "", ""},
        {"texto curto", [](TGeradorXml &g) { g.texto("cpfCtt", "123", 11, 11, ocObrigatorio); },
         "<cpfCtt>123</cpfCtt>", "Tamanho menor que o mínimo permitido [123]"},
        {"texto longo", [](TGeradorXml &g) { g.texto("uf", "SPX", 2, 2, ocObrigatorio); },
         "<uf>SPX</uf>", "Tamanho maior que o máximo permitido [SPX]"},
        {"inteiro preenchido",
         [](TGeradorXml &g) { g.inteiro("codMunic", 355030, 7, 7, ocObrigatorio); },
         "<codMunic>0355030</codMunic>", ""},
        {"inteiro opcional zero",
         [](TGeradorXml &g) { g.inteiro("codSuspPrinc", 0, 1, 14, ocOpcional); }, "", ""},
        {"decimal obrigatório zero",
         [](TGeradorXml &g) { g.decimal("vlrTotalRetPrinc", TValor(0), 1, 14, ocObrigatorio); },
         "<vlrTotalRetPrinc>0,00</vlrTotalRetPrinc>", ""},
        {"decimal opcional zero",
         [](TGeradorXml &g) { g.decimal("vlrTotalRetAdic", TValor(0), 1, 14, ocOpcional); }, "",
         ""},
        {"decimal longo",
         [](TGeradorXml &g) {
             g.decimal("vlrBruto", TValor::centavos(1234567890123456), 1, 14, ocObrigatorio);
         },
         "<vlrBruto>12345678901234,56</vlrBruto>",
         "Tamanho maior que o máximo permitido [12345678901234,56]"},
        {"data", [](TGeradorXml &g) { g.data("dtFG", QDate(2024, 5, 9), ocObrigatorio); },
         "<dtFG>2024-05-09</dtFG>", ""},
        {"data nula opcional", [](TGeradorXml &g) { g.data("dtObito", QDate(), ocOpcional); }, "",
         ""},
        {"data nula obrigatória", [](TGeradorXml &g) { g.data("dtFG", QDate(), ocObrigatorio); },
         "<dtFG/>", "Nenhum valor informado"},
        {"decimal uma casa opcional zero",
         [](TGeradorXml &g) { g.decimal1("percSCP", 0.0, 1, 4, ocOpcional); }, "", ""},
        {"decimal uma casa",
         [](TGeradorXml &g) { g.decimal1("qtdMesesRRA", 12, 1, 4, ocObrigatorio); },
         "<qtdMesesRRA>12,0</qtdMesesRRA>", ""},
    };
    for (const auto &c : casos) {
        TGeradorXml g;
        g.setIdEvento("ID1");
        c.escrever(g);
        EXPECT_EQ(QString::fromStdString(g.xml()), QLatin1String(c.xml)) << c.nome;
        if (*c.alerta) {
            // The fatal check goes before first(), which needs a list that is not empty.
            ASSERT_EQ(g.alertas().size(), 1) << c.nome;
            EXPECT_TRUE(g.alertas().first().contains(QString::fromUtf8(c.alerta)))
                << c.nome << ": " << g.alertas().first().toStdString();
        } else {
            EXPECT_TRUE(g.alertas().isEmpty()) << c.nome;
        }
    }
}

TEST(GeradorXml, AlertFormatNamesTheLevelTheEventAndTheTag) {
    TGeradorXml g;
    g.setIdEvento("ID1123");
    g.abrir("evtInfoContri");
    // Neither element is closed, since the alert takes its path from the elements still open:
    // evtInfoContri/contato.
    g.abrir("contato");
    g.texto("nmCtt", "", 1, 70, ocObrigatorio, "Nome do contato");
    g.verificarOcorrencias("softHouse", 100, 99, "Lista de Software House");
    ASSERT_EQ(g.alertas().size(), 2);
    EXPECT_EQ(g.alertas()[0],
              QString::fromUtf8("TAG:evtInfoContri/contato ID:ID1123/nmCtt(Nome do contato) - "
                                "Nenhum valor informado."));
    EXPECT_EQ(g.alertas()[1],
              QString::fromUtf8(
                  "TAG:evtInfoContri/contato ID:ID1123/softHouse(Lista de Software House) - "
                  "Número de ocorrências maior que o máximo permitido - Máximo 99."));
}

TEST(Identificador, GerarChaveReinf) {
    const QDateTime momento(QDate(2024, 6, 10), QTime(14, 30, 15));
    struct Caso {
        const char *nome;
        const char *inscricao;
        int sequencial;
        TtpInsc tipo;
        TContribuinte contribuinte;
        const char *esperado;
    };
    // The 36 characters are the letters ID, one digit for the registration type, 14 for the
    // registration, 14 for the date and time and 5 for the sequence. The contributor type decides
    // how much of the registration is taken: 8 characters for a legal entity, 11 for a person, 14
    // for a public body, with zeros filling the rest. A longer sequence keeps its last five
    // digits, so 123456 ends as 23456.
    const Caso casos[] = {
        {"pessoa jurídica: raiz e seis zeros", "12345678000195", 12, tiCNPJ, tcPessoaJuridica,
         "ID1123456780000002024061014301500012"},
        {"pessoa física: CPF e três zeros", "12345678909", 7, tiCPF, tcPessoaFisica,
         "ID2123456789090002024061014301500007"},
        {"órgão público: 14 dígitos", "12345678000195", 1, tiCNPJ, tcOrgaoPublico,
         "ID1123456780001952024061014301500001"},
        {"sequencial de seis dígitos", "12345678000195", 123456, tiCNPJ, tcPessoaJuridica,
         "ID1123456780000002024061014301523456"},
        {"CNPJ alfanumérico guarda as letras", "12ABC34501DE35", 3, tiCNPJ, tcPessoaJuridica,
         "ID112ABC3450000002024061014301500003"},
        {"pontuação descartada", "12.345.678/0001-95", 3, tiCNPJ, tcPessoaJuridica,
         "ID1123456000000002024061014301500003"},
    };
    for (const auto &c : casos) {
        const QString id = GerarChaveReinf(QString::fromLatin1(c.inscricao), c.sequencial, c.tipo,
                                           momento, c.contribuinte);
        EXPECT_EQ(id, QLatin1String(c.esperado)) << c.nome;
        EXPECT_EQ(id.size(), 36) << c.nome;
    }
}

TEST(Identificador, ZeroSequenceBecomesARandomOne) {
    const QDateTime momento(QDate(2024, 6, 10), QTime(14, 30, 15));
    QSet<QString> vistos;
    for (int i = 0; i < 20; ++i) {
        // The moment is fixed, so these identifiers can differ in the sequence alone. Twenty equal
        // draws are too unlikely to matter.
        const QString id = GerarChaveReinf("12345678000195", 0, tiCNPJ, momento);
        ASSERT_EQ(id.size(), 36);
        EXPECT_LE(id.right(5).toInt(), 99998);
        vistos.insert(id);
    }
    EXPECT_GT(vistos.size(), 1);
}

// The sequence of an event kept in a row comes from the row id, whichever builder
// loads it: a multiple of 100 000 is written "00000", never a random number.
TEST(Identificador, SequenceFromTheRowId) {
    const QDateTime momento(QDate(2024, 6, 10), QTime(14, 30, 15));
    // Row 100000 is the delicate one: its last five digits are 00000, but passing on a plain 0
    // would ask for a random sequence. The conversion has to hand over something other than 0 for
    // it.
    const struct {
        qint64 id;
        const char *sufixo;
    } casos[] = {{1, "00001"},      {99999, "99999"},  {100000, "00000"},
                 {200000, "00000"}, {100001, "00001"}, {1234567, "34567"}};
    for (const auto &c : casos) {
        // Repeating the call tells a fixed 00000 from a random draw that happened to match once.
        for (int vez = 0; vez < 3; ++vez) {
            const QString id =
                GerarChaveReinf("12345678000195", sequencialDoId(c.id), tiCNPJ, momento);
            EXPECT_EQ(id.right(5), QLatin1String(c.sufixo)) << c.id;
        }
    }
    EXPECT_EQ(sequencialDoId(0), 0); // no row: the identifier draws one
}

TEST(Tabelas, CodesByOrdinalAndBack) {
    EXPECT_EQ(codigo(tiCNO), QLatin1String("4"));
    EXPECT_EQ(codigo(ct99), QLatin1String("99"));
    EXPECT_EQ(codigo(siSemSuspensaoDaExigibilidade), QLatin1String("92"));
    EXPECT_EQ(codigo(icMercExterno), QLatin1String("9"));
    EXPECT_EQ(codigo(tiOutros), QLatin1String("99"));
    EXPECT_EQ(codigo(itdDescontoSimplMensal), QLatin1String("8"));
    EXPECT_EQ(codigo(caOutras), QLatin1String("11"));
    EXPECT_EQ(codigo(toAlteracao), QLatin1String("alteracao"));
    EXPECT_EQ(codigo(tiiNenhum), QString());
    EXPECT_EQ(deCodigo<TindSusp>("90"), siDecisaoDefinitivaAFavorDoContribuinte);
    // An unknown code gives an empty optional instead of a default member, so callers have to test
    // the result.
    EXPECT_FALSE(deCodigo<TindSusp>("06").has_value());
    EXPECT_EQ(TipoEventoToStr(TTipoEvento::teR4099), QLatin1String("R-4099"));
    EXPECT_EQ(SchemaReinfToStr(dadosTipoEvento(TTipoEvento::teR2055).schema),
              QLatin1String("evtAquisicaoProdRural"));
    // For R-2055 the schema name and the namespace stem differ by the number 2055, so one cannot
    // replace the other.
    EXPECT_EQ(QLatin1String(dadosTipoEvento(TTipoEvento::teR2055).namespaceStem),
              QLatin1String("evt2055AquisicaoProdRural"));
    EXPECT_EQ(VersaoReinfToDbl(v2_01_02), 2.22);
}

TEST(Tabelas, VersionStringOfAnEvent) {
    // Homologation with 1_05_01 is the one pair here written as another version. Production with
    // 1_05_01, or homologation with 1_05_00, keeps its own text.
    EXPECT_EQ(versaoEvento(v1_05_01, taHomologacao), QLatin1String("2_01_02"));
    EXPECT_EQ(versaoEvento(v1_05_01, taProducao), QLatin1String("1_05_01"));
    EXPECT_EQ(versaoEvento(v1_05_00, taHomologacao), QLatin1String("1_05_00"));
    EXPECT_EQ(versaoEvento(v2_01_01, taHomologacao), QLatin1String("2_01_01"));
}

TEST(Tabelas, KindFoundByTheFirstElementInTableOrder) {
    // evtFech is also the start of evtFechaEvPer, so a bare search for the shorter name first
    // would take this R-2099 document for an R-4099.
    EXPECT_EQ(tipoEventoDoXml("<Reinf><evtFechaEvPer id=\"x\"/></Reinf>"), TTipoEvento::teR2099);
    EXPECT_EQ(tipoEventoDoXml("<Reinf><evtFech id=\"x\"/></Reinf>"), TTipoEvento::teR4099);
    EXPECT_EQ(tipoEventoDoXml("<Reinf><evtRetPF id=\"x\"/></Reinf>"), TTipoEvento::teR4010);
    EXPECT_FALSE(tipoEventoDoXml("<Reinf><outro/></Reinf>").has_value());
}

TEST(Documentos, CheckDigits) {
    struct Caso {
        const char *numero;
        bool cnpj, valido;
    };
    // Repeated digits such as 11111111111 satisfy the check digit arithmetic and still have to be
    // refused. 123.456.789-09 is valid, so 12345678900 is wrong in its second check digit alone.
    const Caso casos[] = {
        {"12.345.678/0001-95", true, true}, // the demo company
        {"12345678000195", true, true},     {"12345678000194", true, false},
        {"11222333000181", true, true},     {"00000000000000", true, false},
        {"12ABC34501DE35", true, true}, // alphanumeric example of the notice
        {"12ABC34501DE36", true, false},    {"1234567800019", true, false},
        {"123.456.789-09", false, true},    {"11111111111", false, false},
        {"12345678900", false, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.cnpj ? cnpjValido(c.numero) : cpfValido(c.numero), c.valido) << c.numero;
}

TEST(Listas, IndexOutOfRangeIsAListError) {
    TComponenteReinf c;
    auto &r = c.Eventos().ReinfEventos;
    r.R2010.New();
    r.R4010.New();
    r.R4010.Add();
    EXPECT_EQ(r.Count(), 3);
    EXPECT_NO_THROW(r.R4010.Items(1));
    // Index 2 equals the size of the list, the first position past the end.
    EXPECT_THROW(r.R4010.Items(2), EListError);
    EXPECT_THROW(r.R2010.Items(-1), EListError);
    c.Eventos().Clear();
    EXPECT_EQ(r.Count(), 0);
}

TEST(Listas, RecordWithoutComponentIsRefused) {
    try {
        TevtServTom e(nullptr);
        // FAIL() returns from the test instead of throwing, so the handler below cannot swallow
        // it.
        FAIL();
    } catch (const EComponenteReinfException &e) {
        EXPECT_EQ(
            e.mensagem(),
            QString::fromUtf8("Parâmetro AComponenteReinf precisa ser do tipo TComponenteReinf."));
    }
}

TEST(Ini, BadInputGivesAClearError) {
    struct Caso {
        const char *ini;
        const char *erro;
    };
    // The message has to lead to the bad spot: the key with its value as typed, or the line number
    // counted from one, the section header included. 12,345 has a third decimal that is not zero
    // and is refused, as in TValor::deTexto.
    const Caso casos[] = {
        {"[evtServTom]\n[ideEvento]\nindRetif=5\n", "[ideEvento] indRetif=5"},
        {"[evtServTom]\n[idePrestServ]\nvlrTotalBruto=12,345\n", "vlrTotalBruto=12,345"},
        {"[evtServTom]\n[nfs1]\ndtEmissaoNF=10/05/2024\n", "dtEmissaoNF=10/05/2024"},
        {"[evtServTom]\nlinha sem igual\n", "Linha 2"},
        {"chave=fora\n", "fora de uma seção"},
        {"[outra]\nx=1\n", "nenhum evento"},
    };
    for (const auto &c : casos) {
        TComponenteReinf comp;
        try {
            comp.Eventos().LoadFromIni(QString::fromUtf8(c.ini));
            // Reached when the load did not throw. It records a failure without leaving the loop,
            // so the remaining rows still run.
            ADD_FAILURE() << c.ini;
        } catch (const EIniReinfException &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.erro))) << e.what();
        }
    }
}

} // namespace
