/*
 * Takes each test from a freshly loaded database to an open list screen. SetUp loads the month,
 * lets a derived fixture add to it, starts the simulator and only then shows the list for company
 * 1. naTela and comTelaAberta reach the detail screen by real clicks, with the test's action run
 * inside the modal window. The transmitter is a singleton that outlives the fixture, so TearDown
 * must take back the observer installed here.
 */
#include "tests/ui/reinf/AmbienteMesDemo.h"

#include "host/DataModule.h"
#include "reinf/apuracao/ReinfApuracao.h"

#include <QTest>

using namespace reinf;
using namespace reinf::ui;

namespace teste_reinf {

QString senhaCertificado() {
    return QString::fromUtf8(reinf::teste::senhaTeste());
}

void AmbienteMesDemo::SetUpTestSuite() {
    prepararCertificados();
}

void AmbienteMesDemo::SetUp() {
    ui().limpar();
    ASSERT_TRUE(FPasta.isValid());
    carregarMes();
    // A fatal assertion in a helper returns only from that helper, so SetUp has to check and stop
    // by itself.
    if (HasFatalFailure())
        return;
    completarMes();
    iniciarSimulador();
    if (HasFatalFailure())
        return;
    FLista = std::make_unique<TF_ApuracaoReinf>();
    FLista->show();
    ASSERT_TRUE(FLista->escolherEmpresa(1));
}

// The demo month, loaded again for every test: the simulator of each test is new
// and holds nothing, so what an earlier test sent goes too (the loader keeps a
// month whose events went to the Receita; exclusions refer to the events they
// exclude, so they go first).
void AmbienteMesDemo::carregarMes() {
    sql(QStringLiteral("delete from dravo_fis.reinf_evento where tipo_evento = 'R9000'"));
    sql(QStringLiteral("delete from dravo_fis.reinf_apuracao"));
    reinf::teste::carregarMesDemo(ui().banco().conninfo(), QStringLiteral("2026-10"), 180000);
    if (HasFatalFailure())
        return;
    // Empty text converts to 0, so the assertion below also catches a month that was not loaded.
    FApuracaoDemo = valor(QStringLiteral("select id_reinf_apuracao from dravo_fis.reinf_apuracao "
                                         "where codigo_empresa = 1 and data_inicial = "
                                         "date '2026-10-01'"))
                        .toDouble();
    ASSERT_GT(FApuracaoDemo, 0);
}

void AmbienteMesDemo::iniciarSimulador() {
    controlar({});
    FPorta = reinf::teste::iniciarSimulador(FServidor, reinf::teste::configuracaoSimulador(FPasta));
    ASSERT_GT(FPorta, 0);
    auto &t = TTransmissor::getInstance();
    // The service table is built from the port, so the server must already be listening.
    t.Componente().WebServices().setServicos(
        TServicosReinf::deTexto(receita_sim::tabelaServicos(FPorta)));
    FEventosEnviados = 0;
    // The observer captures this fixture. It writes the settings again at each report, before the
    // test's hook runs, so the hook sees them already in place.
    t.AoProgredir = [this](const TProgressoEnvio &p) {
        // the exchange's own waits are for the real service
        auto &ws = TTransmissor::getInstance().Componente().Configuracoes.WebServices;
        ws.AguardarConsultaRet = 0;
        ws.Tentativas = 1;
        ws.IntervaloTentativas = 0;
        ws.TimeOut = 5000;
        // Counted before the hook is called: at the first event sent, the hook already reads 1.
        if (p.Fase == TProgressoEnvio::TFase::Envio)
            ++FEventosEnviados;
        // Runs at every report, whatever its phase; a hook meant for one moment has to check p
        // itself.
        if (FAntesDeCadaEvento)
            FAntesDeCadaEvento(p);
        return true;
    };
}

void AmbienteMesDemo::TearDown() {
    // Removed first, because the observer points into this fixture, which is about to be
    // destroyed.
    TTransmissor::getInstance().AoProgredir = nullptr;
    FLista.reset();
    FServidor.reset();
}

void AmbienteMesDemo::sql(const QString &s) {
    TQuery q(&DataModule_Library->Database1);
    q.setSQL(s);
    q.ExecSQL();
}

void AmbienteMesDemo::controlar(const QString &texto) {
    reinf::teste::controlarSimulador(FPasta, texto);
}

void AmbienteMesDemo::naTela(double pId,
                             const std::function<void(TF_ApuracaoReinfDetalhes &)> &acao) {
    FLista->B_LocalizaClick();
    // Makes pId the list's current row, the one the edit button opens. If it is not found, naTela
    // returns and the action never runs.
    ASSERT_TRUE(FLista->MainTable->Locate(QStringLiteral("ID_REINF_APURACAO"), pId));
    // An assertion that fails inside acao leaves only acao, so sair still closes the modal window
    // and the click can return.
    comTelaAberta(FLista->B_Altera, [&](TF_ApuracaoReinfDetalhes &tela) {
        aoAbrir(tela);
        acao(tela);
        sair(tela);
    });
}

void AmbienteMesDemo::comTelaAberta(QAbstractButton *botao,
                                    const std::function<void(TF_ApuracaoReinfDetalhes &)> &acao) {
    bool executou = false;
    // Registered before the click, because the click does not return until the modal window
    // closes. Another kind of window leaves executou false.
    reinf::teste::quandoModal([&](QWidget *janela) {
        auto *tela = dynamic_cast<TF_ApuracaoReinfDetalhes *>(janela);
        executou = tela != nullptr;
        if (tela)
            acao(*tela);
    });
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_TRUE(executou);
}

void AmbienteMesDemo::aoAbrir(TF_ApuracaoReinfDetalhes &t) {
    // the closings' 3 s waits are for the real service
    t.Reinf().Aguardar = [](int) {};
}

void AmbienteMesDemo::sair(TF_ApuracaoReinfDetalhes &t) {
    QTest::mouseClick(t.B_Sair, Qt::LeftButton);
}

void AmbienteMesDemo::clicar(QAbstractButton *b, std::initializer_list<TModalResult> respostas) {
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Queued before the click, since the boxes open while it is being handled; they go after
    // answers already waiting.
    for (TModalResult r : respostas)
        ui().respostas.push_back(r);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace teste_reinf
