// The send of a month against PostgreSQL and receita-sim when things go wrong:
// the sending process killed at the fault points, answers lost at reception and at
// consultation, the database backend terminated, the simulator restarted, two
// connections sending the same assessment. Every case ends with a second pass
// after which every event of the month is accepted with the receipt the simulator
// holds for it, and the simulator accepted each event exactly once.
//
// Every case runs in both sending modes: one event per batch, one after the other
// (REINF_LOTE_MAXIMO=1), and in batches of up to 50 (the default), each mode on
// months of its own year. The killed sender inherits the mode.
//
// The killed sender is this program started again with --filho: it sends one
// assessment and dies where REINF_PONTO_FALHA tells it to.

#include "host/Banco.h"
#include "host/DataModule.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/EnvioLotes.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/core/Transmissor.h"
#include "reinf/troca/ServicosReinf.h"
#include "tests/reinf/comum/AmbienteSimulador.h"
#include "tests/reinf/comum/ApuracaoMes.h"
#include "tests/support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

using namespace reinf;
using reinf::teste::BancoTeste;

namespace {

// The exchange without its waits, so that a month takes seconds.
void semEsperas(TConfiguracoesReinf &c) {
    c.WebServices.AguardarConsultaRet = 0;
    c.WebServices.IntervaloTentativas = 0;
    c.WebServices.TimeOut = 3000;
}

void apontarSimulador(int porta) {
    TTransmissor &t = TTransmissor::getInstance();
    t.AoConfigurar = semEsperas;
    t.Componente().WebServices().setServicos(
        TServicosReinf::deTexto(receita_sim::tabelaServicos(porta)));
}

// --filho CONNINFO APURACAO PORTA [ACAO]: one action on the assessment, by default
// a send pass ("enviar"); the others are what a second user may do beside a send:
// "consultar" (the closing), "apurar" (a derivation), "reabrir" (the local
// reopening), "excluir" (the assessment's row deleted). Exit 0 when it ended, 3 with
// the error's text on the output when it raised.
int filho(int argc, char **argv) {
    PGconn *conexao = PQconnectdb(argv[2]);
    if (PQstatus(conexao) != CONNECTION_OK)
        return 2;
    DataModule_Library = new TDataModule_Library;
    DataModule_Library->Database1.anexar(conexao);
    apontarSimulador(QByteArray(argv[4]).toInt());
    const QByteArray acao = argc >= 6 ? QByteArray(argv[5]) : QByteArray("enviar");
    const double apuracao = QByteArray(argv[3]).toDouble();
    int codigo = 0;
    try {
        TReinfApuracao ap(apuracao);
        ap.Aguardar = [](int) {};
        if (acao == "enviar") {
            ap.enviarApuracao();
        } else if (acao == "consultar") {
            ap.consultarFechamento(0, QString());
        } else if (acao == "apurar") {
            TTransacao t(bancoPadrao());
            ap.gerarServicosTomados();
            t.Commit();
        } else if (acao == "reabrir") {
            ap.reabrirApuracao();
        } else if (acao == "excluir") {
            TQuery q;
            q.setSQL(QStringLiteral("delete from dravo_fis.reinf_apuracao "
                                    "where id_reinf_apuracao = :id"));
            q.ParamByName(QStringLiteral("id")).setAsFloat(apuracao);
            q.ExecSQL();
        } else {
            throw Erro(QStringLiteral("ação desconhecida"));
        }
        std::printf("ok\n");
    } catch (const std::exception &e) {
        std::printf("%s\n", e.what());
        codigo = 3;
    }
    std::fflush(stdout);
    DataModule_Library->Database1.desanexar();
    PQfinish(conexao);
    return codigo;
}

struct Execucao {
    bool morto = false; // ended by a signal
    int codigo = -1;
    QString saida;
};

// The sending mode: the most events per batch.
class EnvioDuravel : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { teste::prepararCertificados(); }

    void SetUp() override {
        ASSERT_TRUE(FPastaSim.isValid());
        qputenv("REINF_LOTE_MAXIMO", QByteArray::number(GetParam()));
        ASSERT_EQ(TEnvioLotes::loteMaximo(), GetParam());
        DataModule_Library = new TDataModule_Library;
        FConexao = BancoTeste::instancia().conectar();
        DataModule_Library->Database1.anexar(FConexao.get());
        controlar({});
        iniciarSimulador();
    }

