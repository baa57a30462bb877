// What the writers make of the records: the branches on version, contributor type,
// mode and empty values.

#include "Apoio.h"

#include <gtest/gtest.h>

using namespace reinf;

namespace {

// Fills event records, generates their XML and checks fragments of the text or of the alerts. A
// test adds a record through ev(), sets its fields and calls gerar(), which runs GerarXML() and
// hands back XML(). The component c holds both the lists and the settings; googletest builds a new
// fixture for each test, so a changed version or contributor type does not reach another test, but
// within one it holds for what is generated afterwards. Calling gerar() again on the same record
// shows the effect of a single changed field.
class Leiautes : public ::testing::Test {
protected:
    TComponenteReinf c;
    void SetUp() override { c.Configuracoes.Geral.VersaoDF = v2_01_02; }
    TReinfEventos &ev() { return c.Eventos().ReinfEventos; }
    static void contribuinte(TReinfEvento &e) {
        e.ideContri.TpInsc = tiCNPJ;
        e.ideContri.NrInsc = "12345678000195";
        // A sequence other than zero makes the identifier end in a known 00001 instead of a random
        // number.
        e.Sequencial = 1;
    }
    static QString gerar(TReinfEvento &e) {
        // A fatal assertion cannot be used in a function that returns a value, so after a failure
        // the test goes on with whatever XML() gives.
        EXPECT_TRUE(e.GerarXML());
        return e.XML();
    }
};

TEST_F(Leiautes, EnvelopeNamespaceAndIdentifier) {
    auto &e = ev().R2098.New().evtReabreEvPer();
    contribuinte(e);
    e.IdeEvento.PerApur = "2024-05";
    e.IdeEvento.VerProc = "1.0";
    const QString xml = gerar(e);
    // The expected start stops after the registration, 12345678 and six zeros, because the date
    // and time that follow change from run to run.
    EXPECT_TRUE(xml.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"http://www.reinf.esocial.gov.br/"
        "schemas/evtReabreEvPer/v2_01_02\"><evtReabreEvPer id=\"ID112345678000000"))
        << xml.toStdString();
    EXPECT_TRUE(xml.endsWith("</evtReabreEvPer></Reinf>"));
    EXPECT_FALSE(xml.contains('\n'));
    EXPECT_TRUE(xml.contains("<ideContri><tpInsc>1</tpInsc><nrInsc>12345678</nrInsc></ideContri>"));
    EXPECT_TRUE(
        xml.contains("<ideEvento><perApur>2024-05</perApur><tpAmb>1</tpAmb><procEmi>1</procEmi>"));
    EXPECT_FALSE(xml.contains("indRetif"));
    EXPECT_EQ(e.Id.size(), 36);
    EXPECT_TRUE(e.Id.endsWith("00001"));
}

TEST_F(Leiautes, IdentifierIsKeptWhenGeneratedAgain) {
    auto &e = ev().R2098.New().evtReabreEvPer();
    contribuinte(e);
    // This identifier differs from what the record would produce: Sequencial is 1, so a rebuilt
    // one would end in 00001, not 12345.
    e.Id = "ID1123456780000002020010100000012345";
    gerar(e);
    EXPECT_EQ(e.Id, QLatin1String("ID1123456780000002020010100000012345"));
    EXPECT_TRUE(e.XML().contains("id=\"ID1123456780000002020010100000012345\""));
}

TEST_F(Leiautes, HomologationUnder1_05_01WritesTheNewerNamespace) {
    struct Caso {
        TTipoAmbiente ambiente;
        TVersaoReinf versao;
        const char *ns;
        const char *schema;
    };
    // Homologation with 1_05_01 moves both the namespace and the schema file to 2_01_02.
    // Production with the same version, and homologation with 1_04_00, keep their own.
    const Caso casos[] = {
        {taHomologacao, v1_05_01, "evtInfoCPRB/v2_01_02", "evtInfoCPRB-v2_01_02.xsd"},
        {taProducao, v1_05_01, "evtInfoCPRB/v1_05_01", "evtInfoCPRB-v1_05_01.xsd"},
        {taHomologacao, v1_04_00, "evtInfoCPRB/v1_04_00", "evtInfoCPRB-v1_04_00.xsd"}};
    for (const auto &k : casos) {
        c.Configuracoes.WebServices.Ambiente = k.ambiente;
        c.Configuracoes.Geral.VersaoDF = k.versao;
        auto &e = ev().R2060.New().evtCPRB();
        contribuinte(e);
        const QString xml = gerar(e);
        EXPECT_TRUE(xml.contains(QLatin1String(k.ns))) << k.ns;
        EXPECT_TRUE(
            xml.contains(k.ambiente == taHomologacao ? "<tpAmb>2</tpAmb>" : "<tpAmb>1</tpAmb>"));
        EXPECT_TRUE(e.arquivoSchema(e.versaoString()).endsWith(QLatin1String(k.schema)));
    }
}

