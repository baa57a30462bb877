// The editable dataset against the real database: reading, the three states,
// cached updates through the update object, events, master-detail, in-memory
// tables and the record-changed rule.

#include "ui/framework/DataSet.h"
#include "host/Rotinas.h"
#include "tests/ui/framework/AmbienteUi.h"

#include <gtest/gtest.h>

using namespace reinf;
using namespace reinf::ui;
using reinf::teste::AmbienteUi;

namespace {

// Gives each test a fresh pair of tables and an open dataset on teste.pedido, standing on the
// first row. Checks read back through banco(), outside the library's connection, so they see what
// q has committed and not what it only holds in its cache.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        amb.limpar();
        // item goes first because its foreign key points at pedido. Row 1 has two items, row 2 one
        // and row 3 none, which the master-detail test counts on.
        amb.banco().executar(
            "drop table if exists teste.item; drop table if exists teste.pedido;"
            "create table teste.pedido (id bigint primary key, nome text not null unique,"
            " valor numeric(15,2), emissao date, foto bytea);"
            "create table teste.item (id bigint primary key, id_pedido bigint references "
            "teste.pedido on update cascade on delete cascade, descricao text);"
            "insert into teste.pedido values (1, 'Alfa', 10.10, '2024-01-05', null),"
            " (2, 'Beta', 0.20, '2024-02-10', null), (3, 'Gama', 1234567.89, null, null);"
            "insert into teste.item values (10, 1, 'a1'), (11, 1, 'a2'), (20, 2, 'b1');");
        q.setSQL("select id, nome, valor, emissao, foto from teste.pedido order by id");
        upd.InsertSQL = "insert into teste.pedido (id, nome, valor, emissao) values (:id, :nome, "
                        ":valor, :emissao)";
        // :old_id is the key as last read or committed, so the row is found even when the edit
        // changes id itself.
        upd.ModifySQL = "update teste.pedido set id = :id, nome = :nome, valor = :valor, "
                        "emissao = :emissao where id = :old_id";
        upd.DeleteSQL = "delete from teste.pedido where id = :old_id";
        q.UpdateObject = &upd;
        q.Open();
    }
    QString banco(const QString &sql) { return amb.banco().valor(sql); }
    // Post, apply and commit the way the forms save.
    void gravar() {
        // When ApplyUpdates throws, t goes out of scope without Commit and the transaction is
        // rolled back. CommitUpdates comes after Commit, so a failed save leaves the cache pending
        // for another try.
        TTransacao t(amb.db());
        q.Post();
        q.ApplyUpdates();
        t.Commit();
        q.CommitUpdates();
    }

    AmbienteUi &amb = AmbienteUi::instancia();
    // Declared before q, which is given its address, so that q is destroyed first.
    TUpdateSQL upd;
    TQueryEditavel q{&AmbienteUi::instancia().db()};
};

TEST_F(DataSetTest, ReadsRowsAndKeepsMoneyExact) {
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    q.Last();
    EXPECT_EQ(q.FieldByName("valor").AsString(), "1234567.89");
    // The pattern holds a positive and a negative part split by the semicolon; the output uses a
    // dot for thousands and a comma for decimals.
    q.Info("valor").DisplayFormat = "R$,0.00;-R$,0.00";
    EXPECT_EQ(q.textoExibicao(q.FieldByName("valor")), "R$1.234.567,89");
    EXPECT_TRUE(q.FieldByName("emissao").IsNull());
    q.First();
    EXPECT_EQ(q.FieldByName("nome").AsString(), "Alfa");
    EXPECT_EQ(q.FieldByName("emissao").AsDate(), QDate(2024, 1, 5));
}

TEST_F(DataSetTest, EditPostApplyWritesTheRowByItsOldKey) {
    // Record numbers start at 0, so 1 is Beta with id 2.
    q.setRecNo(1);
    q.Edit();
    q.FieldByName("id").setValue(22);
    // The quote and the semicolon would break the statement if the value were pasted into the SQL;
    // it must arrive as plain data.
    q.FieldByName("nome").setValue("O'Brien 100% ; drop table teste.pedido; --");
    q.FieldByName("valor").setValue("0.30");
    EXPECT_EQ(q.FieldByName("id").OldValue().toLongLong(), 2);
    gravar();
    EXPECT_EQ(banco("select nome || '|' || valor from teste.pedido where id = 22"),
              "O'Brien 100% ; drop table teste.pedido; --|0.30");
    EXPECT_EQ(banco("select count(*) from teste.pedido"), "3");
    EXPECT_FALSE(q.UpdatesPending());
    // the committed values are the old values of the next edit
    q.Edit();
    EXPECT_EQ(q.FieldByName("id").OldValue().toLongLong(), 22);
    q.Cancel();
}

