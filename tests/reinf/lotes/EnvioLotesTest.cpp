// The batched sending against PostgreSQL (the demo month) and receita-sim on loopback
// HTTPS: a month in batches with every event accepted once with the simulator's
// receipt, the order of the table events, the periodic events and the closings, a
// batch refused because of one bad event, the one-by-one setting, and a batch whose
// answer was lost settled by consultation without a second send.

#include "reinf/core/EnvioLotes.h"
#include "apps/receita-sim/EstadoServico.h"
#include "host/DataModule.h"
#include "host/Erro.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/builders/Evento2010.h"
#include "reinf/builders/Evento4010.h"
#include "reinf/core/IdEvento.h"
#include "reinf/core/Transmissor.h"
#include "tests/reinf/comum/AmbienteSimulador.h"
#include "tests/reinf/comum/ApuracaoMes.h"
#include "tests/reinf/comum/LinhasConsulta.h"
#include "tests/support/BancoTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace reinf;

inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

const char *const Mes = "2024-05";

// Runs SQL on a connection of its own to `conninfo`; fails the test on error.
QString psql(const QString &conninfo, const QString &comando) {
    teste::Conexao c(PQconnectdb(conninfo.toUtf8().constData()));
    EXPECT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
    PGresult *r = PQexec(c.get(), comando.toUtf8().constData());
    const auto st = PQresultStatus(r);
    EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
        << comando.toStdString() << ": " << PQresultErrorMessage(r);
    QString v;
    if (st == PGRES_TUPLES_OK && PQntuples(r) > 0)
        v = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
}

// Number of events in a batch document.
int eventosNoLote(const QString &lote) {
    static const QRegularExpression evento(QStringLiteral("<evento[\\s>]"));
    return int(lote.count(evento));
}

// The kinds of event of a batch document, by the root element of each event.
QStringList tiposNoLote(const QString &lote) {
    static const QRegularExpression raiz(QStringLiteral("<(evt[A-Za-z0-9]+) "));
    QStringList tipos;
    for (auto it = raiz.globalMatch(lote); it.hasNext();)
        tipos << it.next().captured(1);
    return tipos;
}

class Lotes : public ::testing::Test {
protected:
    // The demo month, loaded once into the program's database, which each test
    // copies into a database of its own (a send cannot run inside a transaction to
    // roll back).
    static void SetUpTestSuite() {
        // Every suite of this program shares the one loaded month.
        static bool carregado = false;
        if (carregado)
            return;
        teste::prepararCertificados();
        teste::carregarMesDemo(teste::BancoTeste::instancia().conninfo(), QString::fromLatin1(Mes));
        if (HasFatalFailure())
            return;
        carregado = true;
    }

