#pragma once
// The demo month in this program's test database, the data module attached to it,
// and each test inside a transaction that is rolled back, so that every test starts
// from the demo month with a fresh, open assessment.

#include "host/Banco.h"
#include "reinf/eventos/EventosReinf.h"
#include "reinf/eventos/Valor.h"
#include "tests/reinf/comum/AmbienteSimulador.h"
#include "tests/support/BancoTeste.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

// Readable QStrings in the failure messages.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

namespace teste_builders {

using reinf::teste::certs;
using reinf::teste::fonte;

class DemoFixture : public ::testing::Test {
protected:
    // Certificates, the demo month (loaded once per program) and the environment of
    // the transmitter (schema folder, certificate authority).
    static void SetUpTestSuite();
    // The assessment's id is known at construction, so that the fixtures built on
    // this one can create their builders as members.
    DemoFixture();
    void SetUp() override;
    void TearDown() override;
    // Each test runs inside a transaction rolled back at its end, unless a fixture
    // sends to the Receita: sends are refused inside an open transaction, so such a
    // fixture clears this and each of its tests runs in a process (and a database)
    // of its own.
    bool FTransacao = true;

    // On the test's own connection, inside its transaction.
    void sql(const QString &comando);
    // First column of the first row ("" when none).
    QString valor(const QString &consulta);
    // An amount of the first row's first column.
    reinf::TValor dinheiro(const QString &consulta);
    // Every row, its columns joined by "|".
    QStringList linhas(const QString &consulta);
    // The assessment id as SQL text.
    QString id() const { return QString::number(FIdApuracao, 'f', 0); }

    // Configures the transmitter for the assessment; signs and validates what is
    // loaded in its component (raises on a schema or signing failure).
    void configurar();
    void assinar();
    static reinf::TReinfEventos &eventos();

    double FIdApuracao = 0;
    reinf::teste::Conexao FConexao;
};

} // namespace teste_builders
