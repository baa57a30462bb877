// Every event kind the library builds, signed with the test A1 certificate,
// sent to receita-sim over loopback HTTPS in both generations and read back;
// the faults of the simulator's control and what the component does with them.

#include "SimuladorFixture.h"

#include "reinf/troca/AssinaturaRetorno.h"

using namespace reinf;
using namespace teste_troca;

namespace {

// A flat copy of what one consultation returned, so tests compare plain values. With no returned
// event the strings and the list stay empty and only statusLote is filled.
struct Lido {
    int statusLote = 0;
    QString cdRetorno;   // of the first returned event
    QString recibo;      // nrRecArqBase of the first returned event
    QString retorno;     // "evtTotal", "evtRet", "evtTotalContrib", "evtRetCons"
    QStringList codigos; // occurrence codes of the first returned event
};

// Reads the component's last consultation, so it must run after Consultar() and before the next
// one. It suits 2.x components only: the R-9011 and R-9015 getters raise under 1.x, as
// EnvioSincronoEConsultaDoFechamento checks.
Lido lerConsulta(TComponenteReinf &c) {
    Lido l;
    TConsultar &k = c.WebServices().Consultar;
    const TRetEnvioLote &r = k.RetEnvioLote();
    l.statusLote = r.Status.cdStatus;
    // A batch still in processing has a status but no events, so the rest of the result stays
    // empty.
    if (r.evento.isEmpty())
        return l;
    const TEventoRetorno &e = r.evento[0];
    // Stays null when none of the four returns has an Id. cdRetorno is then empty, which equals
    // neither "0" nor "1", so a test that expects a result fails on the comparison instead of
    // crashing here.
    const TIdeStatus *s = nullptr;
    // The return kind is told by which structure has its Id filled. The two closing totals are
    // asked first, then the event's own evtRet and evtTotal, and the first match sets the name,
    // the status and the receipt together.
    if (!k.RetConsulta_R9015().evtRetCons.Id.isEmpty()) {
        l.retorno = QStringLiteral("evtRetCons");
        s = &k.RetConsulta_R9015().evtRetCons.IdeStatus;
        l.recibo = k.RetConsulta_R9015().evtRetCons.InfoRecEv.nrRecArqBase;
    } else if (!k.RetConsulta_R9011().evtTotalContrib.Id.isEmpty()) {
        l.retorno = QStringLiteral("evtTotalContrib");
        s = &k.RetConsulta_R9011().evtTotalContrib.IdeStatus;
        l.recibo = k.RetConsulta_R9011().evtTotalContrib.InfoRecEv.nrRecArqBase;
    } else if (!e.evtRet.Id.isEmpty()) {
        l.retorno = QStringLiteral("evtRet");
        s = &e.evtRet.IdeStatus;
        l.recibo = e.evtRet.InfoRecEv.nrRecArqBase;
    } else if (!e.evtTotal.Id.isEmpty()) {
        l.retorno = QStringLiteral("evtTotal");
        s = &e.evtTotal.IdeStatus;
        l.recibo = e.evtTotal.InfoRecEv.nrRecArqBase;
    }
    if (s) {
        l.cdRetorno = s->cdRetorno;
        // Codes keep the order of the answer. Tests compare the whole list, so one extra
        // occurrence makes them fail as surely as a missing one.
        for (const TRegOcorrs &o : s->regOcorrs)
            l.codigos.append(o.codResp);
    }
    return l;
}

// What the published return layouts fix in a return event, beyond its schema: the receipt as
// the first child of infoRecEv (after nrProtEntr in R-9011), tpEv with its "R-", the period
// filled, the signature last. "" when the answer's first return event holds to it.
QString formaDaReceita(const QString &resposta) {
    // Works on the raw text of the answer and not on the component's parsed objects, so a layout
    // error that the component's reader tolerates still shows. The checks stop at the first
    // failure and return it as the text the test prints.
    TDocumentoRetorno doc;
    if (!doc.carregar(resposta))
        return QStringLiteral("resposta ilegível");
    const TNoRetorno reinf = doc.raiz().elemento("retornoEvento").elemento("Reinf");
    const TNoRetorno rec = reinf.elemento("infoRecEv");
    if (!rec)
        return QStringLiteral("sem infoRecEv");
    // The anchors ask for the whole value: "R-1000" passes, while "1000", the form the 1.x answers
    // carry, does not.
    static const QRegularExpression tpEv(QStringLiteral("^R-\\d{4}$"));
    if (!tpEv.match(rec.texto("tpEv")).hasMatch())
        return QStringLiteral("tpEv ") + rec.texto("tpEv");
    if (reinf.elemento("ideEvento").texto("perApur").isEmpty())
        return QStringLiteral("ideEvento sem perApur");
    const bool totalContrib = bool(reinf.elemento("evtTotalContrib"));
    // The order of the children is checked on the text inside infoRecEv. The expected tag must be
    // its very first characters, so an element or white space before it counts as a different
    // beginning.
    const QString xml = rec.xmlInterno();
    const QString primeiro =
        totalContrib ? QStringLiteral("<nrProtEntr") : QStringLiteral("<nrRecArqBase");
    // Twenty characters are enough to name the element that came first without printing the whole
    // block.
    if (!xml.startsWith(primeiro))
        return QStringLiteral("infoRecEv começa por ") + xml.left(20);
    if (!reinf.elemento("Signature"))
        return QStringLiteral("sem assinatura");
    return {};
}

} // namespace

