// The base forms driven as a user drives them: toolbar clicks, typing, shortcuts
// and the answers to their questions; the database is checked afterwards.

#include "tests/ui/framework/AmbienteUi.h"
#include "tests/ui/framework/Telas.h"
#include "ui/framework/Relatorio.h"

#include <QApplication>
#include <QTest>
#include <iostream>

using namespace reinf;
using namespace reinf::ui;
using reinf::teste::AmbienteUi;
using reinf::teste::quandoModal;
using reinf::teste::TelaDetalhe;
using reinf::teste::TelaLista;

namespace {

// Forms are opened by clicks and keys, with quandoModal acting inside each modal editor.
// Afterwards banco() asks the database directly, so a check does not depend on what the form
// believes it saved.
class Formularios : public ::testing::Test {
protected:
    // The three permission flags refuse insert, update and delete, in that order; 0 allows and 1
    // refuses.
    void SetUp() override {
        amb.limpar();
        teste::criarCadastro(amb.banco());
        amb.permissoes(0, 0, 0);
    }
    // The environment outlives the test, so a right refused here would still be refused in the
    // next one.
    void TearDown() override { amb.permissoes(0, 0, 0); }
    // The list, shown as the host shows it (its own show runs the queries).
    std::unique_ptr<TelaLista> abrirLista() {
        auto l = std::make_unique<TelaLista>();
        l->show();
        QApplication::processEvents();
        return l;
    }
    QString banco(const QString &sql) { return amb.banco().valor(sql); }
    AmbienteUi &amb = AmbienteUi::instancia();
};

// The buttons depend on two things at once, the rights of the user and whether the list has rows.
// The menu items Novo1 and Exclui1 must agree with their buttons.
TEST_F(Formularios, ToolbarFollowsRowsAndPermissions) {
    struct Caso {
        const char *nome;
        bool vazia;
        int noInsert, noDelete;
        bool novo, altera, exclui, imprime;
    };
    // An empty list turns off edit, delete and print but still allows a new record. A refused
    // right turns off just its own button. The right to update is left allowed here, as it does
    // not affect this toolbar.
    const Caso casos[] = {
        {"rows, all allowed", false, 0, 0, true, true, true, true},
        {"empty list", true, 0, 0, true, false, false, false},
        {"no insert", false, 1, 0, false, true, true, true},
        {"no delete", false, 0, 1, true, true, false, true},
        {"empty, no insert", true, 1, 0, false, false, false, false},
    };
    for (const Caso &c : casos) {
        amb.permissoes(c.noInsert, 0, c.noDelete);
        // The child rows go first because they refer to the main table, and the database would
        // refuse the other order. The other branch rebuilds the rows that an earlier case deleted.
        if (c.vazia)
            amb.banco().executar("delete from teste.filho; delete from teste.cadastro");
        else
            teste::criarCadastro(amb.banco());
        auto l = abrirLista();
        EXPECT_EQ(l->B_Novo->isEnabled(), c.novo) << c.nome;
        EXPECT_EQ(l->B_Altera->isEnabled(), c.altera) << c.nome;
        EXPECT_EQ(l->B_Exclui->isEnabled(), c.exclui) << c.nome;
        EXPECT_EQ(l->B_Print->isEnabled(), c.imprime) << c.nome;
        EXPECT_EQ(l->Novo1->isEnabled(), c.novo) << c.nome;
        EXPECT_EQ(l->Exclui1->isEnabled(), c.exclui) << c.nome;
    }
}

// Ctrl+S does not move the focus the way a click elsewhere would, so the form has to run the exit
// handler of the field being edited before it saves, and run it just once.
TEST_F(Formularios, NewRecordSavedWithCtrlSRunsTheExitHandlerOnce) {
    auto l = abrirLista();
    int saidas = -1;
    quandoModal([&](QWidget *w) {
        auto *d = static_cast<TelaDetalhe *>(w);
        EXPECT_EQ(d->MainTable->State(), TDataSetState::dsInsert);
        d->Edit_Nome->setFocus();
        QTest::keyClicks(d->Edit_Nome, "Delta Comercial");
        d->Edit_Valor->setFocus();
        QTest::keyClicks(d->Edit_Valor, "1.234,56");
        d->Edit_Nome->setFocus(); // the cursor is back in the name when saving
        // Takes the count so far, so that the difference after saving leaves out the exits caused
        // by moving between the fields above.
        saidas = d->saidasNome;
        QTest::keyClick(d, Qt::Key_S, Qt::ControlModifier);
        saidas = d->saidasNome - saidas;
    });
    QTest::mouseClick(l->B_Novo, Qt::LeftButton);
    EXPECT_EQ(saidas, 1);
    // "1.234,56" is stored as 1234.56. Neither the code 100 nor the nickname DELTA was typed, so
    // both must be filled in during the save.
    EXPECT_EQ(
        banco("select id || '|' || nome || '|' || apelido || '|' || valor from teste.cadastro "
              "where nome like 'Delta%'"),
        "100|Delta Comercial|DELTA|1234.56");
    EXPECT_EQ(l->MainTable->RecordCount(), 5);
    EXPECT_EQ(l->MainTable->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join("\n").toStdString();
}

// First closes an untouched new record, then one with text in it. Only the second may ask, and
// neither may leave a row in the list or in the table.
TEST_F(Formularios, CloseQuestionOnlyWhenSomethingWasTyped) {
    auto l = abrirLista();
    // opened and closed unchanged: no question
    quandoModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    QTest::mouseClick(l->B_Novo, Qt::LeftButton);
    EXPECT_TRUE(amb.mostradas.empty());
    EXPECT_EQ(l->MainTable->RecordCount(), 4);

    // typed: the question; Cancel keeps the editor open with the text, then No
    amb.respostas = {TModalResult::mrCancel, TModalResult::mrNo};
    bool aindaAberto = false;
    QString texto;
    // The prepared answers are used in order. Escape gets Cancel, so the editor stays open; B_Sair
    // then gets No, which closes it and drops the text.
    quandoModal([&](QWidget *w) {
        auto *d = static_cast<TelaDetalhe *>(w);
        d->Edit_Nome->setFocus();
        QTest::keyClicks(d->Edit_Nome, "Temporario");
        QTest::keyClick(d, Qt::Key_Escape);
        aindaAberto = d->isVisible();
        texto = d->Edit_Nome->text();
        QTest::mouseClick(d->B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(l->B_Novo, Qt::LeftButton);
    EXPECT_TRUE(aindaAberto);
    EXPECT_EQ(texto, "Temporario");
    ASSERT_EQ(amb.mostradas.size(), 2u);
    EXPECT_EQ(amb.mostradas[0].texto, "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(amb.mostradas[0].botoes, mbYes | mbNo | mbCancel);
    EXPECT_EQ(banco("select count(*) from teste.cadastro"), "4");
    EXPECT_EQ(l->MainTable->RecordCount(), 4);
}

// A save that the database refuses must end its transaction, keep the editor open and keep every
// typed value, so that correcting one field is enough to save again.
TEST_F(Formularios, FailedSaveRollsBackAndKeepsTheTypedValues) {
    auto l = abrirLista();
    // The editor works on the current row of the list, so this decides which record is changed.
    l->MainTable->Locate("id", 1);
    bool editando = false;
    QString nome;
    quandoModal([&](QWidget *w) {
        auto *d = static_cast<TelaDetalhe *>(w);
        d->Edit_Nome->setFocus();
        d->Edit_Nome->selectAll();
        QTest::keyClicks(d->Edit_Nome, "Beta S/A"); // taken by another row
        d->Edit_Valor->setFocus();
        d->Edit_Valor->selectAll();
        QTest::keyClicks(d->Edit_Valor, "77,70");
        QTest::mouseClick(d->B_Grava, Qt::LeftButton);
        // Read between the two saves, while the first has failed and the record is still being
        // edited.
        editando = d->isVisible() && d->MainTable->State() == TDataSetState::dsEdit;
        nome = d->MainTable->FieldByName("nome").AsString();
        // the user corrects the name and saves again
        d->Edit_Nome->setFocus();
        d->Edit_Nome->selectAll();
        QTest::keyClicks(d->Edit_Nome, "Alfa Nova");
        QTest::mouseClick(d->B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(l->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(editando);
    EXPECT_EQ(nome, "Beta S/A");
    ASSERT_FALSE(amb.mostradas.empty());
    EXPECT_EQ(amb.mostradas[0].tipo, TMsgDlgType::mtError);
    EXPECT_FALSE(amb.db().InTransaction());
    // The value 77,70 was typed only before the failed save. Finding it here shows that it was
    // kept and went out with the corrected name.
    EXPECT_EQ(banco("select nome || '|' || valor from teste.cadastro where id = 1"),
              "Alfa Nova|77.70");
}

// Three attempts: refused by the user, accepted, and refused by the database. The last must put
// the row back in the list as well as roll back the transaction.
TEST_F(Formularios, DeleteAsksAndRollsBackOnError) {
    auto l = abrirLista();
    l->MainTable->Locate("id", 3);
    amb.respostas = {TModalResult::mrNo};
    QTest::mouseClick(l->B_Exclui, Qt::LeftButton);
    EXPECT_EQ(amb.textos(), QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(banco("select count(*) from teste.cadastro"), "4");

    amb.limpar(); // Yes
    QTest::keyClick(l.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(banco("select count(*) from teste.cadastro where id = 3"), "0");
    EXPECT_EQ(l->MainTable->RecordCount(), 3);

    // row 2 is referenced by another table: the database refuses
    amb.limpar();
    l->MainTable->Locate("id", 2);
    QTest::mouseClick(l->B_Exclui, Qt::LeftButton);
    // The question comes first and the database error second, so the error is at index 1.
    ASSERT_EQ(amb.mostradas.size(), 2u);
    EXPECT_EQ(amb.mostradas[1].tipo, TMsgDlgType::mtError);
    EXPECT_FALSE(amb.db().InTransaction());
    EXPECT_EQ(banco("select count(*) from teste.cadastro where id = 2"), "1");
    EXPECT_EQ(l->MainTable->RecordCount(), 3);
    // A delete left waiting in the dataset would be sent again with the next save, so it has to be
    // undone too.
    EXPECT_FALSE(l->MainTable->UpdatesPending());
    EXPECT_TRUE(l->MainTable->Locate("id", 2));
}

// The first sort comes from a real click on the header and the second from the method. The order
// line must be replaced each time and not added again.
TEST_F(Formularios, TitleClickTwiceKeepsOneOrderLine) {
    auto l = abrirLista();
    const int colNome = l->Grid->colunaDoCampo("nome");
    QTest::mouseClick(l->Grid->cabecalho()->viewport(), Qt::LeftButton, {},
                      QPoint(l->Grid->cabecalho()->sectionViewportPosition(colNome) + 5, 5));
    l->CliqueTitulo(colNome);
    EXPECT_EQ(l->MainTable->SQL().count("\nORDER BY"), 1);
    EXPECT_EQ(l->MainTable->SQL().count("/* Clausula WHERE */"), 1);
    EXPECT_TRUE(l->MainTable->SQL().endsWith("ORDER BY \"nome\""));
    QStringList nomes;
    for (int r = 0; r < l->MainTable->RecordCount(); ++r)
        nomes << l->MainTable->valorLinha(r, 1).toString();
    EXPECT_EQ(nomes, QStringList({"100% Gama", "Alfa Ltda", "Beta S/A", "O'Neil & Cia"}));
    // the view that shows the order toggles the direction
    l->CliqueTituloCxGrid(l->Grid, colNome);
    // The order had no direction yet, so the first toggle gives DESC and the next one ASC.
    EXPECT_TRUE(l->MainTable->SQL().endsWith("ORDER BY \"nome\" DESC"));
    l->CliqueTituloCxGrid(l->Grid, colNome);
    EXPECT_TRUE(l->MainTable->SQL().endsWith("ORDER BY \"nome\" ASC"));
}

// Without the update right the editor opens with its controls disabled. The form object is then
// used again for a new record, so the disabled state must be undone and not stay with the form.
TEST_F(Formularios, UserWithoutUpdateRightGetsAReadOnlyEditor) {
    amb.permissoes(0, 1, 0);
    auto l = abrirLista();
    EXPECT_TRUE(l->B_Altera->isEnabled()); // the list does not refuse it
    TelaDetalhe d(l.get());
    // Each starts with the opposite of the expected value, so a handler that never ran would be
    // noticed.
    bool grava = true, novo = true, sair = false;
    quandoModal([&](QWidget *) {
        grava = d.B_Grava->isEnabled();
        novo = d.B_Novo->isEnabled();
        // Exit has to stay enabled, or the user could not leave by the toolbar.
        sair = d.B_Sair->isEnabled();
        d.Edit_Nome->setFocus();
        QTest::keyClicks(d.Edit_Nome, "x");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    d.AlteraRegistro(l->MainTable);
    EXPECT_FALSE(grava);
    EXPECT_FALSE(novo);
    EXPECT_TRUE(sair);
    EXPECT_TRUE(amb.mostradas.empty()); // nothing asked, nothing saved
    // The form remembers the controls it changed so that it can restore them. The count falls back
    // to 0 when the new record is opened below.
    EXPECT_GE(d.SavedObjectsCount(), 4);
    EXPECT_EQ(banco("select nome from teste.cadastro where id = 1"), "Alfa Ltda");
    EXPECT_EQ(l->MainTable->State(), TDataSetState::dsBrowse);
    // the same form object used for a new record is editable again
    amb.permissoes(0, 0, 0);
    quandoModal([&](QWidget *) {
        grava = d.B_Grava->isEnabled();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    d.NovoRegistro(l->MainTable);
    EXPECT_TRUE(grava);
    EXPECT_EQ(d.SavedObjectsCount(), 0);
}

// Adds far more buttons than a normal screen has, to show that the list of remembered controls
// grows as needed.
TEST_F(Formularios, ReadOnlyStateHasNoControlLimit) {
    amb.permissoes(0, 1, 0);
    auto l = abrirLista();
    TelaDetalhe d(l.get());
    std::vector<QToolButton *> botoes;
    for (int i = 0; i < 600; ++i) {
        // The form body owns the buttons. The vector holds plain pointers, which are valid for as
        // long as the form lives.
        auto *b = new QToolButton(d.Corpo);
        b->setObjectName(QStringLiteral("SpB_%1").arg(i));
        botoes.push_back(b);
    }
    quandoModal([&](QWidget *) { QTest::keyClick(&d, Qt::Key_Escape); });
    d.AlteraRegistro(l->MainTable);
    // Counted after the editor has closed: the controls stay disabled until the form is used
    // again.
    int habilitados = 0;
    for (auto *b : botoes)
        habilitados += b->isEnabled();
    EXPECT_EQ(habilitados, 0);
    // More than 600, because the form's own controls are remembered along with the added buttons.
    EXPECT_GT(d.SavedObjectsCount(), 600);
}

// Enter has three meanings: in a plain edit it moves to the next field, in a memo it adds a line,
// and in a grid it moves the selected column.
TEST_F(Formularios, EnterMovesFocusAndGridColumns) {
    auto l = abrirLista();
    TelaDetalhe d(l.get());
    QWidget *depoisNome = nullptr, *noMemo = nullptr;
    int colunaAntes = -1, colunaDepois = -1, colunaVolta = -1;
    ui::TGrade *g = nullptr;
    amb.respostas = {TModalResult::mrNo}; // the memo got a line: do not save it
    quandoModal([&](QWidget *) {
        d.Edit_Nome->setFocus();
        QTest::keyClick(d.Edit_Nome, Qt::Key_Return);
        depoisNome = QApplication::focusWidget();
        d.Memo_Obs->setFocus();
        QTest::keyClick(d.Memo_Obs, Qt::Key_Return);
        noMemo = QApplication::focusWidget();
        // an inner grid: the selected column moves right and wraps
        g = new ui::TGrade(d.Corpo);
        g->setDataSet(l->MainTable);
        d.Corpo->layout()->addWidget(g);
        g->show();
        g->vista()->setFocus();
        g->setColunaSelecionada(0);
        colunaAntes = g->colunaSelecionada();
        QTest::keyClick(g->vista(), Qt::Key_Return);
        colunaDepois = g->colunaSelecionada();
        // Starts from the last column, where one step right must return to column 0.
        g->setColunaSelecionada(g->ColumnCount() - 1);
        QTest::keyClick(g->vista(), Qt::Key_Return);
        colunaVolta = g->colunaSelecionada();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    d.NovoRegistro(l->MainTable);
    EXPECT_EQ(depoisNome, d.Edit_Apelido);
    EXPECT_EQ(noMemo, d.Memo_Obs);
    EXPECT_EQ(d.Memo_Obs->toPlainText(),
              QString()); // the memo got its line break, then Esc cancelled
    EXPECT_EQ(colunaAntes, 0);
    EXPECT_EQ(colunaDepois, 1);
    EXPECT_EQ(colunaVolta, 0);
}

// Unlike the missing update right, a consultation is undone as soon as the form closes, so the
// same object can save again afterwards.
TEST_F(Formularios, ConsultationDisablesSavingOnlyWhileOpen) {
    auto l = abrirLista();
    TelaDetalhe d(l.get());
    bool grava = true;
    quandoModal([&](QWidget *) {
        // Joined with "or", so the result is false only if both the button and the menu item are
        // disabled.
        grava = d.B_Grava->isEnabled() || d.Grava1->isEnabled();
        d.close();
    });
    d.ConsultaRegistro(l->MainTable);
    EXPECT_FALSE(grava);
    EXPECT_TRUE(d.B_Grava->isEnabled());
    EXPECT_TRUE(d.Novo1->isEnabled());
}

TEST_F(Formularios, PrintBuildsTheListingOfTheGrid) {
    auto l = abrirLista();
    QString titulo;
    int paginas = 0;
    size_t colunas = 0;
    // The hook receives the finished report, so its title and sizes are copied out here and
    // checked after the key press returns.
    l->mostrarListagem = [&](TF_Listagem5 &r) {
        titulo = r.QRLabelTitulo->Texto;
        paginas = r.paginas();
        colunas = r.colunas().size();
    };
    QTest::keyClick(l.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(titulo, "Listagem Cadastros");
    EXPECT_EQ(paginas, 1);
    // The report must have one column for each column of the grid.
    EXPECT_EQ(colunas, size_t(l->Grid->ColumnCount()));
}

} // namespace

namespace {

// The data-aware editors one by one, typed into as a user types.
TEST_F(Formularios, EditorsWriteTheirFields) {
    // Five editors are bound to one dataset in a plain window. They write to the record when they
    // lose the focus or are clicked, and two of them share a field, so each must also follow
    // changes made by the other.
    auto l = abrirLista();
    TQueryEditavel *t = l->MainTable;
    t->Info("apelido").EditMask = "000.000.000\\-00;0;_";
    // The lookup rows are constants in the query, so this list needs no table of its own.
    TQueryEditavel empresas(&amb.db());
    empresas.setSQL("select 1 as codigo, 'Matriz' as nome union all select 2, 'Filial' order by 1");
    empresas.Open();
    QDialog janela;
    auto *lay = new QVBoxLayout(&janela);
    auto *cpf = new TDBEdit(&janela);
    auto *data = new TDBDateEdit(&janela);
    auto *empresa = new TDBLookupComboBox(&janela);
    auto *marca = new TDBCheckBox("Marcado", &janela);
    auto *valor = new TDBCurrencyEdit(&janela);
    for (QWidget *w : std::initializer_list<QWidget *>{cpf, data, empresa, marca, valor})
        lay->addWidget(w);
    cpf->ligar(t, "apelido");
    data->ligar(t, "data");
    // Gives the combo its codes and names before it is bound, so it can turn the field's code into
    // a name.
    empresa->setLista(&empresas, "codigo", "nome");
    empresa->ligar(t, "empresa");
    // The check box stands for two company codes and not for true and false. Row 1 has company 1,
    // so the box starts unchecked while the combo, on the same field, shows "Matriz".
    marca->ValueChecked = 2;
    marca->ValueUnchecked = 1;
    marca->ligar(t, "empresa");
    valor->ligar(t, "valor");
    janela.show();
    // The window is not modal, so it is made active by hand; the editors need an active window to
    // gain and lose the focus.
    QApplication::setActiveWindow(&janela);
    t->Locate("id", 1);
    EXPECT_EQ(empresa->currentText(), "Matriz");
    EXPECT_FALSE(marca->isChecked());
    EXPECT_EQ(valor->text(), "1.500,25");

    cpf->setFocus();
    QTest::keyClicks(cpf, "12345678901");
    EXPECT_EQ(t->State(), TDataSetState::dsEdit); // typing starts the edit
    data->setFocus();
    EXPECT_EQ(t->FieldByName("apelido").AsString(), "12345678901"); // digits only
    data->selectAll();
    QTest::keyClicks(data, "31/02/2024");
    // Leaving the date editor is what checks the text. The impossible date gives the message and
    // the field keeps the date of row 1.
    valor->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(amb.textos(), QStringList{"Data Inválida!\n\rFormato válido : DD/MM/AAAA"});
    EXPECT_EQ(t->FieldByName("data").AsDate(), QDate(2024, 1, 10)); // unchanged
    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, "29/02/2024");
    valor->setFocus();
    valor->selectAll();
    QTest::keyClicks(valor, "0,1");
    marca->setFocus();
    EXPECT_EQ(t->FieldByName("data").AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(t->FieldByName("valor").AsString(), "0.10");
    marca->click();
    EXPECT_EQ(t->FieldByName("empresa").AsInteger(), 2);
    EXPECT_EQ(empresa->currentText(), "Filial"); // the combo follows the field
    empresa->setCurrentIndex(0);
    // Qt sends activated only when the user picks an item, not when code sets the index, so the
    // signal is sent by hand to imitate the choice.
    emit empresa->activated(0);
    EXPECT_EQ(t->FieldByName("empresa").AsInteger(), 1);
    EXPECT_FALSE(marca->isChecked());
    t->Post();
    EXPECT_EQ(cpf->text(), "123.456.789-01");
    {
        // Post leaves the change waiting in the dataset, and ApplyUpdates sends it to the database
        // inside this transaction.
        TTransacao tr(amb.db());
        t->ApplyUpdates();
        tr.Commit();
    }
    // Comes after the commit, so the waiting changes are let go only once the database has them
    // for good.
    t->CommitUpdates();
    EXPECT_EQ(
        banco("select apelido || '|' || data || '|' || valor from teste.cadastro where id = 1"),
        "12345678901|2024-02-29|0.10");
}

// exec() blocks until the form closes, so the size grip is read and Escape is sent from the
// handler. Without that key the test would wait forever.
TEST_F(Formularios, SingleFormClosesWithEscape) {
    TF_Single_Form5 f;
    bool redimensiona = false;
    quandoModal([&](QWidget *) {
        redimensiona = f.isSizeGripEnabled();
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    f.exec();
    EXPECT_TRUE(redimensiona);
    EXPECT_FALSE(f.isVisible());
    // The "&" marks the letter used with Alt as a shortcut and is not shown to the user.
    EXPECT_EQ(f.B_Sair->text(), "&Sair");
    EXPECT_EQ(f.B_Sair->toolTip(), "Fechar a tela");
}

} // namespace
