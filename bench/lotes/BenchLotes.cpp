// A whole demo month sent to receita-sim (its own process, loopback HTTPS, a round trip
// and a processing time per batch as set below) twice in the same run, each time from
// a copy of the same assessed and closed month: one event per batch (the setting
// REINF_LOTE_MAXIMO=1), then in batches of 50 with several in flight. Printed: the
// wall time of each and their ratio, the library's CPU time per event (this process:
// the simulator and the database server run in processes of their own) against the
// bare HTTPS round trip measured in the same run, and the peak memory of the process.
//
// One event per batch takes seconds per event, so that run is measured on a sample
// of the month's first events and extrapolated to the whole month; the output says so.
//
//   bench-lotes [--escala S] [--amostra-um-a-um K] [--mes YYYY-MM] [--ida-volta-ms MS]
//               [--processamento-ms MS] [--manter-banco]
//
// REINF_BENCH_PG: libpq connection string (keyword=value) of the server; the program makes
// its own databases on it and drops them at the end.

#include "apps/receita-sim/SimuladorReceita.h"
#include "bench/comum/BenchBanco.h"
#include "host/DataModule.h"
#include "host/Erro.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Transmissor.h"
#include "reinf/troca/HttpReinf.h"
#include "tests/reinf/comum/ApuracaoMes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace reinf;
using namespace reinf::bench;
using Relogio = std::chrono::steady_clock;