TEST_F(Leiautes, IdeContriByContributorType) {
    struct Caso {
        TContribuinte tipo;
        TtpInsc insc;
        const char *numero, *nrInsc, *id;
    };
    // Contributor type and registration type act separately. In the last row a legal entity with a
    // CPF writes all 11 digits in nrInsc, while the identifier still takes 8 digits and six zeros.
    // With a CNPJ the legal entity is cut to 8 in both places, and a public body keeps all 14 in
    // both.
    const Caso casos[] = {
        {tcPessoaJuridica, tiCNPJ, "12345678000195", "12345678", "ID112345678000000"},
        {tcPessoaFisica, tiCPF, "12345678909", "12345678909", "ID212345678909000"},
        {tcOrgaoPublico, tiCNPJ, "12345678000195", "12345678000195", "ID112345678000195"},
        {tcPessoaJuridica, tiCPF, "12345678909", "12345678909", "ID212345678000000"},
    };
    for (const auto &k : casos) {
        c.Configuracoes.Geral.TipoContribuinte = k.tipo;
        auto &e = ev().R2098.New().evtReabreEvPer();
        e.ideContri.TpInsc = k.insc;
        e.ideContri.NrInsc = k.numero;
        const QString xml = gerar(e);
        EXPECT_TRUE(xml.contains(QStringLiteral("<nrInsc>%1</nrInsc>").arg(k.nrInsc))) << k.numero;
        EXPECT_TRUE(e.Id.startsWith(QLatin1String(k.id))) << e.Id.toStdString();
    }
}

TEST_F(Leiautes, NatJurWritesInfoComplContriOnlyWhenGiven) {
    auto &e = ev().R2098.New().evtReabreEvPer();
    contribuinte(e);
    EXPECT_FALSE(gerar(e).contains("infoComplContri"));
    // The group appears once natJur has text, and sits inside ideContri right after nrInsc.
    e.ideContri.infoComplContri.natJur = "2062";
    EXPECT_TRUE(gerar(e).contains(
        "<nrInsc>12345678</nrInsc><infoComplContri><natJur>2062</natJur></infoComplContri>"));
}

TEST_F(Leiautes, IndRetifOriginalWritesNoReceipt) {
    auto &e = ev().R2010.New().evtServTom();
    contribuinte(e);
    // The receipt stays filled in both passes, so IndRetif alone decides whether nrRecibo is
    // written.
    e.IdeEvento.NrRecibo = "1-2-3";
    e.IdeEvento.IndRetif = trOriginal;
    EXPECT_FALSE(gerar(e).contains("nrRecibo"));
    e.IdeEvento.IndRetif = trRetificacao;
    // perApur was not filled; it still appears, as an empty element between the receipt and what
    // follows.
    EXPECT_TRUE(gerar(e).contains("<indRetif>2</indRetif><nrRecibo>1-2-3</nrRecibo><perApur/>"));
}