// Uses FComp, which SetUp builds for v2_01_02. GoogleTest makes a new fixture for each test, and
// with it a new temporary folder, state file and simulator, so no test sees the events another one
// sent and each must send its own R-1000.
class Troca2x : public SimuladorFixture {
protected:
    // Sends one event and consults its protocol at once, as the transmitter does.
    Lido enviarEConsultar(const QString &xml) {
        // The ASSERT inside enviar() leaves only enviar(), so after a failed load this function
        // still goes on and the checks below fail as well.
        enviar(*FComp, xml);
        const TRetEnvioLote &env = FComp->WebServices().EnvioLote.RetEnvioLote();
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_EQ(env.Status.cdStatus, 1) << FComp->WebServices().EnvioLote.RetornoWS.toStdString();
        // Taken as a copy before Consultar() runs, since the consultation works on the same
        // WebServices object.
        const QString protocolo = env.dadosRecepcaoLote.protocoloEnvio;
        EXPECT_FALSE(protocolo.isEmpty());
        EXPECT_TRUE(FComp->Consultar(protocolo));
        return lerConsulta(*FComp);
    }
};

// Sends the samples one after another to the same simulator, so the order of the table is part of
// the test. The R-1000 comes first because other events are refused without it, the closing
// follows the events of the period, and the reopening follows the closing. A new row must fit this
// sequence and also changes the count at the end.
TEST_F(Troca2x, CadaTipoDeEventoIdaEVolta) {
    struct Caso {
        const char *amostra;
        const char *retorno;
    } casos[] = {
        {"evtInfoContribuinte-v2_01_02.xml", "evtTotal"},
        {"evtTabProcesso-v2_01_02.xml", "evtTotal"},
        {"evtTomadorServicos-v2_01_02.xml", "evtTotal"},
        {"evtInfoProdRural-v2_01_02.xml", "evtTotal"},
        {"evtAquisicaoProdRural-v2_01_02.xml", "evtTotal"},
        {"evtInfoCPRB-v2_01_02.xml", "evtTotal"},
        {"evt4010PagtoBeneficiarioPF-v2_01_02.xml", "evtRet"},
        {"evt4020PagtoBeneficiarioPJ-v2_01_02.xml", "evtRet"},
        {"evt4040PagtoBenefNaoIdentificado-v2_01_02.xml", "evtRet"},
        {"evt4080RetencaoRecebimento-v2_01_02.xml", "evtRet"},
        {"evtFechamento-v2_01_02.xml", "evtTotalContrib"},
        {"evt4099FechamentoDirf-v2_01_02.xml", "evtRetCons"},
        {"evtReabreEvPer-v2_01_02.xml", "evtTotal"},
    };
    // Kept from the R-2010 row for the exclusion after the loop, which must name a receipt that
    // this run of the simulator issued.
    QString reciboR2010;
    for (const Caso &c : casos) {
        const QString xml = amostra(QString::fromLatin1(c.amostra));
        ASSERT_FALSE(xml.isEmpty()) << c.amostra;
        const Lido l = enviarEConsultar(xml);
        // the answer in the Receita's shape, signed by it
        EXPECT_LE(
            FComp->WebServices().EnvioLote.RetEnvioLote().dadosRecepcaoLote.protocoloEnvio.size(),
            28)
            << c.amostra;
        const QString resposta = FComp->WebServices().Consultar.RetornoWS;
        EXPECT_EQ(formaDaReceita(resposta), QString()) << c.amostra;
        // An empty reason means the answer is trusted: its signature verifies against the test
        // authority and it answers the event that was asked for.
        EXPECT_EQ(motivoRetornoNaoConfiavel(resposta.toUtf8(), certs(QStringLiteral("ca.pem"))),
                  QString())
            << c.amostra;
        // Batch status 2 goes with an accepted event (cdRetorno "0"). A refused one gives status 3
        // and cdRetorno "1", as the second exclusion below shows.
        EXPECT_EQ(l.statusLote, 2) << c.amostra << " " << l.codigos.join(',').toStdString();
        EXPECT_EQ(l.retorno, QString::fromLatin1(c.retorno)) << c.amostra;
        EXPECT_EQ(l.cdRetorno, "0") << c.amostra << " " << l.codigos.join(',').toStdString();
        EXPECT_FALSE(l.recibo.isEmpty()) << c.amostra;
        if (QByteArray(c.amostra).startsWith("evtTomadorServicos"))
            reciboR2010 = l.recibo;
    }
    // The closing's totals carry the services taken of the period.
    // (R-2099 was answered above; the R-2010 amount is the sample's.)

    // The exclusion of the R-2010 accepted above, then of the same receipt again.
    QString exclusao = amostra(QStringLiteral("evtExclusao-v2_01_02.xml"));
    // The sample holds a fixed receipt number, which is swapped for the one just issued. The same
    // text is then sent twice: the first time the receipt exists and is excluded, the second time
    // it is already gone and the answer is MS0062.
    exclusao.replace(QStringLiteral("12345-12-1234-1234-12345"), reciboR2010);
    Lido l = enviarEConsultar(exclusao);
    EXPECT_EQ(l.cdRetorno, "0") << l.codigos.join(',').toStdString();
    l = enviarEConsultar(exclusao);
    EXPECT_EQ(l.statusLote, 3);
    EXPECT_EQ(l.cdRetorno, "1");
    EXPECT_EQ(l.codigos, QStringList{"MS0062"});

    // Every answer of the service met the published return layouts' schemas.
    const auto [conferidas, foraDoLeiaute] = FServidor->respostasForaDoLeiaute();
    // The 13 rows of the table and the 2 exclusions make 15 sends. Each gives one answer to the
    // send and one to the consultation, 30 in all.
    EXPECT_EQ(conferidas, 2 * 15); // 15 sends, each consulted once
    EXPECT_EQ(foraDoLeiaute, QStringList());
}