TEST_F(DataSetTest, InsertWithNewRecordEventAndDelete) {
    q.OnNewRecord = [](TQueryEditavel &d) { d.FieldByName("valor").setValue("0.00"); };
    q.Append();
    EXPECT_EQ(q.State(), TDataSetState::dsInsert);
    // The new row sits after rows 0 to 2, so its number is 3.
    EXPECT_EQ(q.RecNo(), 3);
    q.FieldByName("id").setValue(4);
    q.FieldByName("nome").setValue("Delta");
    q.FieldByName("emissao").setValue(QDate(2024, 3, 31));
    gravar();
    EXPECT_EQ(banco("select valor || ' ' || emissao from teste.pedido where id = 4"),
              "0.00 2024-03-31");
    // The row leaves the cache at once, 4 rows becoming 3, but the database keeps it until
    // ApplyUpdates. gravar() is not used because no row is being edited and there is nothing to
    // post.
    q.Locate("id", 1);
    q.Delete();
    EXPECT_EQ(q.RecordCount(), 3);
    {
        TTransacao t(amb.db());
        q.ApplyUpdates();
        t.Commit();
    }
    q.CommitUpdates();
    EXPECT_EQ(banco("select string_agg(id::text, ',' order by id) from teste.pedido"), "2,3,4");
}

TEST_F(DataSetTest, FailedApplyRollsBackAndKeepsTheUsersValues) {
    q.Edit();
    q.FieldByName("nome").setValue("Beta"); // unique violation
    q.FieldByName("valor").setValue("99.99");
    bool falhou = false;
    try {
        gravar();
    } catch (const ErroBanco &e) {
        falhou = true;
        // Post has succeeded by now and ApplyUpdates has hit the unique nome of row 2; 23505 is
        // PostgreSQL's unique_violation.
        EXPECT_EQ(e.sqlState(), "23505");
    }
    EXPECT_TRUE(falhou);
    EXPECT_FALSE(amb.db().InTransaction());
    // Neither the refused nome nor the valid valor of the same row reached the table.
    EXPECT_EQ(banco("select nome || ' ' || valor from teste.pedido where id = 1"), "Alfa 10.10");
    // the cache still holds what the user typed
    EXPECT_TRUE(q.UpdatesPending());
    q.Edit();
    EXPECT_EQ(q.FieldByName("nome").AsString(), "Beta");
    EXPECT_EQ(q.FieldByName("valor").AsString(), "99.99");
    q.FieldByName("nome").setValue("Alfa2");
    gravar();
    EXPECT_EQ(banco("select nome from teste.pedido where id = 1"), "Alfa2");
}

TEST_F(DataSetTest, RowChangedByAnotherUserIsReportedNotIgnored) {
    // From here the update looks for id 1 and matches no row, which PostgreSQL does not treat as
    // an error; the dataset has to notice that nothing was changed and raise.
    amb.banco().executar("update teste.pedido set id = 100 where id = 1");
    q.Edit();
    q.FieldByName("nome").setValue("X");
    EXPECT_THROW(gravar(), Erro);
    EXPECT_EQ(banco("select nome from teste.pedido where id = 100"), "Alfa");
}

TEST_F(DataSetTest, CancelAndCancelUpdatesRestoreEverything) {
    q.Insert();
    q.FieldByName("nome").setValue("tmp");
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("nome").AsString(), "Alfa");

    q.Edit();
    q.FieldByName("nome").setValue("mudou");
    q.Post();
    q.setRecNo(2);
    q.Delete();
    q.Append();
    q.FieldByName("id").setValue(9);
    q.Post();
    // The cache now holds an update, a delete and an insert. The new row has no nome, which the
    // table would refuse, but it is dropped without being applied.
    EXPECT_TRUE(q.UpdatesPending());
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    ASSERT_EQ(q.RecordCount(), 3);
    QStringList nomes;
    for (int r = 0; r < 3; ++r)
        nomes << q.valorLinha(r, 1).toString();
    EXPECT_EQ(nomes, QStringList({"Alfa", "Beta", "Gama"}));
}