    void TearDown() override {
        TTransmissor::getInstance().AoProgredir = nullptr;
        TTransmissor::getInstance().AoMarcarEnvio = nullptr;
        TTransmissor::getInstance().AoConfigurar = nullptr;
        FServidor.reset();
        DataModule_Library->Database1.desanexar();
        delete DataModule_Library;
        DataModule_Library = nullptr;
        qunsetenv("REINF_LOTE_MAXIMO");
    }

    // Month `m` (1 to 12) of this mode's year: 2024 one by one, 2025 in batches.
    QString mes(int m) const {
        return QStringLiteral("%1-%2")
            .arg(GetParam() == 1 ? 2024 : 2025)
            .arg(m, 2, 10, QLatin1Char('0'));
    }
    // One more month of this mode (k from 1 to 3), once the twelve are taken: early
    // 2026 one by one, the end of 2023 in batches (both under the 2.x layout).
    QString mesExtra(int k) const {
        return GetParam() == 1 ? QStringLiteral("2026-%1").arg(k, 2, 10, QLatin1Char('0'))
                               : QStringLiteral("2023-%1").arg(9 + k);
    }

    void iniciarSimulador(int porta = 0) {
        auto conf = teste::configuracaoSimulador(FPastaSim);
        conf.ArquivoEstado = FPastaSim.filePath(QStringLiteral("estado.sqlite"));
        FPorta = teste::iniciarSimulador(FServidor, conf, porta);
        ASSERT_GT(FPorta, 0);
        apontarSimulador(FPorta);
    }

    // The simulator stops and starts again on the same port with the state it kept.
    void reiniciarSimulador() {
        const int porta = FPorta;
        FServidor.reset();
        iniciarSimulador(porta);
    }

    void controlar(const QString &texto) { teste::controlarSimulador(FPastaSim, texto); }

    static QString valor(const QString &sql) { return BancoTeste::instancia().valor(sql); }
    // The database's error for a statement run on a connection of its own ("" when
    // it ran).
    static QString erroDe(const QString &sql) {
        const auto c = BancoTeste::instancia().conectar();
        PGresult *r = PQexec(c.get(), sql.toUtf8().constData());
        const ExecStatusType s = PQresultStatus(r);
        const QString erro = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK
                                 ? QString()
                                 : QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        return erro;
    }

    // The demo month `mes` loaded, assessed and closed; its assessment id.
    // !comAquisicao: the rural production acquired (R-2055) is left to derive later.
    double prepararMes(const QString &mes, bool comAquisicao = true) {
        teste::carregarMesDemo(BancoTeste::instancia().conninfo(), mes, 10 * 60 * 1000);
        const double id = valor(QStringLiteral("select id_reinf_apuracao from "
                                               "dravo_fis.reinf_apuracao where codigo_empresa = 1 "
                                               "and data_inicial = '%1-01'")
                                    .arg(mes))
                              .toDouble();
        EXPECT_GT(id, 0);
        TReinfApuracao ap(id);
        TTransacao t(bancoPadrao());
        teste::apurarEFecharMes(ap, comAquisicao);
        teste::marcarFechada(id);
        t.Commit();
        return id;
    }

