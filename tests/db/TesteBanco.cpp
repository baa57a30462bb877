// The database of the library on a copy of the template: the demo month loaded by
// db/demo/carregar.sh, the stored routines exercised by the SQL cases of tests/db/sql, the
// per-session hand-over table, the installer's re-run and the generator's determinism.

#include "reinf/seguranca/CifraSenha.h"
#include "tests/support/BancoTeste.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using reinf::teste::BancoTeste;
using reinf::teste::Conexao;

const char *const kMes = "2024-03";

// Falls back to the current folder, so without REINF_SOURCE_DIR the program has to be started from
// the root of the sources.
std::filesystem::path raiz() {
    const char *r = std::getenv("REINF_SOURCE_DIR");
    return r ? std::filesystem::path(r) : std::filesystem::current_path();
}

// Quotes one argument for the shell. Inside single quotes nothing is special but the quote itself,
// which is closed, escaped and opened again: a'b becomes 'a'\''b'.
std::string aspas(const std::string &s) {
    std::string r = "'";
    for (char c : s) {
        if (c == '\'')
            r += "'\\''";
        else
            r += c;
    }
    return r + "'";
}

struct Saida {
    // Stays -1 when the command could not be started. Otherwise it holds the wait status given by
    // pclose, where exit code 1 reads as 256 on Linux, so the tests compare it only with 0.
    int codigo = -1;
    std::string texto;
};

// Runs a shell command and collects what it prints (stdout and stderr).
Saida rodar(const std::string &comando) {
    Saida s;
    // The redirection is glued to the end of the text and applies to the last command in it.
    FILE *p = popen((comando + " 2>&1").c_str(), "r");
    if (!p)
        return s;
    std::array<char, 4096> buf{};
    size_t n;
    // The count is passed on because the buffer has no terminator and the last block is usually
    // shorter.
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        s.texto.append(buf.data(), n);
    // Called only after the end of the output, since it waits for the child, which could otherwise
    // stay blocked on a full pipe.
    s.codigo = pclose(p);
    return s;
}

std::string conninfo() {
    return BancoTeste::instancia().conninfo().toStdString();
}

// The connection string is quoted because it may contain spaces; `extra` is not, so "--scale 3"
// arrives as two arguments. It follows the standard month, so a --month in it is the second one
// the script sees.
Saida carregarDemo(const std::string &extra = "") {
    return rodar((raiz() / "db/demo/carregar.sh").string() + " " + aspas(conninfo()) + " --month " +
                 kMes + " " + extra);
}

// Executes SQL on a connection; "" when it worked, else the server's message.
std::string executar(PGconn *c, const std::string &sql) {
    // One call may hold many statements. libpq stops at the first that fails and returns its
    // result, so a whole script can be passed and any error in it comes back.
    PGresult *r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    std::string erro;
    // Copied before PQclear, which frees the message along with the result.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        erro = PQresultErrorMessage(r);
    PQclear(r);
    return erro;
}

// Reads the first column of the first row as text, booleans being "t" or "f". An SQL NULL comes
// out as an empty string, while a query without rows counts as a failure of the test.
std::string valor(PGconn *c, const std::string &sql) {
    PGresult *r = PQexec(c, sql.c_str());
    std::string v;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
        v = PQgetvalue(r, 0, 0);
    else
        ADD_FAILURE() << "SQL failed: " << PQresultErrorMessage(r) << "\n" << sql;
    PQclear(r);
    return v;
}

// Checksum of the ERP data the generator writes (the assessment it opens gets a new key
// each time and is left out).
const char *const kChecksum = R"(
    SELECT md5(string_agg(t, '|' ORDER BY t)) FROM (
        SELECT 'e' || x::text AS t FROM dravo_fis.empresa x
        UNION ALL SELECT 'f' || x::text FROM dravo_fis.filial x
        UNION ALL SELECT 'n' || x::text FROM dravo_ven.entidade x
        UNION ALL SELECT 'o' || x::text FROM dravo_mat.fornecedor x
        UNION ALL SELECT 'ne' || x::text FROM dravo_mat.nota_entrada x
        UNION ALL SELECT 'ie' || x::text FROM dravo_mat.item_entrada x
        UNION ALL SELECT 'ip' || x::text FROM dravo_mat.item_entrada_processo x
        UNION ALL SELECT 'te' || x::text FROM dravo_mat.tributacao_entrada x
        UNION ALL SELECT 'ns' || x::text FROM dravo_ven.nota_saida x
        UNION ALL SELECT 'is' || x::text FROM dravo_ven.item_saida x
        UNION ALL SELECT 'pg' || x::text FROM dravo_fin.pagamento_nao_identificado x
        UNION ALL SELECT 'rc' || x::text FROM dravo_fin.recebimento_retencao x
        UNION ALL SELECT 'pr' || x::text FROM dravo_fis.reinf_processo x
        UNION ALL SELECT 'ps' || x::text FROM dravo_fis.reinf_processo_suspensao x) d)";

