// receita-sim as the contributor's client meets it: its state kept in a file
// across a restart, an event id it already holds refused without a second
// receipt, the receipt query, answers lost after the batch was recorded, the
// limit of events per batch, the delays of the control file, and the list of
// accepted events that scripts/sim.sh prints.

#include "tests/reinf/troca/SimuladorFixture.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>

using namespace reinf;
using namespace teste_troca;

namespace {

// The eight digits that the receipt queries take as contributor; the fourteen-digit 12345678000195
// used further down begins with them.
const QString Contribuinte = QStringLiteral("12345678");

// A sample with its event id ending in `sequencia` (so that several copies of
// one sample are distinct events), without its XML declaration.
QString comSequencia(const QString &xml, int sequencia) {
    // Only the last five of the 34 digits change: sequence 7 ends the id in 00007. After arg() the
    // replacement reads \100007", and Qt still takes \1 as the group, since the pattern has a
    // single group and \10 would exceed it.
    static const QRegularExpression id(QStringLiteral("(id=\"ID\\d{29})\\d{5}\""));
    QString s = xml;
    s.replace(id, QStringLiteral("\\1%1\"").arg(sequencia, 5, 10, QLatin1Char('0')));
    // Samples are joined into one text to form a batch, and an XML declaration may stand only at
    // the very start of a document.
    static const QRegularExpression declaracao(QStringLiteral("<\\?xml[^>]*\\?>"));
    return s.remove(declaracao);
}

// Takes the first id in the text, 34 digits being the 29 kept and the 5 replaced by comSequencia.
// Without a match the result is an empty string.
QString idDe(const QString &xml) {
    static const QRegularExpression id(QStringLiteral("id=\"(ID\\d{34})\""));
    return id.match(xml).captured(1);
}

// What a consultation answered for one event.
struct Resultado {
    QString id;
    QString cdRetorno;
    QString recibo;
    QStringList codigos;
};

// Flattens an answer into one entry per event, in the order of the answer, so the tests can
// compare by position.
QList<Resultado> resultados(const TRetEnvioLote &r) {
    QList<Resultado> lista;
    for (const TEventoRetorno &e : r.evento) {
        Resultado x;
        x.id = e.Id;
        // An event comes back in one of two shapes. A filled evtRet.Id selects evtRet, otherwise
        // evtTotal is read; the status and the receipt must come from the same one.
        const bool ret = !e.evtRet.Id.isEmpty();
        const TIdeStatus &s = ret ? e.evtRet.IdeStatus : e.evtTotal.IdeStatus;
        x.cdRetorno = s.cdRetorno;
        // the receipt where the Receita puts it: infoRecEv/nrRecArqBase
        x.recibo = ret ? e.evtRet.InfoRecEv.nrRecArqBase : e.evtTotal.InfoRecEv.nrRecArqBase;
        for (const TRegOcorrs &o : s.regOcorrs)
            x.codigos.append(o.codResp);
        lista.append(x);
    }
    return lista;
}

} // namespace

// Drives the service through the client component: enviarLote gives the protocol that consultar
// needs, while recibos asks by the key of the event and needs no protocol. The answers stay in the
// component, so a test can read further fields until the next call of the same kind.
class SimuladorServico : public SimuladorFixture {
protected:
    // Sends the events of `texto` in one batch; the protocol ("" when refused).
    QString enviarLote(const QString &texto) {
        // The component keeps its event list between sends; without the clearing, the events of
        // the previous batch could go out again with this one.
        FComp->Eventos().Clear();
        FComp->Eventos().LoadFromString(texto);
        FComp->Enviar();
        return FComp->WebServices().EnvioLote.RetEnvioLote().dadosRecepcaoLote.protocoloEnvio;
    }

    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. After
    // a failed call the list is still built from whatever the component holds.
    QList<Resultado> consultar(const QString &protocolo) {
        EXPECT_TRUE(FComp->Consultar(protocolo));
        return resultados(FComp->WebServices().Consultar.RetEnvioLote());
    }

