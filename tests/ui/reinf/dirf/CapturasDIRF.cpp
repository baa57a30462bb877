// Screenshots of the DIRF page (each sub-tab with a month's rows) and of the
// R-4040 / R-4080 edit screens, for docs/screenshots. Run under xvfb-run with the
// test database variables set (REINF_TEST_PG, REINF_TEST_TEMPLATE); not a test.

#include "tests/ui/reinf/dirf/AmbienteDIRF.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4040.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4080.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <cstdio>

using namespace teste_dirf;

namespace {

QString pasta;

void salvar(QWidget *w, const QString &nome) {
    w->raise();
    w->activateWindow();
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    const QPixmap p = w->screen()->grabWindow(w->winId());
    const QString arquivo = pasta + QStringLiteral("/dirf_") + nome + QStringLiteral(".png");
    if (!p.save(arquivo))
        std::fprintf(stderr, "could not save %s\n", qPrintable(arquivo));
    else
        std::printf("%s\n", qPrintable(arquivo));
}

void executar(const QString &s) {
    reinf::TQuery q(&TContextoTeste::banco());
    q.setSQL(s);
    q.ExecSQL();
}

} // namespace

int main(int, char **) {
    reinf::teste::AmbienteUi::instancia();
    if (!reinf::ui::F_PesquisaGlobal5)
        reinf::ui::F_PesquisaGlobal5 = new reinf::ui::TF_PesquisaGlobal5;
    pasta = qEnvironmentVariable("REINF_SOURCE_DIR", QStringLiteral(".")) +
            QStringLiteral("/docs/screenshots");
    QDir().mkpath(pasta);
    carregarMes();
    executar(
        QStringLiteral("update dravo_fis.reinf_apuracao set id_resonsavel_bloco_4000 = 500001"));
    TContextoTeste contexto(10);
    {
        reinf::TTransacao t(TContextoTeste::banco());
        contexto.Reinf().GerarPagamentosCreditosPessoaFisica();
        contexto.Reinf().GerarPagamentosCreditosPessoaJuridica();
        t.Commit();
    }
    executar(QStringLiteral(
        "insert into dravo_fis.reinf_4040 (id_reinf_4040, id_reinf_apuracao, codigo_empresa, "
        "data_fato_gerador, descricao_pagamento, codigo_natureza_rendimento, valor_liquido, "
        "valor_base_ir, valor_ir, data_encerramento) values (nextval('dravo_fis.sq_reinf_4040'), "
        "10, 1, '2024-05-08', 'Pagamento em espécie sem identificação do beneficiário', 19001, "
        "650.00, 1000.00, 350.00, '2024-05-31'), (nextval('dravo_fis.sq_reinf_4040'), 10, 2, "
        "'2024-05-22', 'Adiantamento a fornecedor não identificado', 19001, 1300.00, 2000.00, "
        "700.00, null)"));
    executar(QStringLiteral(
        "insert into dravo_fis.reinf_4080 (id_reinf_4080, id_reinf_apuracao, codigo_empresa, "
        "data_recebimento, id_entidade_fonte_pagadora, codigo_natureza_rendimento, valor_bruto, "
        "valor_base_ir, valor_ir, observacao) values (nextval('dravo_fis.sq_reinf_4080'), 10, 1, "
        "'2024-05-20', 400001, 20001, 12345.67, 12345.67, 185.19, 'Retenção do contrato 12')"));
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Apuração Reinf Detalhes - DIRF"));
    auto *lay = new QVBoxLayout(&janela);
    auto *aba = static_cast<reinf::ui::TAbaDIRF *>(reinf::ui::criarAbaDIRF(contexto, &janela));
    lay->addWidget(aba);
    janela.resize(1360, 640);
    janela.show();
    aba->entrar();
    salvar(&janela, QStringLiteral("r4010"));
    aba->pgctrlDIRF->setCurrentWidget(aba->tbsR4020);
    salvar(&janela, QStringLiteral("r4020"));
    aba->pgctrlDIRF->setCurrentWidget(aba->tbsR4040);
    salvar(&janela, QStringLiteral("r4040"));
    aba->pgctrlDIRF->setCurrentWidget(aba->tbsR4080);
    salvar(&janela, QStringLiteral("r4080"));

    aba->pgctrlDIRF->setCurrentWidget(aba->tbsR4040);
    {
        reinf::ui::TF_ApuracaoReinfDetalhesR4040 tela(aba->Qr_R4040, 1, &janela);
        tela.MainTable = aba->Qr_R4040;
        aba->Qr_R4040->setRecNo(0);
        tela.show();
        salvar(&tela, QStringLiteral("edicao_r4040"));
    }
    aba->pgctrlDIRF->setCurrentWidget(aba->tbsR4080);
    {
        reinf::ui::TF_ApuracaoReinfDetalhesR4080 tela(aba->Qr_R4080, 1, &janela);
        tela.MainTable = aba->Qr_R4080;
        aba->Qr_R4080->setRecNo(0);
        tela.show();
        salvar(&tela, QStringLiteral("edicao_r4080"));
    }
    return 0;
}
