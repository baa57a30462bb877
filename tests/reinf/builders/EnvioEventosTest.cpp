// The send passes of the periodic builders against receita-sim on loopback HTTPS: every
// event of the demo month is accepted with a receipt, a refused event stays "NE" with the
// Receita's message, a failed transport leaves the events ready for the next pass, and a
// pass run again never sends an event that already left "NE".

#include "tests/reinf/builders/Apoio.h"

#include "apps/receita-sim/SimuladorReceita.h"
#include "host/Erro.h"
#include "reinf/builders/Evento2010.h"
#include "reinf/builders/Evento2050.h"
#include "reinf/builders/Evento2055.h"
#include "reinf/builders/Evento2060.h"
#include "reinf/builders/Evento4010.h"
#include "reinf/builders/Evento4020.h"
#include "reinf/builders/Evento4040.h"
#include "reinf/builders/Evento4080.h"
#include "reinf/core/Evento1000.h"
#include "reinf/core/Transmissor.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

using namespace reinf;
using teste_builders::certs;
using teste_builders::DemoFixture;
using teste_builders::fonte;

namespace {

class Envio : public DemoFixture {
protected:
    Envio() { FTransacao = false; }

    void SetUp() override {
        DemoFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FPasta.isValid());
        controlar({});
        FPorta = teste::iniciarSimulador(FServidor, teste::configuracaoSimulador(FPasta));
        ASSERT_GT(FPorta, 0);

        configurar();
        auto &c = TTransmissor::getInstance().Componente();
        c.WebServices().setServicos(TServicosReinf::deTexto(receita_sim::tabelaServicos(FPorta)));
        // the simulator answers at once: no wait before consulting, one attempt
        auto &ws = c.Configuracoes.WebServices;
        ws.AguardarConsultaRet = 0;
        ws.Tentativas = 1;
        ws.IntervaloTentativas = 0;

        // the Receita takes periodic events only from a contributor it knows
        TEvento1000 contribuinte(FIdApuracao);
        contribuinte.apurarEvento();
        contribuinte.enviar();
        ASSERT_EQ(situacoes(QStringLiteral("R1000")), "A+recibo:1");
        FEnvios = 0;
        c.WebServices().OnTransmissaoEventos = [this](const QString &, TEventosReinf tipo) {
            if (tipo == erEnvioLote)
                ++FEnvios;
        };
    }

    void TearDown() override {
        TTransmissor::getInstance().Componente().WebServices().OnTransmissaoEventos = nullptr;
        FServidor.reset();
        DemoFixture::TearDown();
    }

    void controlar(const QString &texto) { teste::controlarSimulador(FPasta, texto); }

    // "situation:count" of the assessment's events of a kind, with "+recibo" for the
    // accepted ones that carry their receipt and protocol.
    QString situacoes(const QString &tipo) {
        return valor(
            QStringLiteral("select string_agg(s || ':' || n, ',' order by s) from (select "
                           "coalesce(situacao_rfb, '?') || case when situacao_rfb = 'A' and "
                           "numero_recibo <> '' and numero_protocolo <> '' and xml_envio <> '' "
                           "then '+recibo' else '' end as s, count(*) as n from "
                           "dravo_fis.reinf_evento where id_reinf_apuracao = %1 and tipo_evento = "
                           "'%2' group by 1) x")
                .arg(id(), tipo));
    }
    QString quantos(const QString &tipo) {
        return valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                    "id_reinf_apuracao = %1 and tipo_evento = '%2'")
                         .arg(id(), tipo));
    }
    // The rows of a kind not accepted, with what their messages say.
    QString emAberto(const QString &tipo) {
        return linhas(QStringLiteral("select id_reinf_evento, situacao_rfb, envio_pendente, "
                                     "coalesce(numero_protocolo, '-'), coalesce(mensagem, '-') "
                                     "from dravo_fis.reinf_evento where id_reinf_apuracao = %1 "
                                     "and tipo_evento = '%2' and situacao_rfb <> 'A' order by 1")
                          .arg(id(), tipo))
            .join(QLatin1Char('\n'));
    }
    // What the exchange left on the kind's rows.
    QString retrato(const QString &tipo) {
        return valor(QStringLiteral("select md5(string_agg(concat_ws('|', id_reinf_evento, "
                                    "situacao_rfb, numero_protocolo, numero_recibo, mensagem, "
                                    "xml_envio, xml_retorno), ',' order by id_reinf_evento)) from "
                                    "dravo_fis.reinf_evento where id_reinf_apuracao = %1 and "
                                    "tipo_evento = '%2'")
                         .arg(id(), tipo));
    }

    QTemporaryDir FPasta;
    std::unique_ptr<receita_sim::TServidorSimulador> FServidor;
    int FPorta = 0;
    int FEnvios = 0;
};

// One builder as the send tests drive it.
struct Construtor {
    const char *tipo;
    std::function<void(double)> apurar;
    std::function<void(double)> enviar;
};

