// The shared database routines on the data module's connection.

#include "host/Rotinas.h"
#include "host/DataModule.h"
#include "tests/support/BancoTeste.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace reinf;
using reinf::teste::BancoTeste;

namespace {

// Exercises helpers that find their connection through the global DataModule_Library and not
// through an argument. The fixture creates that object, attaches a new connection and fills tables
// through sql, so routines and test share one database session; this matters because dravo_session
// shows a session only its own rows. The last test skips the fixture, leaving the global null, to
// show which routines work without a database.
class Rotinas : public ::testing::Test {
protected:
    void SetUp() override {
        DataModule_Library = new TDataModule_Library;
        conexao = BancoTeste::instancia().conectar();
        DataModule_Library->Database1.anexar(conexao.get());
    }
    void TearDown() override {
        // Runs while conexao still holds the handle, so the data module goes first. The global is
        // then cleared, since a test without the fixture relies on finding it null.
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void sql(const QString &s) {
        // With no database given, the query uses the data module's connection, as the routines do.
        TQuery q;
        q.setSQL(s);
        q.ExecSQL();
    }
    reinf::teste::Conexao conexao;
};

TEST_F(Rotinas, LerParametrosConexaoConsomeSoAsLinhasBDEDaSessao) {
    sql("insert into dravo.dravo_session (name, c_value, n_value) values "
        "('*BDE*LANGUAGE', '2', 2), ('*BDE*DEFAULT COMPANY*BDE*', '7', 1), ('OUTRO', 'x', 3)");
    // another session's row must survive
    auto outra = BancoTeste::instancia().conectar();
    PQclear(PQexec(outra.get(), "insert into dravo.dravo_session (name, c_value, n_value) "
                                "values ('*BDE*LANGUAGE', '3', 1)"));

    const QStringList linhas = LerParametrosConexao(DataModule_Library->Database1);
    // Sorted by n_value, not by insertion: DEFAULT COMPANY has 1 and LANGUAGE has 2. The mark is
    // stripped at both ends of the name.
    EXPECT_EQ(linhas, (QStringList{"DEFAULT COMPANY=7", "LANGUAGE=2"}));

    TQuery resto;
    resto.setSQL("select name from dravo.dravo_session order by name");
    resto.Open();
    ASSERT_EQ(resto.RecordCount(), 1);
    EXPECT_EQ(resto.Fields(0).AsString(), "OUTRO");
    // dravo_session_dados also holds the rows of other sessions, so the one left by outra can be
    // counted here.
    EXPECT_EQ(BancoTeste::instancia().valor(
                  "select count(*) from dravo.dravo_session_dados where name = '*BDE*LANGUAGE'"),
              "1");
    // The first read deleted its rows, so reading again gives an empty list.
    EXPECT_TRUE(LerParametrosConexao(DataModule_Library->Database1).isEmpty());
}

TEST_F(Rotinas, ProximoValorSequenciaUsaONomeAparadoInclusiveNoErro) {
    const double a = ProximoValorSequencia("  dravo_fis.sq_reinf_evento  ");
    const double b = ProximoValorSequencia("DRAVO_FIS.SQ_REINF_EVENTO");
    // Consecutive numbers prove that the padded lower-case name and the upper-case one reach the
    // same sequence.
    EXPECT_EQ(b, a + 1);
    struct {
        const char *nome;
        // The message carries the trimmed name. For an empty name nothing stands between the two
        // spaces, hence the double space expected below.
        const char *erro;
    } casos[] = {{"  dravo_fis.sq_nao_existe ", "Sequence dravo_fis.sq_nao_existe não existe!"},
                 {"x'); drop table dravo_fis.empresa; --",
                  "Sequence x'); drop table dravo_fis.empresa; -- não existe!"},
                 {"", "Sequence  não existe!"}};
    for (const auto &c : casos) {
        try {
            ProximoValorSequencia(QString::fromUtf8(c.nome));
            // ADD_FAILURE records the problem and continues, where FAIL would skip the remaining
            // names.
            ADD_FAILURE() << c.nome;
        } catch (const Erro &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.erro));
        }
    }
    // to_regclass gives null for a missing table, so "t" proves that the name containing a drop
    // was never executed.
    EXPECT_EQ(BancoTeste::instancia().valor("select to_regclass('dravo_fis.empresa') is not null"),
              "t");
}

