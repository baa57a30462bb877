#include "Ambiente2000.h"

#include "host/DataModule.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Transmissor.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace reinf;
using namespace reinf::ui;

namespace teste_serie2000 {

QString fonte() {
    const QByteArray d = qgetenv("REINF_SOURCE_DIR");
    return d.isEmpty() ? QStringLiteral(REINF_SOURCE_DIR_PADRAO) : QString::fromLocal8Bit(d);
}

namespace {
QString certs(const QString &arquivo) {
    return fonte() + QStringLiteral("/.var/certs/") + arquivo;
}
} // namespace

void Ambiente2000::SetUpTestSuite() {
    if (!QFile::exists(certs(QStringLiteral("contribuinte.pfx")))) {
        QProcess p;
        p.start(fonte() + QStringLiteral("/scripts/certs.sh"), {});
        p.waitForFinished(120000);
    }
    qputenv("REINF_CA_BUNDLE", QFile::encodeName(certs(QStringLiteral("ca.pem"))));
    qputenv("REINF_SCHEMAS", QFile::encodeName(fonte() + QStringLiteral("/schemas/reinf")));
}

void Ambiente2000::SetUp() {
    ui().limpar();
    ASSERT_TRUE(FPasta.isValid());
    // what an earlier test sent (exclusions refer to the events they exclude)
    sql(QStringLiteral("delete from dravo_fis.reinf_evento where tipo_evento = 'R9000'"));
    sql(QStringLiteral("delete from dravo_fis.reinf_apuracao"));
    QProcess carga;
    carga.setProcessChannelMode(QProcess::MergedChannels);
    carga.start(fonte() + QStringLiteral("/db/demo/carregar.sh"),
                {ui().banco().conninfo(), QStringLiteral("--month"), QStringLiteral("2026-10")});
    ASSERT_TRUE(carga.waitForFinished(180000));
    ASSERT_EQ(carga.exitCode(), 0) << carga.readAll().toStdString();
    FApuracaoDemo = valor(QStringLiteral("select id_reinf_apuracao from dravo_fis.reinf_apuracao "
                                         "where codigo_empresa = 1 and data_inicial = "
                                         "date '2026-10-01'"))
                        .toDouble();
    ASSERT_GT(FApuracaoDemo, 0);
    // a company of another CNPJ root, never an establishment of the demo company
    sql(QStringLiteral("insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) "
                       "values (7, 'OUTRA RAIZ LTDA', '98.765.432/0001-98', 'RJ') "
                       "on conflict do nothing"));

    receita_sim::TConfiguracaoSimulador conf;
    conf.ArquivoCA = certs(QStringLiteral("ca.pem"));
    conf.PastaSchemas = fonte() + QStringLiteral("/schemas/reinf");
    conf.ArquivoControle = FPasta.filePath(QStringLiteral("controle.ini"));
    controlar({});
    FServidor = std::make_unique<receita_sim::TServidorSimulador>(
        conf, certs(QStringLiteral("servidor.pem")), certs(QStringLiteral("servidor.key")));
    FPorta = FServidor->iniciar();
    ASSERT_GT(FPorta, 0);
    auto &t = TTransmissor::getInstance();
    t.Componente().WebServices().setServicos(
        TServicosReinf::deTexto(receita_sim::tabelaServicos(FPorta)));
    t.AoProgredir = [](const TProgressoEnvio &) {
        // the exchange's own waits are for the real service
        auto &ws = TTransmissor::getInstance().Componente().Configuracoes.WebServices;
        ws.AguardarConsultaRet = 0;
        ws.Tentativas = 1;
        ws.IntervaloTentativas = 0;
        ws.TimeOut = 5000;
        return true;
    };
    FLista = std::make_unique<TF_ApuracaoReinf>();
    FLista->show();
    ASSERT_TRUE(FLista->escolherEmpresa(1));
}

void Ambiente2000::TearDown() {
    TTransmissor::getInstance().AoProgredir = nullptr;
    FLista.reset();
    FServidor.reset();
}

void Ambiente2000::sql(const QString &s) {
    TQuery q(&DataModule_Library->Database1);
    q.setSQL(s);
    q.ExecSQL();
}

void Ambiente2000::controlar(const QString &texto) {
    QFile f(FPasta.filePath(QStringLiteral("controle.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

void Ambiente2000::naTela(double pId, const std::function<void(TF_ApuracaoReinfDetalhes &)> &acao) {
    FLista->B_LocalizaClick();
    ASSERT_TRUE(FLista->MainTable->Locate(QStringLiteral("ID_REINF_APURACAO"), pId));
    bool executou = false;
    reinf::teste::quandoModal([&](QWidget *janela) {
        auto *tela = dynamic_cast<TF_ApuracaoReinfDetalhes *>(janela);
        executou = tela != nullptr;
        if (!tela)
            return;
        tela->Reinf().Aguardar = [](int) {};
        acao(*tela);
        QTest::mouseClick(tela->B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(FLista->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(executou);
}

TAbaEventos *Ambiente2000::pagina(TF_ApuracaoReinfDetalhes &t, TAbaEventos *aba) {
    t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
    t.pgctrlEventos->setCurrentWidget(aba);
    QApplication::processEvents();
    return aba;
}

void Ambiente2000::clicar(QAbstractButton *b, std::initializer_list<TModalResult> respostas) {
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (TModalResult r : respostas)
        ui().respostas.push_back(r);
    QTest::mouseClick(b, Qt::LeftButton);
}

QString Ambiente2000::situacao(TF_ApuracaoReinfDetalhes &t) {
    return t.MainTable().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
}

void Ambiente2000::apurarTudo(TF_ApuracaoReinfDetalhes &t) {
    t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
    QApplication::processEvents();
    clicar(t.btnApurar, {TModalResult::mrYes});
}

void Ambiente2000::fechar(TF_ApuracaoReinfDetalhes &t) {
    t.pgctrlApuracao->setCurrentWidget(t.tbFechamento);
    QApplication::processEvents();
    clicar(t.btnFechar, {TModalResult::mrYes});
    ASSERT_EQ(situacao(t), QStringLiteral("FE")) << ui().textos().join('|').toStdString();
}

void Ambiente2000::enviar(TF_ApuracaoReinfDetalhes &t) {
    t.pgctrlApuracao->setCurrentWidget(t.tbFechamento);
    QApplication::processEvents();
    clicar(t.btnEnviar, {TModalResult::mrYes});
    ASSERT_EQ(situacao(t), QStringLiteral("EV")) << ui().textos().join('|').toStdString();
}

void Ambiente2000::reabrirNaReceita(TF_ApuracaoReinfDetalhes &t) {
    t.pgctrlApuracao->setCurrentWidget(t.tbFechamento);
    QApplication::processEvents();
    clicar(t.btnFechar, {TModalResult::mrYes});
    ASSERT_EQ(situacao(t), QStringLiteral("AB")) << ui().textos().join('|').toStdString();
}

QStringList coluna(TQueryEditavel &q, const QString &campo) {
    QStringList r;
    const int f = q.FieldByName(campo).Index();
    for (int i = 0; i < q.RecordCount(); ++i)
        r << q.valorLinha(i, f).toString();
    return r;
}

bool irPara(TQueryEditavel &q, const QString &campo, const QString &texto) {
    const int f = q.FieldByName(campo).Index();
    for (int i = 0; i < q.RecordCount(); ++i)
        if (q.valorLinha(i, f).toString() == texto) {
            q.setRecNo(i);
            return true;
        }
    return false;
}

void digitar(QWidget *editor, const QString &texto) {
    editor->setFocus();
    if (auto *l = qobject_cast<QLineEdit *>(editor))
        l->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Tab);
    // a refused exit gives the focus back in the next round of events
    QApplication::processEvents();
}

void editarCelula(TGrade *g, int linha, const QString &campo, const QString &texto) {
    const int col = g->colunaDoCampo(campo);
    ASSERT_GE(col, 0) << campo.toStdString();
    const QModelIndex i = g->modelo()->indiceDaLinha(linha, col);
    ASSERT_TRUE(i.isValid());
    // what the cell editor hands to the grid when the user confirms the text
    g->vista()->setFocus();
    g->vista()->setCurrentIndex(i);
    ASSERT_TRUE(g->modelo()->setData(i, texto, Qt::EditRole)) << campo.toStdString();
}

} // namespace teste_serie2000
