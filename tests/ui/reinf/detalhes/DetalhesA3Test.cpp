// The detail screen of a company whose e-CNPJ is an A3 certificate in a SoftHSM2
// token: the PIN asked in the masked box when the send opens the token (answered
// through the tests' responder), a wrong PIN told with the tries left, the month
// sent with the token, and the certificate's expiry notice.

#include "AmbienteDetalhes.h"

#include "reinf/seguranca/TokenA3.h"
#include "tests/support/TokenTeste.h"
#include "ui/framework/Mensagens.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace reinf;
using namespace reinf::ui;
using namespace teste_detalhes;
using reinf::teste::TokenTeste;

namespace {

// Drives the detail screen with a company whose certificate sits in a token and checks what the
// user is asked and told. SetUp points company 1 at the token and installs a responder that logs
// each secret request in FPedidos and answers it from the queue FPins. A test therefore fills
// FPins before it clicks the send, then reads FPedidos to see how often and with what text the PIN
// was asked. TearDown removes the responder and unloads the certificate, so the next test starts
// with neither.
class DetalhesA3 : public AmbienteDetalhes {
protected:
    static void SetUpTestSuite() {
        AmbienteDetalhes::SetUpTestSuite();
        TokenTeste::instancia();
    }
    void SetUp() override {
        // A fatal failure here returns before the base SetUp; GoogleTest then skips the test body
        // but still runs TearDown.
        ASSERT_TRUE(TokenTeste::instancia().valido());
        AmbienteDetalhes::SetUp();
        usarToken(QStringLiteral("01"));
        definirRespostaSegredo([this](const TPedidoSegredo &p) -> std::optional<QByteArray> {
            FPedidos.append(p);
            // An empty queue answers with no value instead of a PIN, so a request the test did not
            // plan for gets no PIN but still counts in FPedidos.
            if (FPins.isEmpty())
                return std::nullopt;
            return FPins.takeFirst();
        });
    }
    void TearDown() override {
        // The responder captures this fixture, so it must go before the fixture is destroyed.
        limparRespostaSegredo();
        // The transmitter is a singleton that outlives the test: the certificate is unloaded from
        // both its SSL and its HTTP side, or the next test could send without asking for a PIN.
        TTransmissor::getInstance().Componente().SSL().DescarregarCertificado();
        TTransmissor::getInstance().Componente().WebServices().Http().descarregarCertificado();
        AmbienteDetalhes::TearDown();
    }

    // Selects the token key by id and zeroes the count of wrong PINs, so the tries left do not
    // depend on an earlier test. The three values go in one arg call, which never expands a %n
    // found inside a value.
    void usarToken(const QString &id) {
        sql(QStringLiteral("update dravo_nfe.parametros set modulo_pkcs11 = '%1', token_a3 = "
                           "'%2', id_chave_a3 = '%3', erros_pin_a3 = 0 where codigo_empresa = 1")
                .arg(TokenTeste::instancia().modulo(), QString::fromLatin1(TokenTeste::Rotulo),
                     id));
    }
    QString situacao(TF_ApuracaoReinfDetalhes &t) {
        return t.MainTable().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
    }
    // A widget on a tab that is not current reports isVisible() false, so the notice can only be
    // judged after this switch.
    void irParaFechamento(TF_ApuracaoReinfDetalhes &t) {
        t.pgctrlApuracao->setCurrentWidget(t.tbFechamento);
        QApplication::processEvents();
    }
    QLabel *aviso(TF_ApuracaoReinfDetalhes &t) {
        return t.findChild<QLabel *>(QStringLiteral("lblValidadeCertificado"));
    }

    QList<TPedidoSegredo> FPedidos;
    QList<QByteArray> FPins;
};

TEST_F(DetalhesA3, PinNaCaixaMascaradaEOMesEnviadoComOToken) {
    const QByteArray pin = TokenTeste::instancia().pin();
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
        clicar(t.btnApurar, {TModalResult::mrYes});
        irParaFechamento(t);
        clicar(t.btnFechar);
        ASSERT_EQ(situacao(t), QStringLiteral("FE")) << ui().textos().join('|').toStdString();
        ASSERT_NE(aviso(t), nullptr);
        EXPECT_FALSE(aviso(t)->isVisible()) << aviso(t)->text().toStdString();

        // A wrong PIN: the send stops before anything leaves and says how many tries
        // are left.
        ui().limpar();
        // One digit more than the real PIN, so it cannot match.
        FPins = {"0" + pin};
        clicar(t.btnEnviar, {TModalResult::mrYes});
        ASSERT_EQ(FPedidos.size(), 1);
        EXPECT_EQ(FPedidos[0].titulo, "PIN do Certificado A3");
        EXPECT_TRUE(FPedidos[0].texto.contains(TokenTeste::Rotulo));
        EXPECT_TRUE(FPedidos[0].texto.contains("12345678000195"));
        EXPECT_TRUE(FPedidos[0].texto.contains("Restam 3 tentativa(s)"))
            << FPedidos[0].texto.toStdString();
        EXPECT_TRUE(ui().textos().join('|').contains("Restam 2 tentativas"))
            << ui().textos().join('|').toStdString();
        EXPECT_EQ(FEventosEnviados, 0);
        EXPECT_EQ(situacao(t), QStringLiteral("FE"));

        // The right PIN: asked once for the whole month, every event accepted.
        ui().limpar();
        FPins = {pin};
        clicar(t.btnEnviar, {TModalResult::mrYes});
        EXPECT_EQ(FPedidos.size(), 2);
        // The wrong try of the previous send still counts: 3 tries at first, 2 now.
        EXPECT_TRUE(FPedidos[1].texto.contains("Restam 2 tentativa(s)"))
            << FPedidos[1].texto.toStdString();
        EXPECT_GT(FEventosEnviados, 0);
        EXPECT_EQ(situacao(t), QStringLiteral("EV")) << ui().textos().join('|').toStdString();
        // The coalesce makes an event with a null state count as not accepted; a bare null <> 'A'
        // would leave it out.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                       "id_reinf_apuracao = %1 and coalesce(situacao_rfb, "
                                       "'NE') <> 'A'")
                            .arg(qint64(FApuracaoDemo))),
                  "0");
        // The PIN in no box, no row.
        EXPECT_FALSE(ui().textos().join('|').contains(QString::fromUtf8(pin)));
        // Only %1 is a placeholder here, and arg fills both places: a PIN 1234 would give like
        // '%1234%'.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                       "mensagem like '%%1%' or xml_envio like '%%1%'")
                            .arg(QString::fromUtf8(pin))),
                  "0");
    });
    // The count started at 0 and one wrong PIN was given, so 0 here means that the accepted PIN
    // cleared it.
    EXPECT_EQ(valor("select erros_pin_a3 from dravo_nfe.parametros where codigo_empresa = 1"), "0");
}

TEST_F(DetalhesA3, AvisoDoCertificadoVencido) {
    // Replaces the key "01" chosen by SetUp, before the screen opens.
    usarToken(QStringLiteral("03"));
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        irParaFechamento(t);
        ASSERT_NE(aviso(t), nullptr);
        EXPECT_TRUE(aviso(t)->isVisible());
        EXPECT_TRUE(aviso(t)->text().contains("venceu em")) << aviso(t)->text().toStdString();
    });
    // The notice must appear without the PIN being asked.
    EXPECT_TRUE(FPedidos.isEmpty());
}

} // namespace