    // The receipt query: (status, the events it answered).
    std::pair<int, QList<Resultado>> recibos(const QString &tipo, const QStringList &chave) {
        // A reference to the component's own query object, so the kind and the key set here remain
        // in place for a later direct call to Consultar(). The key goes in order: "1",
        // contributor, period, then a further registration number where the kind takes one.
        TConsultarReciboEvento &q = FComp->WebServices().ConsultarReciboEvento;
        q.TipoEvento = tipo;
        q.Parametros = chave;
        EXPECT_TRUE(q.Consultar());
        return {q.RetConsulta().Status.cdStatus, resultados(q.RetConsulta())};
    }

    // GoogleTest builds a new fixture object for each test, so the samples are loaded anew every
    // time. They keep their original ids; comSequencia works on copies.
    const QString R1000 = amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml"));
    const QString R1070 = amostra(QStringLiteral("evtTabProcesso-v2_01_02.xml"));
    const QString R2010 = amostra(QStringLiteral("evtTomadorServicos-v2_01_02.xml"));
};

TEST_F(SimuladorServico, EstadoSobreviveAoReinicio) {
    // The R-1000 goes first in these tests because it registers the contributor that the later
    // events belong to.
    const QString p1 = enviarLote(R1000);
    const QList<Resultado> antes = consultar(p1);
    ASSERT_EQ(antes.size(), 1);
    ASSERT_EQ(antes[0].cdRetorno, "0");
    ASSERT_FALSE(antes[0].recibo.isEmpty());

    // p1 was issued before this point and is used again after it, so the batch can only be found
    // in what the service kept on file.
    reiniciar();

    // The batch, its receipt and the contributor's registration are still there.
    const QList<Resultado> depois = consultar(p1);
    ASSERT_EQ(depois.size(), 1);
    EXPECT_EQ(depois[0].recibo, antes[0].recibo);
    const QString p2 = enviarLote(R1070);
    // A service that started its numbering again would hand out the first protocol and the first
    // receipt a second time; this check and the one on the receipt below exclude that.
    EXPECT_NE(p2, p1);
    const QList<Resultado> r1070 = consultar(p2);
    ASSERT_EQ(r1070.size(), 1);
    EXPECT_EQ(r1070[0].cdRetorno, "0") << r1070[0].codigos.join(u' ').toStdString();
    EXPECT_NE(r1070[0].recibo, antes[0].recibo);
    // An id held before the restart is still a duplicate after it.
    const QList<Resultado> repetido = consultar(enviarLote(R1000));
    ASSERT_EQ(repetido.size(), 1);
    EXPECT_EQ(repetido[0].codigos, QStringList{"MS9998"});
}