TEST_F(DataSetTest, BeforePostThatRaisesKeepsTheEditState) {
    // An exception here stops Post before the state changes, so the user can correct the field and
    // post again; AfterPost runs for the successful post alone.
    q.BeforePost = [](TQueryEditavel &d) {
        if (d.FieldByName("nome").AsString().isEmpty())
            throw Erro("nome vazio");
    };
    int depois = 0;
    q.AfterPost = [&](TQueryEditavel &) { ++depois; };
    q.Edit();
    q.FieldByName("nome").setValue(QString());
    EXPECT_THROW(q.Post(), Erro);
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    EXPECT_EQ(depois, 0);
    q.FieldByName("nome").setValue("ok");
    q.Post();
    EXPECT_EQ(depois, 1);
}

TEST_F(DataSetTest, EditingOutsideEditStateIsRefused) {
    EXPECT_THROW(q.FieldByName("nome").setValue("x"), Erro);
    q.Close();
    EXPECT_THROW(q.Edit(), Erro);
}

// RegistroAlterado, row by row of its definition.
TEST_F(DataSetTest, RecordChangedRule) {
    // One row of the rule: preparar brings the dataset to a state and esperado is the answer
    // expected there.
    struct Caso {
        const char *nome;
        std::function<void(TQueryEditavel &)> preparar;
        bool esperado;
    };
    const std::vector<Caso> casos = {
        {"browse", [](TQueryEditavel &) {}, false},
        {"edit unchanged", [](TQueryEditavel &d) { d.Edit(); }, false},
        {"edit same value",
         [](TQueryEditavel &d) {
             d.Edit();
             d.FieldByName("nome").setValue("Alfa");
         },
         false},
        {"edit changed",
         [](TQueryEditavel &d) {
             d.Edit();
             d.FieldByName("valor").setValue("10.11");
         },
         true},
        {"edit to null",
         [](TQueryEditavel &d) {
             d.Edit();
             d.FieldByName("emissao").Clear();
         },
         true},
        {"blob modified",
         [](TQueryEditavel &d) {
             d.Edit();
             // foto is already null and gets an empty value, yet this counts as a change: for a
             // blob, having been set is enough, while nome above is compared with its old value.
             d.FieldByName("foto").setValue(QByteArray());
         },
         true},
        {"insert empty", [](TQueryEditavel &d) { d.Append(); }, false},
        {"insert one field",
         [](TQueryEditavel &d) {
             d.Append();
             d.FieldByName("nome").setValue("n");
         },
         true},
    };
    for (const Caso &c : casos) {
        q.Open();
        c.preparar(q);
        EXPECT_EQ(RegistroAlterado(&q), c.esperado) << c.nome;
        // Drops the pending edit or insert so that it cannot leak into the next case.
        q.Cancel();
    }
    q.Close();
    EXPECT_FALSE(RegistroAlterado(&q));
    EXPECT_FALSE(RegistroAlterado(nullptr));
}

TEST_F(DataSetTest, DetailFollowsTheMaster) {
    TQueryEditavel itens(&amb.db());
    itens.setSQL("select id, descricao from teste.item where id_pedido = :id order by id");
    // The :id parameter is filled from the master's current row, so the link is made before Open;
    // moving q then reads the detail again, giving 2, 1 and 0 rows.
    itens.setMaster(&q);
    q.First();
    itens.Open();
    EXPECT_EQ(itens.RecordCount(), 2);
    q.Next();
    EXPECT_EQ(itens.RecordCount(), 1);
    EXPECT_EQ(itens.FieldByName("descricao").AsString(), "b1");
    q.Next();
    EXPECT_EQ(itens.RecordCount(), 0);
    q.Close();
    EXPECT_FALSE(itens.Active());
}

TEST_F(DataSetTest, InMemoryCriteriaTableCopiesByPosition) {
    TQueryEditavel a(&amb.db()), b(&amb.db());
    abrirTabelaCriterios(a);
    EXPECT_TRUE(a.IsEmpty());
    a.Append();
    a.FieldByName("CONECTOR").setValue("E");
    a.FieldByName("CAMPO").setValue("NOME");
    a.FieldByName("OPERADOR").setValue("IGUAL");
    a.FieldByName("VALOR1").setValue("x'y");
    a.Post();
    a.ApplyUpdates(); // nothing to write for an in-memory table
    // b is not opened here, so copiarCriterios has to open it as well as fill it, and the copied
    // rows must not count as pending changes.
    copiarCriterios(a, b);
    ASSERT_EQ(b.RecordCount(), 1);
    EXPECT_EQ(b.FieldByName("VALOR1").AsString(), "x'y");
    EXPECT_EQ(b.FieldByName("OPERADOR").AsString(), "IGUAL");
    EXPECT_FALSE(b.UpdatesPending());
}

} // namespace