    void SetUp() override {
        ASSERT_TRUE(FPasta.isValid());
        static int n = 0;
        const QString modelo = teste::BancoTeste::instancia().conninfo();
        const QString nomeModelo = modelo.section(QStringLiteral("dbname="), -1).trimmed();
        FBanco = QStringLiteral("%1_%2").arg(nomeModelo).arg(++n);
        FAdmin = qEnvironmentVariable("REINF_TEST_PG") + QStringLiteral(" dbname=postgres");
        psql(FAdmin, QStringLiteral("drop database if exists %1").arg(FBanco));
        psql(FAdmin, QStringLiteral("create database %1 template %2").arg(FBanco, nomeModelo));
        FConninfo = qEnvironmentVariable("REINF_TEST_PG") + QStringLiteral(" dbname=") + FBanco;

        DataModule_Library = new TDataModule_Library;
        FConexao.reset(PQconnectdb(FConninfo.toUtf8().constData()));
        ASSERT_EQ(PQstatus(FConexao.get()), CONNECTION_OK);
        PQsetNoticeProcessor(
            FConexao.get(), [](void *, const char *) {}, nullptr);
        DataModule_Library->Database1.anexar(FConexao.get());
        FIdApuracao = valor(QStringLiteral("select id_reinf_apuracao from dravo_fis.reinf_apuracao "
                                           "where codigo_empresa = 1 and data_inicial = '%1-01'")
                                .arg(QString::fromLatin1(Mes)))
                          .toDouble();
        ASSERT_GT(FIdApuracao, 0);

        auto conf = teste::configuracaoSimulador(FPasta);
        conf.ArquivoEstado = FPasta.filePath(QStringLiteral("estado.db"));
        controlar({});
        FPorta = teste::iniciarSimulador(FServidor, conf);
        ASSERT_GT(FPorta, 0);

        TTransmissor &t = TTransmissor::getInstance();
        t.limparTransmissor();
        auto &ws = t.Componente().WebServices();
        ws.setServicos(TServicosReinf::deTexto(receita_sim::tabelaServicos(FPorta)));
        ws.OnTransmissaoEventos = [this](const QString &texto, TEventosReinf tipo) {
            if (tipo == erEnvioLote)
                FLotes.append(texto);
        };
        // The simulator answers at once: short waits, one attempt.
        t.AoConfigurar = [](TConfiguracoesReinf &c) {
            c.WebServices.AguardarConsultaRet = 0;
            c.WebServices.Tentativas = 1;
            c.WebServices.IntervaloTentativas = 0;
            c.WebServices.TimeOut = 3000;
        };
        qunsetenv("REINF_LOTE_MAXIMO");
        qunsetenv("REINF_CONFIG");

        FApuracao = std::make_unique<TReinfApuracao>(FIdApuracao);
        FApuracao->Aguardar = [](int ms) {
            if (ms > 0)
                QThread::msleep(std::min(ms, 50));
        };
    }

    void TearDown() override {
        qunsetenv("REINF_LOTE_MAXIMO");
        TIdEvento::Relogio = [] { return QDateTime::currentDateTime(); };
        TTransmissor &t = TTransmissor::getInstance();
        t.Componente().WebServices().OnTransmissaoEventos = nullptr;
        t.AoConfigurar = nullptr;
        t.AoProgredir = nullptr;
        FApuracao.reset();
        FServidor.reset();
        delete DataModule_Library;
        DataModule_Library = nullptr;
        FConexao.reset();
        psql(FAdmin, QStringLiteral("drop database if exists %1").arg(FBanco));
    }

    // Assesses and closes the month, as the screens do.
    void apurarEFechar() { teste::apurarEFecharMes(*FApuracao); }

    void controlar(const QString &texto) { teste::controlarSimulador(FPasta, texto); }

    QString valor(const QString &consulta) {
        TQuery q;
        q.setSQL(consulta);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    }
    QStringList linhas(const QString &consulta) { return teste::linhasDe(consulta); }
    int todos() {
        return valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento")).toInt();
    }
    int periodicos() {
        return valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                    "tipo_evento not in ('R1000', 'R1070', 'R2099', 'R4099')"))
            .toInt();
    }

    // What the simulator holds: event id → receipt, and how many times each id
    // was accepted.
    QHash<QString, QString> aceitosNoSimulador(int *repetidos) {
        FServidor.reset();
        receita_sim::TEstadoServico estado(FPasta.filePath(QStringLiteral("estado.db")));
        QHash<QString, QString> r;
        *repetidos = 0;
        for (const receita_sim::EventoAceito &e : estado.todosAceitos()) {
            if (r.contains(e.id))
                ++*repetidos;
            r.insert(e.id, e.recibo);
        }
        return r;
    }

    // Every event of the database "A" with the receipt the simulator holds for
    // the id it was sent with, and each accepted once.
    void conferirTudoAceito() {
        const QStringList eventos = linhas(QStringLiteral(
            "select id_reinf_evento, tipo_evento, coalesce(situacao_rfb, ''), "
            "coalesce(id_evento_envio, ''), coalesce(numero_recibo, ''), coalesce(mensagem, '') "
            "from dravo_fis.reinf_evento order by id_reinf_evento"));
        ASSERT_FALSE(eventos.isEmpty());
        int repetidos = 0;
        const auto aceitos = aceitosNoSimulador(&repetidos);
        EXPECT_EQ(repetidos, 0);
        for (const QString &l : eventos) {
            const QStringList c = l.split(QLatin1Char('|'));
            SCOPED_TRACE(l.toStdString());
            EXPECT_EQ(c[2], "A");
            ASSERT_FALSE(c[3].isEmpty());
            EXPECT_TRUE(aceitos.contains(c[3]));
            EXPECT_FALSE(c[4].isEmpty());
            EXPECT_EQ(c[4], aceitos.value(c[3]));
        }
        EXPECT_EQ(aceitos.size(), eventos.size());
    }

    QTemporaryDir FPasta;
    QString FAdmin, FBanco, FConninfo;
    teste::Conexao FConexao;
    double FIdApuracao = 0;
    std::unique_ptr<receita_sim::TServidorSimulador> FServidor;
    int FPorta = 0;
    QStringList FLotes; // the batches sent, in order
    std::unique_ptr<TReinfApuracao> FApuracao;
};