TEST_F(Leiautes, R1000ByModeAndVersion) {
    auto &e = ev().R1000.New().evtInfoContri();
    contribuinte(e);
    auto &info = e.infoContribuinte;
    info.idePeriodo.IniValid = "2023-01";
    info.infoCadastro().indUniao = "1";
    info.infoCadastro().dtObito = QDate(2024, 1, 2);
    info.infoCadastro().Contato.nmCtt = "Ana";

    // Exclusion writes the period and nothing of the register data filled above.
    e.ModoLancamento = toExclusao;
    QString xml = gerar(e);
    EXPECT_TRUE(xml.contains("<infoContri><exclusao><idePeriodo><iniValid>2023-01</iniValid></"
                             "idePeriodo></exclusao></infoContri>"))
        << xml.toStdString();

    e.ModoLancamento = toInclusao;
    xml = gerar(e);
    EXPECT_TRUE(xml.contains("<inclusao><idePeriodo>"));
    // The fragment also fixes the order of the fields. indSitPJ is written although the test never
    // sets it, whereas dtTransfFinsLucr, also not set, is left out.
    EXPECT_TRUE(xml.contains(
        "<indSitPJ>0</indSitPJ><indUniao>1</indUniao><dtObito>2024-01-02</dtObito><contato>"));
    EXPECT_FALSE(xml.contains("dtTransfFinsLucr"));

    // The record still holds indUniao and dtObito; the older version alone makes the writer skip
    // them.
    c.Configuracoes.Geral.VersaoDF = v1_05_01;
    xml = gerar(e);
    EXPECT_FALSE(xml.contains("indUniao"));
    EXPECT_FALSE(xml.contains("dtObito"));

    e.ideContri.TpInsc = tiCPF;
    e.ideContri.NrInsc = "12345678909";
    EXPECT_FALSE(gerar(e).contains("indSitPJ"));
}

TEST_F(Leiautes, R1000NewValidityOnlyInAlterationWhenItExists) {
    auto &e = ev().R1000.New().evtInfoContri();
    contribuinte(e);
    e.infoContribuinte.idePeriodo.IniValid = "2023-01";
    e.ModoLancamento = toAlteracao;
    // Even in alteration mode, a new validity that was not filled leaves no empty element behind.
    EXPECT_FALSE(gerar(e).contains("novaValidade"));
    e.infoContribuinte.novaValidade().IniValid = "2024-05";
    EXPECT_TRUE(gerar(e).contains(
        "</infoCadastro><novaValidade><iniValid>2024-05</iniValid></novaValidade></alteracao>"));
    // The new validity is still in the record, yet inclusion ignores it.
    e.ModoLancamento = toInclusao;
    EXPECT_FALSE(gerar(e).contains("novaValidade"));
}

TEST_F(Leiautes, R1000SoftwareHouseLimitAndEfr) {
    auto &e = ev().R1000.New().evtInfoContri();
    contribuinte(e);
    // One entry above the limit of 99, the smallest count that has to raise the alert.
    for (int i = 0; i < 100; ++i)
        e.infoContribuinte.infoCadastro().SoftwareHouse.New().cnpjSoftHouse = "11222333000181";
    gerar(e);
    EXPECT_TRUE(
        e.Alertas.contains(QString::fromUtf8("Lista de Software House) - Número de ocorrências "
                                             "maior que o máximo permitido - Máximo 99.")));
    // Both fields are filled before the first check, but the group waits until the contributor
    // type is a public body.
    auto &efr = e.infoContribuinte.infoCadastro().infoEFR;
    efr.ideEFR = tpSim;
    efr.PossuiNaturezaJuridicaNaRegra = true;
    EXPECT_FALSE(gerar(e).contains("infoEFR"));
    c.Configuracoes.Geral.TipoContribuinte = tcOrgaoPublico;
    EXPECT_TRUE(gerar(e).contains("<infoEFR><ideEFR>S</ideEFR></infoEFR></infoCadastro>"));
}

TEST_F(Leiautes, R1070SuspensionCodeAndCourtId) {
    struct CasoSusp {
        const char *codigo, *xml;
    };
    // A null xml means that codSusp must be absent: zero, text that is not a number and a negative
    // number all count as no code. A real code is padded to 14 digits, 123 to 00000000000123.
    const CasoSusp susp[] = {{"0", nullptr},
                             {"abc", nullptr},
                             {"-5", nullptr},
                             {"123", "<codSusp>00000000000123</codSusp>"}};
    for (const auto &k : susp) {
        auto &e = ev().R1070.New().evtTabProcesso();
        contribuinte(e);
        e.infoProcesso.ideProcesso.infoSusp.New().codSusp = k.codigo;
        const QString xml = gerar(e);
        if (k.xml)
            EXPECT_TRUE(xml.contains(QLatin1String(k.xml))) << k.codigo;
        else
            EXPECT_FALSE(xml.contains("codSusp")) << k.codigo;
    }
    struct CasoVara {
        TVersaoReinf versao;
        const char *xml;
    };
    // idVara has two digits in the rows up to 1_03_02 and four from 1_04_00 on. The input carries
    // spaces around the 7, which have to be trimmed before the zeros are added.
    const CasoVara varas[] = {{v1_03_00, "<idVara>07</idVara>"},
                              {v1_03_02, "<idVara>07</idVara>"},
                              {v1_04_00, "<idVara>0007</idVara>"},
                              {v2_01_02, "<idVara>0007</idVara>"}};
    for (const auto &k : varas) {
        c.Configuracoes.Geral.VersaoDF = k.versao;
        auto &e = ev().R1070.New().evtTabProcesso();
        contribuinte(e);
        e.infoProcesso.ideProcesso.tpProc = tpJudicial;
        e.infoProcesso.ideProcesso.DadosProcJud.idVara = " 7 ";
        e.infoProcesso.ideProcesso.DadosProcJud.codMunic = 3550308;
        EXPECT_TRUE(gerar(e).contains(QLatin1String(k.xml))) << k.xml;
        // The court data stay in the record; the administrative type keeps the group out of the
        // XML.
        e.infoProcesso.ideProcesso.tpProc = tpAdministrativo;
        EXPECT_FALSE(gerar(e).contains("dadosProcJud"));
    }
}