    // This program as the sender of the assessment, with a fault point enabled.
    Execucao enviarEmOutroProcesso(double apuracao, const QString &pontoFalha = {},
                                   const QString &acao = QStringLiteral("enviar")) {
        QProcess p;
        auto amb = QProcessEnvironment::systemEnvironment();
        if (!pontoFalha.isEmpty())
            amb.insert(QStringLiteral("REINF_PONTO_FALHA"), pontoFalha);
        p.setProcessEnvironment(amb);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                {QStringLiteral("--filho"), BancoTeste::instancia().conninfo(),
                 QString::number(qint64(apuracao)), QString::number(FPorta), acao});
        p.waitForFinished(10 * 60 * 1000);
        Execucao e;
        e.morto = p.exitStatus() == QProcess::CrashExit;
        e.codigo = p.exitCode();
        e.saida = QString::fromUtf8(p.readAll());
        return e;
    }

    // A send pass here, then the closings consulted until they leave processing.
    // The library on a new session, as after a dropped one.
    void reconectar() {
        DataModule_Library->Database1.desanexar();
        FConexao = BancoTeste::instancia().conectar();
        DataModule_Library->Database1.anexar(FConexao.get());
    }
    void passagem(double apuracao) {
        TReinfApuracao ap(apuracao);
        ap.Aguardar = [](int) {};
        ap.enviarApuracao();
        for (int i = 0; i < 20; ++i) {
            const QString p2099 = valor(
                QStringLiteral("select max(id_reinf_evento) from dravo_fis.reinf_evento where "
                               "id_reinf_apuracao = %1 and tipo_evento = 'R2099' and "
                               "situacao_rfb = 'P'")
                    .arg(qint64(apuracao)));
            const QString p4099 = valor(
                QStringLiteral("select max(id_reinf_evento) from dravo_fis.reinf_evento where "
                               "id_reinf_apuracao = %1 and tipo_evento = 'R4099' and "
                               "situacao_rfb = 'P'")
                    .arg(qint64(apuracao)));
            if (p2099.isEmpty() && p4099.isEmpty())
                break;
            auto protocolo = [](const QString &id) {
                return valor(QStringLiteral("select coalesce(numero_protocolo, '') from "
                                            "dravo_fis.reinf_evento where id_reinf_evento = %1")
                                 .arg(id));
            };
            if (!p2099.isEmpty())
                ap.consultarFechamento(p2099.toDouble(), protocolo(p2099));
            if (!p4099.isEmpty())
                ap.consultarFechamento4099(p4099.toDouble(), protocolo(p4099));
        }
        ap.gravarSituacaoAposEnvio();
    }

    // Every event of the month accepted with the receipt the simulator holds for
    // it, none waiting, and every event the simulator accepted accepted once and
    // known to the ERP.
    void conferirMes(double apuracao) {
        SCOPED_TRACE(QStringLiteral("apuração %1").arg(qint64(apuracao)).toStdString());
        const QMap<QString, QStringList> aceitos = aceitosNoSimulador();
        TQuery q;
        q.setSQL(QStringLiteral(
            "select id_reinf_evento, tipo_evento, coalesce(situacao_rfb, '') as situacao, "
            "coalesce(numero_recibo, '') as recibo, coalesce(id_evento_envio, '') as id_xml, "
            "envio_pendente, coalesce(mensagem, '') as mensagem from dravo_fis.reinf_evento "
            "where id_reinf_apuracao = :id order by id_reinf_evento"));
        q.ParamByName(QStringLiteral("id")).setAsFloat(apuracao);
        q.Open();
        int eventos = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            ++eventos;
            const QString id = q.FieldByName(QStringLiteral("id_xml")).AsString();
            SCOPED_TRACE((q.FieldByName(QStringLiteral("tipo_evento")).AsString() +
                          QStringLiteral(" ") + id + QStringLiteral(" ") +
                          q.FieldByName(QStringLiteral("mensagem")).AsString())
                             .toStdString());
            EXPECT_EQ(q.FieldByName(QStringLiteral("situacao")).AsString(), "A");
            EXPECT_FALSE(q.FieldByName(QStringLiteral("envio_pendente")).AsBoolean());
            const QString recibo = q.FieldByName(QStringLiteral("recibo")).AsString();
            EXPECT_FALSE(recibo.isEmpty());
            ASSERT_TRUE(aceitos.contains(id)) << "the simulator does not hold it";
            EXPECT_EQ(aceitos.value(id).size(), 1) << "accepted more than once";
            EXPECT_EQ(aceitos.value(id).value(0), recibo);
        }
        EXPECT_GT(eventos, 10);
        EXPECT_EQ(valor(QStringLiteral("select situacao from dravo_fis.reinf_apuracao where "
                                       "id_reinf_apuracao = %1")
                            .arg(qint64(apuracao))),
                  "EV");
        // Nothing accepted that the ERP does not know under the id it sent.
        for (auto it = aceitos.cbegin(); it != aceitos.cend(); ++it) {
            EXPECT_EQ(it.value().size(), 1) << it.key().toStdString();
            EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                           "id_evento_envio = '%1'")
                                .arg(QString(it.key()).remove(QLatin1Char('\''))))
                          .toInt(),
                      1)
                << it.key().toStdString();
        }
    }

    // Event id → the receipts the simulator gave it.
    QMap<QString, QStringList> aceitosNoSimulador() {
        QMap<QString, QStringList> m;
        for (const receita_sim::EventoAceito &a : FServidor->aceitos())
            m[a.id].append(a.recibo);
        return m;
    }

    // Tells `acao` before the n-th event or consultation of the pass.
    void aoPasso(int n, std::function<void()> acao) {
        FPassos = 0;
        TTransmissor::getInstance().AoProgredir = [this, n, acao](const TProgressoEnvio &) {
            if (++FPassos == n)
                acao();
            return true;
        };
    }
    int FPassos = 0;

    QTemporaryDir FPastaSim;
    reinf::teste::Conexao FConexao;
    std::unique_ptr<receita_sim::TServidorSimulador> FServidor;
    int FPorta = 0;
};