TEST(LoteMaximo, DoAmbienteOuDoArquivoDeConfiguracao) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct {
        const char *ambiente; // nullptr: unset
        const char *arquivo;  // nullptr: no REINF_CONFIG
        int esperado;         // 0: raises
    } casos[] = {
        {nullptr, nullptr, 50}, {"1", nullptr, 1},   {" 20 ", nullptr, 20}, {"0", nullptr, 0},
        {"-3", nullptr, 0},     {"abc", nullptr, 0}, {"1001", nullptr, 0},  {nullptr, "7", 7},
        {"3", "7", 3},          {nullptr, "x", 0},   {nullptr, "", 50},
    };
    int caso = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.ambiente ? c.ambiente : "-") + "/" +
                     (c.arquivo ? c.arquivo : "-"));
        // A file of its own per case: QSettings keeps what it parsed of a path for the
        // whole process and reads it again only when its size or time changed, which a
        // rewrite of the same size within the same second does not show.
        const QString ini = pasta.filePath(QStringLiteral("reinf-%1.ini").arg(++caso));
        if (c.ambiente)
            qputenv("REINF_LOTE_MAXIMO", c.ambiente);
        else
            qunsetenv("REINF_LOTE_MAXIMO");
        if (c.arquivo) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("[envio]\nlote_maximo=") + c.arquivo + "\n");
            f.close();
            qputenv("REINF_CONFIG", QFile::encodeName(ini));
        } else {
            qunsetenv("REINF_CONFIG");
        }
        if (c.esperado > 0) {
            EXPECT_EQ(TEnvioLotes::loteMaximo(), c.esperado);
        } else {
            try {
                TEnvioLotes::loteMaximo();
                ADD_FAILURE() << "accepted";
            } catch (const Erro &e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"de 1 a 1000"));
            }
        }
    }
    qunsetenv("REINF_LOTE_MAXIMO");
    qunsetenv("REINF_CONFIG");
}

