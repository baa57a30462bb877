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
    EXPECT_EQ(celula(0, 0), "R-9011");
    EXPECT_EQ(celula(0, 1), "12.ABC.345/01DE-35");
    EXPECT_EQ(celula(0, 2), "2985");
    EXPECT_EQ(celula(0, 3), "10.000,00");
    EXPECT_EQ(celula(0, 4), "260,00");
    EXPECT_EQ(celula(0, 7), "270,00");
    EXPECT_EQ(celula(0, 9), "Diferente");
    // the differing values in bold, the row coloured; equal values not bold
    EXPECT_TRUE(grade()->item(0, 4)->font().bold());
    EXPECT_TRUE(grade()->item(0, 7)->font().bold());
    EXPECT_FALSE(grade()->item(0, 3)->font().bold());
    EXPECT_EQ(grade()->item(0, 9)->background().color(), QColor(0xFF, 0xE0, 0xE0));
    EXPECT_TRUE(resumo().startsWith("1 diferença(s)")) << resumo().toStdString();

    const QByteArray pasta = qgetenv("REINF_CAPTURAS");
    if (!pasta.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(pasta));
        EXPECT_TRUE(FPainel->grab().save(QString::fromLocal8Bit(pasta) +
                                         QStringLiteral("/totais-receita-erp.png")));
    }

    // the user clicks the row: it is selected, nothing is editable
    QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {},
                      grade()->visualItemRect(grade()->item(0, 2)).center());
    EXPECT_EQ(grade()->currentRow(), 0);
    EXPECT_EQ(grade()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // the Receita's answer read again after a correction: the month matches
    definirRetidoReceita(id, QStringLiteral("270,00"));
    ui::atualizarPainelTotaisReceita(FPainel.get(), double(id));
    ASSERT_EQ(grade()->rowCount(), 1);
    EXPECT_EQ(celula(0, 9), "Confere");
    EXPECT_FALSE(grade()->item(0, 4)->font().bold());
    EXPECT_NE(grade()->item(0, 9)->background().color(), QColor(0xFF, 0xE0, 0xE0));
    EXPECT_EQ(resumo(), "Os totais da Receita conferem com os do ERP.");
}

TEST_F(PainelTotais, SemTotaisEIdiomas) {
    executar(
        "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial) "
        "values (6202, 61, date '2026-05-01')");
    ui::atualizarPainelTotaisReceita(FPainel.get(), 6202);
    EXPECT_EQ(grade()->rowCount(), 0);
    EXPECT_TRUE(resumo().startsWith("Nenhum total a comparar")) << resumo().toStdString();

    const struct {
        int idioma;
        const char *titulo, *coluna;
    } casos[] = {{2, "Totales de la Receita x ERP", "Código de ingreso"},
                 {3, "Receita's totals x ERP", "Revenue code"},
                 {1, "Totais da Receita x ERP", "Código de receita"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.idioma);
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(c.idioma);
        EXPECT_EQ(FPainel->findChild<QLabel *>("lblTotaisReceita")->text(), c.titulo);
        EXPECT_EQ(grade()->horizontalHeaderItem(2)->text(), c.coluna);
    }
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