TEST_F(SimuladorServico, IdJaRecebidoRecusadoSemSegundoRecibo) {
    const QList<Resultado> primeiro = consultar(enviarLote(R1000));
    ASSERT_EQ(primeiro.size(), 1);
    ASSERT_EQ(primeiro[0].cdRetorno, "0");
    // Sequence 7 gives an id the service has not seen, so the first copy in the batch is new and
    // only the second is a duplicate.
    const QString r1070 = comSequencia(R1070, 7);
    // The held R-1000 again, a new R-1070 and that R-1070 again in the same
    // batch.
    const QList<Resultado> lote = consultar(enviarLote(R1000 + r1070 + r1070));
    // Three events in, three answers out: a refused duplicate keeps its place in the list and does
    // not stop the new event next to it.
    ASSERT_EQ(lote.size(), 3);
    EXPECT_EQ(lote[0].id, idDe(R1000));
    EXPECT_EQ(lote[0].codigos, QStringList{"MS9998"});
    EXPECT_TRUE(lote[0].recibo.isEmpty());
    EXPECT_EQ(lote[1].cdRetorno, "0");
    EXPECT_FALSE(lote[1].recibo.isEmpty());
    EXPECT_EQ(lote[2].codigos, QStringList{"MS9998"});
    EXPECT_TRUE(lote[2].recibo.isEmpty());
    // The refusal names the receipt the service holds.
    const TRetEnvioLote &r = FComp->WebServices().Consultar.RetEnvioLote();
    // The refusal is read from evtTotal, and its text has to carry the receipt given to the first
    // sending.
    EXPECT_TRUE(r.evento[0].evtTotal.IdeStatus.regOcorrs[0].dscResp.contains(primeiro[0].recibo));

    // One receipt per id.
    const QList<receita_sim::EventoAceito> aceitos = FServidor->aceitos();
    ASSERT_EQ(aceitos.size(), 2);
    EXPECT_EQ(aceitos[0].id, idDe(R1000));
    EXPECT_EQ(aceitos[0].tipo, "R-1000");
    EXPECT_EQ(aceitos[0].recibo, primeiro[0].recibo);
    EXPECT_EQ(aceitos[1].id, idDe(r1070));
    EXPECT_EQ(aceitos[1].contribuinte, Contribuinte);
    // The same rule seen from outside: the query by key finds one event and the receipt that was
    // first given.
    const auto [s1000, recibos1000] = recibos(QStringLiteral("R1000"), {"1", Contribuinte});
    ASSERT_EQ(recibos1000.size(), 1);
    EXPECT_EQ(recibos1000[0].recibo, primeiro[0].recibo);
    const auto [s1070, recibos1070] = recibos(QStringLiteral("R1070"), {"1", Contribuinte});
    ASSERT_EQ(recibos1070.size(), 1);
    EXPECT_EQ(recibos1070[0].recibo, lote[1].recibo);

    // A duplicate is not a refusal of the period: its closing goes through.
    ASSERT_EQ(consultar(enviarLote(R2010)).value(0).cdRetorno, "0");
    EXPECT_EQ(consultar(enviarLote(R2010)).value(0).codigos, QStringList{"MS9998"});
    const QString fechamento = amostra(QStringLiteral("evtFechamento-v2_01_02.xml"));
    ASSERT_TRUE(FComp->Consultar(enviarLote(fechamento)));
    // The protocol is taken from the last send, which the component still holds, and the same
    // batch is consulted a second time.
    EXPECT_EQ(FComp->WebServices().Consultar.Consultar(
                  FComp->WebServices().EnvioLote.RetEnvioLote().dadosRecepcaoLote.protocoloEnvio),
              true);
    // The outcome of a closing is read from the R-9011 answer, not from the list that resultados
    // builds.
    EXPECT_EQ(
        FComp->WebServices().Consultar.RetConsulta_R9011().evtTotalContrib.IdeStatus.cdRetorno,
        "0");
}

