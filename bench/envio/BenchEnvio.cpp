// The R-2010 send pass of the size-100 demo month against receita-sim, in this process, on
// loopback HTTPS with the test certificate. Each event goes the builder's way
// (limparTransmissor, TEvento2010::carregarDados, TTransmissor::enviarEvento: load from the
// database, generate, sign, validate, send, read, consult, record), its loading queries
// prepared once for the whole pass as the builder's send pass keeps them (the warm-up event
// loads on its own, preparing and freeing its queries), and the library's own time
// per event is its wall time minus the HTTPS round trips inside it (timed by the component's
// OnTransmissaoEventos hook) and minus the fixed waits the component applies. The baseline,
// measured in the same run and interleaved with the pass, is the bare round trip: the same
// HTTPS client class with the same certificate and TLS settings posting the very batch an
// event sent and consulting the protocol it gets, for a sample of events spread over the pass.
// The Receita refuses an event id it already holds, so the replays go to a second simulator
// of the same kind in this process, started from the state the first one had before the pass
// (the contributor known, none of the pass's events).
//
//   bench-envio [--eventos N] [--amostra-nua M] [--amostra-produto K] [--mes YYYY-MM]
//               [--escala S] [--manter-banco]
//
// REINF_BENCH_PG: libpq connection string (keyword=value) of the server; the program makes its
// own database on it, dropped and made again on every run and dropped at the end.

#include "apps/receita-sim/SimuladorReceita.h"
#include "bench/comum/BenchBanco.h"
#include "host/DataModule.h"
#include "host/Erro.h"
#include "reinf/builders/Evento2010.h"
#include "reinf/core/Evento1000.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/core/Transmissor.h"
#include "reinf/troca/HttpReinf.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

using namespace reinf;
using namespace reinf::bench;
using Relogio = std::chrono::steady_clock;

