// A company whose e-CNPJ is an A3 certificate in a SoftHSM2 token, through the
// transmitter against PostgreSQL and receita-sim: the PIN asked once per action and
// counted when wrong, another company's certificate refused before anything is signed,
// the token taken away in the middle of the work, the PIN of the headless runs.

#include "AmbienteTransmissao.h"
#include "reinf/core/Evento1000.h"
#include "reinf/seguranca/TokenA3.h"
#include "tests/support/TokenTeste.h"

#include <QTemporaryDir>
#include <QTimeZone>

using namespace reinf;
using namespace teste_nucleo;
using reinf::teste::TokenTeste;

namespace {

class TransmissorA3 : public AmbienteTransmissao {
protected:
    static void SetUpTestSuite() {
        AmbienteTransmissao::SetUpTestSuite();
        TokenTeste::instancia();
    }

    void SetUp() override {
        ASSERT_TRUE(TokenTeste::instancia().valido());
        AmbienteTransmissao::SetUp();
        usarToken(QStringLiteral("01"));
        FPedidos.clear();
        FPin = TokenTeste::instancia().pin();
        transmissor().AoPedirPin = [this](const TPedidoPin &p) {
            FPedidos.append(p);
            return FPin;
        };
    }
    void TearDown() override {
        transmissor().AoPedirPin = nullptr;
        // The token is closed before the next test (a new configuration opens it again).
        transmissor().Componente().SSL().DescarregarCertificado();
        transmissor().Componente().WebServices().Http().descarregarCertificado();
        AmbienteTransmissao::TearDown();
    }

    void usarToken(const QString &id) {
        TQuery q;
        q.setSQL("update dravo_nfe.parametros set caminho_certificado = null, "
                 "senha_certificado = null, modulo_pkcs11 = :modulo, token_a3 = :token, "
                 "id_chave_a3 = :id, erros_pin_a3 = 0 where codigo_empresa = 1");
        q.ParamByName("modulo").setAsString(TokenTeste::instancia().modulo());
        q.ParamByName("token").setAsString(QString::fromLatin1(TokenTeste::Rotulo));
        q.ParamByName("id").setAsString(id);
        q.ExecSQL();
    }

    double enviarR1000() {
        TEvento1000 r1000(Apuracao);
        r1000.apurarEvento();
        const double id = idEvento("R1000");
        EXPECT_GT(id, 0);
        r1000.enviar();
        return id;
    }

    QString errosGravados() {
        return valor("select erros_pin_a3 from dravo_nfe.parametros where codigo_empresa = 1");
    }

    QList<TPedidoPin> FPedidos;
    QByteArray FPin;
};

TEST_F(TransmissorA3, EnviaComOTokenPedindoOPinUmaVez) {
    configurar();
    ASSERT_EQ(FPedidos.size(), 1);
    EXPECT_EQ(FPedidos[0].Token, TokenTeste::Rotulo);
    EXPECT_EQ(FPedidos[0].Titular, "EMPRESA DEMO LTDA:12345678000195");
    EXPECT_EQ(FPedidos[0].Restantes, 3);
    // The PIN is not kept once the token is open.
    EXPECT_TRUE(transmissor().Componente().Configuracoes.Certificados.senha().isEmpty());
    const double id = enviarR1000();
    EXPECT_EQ(evento(id, "situacao_rfb"), "A") << evento(id, "mensagem").toStdString();
    EXPECT_EQ(FPedidos.size(), 1) << "signature and TLS of one action: one PIN";
    // Signed inside the token, verified against the test authority.
    const QString xml = evento(id, "xml_envio");
    // The event's own document inside the batch.
    const int i = xml.indexOf("<Reinf", xml.indexOf("<evento"));
    ASSERT_GE(i, 0) << xml.left(300).toStdString();
    const int f = xml.indexOf("</Reinf>", i);
    ASSERT_GT(f, i);
    EXPECT_TRUE(verificarAssinatura(xml.mid(i, f - i + 8).toUtf8(), certs("ca.pem")).valida);
}

TEST_F(TransmissorA3, CertificadoDeOutraEmpresaRecusadoAntesDeAssinar) {
    usarToken(QStringLiteral("02"));
    try {
        configurar();
        ADD_FAILURE() << "another company's certificate was accepted";
    } catch (const ECertificadoReinfException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("não é da empresa")) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("11222333000181")) << e.what();
    }
    EXPECT_TRUE(FPedidos.isEmpty()) << "the PIN was asked";
    EXPECT_FALSE(transmissor().Componente().SSL().CertificadoCarregado());
    EXPECT_EQ(FEnvios, 0);
}