TEST_F(Leiautes, R1070ExclusionWritesOnlyTheIdentification) {
    auto &e = ev().R1070.New().evtTabProcesso();
    contribuinte(e);
    auto &p = e.infoProcesso.ideProcesso;
    p.tpProc = tpJudicial;
    p.nrProc = "123";
    p.IniValid = "2023-01";
    p.infoSusp.New().codSusp = "1";
    e.ModoLancamento = toExclusao;
    EXPECT_TRUE(gerar(e).contains("<exclusao><ideProcesso><tpProc>2</tpProc><nrProc>123</"
                                  "nrProc><iniValid>2023-01</iniValid></ideProcesso></exclusao>"));
    // The exclusion leaves the suspension out of the XML but not out of the record, so generating
    // again in another mode can still use it.
    EXPECT_EQ(p.infoSusp.Count(), 1);
}

TEST_F(Leiautes, R2010OptionalAndRequiredAmounts) {
    auto &e = ev().R2010.New().evtServTom();
    contribuinte(e);
    auto &p = e.infoServTom.ideEstabObra.idePrestServ;
    p.vlrTotalBruto = 100.5;
    const QString xml = gerar(e);
    // The base and the principal withholding appear as 0,00 although they were not filled, while
    // the additional withholding disappears at zero.
    EXPECT_TRUE(xml.contains(
        "<vlrTotalBruto>100,50</vlrTotalBruto><vlrTotalBaseRet>0,00</"
        "vlrTotalBaseRet><vlrTotalRetPrinc>0,00</vlrTotalRetPrinc><indCPRB>0</indCPRB>"))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains("vlrTotalRetAdic"));
}

TEST_F(Leiautes, R2010RepetitionAlerts) {
    auto &e = ev().R2010.New().evtServTom();
    contribuinte(e);
    auto &p = e.infoServTom.ideEstabObra.idePrestServ;
    auto &nf = p.nfs.New();
    // Each list gets one entry more than its limit, 10 against 9 here and 51 against 50 below. Too
    // many entries raise alerts, yet GerarXML() still has to return true, as gerar() checks.
    for (int i = 0; i < 10; ++i)
        nf.infoTpServ.New();
    for (int i = 0; i < 51; ++i)
        p.infoProcRetAd.New();
    gerar(e);
    EXPECT_TRUE(e.Alertas.contains(QString::fromUtf8("Máximo 9.")));
    EXPECT_TRUE(e.Alertas.contains(QString::fromUtf8("Máximo 50.")));
    EXPECT_TRUE(e.XML().contains("</infoTpServ></nfs><infoProcRetAd>"));
}

TEST_F(Leiautes, R2055ProducerOption) {
    auto &e = ev().R2055.New().evtAqProd();
    contribuinte(e);
    auto &a = e.infoAquisProd.ideEstabAdquir;
    a.nrInscProd = "12345678909";
    EXPECT_FALSE(gerar(e).contains("indOpcCP"));
    // The option is written once it has text, directly after the registration of the producer.
    a.indOpcCP = "S";
    EXPECT_TRUE(gerar(e).contains("<nrInscProd>12345678909</nrInscProd><indOpcCP>S</indOpcCP>"));
    a.detAquis.New().infoProcJud.New().nrProc = "999";
    // The field nrProc comes out under the tag nrProcJud.
    EXPECT_TRUE(gerar(e).contains("<infoProcJud><nrProcJud>999</nrProcJud>"));
}