TEST_F(Rotinas, EmpresaNomeLogotipoEBuscaCampo) {
    sql("insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values "
        "(41, 'Empresa d''Oeste Ltda', '11.222.333/0001-81', 'SP')");
    EXPECT_EQ(NomeEmpresa(41), "EMPRESA D'OESTE LTDA");
    // An unknown code gives an empty name, not an error.
    EXPECT_EQ(NomeEmpresa(999), "");
    DataModule_Library->SetEmpresa(41);
    EXPECT_EQ(EmpresaAtual(), 41);
    // Company 41 has no image yet, and a null column must give a null pointer.
    EXPECT_EQ(LogotipoEmpresa(), nullptr);

    // Width and height differ so that swapped dimensions would be noticed.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    TQuery up;
    up.setSQL("update dravo_fis.empresa set logotipo = :logo where codigo_empresa = 41");
    up.ParamByName("logo").setAsBlob(png);
    up.ExecSQL();
    auto logo = LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(4, 3));

    EXPECT_EQ(BuscaCampo("dravo_fis.empresa", "razao_social", "codigo_empresa", 41).toString(),
              "Empresa d'Oeste Ltda");
    // The extra condition is combined with the key: company 41 exists but is in SP, so RJ finds
    // nothing and the result is null.
    EXPECT_TRUE(BuscaCampo("dravo_fis.empresa", "razao_social", "codigo_empresa", 41, "uf = :uf",
                           {{"uf", "RJ"}})
                    .isNull());
    const QString uf = BuscaCampo("dravo_fis.empresa", "uf", "codigo_empresa", 41).toString();
    // The condition's values are bound: text that looks like SQL is only a value.
    EXPECT_EQ(BuscaCampo("dravo_fis.empresa", "razao_social", "codigo_empresa", 41, "uf = :uf",
                         {{"uf", uf}})
                  .toString(),
              "Empresa d'Oeste Ltda");
    EXPECT_TRUE(BuscaCampo("dravo_fis.empresa", "razao_social", "codigo_empresa", 41, "uf = :uf",
                           {{"uf", uf + "' or '1'='1"}})
                    .isNull());
    // The supplied value is called outro, a name the condition does not contain, so it is refused
    // and not ignored.
    EXPECT_THROW(BuscaCampo("dravo_fis.empresa", "razao_social", "codigo_empresa", 41, "uf = :uf",
                            {{"outro", uf}}),
                 Erro);
    EXPECT_TRUE(BuscaCampo("dravo_fis.empresa", "razao_social", "cgc", "x' or '1'='1").isNull());
    // Table names cannot be bound as values, so they are checked as identifiers and a bad one
    // throws; the key value in the check before is bound and merely finds no row.
    EXPECT_THROW(BuscaCampo("dravo_fis.empresa; drop table x", "razao_social", "cgc", 1), Erro);
}

TEST_F(Rotinas, ServidorUsuarioERegistroAlterado) {
    const QDateTime agora = QDateTime::currentDateTime();
    // A whole day of tolerance, because the server's clock or time zone may differ from this
    // machine's.
    EXPECT_LT(std::abs(DataHoraServidor().secsTo(agora)), 3600 * 24);
    EXPECT_EQ(DataServidor().date(), DataHoraServidor().date());
    EXPECT_FALSE(UsuarioBanco().isEmpty());

    TQuery q;
    q.setSQL("select 1 as a, 'x'::text as b");
    EXPECT_FALSE(RegistroAlterado(&q)); // closed
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)); // browse: never changed
    EXPECT_FALSE(RegistroAlterado(nullptr));
}

TEST(RotinasSemBanco, NomeEmpresaZeroDataOuHojePastaTemporaria) {
    // no data module at all: code 0 must not touch the database
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    // An invalid date becomes today at the start of the day; a valid one keeps its time, as the
    // next check shows.
    EXPECT_EQ(DataOuHoje(QDateTime()), QDate::currentDate().startOfDay());
    const QDateTime d(QDate(2020, 5, 6), QTime(7, 8));
    EXPECT_EQ(DataOuHoje(d), d);
    EXPECT_TRUE(PastaTemporaria().endsWith('/'));
    EXPECT_EQ(Iif(true, QString("a"), QString("b")), "a");
    // This one does need the server, and without a data module it must raise an Erro instead of
    // following the null global.
    EXPECT_THROW(UsuarioBanco(), Erro);
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv); // images need a GUI application
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
