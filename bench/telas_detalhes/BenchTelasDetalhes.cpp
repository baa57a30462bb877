// The detail screen of the scale-100 demo month, assessed and closed: the time to
// open it (created, shown, first paint) and to refresh its closing tab, each as a
// ratio to the raw time of the closing tab's situation query run with libpq alone
// in the same run (the query executed and every value touched). Goal: refresh ≤ 2×.
//
//   REINF_BENCH_PG      libpq connection string of a server (scripts/bench.sh sets it)
//   REINF_BENCH_ESCALA  scale of the demo month (default 100)
//   REINF_BENCH_VEZES   repetitions of each measure (default 20; the median is shown)

#include "bench/comum/BenchTelas.h"
#include "host/DataModule.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "tests/reinf/comum/ApuracaoMes.h"
#include "ui/reinf/F_ApuracaoReinf.h"
#include "ui/reinf/F_ApuracaoReinfDetalhes.h"
#include "ui/reinf/Telas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <vector>

using namespace reinf;
using namespace reinf::ui;
using namespace reinf::bench;

namespace {

// The detail screen's opening and refresh against the situation query with libpq alone.
int medir(const char *url) {
    const int escala = inteiroDoAmbiente("REINF_BENCH_ESCALA", 100);
    const int vezes = repeticoes();

    // The demo loader stores the certificate password under the installation's key;
    // without one a key of this run is made (nothing is sent here).
    if (qEnvironmentVariableIsEmpty("REINF_CHAVE_SENHAS") &&
        qEnvironmentVariableIsEmpty("REINF_CONFIG")) {
        QByteArray chave(32, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(chave.data()), 8);
        qputenv("REINF_CHAVE_SENHAS", chave.toBase64());
    }

    // A database of the benchmark with the demo month at the scale asked.
    const QString conninfo = bancoNovo(
        url, "reinf_bench_detalhes", QStringLiteral("/db/demo/carregar.sh"),
        {QStringLiteral("--scale"), QString::number(escala)}, "the demo month could not be loaded");
    PGconn *c = conninfo.isEmpty() ? nullptr : conectar(conninfo.toUtf8());
    if (!c)
        return 2;
    anexarModulo(c);

    // The month assessed and closed, as the screens do it.
    double id = 0;
    {
        TQuery q;
        q.setSQL(QStringLiteral("select max(id_reinf_apuracao) from dravo_fis.reinf_apuracao "
                                "where codigo_empresa = 1"));
        q.Open();
        id = q.Fields(0).AsFloat();
        TReinfApuracao ap(id);
        TTransacao t(DataModule_Library->Database1);
        teste::apurarEFecharMes(ap);
        teste::marcarFechada(id);
        t.Commit();
    }
    int eventos = 0;
    {
        TQuery q;
        q.setSQL(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                "id_reinf_apuracao = :id"));
        q.ParamByName(QStringLiteral("id")).setAsFloat(id);
        q.Open();
        eventos = int(q.Fields(0).AsInteger());
    }

    // ---- baseline: the situation query with libpq alone
    QByteArray sql = sqlSituacaoEvento().toUtf8();
    sql.replace("cast(:id_reinf_apuracao as bigint)", "$1::bigint");
    const QByteArray idTexto = QByteArray::number(qint64(id));
    std::vector<double> libpq;
    size_t soma = 0;
    for (int i = 0; i < vezes; ++i) {
        const ConsultaCrua r = consultaCrua(c, sql, {idTexto.constData()});
        if (!r.ok)
            return 2;
        soma += r.bytes;
        libpq.push_back(r.ms);
    }

    // ---- the screen, opened from the list as the user does
    auto *lista = new TF_ApuracaoReinf();
    lista->show();
    lista->escolherEmpresa(1);
    lista->MainTable->Locate(QStringLiteral("ID_REINF_APURACAO"), id);
    std::vector<double> abrir, atualizar, consulta, semPintura, totais;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        auto *tela = new TF_ApuracaoReinfDetalhes(lista);
        tela->TF_DetailGrid5::MainTable = lista->MainTable;
        lista->MainTable->Edit();
        tela->show();
        tela->pgctrlApuracao->setCurrentWidget(tela->tbFechamento);
        tela->repaint();
        QApplication::processEvents();
        abrir.push_back(double(t.nsecsElapsed()) / 1e6);
        // the parts of a refresh: the situation query through the screen's dataset,
        // the whole refresh without painting, then the refresh painted (the figure
        // of the goal)
        t.restart();
        tela->tbFechamento->qrySituacaoEvento->Close();
        tela->tbFechamento->qrySituacaoEvento->ParamByName(QStringLiteral("id_reinf_apuracao"))
            .setAsFloat(id);
        tela->tbFechamento->qrySituacaoEvento->Open();
        consulta.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        atualizarPainelTotaisReceita(tela->tbFechamento->pnlTotaisReceita, id);
        totais.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        tela->atualizarFechamento();
        semPintura.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        tela->atualizarFechamento();
        tela->repaint();
        atualizar.push_back(double(t.nsecsElapsed()) / 1e6);
        lista->MainTable->Cancel();
        tela->hide();
        delete tela;
    }
    const double base = mediana(libpq);
    std::printf("scale %d month: %d events, situation rows touched %zu bytes\n", escala, eventos,
                soma / size_t(vezes));
    std::printf("situation query, libpq alone      %9.2f ms  (baseline)\n", base);
    std::printf("situation query, screen's dataset %9.2f ms  ratio %.2fx\n", mediana(consulta),
                mediana(consulta) / base);
    std::printf("totals panel refreshed alone     %9.2f ms  ratio %.2fx\n", mediana(totais),
                mediana(totais) / base);
    std::printf("closing tab refreshed, unpainted  %9.2f ms  ratio %.2fx\n", mediana(semPintura),
                mediana(semPintura) / base);
    std::printf("closing tab refreshed (screen)    %9.2f ms  ratio %.2fx  (goal <= 2x)\n",
                mediana(atualizar), mediana(atualizar) / base);
    std::printf("detail screen opened, first paint %9.2f ms  ratio %.2fx\n", mediana(abrir),
                mediana(abrir) / base);
    delete lista;
    encerrarModulo(c);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    return rodarBenchTelas(argc, argv, medir);
}
