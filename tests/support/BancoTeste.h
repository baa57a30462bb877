#pragma once
// A database of its own for one test program: copied from the template that
// scripts/test.sh lays (REINF_TEST_TEMPLATE) on the server named by REINF_TEST_PG,
// and dropped when the program ends.

#include <QString>
#include <libpq-fe.h>
#include <memory>

namespace reinf::teste {

struct FechaConexao {
    void operator()(PGconn *c) const { PQfinish(c); }
};
using Conexao = std::unique_ptr<PGconn, FechaConexao>;

class BancoTeste {
public:
    // The database of this program, created on first use.
    static BancoTeste &instancia();

    // libpq connection string of the test database.
    const QString &conninfo() const { return FConninfo; }
    // A new connection to it; aborts the test program when it cannot connect.
    Conexao conectar() const;
    // Runs SQL on a connection of its own and fails the test on error.
    void executar(const QString &sql) const;
    // First column of the first row, or "" when there is none.
    QString valor(const QString &sql) const;

    ~BancoTeste();

private:
    BancoTeste();
    QString FAdmin;
    QString FNome;
    QString FConninfo;
};

} // namespace reinf::teste