TEST_F(Lotes, MesEmLotesAceitoComOsRecibosDaReceitaNaOrdemDoServico) {
    qputenv("REINF_LOTE_MAXIMO", "7");
    apurarEFechar();
    const int quantos = periodicos();
    ASSERT_GT(quantos, 20);
    QList<TProgressoEnvio> avisos;
    TTransmissor::getInstance().AoProgredir = [&avisos](const TProgressoEnvio &p) {
        avisos.append(p);
        return true;
    };
    FApuracao->enviarApuracao();

    // Periodic events in batches of at most 7; table events first, the closings
    // alone and last.
    ASSERT_GE(FLotes.size(), 4);
    EXPECT_EQ(FApuracao->LotesEnviados(), (quantos + 6) / 7);
    EXPECT_EQ(FApuracao->LotesRecusados(), 0);
    QStringList ordem;
    int maior = 0;
    for (const QString &lote : FLotes) {
        const QStringList tipos = tiposNoLote(lote);
        EXPECT_EQ(tipos.size(), eventosNoLote(lote));
        maior = std::max(maior, int(tipos.size()));
        EXPECT_LE(tipos.size(), 7);
        for (const QString &t : tipos) {
            // a closing is alone in its batch
            if (t == u"evtFechaEvPer" || t == u"evtFech") {
                EXPECT_EQ(tipos.size(), 1);
            }
        }
        ordem << tipos.join(QLatin1Char(','));
    }
    EXPECT_EQ(maior, 7);
    EXPECT_EQ(ordem.first(), "evtInfoContri");
    EXPECT_EQ(ordem.at(ordem.size() - 2), "evtFechaEvPer");
    EXPECT_EQ(ordem.last(), "evtFech");
    for (int i = 1; i < ordem.size() - 2; ++i)
        EXPECT_FALSE(ordem[i].contains(u"evtInfoContri") || ordem[i].contains(u"evtFech"))
            << ordem[i].toStdString();
    // R-1000 and R-1070 before every periodic event.
    int ultimaTabela = -1, primeiroPeriodico = int(ordem.size());
    for (int i = 0; i < ordem.size(); ++i) {
        if (ordem[i].contains(u"evtInfoContri") || ordem[i].contains(u"evtTabProcesso"))
            ultimaTabela = i;
        else if (!ordem[i].contains(u"evtFech"))
            primeiroPeriodico = std::min(primeiroPeriodico, i);
    }
    EXPECT_LT(ultimaTabela, primeiroPeriodico);
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "EV");
    conferirTudoAceito();

    // The observer was told of every periodic event before its batch left.
    QSet<qint64> avisados;
    for (const TProgressoEnvio &p : avisos)
        if (p.Fase == TProgressoEnvio::TFase::Envio)
            avisados.insert(qint64(p.IdEvento));
    EXPECT_EQ(avisados.size(), todos());
}

TEST_F(Lotes, UmPorUmComLoteMaximoUm) {
    qputenv("REINF_LOTE_MAXIMO", "1");
    apurarEFechar();
    FApuracao->enviarApuracao();
    for (const QString &lote : FLotes)
        EXPECT_EQ(eventosNoLote(lote), 1);
    EXPECT_EQ(FLotes.size(), todos());
    EXPECT_EQ(FApuracao->LotesEnviados(), 0); // the batched pass did not run
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "EV");
    conferirTudoAceito();
}