// The sending process dies (SIGKILL) right after a request left, right after an
// answer arrived, and inside the transaction that records a result. The third send
// is the first of the periodic events (after R-1000 and R-1070): in batches, a
// batch of several. The results recorded are two per event (processing, then the
// consultation's): the 3rd and 4th are R-1070's, the 60th one of a periodic event,
// in batches the acceptance of an event of the first batch.
TEST_P(EnvioDuravel, ProcessoMortoEmCadaPontoDoEnvio) {
    const struct {
        const char *ponto;
        int mes;
    } casos[] = {{"http.aposEnvio#3", 1},
                 {"envio.aposResposta#3", 2},
                 {"resultado.entreGravacoes#3", 3},
                 {"resultado.entreGravacoes#4", 4},
                 {"resultado.entreGravacoes#60", 10},
                 {"http.aposEnvio#4", 11}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ponto);
        const double apuracao = prepararMes(mes(c.mes));
        const Execucao morto = enviarEmOutroProcesso(apuracao, QString::fromLatin1(c.ponto));
        EXPECT_TRUE(morto.morto) << morto.saida.toStdString();
        // Something was left open by the dead sender, and nothing it did not know
        // was recorded as accepted.
        EXPECT_GT(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                       "id_reinf_apuracao = %1 and situacao_rfb = 'P'")
                            .arg(qint64(apuracao)))
                      .toInt(),
                  0);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                       "situacao_rfb = 'A' and numero_recibo is null")),
                  "0");
        passagem(apuracao);
        conferirMes(apuracao);
    }
}

// "Received, answer lost": the simulator keeps the batch (or answers the
// consultation) and drops the connection.
TEST_P(EnvioDuravel, RespostaPerdidaNaRecepcaoENaConsulta) {
    const struct {
        const char *onde;
        int mes;
        bool levanta;
    } casos[] = {{"recepcao", 5, true}, {"consulta", 6, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.onde);
        const double apuracao = prepararMes(mes(c.mes));
        controlar(QStringLiteral("falha=perdida\nfalha_em=%1\nfalha_vezes=1\n").arg(c.onde));
        TReinfApuracao ap(apuracao);
        ap.Aguardar = [](int) {};
        if (c.levanta)
            EXPECT_THROW(ap.enviarApuracao(), Erro);
        else
            EXPECT_NO_THROW(ap.enviarApuracao());
        controlar({});
        passagem(apuracao);
        conferirMes(apuracao);
    }
}

// The database backend is terminated in the middle of a pass: it stops at once
// with a clear message; after reconnecting, the next pass settles what was open.
TEST_P(EnvioDuravel, BancoDerrubadoNoMeioDaPassagem) {
    const double apuracao = prepararMes(mes(7));
    const int pid = PQbackendPID(FConexao.get());
    aoPasso(9, [pid] {
        BancoTeste::instancia().executar(
            QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    });
    try {
        TReinfApuracao ap(apuracao);
        ap.Aguardar = [](int) {};
        ap.enviarApuracao();
        ADD_FAILURE() << "the pass went on without its database";
    } catch (const Erro &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("banco de dados")) << e.what();
    }
    TTransmissor::getInstance().AoProgredir = nullptr;
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                   "situacao_rfb = 'A' and numero_recibo is null")),
              "0");
    reconectar();
    passagem(apuracao);
    conferirMes(apuracao);
}