TEST_F(TransmissorA3, PinErradoContadoNaEmpresaEParaAntesDaUltima) {
    FPin = "0" + TokenTeste::instancia().pin();
    for (int erro = 1; erro <= 2; ++erro) {
        try {
            configurar();
            ADD_FAILURE() << "a wrong PIN opened the token";
        } catch (const EPinTokenException &e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.contains("PIN incorreto")) << e.what();
            EXPECT_FALSE(m.contains(QString::fromUtf8(FPin))) << "the PIN in a message";
            EXPECT_EQ(e.restantes(), 3 - erro);
        }
        EXPECT_EQ(errosGravados(), QString::number(erro));
        ASSERT_EQ(FPedidos.size(), erro);
        EXPECT_EQ(FPedidos.last().Restantes, 4 - erro);
    }
    // Only the last try left: the PIN is not even asked, the token not tried.
    FPin = TokenTeste::instancia().pin();
    try {
        configurar();
        ADD_FAILURE() << "the last try was used";
    } catch (const EPinTokenException &e) {
        EXPECT_FALSE(e.tentado());
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("só mais uma tentativa")) << e.what();
    }
    EXPECT_EQ(FPedidos.size(), 2);
    EXPECT_EQ(errosGravados(), "2");

    // The right PIN in the maker's tool; the next action asks and opens, the count
    // goes back to zero.
    ASSERT_TRUE(TokenTeste::instancia().entrarPinNaFerramenta(FPin));
    configurar();
    EXPECT_EQ(FPedidos.size(), 3);
    EXPECT_EQ(FPedidos.last().Restantes, 3);
    EXPECT_EQ(errosGravados(), "0");
}

// The token taken away after a send whose answer was lost: the next pass stops before
// anything (the event stays in doubt, nothing is lost); with the token back the pass
// settles it as every other event in doubt.
TEST_F(TransmissorA3, TokenRetiradoComEventoEmDuvida) {
    configurar();
    controlar("falha=perdida\nfalha_em=recepcao\n");
    TEvento1000 r1000(Apuracao);
    r1000.apurarEvento();
    const double id = idEvento("R1000");
    EXPECT_THROW(r1000.enviar(), EEnvioSemResposta);
    EXPECT_EQ(evento(id, "envio_pendente"), "true");
    const QString idXml = evento(id, "id_evento_envio");
    controlar({});

    // Removed: the next action's configuration does not find it.
    ASSERT_TRUE(TokenTeste::instancia().retirar());
    try {
        configurar();
        ADD_FAILURE() << "configured without the token";
    } catch (const ETokenAusenteException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("não está conectado")) << e.what();
    }
    EXPECT_EQ(evento(id, "situacao_rfb"), "P");
    EXPECT_EQ(evento(id, "envio_pendente"), "true");

    ASSERT_TRUE(TokenTeste::instancia().recolocar());
    configurar();
    EXPECT_EQ(transmissor().conferirPendentes(Apuracao), 0);
    EXPECT_EQ(evento(id, "situacao_rfb"), "A") << evento(id, "mensagem").toStdString();
    EXPECT_EQ(evento(id, "id_evento_envio"), idXml);
}

// The token leaves its slot while its session is open: the next signature fails inside
// the token, nothing leaves, the event keeps its situation and says why.
TEST_F(TransmissorA3, TokenRetiradoDuranteAAcao) {
    configurar();
    ASSERT_TRUE(TokenTeste::instancia().retirar());
    TEvento1000 r1000(Apuracao);
    r1000.apurarEvento();
    const double id = idEvento("R1000");
    try {
        r1000.enviar();
        ADD_FAILURE() << "signed without the token";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("continua conectado")) << e.what();
    }
    EXPECT_EQ(FEnvios, 0);
    EXPECT_EQ(evento(id, "situacao_rfb"), "NE");
    EXPECT_EQ(evento(id, "envio_pendente"), "false");
    EXPECT_TRUE(evento(id, "mensagem").contains("continua conectado"));
    ASSERT_TRUE(TokenTeste::instancia().recolocar());
    // With the token back, the next action opens it again and sends.
    configurar();
    TEvento1000 denovo(Apuracao);
    denovo.enviar();
    EXPECT_EQ(evento(id, "situacao_rfb"), "A") << evento(id, "mensagem").toStdString();
}

