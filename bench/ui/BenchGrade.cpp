// 100 000 rows into a grid: time to the first paint and memory per row, then a
// scroll through every page; the baseline is the same rows read with libpq alone
// in the same run (the query executed and every value touched).
//
//   REINF_BENCH_PG  libpq connection string of a server (scripts/bench.sh sets it)
//   REINF_BENCH_LINHAS  number of rows (default 100000)

#include "bench/comum/BenchTelas.h"
#include "host/DataModule.h"
#include "ui/framework/Grade.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <malloc.h>

using namespace reinf;
using namespace reinf::ui;
using namespace reinf::bench;

namespace {

// Adds the blocks malloc hands out from its heap to those it maps on their own, since large blocks
// would be missing from the first figure alone.
size_t heap() {
    return mallinfo2().uordblks + mallinfo2().hblkhd;
}

const char *SQL = "select id, nome, valor, data, empresa from bench_ui order by id";

} // namespace

int main(int argc, char **argv) {
    semTela();
    QApplication app(argc, argv);
    const char *url = servidor();
    if (!url)
        return 2;
    const int linhas = inteiroDoAmbiente("REINF_BENCH_LINHAS", 100000);
    PGconn *c = conectar(url);
    if (!c)
        return 2;
    // The table is temporary, so it exists only in this connection's session; the baseline and the
    // grid must both use c. Row g = 20, for example, holds 'Fornecedor 20', 146.20, 2024-01-21 and
    // company 0.
    const QByteArray criar =
        QStringLiteral("create temp table bench_ui as select g as id, 'Fornecedor ' || g as nome,"
                       " round((g * 7.31)::numeric % 100000, 2) as valor,"
                       " date '2024-01-01' + (g % 365) as data, g % 20 as empresa"
                       " from generate_series(1, %1) g")
            .arg(linhas)
            .toUtf8();
    PQclear(PQexec(c, criar.constData()));

    // ---- baseline: libpq alone
    const size_t h0 = heap();
    QElapsedTimer t;
    t.start();
    PGresult *r = PQexec(c, SQL);
    // Summing the lengths makes the loop touch every value, and the total is printed as the
    // checksum.
    size_t soma = 0;
    for (int i = 0; i < PQntuples(r); ++i)
        for (int j = 0; j < PQnfields(r); ++j)
            soma += size_t(PQgetlength(r, i, j));
    const double msLibpq = double(t.nsecsElapsed()) / 1e6;
    // Measured before PQclear, while the result still holds all the rows.
    const double bytesLibpq = double(heap() - h0) / linhas;
    PQclear(r);

    // ---- the grid
    DataModule_Library = new TDataModule_Library();
    // The connection is only lent to the module, so this function still has to finish it at the
    // end.
    DataModule_Library->Database1.anexar(c);
    // Taken after the baseline's result was freed, so the growth counted from here belongs to the
    // dataset and the grid.
    const size_t h1 = heap();
    t.restart();
    auto *ds = new TQueryEditavel(&DataModule_Library->Database1);
    ds->setSQL(QString::fromUtf8(SQL));
    auto *grade = new TGrade();
    grade->resize(1000, 700);
    grade->setDataSet(ds);
    TColunaGrade col;
    for (const char *campo : {"id", "nome", "valor", "data", "empresa"}) {
        col.Campo = campo;
        // Only valor is summed and formatted; it is the third column added, hence index 2 when the
        // footer is read below.
        col.Soma = QByteArray(campo) == "valor";
        col.Formato = col.Soma ? ",0.00" : "";
        grade->adicionarColuna(col);
    }
    ds->Open();
    grade->show();
    grade->repaint();
    QApplication::processEvents();
    const double msPrimeira = double(t.nsecsElapsed()) / 1e6;
    const double bytesGrade = double(heap() - h1) / linhas;
    const QString rodape = grade->textoRodape(2);

    // ---- scrolling page by page to the end
    QScrollBar *v = grade->vista()->verticalScrollBar();
    int paginas = 0;
    t.restart();
    // Each step repaints at once, so the time covers painting and not just moving the bar. The
    // scroll bar clamps its value to the maximum, which ends the loop.
    while (v->value() < v->maximum()) {
        v->setValue(v->value() + v->pageStep());
        grade->vista()->viewport()->repaint();
        ++paginas;
    }
    const double msRolagem = double(t.nsecsElapsed()) / 1e6;

    std::printf("rows: %d (checksum %zu, footer %s)\n", linhas, soma, qPrintable(rodape));
    std::printf("libpq alone: read %.1f ms, %.0f bytes/row (baseline)\n", msLibpq, bytesLibpq);
    std::printf("grid first paint: %.1f ms = %.2f x baseline\n", msPrimeira, msPrimeira / msLibpq);
    std::printf("grid memory: %.0f bytes/row = %.2f x baseline\n", bytesGrade,
                bytesGrade / bytesLibpq);
    // With few rows there is nothing to scroll and paginas stays 0; the max avoids a division by
    // zero.
    std::printf("scroll: %d pages in %.1f ms (%.3f ms/page = %.4f x baseline per page)\n", paginas,
                msRolagem, msRolagem / std::max(1, paginas),
                (msRolagem / std::max(1, paginas)) / msLibpq);
    // The grid goes before the dataset it shows, and the dataset before the database it is
    // registered in; the connection is finished last.
    delete grade;
    delete ds;
    DataModule_Library->Database1.desanexar();
    delete DataModule_Library;
    PQfinish(c);
    return 0;
}
