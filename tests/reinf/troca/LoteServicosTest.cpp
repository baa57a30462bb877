// The batch documents of both generations, the service table and the URL
// resolution by version, and the errors of a step that cannot start.

#include "reinf/troca/LoteEventos.h"
#include "reinf/troca/ServicosReinf.h"
#include "reinf/troca/WebServices.h"

#include <gtest/gtest.h>

using namespace reinf;

namespace {

// Carries an XML declaration and a signature, so the batch tests can check that the declaration is
// dropped when the event is embedded.
const QString Evento1 = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"http://www.reinf.esocial.gov.br/"
    "schemas/evtInfoContribuinte/v2_01_02\"><evtInfoContri "
    "id=\"ID1123456780000002024030510111200001"
    "\"><x/></evtInfoContri><Signature/></Reinf>");
// Has no declaration or signature. Its event element is evtTabProcesso, which the splitting test
// expects back as teR1070, and its id differs from the first one in the last digit alone.
const QString Evento2 = QStringLiteral(
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtTabProcesso/v2_01_02\">"
    "<evtTabProcesso id=\"ID1123456780000002024030510111200002\"><y/></evtTabProcesso></Reinf>");

} // namespace

// Fixes which built-in address answers for an environment, service and version. The consultation
// at 1.50 and 1.51 shares one address and 1.32 gets an older one, while 1.20 lies below what the
// table covers and gives an empty text. An unknown service also gives an empty text, not an
// exception. The lower-case service name checks that letter case does not matter.
TEST(ServicosReinf, UrlPorVersao) {
    const TServicosReinf t = TServicosReinf::deTexto(TServicosReinf::textoPadrao());
    struct Caso {
        TTipoAmbiente ambiente;
        const char *servico;
        double versao;
        const char *url;
    } casos[] = {
        {taProducao, "EnviarLoteEventos", 2.22,
         "https://reinf.receita.economia.gov.br/recepcao/lotes"},
        {taProducao, "ConsultarLoteEventos", 2.21,
         "https://reinf.receita.economia.gov.br/consulta"},
        {taHomologacao, "EnviarLoteEventos", 2.22,
         "https://pre-reinf.receita.economia.gov.br/recepcao/lotes"},
        {taProducao, "ConsultarLoteEventos", 1.51,
         "https://reinf.receita.fazenda.gov.br/WsREINFConsultas/ConsultasReinf.svc"},
        {taProducao, "ConsultarLoteEventos", 1.50,
         "https://reinf.receita.fazenda.gov.br/WsREINFConsultas/ConsultasReinf.svc"},
        {taProducao, "ConsultarLoteEventos", 1.32,
         "https://reinf.receita.fazenda.gov.br/WsREINF/ConsultasReinf.svc"},
        {taProducao, "EnviarLoteEventos", 1.30,
         "https://reinf.receita.fazenda.gov.br/RecepcaoLoteReinf.svc"},
        {taHomologacao, "enviarloteeventos", 1.40,
         "https://preprodefdreinf.receita.fazenda.gov.br/WsREINF/RecepcaoLoteReinf.svc"},
        {taProducao, "EnviarLoteEventos", 1.20, ""},
        {taProducao, "ConsultarReciboEvento", 2.22, ""},
    };
    // A mismatch does not stop the loop, so the streamed service and version are what tell which
    // row failed.
    for (const Caso &c : casos)
        EXPECT_EQ(t.url(c.ambiente, QString::fromLatin1(c.servico), c.versao),
                  QString::fromLatin1(c.url))
            << c.servico << " " << c.versao;
}

// Order of precedence in a table given as text: the key of the exact version, then the greatest
// version not above it, then the key without a version.
TEST(ServicosReinf, ChaveExataNomeSoltoEArquivo) {
    const TServicosReinf t = TServicosReinf::deTexto(QStringLiteral(
        "; comentário\n[Reinf_P]\nEnviarLoteEventos_2.10=https://a/2.10\n"
        "ENVIARLOTEEVENTOS_2.22=https://a/exata\nEnviarLoteEventos_2.21=\n"
        "ConsultarLoteEventos=https://a/solta\nConsultarLoteEventos_3.00=https://a/futura\n"));
    // The key is in capitals in the text, so the exact match must ignore letter case.
    EXPECT_EQ(t.url(taProducao, "EnviarLoteEventos", 2.22), "https://a/exata");
    // An empty exact key is passed over, but it is still the greatest
    // version not above the one asked for: no URL.
    EXPECT_EQ(t.url(taProducao, "EnviarLoteEventos", 2.21), "");
    // Of 2.10, 2.21 and 2.22, only 2.10 is not above 2.15, so its address is used.
    EXPECT_EQ(t.url(taProducao, "EnviarLoteEventos", 2.15), "https://a/2.10");
    // The one versioned key, 3.00, is above 2.22 and cannot serve, which leaves the key without a
    // version.
    EXPECT_EQ(t.url(taProducao, "ConsultarLoteEventos", 2.22), "https://a/solta");
    // The text has no section for this environment, and the production address must not be
    // borrowed for it.
    EXPECT_EQ(t.url(taHomologacao, "EnviarLoteEventos", 2.22), "");

    // REINF_SERVICOS names a file that replaces the built-in table. A file that cannot be read
    // must raise an error, since a silent return to the built-in addresses would hide a wrong
    // configuration.
    qputenv("REINF_SERVICOS", "/nao/existe/servicos.ini");
    EXPECT_THROW(TServicosReinf::carregar(), Erro);
    // The environment belongs to the whole process, so the variable has to go before the next load
    // and before other tests run. EXPECT_THROW does not leave the function when it fails, so this
    // line is still reached.
    qunsetenv("REINF_SERVICOS");
    EXPECT_EQ(TServicosReinf::carregar().url(taProducao, "EnviarLoteEventos", 2.22),
              "https://reinf.receita.economia.gov.br/recepcao/lotes");
}