TEST_F(SimuladorServico, ConsultaDeReciboPelaChaveDoEvento) {
    // The four events are sent in this order so that every kind asked for in the table has
    // something to find, apart from R1070, which is left out on purpose. The R-4010 is accepted
    // even though the R-2099 of the period has already gone through.
    ASSERT_EQ(consultar(enviarLote(R1000)).value(0).cdRetorno, "0");
    const QList<Resultado> servico = consultar(enviarLote(R2010));
    ASSERT_EQ(servico.value(0).cdRetorno, "0");
    const QString fechamento = amostra(QStringLiteral("evtFechamento-v2_01_02.xml"));
    ASSERT_TRUE(FComp->Consultar(enviarLote(fechamento)));
    ASSERT_EQ(
        FComp->WebServices().Consultar.RetConsulta_R9011().evtTotalContrib.IdeStatus.cdRetorno,
        "0");
    const QString r4010 = amostra(QStringLiteral("evt4010PagtoBeneficiarioPF-v2_01_02.xml"));
    ASSERT_EQ(consultar(enviarLote(r4010)).value(0).cdRetorno, "0");
    struct Caso {
        const char *tipo;
        QStringList chave;
        // The two codes answer different questions. 200 with status 1 is a well-formed query that
        // found nothing, such as the month 2024-04. 422 is given for another contributor, 400 for
        // a key without contributor or for the kind R7777.
        long http;
        int status;
        QString id; // the one event answered; "" for none
    } casos[] = {
        {"R1000", {"1", Contribuinte}, 200, 0, idDe(R1000)},
        {"R-1000", {"1", "12345678000195"}, 200, 0, idDe(R1000)},
        {"R2010", {"1", Contribuinte, "2024-03"}, 200, 0, idDe(R2010)},
        {"R2010", {"1", Contribuinte, "2024-03", "11222333000181"}, 200, 0, idDe(R2010)},
        {"R2010", {"1", Contribuinte, "2024-04"}, 200, 1, {}},
        {"R2010", {"1", Contribuinte, "2024-03", "99888777000166"}, 200, 1, {}},
        {"R2099", {"1", Contribuinte, "2024-03"}, 200, 0, idDe(fechamento)},
        {"R4010", {"1", Contribuinte, "2024-03"}, 200, 0, idDe(r4010)},
        {"R1070", {"1", Contribuinte}, 200, 1, {}},
        {"R2010", {"1", "87654321"}, 422, 1, {}},
        {"R2010", {"1"}, 400, 1, {}},
        {"R7777", {"1", Contribuinte}, 400, 1, {}},
    };
    // The kind works with or without its hyphen, and the fourteen-digit number finds the same
    // R-1000 as the eight-digit one.
    for (const Caso &c : casos) {
        const auto [status, eventos] = recibos(QString::fromLatin1(c.tipo), c.chave);
        const QString nome = QString::fromLatin1(c.tipo) + u'/' + c.chave.join(u'/');
        // StatusHttp belongs to the query just made and has to be read before the next one.
        EXPECT_EQ(FComp->WebServices().ConsultarReciboEvento.StatusHttp, c.http)
            << nome.toStdString();
        EXPECT_EQ(status, c.status) << nome.toStdString();
        // Fatal, so that eventos[0] below is not reached with an empty list.
        ASSERT_EQ(eventos.size(), c.id.isEmpty() ? 0 : 1) << nome.toStdString();
        if (!c.id.isEmpty()) {
            EXPECT_EQ(eventos[0].id, c.id);
            EXPECT_EQ(eventos[0].cdRetorno, "0");
            EXPECT_FALSE(eventos[0].recibo.isEmpty());
        }
    }
    // Both ways to a receipt, the protocol and the key of the event, must lead to the same number.
    EXPECT_EQ(recibos(QStringLiteral("R2010"), {"1", Contribuinte}).second.value(0).recibo,
              servico[0].recibo);
    // An event whose batch is still being processed has no receipt to show yet.
    controlar(QStringLiteral("atraso_processamento_ms=60000\n"));
    enviarLote(comSequencia(R1070, 21));
    EXPECT_TRUE(recibos(QStringLiteral("R1070"), {"1", Contribuinte}).second.isEmpty());
}

TEST_F(SimuladorServico, RespostaPerdidaDepoisDeGuardarOLote) {
    // Sent before any failure is set, so the registration is in place and only the later requests
    // are disturbed.
    ASSERT_EQ(consultar(enviarLote(R1000)).value(0).cdRetorno, "0");

    // At reception: the batch is recorded, the client hears nothing.
    controlar(QStringLiteral("falha=perdida\nfalha_em=recepcao\n"));
    const QString r1070 = comSequencia(R1070, 31);
    // The exception leaves the client without a protocol. The query by key is then its way to
    // learn that the event was accepted.
    EXPECT_THROW(enviarLote(r1070), EDFeException);
    // Clears the control file; with the reception failure still on, the second sending of r1070
    // below would lose its answer as well.
    controlar({});
    const auto [status, achados] = recibos(QStringLiteral("R1070"), {"1", Contribuinte});
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados[0].id, idDe(r1070));
    EXPECT_FALSE(achados[0].recibo.isEmpty());
    // Sending again after a lost answer gives a duplicate, not a second acceptance, which shows
    // that the first batch had been recorded.
    EXPECT_EQ(consultar(enviarLote(r1070)).value(0).codigos, QStringList{"MS9998"});

    // At consultation: the answer is lost, the batch stays as it was.
    const QString protocolo = enviarLote(R2010);
    ASSERT_FALSE(protocolo.isEmpty());
    controlar(QStringLiteral("falha=perdida\nfalha_em=consulta\n"));
    EXPECT_THROW(FComp->Consultar(protocolo), EDFeException);
    // falha_em=consulta covers the receipt query too. The call reuses the kind and key left by the
    // last recibos, those of the R1070.
    EXPECT_THROW(FComp->WebServices().ConsultarReciboEvento.Consultar(), EDFeException);
    controlar({});
    // The same protocol answers normally once the failure is gone, so a lost consultation can
    // simply be repeated.
    const QList<Resultado> r2010 = consultar(protocolo);
    ASSERT_EQ(r2010.size(), 1);
    EXPECT_EQ(r2010[0].cdRetorno, "0");
    EXPECT_EQ(recibos(QStringLiteral("R2010"), {"1", Contribuinte}).second.value(0).recibo,
              r2010[0].recibo);

    // falha_vezes: only the next request loses its answer.
    controlar(QStringLiteral("falha=perdida\nfalha_em=todas\nfalha_vezes=1\n"));
    // This request uses up the single failure. Its batch is recorded all the same, so the next
    // send, with sequence 33, is answered without touching the control file.
    EXPECT_THROW(enviarLote(comSequencia(R1070, 32)), EDFeException);
    EXPECT_EQ(consultar(enviarLote(comSequencia(R1070, 33))).value(0).cdRetorno, "0");
    // Sequences 31, 32 and 33 are all held, although the answers to 31 and 32 were lost.
    EXPECT_EQ(recibos(QStringLiteral("R1070"), {"1", Contribuinte}).second.size(), 3);
}