namespace {

const QString NomeBanco = QStringLiteral("reinf_bench_envio");

double ms(Relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Opcoes {
    int eventos = 1000;
    int amostraProduto = 2;
    int amostraNua = 250;
    QString mes = QStringLiteral("2024-05");
    int escala = 100;
    bool manterBanco = false;
};

void uso() {
    std::fprintf(stderr,
                 "usage: bench-envio [--eventos N] [--amostra-nua M] [--amostra-produto K] "
                 "[--mes YYYY-MM] [--escala S] [--manter-banco]\n"
                 "  --eventos N          R-2010 events of the measured pass (default 1000, or all "
                 "there are)\n"
                 "  --amostra-nua M      events whose batch is replayed bare for the baseline "
                 "(default 250, spread over the pass, at most N)\n"
                 "  --amostra-produto K  events sent after the pass with the product's waits kept "
                 "and subtracted (default 2, 0: none)\n"
                 "  --mes YYYY-MM        demo month (default 2024-05)\n"
                 "  --escala S           demo size (default 100, the size the figures are for)\n"
                 "  --manter-banco       keep the database reinf_bench_envio at the end\n");
}

bool lerOpcoes(const QStringList &args, Opcoes &o) {
    static const QRegularExpression forma(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    return bench::lerOpcoes(args,
                            {{"--eventos", &o.eventos, 1},
                             {"--amostra-nua", &o.amostraNua, 1},
                             {"--amostra-produto", &o.amostraProduto, 0},
                             {"--escala", &o.escala, 1, 9999}},
                            {{"--mes", &o.mes}}, {{"--manter-banco", &o.manterBanco}}) &&
           forma.match(o.mes).hasMatch();
}

// ------------------------------------------------------------------ timing

// What the component's hooks report during one event, in order.
enum class Marca { StatusEnvio, StatusConsulta, StatusParado, Requisicao, Resposta };

struct Ponto {
    Marca marca;
    Relogio::time_point quando;
};

// One event of the pass, in milliseconds.
struct Medida {
    double total = 0;    // wall time of the event
    double idaVolta = 0; // HTTPS round trips inside it
    double esperas = 0;  // the component's fixed waits (as configured)
    double proprio = 0;  // total - idaVolta - esperas
    int requisicoes = 0;
    int consultas = 0;
    // Own time by step; only when the event took the usual course (send, then consult).
    bool decomposto = false;
    double carga = 0;        // carregarDados (and emptying the component before it)
    double preparo = 0;      // generate, sign and validate the event, then the batch XML
    double requisicao = 0;   // certificate check, URL and body of each request
    double leitura = 0;      // reading the two answers
    double registro = 0;     // recording both outcomes on the row (with the server's date)
    double lacunaEspera = 0; // from the send's end to the consultation's start (wait included)
    int status = -1;
};

Medida analisar(const std::vector<Ponto> &pontos, Relogio::time_point inicio,
                Relogio::time_point carregado, Relogio::time_point fim, double esperaMs) {
    Medida m;
    m.total = ms(fim - inicio);
    const Ponto *req = nullptr;
    for (const Ponto &p : pontos) {
        if (p.marca == Marca::Requisicao) {
            req = &p;
            ++m.requisicoes;
        } else if (p.marca == Marca::Resposta && req) {
            m.idaVolta += ms(p.quando - req->quando);
            req = nullptr;
        } else if (p.marca == Marca::StatusConsulta) {
            ++m.consultas;
        }
    }
    m.esperas = m.consultas * esperaMs;
    m.proprio = m.total - m.idaVolta - m.esperas;

    const Marca usual[] = {Marca::StatusEnvio,  Marca::Requisicao,     Marca::Resposta,
                           Marca::StatusParado, Marca::StatusConsulta, Marca::Requisicao,
                           Marca::Resposta,     Marca::StatusParado};
    if (pontos.size() == std::size(usual) &&
        std::equal(pontos.begin(), pontos.end(), std::begin(usual),
                   [](const Ponto &p, Marca u) { return p.marca == u; })) {
        auto t = [&](int i) { return pontos[size_t(i)].quando; };
        m.decomposto = true;
        m.carga = ms(carregado - inicio);
        m.preparo = ms(t(0) - carregado);
        m.requisicao = ms(t(1) - t(0)) + ms(t(5) - t(4));
        m.leitura = ms(t(3) - t(2)) + ms(t(7) - t(6));
        m.lacunaEspera = ms(t(4) - t(3));
        m.registro = m.lacunaEspera - esperaMs + ms(fim - t(7));
    }
    return m;
}

double media(const std::vector<double> &v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}
double mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One supplier and establishment of the selection, with its event row.
struct Grupo {
    double fornecedor = 0;
    double empresa = 0;
    double idEvento = 0;
};

// Where and how the component sent its two requests, for the bare replay.
struct Requisicoes {
    QString urlEnvio, tipoEnvio, acaoEnvio;
    QString baseConsulta, tipoConsulta, acaoConsulta;
};

// Sends the batch again with a client of its own and consults the protocol it gets: the two
// round trips of one event without the library around them. Returns both in ms; raises when
// the simulator does not accept the batch.
std::pair<double, double> idaVoltaNua(THttpReinf &http, const Requisicoes &r,
                                      const QString &corpo) {
    static const QRegularExpression protocolo(
        QStringLiteral("<protocoloEnvio>([^<]+)</protocoloEnvio>"));
    TRequisicaoHttp envio;
    envio.URL = r.urlEnvio;
    envio.Corpo = corpo.toUtf8();
    envio.ContentType = r.tipoEnvio;
    envio.SoapAction = r.acaoEnvio;
    const auto a = Relogio::now();
    const TRespostaHttp recebido = http.enviar(envio);
    const auto b = Relogio::now();
    const auto m = protocolo.match(QString::fromUtf8(recebido.Corpo));
    if (!m.hasMatch())
        throw Erro(
            QStringLiteral("the replayed batch got no protocol (HTTP %1)").arg(recebido.Status));
    TRequisicaoHttp consulta;
    consulta.URL = r.baseConsulta + QStringLiteral("/lotes/") +
                   QString::fromLatin1(QUrl::toPercentEncoding(m.captured(1), "."));
    consulta.ContentType = r.tipoConsulta;
    consulta.SoapAction = r.acaoConsulta;
    const auto c = Relogio::now();
    const TRespostaHttp resultado = http.enviar(consulta);
    const auto d = Relogio::now();
    if (!resultado.Corpo.contains("<cdResposta>2</cdResposta>"))
        throw Erro(QStringLiteral("the replayed batch was not processed with success (HTTP %1)")
                       .arg(resultado.Status));
    return {ms(b - a), ms(d - c)};
}

int rodar(const Opcoes &opcoes) {
    const QString conninfo = servidor();
    if (conninfo.isEmpty())
        return 2;
    prepararCertificados();

    // ---- the database: made again, schema, demo month, derivation (dropped on the
    // way out, unless asked to keep it)
    const auto inicioCarga = Relogio::now();
    BancoDemo banco(conninfo, NomeBanco, opcoes.escala, opcoes.mes, opcoes.manterBanco, 15);
    const double segCarga = ms(Relogio::now() - inicioCarga) / 1000;

    Conexao conexao = conectar(conninfo, NomeBanco);
    ModuloDados modulo(conexao.get());

    const double idApuracao = apuracaoDoMes(opcoes.mes);

    TEvento2010 construtor(idApuracao);
    const auto inicioApuracao = Relogio::now();
    construtor.apurarEvento();
    const double msApuracao = ms(Relogio::now() - inicioApuracao);

    // Supplier and establishment groups with an event not sent, in the send pass's order.
    std::vector<Grupo> grupos;
    {
        TQuery q;
        q.setSQL(QStringLiteral(
            "select n.codigo_fornecedor, n.codigo_empresa, max(e.id_reinf_evento) "
            "from dravo_fis.reinf_evento e "
            "join dravo_fis.reinf_servicos_tomados s on s.id_reinf_evento = e.id_reinf_evento "
            "join dravo_mat.item_entrada i on i.sequencial_item_entrada = "
            "s.sequencial_item_entrada "
            "join dravo_mat.nota_entrada n on n.sequencial_nota_entrada = "
            "i.sequencial_nota_entrada "
            "where e.id_reinf_apuracao = :id and e.situacao_rfb = 'NE' and e.tipo_evento = 'R2010' "
            "group by n.codigo_fornecedor, n.codigo_empresa "
            "order by n.codigo_fornecedor, n.codigo_empresa"));
        q.ParamByName(QStringLiteral("id")).setAsFloat(idApuracao);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            grupos.push_back({q.Fields(0).AsFloat(), q.Fields(1).AsFloat(), q.Fields(2).AsFloat()});
    }
    // One warm-up event (schemas and certificate read for the first time), then the measured
    // pass, then the sample with the product's settings.
    const int eventosApurados = int(grupos.size());
    const int amostra = std::min(opcoes.amostraProduto, std::max(0, eventosApurados - 2));
    const int n = std::min(opcoes.eventos, eventosApurados - 1 - amostra);
    if (n <= 0)
        throw Erro(QStringLiteral("the demo month has too few R-2010 events to send (%1)")
                       .arg(eventosApurados));

    // ---- receita-sim in this process, no delay, no fault
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw Erro(QStringLiteral("cannot make a temporary folder"));
    receita_sim::TConfiguracaoSimulador conf;
    conf.ArquivoCA = certs(QStringLiteral("ca.pem"));
    conf.PastaSchemas = fonte() + QStringLiteral("/schemas/reinf");
    conf.ArquivoControle = pasta.filePath(QStringLiteral("controle.ini"));
    conf.ArquivoEstado = pasta.filePath(QStringLiteral("estado.sqlite"));
    controlarSimulador(conf.ArquivoControle);
    auto novoSimulador = [&](const receita_sim::TConfiguracaoSimulador &c) {
        return std::make_unique<receita_sim::TServidorSimulador>(
            c, certs(QStringLiteral("servidor.pem")), certs(QStringLiteral("servidor.key")));
    };
    auto simulador = novoSimulador(conf);
    const int porta = simulador->iniciar();
    if (porta <= 0)
        throw Erro(QStringLiteral("receita-sim did not start"));

    TTransmissor &transmissor = TTransmissor::getInstance();
    transmissor.configurarTransmissor(idApuracao);
    TComponenteReinf &componente = transmissor.Componente();
    TWebServices &ws = componente.WebServices();
    ws.setServicos(TServicosReinf::deTexto(receita_sim::tabelaServicos(porta)));
    TWebServicesConfReinf &conf_ws = componente.Configuracoes.WebServices;
    const TWebServicesConfReinf produto = conf_ws;
    auto esperaConfigurada = [&] {
        return conf_ws.AjustaAguardaConsultaRet && conf_ws.AguardarConsultaRet > 0
                   ? double(conf_ws.AguardarConsultaRet)
                   : 0.0;
    };

    // The Receita takes periodic events only from a contributor it knows; with the product's
    // settings (and so its waits).
    {
        TEvento1000 contribuinte(idApuracao);
        contribuinte.apurarEvento();
        contribuinte.enviar();
        const QString situacao = valor(
            QStringLiteral("select string_agg(coalesce(situacao_rfb, '?'), ',') from "
                           "dravo_fis.reinf_evento where id_reinf_apuracao = :id and tipo_evento "
                           "= 'R1000'"),
            [&](TQuery &q) { q.ParamByName(QStringLiteral("id")).setAsFloat(idApuracao); });
        if (situacao != u"A")
            throw Erro(QStringLiteral("the R-1000 was not accepted (%1)").arg(situacao));
    }
    // The second simulator, for the bare replays: a copy of this state (the contributor
    // known), taken with the first one stopped, which then goes on on its port.
    std::unique_ptr<receita_sim::TServidorSimulador> simuladorNu;
    int portaNu = 0;
    {
        simulador.reset();
        receita_sim::TConfiguracaoSimulador confNu = conf;
        confNu.ArquivoEstado = pasta.filePath(QStringLiteral("estado-nu.sqlite"));
        if (!QFile::copy(conf.ArquivoEstado, confNu.ArquivoEstado))
            throw Erro(QStringLiteral("cannot copy the simulator's state"));
        simulador = novoSimulador(conf);
        if (simulador->iniciar(porta) != porta)
            throw Erro(QStringLiteral("receita-sim did not start again on port %1").arg(porta));
        simuladorNu = novoSimulador(confNu);
        portaNu = simuladorNu->iniciar();
        if (portaNu <= 0)
            throw Erro(QStringLiteral("the second receita-sim did not start"));
    }
    auto naPortaNua = [&](const QString &url) {
        QUrl u(url);
        u.setPort(portaNu);
        return u.toString();
    };

    // ---- hooks
    std::vector<Ponto> pontos;
    pontos.reserve(16);
    QString corpoEnviado;
    ws.OnStatusChange = [&](TStatusReinf s) {
        const Marca m = s == stEnvLoteEventos ? Marca::StatusEnvio
                        : s == stConsultaLote ? Marca::StatusConsulta
                                              : Marca::StatusParado;
        pontos.push_back({m, Relogio::now()});
    };
    ws.OnTransmissaoEventos = [&](const QString &texto, TEventosReinf tipo) {
        const auto agora = Relogio::now();
        const bool ida = tipo == erEnvioLote || tipo == erEnvioConsulta;
        if (tipo == erEnvioLote)
            corpoEnviado = texto;
        pontos.push_back({ida ? Marca::Requisicao : Marca::Resposta, agora});
    };
    struct SoltaGanchos {
        TWebServices &ws;
        ~SoltaGanchos() {
            ws.OnStatusChange = nullptr;
            ws.OnTransmissaoEventos = nullptr;
        }
    } soltaGanchos{ws};

    auto enviar = [&](const Grupo &g) {
        pontos.clear();
        corpoEnviado.clear();
        const auto inicio = Relogio::now();
        transmissor.limparTransmissor();
        if (!construtor.carregarDados(g.fornecedor, idApuracao, g.empresa))
            throw Erro(QStringLiteral("no R-2010 loaded for supplier %1, establishment %2")
                           .arg(g.fornecedor)
                           .arg(g.empresa));
        const auto carregado = Relogio::now();
        const int status = transmissor.enviarEvento(g.idEvento);
        const auto fim = Relogio::now();
        Medida m = analisar(pontos, inicio, carregado, fim, esperaConfigurada());
        m.status = status;
        return m;
    };

    // ---- the measured pass: no waits, one attempt (as the builder tests run it)
    conf_ws.AguardarConsultaRet = 0;
    conf_ws.Tentativas = 1;
    conf_ws.IntervaloTentativas = 0;
    // The warm-up event goes right after the derivation, as a user sending at once would: the
    // rows the derivation wrote may still lack planner statistics. Then the tables are analysed
    // (what autovacuum does within a minute) so that the pass measures the steady state.
    const bool semEstatisticas =
        valor(QStringLiteral("select count(*) from pg_stats where schemaname = 'dravo_fis' and "
                             "tablename = 'reinf_servicos_tomados'"))
            .toInt() == 0;
    const Medida aquecimento = enviar(grupos[0]);
    if (aquecimento.status != 0)
        throw Erro(QStringLiteral("the warm-up event was not accepted"));
    {
        TQuery q;
        q.setSQL(
            QStringLiteral("analyze dravo_fis.reinf_evento, dravo_fis.reinf_servicos_tomados"));
        q.ExecSQL();
    }

    THttpReinf http;
    http.SSLType = ws.Http().SSLType;
    http.TimeOut = conf_ws.TimeOut;
    http.Tentativas = 1;
    http.IntervaloTentativas = 0;
    http.carregarCertificado(componente.Configuracoes.Certificados);
    Requisicoes req;

    // The send pass keeps the loading queries prepared from one event to the next.
    TEventoPeriodico::TCargaPreparada cargaDoPasse(construtor);
    const int amostraNua = std::min(opcoes.amostraNua, n);
    std::vector<Medida> medidas;
    std::vector<double> nuas, nuasEnvio;
    medidas.reserve(size_t(n));
    nuas.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const Medida m = enviar(grupos[size_t(1 + i)]);
        medidas.push_back(m);
        if (req.urlEnvio.isEmpty()) {
            req.urlEnvio = naPortaNua(ws.EnvioLote.URL);
            req.tipoEnvio = ws.EnvioLote.MimeType;
            req.acaoEnvio = ws.EnvioLote.SoapAction;
            const QString url = naPortaNua(ws.Consultar.URL);
            req.baseConsulta = url.left(url.lastIndexOf(QStringLiteral("/lotes/")));
            req.tipoConsulta = ws.Consultar.MimeType;
            req.acaoConsulta = ws.Consultar.SoapAction;
        }
        if (corpoEnviado.isEmpty())
            throw Erro(QStringLiteral("event %1 sent no batch").arg(i + 1));
        // the bare replays, spread evenly over the pass
        if ((i + 1) * amostraNua / n > i * amostraNua / n) {
            const auto [ida, consulta] = idaVoltaNua(http, req, corpoEnviado);
            nuas.push_back(ida + consulta);
            nuasEnvio.push_back(ida);
        }
    }

    // ---- a sample with the product's settings: its waits happen and are subtracted
    conf_ws = produto;
    const double esperaProduto = esperaConfigurada();
    std::vector<Medida> medidasProduto;
    for (int i = 0; i < amostra; ++i)
        medidasProduto.push_back(enviar(grupos[size_t(1 + n + i)]));

    // ---- what the pass left on the rows
    int aceitos = 0;
    {
        QStringList ids;
        for (int i = 0; i < 1 + n + amostra; ++i)
            ids << QString::number(grupos[size_t(i)].idEvento, 'f', 0);
        aceitos = valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                       "id_reinf_evento in (%1) and situacao_rfb = 'A' and "
                                       "coalesce(numero_recibo, '') <> '' and "
                                       "coalesce(numero_protocolo, '') <> ''")
                            .arg(ids.join(u',')))
                      .toInt();
    }

