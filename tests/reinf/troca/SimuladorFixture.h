#pragma once
// A receita-sim running in this process on loopback HTTPS, the test
// certificates, and a component configured to talk to it.

#include "reinf/troca/ComponenteReinf.h"
#include "tests/reinf/comum/AmbienteSimulador.h"

#include <QDir>
#include <QRegularExpression>

namespace teste_troca {

using reinf::teste::certs;
using reinf::teste::fonte;
using reinf::teste::senhaTeste;

// A sample event of the schema tests, without the placeholder signature it
// carries, so that loading it signs it with the test certificate.
inline QString amostra(const QString &nome) {
    QFile f(fonte() + QStringLiteral("/tests/schemas/amostras/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression assinatura(QStringLiteral("<Signature[\\s\\S]*</Signature>"));
    return QString::fromUtf8(f.readAll()).remove(assinatura);
}

class SimuladorFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { reinf::teste::prepararCertificados(); }

    void SetUp() override {
        ASSERT_TRUE(FPasta.isValid());
        ASSERT_TRUE(QFile::exists(certs(QStringLiteral("contribuinte.pfx"))));
        FConf = reinf::teste::configuracaoSimulador(FPasta);
        FConf.ArquivoEstado = FPasta.filePath(QStringLiteral("estado.sqlite"));
        controlar({});
        FPorta = reinf::teste::iniciarSimulador(FServidor, FConf);
        ASSERT_GT(FPorta, 0);
        FComp = novoComponente(reinf::v2_01_02);
    }

    void TearDown() override { FServidor.reset(); }

    // Stops the simulator and starts it again on the same port and state file.
    void reiniciar() {
        FServidor.reset();
        FServidor = reinf::teste::novoSimulador(FConf);
        ASSERT_EQ(FServidor->iniciar(FPorta), FPorta);
    }

    std::unique_ptr<reinf::TComponenteReinf>
    novoComponente(reinf::TVersaoReinf versao,
                   const QString &pfx = QStringLiteral("contribuinte.pfx")) {
        auto c = std::make_unique<reinf::TComponenteReinf>();
        auto &cf = c->Configuracoes;
        cf.Geral.VersaoDF = versao;
        cf.Geral.IdContribuinte = QStringLiteral("12345678000195");
        cf.Geral.ExibirErroSchema = true;
        cf.Arquivos.PathSchemas = fonte() + QStringLiteral("/schemas/reinf/");
        cf.Certificados.ArquivoPFX = certs(pfx);
        cf.Certificados.setSenha(senhaTeste());
        cf.Certificados.VerificarValidade = true;
        cf.WebServices.Ambiente = reinf::taProducao;
        cf.WebServices.TimeOut = 5000;
        cf.WebServices.Tentativas = 1;
        cf.WebServices.IntervaloTentativas = 0;
        cf.WebServices.AguardarConsultaRet = 0;
        c->WebServices().setServicos(
            reinf::TServicosReinf::deTexto(receita_sim::tabelaServicos(FPorta)));
        return c;
    }

    void controlar(const QString &texto) { reinf::teste::controlarSimulador(FPasta, texto); }

    // Loads one event text into an empty component (signed with the test
    // certificate and validated) and sends it.
    void enviar(reinf::TComponenteReinf &c, const QString &xml) {
        c.Eventos().Clear();
        c.Eventos().LoadFromString(xml);
        ASSERT_EQ(c.Eventos().Count(), 1);
        c.Enviar();
    }

    QTemporaryDir FPasta;
    receita_sim::TConfiguracaoSimulador FConf;
    std::unique_ptr<receita_sim::TServidorSimulador> FServidor;
    int FPorta = 0;
    std::unique_ptr<reinf::TComponenteReinf> FComp;
};

} // namespace teste_troca
