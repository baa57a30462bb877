// The database component against a real PostgreSQL: statement text handling,
// typed binds, fields, transactions, procedures and connection failures.

#include "host/Banco.h"
#include "host/DataModule.h"
#include "tests/support/BancoTeste.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace reinf;
using reinf::teste::BancoTeste;

namespace {

// Checks the query layer from plain text rewriting up to a live session. The parameterised cases
// feed prepararSql with no connection, while the fixture tests open a libpq connection per test,
// lend it to a TDatabase through anexar and run TQuery, TTransacao and TStoredProc over it.
// Outcomes such as committed rows are read back through BancoTeste's valor rather than through db.
// The closing tests build their own TDatabase or data module, because they cover refused handles
// and connecting by parameters.
struct CasoSql {
    const char *entrada;
    const char *saida;
    // Expected names, upper-cased and in order of first appearance, so position i here belongs to
    // $(i+1): ":a, :B, :a" gives {"A", "B"} and the text "$1, $2, $1".
    QStringList nomes;
};

class PrepararSql : public ::testing::TestWithParam<CasoSql> {};

// The one check of names joined into statements (tables, columns, sequences,
// stored routines and their parameters).
TEST(IdentificadorSql, NomesAceitosERecusados) {
    const struct {
        const char *nome;
        // Bounds the dot-separated parts: "esquema.p_id" has two and fails with 1. Each part must
        // also be a name by itself, so "a..b" fails with 3 because its middle part is empty.
        int partes;
        bool valido;
    } casos[] = {
        {"empresa", 1, true},
        {"dravo_fis.empresa", 2, true},
        {"DRAVO_FIS.PKG_REINF_APURACAO.apurar", 3, true},
        {"dravo_fis.pkg.rotina", 2, false}, // too many parts
        {"sq_reinf$1", 1, true},
        {"1tabela", 1, false},
        {"", 1, false},
        {"a..b", 3, false},
        {"empresa; drop table x", 3, false},
        {"empresa--", 1, false},
        {"emp resa", 1, false},
        {"x' or '1'='1", 1, false},
        {"p_id", 1, true},
        {"esquema.p_id", 1, false},
    };
    // The rows share one EXPECT line, so the streamed name is what tells which row failed.
    for (const auto &c : casos)
        EXPECT_EQ(identificadorSqlValido(QString::fromUtf8(c.nome), c.partes), c.valido) << c.nome;
}

TEST_P(PrepararSql, TrocaSoOsParametros) {
    const auto &c = GetParam();
    const SqlPreparado p = prepararSql(QString::fromUtf8(c.entrada));
    // The text alone would not show names listed in the wrong order, and a wrong order would bind
    // values to the wrong $n; hence the second comparison.
    EXPECT_EQ(p.sql.toStdString(), std::string(c.saida));
    EXPECT_EQ(p.nomes, c.nomes);
}

// A colon counts as a parameter only in plain statement text. Literals, quoted identifiers,
// comments, dollar-quoted bodies and the :: cast pass through untouched. A line comment ends at
// its newline, so :d after it is still replaced, and upper-casing must handle non-ASCII letters,
// as :ação shows.
INSTANTIATE_TEST_SUITE_P(
    Casos, PrepararSql,
    ::testing::Values(CasoSql{"select * from t where a = :a and b = :B and c = :a",
                              "select * from t where a = $1 and b = $2 and c = $1",
                              {"A", "B"}},
                      CasoSql{"select ':x', \"col:y\" from t where z = :z",
                              "select ':x', \"col:y\" from t where z = $1",
                              {"Z"}},
                      CasoSql{"select 'it''s :a' , :b", "select 'it''s :a' , $1", {"B"}},
                      CasoSql{"select a::text from t -- :c\nwhere d = :d",
                              "select a::text from t -- :c\nwhere d = $1",
                              {"D"}},
                      CasoSql{"select /* :e */ :f", "select /* :e */ $1", {"F"}},
                      CasoSql{"DO $$ BEGIN x := :y; END $$", "DO $$ BEGIN x := :y; END $$", {}},
                      CasoSql{"select $tag$ :a $tag$, :b", "select $tag$ :a $tag$, $1", {"B"}},
                      CasoSql{
                          "select x from t where k = :1", "select x from t where k = $1", {"1"}},
                      CasoSql{"select :ação", "select $1", {"AÇÃO"}}));

class BancoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        conexao = BancoTeste::instancia().conectar();
        db.anexar(conexao.get());
    }
    // Runs before the members are destroyed, so db lets go of the handle while conexao still holds
    // it.
    void TearDown() override { db.desanexar(); }
    // Uses a fresh TQuery per statement and lets its exception pass, so tests can expect a server
    // error directly from this call.
    void sql(const QString &s) {
        TQuery q(&db);
        q.setSQL(s);
        q.ExecSQL();
    }
    reinf::teste::Conexao conexao;
    TDatabase db;
};