TEST_F(SimuladorServico, LimiteDeEventosPorLote) {
    ASSERT_EQ(consultar(enviarLote(R1000)).value(0).cdRetorno, "0");
    // Joins `quantos` copies with consecutive sequences: varios(103, 2) ends its ids in 00103 and
    // 00104.
    auto varios = [&](int primeiro, int quantos) {
        QString t;
        for (int i = 0; i < quantos; ++i)
            t += comSequencia(R1070, primeiro + i);
        return t;
    };
    struct Caso {
        // Each limit is tried on both sides: 2 and 3 events with a limit of 2 in the control file,
        // 50 and 51 with an empty one, where the service's own limit of 50 applies.
        const char *controle;
        int eventos;
        bool aceito;
    } casos[] = {
        {"limite_eventos_lote=2\n", 3, false},
        {"limite_eventos_lote=2\n", 2, true},
        {"", 51, false},
        {"", 50, true},
    };
    // Each case gets a range of its own: 100 to 102, 103 to 104, 105 to 155 and 156 to 205. No id
    // is used twice, so a duplicate refusal cannot be mistaken for the limit.
    int sequencia = 100;
    for (const Caso &c : casos) {
        controlar(QString::fromLatin1(c.controle));
        const QString protocolo = enviarLote(varios(sequencia, c.eventos));
        const TRetEnvioLote &env = FComp->WebServices().EnvioLote.RetEnvioLote();
        const std::string nome = std::string(c.controle) + std::to_string(c.eventos);
        if (!c.aceito) {
            EXPECT_TRUE(protocolo.isEmpty()) << nome;
            // The refusal concerns the batch as a whole: no protocol, one occurrence and HTTP 400,
            // with no answer per event.
            EXPECT_EQ(env.Status.cdStatus, 7) << nome;
            ASSERT_EQ(env.Status.Ocorrencias.size(), 1) << nome;
            EXPECT_EQ(env.Status.Ocorrencias[0].Codigo, 3) << nome;
            EXPECT_EQ(FComp->WebServices().EnvioLote.StatusHttp, 400) << nome;
        } else {
            ASSERT_FALSE(protocolo.isEmpty()) << nome;
            const QList<Resultado> r = consultar(protocolo);
            ASSERT_EQ(r.size(), c.eventos) << nome;
            // Equal receipts collapse in the set, so its size reaches the number of events only
            // when each event received its own.
            QSet<QString> recibosDoLote;
            for (int i = 0; i < c.eventos; ++i) {
                // The answers come in the order of sending, which lets the expected id be worked
                // out from the position.
                EXPECT_EQ(r[i].id, idDe(comSequencia(R1070, sequencia + i))) << nome;
                EXPECT_EQ(r[i].cdRetorno, "0") << nome;
                recibosDoLote.insert(r[i].recibo);
            }
            EXPECT_EQ(recibosDoLote.size(), c.eventos) << nome;
        }
        // Advances after refused batches as well, which keeps the ranges apart whatever the
        // outcome.
        sequencia += c.eventos;
    }
}

