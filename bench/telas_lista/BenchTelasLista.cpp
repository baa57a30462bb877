// The assessment list "Apuração REINF" of a company with 1 000 assessments: the
// time from creating the screen to the first paint of its grid (companies read,
// list query run, rows shown), as a ratio to the raw time of the same list query
// run with libpq alone in the same run (executed and every value touched).
//
//   REINF_BENCH_PG          libpq connection string of a server (scripts/bench.sh sets it)
//   REINF_BENCH_APURACOES   assessments of the company (default 1000)
//   REINF_BENCH_VEZES       repetitions of each measure (default 20; the median is shown)

#include "host/DataModule.h"
#include "ui/reinf/F_ApuracaoReinf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <vector>

using namespace reinf;
using namespace reinf::ui;

namespace {

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString fonte() {
    const QByteArray d = qgetenv("REINF_SOURCE_DIR");
    return d.isEmpty() ? QStringLiteral(REINF_SOURCE_DIR_PADRAO) : QString::fromLocal8Bit(d);
}

bool executar(PGconn *c, const QByteArray &sql) {
    PGresult *r = PQexec(c, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "%s\n", PQerrorMessage(c));
    PQclear(r);
    return ok;
}

// Notes the moment the grid's rows are first painted.
class Pintura : public QObject {
public:
    QElapsedTimer *relogio = nullptr;
    double ms = -1;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && ms < 0 && relogio)
            ms = double(relogio->nsecsElapsed()) / 1e6;
        return QObject::eventFilter(o, e);
    }
};

} // namespace

int main(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char *url = std::getenv("REINF_BENCH_PG");
    if (!url) {
        std::fprintf(stderr, "REINF_BENCH_PG is not set: run through scripts/bench.sh\n");
        return 2;
    }
    const int apuracoes = std::max(1, std::getenv("REINF_BENCH_APURACOES")
                                          ? std::atoi(std::getenv("REINF_BENCH_APURACOES"))
                                          : 1000);
    const int vezes = std::max(
        1, std::getenv("REINF_BENCH_VEZES") ? std::atoi(std::getenv("REINF_BENCH_VEZES")) : 20);

    // A database of the benchmark: the schema, two companies, the assessments.
    PGconn *admin = PQconnectdb(url);
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect: %s\n", PQerrorMessage(admin));
        return 2;
    }
    executar(admin, "drop database if exists reinf_bench_lista");
    if (!executar(admin, "create database reinf_bench_lista"))
        return 2;
    PQfinish(admin);
    const QString conninfo = QString::fromUtf8(url) + QStringLiteral(" dbname=reinf_bench_lista");
    QProcess instalacao;
    instalacao.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    instalacao.setStandardOutputFile(QProcess::nullDevice());
    instalacao.start(fonte() + QStringLiteral("/db/install.sh"), {conninfo});
    if (!instalacao.waitForFinished(-1) || instalacao.exitCode() != 0) {
        std::fprintf(stderr, "the schema could not be installed\n");
        return 2;
    }
    PGconn *c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect: %s\n", PQerrorMessage(c));
        return 2;
    }
    if (!executar(c, QStringLiteral(
                         "insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) "
                         "values (1, 'Matriz Alfa Ltda', '11222333000181', 'SP'), "
                         "(2, 'Gama Comercio Ltda', '77888999000110', 'RS');"
                         "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa,"
                         " data_inicial, situacao, ambiente, classificacao_tributaria,"
                         " usuario_fechamento, data_fechamento)"
                         " select g, 1, date '2026-11-01' - make_interval(months => g),"
                         " (array['AB','FE','EV','PR'])[1 + g % 4], g % 2, '99', 'fiscal',"
                         " timestamp '2026-12-01 10:00' - make_interval(months => g)"
                         " from generate_series(1, %1) g;"
                         "analyze")
                         .arg(apuracoes)
                         .toUtf8()))
        return 2;
    DataModule_Library = new TDataModule_Library();
    DataModule_Library->Database1.anexar(c);

    // ---- baseline: the list query with libpq alone
    QByteArray sqlLista;
    {
        TF_ApuracaoReinf t;
        sqlLista = prepararSql(t.MainTable->SQL()).sql;
    }
    std::vector<double> base, tela;
    size_t soma = 0;
    int linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer r;
        r.start();
        const char *valores[] = {"1"};
        PGresult *res =
            PQexecParams(c, sqlLista.constData(), 1, nullptr, valores, nullptr, nullptr, 0);
        linhas = PQntuples(res);
        for (int l = 0; l < linhas; ++l)
            for (int f = 0; f < PQnfields(res); ++f)
                soma += size_t(PQgetlength(res, l, f));
        base.push_back(double(r.nsecsElapsed()) / 1e6);
        PQclear(res);
    }

    // ---- the screen: created, shown, its grid painted
    int linhasTela = 0;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer r;
        Pintura pintura;
        pintura.relogio = &r;
        r.start();
        auto *t = new TF_ApuracaoReinf();
        t->grdPrincipal->vista()->viewport()->installEventFilter(&pintura);
        t->show();
        while (pintura.ms < 0 && r.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        tela.push_back(pintura.ms);
        linhasTela = t->MainTable->RecordCount();
        delete t;
    }

    const double mb = mediana(base), mt = mediana(tela);
    std::printf("assessments listed: %d by the screen, %d by libpq (checksum %zu)\n", linhasTela,
                linhas, soma);
    std::printf("libpq alone, list query: %.2f ms (baseline, median of %d)\n", mb, vezes);
    std::printf("list screen, creation to first paint: %.2f ms = %.2f x baseline\n", mt, mt / mb);
    DataModule_Library->Database1.desanexar();
    delete DataModule_Library;
    PQfinish(c);
    return linhasTela == linhas ? 0 : 1;
}