TEST_F(Leiautes, R2099ClosingFlagsByPeriodAndVersion) {
    struct Caso {
        const char *periodo;
        TVersaoReinf versao;
        bool aquis, pgtos;
    };
    // In these rows evtPgtos needs both a version up to 1_05_00 and a period up to 2018-10: the
    // 2018-11 row fails on the period, the 1_05_01 row with 2018-09 on the version. evtAquis
    // follows the version and starts with 1_05_00, even for period 2018-09 under 1_05_01.
    const Caso casos[] = {{"2018-09", v1_04_00, false, true}, {"2018-10", v1_05_00, true, true},
                          {"2018-11", v1_05_00, true, false}, {"2018-09", v1_05_01, true, false},
                          {"2018-09", v2_01_02, true, false}, {"2018-09", v1_03_00, false, true}};
    for (const auto &k : casos) {
        c.Configuracoes.Geral.VersaoDF = k.versao;
        auto &e = ev().R2099.New().evtFechaEvPer();
        contribuinte(e);
        e.IdeEvento.PerApur = k.periodo;
        e.infoFech.compSemMovto = "2018-01";
        const QString xml = gerar(e);
        EXPECT_EQ(xml.contains("<evtAquis>"), k.aquis) << k.periodo << " " << k.versao;
        EXPECT_EQ(xml.contains("<evtPgtos>"), k.pgtos) << k.periodo << " " << k.versao;
        // compSemMovto is filled in every row and appears under the same condition as evtPgtos.
        EXPECT_EQ(xml.contains("<compSemMovto>2018-01</compSemMovto>"), k.pgtos);
    }
}

TEST_F(Leiautes, ResponsibleNeedsNameAndCpf) {
    struct Caso {
        const char *nome, *cpf;
        bool escrito;
    };
    // A name without a CPF, or the reverse, drops the whole group instead of writing half of it.
    // R-2099 and R-4099 have to agree on this.
    const Caso casos[] = {
        {"Ana", "", false}, {"", "12345678909", false}, {"Ana", "12345678909", true}};
    for (const auto &k : casos) {
        auto &a = ev().R2099.New().evtFechaEvPer();
        a.ideRespInf.nmResp = k.nome;
        a.ideRespInf.cpfResp = k.cpf;
        EXPECT_EQ(gerar(a).contains("ideRespInf"), k.escrito);
        auto &b = ev().R4099.New().evtFech();
        b.ideRespInf.nmResp = k.nome;
        b.ideRespInf.cpfResp = k.cpf;
        EXPECT_EQ(gerar(b).contains("ideRespInf"), k.escrito);
    }
}

TEST_F(Leiautes, R4010CompetenceAndVersionBranches) {
    struct Caso {
        TVersaoReinf versao;
        const char *indDecTerc;
        QDate compFP;
        const char *comp; // nullptr: no compFP
        bool v2102;
    };
    // With indDecTerc at S the competence is reduced to the year, so 2024-12-20 gives 2024;
    // otherwise it keeps year and month, 2024-05. The second fragment runs straight into
    // vlrRendBruto, which proves that an empty indDecTerc writes nothing. A null date leaves
    // compFP out.
    const Caso casos[] = {
        {v2_01_02, "S", QDate(2024, 12, 20), "<compFP>2024</compFP><indDecTerc>S</indDecTerc>",
         true},
        {v2_01_02, "", QDate(2024, 5, 1), "<compFP>2024-05</compFP><vlrRendBruto>", true},
        {v2_01_02, "", QDate(), nullptr, true},
        {v2_01_01, "", QDate(2024, 5, 1), "<compFP>2024-05</compFP>", false}};
    for (const auto &k : casos) {
        c.Configuracoes.Geral.VersaoDF = k.versao;
        auto &e = ev().R4010.New().evtRetPF();
        contribuinte(e);
        auto &b = e.ideEstab.ideBenef;
        b.ideEvtAdic = "1";
        auto &g = b.idePgto.New();
        g.natRend = "10001";
        // Group and payment both have a field named observ, so different texts let the checks tell
        // them apart. The one of the payment needs 2_01_02, like ideEvtAdic and dtEscrCont; the
        // one of the group is written under 2_01_01 too.
        g.observ = "observacao do grupo";
        auto &p = g.infoPgto.New();
        p.indDecTerc = k.indDecTerc;
        p.compFP = k.compFP;
        p.dtEscrCont = QDate(2024, 5, 31);
        p.observ = "observacao do pagamento";
        const QString xml = gerar(e);
        if (k.comp)
            EXPECT_TRUE(xml.contains(QLatin1String(k.comp))) << xml.toStdString();
        else
            EXPECT_FALSE(xml.contains("compFP"));
        EXPECT_EQ(xml.contains("<ideEvtAdic>1</ideEvtAdic>"), k.v2102);
        EXPECT_EQ(xml.contains("<dtEscrCont>"), k.v2102);
        EXPECT_EQ(xml.contains("observacao do pagamento"), k.v2102);
        EXPECT_TRUE(xml.contains("<observ>observacao do grupo</observ>"));
    }
}

