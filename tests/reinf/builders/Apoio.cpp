/*
 * Prepares a database-backed test and offers it SQL helpers and access to the transmitter's
 * component. The suite's data is loaded first, the constructor then looks up the assessment, and
 * SetUp attaches a new connection to the global data module and opens the transaction that
 * TearDown rolls back. The helpers run through that module, so they work only between SetUp and
 * TearDown.
 */
#include "tests/reinf/builders/Apoio.h"

#include "host/DataModule.h"
#include "reinf/core/Transmissor.h"
#include "tests/reinf/comum/AmbienteSimulador.h"
#include "tests/reinf/comum/LinhasConsulta.h"

namespace teste_builders {

using namespace reinf;

namespace {
const char *const Mes = "2024-05";
}

void DemoFixture::SetUpTestSuite() {
    // Shared by the suites of the process; it is set only after a complete load, so a failed one
    // is tried again by the next suite.
    static bool carregado = false;
    if (carregado)
        return;
    reinf::teste::prepararCertificados();
    reinf::teste::carregarMesDemo(reinf::teste::BancoTeste::instancia().conninfo(),
                                  QString::fromLatin1(Mes));
    // A fatal assertion in the helpers above returns from the helper alone, so it has to be looked
    // for here.
    if (HasFatalFailure())
        return;
    carregado = true;
}

DemoFixture::DemoFixture() {
    FIdApuracao = reinf::teste::BancoTeste::instancia()
                      .valor(QStringLiteral("select id_reinf_apuracao from "
                                            "dravo_fis.reinf_apuracao where codigo_empresa = 1 "
                                            "and data_inicial = '%1-01'")
                                 .arg(QString::fromLatin1(Mes)))
                      .toDouble();
}

void DemoFixture::SetUp() {
    DataModule_Library = new TDataModule_Library;
    FConexao = reinf::teste::BancoTeste::instancia().conectar();
    DataModule_Library->Database1.anexar(FConexao.get());
    if (FTransacao)
        sql(QStringLiteral("begin"));
    // the component is the process's one: nothing of an earlier test stays in it
    TTransmissor::getInstance().limparTransmissor();
    ASSERT_GT(FIdApuracao, 0);
}

void DemoFixture::TearDown() {
    if (DataModule_Library) {
        try {
            if (FTransacao)
                sql(QStringLiteral("rollback"));
        } catch (const Erro &e) {
            ADD_FAILURE() << e.what();
        }
        // The module goes before the connection, because its Database1 still refers to it.
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    FConexao.reset();
}

void DemoFixture::sql(const QString &comando) {
    TQuery q;
    q.setSQL(comando);
    q.ExecSQL();
}

QString DemoFixture::valor(const QString &consulta) {
    TQuery q;
    q.setSQL(consulta);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

TValor DemoFixture::dinheiro(const QString &consulta) {
    const QString t = valor(consulta);
    // No row or an empty sum counts as zero; other text that is no amount fails the test.
    auto v = TValor::deTexto(t.isEmpty() ? QStringLiteral("0") : t);
    EXPECT_TRUE(v.has_value()) << consulta.toStdString() << " -> " << t.toStdString();
    return v.value_or(TValor());
}

QStringList DemoFixture::linhas(const QString &consulta) {
    return reinf::teste::linhasDe(consulta);
}

void DemoFixture::configurar() {
    TTransmissor::getInstance().configurarTransmissor(FIdApuracao);
}

void DemoFixture::assinar() {
    TTransmissor::getInstance().Componente().AssinarEventos();
}

} // namespace teste_builders

namespace teste_builders {
reinf::TReinfEventos &DemoFixture::eventos() {
    return TTransmissor::getInstance().Componente().Eventos().ReinfEventos;
}
} // namespace teste_builders
