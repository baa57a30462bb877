#pragma once
// The set-up the send benchmarks share (bench-envio, bench-lotes): the server of
// REINF_BENCH_PG, a database of the benchmark made again from the schema and a
// demo month, libpq connections, the repository's scripts run with the
// certificate password kept out of their output, and the library's data module
// on a connection of the program. Each program defines REINF_FONTE (the
// repository) and includes this once.

#include "host/Banco.h"
#include "host/DataModule.h"
#include "host/Erro.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace reinf::bench {

inline QString fonte() {
    return QStringLiteral(REINF_FONTE);
}
inline QString certs(const QString &arquivo) {
    return fonte() + QStringLiteral("/.var/certs/") + arquivo;
}

struct FechaConexao {
    void operator()(PGconn *c) const { PQfinish(c); }
};
using Conexao = std::unique_ptr<PGconn, FechaConexao>;

inline Conexao conectar(const QString &conninfo, const QString &banco) {
    const QByteArray b = conninfo.toUtf8(), d = banco.toUtf8();
    const char *chaves[] = {"dbname", "dbname", nullptr};
    const char *valores[] = {b.constData(), d.constData(), nullptr};
    Conexao c(PQconnectdbParams(chaves, valores, 1));
    if (!c || PQstatus(c.get()) != CONNECTION_OK)
        throw Erro(QStringLiteral("cannot connect to database %1: %2")
                       .arg(banco, c ? QString::fromUtf8(PQerrorMessage(c.get())) : QString()));
    PQsetNoticeProcessor(
        c.get(), [](void *, const char *) {}, nullptr);
    return c;
}

inline void executar(PGconn *c, const QString &sql) {
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw Erro(QStringLiteral("SQL failed: %1").arg(erro.trimmed()));
}

// The first column of the first row of `sql` on the library's connection (empty
// when there is none); `vincular` binds its parameters.
inline QString valor(const QString &sql, const std::function<void(TQuery &)> &vincular = {}) {
    TQuery q;
    q.setSQL(sql);
    if (vincular)
        vincular(q);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// Runs a script of the repository for at most `minutos`; on failure raises with
// the tail of its output, the certificate password (which carregar.sh hands to
// psql) masked.
inline void rodarScript(const QString &script, const QStringList &args, int minutos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(fonte() + QLatin1Char('/') + script, args);
    if (!p.waitForStarted(30000) || !p.waitForFinished(minutos * 60 * 1000) ||
        p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QByteArray saida = p.readAll().right(4000);
        QFile f(certs(QStringLiteral("contribuinte.senha")));
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray senha = f.readAll().trimmed();
            if (!senha.isEmpty())
                saida.replace(senha, "***");
        }
        throw Erro(QStringLiteral("%1 failed:\n%2").arg(script, QString::fromUtf8(saida)));
    }
}

// The server's keyword=value connection string from REINF_BENCH_PG; empty (told on
// stderr) when it is not set or not of that form.
inline QString servidor() {
    const QByteArray texto = qgetenv("REINF_BENCH_PG");
    if (texto.isEmpty()) {
        std::fprintf(stderr, "REINF_BENCH_PG is not set: run through scripts/bench.sh\n");
        return {};
    }
    const QString conninfo = QString::fromLocal8Bit(texto);
    if (conninfo.contains(QStringLiteral("://"))) {
        std::fprintf(stderr, "REINF_BENCH_PG must be a keyword=value connection string\n");
        return {};
    }
    return conninfo;
}

// The test certificates (made when missing) and the schemas, as the transmitter
// reads them.
inline void prepararCertificados() {
    if (!QFileInfo::exists(certs(QStringLiteral("contribuinte.pfx"))))
        rodarScript(QStringLiteral("scripts/certs.sh"), {}, 15);
    qputenv("REINF_CA_BUNDLE", QFile::encodeName(certs(QStringLiteral("ca.pem"))));
    qputenv("REINF_SCHEMAS", QFile::encodeName(fonte() + QStringLiteral("/schemas/reinf")));
}

// The database of a benchmark made again on the server with the schema and the
// demo month of `mes` at `escala`; dropped when this ends, unless kept.
class BancoDemo {
public:
    BancoDemo(const QString &conninfo, const QString &nome, int escala, const QString &mes,
              bool manter, int minutosCarga)
        : FConninfo(conninfo), FNome(nome), FManter(manter) {
        {
            Conexao admin = conectar(conninfo, QStringLiteral("postgres"));
            executar(admin.get(),
                     QStringLiteral("drop database if exists %1 with (force)").arg(nome));
            executar(admin.get(), QStringLiteral("create database %1").arg(nome));
        }
        const QString banco = conninfo + QStringLiteral(" dbname=") + nome;
        try {
            rodarScript(QStringLiteral("db/install.sh"), {banco}, minutosCarga);
            rodarScript(QStringLiteral("db/demo/carregar.sh"),
                        {banco, QStringLiteral("--scale"), QString::number(escala),
                         QStringLiteral("--month"), mes},
                        minutosCarga);
        } catch (...) {
            remover();
            throw;
        }
    }
    ~BancoDemo() { remover(); }
    BancoDemo(const BancoDemo &) = delete;
    BancoDemo &operator=(const BancoDemo &) = delete;

private:
    void remover() {
        if (FManter)
            return;
        try {
            Conexao admin = conectar(FConninfo, QStringLiteral("postgres"));
            executar(admin.get(),
                     QStringLiteral("drop database if exists %1 with (force)").arg(FNome));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(FNome), e.what());
        }
    }

    QString FConninfo, FNome;
    bool FManter;
};

// The library's data module on a connection of this program, freed on every way out.
class ModuloDados {
public:
    explicit ModuloDados(PGconn *c) {
        DataModule_Library = new TDataModule_Library;
        DataModule_Library->Database1.anexar(c);
    }
    ~ModuloDados() {
        DataModule_Library->Database1.desanexar();
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    ModuloDados(const ModuloDados &) = delete;
    ModuloDados &operator=(const ModuloDados &) = delete;
};

} // namespace reinf::bench