TEST_F(Lotes, LoteRecusadoPorUmEventoInvalidoReenviaOsOutros) {
    apurarEFechar();
    TTransmissor &t = TTransmissor::getInstance();
    t.configurarTransmissor(FIdApuracao);
    FApuracao->enviarEventosTabela();
    ASSERT_EQ(valor("select situacao_rfb from dravo_fis.reinf_evento where tipo_evento = 'R1000'"),
              "A");

    // The R-2010 events go in one batch; one of them is damaged after signing, so
    // that the Receita cannot read the batch and refuses it whole.
    QList<double> ids;
    FApuracao->Evento2010().carregarPendentes([&](double id) { ids.append(id); });
    ASSERT_GE(ids.size(), 3);
    double ruim = 0;
    TEnvioLotes comRuim(50);
    FApuracao->Evento2010().carregarPendentes([&](double id) {
        TComponenteReinf &c = t.Componente();
        TIdEvento::atribuir(c); // as every send does
        c.AssinarEventos();
        TEnvioLotes::TEventoLote e;
        e.IdEvento = id;
        e.TipoEvento = QStringLiteral("R-2010");
        e.LoteUnico = c.PrepararEnvio();
        e.IdXml = c.WebServices().EnvioLote.Lote.Items(0).Id;
        e.Documento = c.WebServices().EnvioLote.Lote.Items(0).XML;
        if (ruim == 0 && id == ids[ids.size() / 2]) {
            ruim = id;
            e.Documento.replace(QStringLiteral("</evtServTom>"), QStringLiteral("</evtServTo>"));
            e.LoteUnico.replace(QStringLiteral("</evtServTom>"), QStringLiteral("</evtServTo>"));
        }
        comRuim.adicionar(e);
    });
    comRuim.concluir();
    ASSERT_GT(ruim, 0);
    EXPECT_GE(comRuim.LotesRecusados(), 2); // the whole batch, then the halves down to it

    const int tabela = valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                            "tipo_evento in ('R1000', 'R1070')"))
                           .toInt();
    for (int i = 0; i < ids.size(); ++i) {
        const double id = ids[i];
        SCOPED_TRACE(qint64(id));
        const QStringList l = linhas(QStringLiteral("select situacao_rfb, coalesce(mensagem, ''), "
                                                    "coalesce(numero_recibo, '') from "
                                                    "dravo_fis.reinf_evento where id_reinf_evento "
                                                    "= %1")
                                         .arg(qint64(id)))
                                  .first()
                                  .split(QLatin1Char('|'));
        if (id == ruim) {
            EXPECT_EQ(l[0], "NE");
            EXPECT_TRUE(l[1].startsWith(u"Lote recusado pela Receita: 7 - ")) << l[1].toStdString();
            EXPECT_TRUE(l[1].contains(u"sozinho")) << l[1].toStdString();
            EXPECT_TRUE(l[2].isEmpty());
        } else {
            EXPECT_EQ(l[0], "A") << l[1].toStdString();
            EXPECT_FALSE(l[2].isEmpty());
            // The first 50 went in the batch with the damaged event: each says so.
            EXPECT_EQ(l[1].contains(u"foi reenviado em outro lote"), i < 50) << l[1].toStdString();
        }
    }
    // Every batch with the damaged event was refused; no good event was accepted
    // twice.
    int repetidos = 0;
    const auto aceitos = aceitosNoSimulador(&repetidos);
    EXPECT_EQ(repetidos, 0);
    EXPECT_EQ(aceitos.size(), tabela + ids.size() - 1);
}

TEST_F(Lotes, RespostaPerdidaDeUmLoteSeResolvePorConsultaSemSegundoEnvio) {
    qputenv("REINF_LOTE_MAXIMO", "50");
    apurarEFechar();
    TTransmissor &t = TTransmissor::getInstance();
    t.configurarTransmissor(FIdApuracao);
    FApuracao->enviarEventosTabela();
    const int depoisDaTabela = FLotes.size();

    // The first batch of periodic events is received and its answer lost.
    controlar(QStringLiteral("falha=perdida\nfalha_em=recepcao\nfalha_vezes=1\n"));
    EXPECT_THROW(FApuracao->enviarEventosPeriodicosEmLotes(50), EEnvioSemResposta);
    ASSERT_EQ(FLotes.size(), depoisDaTabela + 1);
    const int noLote = eventosNoLote(FLotes.last());
    ASSERT_GT(noLote, 1);
    // The events of that batch are recorded as sent without a known answer.
    EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_evento where situacao_rfb = 'P' and "
                    "envio_pendente and id_evento_envio is not null")
                  .toInt(),
              noLote);

    const QStringList perdidos = linhas(
        QStringLiteral("select id_evento_envio from dravo_fis.reinf_evento where envio_pendente"));

    // The next pass settles them by asking the Receita: none of them leaves again.
    controlar({});
    FLotes.clear();
    FApuracao->enviarApuracao();
    ASSERT_FALSE(FLotes.isEmpty()); // the rest of the month did leave
    for (const QString &lote : FLotes)
        for (const QString &id : perdidos)
            EXPECT_FALSE(lote.contains(QStringLiteral("Id=\"%1\"").arg(id)))
                << id.toStdString() << " was sent again";
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "EV");
    conferirTudoAceito();
}