TEST_F(BancoFixture, ValoresTipadosVoltamIguais) {
    sql("create temp table tipos (n numeric(15,2), i bigint, d timestamp, dt date, t text, b "
        "bytea)");
    TQuery ins(&db);
    ins.setSQL("insert into tipos values (:n, :i, :d, :dt, :t, :b)");
    // The explicit length is needed because the first byte is zero: without it the array would end
    // up empty. The last two bytes imitate the \x prefix of PostgreSQL's hexadecimal bytea text,
    // so data and encoding could be confused.
    const QByteArray binario("\x00\x01\xff'\\x", 6);
    // Quote, semicolon, comment mark and percent sign would change the statement if the value were
    // pasted into it; as a bind it has to come back unchanged.
    const QString texto = QStringLiteral("O'Brien; drop table tipos; -- 100% ação");
    ins.ParamByName("n").setAsFloat(1234567890123.45);
    // A double bound to a bigint column. The value is far below 2^53, so the double holds it
    // exactly and it must arrive as a whole number.
    ins.ParamByName("i").setAsFloat(9007199254740.0);
    ins.ParamByName("d").setAsDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123)));
    // The target column is a date, so the 10:00 is dropped and only 2023-09-01 is compared later.
    ins.ParamByName("dt").setAsDateTime(QDateTime(QDate(2023, 9, 1), QTime(10, 0)));
    ins.ParamByName("t").setAsString(texto);
    ins.ParamByName("b").setAsBlob(binario);
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);

    TQuery q(&db);
    // The server folds N to n, and the lookups below mix cases, so field names must match without
    // regard to case.
    q.setSQL("select N, i, d, dt, t, b, null::text as nulo from tipos");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("n").AsString(), "1234567890123.45"); // exact text of numeric
    EXPECT_DOUBLE_EQ(q.FieldByName("N").AsFloat(), 1234567890123.45);
    EXPECT_EQ(q.FieldByName("I").AsInteger(), 9007199254740LL);
    EXPECT_EQ(q.FieldByName("d").AsDateTime(),
              QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123)));
    EXPECT_EQ(q.FieldByName("DT").AsDate(), QDate(2023, 9, 1));
    EXPECT_EQ(q.FieldByName("t").AsString(), texto);
    EXPECT_EQ(q.FieldByName("b").AsBytes(), binario);
    // A null reads as "", 0 or an invalid date depending on the accessor; IsNull is what separates
    // it from a real empty or zero value.
    EXPECT_TRUE(q.FieldByName("nulo").IsNull());
    EXPECT_EQ(q.FieldByName("nulo").AsString(), "");
    EXPECT_EQ(q.FieldByName("nulo").AsFloat(), 0);
    EXPECT_FALSE(q.FieldByName("nulo").AsDateTime().isValid());
    // Two ways to look up a column: FindField answers a missing one with a null pointer,
    // FieldByName throws.
    EXPECT_EQ(q.FindField("inexistente"), nullptr);
    EXPECT_THROW(q.FieldByName("inexistente"), Erro);
}

TEST_F(BancoFixture, NomeRepetidoLigaUmaVezEParametroDesconhecidoFalha) {
    TQuery q(&db);
    // The name must end before the :: cast, and :v and :V are one parameter, so the single value
    // 21 is used twice and gives 42.
    q.setSQL("select :v::int + :V::int as soma");
    EXPECT_EQ(q.ParamCount(), 1);
    // A leading colon in the requested name is accepted.
    q.ParamByName(":v").setAsInteger(21);
    q.Open();
    EXPECT_EQ(q.FieldByName("SOMA").AsInteger(), 42);
    EXPECT_THROW(q.ParamByName("outro"), Erro);
}