// The Receita's signature is what makes an answer a result: an answer altered after it was
// signed, stripped of its signature, signed for another event or holding more than the signed
// event is not trusted, and the consultation fails without reading it.
TEST_F(Troca2x, RespostaSemAssinaturaValidaNaoEhLida) {
    // One real exchange supplies a properly signed answer. The cases below alter copies of its
    // text and hand them straight to the check, without going back to the simulator.
    enviarEConsultar(amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml")));
    const QString resposta = FComp->WebServices().Consultar.RetornoWS;
    const QString ca = certs(QStringLiteral("ca.pem"));
    // The untouched answer must pass first, otherwise the refusals below could come from something
    // other than the change each case makes.
    ASSERT_EQ(motivoRetornoNaoConfiavel(resposta.toUtf8(), ca), QString());
    const QString recibo =
        FComp->WebServices().Consultar.RetEnvioLote().evento[0].evtTotal.InfoRecEv.nrRecArqBase;
    // The first case searches for this text to replace it, so an empty receipt would leave that
    // case without a target.
    ASSERT_FALSE(recibo.isEmpty());
    const qsizetype sig = resposta.indexOf(QStringLiteral("<Signature"));
    // 12 is the length of "</Signature>", so fimSig falls just after the closing tag and fimSig -
    // sig covers the whole element.
    const qsizetype fimSig = resposta.indexOf(QStringLiteral("</Signature>")) + 12;
    ASSERT_GT(sig, 0);
    static const QRegularExpression idEv(QStringLiteral("<idEv>[^<]*</idEv>"));
    // This id sits on the wrapper around the signed event, outside what the signature covers.
    // Changing it leaves the signature valid, which is why that case expects "responde ao evento"
    // and not "não confere".
    static const QRegularExpression itemId(QStringLiteral("<evento Id=\"[^\"]*\""));
    // Each row pairs an altered answer with a fragment of the reason expected for it, so a refusal
    // for the wrong reason also fails. QString(resposta) makes a copy first, because replace() and
    // remove() change the string they are called on.
    const struct {
        const char *nome;
        QString texto;
        const char *motivo;
    } casos[] = {
        {"recibo alterado",
         QString(resposta).replace(recibo, QStringLiteral("99999-99-9999-9999-99999")),
         "não confere"},
        {"sem assinatura", QString(resposta).remove(sig, fimSig - sig), "não tem a assinatura"},
        {"conteúdo assinado alterado",
         QString(resposta).replace(
             idEv, QStringLiteral("<idEv>ID1123456780000002024010100000000009</idEv>")),
         "não confere"},
        {"assinado para outro evento",
         QString(resposta).replace(
             itemId, QStringLiteral("<evento Id=\"ID1123456780000002024010100000000009\"")),
         "responde ao evento"},
        {"evento a mais",
         QString(resposta).replace(QStringLiteral("<retornoEvento>"),
                                   QStringLiteral("<retornoEvento><evtTotal id=\"x\"/>")),
         "um único evento"},
    };
    for (const auto &c : casos) {
        const QString motivo = motivoRetornoNaoConfiavel(c.texto.toUtf8(), ca);
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo)))
            << c.nome << ": " << motivo.toStdString();
        // Whatever the cause, the reason must also tell the user that the result was not recorded.
        EXPECT_TRUE(motivo.contains(QStringLiteral("O resultado não foi registrado"))) << c.nome;
    }
    // A signature that chains to no trusted authority.
    EXPECT_TRUE(motivoRetornoNaoConfiavel(resposta.toUtf8(), certs(QStringLiteral("servidor.pem")))
                    .contains(QStringLiteral("não confere")));
}