class Banco : public ::testing::Test {
protected:
    // Runs once per suite, not per test. RotinasSql inherits it and loads the month again for its
    // own suite, so tests within a suite share one set of data.
    static void SetUpTestSuite() {
        const Saida s = carregarDemo();
        ASSERT_EQ(s.codigo, 0) << s.texto;
    }
};

// Called while the parameterized tests are being registered, before any fixture exists. A missing
// folder therefore gives an empty list rather than an exception.
std::vector<std::string> scripts() {
    std::vector<std::string> r;
    const auto dir = raiz() / "tests/db/sql";
    if (std::filesystem::is_directory(dir))
        for (const auto &e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".sql")
                r.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting keeps the order of the tests the same on
    // every machine.
    std::sort(r.begin(), r.end());
    return r;
}

class RotinasSql : public Banco, public ::testing::WithParamInterface<std::string> {};

// Each script runs in a transaction that is rolled back, so the cases do not meet.
TEST_P(RotinasSql, CasosDoScript) {
    std::ifstream f(raiz() / "tests/db/sql" / GetParam());
    ASSERT_TRUE(f) << GetParam();
    std::stringstream sql;
    sql << f.rdbuf();
    // Each script has a connection of its own, so session state left by one does not reach the
    // next.
    auto c = BancoTeste::instancia().conectar();
    ASSERT_EQ(executar(c.get(), "BEGIN"), "");
    // EXPECT and not ASSERT, so that the rollback below is reached after a failing script.
    EXPECT_EQ(executar(c.get(), sql.str()), "") << GetParam();
    executar(c.get(), "ROLLBACK");
}

// Test names may contain only letters, digits and underscores: a file 010_a-b.sql would become
// s010_a_b. The cast is needed because isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Scripts, RotinasSql, ::testing::ValuesIn(scripts()), [](const auto &info) {
    std::string n = info.param.substr(0, info.param.find('.'));
    for (auto &ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return "s" + n;
});

TEST_F(Banco, ScriptsEncontrados) {
    // A wrong source path would leave RotinasSql without cases; this turns an empty list into a
    // failure.
    EXPECT_GE(scripts().size(), 6u);
}

// Two connections never see, change or consume each other's hand-over rows.
TEST_F(Banco, DravoSessionPorSessao) {
    // Both connections stay open through the whole test, as the rows belong to a session. No
    // transaction is opened, so a row that one side cannot see is not merely uncommitted.
    auto a = BancoTeste::instancia().conectar();
    auto b = BancoTeste::instancia().conectar();
    ASSERT_EQ(executar(a.get(), "INSERT INTO dravo.dravo_session (name, c_value, n_value) VALUES "
                                "('*BDE*LANGUAGE', '2', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"),
              "");
    ASSERT_EQ(executar(b.get(), "INSERT INTO dravo.dravo_session (name, c_value, n_value) VALUES "
                                "('*BDE*LANGUAGE', '3', 1)"),
              "");
    EXPECT_EQ(valor(a.get(), "SELECT count(*) FROM dravo.dravo_session"), "2");
    EXPECT_EQ(valor(b.get(), "SELECT string_agg(c_value, ',') FROM dravo.dravo_session"), "3");
    // B consumes its rows the way DBSync does; A's stay
    ASSERT_EQ(executar(b.get(), "DELETE FROM dravo.dravo_session WHERE name LIKE '*BDE*%'"), "");
    EXPECT_EQ(valor(b.get(), "SELECT count(*) FROM dravo.dravo_session"), "0");
    // Ordered by n_value: LANGUAGE has 1 and holds '2', DEFAULT COMPANY has 2 and holds '1', hence
    // "2,1".
    EXPECT_EQ(valor(a.get(), "SELECT string_agg(c_value, ',' ORDER BY n_value) FROM "
                             "dravo.dravo_session"),
              "2,1");
    // an update through the view cannot reach the other session either
    ASSERT_EQ(executar(b.get(), "UPDATE dravo.dravo_session SET c_value = 'x'"), "");
    EXPECT_EQ(valor(a.get(), "SELECT count(*) FROM dravo.dravo_session WHERE c_value = 'x'"), "0");
    ASSERT_EQ(executar(a.get(), "DELETE FROM dravo.dravo_session"), "");
    EXPECT_EQ(valor(a.get(), "SELECT count(*) FROM dravo.dravo_session"), "0");
}