TEST_F(SimuladorServico, AtrasosDoControle) {
    ASSERT_EQ(consultar(enviarLote(R1000)).value(0).cdRetorno, "0");
    controlar(QStringLiteral("atraso_ms=400\n"));
    QElapsedTimer relogio;
    relogio.start();
    enviarLote(comSequencia(R1070, 41));
    // Only the lower bound is checked; a loaded machine may take longer, but the answer must not
    // come before the delay.
    EXPECT_GE(relogio.elapsed(), 400);

    // The processing time is the batch's own, fixed when it is received.
    controlar(QStringLiteral("atraso_processamento_ms=60000\n"));
    const QString lento = enviarLote(comSequencia(R1070, 42));
    controlar({});
    // Sent with an empty control file while `lento` still waits. If the delay were looked up at
    // consultation, clearing the file would have released `lento` too.
    const QString rapido = enviarLote(comSequencia(R1070, 43));
    EXPECT_TRUE(consultar(lento).isEmpty());
    // Status 1 goes with a batch still in process and an empty event list, status 2 with a
    // processed one. Each must be read before the next consultation replaces the answer.
    EXPECT_EQ(FComp->WebServices().Consultar.RetEnvioLote().Status.cdStatus, 1);
    EXPECT_EQ(consultar(rapido).size(), 1);
    EXPECT_EQ(FComp->WebServices().Consultar.RetEnvioLote().Status.cdStatus, 2);

    // A time per event: a batch of three takes three times as long as one event.
    controlar(QStringLiteral("atraso_processamento_evento_ms=1500\n"));
    // At 1500 ms per event this batch is ready after 1500 ms, the batch of three after 4500 ms.
    const QString um = enviarLote(comSequencia(R1070, 44));
    const QString tres =
        enviarLote(comSequencia(R1070, 45) + comSequencia(R1070, 46) + comSequencia(R1070, 47));
    controlar({});
    // The pause falls between the two times, leaving a second of margin after the first and about
    // two before the other. Changing the delay means choosing this value again.
    QThread::msleep(2500);
    EXPECT_EQ(consultar(um).size(), 1);
    EXPECT_TRUE(consultar(tres).isEmpty());
    EXPECT_EQ(FComp->WebServices().Consultar.RetEnvioLote().Status.cdStatus, 1);
}

// The program as scripts/sim.sh runs it, in a folder of this test.
class SimuladorPrograma : public SimuladorServico {
protected:
    // The base goes first because it prepares the component and FPasta, from which the folder of
    // the program is derived.
    void SetUp() override {
        SimuladorServico::SetUp();
        FVar = FPasta.filePath(QStringLiteral("sim"));
    }
    void TearDown() override {
        // TearDown also runs after a fatal assertion, so a program started by the test does not
        // outlive it.
        sim({QStringLiteral("stop")});
        SimuladorServico::TearDown();
    }