// receita-sim stops and starts again (with what it kept) in the middle of a month.
TEST_P(EnvioDuravel, SimuladorReiniciadoNoMeioDoMes) {
    const double apuracao = prepararMes(mes(8));
    aoPasso(12, [this] { reiniciarSimulador(); });
    try {
        TReinfApuracao ap(apuracao);
        ap.Aguardar = [](int) {};
        ap.enviarApuracao();
    } catch (const Erro &e) {
        // a request caught by the restart stops the pass; the next one settles it
        std::printf("first pass: %s\n", e.what());
    }
    TTransmissor::getInstance().AoProgredir = nullptr;
    passagem(apuracao);
    conferirMes(apuracao);
}

// A second connection sending the same assessment is refused at once with a
// message naming who holds it; the first pass goes on.
TEST_P(EnvioDuravel, DuasConexoesNaMesmaApuracao) {
    const double apuracao = prepararMes(mes(9));
    Execucao outra;
    aoPasso(3, [&] { outra = enviarEmOutroProcesso(apuracao); });
    passagem(apuracao);
    TTransmissor::getInstance().AoProgredir = nullptr;
    EXPECT_FALSE(outra.morto);
    EXPECT_EQ(outra.codigo, 3) << outra.saida.toStdString();
    EXPECT_TRUE(outra.saida.contains(QStringLiteral("está em uso por outra conexão (usuário")))
        << outra.saida.toStdString();
    conferirMes(apuracao);
}

// One writer per contributor root and month. A second assessment of the root and
// month (the demo's branch, company 2) is refused by the database; while a pass
// sends, a second process is refused every action on the month (sending,
// consulting, deriving, reopening, deleting) with a message naming who holds it,
// and a plain statement of another connection on the month's rows is refused by
// the database too. The pass goes on and the month ends accepted once.
TEST_P(EnvioDuravel, UmEscritorPorRaizEPeriodo) {
    const double apuracao = prepararMes(mes(12));
    const QString segunda =
        erroDe(QStringLiteral("insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, "
                              "codigo_empresa, data_inicial) values "
                              "(nextval('dravo_fis.sq_reinf_apuracao'), 2, '%1-15')")
                   .arg(mes(12)));
    EXPECT_TRUE(segunda.contains(QStringLiteral("já tem a apuração %1 de").arg(qint64(apuracao))))
        << segunda.toStdString();
    QMap<QString, Execucao> outros;
    QString recusaDoBanco;
    aoPasso(3, [&] {
        for (const char *acao : {"enviar", "consultar", "apurar", "reabrir", "excluir"})
            outros[QString::fromLatin1(acao)] =
                enviarEmOutroProcesso(apuracao, {}, QString::fromLatin1(acao));
        recusaDoBanco =
            erroDe(QStringLiteral("update dravo_fis.reinf_evento set mensagem = 'à mão' "
                                  "where id_reinf_apuracao = %1")
                       .arg(qint64(apuracao)));
    });
    passagem(apuracao);
    TTransmissor::getInstance().AoProgredir = nullptr;
    ASSERT_EQ(outros.size(), 5);
    for (auto it = outros.cbegin(); it != outros.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_FALSE(it.value().morto);
        EXPECT_EQ(it.value().codigo, 3) << it.value().saida.toStdString();
        EXPECT_TRUE(it.value().saida.contains(QStringLiteral("período %1/%2 (apuração %3), está "
                                                             "em uso por outra conexão (usuário")
                                                  .arg(mes(12).right(2), mes(12).left(4))
                                                  .arg(qint64(apuracao))))
            << it.value().saida.toStdString();
    }
    EXPECT_TRUE(recusaDoBanco.contains(QStringLiteral("está em uso por outra conexão (usuário")))
        << recusaDoBanco.toStdString();
    conferirMes(apuracao);
}