TEST_F(Leiautes, R4010OptionalGroups) {
    auto &e = ev().R4010.New().evtRetPF();
    contribuinte(e);
    auto &p = e.ideEstab.ideBenef.idePgto.New().infoPgto.New();
    // These fields are filled while the one that opens their group is still missing: qtdMesesRRA
    // for infoRRA and frmTribut for infoPgtoExt. None of them may reach the XML yet.
    p.infoRRA.descRRA = "x";
    p.infoRRA.despProcJud.vlrDespAdvogados = 10;
    p.infoRRA.despProcJud.ideAdv.New().nrInscAdv = "12345678909";
    p.infoPgtoExt.nifBenef = "N1";
    p.infoPgtoExt.endExt.cidade = "Lisboa";
    QString xml = gerar(e);
    EXPECT_FALSE(xml.contains("infoRRA"));
    EXPECT_FALSE(xml.contains("infoPgtoExt"));
    EXPECT_FALSE(xml.contains("infoProcJud"));
    p.infoRRA.qtdMesesRRA = 3;
    p.infoPgtoExt.frmTribut = "10";
    xml = gerar(e);
    EXPECT_TRUE(xml.contains("<infoRRA>"));
    // A lawyer and the lawyer's fees are present but do not open the expenses group; vlrDespCustas
    // does, further down.
    EXPECT_FALSE(xml.contains("despProcJud"));
    EXPECT_FALSE(xml.contains("ideAdv"));
    // The test does not set indNIF, which comes out as 1. The address is absent because the city
    // alone does not open endExt; codPostal does so later.
    EXPECT_TRUE(xml.contains("<infoPgtoExt><indNIF>1</indNIF><nifBenef>N1</nifBenef><frmTribut>10</"
                             "frmTribut></infoPgtoExt>"));
    p.infoRRA.despProcJud.vlrDespCustas = 1;
    p.infoPgtoExt.endExt.codPostal = "123";
    xml = gerar(e);
    EXPECT_TRUE(xml.contains("<despProcJud><vlrDespCustas>1,00</"
                             "vlrDespCustas><vlrDespAdvogados>10,00</vlrDespAdvogados><ideAdv>"));
    EXPECT_TRUE(xml.contains("<endExt><cidade>Lisboa</cidade><codPostal>123</codPostal></endExt>"));
}

TEST_F(Leiautes, R4010ExemptIncomeReportDateOnlyForPensions) {
    auto &e = ev().R4010.New().evtRetPF();
    contribuinte(e);
    auto &p = e.ideEstab.ideBenef.idePgto.New().infoPgto.New();
    auto &r = p.rendIsento.New();
    // The report date is filled in both passes, so tpIsencao alone decides whether it is written.
    r.dtLaudo = QDate(2020, 1, 1);
    r.tpIsencao = tiAbono;
    EXPECT_FALSE(gerar(e).contains("dtLaudo"));
    r.tpIsencao = tiPensaoAposentadoria;
    EXPECT_TRUE(gerar(e).contains(
        "<tpIsencao>6</tpIsencao><vlrIsento>0,00</vlrIsento><dtLaudo>2020-01-01</dtLaudo>"));
}

