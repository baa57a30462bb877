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

#include <climits>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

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

// An option of the command line that takes a whole number in [minimo, maximo].
struct OpcaoInteira {
    const char *nome;
    int *destino;
    int minimo;
    int maximo = INT_MAX;
};

// Reads the command line (args[0] is the program): each option of `inteiros` and of
// `textos` takes the argument after it, each of `marcas` is set when present. False
// on anything else, a missing argument or a number out of its range.
inline bool lerOpcoes(const QStringList &args, std::initializer_list<OpcaoInteira> inteiros,
                      std::initializer_list<std::pair<const char *, QString *>> textos,
                      std::initializer_list<std::pair<const char *, bool *>> marcas) {
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool temValor = i + 1 < args.size();
        bool lida = false;
        for (const auto &[nome, destino] : marcas)
            if (a == QLatin1String(nome)) {
                *destino = true;
                lida = true;
            }
        for (const OpcaoInteira &o : inteiros)
            if (!lida && a == QLatin1String(o.nome) && temValor) {
                bool ok = false;
                const int v = args[++i].toInt(&ok);
                if (!ok || v < o.minimo || v > o.maximo)
                    return false;
                *o.destino = v;
                lida = true;
            }
        for (const auto &[nome, destino] : textos)
            if (!lida && a == QLatin1String(nome) && temValor) {
                *destino = args[++i];
                lida = true;
            }
        if (!lida)
            return false;
    }
    return true;
}

// The assessment of company 1 of the demo month `mes` (YYYY-MM) on the library's
// connection; raises when the month has none.
inline double apuracaoDoMes(const QString &mes) {
    const double id =
        valor(QStringLiteral("select id_reinf_apuracao from dravo_fis.reinf_apuracao where "
                             "codigo_empresa = 1 and to_char(data_inicial, 'YYYY-MM') = :mes"),
              [&](TQuery &q) { q.ParamByName(QStringLiteral("mes")).setAsString(mes); })
            .toDouble();
    if (id <= 0)
        throw Erro(QStringLiteral("the demo month has no assessment of company 1"));
    return id;
}

// Writes the simulator's control file `arquivo` (its delays and faults).
inline void controlarSimulador(const QString &arquivo, const QString &texto = {}) {
    QFile controle(arquivo);
    if (!controle.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        controle.write(texto.toUtf8()) != texto.toUtf8().size())
        throw Erro(QStringLiteral("cannot write the simulator's control file"));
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