// The database session of a pass is terminated right after its rows were marked
// sent without a known answer, before the request: the pass stops there, nothing of
// those rows reaches the Receita, they stay in doubt; after reconnecting, the next
// pass settles them and the month ends accepted once.
TEST_P(EnvioDuravel, SessaoEncerradaAposMarcarEmDuvida) {
    const double apuracao = prepararMes(mesExtra(1));
    const int pid = PQbackendPID(FConexao.get());
    int marcas = 0;
    QList<double> marcados;
    TTransmissor::getInstance().AoMarcarEnvio = [&](const QList<double> &ids) {
        if (++marcas == 2) {
            marcados = ids;
            BancoTeste::instancia().executar(
                QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
        }
    };
    try {
        TReinfApuracao ap(apuracao);
        ap.Aguardar = [](int) {};
        ap.enviarApuracao();
        ADD_FAILURE() << "the pass went on without the connection that held the lock";
    } catch (const Erro &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
            QStringLiteral("O envio parou antes de mandar mais eventos")))
            << e.what();
    }
    TTransmissor::getInstance().AoMarcarEnvio = nullptr;
    ASSERT_FALSE(marcados.isEmpty());
    const QMap<QString, QStringList> aceitos = aceitosNoSimulador();
    for (const double id : marcados) {
        const QString idXml = valor(QStringLiteral("select coalesce(id_evento_envio, '') || '|' "
                                                   "|| situacao_rfb || '|' || envio_pendente "
                                                   "from dravo_fis.reinf_evento where "
                                                   "id_reinf_evento = %1")
                                        .arg(qint64(id)));
        const QStringList partes = idXml.split(QLatin1Char('|'));
        ASSERT_EQ(partes.size(), 3) << idXml.toStdString();
        EXPECT_EQ(partes[1], "P") << "left in doubt";
        EXPECT_EQ(partes[2], "true");
        EXPECT_FALSE(aceitos.contains(partes[0])) << "the request left after the session died";
    }
    reconectar();
    passagem(apuracao);
    conferirMes(apuracao);
}

// A closing is left in doubt (its row marked sent, the request never left); the
// month is reopened here, the rural production acquired is derived (new R-2055
// events) and the month closed again. The next pass does not send the closing
// ahead: the new events go first, then the same R-2099 (the same id) once nothing of
// its period holds it back; every event accepted once.
TEST_P(EnvioDuravel, FechamentoEmDuvidaDepoisDaReaberturaLocal) {
    const double apuracao = prepararMes(mesExtra(2), false);
    QString idFechamento;
    TTransmissor::getInstance().AoMarcarEnvio = [&](const QList<double> &ids) {
        for (const double id : ids)
            if (valor(QStringLiteral("select tipo_evento from dravo_fis.reinf_evento where "
                                     "id_reinf_evento = %1")
                          .arg(qint64(id))) == u"R2099") {
                idFechamento = valor(QStringLiteral("select id_evento_envio from "
                                                    "dravo_fis.reinf_evento where "
                                                    "id_reinf_evento = %1")
                                         .arg(qint64(id)));
                throw Erro(QStringLiteral("o processo parou antes do pedido"));
            }
    };
    {
        TReinfApuracao ap(apuracao);
        ap.Aguardar = [](int) {};
        EXPECT_THROW(ap.enviarApuracao(), Erro);
    }
    TTransmissor::getInstance().AoMarcarEnvio = nullptr;
    ASSERT_FALSE(idFechamento.isEmpty());
    EXPECT_FALSE(aceitosNoSimulador().contains(idFechamento));
    {
        TReinfApuracao ap(apuracao);
        TTransacao t(bancoPadrao());
        ap.reabrirApuracao();
        ap.gerarAquisicaoProducaoRural();
        ap.gerarFechamento();
        ap.gerarFechamento4099();
        TQuery q;
        q.setSQL(QStringLiteral("update dravo_fis.reinf_apuracao set situacao = 'FE' "
                                "where id_reinf_apuracao = :id"));
        q.ParamByName(QStringLiteral("id")).setAsFloat(apuracao);
        q.ExecSQL();
        t.Commit();
    }
    ASSERT_GT(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                   "id_reinf_apuracao = %1 and tipo_evento = 'R2055' and "
                                   "situacao_rfb = 'NE'")
                        .arg(qint64(apuracao)))
                  .toInt(),
              0);
    // The pass's settlement alone leaves the closing in doubt and unsent.
    {
        TReinfApuracao ap(apuracao);
        TTransmissor::getInstance().configurarTransmissor(apuracao);
        if (TTransmissor::getInstance().layout2x())
            TEnvioLotes::conferirPendentes(apuracao);
        else
            TTransmissor::getInstance().conferirPendentes(apuracao);
    }
    EXPECT_FALSE(aceitosNoSimulador().contains(idFechamento));
    EXPECT_EQ(valor(QStringLiteral("select situacao_rfb from dravo_fis.reinf_evento where "
                                   "id_evento_envio = '%1'")
                        .arg(idFechamento)),
              "P");
    passagem(apuracao);
    conferirMes(apuracao);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                   "id_reinf_apuracao = %1 and tipo_evento = 'R2099'")
                        .arg(qint64(apuracao))),
              "1");
    EXPECT_TRUE(aceitosNoSimulador().contains(idFechamento));
}