TEST_F(TransmissorA3, PinDoAmbienteSoDeArquivoDoDono) {
    transmissor().AoPedirPin = nullptr;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("pin");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TokenTeste::instancia().pin() + "\n");
    f.close();
    qputenv("REINF_PIN_A3_ARQUIVO", QFile::encodeName(arquivo));
    qunsetenv("REINF_PIN_A3");

    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ReadGroup | QFileDevice::ReadOther));
    try {
        configurar();
        ADD_FAILURE() << "a PIN file others can read was used";
    } catch (const ECertificadoReinfException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("chmod 600")) << e.what();
    }
    EXPECT_EQ(errosGravados(), "0") << "the token was tried";

    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_NO_THROW(configurar());
    qunsetenv("REINF_PIN_A3_ARQUIVO");
    transmissor().Componente().SSL().DescarregarCertificado();
    transmissor().Componente().WebServices().Http().descarregarCertificado();

    qputenv("REINF_PIN_A3", TokenTeste::instancia().pin());
    EXPECT_NO_THROW(configurar());
    qunsetenv("REINF_PIN_A3");
}

} // namespace

namespace {

TEST(ValidadeCertificado, AvisoTrintaDiasAntesEVencido) {
    const QDateTime agora(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
    const struct {
        QDateTime fim;
        const char *contem; // "" : no notice
    } casos[] = {
        {agora.addDays(31), ""},
        {agora.addDays(30), "em 30 dias"},
        {agora.addDays(2), "em 2 dias"},
        {agora.addDays(1), "amanhã"},
        {agora.addSecs(3600), "hoje"},
        {agora.addSecs(-1), "venceu em"},
        {agora.addYears(-1), "nenhum evento será enviado"},
        {QDateTime(), ""},
    };
    for (const auto &c : casos) {
        const QString aviso = TTransmissor::textoValidadeCertificado(c.fim, agora);
        if (QByteArray(c.contem).isEmpty())
            EXPECT_TRUE(aviso.isEmpty()) << c.fim.toString(Qt::ISODate).toStdString();
        else
            EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.contem)))
                << c.fim.toString(Qt::ISODate).toStdString() << ": " << aviso.toStdString();
    }
}

} // namespace

// Both kinds: the notice of the company's certificate, and an expired token
// certificate refused before the PIN is asked.
TEST_F(TransmissorA3, ValidadeDosDoisTiposDeCertificado) {
    EXPECT_EQ(TTransmissor::avisoValidadeCertificado(Apuracao), "");
    usarToken(QStringLiteral("03"));
    EXPECT_TRUE(TTransmissor::avisoValidadeCertificado(Apuracao).contains("venceu em"));
    try {
        configurar();
        ADD_FAILURE() << "an expired certificate was configured";
    } catch (const ECertificadoReinfException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("está vencido desde")) << e.what();
    }
    EXPECT_TRUE(FPedidos.isEmpty()) << "the PIN was asked";

    // The A1 file of the company, valid and expired.
    TQuery q;
    q.setSQL("update dravo_nfe.parametros set modulo_pkcs11 = null, caminho_certificado = "
             ":caminho, senha_certificado = :senha where codigo_empresa = 1");
    q.ParamByName("caminho").setAsString(certs("contribuinte.pfx"));
    q.ParamByName("senha").setAsString(senhaGravada(senhaTeste()));
    q.ExecSQL();
    EXPECT_EQ(TTransmissor::avisoValidadeCertificado(Apuracao), "");
    q.ParamByName("caminho").setAsString(certs("expirado.pfx"));
    q.ParamByName("senha").setAsString(senhaGravada(senhaTeste()));
    q.ExecSQL();
    EXPECT_TRUE(TTransmissor::avisoValidadeCertificado(Apuracao).contains("venceu em"));
}