TEST_F(BancoFixture, ChaveNumericaUsaOIndice) {
    sql("create temp table grande (id bigint primary key, v text)");
    sql("insert into grande select g, 'x' from generate_series(1, 20000) g");
    sql("analyze grande");
    TQuery q(&db);
    q.setSQL("explain select v from grande where id = :id");
    // The key is set as a double on purpose. Sent to the server as a floating-point value, it
    // would force a comparison in double precision and the bigint primary key index could not
    // serve it.
    q.ParamByName("id").setAsFloat(1234);
    q.Open();
    QString plano;
    // EXPLAIN returns one text row per plan line, so the lines are joined before searching.
    // "Index" alone is looked for, which leaves the planner free to choose the kind of index scan.
    for (q.First(); !q.Eof(); q.Next())
        plano += q.Fields(0).AsString() + "\n";
    EXPECT_TRUE(plano.contains("Index")) << plano.toStdString();
}

TEST_F(BancoFixture, NavegacaoPercorreTodasAsLinhas) {
    TQuery q(&db);
    q.setSQL("select g from generate_series(1, 5) g order by g");
    q.Open();
    int soma = 0, n = 0;
    // Rows are counted as well as summed: 1+2+3+4+5 is 15 over 5 rows, so a skipped or repeated
    // row shows up in the count.
    for (q.First(); !q.Eof(); q.Next(), ++n)
        soma += int(q.Fields(0).AsInteger());
    EXPECT_EQ(n, 5);
    EXPECT_EQ(soma, 15);
    // The loop left the cursor past the end; Last must bring it back onto a row.
    q.Last();
    EXPECT_EQ(q.Fields(0).AsInteger(), 5);
    // The same query takes new text while its previous result is still open, and the empty result
    // must replace the five old rows.
    q.setSQL("select 1 where false");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
}

TEST_F(BancoFixture, TransacaoIniciaSoSeNenhumaAtivaEDesfazSemCommit) {
    sql("create table trans (v int)");
    {
        TTransacao t(db);
        EXPECT_TRUE(t.Iniciou());
        sql("insert into trans values (1)");
        // a nested frame joins the active transaction and does not end it
        {
            TTransacao interna(db);
            EXPECT_FALSE(interna.Iniciou());
            sql("insert into trans values (2)");
            // Has no effect on the server, as the outer frame owns the transaction. Had it
            // committed, the count after the outer block would be 2 instead of 0.
            interna.Commit();
        }
        EXPECT_TRUE(db.InTransaction());
    } // no commit: rolled back
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(BancoTeste::instancia().valor("select count(*) from trans"), "0");

    {
        // A new frame must start normally after the rollback; only the row with 3 is kept, hence
        // the count of 1.
        TTransacao t(db);
        sql("insert into trans values (3)");
        t.Commit();
    }
    EXPECT_EQ(BancoTeste::instancia().valor("select count(*) from trans"), "1");
}

TEST_F(BancoFixture, CommitDeTransacaoComErroNaoFingeSucesso) {
    sql("create table trans2 (v int primary key)");
    TTransacao t(db);
    sql("insert into trans2 values (1)");
    // The duplicate key puts the whole server transaction in the failed state, so the first insert
    // is lost too.
    EXPECT_THROW(sql("insert into trans2 values (1)"), ErroBanco);
    // PostgreSQL answers COMMIT in a failed transaction with a rollback and no error, so Commit
    // has to notice this itself and throw. The transaction is over afterwards even though the call
    // failed.
    EXPECT_THROW(t.Commit(), Erro);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(BancoTeste::instancia().valor("select count(*) from trans2"), "0");
}

TEST_F(BancoFixture, ErroDoServidorTrazTextoECodigo) {
    try {
        sql("select * from tabela_que_nao_existe");
        FAIL() << "should have raised";
    } catch (const ErroBanco &e) {
        // 42P01 is the SQLSTATE for an undefined table. Code can branch on it, while the message
        // text depends on the server's language.
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_TRUE(e.mensagem().contains("tabela_que_nao_existe"));
    }
}