// The Receita answers that it already holds the R-2055 events (the duplicate
// answer) while its receipt query does not show them: nothing is recorded as
// accepted, each stays in doubt, marked for a person with the reason, and is left
// alone (not sent again, not rebuilt; the R-2099 waits for it). Once a person
// cleared the marks (liberarConferencia), the next pass settles them: every event
// accepted once.
TEST_P(EnvioDuravel, JaRecebidoSemReciboFicaParaUmaPessoa) {
    const double apuracao = prepararMes(mesExtra(3));
    controlar(QStringLiteral("duplicar=R-2055\n"));
    passagem(apuracao);
    const QString marcados =
        QStringLiteral("from dravo_fis.reinf_evento where id_reinf_apuracao = %1 and "
                       "tipo_evento = 'R2055'")
            .arg(qint64(apuracao));
    const int r2055 = valor(QStringLiteral("select count(*) ") + marcados).toInt();
    ASSERT_GT(r2055, 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) ") + marcados +
                    QStringLiteral(" and conferir_pessoa and situacao_rfb = 'P' and "
                                   "numero_recibo is null and mensagem like '%já recebeu o "
                                   "evento%'"))
                  .toInt(),
              r2055);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                   "id_reinf_apuracao = %1 and tipo_evento = 'R2099' and "
                                   "situacao_rfb = 'A'")
                        .arg(qint64(apuracao))),
              "0");
    // A pass meanwhile leaves them alone.
    controlar({});
    passagem(apuracao);
    EXPECT_EQ(valor(QStringLiteral("select count(*) ") + marcados +
                    QStringLiteral(" and conferir_pessoa")),
              QString::number(r2055));
    // The database keeps a marked event from being recorded as accepted.
    const QString aceitoAMao =
        erroDe(QStringLiteral("update dravo_fis.reinf_evento set situacao_rfb = 'A', "
                              "numero_recibo = '1-1' where conferir_pessoa and "
                              "id_reinf_apuracao = %1")
                   .arg(qint64(apuracao)));
    EXPECT_TRUE(aceitoAMao.contains(QStringLiteral("marcado para conferência por uma pessoa")))
        << aceitoAMao.toStdString();
    // A person clears the marks, one event at a time: only a marked event of this
    // assessment can be cleared.
    TReinfApuracao ap(apuracao);
    const QString naoMarcado =
        valor(QStringLiteral("select min(id_reinf_evento) from dravo_fis.reinf_evento where "
                             "id_reinf_apuracao = %1 and not conferir_pessoa")
                  .arg(qint64(apuracao)));
    ASSERT_FALSE(naoMarcado.isEmpty());
    for (const QString &alheio : {naoMarcado, QStringLiteral("-1")}) {
        try {
            ap.liberarConferencia(alheio.toDouble());
            ADD_FAILURE() << "liberado: " << alheio.toStdString();
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
                QStringLiteral("não está marcado para conferência nesta apuração")))
                << e.what();
        }
    }
    for (const QString &marcado :
         valor(QStringLiteral("select string_agg(id_reinf_evento::text, ',') ") + marcados +
               QStringLiteral(" and conferir_pessoa"))
             .split(QLatin1Char(',')))
        ap.liberarConferencia(marcado.toDouble());
    EXPECT_EQ(valor(QStringLiteral("select count(*) ") + marcados +
                    QStringLiteral(" and conferir_pessoa")),
              "0");
    passagem(apuracao);
    conferirMes(apuracao);
}

INSTANTIATE_TEST_SUITE_P(Modos, EnvioDuravel, ::testing::Values(1, 50),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(i.param == 1 ? "UmAUm" : "EmLotes");
                         });

} // namespace

int main(int argc, char **argv) {
    if (argc >= 5 && QByteArray(argv[1]) == "--filho")
        return filho(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