// A batch whose answer was lost, then the assessment's environment changed: the
// settling asks the environment the events were sent to (the other one answers
// nowhere), and finds them there.
TEST_F(Lotes, EventoEmDuvidaConsultadoNoAmbienteDoEnvio) {
    apurarEFechar();
    TTransmissor &t = TTransmissor::getInstance();
    t.configurarTransmissor(FIdApuracao);
    FApuracao->enviarEventosTabela();
    controlar(QStringLiteral("falha=perdida\nfalha_em=recepcao\nfalha_vezes=1\n"));
    EXPECT_THROW(FApuracao->enviarEventosPeriodicosEmLotes(50), EEnvioSemResposta);
    controlar({});
    const int enviado = t.Ambiente();
    const int outro = enviado == 1 ? 0 : 1;
    EXPECT_EQ(valor(QStringLiteral("select string_agg(distinct ambiente_envio::text, ',') from "
                                   "dravo_fis.reinf_evento where id_evento_envio is not null")),
              QString::number(enviado));
    const QString emDuvida = valor(QStringLiteral(
        "select string_agg(id_reinf_evento::text, ',') from dravo_fis.reinf_evento where "
        "envio_pendente"));
    ASSERT_GT(emDuvida.count(QLatin1Char(',')), 0);

    valor(QStringLiteral("update dravo_fis.reinf_apuracao set ambiente = %1 where "
                         "id_reinf_apuracao = %2 returning ambiente")
              .arg(outro)
              .arg(qint64(FIdApuracao)));
    auto secao = [](const QString &ini, const QString &nome) {
        const qsizetype i = ini.indexOf(QLatin1Char('[') + nome + QLatin1Char(']'));
        const qsizetype f = ini.indexOf(QLatin1Char('['), i + 1);
        return ini.mid(i, f < 0 ? -1 : f - i);
    };
    const QString doEnvio = enviado == 1 ? QStringLiteral("Reinf_H") : QStringLiteral("Reinf_P");
    const QString doOutro = enviado == 1 ? QStringLiteral("Reinf_P") : QStringLiteral("Reinf_H");
    t.Componente().WebServices().setServicos(
        TServicosReinf::deTexto(secao(receita_sim::tabelaServicos(FPorta), doEnvio) +
                                secao(receita_sim::tabelaServicos(1), doOutro)));
    t.configurarTransmissor(FIdApuracao);
    ASSERT_EQ(t.Ambiente(), outro);
    EXPECT_EQ(TEnvioLotes::conferirPendentes(FIdApuracao), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                   "situacao_rfb = 'P'")),
              "0");
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                   "id_reinf_evento in (%1) and situacao_rfb = 'A' and "
                                   "numero_recibo is not null")
                        .arg(emDuvida)),
              QString::number(emDuvida.count(QLatin1Char(',')) + 1));
}

// The clock moved back one minute between two sends of the month (and frozen, so
// that every id of a send falls in one second): the ids stay unique, none goes back
// before the last second issued, and every event is accepted once under its row's id.
TEST_F(Lotes, RelogioAtrasadoUmMinutoEntreDoisEnvios) {
    apurarEFechar();
    const QDateTime inicio = QDateTime::currentDateTime();
    TIdEvento::Relogio = [inicio] { return inicio; };
    TTransmissor::getInstance().configurarTransmissor(FIdApuracao);
    FApuracao->enviarEventosTabela();
    const QString primeiros = valor(
        QStringLiteral("select max(substr(id_evento_envio, 18, 14)) from dravo_fis.reinf_evento"));
    ASSERT_EQ(primeiros, inicio.toString(QStringLiteral("yyyyMMddHHmmss")));
    TIdEvento::Relogio = [inicio] { return inicio.addSecs(-60); };
    FApuracao->enviarApuracao();
    EXPECT_TRUE(TIdEvento::UltimoComRelogioAtrasado);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                   "substr(id_evento_envio, 18, 14) <> '%1'")
                        .arg(primeiros)),
              "0");
    EXPECT_EQ(valor(QStringLiteral("select count(distinct id_evento_envio) from "
                                   "dravo_fis.reinf_evento")),
              QString::number(todos()));
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "EV");
    conferirTudoAceito();
}