// One contributor's history, told step by step: each answer depends on what the simulator accepted
// or refused before it, so the steps cannot be reordered or run apart.
TEST_F(Troca2x, RegrasDoContribuinte) {
    // R-2010 before any accepted R-1000.
    Lido l = enviarEConsultar(amostra(QStringLiteral("evtTomadorServicos-v2_01_02.xml")));
    EXPECT_EQ(l.statusLote, 3);
    EXPECT_EQ(l.cdRetorno, "1");
    EXPECT_EQ(l.codigos, QStringList{"MS0021"});
    // After R-1000 the closing of that period is refused: its R-2010 is still refused.
    EXPECT_EQ(
        enviarEConsultar(amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml"))).cdRetorno,
        "0");
    l = enviarEConsultar(amostra(QStringLiteral("evtFechamento-v2_01_02.xml")));
    // A refused closing still comes back as evtTotalContrib. The refusal shows only in cdRetorno
    // and the codes.
    EXPECT_EQ(l.retorno, "evtTotalContrib");
    EXPECT_EQ(l.cdRetorno, "1");
    EXPECT_EQ(l.codigos, QStringList{"MS0071"});
    // Sent again and accepted, the closing goes through; a later R-2010 of the
    // closed period is refused until the period is reopened.
    EXPECT_EQ(
        enviarEConsultar(amostra(QStringLiteral("evtTomadorServicos-v2_01_02.xml"))).cdRetorno,
        "0");
    l = enviarEConsultar(amostra(QStringLiteral("evtFechamento-v2_01_02.xml")));
    EXPECT_EQ(l.cdRetorno, "0");
    // A reference into the component's last consultation, so the totals are checked before the
    // next event is sent.
    const auto &tot = FComp->WebServices().Consultar.RetConsulta_R9011().evtTotalContrib;
    ASSERT_EQ(tot.InfoTotalContrib.RTom.size(), 1);
    // In cents: 1500000 is 15,000.00, the base of the one R-2010 accepted in this period. The
    // R-2010 refused at the start adds nothing to it.
    EXPECT_EQ(tot.InfoTotalContrib.RTom[0].vlrTotalBaseRet.emCentavos(), 1500000);
    // This is the same sample, with the same id, that was accepted before the closing, and the
    // closed period is the one occurrence reported for it.
    EXPECT_EQ(enviarEConsultar(amostra(QStringLiteral("evtTomadorServicos-v2_01_02.xml"))).codigos,
              QStringList{"MS0073"});
    EXPECT_EQ(enviarEConsultar(amostra(QStringLiteral("evtReabreEvPer-v2_01_02.xml"))).cdRetorno,
              "0");
    // A new event (a new id: the service refuses an id it already holds).
    EXPECT_EQ(
        enviarEConsultar(amostra(QStringLiteral("evtTomadorServicos-v2_01_02.xml"))
                             .replace(QStringLiteral("00000042\""), QStringLiteral("00000043\"")))
            .cdRetorno,
        "0");
}

// Follows one protocol through two consultations. The first goes out at once, since novoComponente
// sets the wait to 0, and must land inside the 1500 ms delay. The second must land after it.
TEST_F(Troca2x, AguardandoProcessamentoAteOAtraso) {
    // The control is written while the simulator is already running and takes effect without
    // reiniciar().
    controlar(QStringLiteral("atraso_processamento_ms=1500\n"));
    enviar(*FComp, amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml")));
    const QString protocolo =
        FComp->WebServices().EnvioLote.RetEnvioLote().dadosRecepcaoLote.protocoloEnvio;
    ASSERT_TRUE(FComp->Consultar(protocolo));
    const TRetEnvioLote &r = FComp->WebServices().Consultar.RetEnvioLote();
    EXPECT_EQ(r.Status.cdStatus, 1);
    EXPECT_TRUE(r.Status.descRetorno.toUpper().contains("AGUARDANDO PROCESSAMENTO"));
    // No event is returned while the batch waits, so a caller has to look at cdStatus before
    // reading evento[0].
    EXPECT_TRUE(r.evento.isEmpty());
    // The component's own wait before consulting lets the delay pass.
    FComp->Configuracoes.WebServices.AjustaAguardaConsultaRet = true;
    // 1600 ms is longer than the 1500 ms delay by itself, however quickly the first consultation
    // was answered. If the delay is raised, this has to be raised with it.
    FComp->Configuracoes.WebServices.AguardarConsultaRet = 1600;
    ASSERT_TRUE(FComp->Consultar(protocolo));
    EXPECT_EQ(FComp->WebServices().Consultar.RetEnvioLote().Status.cdStatus, 2);
}

// Checks what the component put on the wire and what it reports afterwards, first for the send and
// then for the consultation.
TEST_F(Troca2x, EnvioLevaOLoteEOsCabecalhos) {
    enviar(*FComp, amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml")));
    const TEnvioLote &e = FComp->WebServices().EnvioLote;
    EXPECT_EQ(e.URL, QStringLiteral("https://localhost:%1/recepcao/lotes").arg(FPorta));
    EXPECT_EQ(e.VersaoServico, "2.22");
    EXPECT_EQ(e.MimeType, "application/xml");
    EXPECT_EQ(e.StatusHttp, 201);
    // Under 2.x the body is the Reinf document itself, with no SOAP envelope around it. Troca1x
    // checks the enveloped form.
    EXPECT_TRUE(e.EnvelopeSoap.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf"));
    // The batch carries the eight-digit root of the CNPJ: the configured 12345678000195 becomes
    // 12345678.
    EXPECT_TRUE(
        e.DadosMsg.contains("<ideContribuinte><tpInsc>1</tpInsc><nrInsc>12345678</nrInsc>"));
    EXPECT_TRUE(
        e.Msg.startsWith("Versão Layout: 2_01_02 \r\nAmbiente: 1 \r\nStatus Código: 1 \r\n"));
    EXPECT_EQ(FComp->Status(), stIdle);
    const QString protocolo =
        FComp->WebServices().EnvioLote.RetEnvioLote().dadosRecepcaoLote.protocoloEnvio;
    FComp->Consultar(protocolo);
    EXPECT_EQ(FComp->WebServices().Consultar.URL,
              QStringLiteral("https://localhost:%1/consulta/lotes/%2").arg(FPorta).arg(protocolo));
    // An exact comparison: the consultation's message has the layout and the environment but not
    // the status line that the send's message has.
    EXPECT_EQ(FComp->WebServices().Consultar.Msg, "Versão Layout: 2_01_02 \r\nAmbiente: 1 \r\n");
}

TEST_F(Troca2x, CertificadoDeOutroContribuinteVoltaComoDadoNaoErro) {
    // The batch of another CNPJ root: the service answers HTTP 422 with an
    // XML body, which is read, not raised.
    auto outro = novoComponente(v2_01_02, QStringLiteral("outro.pfx"));
    // IdContribuinte is still 12345678000195 here. Only the certificate belongs to someone else,
    // and it both signs the event and identifies the connection.
    enviar(*outro, amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml")));
    const TEnvioLote &e = outro->WebServices().EnvioLote;
    EXPECT_EQ(e.StatusHttp, 422);
    const TRetEnvioLote &r = outro->WebServices().EnvioLote.RetEnvioLote();
    EXPECT_EQ(r.Status.cdStatus, 7);
    ASSERT_EQ(r.Status.Ocorrencias.size(), 1);
    EXPECT_EQ(r.Status.Ocorrencias[0].Codigo, 15);
    // Without a protocol there is nothing to consult, so this test calls enviar() and reads the
    // send's answer instead of using enviarEConsultar().
    EXPECT_TRUE(r.dadosRecepcaoLote.protocoloEnvio.isEmpty());
}

// Separates two outcomes of a failed send: with no answer in time the component raises, while an
// HTTP error page or an unusable body comes back as data, with an empty protocol and status 0.
TEST_F(Troca2x, FalhasDoControle) {
    // levanta picks the branch of the loop. http is compared only in the rows that do not raise,
    // so the 0 of the first row is not checked.
    struct Caso {
        const char *controle;
        bool levanta;
        const char *trecho; // of the error, or of the raw answer
        long http;
    } casos[] = {
        {"falha=tempo\ntempo_ms=2500\n", true, "Tempo limite de 800 ms", 0},
        {"falha=http500\nfalha_em=recepcao\n", false, "500 Internal Server Error", 500},
        {"falha=malformado\n", false, "<cdResp", 201},
        {"falha=vazio\n", false, "", 201},
    };
    // Must stay below the 2500 ms the simulator holds its answer in the first row, or no timeout
    // happens. The expected message quotes this value.
    FComp->Configuracoes.WebServices.TimeOut = 800;
    for (const Caso &c : casos) {
        controlar(QString::fromLatin1(c.controle));
        // The steps of enviar() are written out because the result of Enviar(), or its exception,
        // is what is being tested.
        FComp->Eventos().Clear();
        FComp->Eventos().LoadFromString(
            amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml")));
        if (c.levanta) {
            try {
                FComp->Enviar();
                // Reached only when Enviar() returned normally, which is itself the failure in
                // this branch.
                ADD_FAILURE() << c.controle;
            } catch (const EDFeException &e) {
                // The beginning is the fixed text for a service that did not respond. The actual
                // cause comes after it and is checked separately.
                EXPECT_TRUE(e.mensagem().startsWith(
                    "WebService: http://sped.fazenda.gov.br/RecepcaoLoteReinf/ReceberLoteEventos"
                    "\r\n- Inativo ou Inoperante tente novamente.\n"))
                    << e.what();
                EXPECT_TRUE(e.mensagem().contains(QString::fromLatin1(c.trecho))) << e.what();
            }
        } else {
            EXPECT_TRUE(FComp->Enviar()) << c.controle;
            const TEnvioLote &e = FComp->WebServices().EnvioLote;
            EXPECT_EQ(e.StatusHttp, c.http) << c.controle;
            EXPECT_TRUE(e.RetornoWS.contains(QString::fromLatin1(c.trecho))) << c.controle;
            EXPECT_TRUE(FComp->WebServices()
                            .EnvioLote.RetEnvioLote()
                            .dadosRecepcaoLote.protocoloEnvio.isEmpty());
            EXPECT_EQ(FComp->WebServices().EnvioLote.RetEnvioLote().Status.cdStatus, 0);
        }
        // Checked after both branches: the component must be idle again even after an exception,
        // and the next row uses the same one.
        EXPECT_EQ(FComp->Status(), stIdle);
    }
}

TEST_F(Troca2x, ConsultaComMS0008ERecusaForcada) {
    // An accepted R-1000 comes first, so that the refusals below are the ones the control asks for
    // and not the refusal of a contributor not yet registered.
    enviarEConsultar(amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml")));
    controlar(QStringLiteral("recusar=R-1070\n"));
    Lido l = enviarEConsultar(amostra(QStringLiteral("evtTabProcesso-v2_01_02.xml")));
    EXPECT_EQ(l.cdRetorno, "1");
    EXPECT_EQ(l.codigos, QStringList{"MS9999"});
    controlar(QStringLiteral("falha=ms0008\n"));
    l = enviarEConsultar(amostra(QStringLiteral("evtTabProcesso-v2_01_02.xml")));
    EXPECT_EQ(l.codigos, QStringList{"MS0008"});
}

// Both cases fail over the certificate. They call Envia() directly with an already signed
// document, so the failure comes from the exchange and not from loading or signing the event.
TEST_F(Troca2x, CertificadoVencidoESenhaErrada) {
    auto vencido = novoComponente(v2_01_02, QStringLiteral("expirado.pfx"));
    // The event is signed with the valid certificate; the expired one is only
    // the TLS certificate of the exchange.
    FComp->Eventos().LoadFromString(amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml")));
    // Loading signed the event with FComp's valid certificate. The resulting XML is taken out once
    // and used for both components.
    QStringList documentos{FComp->Eventos().ReinfEventos.R1000.Items(0).evtInfoContri().XML()};
    try {
        vencido->WebServices().Envia(documentos);
        ADD_FAILURE();
    } catch (const EDFeException &e) {
        EXPECT_TRUE(e.mensagem().contains("Data de Validade do Certificado já expirou: "))
            << e.what();
    }
    auto errada = novoComponente(v2_01_02);
    // Different from the real test password, so the checks below can tell the two apart in the
    // message.
    const QByteArray senha = "senha-errada-de-teste";
    errada->Configuracoes.Certificados.setSenha(senha);
    try {
        errada->WebServices().Envia(documentos);
        ADD_FAILURE();
    } catch (const EDFeException &e) {
        EXPECT_TRUE(e.mensagem().contains("senha incorreta", Qt::CaseInsensitive)) << e.what();
        // The message may say that the password is wrong, but it must show neither the one tried
        // nor the right one.
        EXPECT_FALSE(e.mensagem().contains(QString::fromLatin1(senha)));
        EXPECT_FALSE(e.mensagem().contains(QString::fromLatin1(senhaTeste())));
    }
}

// ------------------------------------------------------------ 1.x

class Troca1x : public SimuladorFixture {};

// In 1.x an ordinary event gets its result in the answer to the send itself, with no consultation.
// Only the closing is answered with a protocol, so it alone goes through Consultar().
TEST_F(Troca1x, EnvioSincronoEConsultaDoFechamento) {
    // FComp is set up for 2.x, so the 1.x tests build their own component, which talks to the same
    // simulator.
    auto c = novoComponente(v1_05_01);
    enviar(*c, amostra(QStringLiteral("evtInfoContribuinte-v1_05_01.xml")));
    TEnvioLote &e = c->WebServices().EnvioLote;
    EXPECT_EQ(e.MimeType, "text/xml");
    EXPECT_TRUE(e.EnvelopeSoap.startsWith(
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:v1=\"http://sped.fazenda.gov.br/\"><soap:Body><v1:ReceberLoteEventos>"
        "<v1:loteEventos><Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/"
        "v1_05_01\"><loteEventos><evento id=\"ID"));
    EXPECT_EQ(e.URL,
              QStringLiteral("https://localhost:%1/WsREINF/RecepcaoLoteReinf.svc").arg(FPorta));
    const TRetEnvioLote &r = e.RetEnvioLote();
    ASSERT_EQ(r.evento.size(), 1) << e.RetornoWS.toStdString();
    EXPECT_EQ(r.evento[0].evtTotal.IdeStatus.cdRetorno, "0");
    // 1.x gives the event type without the "R-" that formaDaReceita asks for in 2.x, and the
    // receipt below is in InfoTotal, not in InfoRecEv.
    EXPECT_EQ(r.evento[0].evtTotal.InfoRecEv.tpEv, "1000");
    EXPECT_FALSE(r.evento[0].evtTotal.InfoTotal.nrRecArqBase.isEmpty());

    // The closing (a 1_05_00 document) answers "in processing" with its
    // protocol; its consolidated totals come by consultation.
    enviar(*c, amostra(QStringLiteral("evtFechamento-v1_05_00.xml")));
    const TRetEnvioLote &f = c->WebServices().EnvioLote.RetEnvioLote();
    ASSERT_EQ(f.evento.size(), 1) << c->WebServices().EnvioLote.RetornoWS.toStdString();
    // "2" means neither accepted nor refused: the closing is still in processing, and nrProtEntr
    // is what the consultation needs.
    EXPECT_EQ(f.evento[0].evtTotal.IdeStatus.cdRetorno, "2");
    const QString protocolo = f.evento[0].evtTotal.InfoRecEv.nrProtEntr;
    ASSERT_FALSE(protocolo.isEmpty());
    ASSERT_TRUE(c->Consultar(protocolo));
    TConsultar &k = c->WebServices().Consultar;
    EXPECT_TRUE(k.DadosMsg.contains("<v1:tpInsc>1</v1:tpInsc><v1:nrInsc>12345678</v1:nrInsc>"));
    EXPECT_TRUE(k.EnvelopeSoap.contains("<v1:ConsultaResultadoFechamento2099>"));
    EXPECT_EQ(k.SoapAction,
              "http://sped.fazenda.gov.br/ConsultasReinf/ConsultaResultadoFechamento2099");
    EXPECT_EQ(k.RetConsulta_R5011().evtTotalContrib.IdeStatus.cdRetorno, "0")
        << k.RetornoWS.toStdString();
    // The totals name the protocol they answer, which ties them to the closing sent above.
    EXPECT_EQ(k.RetConsulta_R5011().evtTotalContrib.InfoRecEv.nrProtEntr, protocolo);
    // Under 1.x the 2.x totals are not there, and the reverse.
    EXPECT_THROW(k.RetConsulta_R9011(), EDFeException);
    EXPECT_THROW(k.RetConsulta_R9015(), EDFeException);
}

// An HTTP 500 raises under 1.x, while the 2.x component returns it as data in FalhasDoControle. No
// falha_em is given here, so the fault reaches the consultation as well as the send.
TEST_F(Troca1x, Http500EErroNoSoap) {
    auto c = novoComponente(v1_05_01);
    controlar(QStringLiteral("falha=http500\n"));
    c->Eventos().LoadFromString(amostra(QStringLiteral("evtInfoContribuinte-v1_05_01.xml")));
    try {
        c->Enviar();
        ADD_FAILURE();
    } catch (const EDFeException &e) {
        EXPECT_TRUE(e.mensagem().contains("código HTTP 500")) << e.what();
    }
    try {
        // No send succeeded, so this protocol was never issued. It makes no difference, as the
        // answer is HTTP 500 either way.
        c->Consultar(QStringLiteral("1.2.3"));
        ADD_FAILURE();
    } catch (const EDFeException &e) {
        // The consultation's message begins with a line break, unlike the send's, which begins
        // with "WebService: ". Code that shows or compares these messages has to expect both.
        EXPECT_TRUE(e.mensagem().startsWith("\n")) << e.what();
        EXPECT_TRUE(e.mensagem().contains("código HTTP 500")) << e.what();
    }
    EXPECT_EQ(c->Status(), stIdle);
}
