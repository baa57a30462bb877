// The assessment list "Apuração REINF" of a company with 1 000 assessments: the
// time from creating the screen to the first paint of its grid (companies read,
// list query run, rows shown), as a ratio to the raw time of the same list query
// run with libpq alone in the same run (executed and every value touched).
//
//   REINF_BENCH_PG          libpq connection string of a server (scripts/bench.sh sets it)
//   REINF_BENCH_APURACOES   assessments of the company (default 1000)
//   REINF_BENCH_VEZES       repetitions of each measure (default 20; the median is shown)

#include "bench/comum/BenchTelas.h"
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
using namespace reinf::bench;

namespace {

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

// The list's first paint against its query with libpq alone.
int medir(const char *url) {
    const int apuracoes = std::max(1, inteiroDoAmbiente("REINF_BENCH_APURACOES", 1000));
    const int vezes = repeticoes();

    // A database of the benchmark: the schema, two companies, the assessments.
    const QString conninfo = bancoNovo(url, "reinf_bench_lista", QStringLiteral("/db/install.sh"),
                                       {}, "the schema could not be installed");
    PGconn *c = conninfo.isEmpty() ? nullptr : conectar(conninfo.toUtf8());
    if (!c)
        return 2;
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
    anexarModulo(c);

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
        const ConsultaCrua r = consultaCrua(c, sqlLista, {"1"});
        linhas = r.linhas;
        soma += r.bytes;
        base.push_back(r.ms);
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
    encerrarModulo(c);
    return linhasTela == linhas ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    return rodarBenchTelas(argc, argv, medir);
}