const Construtor Construtores[] = {
    {"R2010", [](double a) { TEvento2010(a).apurarEvento(); },
     [](double a) { TEvento2010(a).enviar(); }},
    {"R2050", [](double a) { TEvento2050(a).apurarEvento(); },
     [](double a) { TEvento2050(a).enviar(); }},
    {"R2055", [](double a) { TEvento2055(a).apurarEvento(); },
     [](double a) { TEvento2055(a).enviar(); }},
    {"R2060", [](double a) { TEvento2060(a).apurarEvento(); },
     [](double a) { TEvento2060(a).enviar(); }},
    {"R4010", [](double a) { TEvento4010(a).ApurarEvento(); },
     [](double a) { TEvento4010(a).Enviar(); }},
    {"R4020", [](double a) { TEvento4020(a).ApurarEvento(); },
     [](double a) { TEvento4020(a).Enviar(); }},
    {"R4040", [](double a) { TEvento4040(a).ApurarEvento(); },
     [](double a) { TEvento4040(a).Enviar(); }},
    {"R4080", [](double a) { TEvento4080(a).ApurarEvento(); },
     [](double a) { TEvento4080(a).Enviar(); }},
};

TEST_F(Envio, CadaConstrutorTornaSeusEventosAceitosComRecibo) {
    for (const auto &c : Construtores)
        c.apurar(FIdApuracao);
    for (const auto &c : Construtores) {
        SCOPED_TRACE(c.tipo);
        const QString tipo = QString::fromLatin1(c.tipo);
        const QString n = quantos(tipo);
        ASSERT_GT(n.toInt(), 0);
        ASSERT_EQ(situacoes(tipo), "NE:" + n);
        const int antes = FEnvios;
        c.enviar(FIdApuracao);
        EXPECT_EQ(situacoes(tipo), "A+recibo:" + n);
        // R-2010 groups by supplier and establishment, the others by event: one batch each
        EXPECT_EQ(FEnvios - antes, n.toInt());
    }
    // a second pass finds nothing to send
    const int antes = FEnvios;
    for (const auto &c : Construtores)
        c.enviar(FIdApuracao);
    EXPECT_EQ(FEnvios, antes);
}

TEST_F(Envio, RecusadoFicaNaoEnviadoComMensagemEOProximoEnvioRetoma) {
    TEvento2055 construtor(FIdApuracao);
    construtor.apurarEvento();
    const QString n = quantos(QStringLiteral("R2055"));
    controlar(QStringLiteral("recusar=R-2055\n"));
    construtor.enviar();
    EXPECT_EQ(situacoes(QStringLiteral("R2055")), "NE:" + n);
    EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_evento where tipo_evento = 'R2055' "
                    "and id_reinf_apuracao = " +
                    id() + " and (mensagem is null or mensagem = '' or numero_recibo is not null)"),
              "0");
    EXPECT_EQ(FEnvios, n.toInt());

    controlar({});
    construtor.enviar();
    EXPECT_EQ(situacoes(QStringLiteral("R2055")), "A+recibo:" + n);
    EXPECT_EQ(FEnvios, 2 * n.toInt());
}

// A transport fault loses nothing and accepts nothing: every event stays not sent or
// in doubt ("P", sent with the answer unknown), none is "A" without a receipt; once the
// service answers again, the settling of the events in doubt and the next pass leave
// every event accepted with its receipt.
TEST_F(Envio, FalhaDeTransporteDeixaOsEventosProntosParaOProximoEnvio) {
    TEvento4020 construtor(FIdApuracao);
    construtor.ApurarEvento();
    const QString n = quantos(QStringLiteral("R4020"));
    QSet<QString> vistos; // ids accepted in the rounds before
    for (const char *falha : {"tempo", "http500", "malformado", "perdida"}) {
        SCOPED_TRACE(falha);
        // An event's id carries the second it was made in and the row's sequence: a row the
        // test puts back to "not sent" in the second its last id was made would get that
        // same id, which the Receita already holds and rightly refuses as a duplicate. A
        // real row never returns to "not sent" after its acceptance, so the round begins in
        // the next second.
        const qint64 segundo = QDateTime::currentSecsSinceEpoch();
        while (QDateTime::currentSecsSinceEpoch() == segundo)
            QThread::msleep(20);
        // The database lets no accepted event go back to "not sent": the round's reset
        // is made with its rule set aside.
        sql("alter table dravo_fis.reinf_evento disable trigger reinf_evento_situacao_tg");
        sql("update dravo_fis.reinf_evento set situacao_rfb = 'NE', numero_protocolo = null, "
            "numero_recibo = null, mensagem = null, xml_envio = null, xml_retorno = null, "
            "envio_pendente = false, id_evento_envio = null, data_envio = null where "
            "tipo_evento = 'R4020' and id_reinf_apuracao = " +
            id());
        sql("alter table dravo_fis.reinf_evento enable trigger reinf_evento_situacao_tg");
        auto &ws = TTransmissor::getInstance().Componente().Configuracoes.WebServices;
        ws.TimeOut = 1000;
        controlar(QStringLiteral("falha=%1\nfalha_em=recepcao\ntempo_ms=1500\n").arg(falha));
        try {
            construtor.Enviar();
        } catch (const Erro &) {
            // the pass stops at an unclear outcome
        }
        EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_evento where tipo_evento = "
                        "'R4020' and id_reinf_apuracao = " +
                        id() + " and situacao_rfb in ('NE', 'P')"),
                  n);
        EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_evento where tipo_evento = "
                        "'R4020' and id_reinf_apuracao = " +
                        id() + " and situacao_rfb = 'A' and numero_recibo is null"),
                  "0");
        controlar({});
        ws.TimeOut = 5000;
        TTransmissor::getInstance().conferirPendentes(FIdApuracao);
        construtor.Enviar();
        EXPECT_EQ(situacoes(QStringLiteral("R4020")), "A+recibo:" + n)
            << emAberto(QStringLiteral("R4020")).toStdString();

        // The Receita's view: each row's event accepted once, under the id and with the
        // receipt the row holds; nothing else of the kind accepted in this round.
        QHash<QString, QString> reciboDoId;
        int novos = 0;
        for (const auto &a : FServidor->aceitos()) {
            if (a.tipo != u"R-4020" || vistos.contains(a.id))
                continue;
            ++novos;
            vistos.insert(a.id);
            EXPECT_FALSE(reciboDoId.contains(a.id)) << a.id.toStdString();
            reciboDoId.insert(a.id, a.recibo);
        }
        EXPECT_EQ(QString::number(novos), n);
        for (const QString &l : linhas("select id_evento_envio, numero_recibo from "
                                       "dravo_fis.reinf_evento where tipo_evento = 'R4020' and "
                                       "id_reinf_apuracao = " +
                                       id())) {
            const QStringList c = l.split(QLatin1Char('|'));
            ASSERT_EQ(c.size(), 2) << l.toStdString();
            EXPECT_EQ(reciboDoId.value(c[0]), c[1]) << l.toStdString();
        }
    }
}

