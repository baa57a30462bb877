// The A3 certificate in a real PKCS#11 token (SoftHSM2): signing inside the token,
// the TLS client authentication with the token's key against receita-sim, the PIN's
// errors and tries, and a token that is not there.

#include "SimuladorFixture.h"

#include "reinf/seguranca/Assinatura.h"
#include "reinf/seguranca/TokenA3.h"
#include "tests/support/TokenTeste.h"

#include <QTemporaryDir>

using namespace reinf;
using namespace teste_troca;
using reinf::teste::TokenTeste;

namespace {

TTokenA3Conf confToken(const QString &id = QStringLiteral("01")) {
    TTokenA3Conf c;
    c.Modulo = TokenTeste::instancia().modulo();
    c.Token = QString::fromLatin1(TokenTeste::Rotulo);
    c.IdChave = id;
    return c;
}

TEstadoPinToken estadoPin() {
    for (const TInfoToken &t : listarTokens(TokenTeste::instancia().modulo()))
        if (t.Rotulo == QLatin1String(TokenTeste::Rotulo))
            return t.Pin;
    ADD_FAILURE() << "token not listed";
    return {};
}

bool xmlsec1Verifica(const QByteArray &xml, const QString &elemento) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("evento.xml")));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(xml);
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"), QStringLiteral("--id-attr:id"), elemento,
             QStringLiteral("--trusted-pem"), certs(QStringLiteral("ca.pem")), f.fileName()});
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TokenA3 : public SimuladorFixture {
protected:
    static void SetUpTestSuite() {
        SimuladorFixture::SetUpTestSuite();
        TokenTeste::instancia();
    }
    void SetUp() override {
        ASSERT_TRUE(TokenTeste::instancia().valido());
        SimuladorFixture::SetUp();
    }

    std::unique_ptr<TComponenteReinf> componenteA3(const QByteArray &pin,
                                                   const QString &id = QStringLiteral("01")) {
        auto c = novoComponente(v2_01_02);
        c->Configuracoes.Certificados.ArquivoPFX.clear();
        c->Configuracoes.Certificados.A3 = confToken(id);
        c->Configuracoes.Certificados.setSenha(pin);
        return c;
    }
};

TEST_F(TokenA3, AssinaDentroDoTokenAMesmaAssinaturaDoA1) {
    const QByteArray pin = TokenTeste::instancia().pin();
    const QByteArray xml = amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml")).toUtf8();
    ASSERT_FALSE(xml.isEmpty());
    QByteArray doToken, doArquivo;
    {
        const auto a3 = TCertificadoA1::doToken(confToken(), pin);
        EXPECT_TRUE(a3->doToken());
        EXPECT_EQ(a3->cnpj(), "12345678000195");
        doToken = assinarXml(xml, QStringLiteral("evtInfoContri"), *a3);
    }
    const auto a1 =
        TCertificadoA1::carregar(certs(QStringLiteral("contribuinte.pfx")), senhaTeste());
    doArquivo = assinarXml(xml, QStringLiteral("evtInfoContri"), *a1);
    // The key in the token is the e-CNPJ's: PKCS#1 v1.5 signatures are deterministic, so
    // the token's signed document is byte for byte the A1 path's.
    EXPECT_EQ(doToken, doArquivo);
    EXPECT_TRUE(xmlsec1Verifica(doToken, QStringLiteral("evtInfoContri")));
    EXPECT_TRUE(verificarAssinatura(doToken, certs(QStringLiteral("ca.pem"))).valida);
    // A signature changed after the fact does not verify.
    QByteArray alterado = doToken;
    alterado.replace("<nmRazao>", "<nmRazao>X");
    EXPECT_FALSE(xmlsec1Verifica(alterado, QStringLiteral("evtInfoContri")));

    // The key cannot leave the token.
    const TokenTeste &t = TokenTeste::instancia();
    EXPECT_EQ(t.atributoChave("01", CKA_EXTRACTABLE), std::optional<bool>(false));
    EXPECT_EQ(t.atributoChave("01", CKA_SENSITIVE), std::optional<bool>(true));
    EXPECT_EQ(t.atributoChave("01", CKA_PRIVATE), std::optional<bool>(true));
}

TEST_F(TokenA3, EnviaComAutenticacaoTlsPeloToken) {
    auto c = componenteA3(TokenTeste::instancia().pin());
    enviar(*c, amostra(QStringLiteral("evtInfoContribuinte-v2_01_02.xml")));
    const TRetEnvioLote &env = c->WebServices().EnvioLote.RetEnvioLote();
    ASSERT_EQ(env.Status.cdStatus, 1) << c->WebServices().EnvioLote.RetornoWS.toStdString();
    EXPECT_TRUE(c->WebServices().Http().certificadoCarregado());
    EXPECT_EQ(c->WebServices().Http().dadosCertificado().CNPJ, "12345678000195");
    ASSERT_TRUE(c->Consultar(env.dadosRecepcaoLote.protocoloEnvio));
    const TRetEnvioLote &r = c->WebServices().Consultar.RetEnvioLote();
    ASSERT_EQ(r.evento.size(), 1);
    EXPECT_EQ(r.evento[0].evtTotal.IdeStatus.cdRetorno, "0");
    // The signer and the connection shared one login: the PIN was used once and may go.
    c->Configuracoes.Certificados.setSenha(QByteArray());
    enviar(*c, amostra(QStringLiteral("evtTabProcesso-v2_01_02.xml")));
    EXPECT_EQ(c->WebServices().EnvioLote.RetEnvioLote().Status.cdStatus, 1);
}