TEST_F(Leiautes, R4020ImmunityAndWithholdings) {
    auto &e = ev().R4020.New().evtRetPJ();
    contribuinte(e);
    auto &b = e.ideEstab.ideBenef;
    auto &p = b.idePgto.New().infoPgto.New();
    p.retencoes.vlrBaseIR = 1000; // a base alone does not make the group
    QString xml = gerar(e);
    EXPECT_FALSE(xml.contains("isenImun"));
    EXPECT_FALSE(xml.contains("retencoes"));
    b.isenImun = tiiEducacao;
    // A withheld amount opens the group, and the base filled earlier is then written with it.
    // Withholdings left at zero stay out.
    p.retencoes.vlrCofins = 30;
    xml = gerar(e);
    EXPECT_TRUE(xml.contains("<isenImun>2</isenImun>"));
    EXPECT_TRUE(xml.contains(
        "<retencoes><vlrBaseIR>1000,00</vlrBaseIR><vlrCofins>30,00</vlrCofins></retencoes>"));
}

TEST_F(Leiautes, R4040AndR4080RepetitionLimits) {
    auto &e = ev().R4040.New().evtBenefNId();
    contribuinte(e);
    auto &n = e.ideEstab.ideNat.New();
    // One entry past the limit of 31; the R-4080 part does the same with 101 against 100.
    for (int i = 0; i < 32; ++i)
        n.infoPgto.New();
    gerar(e);
    EXPECT_TRUE(e.Alertas.contains(QString::fromUtf8("Máximo 31.")));
    auto &r = ev().R4080.New().evtRetRec();
    contribuinte(r);
    for (int i = 0; i < 101; ++i)
        r.ideEstab.ideFont.ideRend.New();
    gerar(r);
    EXPECT_TRUE(r.Alertas.contains(QString::fromUtf8("Máximo 100.")));
}

TEST_F(Leiautes, R4099ClosingOrReopening) {
    auto &e = ev().R4099.New().evtFech();
    contribuinte(e);
    // A record left untouched means closing, fechRet 0, so a reopening has to be asked for.
    EXPECT_TRUE(gerar(e).contains("<infoFech><fechRet>0</fechRet></infoFech>"));
    e.infoFech.fechRet = tfrReabertura;
    EXPECT_TRUE(gerar(e).contains("<infoFech><fechRet>1</fechRet></infoFech>"));
}

TEST_F(Leiautes, IniExamplesRoundTripIntoTheRecords) {
    auto &e = c.Eventos().LoadFromIni(teste::exemploIni("R-4010"));
    // LoadFromIni() returns the loaded event as its base type. A reference cast to the wrong type
    // throws std::bad_cast, so an example read as another event fails here.
    auto &r = dynamic_cast<TevtRetPF &>(e);
    EXPECT_EQ(r.Sequencial, 30);
    const auto &p = r.ideEstab.ideBenef.idePgto[0].infoPgto[0];
    // Amounts are compared in whole centavos, 50564 for 505,64, so no binary rounding enters the
    // check.
    EXPECT_EQ(p.vlrIR.emCentavos(), 50564);
    EXPECT_EQ(p.compFP, QDate(2024, 5, 1));
    EXPECT_EQ(p.percSCP, 12.5);
    EXPECT_EQ(p.detDed[0].benefPen[0].vlrDepen.emCentavos(), 18959);
    EXPECT_EQ(p.infoRRA.despProcJud.ideAdv[0].nrInscAdv, QLatin1String("12345678909"));
    EXPECT_EQ(p.infoProcJud.despProcJud.ideAdv[0].tpInscAdv, tiCNPJ);
    EXPECT_EQ(p.infoProcRet[0].dedSusp[0].benefPen[0].vlrDepenSusp.emCentavos(), 10000);
    EXPECT_EQ(
        r.ideEstab.ideBenef.ideOpSaude[0].infoDependPl[0].infoReembDep[0].vlrReembAnt.emCentavos(),
        1000);
    EXPECT_EQ(r.ideEstab.ideBenef.ideDep[0].relDep, ttdFilhoOuEnteado);

    auto &m = dynamic_cast<TevtInfoContri &>(c.Eventos().LoadFromIni(teste::exemploIni("R-1000")));
    EXPECT_EQ(m.ModoLancamento, toAlteracao);
    // existe() asks whether the group is present without going through novaValidade(), the call
    // used elsewhere to fill it.
    EXPECT_TRUE(m.infoContribuinte.novaValidade.existe());
    EXPECT_EQ(m.infoContribuinte.infoCadastro().classTrib, ct99);
    EXPECT_EQ(m.infoContribuinte.infoCadastro().SoftwareHouse.Count(), 1);
    // The second load did not replace the first: both events are in the lists.
    EXPECT_EQ(ev().Count(), 2);
}

} // namespace