// Events still processing at the Receita are left to the consultations: a pass run again
// sends nothing, even with the service failing every request.
TEST_F(Envio, EmProcessamentoOuAceitoNaoEReenviado) {
    TEvento2060 cprb(FIdApuracao);
    TEvento4080 retencao(FIdApuracao);
    cprb.apurarEvento();
    retencao.ApurarEvento();
    controlar(QStringLiteral("atraso_processamento_ms=600000\n"));
    cprb.enviar();
    EXPECT_EQ(situacoes(QStringLiteral("R2060")), "P:" + quantos(QStringLiteral("R2060")));
    controlar({});
    retencao.Enviar();
    EXPECT_EQ(situacoes(QStringLiteral("R4080")), "A+recibo:" + quantos(QStringLiteral("R4080")));

    const QString r2060 = retrato(QStringLiteral("R2060")),
                  r4080 = retrato(QStringLiteral("R4080"));
    const int envios = FEnvios;
    controlar(QStringLiteral("falha=http500\nfalha_em=todas\n"));
    EXPECT_NO_THROW(cprb.enviar());
    EXPECT_NO_THROW(retencao.Enviar());
    EXPECT_EQ(FEnvios, envios);
    EXPECT_EQ(retrato(QStringLiteral("R2060")), r2060);
    EXPECT_EQ(retrato(QStringLiteral("R4080")), r4080);
}

// The pass records each outcome on the event it loaded: the batch of one supplier and
// establishment carries that group's invoices only.
TEST_F(Envio, LoteDoR2010LevaOGrupoDoEvento) {
    TEvento2010 construtor(FIdApuracao);
    construtor.apurarEvento();
    construtor.enviar();
    const QStringList grupos = linhas(
        "select e.id_reinf_evento, n.codigo_fornecedor, n.codigo_empresa, "
        "lpad(dravo.so_numero(f.cgc), 14, '0'), count(distinct n.sequencial_nota_entrada) from "
        "dravo_fis.reinf_evento e join dravo_fis.reinf_servicos_tomados s using "
        "(id_reinf_evento) join dravo_mat.item_entrada i using (sequencial_item_entrada) join "
        "dravo_mat.nota_entrada n using (sequencial_nota_entrada) join dravo_mat.fornecedor f "
        "on f.codigo_fornecedor = n.codigo_fornecedor where e.id_reinf_apuracao = " +
        id() + " group by 1, 2, 3, 4 order by 1");
    ASSERT_FALSE(grupos.isEmpty());
    for (const QString &g : grupos) {
        const QStringList c = g.split(QLatin1Char('|'));
        const QString xml = valor("select xml_envio from dravo_fis.reinf_evento where "
                                  "id_reinf_evento = " +
                                  c[0]);
        EXPECT_TRUE(xml.contains("<cnpjPrestador>" + c[3] + "</cnpjPrestador>")) << g.toStdString();
        EXPECT_EQ(QString::number(xml.count(QStringLiteral("<nfs>"))), c[4]) << g.toStdString();
        EXPECT_EQ(xml.count(QStringLiteral("<evtServTom ")), 1) << g.toStdString();
    }
}

} // namespace