TEST_F(BancoFixture, ProcedimentoPorNomeDoSistema) {
    sql("create schema if not exists pkg_teste");
    sql("create table pkg_teste.chamadas (v numeric)");
    sql("create procedure pkg_teste.registrar(p_valor numeric) language sql as "
        "$$ insert into pkg_teste.chamadas values (p_valor) $$");
    TStoredProc sp(&db);
    // Of the three parts the first is dropped and the rest lower-cased, which reaches
    // pkg_teste.registrar. A name of two parts, like the one passed to nomeServidor below, keeps
    // both.
    sp.setStoredProcName("DRAVO_FIS.PKG_TESTE.REGISTRAR");
    sp.ParamByName("P_VALOR").setAsFloat(12.5);
    sp.ExecProc();
    EXPECT_EQ(BancoTeste::instancia().valor("select v from pkg_teste.chamadas"), "12.5");
    EXPECT_EQ(TStoredProc::nomeServidor("DRAVO.SO_NUMERO"), "dravo.so_numero");
    // Setting the name does not raise; the refusal comes from ExecProc, before the text can become
    // part of a call.
    sp.setStoredProcName("pkg_teste.registrar(1); drop table x; --");
    EXPECT_THROW(sp.ExecProc(), Erro);
}

TEST_F(BancoFixture, ConexaoPerdidaDizOQueAconteceu) {
    {
        auto outra = BancoTeste::instancia().conectar();
        // The second session ends the backend serving conexao. db is not told, so it finds out
        // only when the next statement fails.
        const QByteArray pid = QByteArray::number(PQbackendPID(conexao.get()));
        PQclear(PQexec(outra.get(), ("select pg_terminate_backend(" + pid + ")").constData()));
    }
    try {
        sql("select 1");
        FAIL() << "should have raised";
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.mensagem().startsWith("Conexão com o banco de dados perdida")) << e.what();
    }
}

TEST(BancoSemConexao, HandleInvalidoERecusado) {
    TDatabase db;
    EXPECT_THROW(db.anexar(nullptr), Erro);
    // On failure PQconnectdb still returns an object, in a bad state. anexar refuses it without
    // taking it over, so this test frees it with PQfinish.
    PGconn *ruim = PQconnectdb("host=/nao/existe port=1 connect_timeout=1");
    EXPECT_THROW(db.anexar(ruim), Erro);
    PQfinish(ruim);
    EXPECT_FALSE(db.Connected());
    TQuery q(&db);
    q.setSQL("select 1");
    EXPECT_THROW(q.Open(), Erro);
}

TEST(BancoProprio, ConectaSozinhoERodaAfterConnect) {
    TDataModule_Library dm;
    // The parameters are KEY=VALUE lines and must be in place before Conectar, which reads them.
    dm.Database1.Params() = {"CONNINFO=" + BancoTeste::instancia().conninfo(),
                             "DEFAULT COMPANY=abc"};
    dm.Database1.Conectar();
    TQuery q(&dm.Database1);
    q.setSQL("select pkg_dravo.get_empresa() as e, current_setting('DateStyle') as ds");
    q.Open();
    // "DEFAULT COMPANY" that is not a number selects company 1
    EXPECT_EQ(q.FieldByName("e").AsInteger(), 1);
    q.Close();
    dm.Database1.Params() = {"CONNINFO=" + BancoTeste::instancia().conninfo(), "DEFAULT COMPANY=7"};
    // Connecting again applies the new company. q keeps its text through Close and the reconnect,
    // so it is opened without a new setSQL.
    dm.Database1.Conectar();
    q.Open();
    EXPECT_EQ(q.FieldByName("e").AsInteger(), 7);
    dm.SetEmpresa(3);
    // q is still open from the check before; Open must run the statement again, or it would still
    // show 7.
    q.Open();
    EXPECT_EQ(q.FieldByName("e").AsInteger(), 3);
}

TEST(BancoProprio, FalhaDeConexaoNaoMostraSenha) {
    qputenv("REINF_ROLE_SENHA", "SENHASECRETA123");
    TDatabase db;
    db.Params() = {"CONNINFO=host=/nao/existe port=1 connect_timeout=1"};
    try {
        db.Conectar();
        FAIL();
    } catch (const Erro &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("SENHASECRETA123"));
        EXPECT_TRUE(e.mensagem().startsWith("Não foi possível conectar ao banco de dados"));
    }
    // The environment belongs to the whole process, so the variable is removed for tests that run
    // later.
    qunsetenv("REINF_ROLE_SENHA");
}

} // namespace