// The kind of registration follows from the count of significant characters: 14 give tpInsc 1 and
// keep the first 8, 11 give tpInsc 2 and are kept whole. For example 12.ABC.345/01DE-35 becomes
// 12ABC34501DE35 and then 12ABC345.
TEST(LoteEventos, AssincronoDeContribuintePessoaJuridicaEFisica) {
    struct Caso {
        const char *id;
        const char *cabecalho;
    } casos[] = {
        {"12345678000195", "<ideContribuinte><tpInsc>1</tpInsc><nrInsc>12345678</nrInsc>"},
        {"12345678909", "<ideContribuinte><tpInsc>2</tpInsc><nrInsc>12345678909</nrInsc>"},
        // with punctuation, and an alphanumeric CNPJ: told apart by its significant characters
        {"12.345.678/0001-95", "<ideContribuinte><tpInsc>1</tpInsc><nrInsc>12345678</nrInsc>"},
        {"12ABC34501DE35", "<ideContribuinte><tpInsc>1</tpInsc><nrInsc>12ABC345</nrInsc>"},
        {"12.ABC.345/01DE-35", "<ideContribuinte><tpInsc>1</tpInsc><nrInsc>12ABC345</nrInsc>"},
        {"123.456.789-09", "<ideContribuinte><tpInsc>2</tpInsc><nrInsc>12345678909</nrInsc>"},
    };
    for (const Caso &c : casos) {
        TLoteEventos l;
        // Version 2_01_02 selects the asynchronous envelope, whose header names the contributor.
        l.GerarXML({Evento1}, v2_01_02, QString::fromLatin1(c.id));
        EXPECT_TRUE(l.XML.startsWith(
            "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventosAssincrono/"
            "v1_00_00\"><envioLoteEventos>"))
            << l.XML.toStdString();
        EXPECT_TRUE(l.XML.contains(QString::fromLatin1(c.cabecalho))) << c.id;
        EXPECT_TRUE(l.XML.contains("<eventos><evento Id=\"ID1123456780000002024030510111200001\"> "
                                   "<Reinf xmlns="));
        // XML allows a declaration only at the very start of a document, so one left inside the
        // batch would make it malformed.
        EXPECT_FALSE(l.XML.contains("<?xml"));
        EXPECT_FALSE(l.XML.contains(u'\n'));
    }
}

TEST(LoteEventos, DoisDocumentosNumTextoViramDoisItens) {
    TLoteEventos l;
    // One list entry holds two documents parted by a line break. Items are therefore counted by
    // closing Reinf tags, not by entries.
    l.GerarXML({Evento1 + QStringLiteral("\r\n") + Evento2}, v1_05_01,
               QStringLiteral("12345678000195"));
    // Fatal on purpose, because the accesses by index below rely on two items.
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Items(0).Id, "ID1123456780000002024030510111200001");
    EXPECT_EQ(l.Items(1).Id, "ID1123456780000002024030510111200002");
    EXPECT_EQ(l.Items(1).TipoEvento, TTipoEvento::teR1070);
    // Valid indexes run from 0 to Count() - 1, so an index equal to the count raises an error.
    EXPECT_THROW(l.Items(2), EListError);
    // A 1.x version selects the synchronous envelope: other namespace, loteEventos as the
    // container, a lower-case id and no contributor header.
    EXPECT_TRUE(l.XML.startsWith("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/"
                                 "envioLoteEventos/v1_05_01\"><loteEventos><evento id=\"ID1"));
    EXPECT_EQ(l.XML.count("<evento id="), 2);
    EXPECT_FALSE(l.XML.contains("ideContribuinte"));
    // A text with no closing Reinf tag gives no item.
    l.GerarXML({QStringLiteral("<Reinf><evt id=\"ID1\">")}, v2_01_02, QStringLiteral("1"));
    // The object still held two items from the call before, so a count of zero also shows that
    // each generation starts from an empty list.
    EXPECT_EQ(l.Count(), 0);
}