namespace {

const QString NomeBanco = QStringLiteral("reinf_bench_lotes");

double segundos(Relogio::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Opcoes {
    int escala = 210; // the demo month of 2024-05 at this size has 9 984 events
    int amostra = 60;
    QString mes = QStringLiteral("2024-05");
    int idaVoltaMs = 300;
    int processamentoMs = 2000;
    bool manterBanco = false;
};

bool lerOpcoes(const QStringList &args, Opcoes &o) {
    return bench::lerOpcoes(args,
                            {{"--escala", &o.escala, 1, 9999},
                             {"--amostra-um-a-um", &o.amostra, 5, 100000},
                             {"--ida-volta-ms", &o.idaVoltaMs, 0, 10000},
                             {"--processamento-ms", &o.processamentoMs, 0, 60000}},
                            {{"--mes", &o.mes}}, {{"--manter-banco", &o.manterBanco}});
}

// receita-sim in a process of its own, with a fresh state, stopped on every way out.
class Simulador {
public:
    Simulador(const QTemporaryDir &pasta, const Opcoes &o) {
        const QString controle = pasta.filePath(QStringLiteral("controle.ini"));
        controlarSimulador(controle, QStringLiteral("atraso_ms=%1\natraso_processamento_ms=%2\n")
                                         .arg(o.idaVoltaMs)
                                         .arg(o.processamentoMs));
        FProcesso.setProcessChannelMode(QProcess::SeparateChannels);
        FProcesso.start(QStringLiteral(REINF_SIM),
                        {QStringLiteral("--certificado"), certs(QStringLiteral("servidor.pem")),
                         QStringLiteral("--chave"), certs(QStringLiteral("servidor.key")),
                         QStringLiteral("--ca"), certs(QStringLiteral("ca.pem")),
                         QStringLiteral("--schemas"), fonte() + QStringLiteral("/schemas/reinf"),
                         QStringLiteral("--controle"), controle, QStringLiteral("--estado"),
                         pasta.filePath(QStringLiteral("estado.db"))});
        if (!FProcesso.waitForStarted(30000))
            throw Erro(QStringLiteral("receita-sim did not start"));
        QByteArray saida;
        while (!saida.contains('\n') && FProcesso.waitForReadyRead(30000))
            saida += FProcesso.readAllStandardOutput();
        const int i = saida.indexOf("porta=");
        FPorta = i >= 0 ? saida.mid(i + 6).trimmed().toInt() : 0;
        if (FPorta <= 0)
            throw Erro(QStringLiteral("receita-sim gave no port"));
    }
    ~Simulador() {
        FProcesso.terminate();
        if (!FProcesso.waitForFinished(10000))
            FProcesso.kill();
        FProcesso.waitForFinished(5000);
    }
    Simulador(const Simulador &) = delete;
    Simulador &operator=(const Simulador &) = delete;
    int porta() const { return FPorta; }

private:
    QProcess FProcesso;
    int FPorta = 0;
};

double cpuSegundos() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
// A field of /proc/self/status in MB ("VmRSS:" resident now, "VmHWM:" its peak).
double memoriaMb(const char *campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(int(qstrlen(campo))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
double memoriaAtualMb() {
    return memoriaMb("VmRSS:");
}
// Starts the peak of the resident memory again from what is resident now, so that a
// pass's peak is its own (Linux: 5 written to clear_refs). False when refused.
bool zerarPicoMemoria() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}
double picoMemoriaMb(bool zerado) {
    if (zerado)
        return memoriaMb("VmHWM:");
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

struct Passe {
    int eventos = 0;                         // events that left
    double parede = 0;                       // s
    double cpu = 0;                          // s of this process
    double memoriaAntes = 0, picoDepois = 0; // MB
    bool picoDoPasse = false;                // the peak is this pass's own
    // Resident memory (MB) when the n-th event left, sampled over the pass.
    std::vector<std::pair<int, double>> amostrasMemoria;
    QString situacoes; // situations of the rows afterwards
    QString situacaoApuracao;
    int lotes = 0;
};

// One send of the month from a fresh copy of the assessed month to a fresh simulator.
// pLoteMaximo 1: one by one, stopped after pAmostra events (0: all).
Passe enviar(const QString &conninfo, double idApuracao, const Opcoes &o, int pLoteMaximo,
             int pAmostra) {
    const QString copia =
        NomeBanco + (pLoteMaximo == 1 ? QStringLiteral("_um") : QStringLiteral("_lotes"));
    {
        Conexao admin = conectar(conninfo, QStringLiteral("postgres"));
        executar(admin.get(), QStringLiteral("drop database if exists %1 with (force)").arg(copia));
        executar(admin.get(),
                 QStringLiteral("create database %1 template %2").arg(copia, NomeBanco));
    }
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw Erro(QStringLiteral("cannot make a temporary folder"));
    Simulador sim(pasta, o);
    Passe p;
    {
        Conexao conexao = conectar(conninfo, copia);
        ModuloDados modulo(conexao.get());
        TTransmissor &t = TTransmissor::getInstance();
        t.Componente().WebServices().setServicos(
            TServicosReinf::deTexto(receita_sim::tabelaServicos(sim.porta())));
        qputenv("REINF_LOTE_MAXIMO", QByteArray::number(pLoteMaximo));
        int enviados = 0;
        t.AoProgredir = [&](const TProgressoEnvio &e) {
            if (e.Fase != TProgressoEnvio::TFase::Envio)
                return true;
            if (pAmostra > 0 && enviados >= pAmostra)
                return false;
            if (++enviados % 500 == 0)
                p.amostrasMemoria.emplace_back(enviados, memoriaAtualMb());
            return true;
        };
        TReinfApuracao apuracao(idApuracao);
        p.picoDoPasse = zerarPicoMemoria();
        p.memoriaAntes = memoriaAtualMb();
        const double cpu0 = cpuSegundos();
        const auto inicio = Relogio::now();
        try {
            apuracao.enviarApuracao();
        } catch (const Erro &e) {
            // The sample's end stops the pass; anything else is a failure.
            if (!(pAmostra > 0 && enviados >= pAmostra))
                throw;
        }
        p.parede = segundos(Relogio::now() - inicio);
        p.cpu = cpuSegundos() - cpu0;
        p.picoDepois = picoMemoriaMb(p.picoDoPasse);
        p.eventos = enviados;
        p.lotes = apuracao.LotesEnviados();
        t.AoProgredir = nullptr;
        if (pAmostra == 0 && apuracao.gravarSituacaoAposEnvio())
            p.situacaoApuracao = QStringLiteral("EV/PR written");
        p.situacoes = valor(QStringLiteral(
            "select string_agg(s || ' ' || n, ', ') from (select coalesce(situacao_rfb, '-') s, "
            "count(*) n from dravo_fis.reinf_evento group by 1 order by 1) x"));
        p.situacaoApuracao =
            valor(QStringLiteral("select coalesce(situacao, '') from dravo_fis.reinf_apuracao "
                                 "where id_reinf_apuracao "
                                 "= %1")
                      .arg(qint64(idApuracao)));
    }
    if (!o.manterBanco) {
        Conexao admin = conectar(conninfo, QStringLiteral("postgres"));
        executar(admin.get(), QStringLiteral("drop database if exists %1 with (force)").arg(copia));
    }
    return p;
}

// The bare HTTPS round trip to the simulator: the same client class, certificate and
// TLS settings, a consultation of an unknown protocol (answered at once by the
// service, after the configured round trip). Median of `n`, in ms.
double idaVoltaNua(const QString &conninfo, double idApuracao, const Opcoes &o, int n) {
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw Erro(QStringLiteral("cannot make a temporary folder"));
    Simulador sim(pasta, o);
    Conexao conexao = conectar(conninfo, NomeBanco);
    ModuloDados modulo(conexao.get());
    TTransmissor &t = TTransmissor::getInstance();
    t.configurarTransmissor(idApuracao);
    t.Componente().WebServices().setServicos(
        TServicosReinf::deTexto(receita_sim::tabelaServicos(sim.porta())));
    THttpReinf http;
    http.SSLType = t.Componente().WebServices().Http().SSLType;
    http.TimeOut = 10000;
    http.carregarCertificado(t.Componente().Configuracoes.Certificados);
    TRequisicaoHttp r;
    r.URL = QStringLiteral("https://127.0.0.1:%1/consulta/lotes/0").arg(sim.porta());
    r.ContentType = QStringLiteral("application/xml");
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const auto a = Relogio::now();
        http.enviar(r);
        v.push_back(segundos(Relogio::now() - a) * 1000);
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int rodar(const Opcoes &o) {
    const QString conninfo = servidor();
    if (conninfo.isEmpty())
        return 2;
    prepararCertificados();

    // ---- the month: schema, demo data, assessed and closed
    BancoDemo banco(conninfo, NomeBanco, o.escala, o.mes, o.manterBanco, 60);
    double idApuracao = 0;
    int eventos = 0;
    {
        Conexao conexao = conectar(conninfo, NomeBanco);
        ModuloDados modulo(conexao.get());
        idApuracao = apuracaoDoMes(o.mes);
        TReinfApuracao a(idApuracao);
        teste::apurarEFecharMes(a);
        eventos = valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento")).toInt();
    }
    std::printf("month %s at demo scale %d: %d events; receita-sim with a %d ms round trip and "
                "%d ms of processing per batch\n",
                qPrintable(o.mes), o.escala, eventos, o.idaVoltaMs, o.processamentoMs);
    std::fflush(stdout);

    const double rtt = idaVoltaNua(conninfo, idApuracao, o, 15);
    std::printf("bare HTTPS round trip (median of 15): %.0f ms\n", rtt);
    std::fflush(stdout);

    const int amostra = std::min(o.amostra, eventos);
    const Passe um = enviar(conninfo, idApuracao, o, 1, amostra);
    const bool extrapolado = um.eventos < eventos;
    const double umTotal = um.parede / std::max(1, um.eventos) * eventos;
    std::printf("one by one: %d events in %.1f s (%.2f s per event)%s\n", um.eventos, um.parede,
                um.parede / std::max(1, um.eventos),
                extrapolado
                    ? qPrintable(QStringLiteral("; MEASURED ON A SAMPLE of the first %1 events and "
                                                "EXTRAPOLATED to the month's %2: %3 s")
                                     .arg(um.eventos)
                                     .arg(eventos)
                                     .arg(umTotal, 0, 'f', 0))
                    : "");
    std::fflush(stdout);

    const Passe lotes = enviar(conninfo, idApuracao, o, 50, 0);
    std::printf("batched (50 per batch, up to 4 in flight): %d events in %.1f s, %d batches of "
                "periodic events; rows afterwards: %s; assessment: %s\n",
                lotes.eventos, lotes.parede, lotes.lotes, qPrintable(lotes.situacoes),
                qPrintable(lotes.situacaoApuracao));
    const double razao = umTotal / std::max(1e-9, lotes.parede);
    std::printf("wall time one by one / batched: %.1fx (goal: at least 20x)%s\n", razao,
                extrapolado ? " [one-by-one time extrapolated from the sample]" : "");
    const double cpuUm = um.cpu / std::max(1, um.eventos) * 1000;
    const double cpuLotes = lotes.cpu / std::max(1, lotes.eventos) * 1000;
    std::printf("library CPU per event: one by one %.1f ms, batched %.1f ms; batched / bare "
                "round trip: %.3fx (goal: at most 0.2x)\n",
                cpuUm, cpuLotes, cpuLotes / std::max(1e-9, rtt));
    std::printf("memory of the sending process: %.0f MB before the batched send, peak %.0f MB "
                "%s (%.1f MB more, %.2f MB per 1000 events)\n",
                lotes.memoriaAntes, lotes.picoDepois,
                lotes.picoDoPasse ? "during it" : "of the whole program (its peak not resettable)",
                lotes.picoDepois - lotes.memoriaAntes,
                (lotes.picoDepois - lotes.memoriaAntes) / std::max(1, lotes.eventos) * 1000);
    if (!lotes.amostrasMemoria.empty()) {
        // Resident memory as the events leave: flat when it does not grow with them.
        std::printf("resident memory while the batched send went on (events sent: MB):");
        const auto &m = lotes.amostrasMemoria;
        const size_t passo = std::max<size_t>(1, m.size() / 8);
        for (size_t i = 0; i < m.size(); i += passo)
            std::printf(" %d: %.0f", m[i].first, m[i].second);
        if ((m.size() - 1) % passo != 0)
            std::printf(" %d: %.0f", m.back().first, m.back().second);
        std::printf("; last / first sample: %.2fx\n",
                    m.back().second / std::max(1e-9, m.front().second));
    }
    std::printf("one by one: peak %.0f MB %s\n", um.picoDepois,
                um.picoDoPasse ? "during its sample" : "of the program so far");
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    Opcoes o;
    if (!lerOpcoes(app.arguments(), o)) {
        std::fprintf(stderr,
                     "usage: bench-lotes [--escala S] [--amostra-um-a-um K] [--mes YYYY-MM] "
                     "[--ida-volta-ms MS] [--processamento-ms MS] [--manter-banco]\n"
                     "  --escala S            demo size (default 210: 9 984 events in 2024-05)\n"
                     "  --amostra-um-a-um K   events sent one by one, extrapolated to the month "
                     "(default 60)\n");
        return 2;
    }
    try {
        return rodar(o);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench-lotes: %s\n", e.what());
        return 1;
    }
}
