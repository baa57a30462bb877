// The panel of the closing tab with the Receita's totals beside the ERP's, on the real widgets:
// a deliberate difference is marked, a matching month says so, the texts follow the language.
// With REINF_CAPTURAS set to a folder, the panel with its difference is saved there as a PNG
// (run under xvfb-run for the screenshots of the documentation).

#include "DadosLei.h"
#include "ui/reinf/Telas.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QtTest/QTest>

#include <memory>

using namespace reinf;
using namespace teste_lei;

namespace {

class PainelTotais : public Lei {
protected:
    void SetUp() override {
        Lei::SetUp();
        FPainel.reset(ui::criarPainelTotaisReceita(nullptr));
        FPainel->resize(1100, 260);
        FPainel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FPainel.get()));
    }
    void TearDown() override {
        FPainel.reset();
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
        Lei::TearDown();
    }
    QTableWidget *grade() { return FPainel->findChild<QTableWidget *>("grdTotaisReceita"); }
    QString resumo() { return FPainel->findChild<QLabel *>("lblTotaisResumo")->text(); }
    QString celula(int linha, int coluna) {
        auto *i = grade()->item(linha, coluna);
        return i ? i->text() : QString();
    }
    std::unique_ptr<QWidget> FPainel;
};

TEST_F(PainelTotais, MarcaADiferencaEConfereDepoisDeCorrigida) {
    const qint64 id = apuracaoFechada(6201, QStringLiteral("2026-04"), QStringLiteral("260,00"));
    ui::atualizarPainelTotaisReceita(FPainel.get(), double(id));
    ASSERT_NE(grade(), nullptr);
    ASSERT_EQ(grade()->rowCount(), 1);
    // the Receita's grouping: the CPRB of R-2060 per revenue code, no establishment
    EXPECT_EQ(celula(0, 0), "R-9011");
    EXPECT_EQ(celula(0, 1), "R-2060");
    EXPECT_EQ(celula(0, 2), "RCPRB");
    EXPECT_EQ(celula(0, 3), "");
    EXPECT_EQ(celula(0, 4), "298501");
    EXPECT_EQ(celula(0, 6), "260,00");
    EXPECT_EQ(celula(0, 9), "270,00");
    EXPECT_EQ(celula(0, 11), "Diferente");
    // the differing values in bold, the row coloured; equal values not bold
    EXPECT_TRUE(grade()->item(0, 6)->font().bold());
    EXPECT_TRUE(grade()->item(0, 9)->font().bold());
    EXPECT_FALSE(grade()->item(0, 5)->font().bold());
    EXPECT_EQ(grade()->item(0, 11)->background().color(), QColor(0xFF, 0xE0, 0xE0));
    EXPECT_TRUE(resumo().startsWith("1 diferença(s)")) << resumo().toStdString();

    const QByteArray pasta = qgetenv("REINF_CAPTURAS");
    if (!pasta.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(pasta));
        EXPECT_TRUE(FPainel->grab().save(QString::fromLocal8Bit(pasta) +
                                         QStringLiteral("/totais-receita-erp.png")));
    }

    // the user clicks the row: it is selected, nothing is editable
    QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {},
                      grade()->visualItemRect(grade()->item(0, 4)).center());
    EXPECT_EQ(grade()->currentRow(), 0);
    EXPECT_EQ(grade()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // the Receita's answer read again after a correction: the month matches
    definirRetidoReceita(id, QStringLiteral("270,00"));
    ui::atualizarPainelTotaisReceita(FPainel.get(), double(id));
    ASSERT_EQ(grade()->rowCount(), 1);
    EXPECT_EQ(celula(0, 11), "Confere");
    EXPECT_FALSE(grade()->item(0, 6)->font().bold());
    EXPECT_NE(grade()->item(0, 11)->background().color(), QColor(0xFF, 0xE0, 0xE0));
    // the R-4099 of the month was not accepted: said once, after the match
    EXPECT_EQ(resumo(), "Os totais da Receita conferem com os do ERP. Sem fechamento aceito pela "
                        "Receita (R-4099): não há totais da Receita a comparar.");
}

TEST_F(PainelTotais, SemTotaisEIdiomas) {
    executar(
        "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial) "
        "values (6202, 61, date '2026-05-01')");
    ui::atualizarPainelTotaisReceita(FPainel.get(), 6202);
    EXPECT_EQ(grade()->rowCount(), 0);
    EXPECT_EQ(resumo(), "Sem fechamento aceito pela Receita (R-2099, R-4099): não há totais da "
                        "Receita a comparar.");

    const struct {
        int idioma;
        const char *titulo, *coluna;
        const char *semFechamento;
    } casos[] = {{2, "Totales de la Receita x ERP", "Código de ingreso",
                  "Sin cierre aceptado por la Receita (R-2099, R-4099): no hay totales de la "
                  "Receita para comparar."},
                 {3, "Receita's totals x ERP", "Revenue code",
                  "No closing accepted by the Receita (R-2099, R-4099): there are no Receita "
                  "totals to compare."},
                 {1, "Totais da Receita x ERP", "Código de receita",
                  "Sem fechamento aceito pela Receita (R-2099, R-4099): não há totais da Receita "
                  "a comparar."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.idioma);
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(c.idioma);
        EXPECT_EQ(FPainel->findChild<QLabel *>("lblTotaisReceita")->text(), c.titulo);
        EXPECT_EQ(grade()->horizontalHeaderItem(4)->text(), c.coluna);
        EXPECT_EQ(resumo(), c.semFechamento);
    }
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
