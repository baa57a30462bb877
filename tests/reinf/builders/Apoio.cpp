#include "tests/reinf/builders/Apoio.h"

#include "host/DataModule.h"
#include "reinf/core/Transmissor.h"

#include <QFile>
#include <QProcess>

namespace teste_builders {

using namespace reinf;

namespace {
const char *const Mes = "2024-05";
}

QString fonte() {
    const QByteArray d = qgetenv("REINF_SOURCE_DIR");
    return d.isEmpty() ? QStringLiteral(REINF_SOURCE_DIR_PADRAO) : QString::fromLocal8Bit(d);
}

QString certs(const QString &arquivo) {
    return fonte() + QStringLiteral("/.var/certs/") + arquivo;
}

void DemoFixture::SetUpTestSuite() {
    static bool carregado = false;
    if (carregado)
        return;
    if (!QFile::exists(certs(QStringLiteral("contribuinte.pfx")))) {
        QProcess p;
        p.start(fonte() + QStringLiteral("/scripts/certs.sh"), {});
        ASSERT_TRUE(p.waitForFinished(120000));
    }
    qputenv("REINF_SCHEMAS", QFile::encodeName(fonte() + QStringLiteral("/schemas/reinf")));
    qputenv("REINF_CA_BUNDLE", QFile::encodeName(certs(QStringLiteral("ca.pem"))));

    QProcess carga;
    carga.setProcessChannelMode(QProcess::MergedChannels);
    carga.start(fonte() + QStringLiteral("/db/demo/carregar.sh"),
                {reinf::teste::BancoTeste::instancia().conninfo(), QStringLiteral("--month"),
                 QString::fromLatin1(Mes)});
    ASSERT_TRUE(carga.waitForFinished(300000));
    ASSERT_EQ(carga.exitCode(), 0) << carga.readAll().toStdString();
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
    auto v = TValor::deTexto(t.isEmpty() ? QStringLiteral("0") : t);
    EXPECT_TRUE(v.has_value()) << consulta.toStdString() << " -> " << t.toStdString();
    return v.value_or(TValor());
}

QStringList DemoFixture::linhas(const QString &consulta) {
    TQuery q;
    q.setSQL(consulta);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList c;
        for (int i = 0; i < q.FieldCount(); ++i)
            c << q.Fields(i).AsString();
        r << c.join(QLatin1Char('|'));
    }
    return r;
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