// The installer on an up-to-date database does nothing and says nothing.
TEST_F(Banco, InstaladorSemNadaAFazer) {
    auto c = BancoTeste::instancia().conectar();
    // The time of application is part of the text, so even a file applied again with the same
    // checksum would show as a difference.
    const std::string antes =
        valor(c.get(), "SELECT string_agg(arquivo || checksum || aplicado_em, ',' ORDER BY "
                       "arquivo) FROM dravo.versao_esquema");
    const Saida s = rodar((raiz() / "db/install.sh").string() + " " + aspas(conninfo()));
    EXPECT_EQ(s.codigo, 0) << s.texto;
    EXPECT_EQ(s.texto, "");
    EXPECT_EQ(valor(c.get(), "SELECT string_agg(arquivo || checksum || aplicado_em, ',' ORDER BY "
                             "arquivo) FROM dravo.versao_esquema"),
              antes);
    // At least one routine must be recorded, otherwise the comparison above could be between two
    // empty lists.
    EXPECT_EQ(valor(c.get(), "SELECT count(*) > 0 FROM dravo.versao_esquema WHERE tipo = "
                             "'rotina'"),
              "t");
}

// A file that fails leaves the database as it was and the installer says which one.
TEST_F(Banco, InstaladorArquivoComErro) {
    // The process id keeps simultaneous runs out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("reinf_inst_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The installer is copied without its usual scripts, so the broken file beside it is the one
    // it meets.
    std::filesystem::copy_file(raiz() / "db/install.sh", dir / "install.sh",
                               std::filesystem::copy_options::overwrite_existing);
    // The temporary stream is closed at the end of the statement, before the installer reads the
    // file. The table is created first and the division by zero follows, so there is something to
    // undo.
    std::ofstream(dir / "900_quebrado.sql")
        << "CREATE TABLE dravo.teste_instalador (x integer);\nSELECT 1/0;\n";
    const Saida s = rodar((dir / "install.sh").string() + " " + aspas(conninfo()));
    EXPECT_NE(s.codigo, 0);
    EXPECT_NE(s.texto.find("900_quebrado.sql failed"), std::string::npos) << s.texto;
    auto c = BancoTeste::instancia().conectar();
    // to_regclass gives NULL for a table that does not exist, where a direct query would raise an
    // error.
    EXPECT_EQ(valor(c.get(), "SELECT to_regclass('dravo.teste_instalador') IS NULL"), "t");
    EXPECT_EQ(valor(c.get(), "SELECT count(*) FROM dravo.versao_esquema WHERE arquivo = "
                             "'900_quebrado.sql'"),
              "0");
    std::filesystem::remove_all(dir);
}

