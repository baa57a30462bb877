/*
 * Gives the widget tests a small database and two screens to exercise the form framework.
 * criarCadastro rebuilds the tables and must run before the list's query is opened. TelaLista
 * holds the query and the statements that write a row back; its button handlers each build a
 * TelaDetalhe on the stack and hand it the list's MainTable. TelaDetalhe binds its editors to
 * MainTable when shown. The counters and the pointer ultimo expose to a test what happened inside.
 */
#pragma once
// A list screen and its record editor as the Reinf screens build them, over a
// table of the test schema (teste.cadastro), for the widget tests.

#include "host/Rotinas.h"
#include "ui/framework/Editores.h"
#include "ui/framework/Formularios.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace reinf::teste {

inline void criarCadastro(BancoTeste &b) {
    // filho goes first because its foreign key would block dropping cadastro. The sequence starts
    // at 100, clear of the fixed ids 1 to 4. The rows cover a quote and a percent sign in the
    // name, and null columns. Row 2 has a child without cascade, so the database refuses to delete
    // it, while the other three can go.
    b.executar("drop table if exists teste.filho; drop table if exists teste.cadastro;"
               "drop sequence if exists teste.sq_cadastro;"
               "create sequence teste.sq_cadastro start 100;"
               "create table teste.cadastro (id bigint primary key, nome text not null unique,"
               " apelido text, valor numeric(15,2), data date, obs text, empresa integer);"
               "create table teste.filho (id bigint primary key, id_cadastro bigint references "
               "teste.cadastro);"
               "insert into teste.cadastro values"
               " (1, 'Alfa Ltda', 'ALFA', 1500.25, '2024-01-10', null, 1),"
               " (2, 'Beta S/A', 'BETA', 20.10, '2024-02-15', 'obs', 1),"
               " (3, 'O''Neil & Cia', null, 300.00, '2024-03-20', null, 2),"
               " (4, '100% Gama', null, null, null, null, 2);"
               "insert into teste.filho values (1, 2);");
}

class TelaDetalhe : public ui::TF_DetailGrid5 {
public:
    // The editors are only created and laid out here; they have no field until FormShow binds
    // them.
    explicit TelaDetalhe(QWidget *pai = nullptr) : TF_DetailGrid5(pai) {
        setWindowTitle("Cadastro");
        auto *f = new QFormLayout(Corpo);
        Edit_Nome = new ui::TDBEdit(Corpo);
        Edit_Nome->setObjectName("Edit_Nome");
        Edit_Apelido = new ui::TDBEdit(Corpo);
        Edit_Apelido->setObjectName("Edit_Apelido");
        Edit_Valor = new ui::TDBCurrencyEdit(Corpo);
        Edit_Valor->setObjectName("Edit_Valor");
        Edit_Data = new ui::TDBDateEdit(Corpo);
        Edit_Data->setObjectName("Edit_Data");
        Memo_Obs = new ui::TDBMemo(Corpo);
        Memo_Obs->setObjectName("Memo_Obs");
        f->addRow("Nome", Edit_Nome);
        f->addRow("Apelido", Edit_Apelido);
        f->addRow("Valor", Edit_Valor);
        f->addRow("Data", Edit_Data);
        f->addRow("Obs", Memo_Obs);
        FirstTabField = Edit_Nome;
        // the exit handler derives the nickname from the name
        Edit_Nome->OnExit = [this] {
            ++saidasNome;
            // Fills only an empty nickname, so one already typed is kept. The text up to the first
            // space is taken in upper case: "Delta Comercial" gives "DELTA", and a name without
            // spaces is taken whole.
            if (MainTable->FieldByName("apelido").IsNull() &&
                !MainTable->FieldByName("nome").IsNull())
                MainTable->FieldByName("apelido").setValue(
                    MainTable->FieldByName("nome").AsString().section(' ', 0, 0).toUpper());
        };
    }
    void FormShow() override {
        ++mostras;
        // A second show finds the editors bound and leaves them alone; mostras is raised before
        // this test, so it counts every show.
        if (Edit_Nome->DataSource() == MainTable)
            return;
        Edit_Nome->ligar(MainTable, "nome");
        Edit_Apelido->ligar(MainTable, "apelido");
        Edit_Valor->ligar(MainTable, "valor");
        Edit_Data->ligar(MainTable, "data");
        Memo_Obs->ligar(MainTable, "obs");
    }
    int mostras = 0;
    ui::TDBEdit *Edit_Nome, *Edit_Apelido;
    ui::TDBCurrencyEdit *Edit_Valor;
    ui::TDBDateEdit *Edit_Data;
    ui::TDBMemo *Memo_Obs;
    // Counts every exit from the name editor, including those that leave the nickname unchanged.
    int saidasNome = 0;
};

class TelaLista : public ui::TF_EntryGrid5 {
public:
    explicit TelaLista(QWidget *pai = nullptr) : TF_EntryGrid5(pai) {
        setWindowTitle("Cadastros");
        MainTable->setSQL("select * from (select id, nome, apelido, valor, data, obs, empresa "
                          "from teste.cadastro where empresa >= :empresa_minima) t\n"
                          "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"id\"");
        // The filter sits inside the subselect: with 1 all four rows pass, with 2 only rows 3 and
        // 4 would.
        MainTable->ParamByName("empresa_minima").setAsFloat(1);
        // empresa is fixed at 1 rather than read from the row, so an inserted record passes the
        // list's minimum of 1.
        UPD_MainTable.InsertSQL =
            "insert into teste.cadastro (id, nome, apelido, valor, data, obs, "
            "empresa) values (:id, :nome, :apelido, :valor, :data, :obs, 1)";
        // The row is found by its key as it was before the edit; id and empresa are not written.
        UPD_MainTable.ModifySQL = "update teste.cadastro set nome = :nome, apelido = :apelido, "
                                  "valor = :valor, data = :data, obs = :obs where id = :old_id";
        UPD_MainTable.DeleteSQL = "delete from teste.cadastro where id = :old_id";
        // the key is taken when the row is posted, so that a new row the user
        // did not touch counts as unchanged
        MainTable->BeforePost = [](ui::TQueryEditavel &d) {
            // An edited row already has its id and keeps it; the first new row after criarCadastro
            // gets 100.
            if (d.FieldByName("id").IsNull())
                d.FieldByName("id").setValue(ProximoValorSequencia("teste.sq_cadastro"));
        };
        auto *lay = new QVBoxLayout(Corpo);
        Grid = new ui::TGrade(Corpo);
        Grid->setObjectName("grdPrincipal");
        Grid->setDataSet(MainTable);
        lay->addWidget(Grid);
        connect(Grid, &ui::TGrade::tituloClicado, this,
                [this](int c) { executar([&] { CliqueTitulo(c); }); });
        resize(800, 500);
    }
    void B_NovoClick() override {
        TelaDetalhe d(this);
        // Valid only during the call below, since d lives on the stack; code that runs while the
        // editor is open reaches it through this pointer.
        ultimo = &d;
        d.NovoRegistro(MainTable);
        ultimo = nullptr;
    }
    void B_AlteraClick() override {
        TelaDetalhe d(this);
        ultimo = &d;
        d.AlteraRegistro(MainTable);
        ultimo = nullptr;
    }
    void B_ExcluiClick() override {
        TelaDetalhe d(this);
        d.ExcluiRegistro(MainTable);
    }
    TelaDetalhe *ultimo = nullptr;
};

} // namespace reinf::teste