TEST(LoteEventos, IdentificadorAlfanumericoMantido) {
    // The letters AB and CD must survive, so the id cannot be read as digits alone.
    EXPECT_EQ(TLoteEventos::idDoEvento(
                  QStringLiteral("<evtServTom id=\"ID112AB34CD0000002026080110111200001\">")),
              "ID112AB34CD0000002026080110111200001");
    // An attribute in this form is not taken as an id, and the answer is an empty text instead of
    // an error.
    EXPECT_EQ(TLoteEventos::idDoEvento(QStringLiteral("<evt Id='X'>")), "");
}

TEST(WebServices, PassoSemUrlEAcessoresPorGeracao) {
    TConfiguracoesReinf conf;
    conf.Geral.VersaoDF = v2_01_02;
    TWebServices ws(conf);
    // The section exists but has no keys, so every step stops at the URL lookup, before anything
    // could be sent.
    ws.setServicos(TServicosReinf::deTexto(QStringLiteral("[Reinf_P]\n")));
    QList<TStatusReinf> estados;
    QStringList log;
    ws.OnStatusChange = [&](TStatusReinf s) { estados.append(s); };
    ws.OnLog = [&](const QString &t) { log.append(t); };
    // Written as try and catch because the message is checked too. ADD_FAILURE marks the path
    // where no exception came.
    try {
        ws.Envia({Evento1});
        ADD_FAILURE();
    } catch (const EDFeException &e) {
        EXPECT_EQ(e.mensagem(), "URL não definida para: TEnvioLote");
    }
    EXPECT_THROW(ws.ConsultaLote(QStringLiteral("1.2.3")), EDFeException);
    EXPECT_EQ(ws.Status(), stIdle);
    // Each failed step reports its own status and then stIdle, so the return to idle must happen
    // on the error path as well. Two failed calls give four entries.
    EXPECT_EQ(estados, (QList<TStatusReinf>{stEnvLoteEventos, stIdle, stConsultaLote, stIdle}));
    EXPECT_EQ(log.first(), "Inicio TEnvioLote");

    // The accessor is chosen by number in the switch below: 0 is R5011, 1 is R9011, 2 is R9015,
    // and 3 falls to the default, RetConsulta.
    struct Caso {
        TVersaoReinf versao;
        int acessor;
        const char *mensagem; // "" when available
    } casos[] = {
        {v2_01_02, 0,
         "Propriedade RetConsulta_R5011 disponível apenas até a versão 1_05_01, utilize a "
         "RetConsulta_R9011 para versões posteriores"},
        {v2_01_01, 3,
         "Propriedade RetConsulta disponível apenas até a versão 1_05_01, utilize a "
         "RetConsulta_R9011 para versões posteriores"},
        {v1_05_01, 1,
         "Propriedade RetConsulta_R9011 disponível a partir da versão 2_01_01, utilize a "
         "RetConsulta_R5011 para versões anteriores"},
        {v1_03_00, 2,
         "Propriedade RetConsulta_R9015 disponível a partir da versão 2_01_01, registro "
         "indexistente em versões anteriores"},
        {v1_05_01, 0, ""},
        {v2_01_01, 1, ""},
        {v2_01_02, 2, ""},
    };
    for (const Caso &c : casos) {
        // The configuration changes after ws was built from it, so the accessors must see the
        // current version at each call. A version copied at construction would fail the 1.x rows.
        conf.Geral.VersaoDF = c.versao;
        auto ler = [&] {
            switch (c.acessor) {
            case 0:
                ws.Consultar.RetConsulta_R5011();
                break;
            case 1:
                ws.Consultar.RetConsulta_R9011();
                break;
            case 2:
                ws.Consultar.RetConsulta_R9015();
                break;
            default:
                ws.Consultar.RetConsulta();
                break;
            }
        };
        // An empty message marks a row where the accessor must be available.
        if (*c.mensagem == 0) {
            EXPECT_NO_THROW(ler());
            continue;
        }
        try {
            ler();
            ADD_FAILURE() << c.mensagem;
        } catch (const EDFeException &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

// Pins both sides of the boundary: the operation's name changes between 1_05_00 and 1_05_01.
TEST(WebServices, OperacaoDaConsultaPorVersao) {
    EXPECT_EQ(TConsultar::operacaoConsulta(v1_05_00), "ConsultaInformacoesConsolidadas");
    EXPECT_EQ(TConsultar::operacaoConsulta(v1_05_01), "ConsultaResultadoFechamento2099");
}
