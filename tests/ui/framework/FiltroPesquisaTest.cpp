// The filter dialog and the search dialog against the real database: every
// value is bound, so apostrophes, percent signs and SQL text are searched for
// exactly as typed.

#include "tests/ui/framework/AmbienteUi.h"
#include "tests/ui/framework/Telas.h"
#include "ui/framework/Filtro.h"
#include "ui/framework/Pesquisa.h"

#include <QApplication>
#include <QTest>

using namespace reinf;
using namespace reinf::ui;
using reinf::teste::AmbienteUi;
using reinf::teste::quandoModal;
using reinf::teste::TelaLista;

namespace {

// One line of the filter dialog as plain text. In these cases valor2 is filled only for ENTRE; the
// other operators leave it empty.
struct Criterio {
    QString conector, campo, operador, valor1, valor2;
};

// Each test gets a fresh table and a shown list. filtrar() applies criteria to that list without
// opening the dialog on screen, and ids() reads back what the list then holds.
class Filtros : public ::testing::Test {
protected:
    // The table must exist before the list is shown, because showing it runs its queries. The
    // events are processed so that the list is ready when the test body starts.
    void SetUp() override {
        amb.limpar();
        teste::criarCadastro(amb.banco());
        amb.permissoes(0, 0, 0);
        lista = std::make_unique<TelaLista>();
        lista->show();
        QApplication::processEvents();
    }
    // The ids the list shows after filtering with these criteria.
    QStringList filtrar(const std::vector<Criterio> &criterios, bool *ok = nullptr) {
        // A new dialog for each call, so criteria from an earlier call do not pile up here. The
        // list does persist between calls, which lets a test see one filter replace another.
        TF_FiltroGlobal2 f;
        for (const Criterio &c : criterios) {
            f.Q_Criterio->Append();
            f.Q_Criterio->FieldByName("CONECTOR").setValue(c.conector);
            f.Q_Criterio->FieldByName("CAMPO").setValue(c.campo);
            f.Q_Criterio->FieldByName("OPERADOR").setValue(c.operador);
            f.Q_Criterio->FieldByName("VALOR1").setValue(c.valor1);
            f.Q_Criterio->FieldByName("VALOR2").setValue(c.valor2);
            f.Q_Criterio->Post();
        }
        // The dialog is never executed, so no quandoModal is needed. The result is false when a
        // criterion is refused.
        const bool r = f.aplicar(lista->MainTable);
        if (ok)
            *ok = r;
        return ids();
    }
    // Reads column 0, the id, row by row in the list's order. A comparison with an expected list
    // therefore checks the sorting as well as which rows are there.
    QStringList ids() {
        QStringList l;
        for (int r = 0; r < lista->MainTable->RecordCount(); ++r)
            l << lista->MainTable->valorLinha(r, 0).toString();
        return l;
    }
    // The environment is shared by the tests, so messages and permissions left by one would reach
    // the next if SetUp did not reset them.
    AmbienteUi &amb = AmbienteUi::instancia();
    std::unique_ptr<TelaLista> lista;
};

// The cases run one after another on the same list, so each filter must fully replace the one
// before. The last case, with no criteria, shows that an empty filter brings all four rows back.
TEST_F(Filtros, OperatorsAndValues) {
    struct Caso {
        const char *nome;
        std::vector<Criterio> criterios;
        QStringList esperado;
    };
    // Several values would give other rows if they were read as SQL or as patterns. With "_" as a
    // wildcard, "a_" would match "Alfa Ltda" (an "a" and any character), and the quoted text would
    // be true for every row. Row 1 is dated 10/01/2024, the lower bound of ENTRE, so it appears
    // only if the bound is included.
    const std::vector<Caso> casos = {
        {"IGUAL on text with an apostrophe", {{"E", "nome", "IGUAL", "O'Neil & Cia", ""}}, {"3"}},
        {"CONTENDO a percent sign is literal", {{"E", "nome", "CONTENDO", "0%", ""}}, {"4"}},
        {"CONTENDO an underscore is literal", {{"E", "nome", "CONTENDO", "a_", ""}}, {}},
        {"SQL text is a value", {{"E", "nome", "IGUAL", "x' or '1'='1", ""}}, {}},
        {"IGUAL or CONTENDO",
         {{"E", "nome", "IGUAL", "Alfa Ltda", ""}, {"OU", "apelido", "CONTENDO", "ET", ""}},
         {"1", "2"}},
        {"ENTRE dates is inclusive",
         {{"E", "data", "ENTRE", "10/01/2024", "15/02/2024"}},
         {"1", "2"}},
        {"NULO needs no value", {{"E", "valor", "NULO", "", ""}}, {"4"}},
        {"DENTRO a list of numbers", {{"E", "id", "DENTRO", "1, 3", ""}}, {"1", "3"}},
        {"MAIOR IGUAL on money", {{"E", "valor", "MAIOR IGUAL", "300", ""}}, {"1", "3"}},
        {"INICIADO and FINALIZADO",
         {{"E", "nome", "INICIADO", "Be", ""}, {"E", "nome", "FINALIZADO", "S/A", ""}},
         {"2"}},
        {"DIFERENTE", {{"E", "empresa", "DIFERENTE", "1", ""}}, {"3", "4"}},
        {"no criteria: everything", {}, {"1", "2", "3", "4"}},
    };
    for (const Caso &c : casos) {
        // Starts as false so that a true result must come from aplicar().
        bool ok = false;
        EXPECT_EQ(filtrar(c.criterios, &ok), c.esperado) << c.nome;
        EXPECT_TRUE(ok) << c.nome;
        EXPECT_TRUE(amb.mostradas.empty())
            << c.nome << ": " << amb.textos().join("|").toStdString();
        // Drops the messages of this case, so the check for an empty list of messages judges each
        // case alone.
        amb.limpar();
    }
}

// Follows the SQL text through a parameter, a title click and two filters. The filter must replace
// only its own condition and leave the ordering and the parameter alone.
TEST_F(Filtros, ConditionTextHasOneWhereAndKeepsOrderAndParameters) {
    // Leaves companies from 2 up, which are rows 3 and 4. "Alfa Ltda" and "Beta S/A" also contain
    // an "a", so they would show up below if the parameter were lost.
    lista->MainTable->ParamByName("empresa_minima").setAsFloat(2);
    lista->CliqueTitulo(lista->Grid->colunaDoCampo("nome"));
    // This filter matches nothing and is there to be replaced. If its condition stayed in the
    // query, the next call could not return rows 4 and 3 as expected.
    filtrar({{"E", "nome", "IGUAL", "zzz", ""}});
    EXPECT_EQ(filtrar({{"E", "nome", "CONTENDO", "a", ""}, {"OU", "apelido", "NULO", "", ""}}),
              QStringList({"4", "3"})); // ordered by name; company ≥ 2 kept
    const QString sql = lista->MainTable->SQL();
    EXPECT_EQ(sql.count("WHERE "), 2) << sql.toStdString(); // the query's own and the filter's
    EXPECT_EQ(sql.count("/* Clausula WHERE */"), 1);
    // The value is bound, so it must not appear in the SQL text.
    EXPECT_FALSE(sql.contains("zzz"));
    // The connector OU of the second criterion becomes OR at the start of its own line.
    EXPECT_TRUE(sql.contains("\nOR  "));
    // ORDER BY has to stay behind the new condition, since SQL accepts no WHERE after it.
    EXPECT_TRUE(sql.endsWith("ORDER BY \"nome\""));
    EXPECT_EQ(lista->MainTable->ParamByName("empresa_minima").Value().toDouble(), 2.0);
}

// Starts from a filter that shows only row 1. A refused filter that cleared the old one would show
// four rows, and one that was half applied would change the SQL text kept in antes.
TEST_F(Filtros, RefusedCriteriaLeaveTheListAsItWas) {
    filtrar({{"E", "id", "IGUAL", "1", ""}});
    const QString antes = lista->MainTable->SQL();
    struct Caso {
        Criterio c;
        const char *mensagem;
    };
    // Three kinds of refusal: a day that is not in the calendar, which has its own message; a
    // value that does not fit a number field, even as one item of a list; and a field or operator
    // that is not known. Field names and operators cannot be bound as parameters, so they have to
    // be checked before they enter the SQL.
    const Caso casos[] = {
        {{"E", "data", "IGUAL", "31/02/2024", ""}, "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {{"E", "id", "DENTRO", "1, abc", ""}, "Erro no Critério de Seleção!"},
        {{"E", "valor", "MAIOR", "muito", ""}, "Erro no Critério de Seleção!"},
        {{"E", "nome; drop table teste.cadastro", "IGUAL", "x", ""},
         "Erro no Critério de Seleção!"},
        {{"E", "nome", "IGUAL; drop", "x", ""}, "Erro no Critério de Seleção!"},
    };
    for (const Caso &c : casos) {
        amb.limpar();
        // Starts as true, the opposite of what is expected, so that aplicar() itself must report
        // the refusal.
        bool ok = true;
        EXPECT_EQ(filtrar({c.c}, &ok), QStringList{"1"}) << c.mensagem;
        EXPECT_FALSE(ok);
        EXPECT_EQ(amb.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // Stops the test before index 0 is read from an empty list.
        ASSERT_FALSE(amb.mostradas.empty());
        EXPECT_EQ(amb.mostradas[0].tipo, TMsgDlgType::mtError);
        EXPECT_EQ(lista->MainTable->SQL(), antes);
    }
    // The table still exists with its four rows, so the text in the field name was not run.
    EXPECT_EQ(amb.banco().valor("select count(*) from teste.cadastro"), "4");
}

// The dialog is modal: the key press or click that opens it returns only after it closes. What the
// user does inside must therefore be handed to quandoModal first, and the results are checked
// after the opening call.
TEST_F(Filtros, FilterButtonDrivenByTheUserKeepsItsCriteria) {
    // first use: one criterion typed into the dialog
    quandoModal([](QWidget *w) {
        // The cast is not checked at run time; it relies on the next modal window being the filter
        // dialog.
        auto *f = static_cast<TF_FiltroGlobal2 *>(w);
        QTest::mouseClick(f->B_Insere, Qt::LeftButton);
        ASSERT_EQ(f->linhasVisiveis(), 1);
        EXPECT_EQ(f->linha(0).Operador->currentText(), "IGUAL");
        EXPECT_EQ(f->linha(0).Campo->currentText(), "id"); // the first field
        f->linha(0).Campo->setCurrentText("apelido");
        f->linha(0).Operador->setCurrentText("NULO");
        // NULO compares with nothing, so the value cannot be typed.
        EXPECT_TRUE(f->linha(0).Valor1->isReadOnly());
        QTest::mouseClick(f->B_OK, Qt::LeftButton);
    });
    QTest::keyClick(lista.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(ids(), QStringList({"3", "4"}));
    // The list keeps the criteria in its own Q_Criterio_Filtro2, which is still there after the
    // dialog has gone.
    ASSERT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 1);
    EXPECT_EQ(lista->Q_Criterio_Filtro2->FieldByName("OPERADOR").AsString(), "NULO");

    // second use starts from the kept criterion; Cancel changes nothing
    int linhas = 0;
    quandoModal([&](QWidget *w) {
        auto *f = static_cast<TF_FiltroGlobal2 *>(w);
        // Counted before the insert below, so it shows what was carried over: one line. The line
        // then added is dropped by Cancel, and the list still keeps one criterion.
        linhas = f->linhasVisiveis();
        QTest::mouseClick(f->B_Insere, Qt::LeftButton);
        QTest::mouseClick(f->B_Cancela, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 1);
    EXPECT_EQ(ids(), QStringList({"3", "4"}));
}

// ---------------------------------------------------------------- search

class Pesquisas : public ::testing::Test {
protected:
    // No list form is needed here: the search dialogs take their SQL directly, so only the table
    // has to be ready.
    void SetUp() override {
        amb.limpar();
        teste::criarCadastro(amb.banco());
    }
    AmbienteUi &amb = AmbienteUi::instancia();
    // The aliases serve as the column captions and as the names used to find grid columns. The
    // columns count from 1 in Open(): 1 is the code, 2 the name and 3 the nickname. The fourth,
    // rowid, is PostgreSQL's physical row address and must stay hidden from the user.
    const QString sql =
        "select id \"Código\", nome \"Nome\", apelido \"Apelido\", ctid::text rowid "
        "from teste.cadastro";
};

// Enter behaves in two ways. Exactly one match closes the dialog and Open() returns its code; no
// match or several leave it open, and the handler has to close it with Escape.
TEST_F(Pesquisas, TypedValueFindsRowsExactly) {
    struct Caso {
        const char *nome;
        const char *valor;
        int comparacao; // 1-based position
        const char *modo;
        QVariant esperado; // the single match's code; null when the dialog stays open
        // Compared only where the dialog stays open. After a single match it is already closed and
        // the count is not read.
        int linhas;
    };
    // "alfa" finds row 1 in upper-case mode but nothing in identical mode, because the name is
    // stored as "Alfa Ltda". "A" is in all four names once case is ignored, so the dialog stays
    // open with 4 rows.
    const Caso casos[] = {
        {"lower case with upper-case mode", "alfa", 3, "RadioMaiuscula", 1, 1},
        {"apostrophe", "o'neil", 3, "RadioMaiuscula", 3, 1},
        {"percent sign is literal", "100%", 1, "RadioIdentico", 4, 1},
        {"SQL text finds nothing", "' or 1=1 --", 3, "RadioMaiuscula", QVariant(), 0},
        {"several matches stay open", "A", 3, "RadioMaiuscula", QVariant(), 4},
        {"identical mode is case sensitive", "alfa", 3, "RadioIdentico", QVariant(), 0},
        {"equal", "BETA S/A", 4, "RadioMaiuscula", 2, 1},
    };
    for (const Caso &c : casos) {
        TF_PesquisaGlobal5 p;
        int linhas = -1;
        quandoModal([&](QWidget *) {
            EXPECT_TRUE(p.Word_Search->hasFocus()) << c.nome;
            EXPECT_EQ(p.ComboBox1->currentText(), "Apelido") << c.nome; // 3rd column
            p.ComboBox1->setCurrentText("Nome");
            // The table counts comparisons from 1 and the combo box from 0, so position 3 selects
            // index 2.
            p.ComboBox2->setCurrentIndex(c.comparacao - 1);
            // The button is looked up by its object name, so the text in the table must match that
            // name exactly.
            p.findChild<QRadioButton *>(c.modo)->setChecked(true);
            QTest::keyClicks(p.Word_Search, QString::fromUtf8(c.valor));
            QTest::keyClick(p.Word_Search, Qt::Key_Return);
            // Without this Escape, Open() would not return for the cases that find no row or
            // several.
            if (p.isVisible()) {
                linhas = p.Query->RecordCount();
                QTest::keyClick(&p, Qt::Key_Escape);
            }
        });
        // The three numbers are the column whose value is returned, the column first selected for
        // the search and the comparison first selected, all counted from 1. Here the search starts
        // on column 3, "Apelido".
        const QVariant r = p.Open(sql, 1, 3, 3, TPgStyle::pgWordSearch);
        if (c.esperado.isNull()) {
            EXPECT_TRUE(r.isNull()) << c.nome;
            EXPECT_EQ(linhas, c.linhas) << c.nome;
        } else {
            EXPECT_EQ(r.toLongLong(), c.esperado.toLongLong()) << c.nome;
        }
        EXPECT_TRUE(amb.mostradas.empty()) << c.nome << amb.textos().join("|").toStdString();
        amb.limpar();
    }
}

// Sorts by the same column twice and then searches, so both the title click and the new condition
// must leave one ORDER BY line.
TEST_F(Pesquisas, RowidHiddenOrderKeptAndEnterConfirms) {
    TF_PesquisaGlobal5 p;
    // Both start as true so that the checks fail if the handler never runs.
    bool rowidNaLista = true, rowidVisivel = true;
    QString sqlFinal;
    quandoModal([&](QWidget *) {
        rowidNaLista = p.ComboBox1->findText("rowid", Qt::MatchFixedString) >= 0;
        const int c = p.DBGrid1->colunaDoCampo("rowid");
        // Either no column at all or a hidden one is accepted.
        rowidVisivel = c >= 0 && !p.DBGrid1->cabecalho()->isSectionHidden(c);
        const int nome = p.DBGrid1->colunaDoCampo("Nome");
        p.ordenarPorColuna(nome);
        // The click repeats the sort just made through the method. Here a second click does not
        // reverse the order, which is why the SQL must still end in the bare column name.
        QTest::mouseClick(p.DBGrid1->cabecalho()->viewport(), Qt::LeftButton, {},
                          QPoint(p.DBGrid1->cabecalho()->sectionViewportPosition(nome) + 5, 5));
        p.ComboBox1->setCurrentText("Apelido");
        p.ComboBox2->setCurrentIndex(2); // Contendo
        QTest::keyClicks(p.Word_Search, "a");
        QTest::keyClick(&p, Qt::Key_F3);
        // Read while the dialog is open, before Enter confirms the row.
        sqlFinal = p.Query->SQL();
        // two rows: the first (by name) is current; Enter in the grid confirms it
        p.DBGrid1->vista()->setFocus();
        QTest::keyClick(p.DBGrid1->vista(), Qt::Key_Return);
    });
    // Column 2 is returned, so the result is the name and not the code.
    const QVariant r = p.Open(sql, 2, 1, 3, TPgStyle::pgWordSearch, "Código");
    EXPECT_FALSE(rowidNaLista);
    EXPECT_FALSE(rowidVisivel);
    EXPECT_EQ(sqlFinal.count("\nORDER BY"), 1) << sqlFinal.toStdString();
    EXPECT_TRUE(sqlFinal.endsWith("ORDER BY \"Nome\""));
    EXPECT_EQ(r.toString(), "Alfa Ltda");
}

// A select whose columns carry no width (computed text): each column is made as
// wide as what it shows, but a very long one takes at most most of the grid.
TEST_F(Pesquisas, ColumnsFitWhatTheyShow) {
    TF_PesquisaGlobal5 p;
    int curta = 0, longa = 0, precisa = 0, vista = 0;
    quandoModal([&](QWidget *) {
        QTreeView *v = p.DBGrid1->vista();
        curta = v->columnWidth(p.DBGrid1->colunaDoCampo("Descrição"));
        longa = v->columnWidth(p.DBGrid1->colunaDoCampo("Observação"));
        // The width this text needs in the grid's own font. "O'Neil & Cia" makes a longer text
        // than "Alfa Ltda", so a column that fits its content is at least this wide.
        precisa = v->fontMetrics().horizontalAdvance(
            QStringLiteral("Descrição de Alfa Ltda com texto bem comprido"));
        vista = v->viewport()->width();
        QTest::keyClick(&p, Qt::Key_Escape);
    });
    p.Open("select id \"Código\", 'Descrição de ' || nome || ' com texto bem comprido' "
           "\"Descrição\", repeat('x', 400) \"Observação\" from teste.cadastro",
           1, 1, 3, TPgStyle::pgWordSearch);
    EXPECT_GE(curta, precisa);
    // The limit is three fifths of the visible width, but not below 120 pixels: a view 1000 wide
    // allows 600, and one 100 wide allows 120 instead of 60.
    EXPECT_LE(longa, std::max(120, vista * 3 / 5));
    EXPECT_GT(longa, curta);
}

// Opens the same dialog object twice, first in the style without the search bar and then with it,
// so the first use must leave nothing behind that spoils the second.
TEST_F(Pesquisas, SingleStyleAndCancel) {
    TF_PesquisaGlobal5 p;
    bool barra = true;
    quandoModal([&](QWidget *) {
        barra = p.Panel1->isVisible();
        QTest::keyClick(&p, Qt::Key_Escape);
    });
    EXPECT_TRUE(p.Open(sql, 1, 1, 3, TPgStyle::pgSingle).isNull());
    EXPECT_FALSE(barra);
    // a number column compared with text: the database's error, the dialog stays
    quandoModal([&](QWidget *) {
        p.ComboBox1->setCurrentText("Código");
        p.RadioIdentico->setChecked(true);
        p.ComboBox2->setCurrentIndex(3); // "="
        QTest::keyClicks(p.Word_Search, "abc");
        QTest::keyClick(p.Word_Search, Qt::Key_Return);
        // The variable now has a second use: it tells whether the dialog is still open after the
        // database refused the text.
        barra = p.isVisible();
        p.Word_Search->clear();
        QTest::keyClicks(p.Word_Search, "2");
        QTest::keyClick(p.Word_Search, Qt::Key_Return); // one match: chosen
    });
    EXPECT_EQ(p.Open(sql, 2, 1, 3, TPgStyle::pgWordSearch).toString(), "Beta S/A");
    EXPECT_TRUE(barra);
    // One message in all: the failed search gave it, and the corrected search after it ran without
    // another.
    ASSERT_EQ(amb.mostradas.size(), 1u);
    EXPECT_EQ(amb.mostradas[0].tipo, TMsgDlgType::mtError);
}

// Three related dialogs that end differently: the first picks a single match by itself, the second
// waits for OK, and the third returns a list of marked rows.
TEST_F(Pesquisas, SiblingsKeepRowsAndMarks) {
    TF_PesquisaGlobal g;
    quandoModal([&](QWidget *) {
        QTest::keyClicks(g.Word_Search, "beta");
        QTest::keyClick(g.Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(g.Open(sql, 1, 2, 3, TPgStyle::pgWordSearch).toLongLong(), 2);
    // GetResults counts columns from 0, unlike Open(), so 2 is the third column, the nickname.
    EXPECT_EQ(g.GetResults(2).toString(), "BETA");

    TF_PesquisaGlobal2 p2;
    EXPECT_EQ(p2.comparacoes().first(), "Contendo");
    int linhas = 0;
    quandoModal([&](QWidget *) {
        QTest::keyClicks(p2.Word_Search, "beta");
        QTest::keyClick(p2.Word_Search, Qt::Key_Return);
        linhas = p2.Query->RecordCount();
        QTest::mouseClick(p2.B_OK, Qt::LeftButton); // no automatic pick
    });
    // In this dialog comparison 1 is "Contendo", the first of its own list; in the others that is
    // number 3.
    EXPECT_EQ(p2.Open(sql, 1, 2, 1, TPgStyle::pgWordSearch).toLongLong(), 2);
    EXPECT_EQ(linhas, 1);

    TF_PesquisaGlobal5Report r;
    quandoModal([&](QWidget *) {
        QTest::mouseClick(r.B_SelecionaTodos, Qt::LeftButton);
        // Takes the mark off the second row, "Beta S/A", after all four were marked.
        r.marcas()[1] = false;
        QTest::mouseClick(r.B_OK, Qt::LeftButton);
    });
    const auto escolhidas = r.Abrir(sql, 2, 3);
    // Three of the four rows remain, in their original order. Row 3 therefore moves up to index 1,
    // and [1][1] is its name.
    ASSERT_EQ(escolhidas.size(), 3u);
    EXPECT_EQ(escolhidas[0][1].toString(), "Alfa Ltda");
    EXPECT_EQ(escolhidas[1][1].toString(), "O'Neil & Cia");
}

} // namespace