    // Runs sim.sh; its standard output. The exit code in `rc`.
    QString sim(const QStringList &argumentos, int *rc = nullptr) {
        QProcess p;
        // Starts from the full system environment so that the script finds its tools, and changes
        // only the folder where the simulator keeps its files.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("REINF_SIM_VAR"), FVar);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("bash"),
                QStringList{fonte() + QStringLiteral("/scripts/sim.sh")} + argumentos);
        p.waitForFinished(120000);
        // A script that ended abnormally gives -1, which cannot be taken for success.
        if (rc)
            *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // Error output is left out, because the tests compare the printed list character by
        // character.
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Turns the client from the server inside the test to the program just started. servicos.ini
    // is read from the program's folder, so this comes after "start", and again after every new
    // start.
    void apontarParaOPrograma() {
        QFile f(FVar + QStringLiteral("/servicos.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        FComp->WebServices().setServicos(TServicosReinf::deTexto(QString::fromUtf8(f.readAll())));
    }

    QString FVar;
};

TEST_F(SimuladorPrograma, AceitosListaCadaEventoUmaVezTambemDepoisDeReiniciar) {
    // Begins at -1 so that a code that was not written fails the assertion.
    int rc = -1;
    sim({QStringLiteral("start")}, &rc);
    ASSERT_EQ(rc, 0);
    apontarParaOPrograma();
    const QString p1 = enviarLote(R1000);
    const QList<Resultado> r1000 = consultar(p1);
    ASSERT_EQ(r1000.value(0).cdRetorno, "0");
    const QString r1070 = comSequencia(R1070, 61);
    // A batch goes in the order of the kinds: R-1000 (held, refused), R-1070.
    const QList<Resultado> segundo = consultar(enviarLote(r1070 + R1000));
    // The R-1070 was written first in the text, yet the R-1000 is answered first; the indexes
    // below follow the sorted order.
    ASSERT_EQ(segundo.size(), 2);
    ASSERT_EQ(segundo[0].codigos, QStringList{"MS9998"});
    ASSERT_EQ(segundo[1].cdRetorno, "0");

    sim({QStringLiteral("stop")}, &rc);
    ASSERT_EQ(rc, 0);
    // Stopped, it still tells what it accepted.
    const QString esperado =
        QStringLiteral("%1\tR-1000\t%2\t%3\n%1\tR-1070\t%4\t%5\n")
            .arg(Contribuinte, idDe(R1000), r1000[0].recibo, idDe(r1070), segundo[1].recibo);
    // Tab-separated lines with contributor, kind, id and receipt. The R-1000 was sent twice but
    // has one line, with its first receipt.
    EXPECT_EQ(sim({QStringLiteral("aceitos")}, &rc), esperado);
    EXPECT_EQ(rc, 0);

    // The same folder is used again, so the new process picks up the state of the stopped one.
    sim({QStringLiteral("start")}, &rc);
    ASSERT_EQ(rc, 0);
    apontarParaOPrograma();
    EXPECT_EQ(consultar(p1).value(0).recibo, r1000[0].recibo);
    // Accepted without sending the R-1000 again: the registration came back with the state, and
    // the new event is listed after the two old ones.
    const QList<Resultado> r2010 = consultar(enviarLote(R2010));
    ASSERT_EQ(r2010.value(0).cdRetorno, "0") << r2010.value(0).codigos.join(u' ').toStdString();
    EXPECT_EQ(
        sim({QStringLiteral("aceitos")}, &rc),
        esperado +
            QStringLiteral("%1\tR-2010\t%2\t%3\n").arg(Contribuinte, idDe(R2010), r2010[0].recibo));

    sim({QStringLiteral("limpar")}, &rc);
    EXPECT_EQ(rc, 0);
    // After "limpar" an empty list is a normal answer, with exit code 0 and no message on standard
    // output.
    EXPECT_EQ(sim({QStringLiteral("aceitos")}, &rc), QString());
    EXPECT_EQ(rc, 0);
}

TEST_F(SimuladorPrograma, ArquivoDeEstadoEstranhoImpedeOInicioComMensagemClara) {
    // No start has run yet in this test, so the folder has to be made by hand.
    QDir().mkpath(FVar);
    QFile f(FVar + QStringLiteral("/estado.sqlite"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A run of x bytes does not begin with the header of an SQLite database, so the file exists
    // but cannot be opened as one.
    f.write(QByteArray(4096, 'x'));
    // Closing flushes the bytes before the script looks at the file, and lets the same object be
    // opened for reading at the end.
    f.close();
    // Begins at 0, the opposite of the other test, because here a failure has to be reported.
    int rc = 0;
    sim({QStringLiteral("start")}, &rc);
    EXPECT_NE(rc, 0);
    QFile log(FVar + QStringLiteral("/log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("estado do simulador"))) << texto.toStdString();
    // The C++ runtime prints this word when an exception goes uncaught; the error must be handled
    // and reported instead.
    EXPECT_FALSE(texto.contains(QStringLiteral("terminate"))) << texto.toStdString();
    // What was there is left as it was.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
}