// The Receita's answers that do not say plainly what became of a batch, each a
// fault of the simulator, in batches and one by one. Whatever the first pass met,
// nothing sent is taken for refused, and the passes that follow end with every event
// accepted once, under the id and with the receipt its row records.
struct TFalhaResposta {
    const char *nome;
    const char *controle;
    bool interrompe; // the first pass stops with the events in doubt
};

const TFalhaResposta FalhasResposta[] = {
    // The batch is received and processed; its answer ends after the status.
    {"CortadaNaRecepcao", "falha=cortada\nfalha_em=recepcao\nfalha_vezes=1\n", true},
    {"CortadaNaConsulta", "falha=cortada\nfalha_em=consulta\nfalha_vezes=2\n", false},
    // HTTP 500 with the service's own error body, after the batch was received.
    {"ErroDoServicoAposReceber", "falha=erro_servico\nfalha_em=recepcao\nfalha_vezes=1\n", true},
    // "Protocol not found" while the batch is still being processed.
    {"ProtocoloDesconhecidoEmProcessamento",
     "falha=protocolo_desconhecido\nfalha_em=consulta\nfalha_vezes=3\n"
     "atraso_processamento_ms=150\n",
     false},
    // Status 1 with a text other than "Lote Aguardando Processamento".
    {"Status1SemOTextoDeSempre", "falha=status1_sem_texto\natraso_processamento_ms=150\n", false},
};

class FalhasDaReceita
    : public Lotes,
      public ::testing::WithParamInterface<std::tuple<TFalhaResposta, const char *>> {};

TEST_P(FalhasDaReceita, CadaEventoAceitoUmaVezComOReciboDaLinha) {
    const auto &[falha, loteMaximo] = GetParam();
    qputenv("REINF_LOTE_MAXIMO", loteMaximo);
    apurarEFechar();
    controlar(QString::fromUtf8(falha.controle));
    bool interrompido = false;
    try {
        FApuracao->enviarApuracao();
    } catch (const Erro &e) {
        interrompido = true;
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"conferido na Receita")) << e.what();
    }
    EXPECT_EQ(interrompido, falha.interrompe);
    // Nothing that left was taken for refused.
    EXPECT_EQ(linhas(QStringLiteral("select id_reinf_evento || ' ' || tipo_evento || ': ' || "
                                    "coalesce(mensagem, '') from dravo_fis.reinf_evento where "
                                    "situacao_rfb = 'NE' and id_evento_envio is not null")),
              QStringList());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                   "situacao_rfb = 'A' and coalesce(numero_recibo, '') = ''")),
              "0");

    // The next passes, the fault gone (a batch of the first may still be processing: the
    // bound is generous, so that a loaded machine's slowness never decides the outcome).
    controlar({});
    for (int passe = 0; passe < 200; ++passe) {
        FApuracao->enviarApuracao();
        if (FApuracao->situacaoAposEnvio() == u"EV" &&
            valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                 "situacao_rfb <> 'A'")) == u"0")
            break;
        QThread::msleep(100);
    }
    EXPECT_EQ(FApuracao->situacaoAposEnvio(), "EV");
    conferirTudoAceito();
}

INSTANTIATE_TEST_SUITE_P(Falhas, FalhasDaReceita,
                         ::testing::Combine(::testing::ValuesIn(FalhasResposta),
                                            ::testing::Values("50", "1")),
                         [](const ::testing::TestParamInfo<FalhasDaReceita::ParamType> &i) {
                             return std::string(std::get<0>(i.param).nome) +
                                    (std::string(std::get<1>(i.param)) == "1" ? "_UmPorUm"
                                                                              : "_EmLotes");
                         });

} // namespace
