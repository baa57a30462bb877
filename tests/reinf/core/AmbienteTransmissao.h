#pragma once
// PostgreSQL (the program's own test database) and a receita-sim of each test on
// loopback HTTPS, the test certificates, and an assessment of company 1 whose
// certificate parameters point at the test A1 file. The transmitter of the
// process is pointed at the test's simulator.

#include "host/DataModule.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/core/Transmissor.h"
#include "reinf/seguranca/CifraSenha.h"
#include "tests/reinf/comum/AmbienteSimulador.h"
#include "tests/support/BancoTeste.h"

namespace teste_nucleo {

using reinf::teste::certs;
using reinf::teste::fonte;
using reinf::teste::senhaTeste;

// A password as the installation stores it: encrypted under its key.
inline QString senhaGravada(const QByteArray &senha) {
    return reinf::cifrarSenha(senha, reinf::chaveSenhasInstalacao());
}

class AmbienteTransmissao : public ::testing::Test {
protected:
    static constexpr double Apuracao = 10;

    static void SetUpTestSuite() { reinf::teste::prepararCertificados(); }

    void SetUp() override {
        ASSERT_TRUE(FPasta.isValid());
        ASSERT_TRUE(QFile::exists(certs(QStringLiteral("contribuinte.pfx"))));
        reinf::DataModule_Library = new reinf::TDataModule_Library;
        FConexao = reinf::teste::BancoTeste::instancia().conectar();
        reinf::DataModule_Library->Database1.anexar(FConexao.get());
        limparBanco();
        carregarContribuinte();

        controlar({});

        FPorta =
            reinf::teste::iniciarSimulador(FServidor, reinf::teste::configuracaoSimulador(FPasta));
        ASSERT_GT(FPorta, 0);
        auto &ws = transmissor().Componente().WebServices();
        ws.setServicos(reinf::TServicosReinf::deTexto(receita_sim::tabelaServicos(FPorta)));
        FEnvios = 0;
        ws.OnTransmissaoEventos = [this](const QString &, reinf::TEventosReinf tipo) {
            if (tipo == reinf::erEnvioLote)
                ++FEnvios;
        };
    }

    void TearDown() override {
        transmissor().Componente().WebServices().OnTransmissaoEventos = nullptr;
        FServidor.reset();
        delete reinf::DataModule_Library;
        reinf::DataModule_Library = nullptr;
    }

    static reinf::TTransmissor &transmissor() { return reinf::TTransmissor::getInstance(); }

    void limparBanco() {
        sql("delete from dravo_fis.reinf_evento");
        sql("delete from dravo_fis.reinf_apuracao");
        sql("delete from dravo_nfe.parametros");
        sql("update dravo_fis.reinf_versao_layout set inicio_periodo = v.inicio from (values "
            "(5, date '2023-03-01'), (6, date '2023-09-01')) v(codigo, inicio) "
            "where reinf_versao_layout.codigo = v.codigo");
    }

    // Company 1 (CNPJ root of the test certificate), its certificate parameters and
    // an open assessment of May 2024 without movement.
    void carregarContribuinte() {
        sql("insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values "
            "(1, 'EMPRESA DEMO LTDA', '12.345.678/0001-95', 'SP'), "
            "(7, 'OUTRA LTDA', '98.765.432/0001-98', 'RJ') on conflict do nothing");
        reinf::TQuery q;
        q.setSQL("insert into dravo_nfe.parametros (codigo_empresa, caminho_certificado, "
                 "senha_certificado) values (1, :caminho, :senha)");
        q.ParamByName("caminho").setAsString(certs(QStringLiteral("contribuinte.pfx")));
        q.ParamByName("senha").setAsString(senhaGravada(senhaTeste()));
        q.ExecSQL();
        sql("insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, "
            "data_inicial, situacao, ambiente, classificacao_tributaria, "
            "indicativo_escrituracao_ecd, indicativo_desoneracao_folha, "
            "possui_acordo_isencao_multa, situacao_pessoa_juridica, contato_nome, contato_cpf, "
            "contato_tel_fixo, contato_tel_celular, contato_email, "
            "validade_inicial_contribuinte) values (10, 1, '2024-05-01', 'FE', 1, '06', 1, 0, "
            "0, 0, 'Marcos Responsavel', '52998224725', '1133334444', '11999998888', "
            "'fiscal@demo.com.br', '2024-05-01')");
    }

    // Configures the transmitter for the assessment; `rapido` drops the waits and
    // second attempts of the exchange so that a fault does not hold the test.
    void configurar(bool rapido = true, double apuracao = Apuracao) {
        transmissor().configurarTransmissor(apuracao);
        if (rapido) {
            auto &ws = transmissor().Componente().Configuracoes.WebServices;
            ws.AguardarConsultaRet = 0;
            ws.Tentativas = 1;
            ws.IntervaloTentativas = 0;
            ws.TimeOut = 2000;
        }
    }

    void controlar(const QString &texto) { reinf::teste::controlarSimulador(FPasta, texto); }

    void sql(const QString &s) {
        reinf::TQuery q;
        q.setSQL(s);
        q.ExecSQL();
    }
    QString valor(const QString &s) { return reinf::teste::BancoTeste::instancia().valor(s); }
    // A column of an event row.
    QString evento(double id, const QString &coluna) {
        return valor(QStringLiteral("select coalesce(%1::text, '') from dravo_fis.reinf_evento "
                                    "where id_reinf_evento = %2")
                         .arg(coluna)
                         .arg(qint64(id)));
    }
    double idEvento(const QString &tipo) {
        return valor(QStringLiteral("select max(id_reinf_evento) from dravo_fis.reinf_evento "
                                    "where tipo_evento = '%1'")
                         .arg(tipo))
            .toDouble();
    }

    QTemporaryDir FPasta;
    reinf::teste::Conexao FConexao;
    std::unique_ptr<receita_sim::TServidorSimulador> FServidor;
    int FPorta = 0;
    int FEnvios = 0; // batches sent since SetUp
};

} // namespace teste_nucleo