    // ---- figures
    auto coluna = [&](const std::vector<Medida> &v, double Medida::*campo, bool soDecompostos) {
        std::vector<double> r;
        for (const Medida &m : v)
            if (!soDecompostos || m.decomposto)
                r.push_back(m.*campo);
        return r;
    };
    const double proprio = media(coluna(medidas, &Medida::proprio, false));
    const double idaVolta = media(coluna(medidas, &Medida::idaVolta, false));
    const double nua = media(nuas);
    const double nuaEnvio = media(nuasEnvio);
    double msPasse = 0;
    int decompostos = 0, fora = 0, requisicoes = 0;
    size_t maisLento = 0;
    for (size_t i = 0; i < medidas.size(); ++i) {
        const Medida &m = medidas[i];
        msPasse += m.total;
        decompostos += m.decomposto;
        fora += m.status != 0;
        requisicoes += m.requisicoes;
        if (m.proprio > medidas[maisLento].proprio)
            maisLento = i;
    }
    const auto razao = [&](double v) { return v / nua; };

    std::printf("bench-envio: R-2010 send pass, demo month %s at size %d, receita-sim in this "
                "process on loopback HTTPS\n",
                qPrintable(opcoes.mes), opcoes.escala);
    std::printf("  setup (not measured): database and demo month %.1f s; R-2010 derivation "
                "(apurarservicostomados) %.0f ms -> %d events; R-1000 accepted\n",
                segCarga, msApuracao, eventosApurados);
    std::printf("  waits: the product waits %d ms before each consultation and makes %d attempts "
                "%d ms apart;\n"
                "         the measured pass sets them to 0 ms / 1 / 0 ms after "
                "configurarTransmissor (the product's settings are not changed);\n"
                "         the sample of %d event(s) at the end keeps them and subtracts them\n",
                produto.AguardarConsultaRet, produto.Tentativas, produto.IntervaloTentativas,
                amostra);
    std::printf("  loading queries: prepared on the server once for the measured pass and "
                "the sample, as the builder's send pass keeps them\n");
    std::printf("  warm-up event (not counted), sent right after the derivation%s: carregarDados "
                "%.1f ms = %.2f x baseline, own %.1f ms;\n"
                "         then ANALYZE of the derived rows (as autovacuum would do) before the "
                "pass\n",
                semEstatisticas ? " with no planner statistics on its rows yet"
                                : " (its rows already had planner statistics)",
                aquecimento.carga, razao(aquecimento.carga), aquecimento.proprio);
    std::printf("\n");
    std::printf(
        "  events sent                                     %6d   (%d accepted with protocol "
        "and receipt, %d requests)\n",
        n, aceitos - 1 - amostra, requisicoes);
    std::printf(
        "  bare HTTPS round trip per event (baseline)      %9.3f ms = 1.000   (send %.3f + "
        "consultation %.3f; same THttpReinf, .pfx and TLS settings; %d of the pass's batches "
        "replayed)\n",
        nua, nuaEnvio, nua - nuaEnvio, int(nuas.size()));
    std::printf("  library own time per event                      %9.3f ms = %.3f x baseline   "
                "(median %.3f ms; slowest %.1f ms)\n",
                proprio, razao(proprio), mediana(coluna(medidas, &Medida::proprio, false)),
                medidas[maisLento].proprio);
    std::printf("  ratio own / round trip                          %9.3f\n", razao(proprio));
    std::printf("  round trips inside the pass per event           %9.3f ms = %.3f x baseline\n",
                idaVolta, razao(idaVolta));
    if (decompostos > 0) {
        std::printf("  own time by step (%d events), per event:\n", decompostos);
        const struct {
            const char *nome;
            double Medida::*campo;
        } passos[] = {
            {"loading from the database (carregarDados)     ", &Medida::carga},
            {"XML + signature + validation, batch XML       ", &Medida::preparo},
            {"preparing the two requests                    ", &Medida::requisicao},
            {"reading the two answers                       ", &Medida::leitura},
            {"recording the outcomes on the row             ", &Medida::registro},
        };
        for (const auto &p : passos) {
            const double v = media(coluna(medidas, p.campo, true));
            std::printf("    %s %9.3f ms = %.3f x baseline\n", p.nome, v, razao(v));
        }
    }
    // Per-event means times 1000 events, in seconds.
    std::printf("  totals for 1000 events%s: pass %.1f s = own %.1f s + round trips %.1f s; bare "
                "round trips %.1f s\n",
                n == 1000 ? "" : " (scaled from the events sent)", msPasse / n, proprio, idaVolta,
                nua);
    std::printf("  with the product's wait before each consultation, 1000 events also wait "
                "%.1f s (fixed, not the library's work)\n",
                1000 * esperaProduto / 1000);
    if (amostra > 0) {
        const double proprioProduto = media(coluna(medidasProduto, &Medida::proprio, false));
        double total = 0, esperas = 0, menorLacuna = 1e300;
        for (const Medida &m : medidasProduto) {
            total += m.total;
            esperas += m.esperas;
            if (m.decomposto)
                menorLacuna = std::min(menorLacuna, m.lacunaEspera);
        }
        std::printf("  sample with the product's settings: %d event(s), wall %.0f ms, waits "
                    "subtracted %.0f ms (shortest send-to-consultation gap %.0f ms);\n"
                    "    own %.3f ms per event = %.3f x baseline = %.3f x the measured pass\n",
                    amostra, total, esperas, menorLacuna, proprioProduto, razao(proprioProduto),
                    proprioProduto / proprio);
    }
    for (const Medida &m : medidasProduto)
        fora += m.status != 0;
    if (fora > 0 || aceitos != 1 + n + amostra || decompostos != n) {
        std::printf("  FAULT: %d event(s) did not come back accepted, %d of %d rows accepted, %d "
                    "of %d events took the usual course\n",
                    fora, aceitos, 1 + n + amostra, decompostos, n);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    Opcoes opcoes;
    if (!lerOpcoes(app.arguments(), opcoes)) {
        uso();
        return 2;
    }
    try {
        return rodar(opcoes);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench-envio: %s\n", e.what());
        return 1;
    }
}
