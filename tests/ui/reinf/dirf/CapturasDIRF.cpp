// Screenshots of the DIRF page inside the detail screen (each sub-tab with a
// month's rows) and of the R-4040 / R-4080 edit screens as a user fills them,
// for docs/screenshots. Run under xvfb-run -a with the test database variables
// set (REINF_TEST_PG, REINF_TEST_TEMPLATE); not a test of the suite.

#include "tests/ui/reinf/dirf/AmbienteDIRF.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4040.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4080.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>

namespace teste_dirf {

namespace {

// Turns the shown windows of the loaded test month into PNG files. The base fixture supplies the
// month, the real detail screen and its DIRF page, and this class adds the step that settles a
// window and saves it. The test below prepares rows by SQL, opens the screen, saves each sub-tab
// in turn, then fills the two edit screens and leaves them without keeping their rows.
class CapturasDIRF : public AmbienteDIRF {
protected:
    void salvar(QWidget &w, const QString &nome) {
        // Ten rounds of 20 ms, about 200 ms in all, let queued layout and painting finish. A grab
        // made at once could show a half-drawn window.
        for (int i = 0; i < 10; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
        const QString pasta = fonte() + QStringLiteral("/docs/screenshots");
        QDir().mkpath(pasta);
        const QString arquivo = pasta + QStringLiteral("/dirf_") + nome + QStringLiteral(".png");
        // EXPECT rather than ASSERT: a picture that can't be written fails the run, but the
        // screens after it are still saved.
        EXPECT_TRUE(w.grab().save(arquivo)) << arquivo.toStdString();
        std::printf("%s\n", qPrintable(arquivo));
    }
};

// Key presses carrying each character's text (QTest's own key clicks know
// only ASCII).
void teclar(QWidget *w, const QString &texto) {
    for (const QChar c : texto) {
        // The key code is 0 and the character travels in the event's text, which is what a text
        // widget inserts. sendEvent delivers before it returns, so the event can live on the
        // stack.
        QKeyEvent pressiona(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pressiona);
        QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &solta);
    }
}

// Selecting the old text first makes the typing replace it. The Tab leaves the field, so its exit
// handling has run before the next field is filled.
void digitar(QWidget *w, const QString &texto) {
    w->setFocus();
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->selectAll();
    QTest::keyClicks(w, texto);
    QTest::keyClick(w, Qt::Key_Tab);
    QApplication::processEvents();
}

TEST_F(CapturasDIRF, Telas) {
    // Set before the screen opens, so the screen reads the row with its responsible person.
    // Without one, "Apurar" would stop at a warning and the lists would stay empty.
    sql(QStringLiteral("update dravo_fis.reinf_apuracao set id_resonsavel_bloco_4000 = 500001"));
    // In both rows net plus tax gives the base: 650.00 + 350.00 = 1000.00 and 1300.00 + 700.00 =
    // 2000.00. One row has a closing date and the other has none, so the picture shows both.
    sql(QStringLiteral(
        "insert into dravo_fis.reinf_4040 (id_reinf_4040, id_reinf_apuracao, codigo_empresa, "
        "data_fato_gerador, descricao_pagamento, codigo_natureza_rendimento, valor_liquido, "
        "valor_base_ir, valor_ir, data_encerramento) values (nextval('dravo_fis.sq_reinf_4040'), "
        "10, 1, '2024-05-08', 'Pagamento em espécie sem identificação do beneficiário', 19001, "
        "650.00, 1000.00, 350.00, '2024-05-31'), (nextval('dravo_fis.sq_reinf_4040'), 10, 2, "
        "'2024-05-22', 'Adiantamento a fornecedor não identificado', 19001, 1300.00, 2000.00, "
        "700.00, null)"));
    // The tax is 1.5% of the base: 12345.67 gives 185.19 after rounding, 4800.00 gives 72.00.
    sql(QStringLiteral(
        "insert into dravo_fis.reinf_4080 (id_reinf_4080, id_reinf_apuracao, codigo_empresa, "
        "data_recebimento, id_entidade_fonte_pagadora, codigo_natureza_rendimento, valor_bruto, "
        "valor_base_ir, valor_ir, observacao) values (nextval('dravo_fis.sq_reinf_4080'), 10, 1, "
        "'2024-05-20', 400001, 20001, 12345.67, 12345.67, 185.19, 'Retenção do contrato 12'), "
        "(nextval('dravo_fis.sq_reinf_4080'), 10, 2, '2024-05-27', 400001, 20001, 4800.00, "
        "4800.00, 72.00, 'Retenção do contrato 15')"));
    naTela([&](reinf::ui::TF_ApuracaoReinfDetalhes &t) {
        clicar(FAba->R4010->BtnApurar);
        salvar(t, QStringLiteral("r4010"));
        aba(FAba->R4020);
        clicar(FAba->R4020->BtnApurar);
        salvar(t, QStringLiteral("r4020"));
        aba(FAba->R4040);
        salvar(t, QStringLiteral("r4040"));
        aba(FAba->R4080);
        salvar(t, QStringLiteral("r4080"));

        aba(FAba->R4040);
        // Registered before the click on "Incluir", because that click opens a modal screen and
        // returns once it is closed. The callback therefore has to fill the screen, save its
        // picture and also close it.
        reinf::teste::quandoModal([&](QWidget *w) {
            auto *e = qobject_cast<reinf::ui::TF_ApuracaoReinfDetalhesR4040 *>(w);
            ASSERT_NE(e, nullptr);
            digitar(e->Edit_CodigoEmpresa, QStringLiteral("1"));
            digitar(e->Edit_CodigoNaturezaRendimento, QStringLiteral("19001"));
            digitar(e->Edt_DataRecebimento, QStringLiteral("15/05/2024"));
            digitar(e->Edt_ValorLiquido, QStringLiteral("650,00"));
            digitar(e->Edit_ValorIR, QStringLiteral("350,00"));
            e->Memo_DescricaoPagamento->setFocus();
            teclar(e->Memo_DescricaoPagamento,
                   QStringLiteral("Pagamento em espécie sem identificação"));
            salvar(*e, QStringLiteral("edicao_r4040"));
            // The answer must be waiting before "Sair" is clicked: the typed row is pending, and
            // "No" discards it.
            amb.respostas = {reinf::ui::TModalResult::mrNo};
            QTest::mouseClick(e->B_Sair, Qt::LeftButton);
        });
        clicar(FAba->R4040->btnIncluir);
        aba(FAba->R4080);
        reinf::teste::quandoModal([&](QWidget *w) {
            auto *e = qobject_cast<reinf::ui::TF_ApuracaoReinfDetalhesR4080 *>(w);
            ASSERT_NE(e, nullptr);
            digitarRetencaoR4080(*e, digitar);
            e->Memo_Observacao->setFocus();
            teclar(e->Memo_Observacao, QStringLiteral("Retenção do contrato 12"));
            salvar(*e, QStringLiteral("edicao_r4080"));
            amb.respostas = {reinf::ui::TModalResult::mrNo};
            QTest::mouseClick(e->B_Sair, Qt::LeftButton);
        });
        clicar(FAba->R4080->btnIncluir);
    });
}

} // namespace

} // namespace teste_dirf
