/*
 * Gives a test program a private PostgreSQL database for as long as it runs. The first call to
 * instancia() settles the environment, then copies the template under a name built from the
 * executable and the process id. Later calls open a short-lived connection for each statement, so
 * session state such as temporary tables or an open transaction does not carry over.
 * Administrative statements go through the "postgres" database, because a database cannot be
 * dropped from a session connected to it.
 */
#include "tests/support/BancoTeste.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace reinf::teste {

namespace {

QString ambiente(const char *nome, const char *padrao = nullptr) {
    const char *v = std::getenv(nome);
    // A variable set to an empty string counts as unset.
    if (v && *v)
        return QString::fromUtf8(v);
    if (padrao)
        return QString::fromUtf8(padrao);
    std::fprintf(stderr, "%s is not set: run the tests through scripts/test.sh\n", nome);
    std::exit(2);
}

Conexao conectarCom(const QString &base, const QString &dbname) {
    const QByteArray b = base.toUtf8(), d = dbname.toUtf8();
    // With expand_dbname at 1, libpq expands the first dbname as a full connection string, and the
    // second then overrides just the database name. The order matters.
    const char *chaves[] = {"dbname", "dbname", nullptr};
    const char *valores[] = {b.constData(), d.constData(), nullptr};
    Conexao c(PQconnectdbParams(chaves, valores, 1));
    // Silences server notices, such as the one "drop database if exists" raises when there is
    // nothing to drop.
    PQsetNoticeProcessor(c.get(), [](void *, const char *) {}, nullptr);
    if (PQstatus(c.get()) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect to the test server: %s\n", PQerrorMessage(c.get()));
        std::exit(2);
    }
    return c;
}

bool executarEm(PGconn *c, const QString &sql, QString *erro = nullptr) {
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok && erro)
        *erro = QString::fromUtf8(PQresultErrorMessage(r));
    // The error text belongs to the result, so it has to be copied before this.
    PQclear(r);
    return ok;
}

QString programa() {
    char buf[512] = {0};
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    QString nome = n > 0 ? QFileInfo(QString::fromUtf8(buf, n)).fileName() : "t";
    nome = nome.toLower();
    for (auto &ch : nome)
        if (!ch.isLetterOrNumber())
            ch = '_';
    // Keeps the name under PostgreSQL's 63-byte identifier limit: 8 for "reinf_t_", up to 30 here,
    // then "_" and the pid.
    return nome.left(30);
}

} // namespace

BancoTeste &BancoTeste::instancia() {
    static BancoTeste b;
    return b;
}

BancoTeste::BancoTeste() {
    // The installation key of the certificate passwords: a fresh one per test program
    // unless the run gives one. Fixtures and the demo loader (a child process) encrypt
    // with it, the library decrypts with it.
    if (qEnvironmentVariableIsEmpty("REINF_CHAVE_SENHAS")) {
        QByteArray chave(32, '\0');
        // Eight 32-bit words fill the 32 bytes exactly; change both numbers together.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(chave.data()), 8);
        qputenv("REINF_CHAVE_SENHAS", chave.toBase64());
    }
    FAdmin = ambiente("REINF_TEST_PG");
    const QString modelo = ambiente("REINF_TEST_TEMPLATE", "reinf_template");
    FNome = QStringLiteral("reinf_t_%1_%2").arg(programa()).arg(getpid());
    auto admin = conectarCom(FAdmin, "postgres");
    QString erro;
    // Process ids get reused, so a killed run may have left a database with this name.
    executarEm(admin.get(), QStringLiteral("drop database if exists %1").arg(FNome));
    if (!executarEm(admin.get(),
                    QStringLiteral("create database %1 template %2").arg(FNome, modelo), &erro)) {
        std::fprintf(stderr, "cannot create the test database: %s\n", qPrintable(erro));
        std::exit(2);
    }
    // Needs FAdmin in keyword=value form; the later dbname wins over an earlier one.
    FConninfo = FAdmin + " dbname=" + FNome;
}

BancoTeste::~BancoTeste() {
    auto admin = conectarCom(FAdmin, "postgres");
    // PostgreSQL refuses to drop a database that still has sessions, so these are ended first.
    executarEm(admin.get(),
               QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                              "where datname = '%1' and pid <> pg_backend_pid()")
                   .arg(FNome));
    executarEm(admin.get(), QStringLiteral("drop database if exists %1").arg(FNome));
}

Conexao BancoTeste::conectar() const { return conectarCom(FAdmin, FNome); }

void BancoTeste::executar(const QString &sql) const {
    auto c = conectar();
    QString erro;
    if (!executarEm(c.get(), sql, &erro))
        ADD_FAILURE() << "SQL failed: " << erro.toStdString() << "\n" << sql.toStdString();
}

// SQL NULL also comes back as "", since PQgetvalue returns an empty string for it.
QString BancoTeste::valor(const QString &sql) const {
    auto c = conectar();
    PGresult *r = PQexec(c.get(), sql.toUtf8().constData());
    QString v;
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        ADD_FAILURE() << "SQL failed: " << PQresultErrorMessage(r) << "\n" << sql.toStdString();
    else if (PQntuples(r) > 0)
        v = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
}

} // namespace reinf::teste
