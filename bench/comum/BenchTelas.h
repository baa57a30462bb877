#pragma once
// The set-up the screens' benchmarks share (bench-telas-detalhes, bench-telas-lista,
// bench-ui): the offscreen platform, the server of REINF_BENCH_PG, the whole
// numbers of the environment, a database of the benchmark made again and filled
// by a script of the repository, and the median of the repetitions. Each program
// defines REINF_SOURCE_DIR_PADRAO (the repository) when it makes a database.

#include "host/DataModule.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace reinf::bench {

inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Screens are painted offscreen unless the platform is chosen (call before the
// QApplication).
inline void semTela() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The libpq connection string of the server (REINF_BENCH_PG), or null (told on
// stderr) when it is not set.
inline const char *servidor() {
    const char *url = std::getenv("REINF_BENCH_PG");
    if (!url)
        std::fprintf(stderr, "REINF_BENCH_PG is not set: run through scripts/bench.sh\n");
    return url;
}

// A screens' benchmark run whole: the screens painted offscreen, the application,
// and `medir(url)` with the server's connection string; 2 when it is not set.
template <typename Medir> int rodarBenchTelas(int &argc, char **argv, Medir medir) {
    semTela();
    QApplication app(argc, argv);
    const char *url = servidor();
    if (!url)
        return 2;
    return medir(url);
}

// A whole number of the environment, `padrao` when the variable is not set.
inline int inteiroDoAmbiente(const char *variavel, int padrao) {
    const char *v = std::getenv(variavel);
    return v ? std::atoi(v) : padrao;
}

// The repetitions of each measure: REINF_BENCH_VEZES, at least 1 (default 20).
inline int repeticoes() {
    return std::max(1, inteiroDoAmbiente("REINF_BENCH_VEZES", 20));
}

// Runs `sql`; false (the server's message on stderr) when it fails.
inline bool executar(PGconn *c, const QByteArray &sql) {
    PGresult *r = PQexec(c, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "%s\n", PQerrorMessage(c));
    PQclear(r);
    return ok;
}

// A connection to the server, or null (told on stderr).
inline PGconn *conectar(const QByteArray &conninfo) {
    PGconn *c = PQconnectdb(conninfo.constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect: %s\n", PQerrorMessage(c));
        PQfinish(c);
        return nullptr;
    }
    return c;
}

// The library's data module on the connection `c` (the program's).
inline void anexarModulo(PGconn *c) {
    DataModule_Library = new TDataModule_Library();
    DataModule_Library->Database1.anexar(c);
}
// The data module freed and the connection closed.
inline void encerrarModulo(PGconn *c) {
    DataModule_Library->Database1.desanexar();
    delete DataModule_Library;
    DataModule_Library = nullptr;
    PQfinish(c);
}

// One run of a query with libpq alone, the baseline of a screen: executed with
// its text parameters and every value touched.
struct ConsultaCrua {
    bool ok = false;
    double ms = 0;    // from the call to the last value read
    int linhas = 0;   // rows of the result
    size_t bytes = 0; // length of all its values
};
inline ConsultaCrua consultaCrua(PGconn *c, const QByteArray &sql,
                                 const std::vector<const char *> &valores) {
    ConsultaCrua r;
    QElapsedTimer t;
    t.start();
    PGresult *res = PQexecParams(c, sql.constData(), int(valores.size()), nullptr, valores.data(),
                                 nullptr, nullptr, 0);
    r.ok = PQresultStatus(res) == PGRES_TUPLES_OK;
    if (!r.ok)
        std::fprintf(stderr, "%s\n", PQerrorMessage(c));
    r.linhas = PQntuples(res);
    for (int l = 0; l < r.linhas; ++l)
        for (int k = 0; k < PQnfields(res); ++k)
            r.bytes += size_t(PQgetlength(res, l, k));
    r.ms = double(t.nsecsElapsed()) / 1e6;
    PQclear(res);
    return r;
}

#ifdef REINF_SOURCE_DIR_PADRAO
inline QString fonte() {
    const QByteArray d = qgetenv("REINF_SOURCE_DIR");
    return d.isEmpty() ? QStringLiteral(REINF_SOURCE_DIR_PADRAO) : QString::fromLocal8Bit(d);
}

// The database `nome` made again on the server of `url` and filled by `script` of
// the repository (its first argument the database's connection string, then
// `args`; its errors shown). Its connection string, empty (told on stderr) on
// failure: `falha` says what could not be done.
inline QString bancoNovo(const char *url, const char *nome, const QString &script,
                         const QStringList &args, const char *falha) {
    PGconn *admin = conectar(url);
    if (!admin)
        return {};
    executar(admin, QByteArray("drop database if exists ") + nome);
    const bool criado = executar(admin, QByteArray("create database ") + nome);
    PQfinish(admin);
    if (!criado)
        return {};
    const QString conninfo =
        QString::fromUtf8(url) + QStringLiteral(" dbname=") + QString::fromLatin1(nome);
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.start(fonte() + script, QStringList{conninfo} + args);
    if (!processo.waitForFinished(-1) || processo.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", falha);
        return {};
    }
    return conninfo;
}
#endif

} // namespace reinf::bench