// Same month and scale, same data; the scale sets the size; the certificate row has a path
// and no password is made up.
TEST_F(Banco, DemoDeterministico) {
    auto c = BancoTeste::instancia().conectar();
    // The checksum sorts the rows and prefixes each with a mark of its table, so neither physical
    // order nor a move between tables goes unnoticed or causes a false difference.
    const std::string primeiro = valor(c.get(), kChecksum);
    const std::string itens = valor(c.get(), "SELECT count(*) FROM dravo_mat.item_entrada");
    Saida s = carregarDemo();
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_EQ(valor(c.get(), kChecksum), primeiro);
    // Loading again replaces the assessment instead of adding a second one.
    EXPECT_EQ(valor(c.get(), "SELECT count(*) FROM dravo_fis.reinf_apuracao"), "1");

    s = carregarDemo("--scale 3");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    // A loose bound: three times the scale must give more than twice the items, without fixing an
    // exact count.
    EXPECT_GT(std::stoll(valor(c.get(), "SELECT count(*) FROM dravo_mat.item_entrada")),
              2 * std::stoll(itens));
    // Going back to the standard scale shows that the larger load leaves no rows behind, and
    // restores the data for the tests that follow.
    s = carregarDemo();
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_EQ(valor(c.get(), "SELECT count(*) FROM dravo_mat.item_entrada"), itens);

    EXPECT_EQ(valor(c.get(), "SELECT cgc FROM dravo_fis.empresa WHERE codigo_empresa = 1"),
              "12.345.678/0001-95");
    EXPECT_EQ(valor(c.get(), "SELECT caminho_certificado LIKE '%/.var/certs/contribuinte.pfx' "
                             "FROM dravo_nfe.parametros WHERE codigo_empresa = 1"),
              "t");
    const bool temSenha = std::filesystem::exists(raiz() / ".var/certs/contribuinte.senha");
    // The certificate files may be absent, so the expectation follows what is on disk: no password
    // file, no password in the row.
    EXPECT_EQ(valor(c.get(), "SELECT senha_certificado IS NOT NULL FROM dravo_nfe.parametros "
                             "WHERE codigo_empresa = 1"),
              temSenha ? "t" : "f");
    if (temSenha) {
        // stored encrypted under the installation's key, never in clear
        std::ifstream arquivo(raiz() / ".var/certs/contribuinte.senha");
        std::string senha;
        // getline drops the line break, which is not part of the password.
        std::getline(arquivo, senha);
        const QString gravada = QString::fromStdString(
            valor(c.get(),
                  "SELECT senha_certificado FROM dravo_nfe.parametros WHERE codigo_empresa = 1"));
        EXPECT_TRUE(reinf::senhaEstaCifrada(gravada)) << gravada.toStdString();
        EXPECT_FALSE(gravada.contains(QString::fromStdString(senha)));
        // The round trip shows that the stored text is this password and that the installation's
        // key opens it.
        EXPECT_EQ(reinf::decifrarSenhaInstalacao(gravada).toStdString(), senha);
    }
}

// Without the installation's key the loader stores nothing it could not encrypt and says
// what is missing, without the password.
TEST_F(Banco, DemoSemChaveDasSenhasNaoGravaASenhaEmClaro) {
    if (!std::filesystem::exists(raiz() / ".var/certs/contribuinte.senha"))
        GTEST_SKIP() << "no test certificate password";
    auto c = BancoTeste::instancia().conectar();
    // Emptied first, so that the count of 0 at the end speaks of this run and not of an earlier
    // one. The table stays empty afterwards; DemoDeterministico loads the month again before
    // reading its row.
    executar(c.get(), "DELETE FROM dravo_nfe.parametros");
    // Both variables are removed from the child only, so the key can come neither directly nor
    // through REINF_CONFIG, and the test's own environment is unchanged.
    const Saida s = rodar("env -u REINF_CHAVE_SENHAS -u REINF_CONFIG " +
                          (raiz() / "db/demo/carregar.sh").string() + " " + aspas(conninfo()) +
                          " --month " + kMes + " 2>&1");
    EXPECT_NE(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("REINF_CHAVE_SENHAS"), std::string::npos) << s.texto;
    std::ifstream arquivo(raiz() / ".var/certs/contribuinte.senha");
    std::string senha;
    std::getline(arquivo, senha);
    // The output is searched for the password itself, since an error message could have repeated
    // it.
    EXPECT_EQ(s.texto.find(senha), std::string::npos);
    EXPECT_EQ(valor(c.get(), "SELECT count(*) FROM dravo_nfe.parametros"), "0");
}

TEST_F(Banco, DemoRecusaParametrosInvalidos) {
    // Zero and text for the scale, a thirteenth month and text for the month: each must end with a
    // code other than 0.
    for (const char *extra : {"--scale 0", "--scale abc", "--month 2024-13", "--month x"}) {
        const Saida s = carregarDemo(extra);
        EXPECT_NE(s.codigo, 0) << extra;
    }
}

} // namespace
