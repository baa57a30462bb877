// Grid export opened by a real spreadsheet program, and the listing and the
// preview of a report.

#include "tests/ui/framework/AmbienteUi.h"
#include "tests/ui/framework/Telas.h"
#include "ui/framework/Biff8.h"
#include "ui/framework/Exportacao.h"
#include "ui/framework/Relatorio.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace reinf;
using namespace reinf::ui;
using reinf::teste::AmbienteUi;
using reinf::teste::quandoModal;

namespace {

// Gives each test a grid of five columns over teste.cadastro in two bands, with valor summed. amb
// comes first among the members because its creation makes the QApplication that TGrade, a widget,
// needs; grade comes last, so it is destroyed before the dataset it shows.
class GradeTeste : public ::testing::Test {
protected:
    void SetUp() override {
        amb.limpar();
        teste::criarCadastro(amb.banco());
        ds.setSQL("select id, nome, apelido, valor, data, empresa from teste.cadastro order by id");
        ds.Open();
        grade = std::make_unique<TGrade>();
        grade->setDataSet(&ds);
        auto col = [&](const char *campo, const char *titulo, const char *banda, bool soma = false,
                       const char *formato = "") {
            TColunaGrade c;
            c.Campo = campo;
            c.Titulo = QString::fromUtf8(titulo);
            c.Banda = QString::fromUtf8(banda);
            c.Soma = soma;
            c.Formato = QString::fromUtf8(formato);
            grade->adicionarColuna(c);
        };
        // Column numbers in the tests follow this order: 0 id, 1 nome, 2 data, 3 valor, 4 empresa.
        // apelido is read but has no column.
        col("id", "Código", "Cadastro");
        col("nome", "Razão Social", "Cadastro");
        col("data", "Data", "Cadastro");
        col("valor", "Valor", "Valores", true, ",0.00");
        col("empresa", "Emp.", "Valores");
        grade->resize(900, 400);
    }
    AmbienteUi &amb = AmbienteUi::instancia();
    TQueryEditavel ds{&AmbienteUi::instancia().db()};
    std::unique_ptr<TGrade> grade;
};

TEST_F(GradeTeste, FooterSumIsExactAndGroupsShowEveryRow) {
    EXPECT_EQ(grade->textoRodape(3), "1.820,35");
    EXPECT_TRUE(grade->temBandas());
    grade->setAgrupamento("empresa");
    ASSERT_EQ(grade->modelo()->rowCount(), 2);
    const QModelIndex g0 = grade->modelo()->index(0, 0);
    EXPECT_EQ(grade->modelo()->data(g0).toString(), "Emp.: 1 (2)");
    EXPECT_EQ(grade->modelo()->rowCount(g0), 2);
    EXPECT_TRUE(grade->vista()->isExpanded(g0));
    // editing the money in a cell goes through the dataset
    grade->Coluna(3).SomenteLeitura = false;
    // Grouping turns the model into a tree, so the dataset row and the column are translated to an
    // index under the right group.
    const QModelIndex celula = grade->modelo()->indiceDaLinha(1, 3);
    EXPECT_TRUE(grade->modelo()->setData(celula, "1.000,05"));
    EXPECT_EQ(ds.valorLinha(1, 3).toString(), "1000.05");
    // Row 1 goes from 20.10 to 1000.05, a rise of 979.95, which takes the sum from 1820.35 to
    // 2800.30.
    EXPECT_EQ(grade->textoRodape(3), "2.800,30");
    // Text that is no number is refused with a message box, the one counted below.
    EXPECT_FALSE(grade->modelo()->setData(celula, "abc"));
    EXPECT_EQ(amb.mostradas.size(), 1u);
}

// LibreOffice turns a workbook into CSV text.
QString comoCsv(const QString &arquivo, const QString &pasta) {
    // Without the program the result is empty, as it is when no CSV could be read; callers look
    // the program up themselves to tell the two apart.
    const QString lo = QStandardPaths::findExecutable("libreoffice");
    if (lo.isEmpty())
        return {};
    QProcess p;
    QStringList env = QProcess::systemEnvironment();
    env << "HOME=" + pasta; // a profile of its own
    p.setEnvironment(env);
    // A folder per suffix keeps the output of an .xls and an .xlsx apart. The converter keeps the
    // base name of the workbook, which is how the CSV is found below.
    const QString saida = pasta + "/csv-" + QFileInfo(arquivo).suffix();
    QDir().mkpath(saida);
    p.start(lo, {"--headless", "--norestore", "--convert-to",
                 "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", saida, arquivo});
    p.waitForFinished(180000);
    QFile f(saida + "/" + QFileInfo(arquivo).completeBaseName() + ".csv");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

TEST_F(GradeTeste, XlsAndXlsxOpenWithTheSameCells) {
    QTemporaryDir pasta;
    const QString xls = pasta.filePath("grade.xls"), xlsx = pasta.filePath("grade2.xlsx");
    grade->setAgrupamento("empresa");
    // Both files come from the same grouped grid, so a difference between the two CSV texts points
    // at one of the file writers.
    exportarGradeXls(grade.get(), xls);
    exportarGradeXlsx(grade.get(), xlsx);
    const QString a = comoCsv(xls, pasta.path()), b = comoCsv(xlsx, pasta.path());
    ASSERT_FALSE(QStandardPaths::findExecutable("libreoffice").isEmpty())
        << "libreoffice is needed (scripts/install-deps.sh installs it)";
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(a, b);
    const QStringList linhas = a.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 8);
    // A band writes its name in its first column and leaves the rest blank: Cadastro covers three
    // columns and Valores two.
    EXPECT_EQ(linhas[0], "Cadastro,,,Valores,");
    EXPECT_EQ(linhas[1], "Código,Razão Social,Data,Valor,Emp.");
    EXPECT_TRUE(a.contains("O'Neil & Cia")) << a.toStdString();
    EXPECT_TRUE(a.contains("1,500.25") || a.contains("1500.25") || a.contains("1.500,25"))
        << a.toStdString();
}

TEST(Biff8, ManySharedStringsSpillIntoContinueRecords) {
    // more text than one record holds, and more sectors than one FAT sector maps
    TPlanilhaBiff8 p;
    // The row number makes each text different, so 3000 separate strings have to be stored.
    for (int r = 0; r < 3000; ++r)
        p.texto(r, 0, QStringLiteral("linha %1 com acentuação e um texto mais longo").arg(r));
    const QByteArray d = p.gerar();
    EXPECT_EQ(d.left(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
    // These checks on the bytes come before the conversion, so they count even where libreoffice
    // is missing and the rest is skipped.
    EXPECT_EQ(d.size() % 512, 0);
    QTemporaryDir pasta;
    const QString arq = pasta.filePath("muitos.xls");
    p.salvar(arq);
    const QString csv = comoCsv(arq, pasta.path());
    if (QStandardPaths::findExecutable("libreoffice").isEmpty())
        GTEST_SKIP() << "libreoffice missing";
    const QStringList linhas = csv.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3000);
    EXPECT_EQ(linhas[2999], "linha 2999 com acentuação e um texto mais longo");
    TPlanilhaBiff8 grande;
    // Rows count from 0, so MAX_LINHAS is one past the last; texto() takes the cell and gerar()
    // raises the error.
    grande.texto(TPlanilhaBiff8::MAX_LINHAS, 0, "x");
    EXPECT_THROW(grande.gerar(), Erro);
}

TEST_F(GradeTeste, ExportDialogRules) {
    QTemporaryDir pasta;
    // digitado is the path the file dialog returns, empty for a cancel; respostas feeds the
    // message boxes and mensagens lists the boxes expected, in order.
    struct Caso {
        const char *nome;
        QString digitado;
        std::vector<TModalResult> respostas;
        QStringList mensagens;
        bool criado;
    };
    QFile existente(pasta.filePath("existe.xlsx"));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    // Left with 0 bytes, so growth shows that the export replaced it.
    existente.close();
    const std::vector<Caso> casos = {
        {"xlsx", pasta.filePath("a.xlsx"), {}, {"Exportação do grid concluída."}, true},
        {"xls upper case", pasta.filePath("b.XLS"), {}, {"Exportação do grid concluída."}, true},
        {"cancelled", QString(), {}, {}, false},
        {"existing, No",
         pasta.filePath("existe.xlsx"),
         {TModalResult::mrNo},
         {"Arquivo já existe. Deseja substituí-lo?"},
         false},
        {"existing, Yes",
         pasta.filePath("existe.xlsx"),
         {TModalResult::mrYes},
         {"Arquivo já existe. Deseja substituí-lo?", "Exportação do grid concluída."},
         true},
    };
    for (const Caso &c : casos) {
        amb.limpar();
        amb.respostas = {c.respostas.begin(), c.respostas.end()};
        // The lambda holds c by reference, so it is good for this pass alone and is set anew in
        // the next one.
        definirRespostaArquivo([&] { return c.digitado; });
        // A path that does not exist has size 0, so one comparison serves new and replaced files.
        const qint64 antes = QFileInfo(c.digitado).size();
        ExportarGridExcel(grade.get());
        EXPECT_EQ(amb.textos(), c.mensagens) << c.nome;
        if (c.criado) {
            EXPECT_GT(QFileInfo(c.digitado).size(), antes) << c.nome;
        }
    }
    // no extension: the dialog's ".Null", then refused
    amb.limpar();
    definirRespostaArquivo([&] { return pasta.filePath("semextensao"); });
    try {
        ExportarGridExcel(grade.get());
        ADD_FAILURE() << "no error";
    } catch (const Erro &e) {
        EXPECT_EQ(e.mensagem(), "Extensão de arquivo não suportada!");
    }
    EXPECT_EQ(EscolherArquivoExportacao(), pasta.filePath("semextensao.Null"));
    // The hook outlasts the test while its lambda refers to the local pasta, so it has to be
    // cleared.
    definirRespostaArquivo(nullptr);
}

TEST_F(GradeTeste, ListingTurnsLandscapeOnceAndLeavesOutWhatDoesNotFit) {
    // The widths add up to 600, 1000 and 1300: the first listing stays portrait, the second fits
    // all five columns once turned, and the third is too wide even then and keeps three.
    struct Caso {
        std::vector<int> larguras;
        bool paisagem;
        size_t colunas;
    };
    const Caso casos[] = {
        {{100, 200, 100, 100, 100}, false, 5},
        {{300, 300, 200, 100, 100}, true, 5},
        {{500, 400, 200, 100, 100}, true, 3},
    };
    for (const Caso &c : casos) {
        for (int i = 0; i < 5; ++i)
            grade->vista()->setColumnWidth(i, c.larguras[size_t(i)]);
        // A new listing for each case, because the shift is measured from the layout before
        // CriaRelatorio.
        TF_Listagem5 l;
        const double antes = l.QRSysData2->Geometria.left();
        ASSERT_TRUE(l.CriaRelatorio(grade.get()));
        EXPECT_EQ(l.paisagem(), c.paisagem);
        EXPECT_EQ(l.colunas().size(), c.colunas);
        // Turning moves the field right by 328 a single time; a second shift would give 656.
        // QRLabel5 ends 300 to the left of QRSysData2 either way, which is 28 after the turn.
        EXPECT_DOUBLE_EQ(l.QRSysData2->Geometria.left() - antes, c.paisagem ? 328.0 : 0.0);
        EXPECT_DOUBLE_EQ(l.QRLabel5->Geometria.left() - antes, c.paisagem ? 328.0 - 300 : -300);
    }
    // numbers are aligned right
    TF_Listagem5 l;
    l.CriaRelatorio(grade.get());
    EXPECT_TRUE(l.colunas()[0].rotulo.Alinhamento & Qt::AlignRight);
    EXPECT_TRUE(l.colunas()[1].rotulo.Alinhamento & Qt::AlignLeft);
    // This grid has no dataset, so there is nothing to list and the call returns false.
    TGrade semDados;
    EXPECT_FALSE(TF_Listagem5().CriaRelatorio(&semDados));
}

TEST_F(GradeTeste, EmptyListingPrintsOnePageToPdf) {
    ds.setSQL("select id, nome, apelido, valor, data, empresa from teste.cadastro where false");
    ds.Open();
    TF_Listagem5 l;
    ASSERT_TRUE(l.CriaRelatorio(grade.get()));
    EXPECT_EQ(l.paginas(), 1);
    QTemporaryDir pasta;
    l.imprimirPdf(pasta.filePath("l.pdf"));
    QFile f(pasta.filePath("l.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    // the page image has the title band painted
    const QImage img = l.imagemPagina(1, 1.0);
    // At scale 1.0 a portrait A4 page measures 794 by 1123 pixels, which is 96 dots per inch.
    EXPECT_EQ(img.size(), QSize(794, 1123));
    EXPECT_EQ(img.pixelColor(400, int(l.MARGEM + l.ALTURA_CABECALHO + 5)), QColor(192, 192, 192));
}

TEST_F(GradeTeste, PreviewPagingZoomAndPageBox) {
    // enough rows for several pages
    amb.banco().executar(
        "insert into teste.cadastro (id, nome, valor, empresa) select g, 'n' || g, g, 1 "
        "from generate_series(10, 250) g");
    // Opening again reads the 241 added rows.
    ds.Open();
    TF_Listagem5 l;
    ASSERT_TRUE(l.CriaRelatorio(grade.get()));
    ASSERT_GE(l.paginas(), 4);
    TF_Preview p;
    p.anexar(&l);
    p.resize(900, 700);
    p.show();
    // Focus in the page box and the Ctrl+P shortcut further down need an active window.
    QApplication::setActiveWindow(&p);
    EXPECT_EQ(p.AdrockComboBox1->currentText(), "Largura da Página");
    EXPECT_EQ(p.paginaAtual(), 1);
    p.NumEdit1->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(p.Executed);
    // With the text selected, the typed digit replaces the old page number; Return then applies
    // it.
    p.NumEdit1->selectAll();
    QTest::keyClicks(p.NumEdit1, "3");
    QTest::keyClick(p.NumEdit1, Qt::Key_Return);
    EXPECT_EQ(p.paginaAtual(), 3);
    QTest::mouseClick(p.SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(p.paginaAtual(), 4);
    EXPECT_EQ(p.NumEdit1->Value(), 4);
    QTest::mouseClick(p.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(p.NumEdit1->Value(), 1);
    p.NumEdit1->setFocus();
    QTest::keyClick(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(p.paginaAtual(), l.paginas());
    // a page beyond the last stays on a valid page
    p.NumEdit1->selectAll();
    QTest::keyClicks(p.NumEdit1, "99");
    QTest::keyClick(p.NumEdit1, Qt::Key_Return);
    EXPECT_EQ(p.paginaAtual(), l.paginas());
    EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página %1 de %1").arg(l.paginas()));
    // zoom 75 % and the focus back in the page box
    p.AdrockComboBox1->setFocus();
    const int i75 = p.AdrockComboBox1->findText("75%");
    p.AdrockComboBox1->setCurrentIndex(i75);
    // Emitted by hand because setCurrentIndex alone does not raise activated.
    emit p.AdrockComboBox1->activated(i75);
    EXPECT_DOUBLE_EQ(p.zoom(), 0.75);
    EXPECT_TRUE(p.NumEdit1->hasFocus());
    // print (to a PDF in the test) with Ctrl+P
    QTemporaryDir pasta;
    p.arquivoPdf = pasta.filePath("p.pdf");
    QTest::keyClick(&p, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo(p.arquivoPdf).size() > 1000);
}

TEST(NumEdit, TypingRules) {
    // The keys in teclas are typed into inicial with the caret at cursor, and esperado is the text
    // left. With 1,25 and the caret at 2, the 9 gives 1,925, cut back to 1,92; with 12345 a
    // separator at 2 gives 12,345 and then 12,34.
    struct Caso {
        const char *nome;
        int decimais;
        const char *inicial;
        int cursor;
        const char *teclas;
        const char *esperado;
    };
    // In the row with 12,5 a separator is already there, so typing another moves the caret from 1
    // to just behind it and the 9 lands before the 5, giving 12,95.
    const Caso casos[] = {
        {"digits", 2, "", 0, "123", "123"},
        {"full stop becomes the separator", 2, "", 0, "12.5", "12,5"},
        {"second separator moves the caret", 2, "12,5", 1, ",9", "12,95"},
        {"no separator without decimals", 0, "", 0, "1,2", "12"},
        {"letters refused", 2, "", 0, "1a2", "12"},
        {"minus toggles the sign", 2, "15", 2, "-", "-15"},
        {"minus twice", 2, "15", 2, "--", "15"},
        {"no digit in front of the minus", 2, "-5", 0, "7", "-5"},
        {"no third decimal at the end", 2, "1,25", 4, "9", "1,25"},
        {"in between replaces the last decimal", 2, "1,25", 2, "9", "1,92"},
        {"separator inside cuts the decimals", 2, "12345", 2, ",", "12,34"},
    };
    for (const Caso &c : casos) {
        TNumEdit e;
        e.setDecimals(c.decimais);
        e.show();
        e.setText(QString::fromUtf8(c.inicial));
        e.setCursorPosition(c.cursor);
        // A selection would be replaced by the first key and hide the caret rule being tested.
        e.deselect();
        QTest::keyClicks(&e, QString::fromUtf8(c.teclas));
        EXPECT_EQ(e.text().toStdString(), c.esperado) << c.nome;
    }
    TNumEdit e;
    // Two decimals are the default, so .5 shows as ,50; ShowSeparator governs the thousands dots
    // and leaves the decimal comma.
    e.setValue(1234567.5);
    EXPECT_EQ(e.textoExibido(), "1.234.567,50");
    e.ShowSeparator = false;
    EXPECT_EQ(e.textoExibido(), "1234567,50");
}

} // namespace