TEST_F(TokenA3, PinErradoContaAsTentativasEParaAntesDaUltima) {
    const QByteArray certo = TokenTeste::instancia().pin();
    const QByteArray errado = "99" + certo;
    TTokenA3Conf conf = confToken();
    conf.TentativasPin = 3;
    ASSERT_FALSE(estadoPin().ContagemBaixa);

    auto tentar = [&](const QByteArray &pin) -> std::optional<EPinTokenException> {
        try {
            TCertificadoA1::doToken(conf, pin);
        } catch (const EPinTokenException &e) {
            const QString m = QString::fromUtf8(e.what());
            if (!pin.isEmpty()) {
                EXPECT_FALSE(m.contains(QString::fromUtf8(pin))) << "the PIN in a message";
            }
            EXPECT_FALSE(m.contains(QString::fromUtf8(certo))) << "the PIN in a message";
            return e;
        }
        return std::nullopt;
    };

    // First wrong PIN: two tries left; the token says "count low".
    auto e = tentar(errado);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->tentado());
    EXPECT_EQ(e->erros(), 1);
    EXPECT_EQ(e->restantes(), 2);
    EXPECT_TRUE(QString::fromUtf8(e->what()).contains("PIN incorreto")) << e->what();
    EXPECT_TRUE(QString::fromUtf8(e->what()).contains("Restam 2 tentativas")) << e->what();
    EXPECT_TRUE(estadoPin().ContagemBaixa);

    // Second: one left, and the message says no other PIN will be tried.
    conf.ErrosPin = e->erros();
    e = tentar(errado);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->tentado());
    EXPECT_EQ(e->erros(), 2);
    EXPECT_EQ(e->restantes(), 1);
    EXPECT_TRUE(QString::fromUtf8(e->what()).contains("só uma tentativa")) << e->what();

    // The last try is never used, not even with the right PIN.
    conf.ErrosPin = e->erros();
    e = tentar(certo);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->tentado());
    EXPECT_EQ(e->restantes(), 1);
    EXPECT_TRUE(estadoPin().ContagemBaixa);

    // The person enters the right PIN in the maker's tool: the token's count is back
    // to the whole, and the next open works with the count this system kept.
    ASSERT_TRUE(TokenTeste::instancia().entrarPinNaFerramenta(certo));
    EXPECT_FALSE(estadoPin().ContagemBaixa);
    EXPECT_FALSE(tentar(certo)) << "the right PIN after the token's count was reset";

    // An empty PIN (the box cancelled) is not tried.
    conf.ErrosPin = 0;
    e = tentar(QByteArray());
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->tentado());
    EXPECT_FALSE(estadoPin().ContagemBaixa);
}

TEST_F(TokenA3, TokenOuChaveAusentes) {
    const QByteArray pin = TokenTeste::instancia().pin();
    TTokenA3Conf conf = confToken();
    conf.Token = QStringLiteral("OUTRO TOKEN");
    EXPECT_THROW(TCertificadoA1::doToken(conf, pin), ETokenAusenteException);
    conf = confToken(QStringLiteral("7f"));
    try {
        TCertificadoA1::doToken(conf, pin);
        ADD_FAILURE() << "a key id the token does not hold";
    } catch (const ECertificadoReinfException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("7f")) << e.what();
    }
    conf = confToken();
    conf.Modulo = QStringLiteral("/nao/existe/libpkcs11.so");
    EXPECT_THROW(TCertificadoA1::doToken(conf, pin), ETokenAusenteException);

    // Out of its slot: absent; back: usable.
    ASSERT_TRUE(TokenTeste::instancia().retirar());
    EXPECT_THROW(TCertificadoA1::doToken(confToken(), pin), ETokenAusenteException);
    ASSERT_TRUE(TokenTeste::instancia().recolocar());
    EXPECT_NO_THROW(TCertificadoA1::doToken(confToken(), pin));
}

TEST_F(TokenA3, CertificadoVencidoNoToken) {
    try {
        TCertificadoA1::doToken(confToken(QStringLiteral("03")), TokenTeste::instancia().pin());
        ADD_FAILURE() << "an expired certificate was accepted";
    } catch (const ECertificadoReinfException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("vencido")) << e.what();
    }
}
