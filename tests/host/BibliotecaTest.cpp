// The library's start and stop, DBSync on the host's connection, and the error
// hook with its two paths.

#include "plugin/Biblioteca.h"
#include "host/DataModule.h"
#include "host/ui/Dialogos.h"
#include "host/ui/F_Erro.h"
#include "host/ui/F_ProcessarContabilizacaoInconsistencia.h"
#include "tests/support/BancoTeste.h"
#include "ui/framework/Pesquisa.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reinf;
using reinf::teste::BancoTeste;

namespace {

// Drives the library from start to stop through a host's connection. The fixture starts it and
// connects, executar leaves rows in dravo_session by plain libpq, and sincronizarBanco consumes
// them on that same connection, setting parameters and language and installing the error handler.
// From then on executarProtegido hands thrown errors to that handler, and a respondedor callback
// answers its windows in place of a user. Other tests check release at exit, the support log and
// the documentation of the automation commands.
void executar(PGconn *c, const char *sql) {
    PGresult *r = PQexec(c, sql);
    // Accepts both statuses because an insert ends with COMMAND_OK and a select with TUPLES_OK. A
    // failed ASSERT leaves only this function, so the failure is recorded but the calling test
    // goes on.
    ASSERT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
        << PQresultErrorMessage(r);
    PQclear(r);
}

class Biblioteca : public ::testing::Test {
protected:
    void SetUp() override {
        inicializarBiblioteca();
        conexao = BancoTeste::instancia().conectar();
    }
    void TearDown() override {
        // The callbacks capture locals of the test by reference, and those are gone by now, so the
        // callback is removed before the library shuts down.
        definirRespondedor({});
        // Also runs after a test that already called it, so a second stop has to be harmless.
        finalizarBiblioteca();
    }
    reinf::teste::Conexao conexao;
};

struct CasoIdioma {
    const char *linhas; // SQL values of the rows the host leaves, or ""
    // The language number expected to be active after DBSync; 1 is the fallback.
    int idioma;
};

// Adds the parameter interface separately because the fixture is an ordinary Test that the TEST_F
// cases share.
class IdiomaDBSync : public Biblioteca, public ::testing::WithParamInterface<CasoIdioma> {};

TEST_P(IdiomaDBSync, EscolheOIdiomaDosParametros) {
    const auto &c = GetParam();
    // With no rows the insert is skipped altogether, as VALUES followed by nothing would be a
    // syntax error.
    if (*c.linhas)
        executar(conexao.get(),
                 (QByteArray("insert into dravo.dravo_session (name, c_value, n_value) values ") +
                  c.linhas)
                     .constData());
    sincronizarBanco(conexao.get());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), c.idioma);
    EXPECT_TRUE(DataModule_Library->Database1.Anexado());
    EXPECT_TRUE(tratadorExcecaoInstalado());
}

// Missing, empty, non-numeric and unknown values such as '9' fall back to language 1. The *BDE*
// mark is required in front and optional behind, so the plain 'LANGUAGE' row is ignored even
// though it holds a valid 3.
INSTANTIATE_TEST_SUITE_P(Casos, IdiomaDBSync,
                         ::testing::Values(CasoIdioma{"", 1},
                                           CasoIdioma{"('*BDE*LANGUAGE', '', 1)", 1},
                                           CasoIdioma{"('*BDE*LANGUAGE', 'abc', 1)", 1},
                                           CasoIdioma{"('*BDE*LANGUAGE', '2', 1)", 2},
                                           CasoIdioma{"('*BDE*LANGUAGE*BDE*', '3', 1)", 3},
                                           CasoIdioma{"('*BDE*LANGUAGE', '9', 1)", 1},
                                           CasoIdioma{"('LANGUAGE', '3', 1)", 1}));

TEST_F(Biblioteca, DBSyncSubstituiParametrosEFechaConsultasAbertas) {
    executar(conexao.get(),
             "insert into dravo.dravo_session (name, c_value, n_value) values "
             "('*BDE*DEFAULT COMPANY', '5', 2), ('*BDE*LANGUAGE', '2', 1), ('HOST', 'x', 3)");
    // An old entry that must vanish, showing that DBSync replaces the list instead of merging into
    // it.
    DataModule_Library->Database1.Params() = {"VELHO=1"};
    sincronizarBanco(conexao.get());
    // The order follows n_value, not insertion: LANGUAGE has 1 and DEFAULT COMPANY has 2. HOST
    // lacks the mark and is left out.
    EXPECT_EQ(DataModule_Library->Database1.Params(),
              (QStringList{"LANGUAGE=2", "DEFAULT COMPANY=5"}));

    // Built without a database, so it runs on the library's own connection, which is why DBSync
    // can find and close it.
    TQuery aberta;
    aberta.setSQL("select 1");
    aberta.Open();
    // a second DBSync with no rows: empty list, queries closed, language back to 1
    sincronizarBanco(conexao.get());
    EXPECT_FALSE(aberta.Active());
    EXPECT_TRUE(DataModule_Library->Database1.Params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 1);
    // the row of another name stays
    PGresult *r =
        PQexec(conexao.get(), "select count(*) from dravo.dravo_session where name = 'HOST'");
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "1");
    PQclear(r);
}

TEST_F(Biblioteca, IdiomaTraduzAsJanelasEVolta) {
    executar(conexao.get(), "insert into dravo.dravo_session (name, c_value, n_value) values "
                            "('*BDE*LANGUAGE', '3', 1)");
    sincronizarBanco(conexao.get());
    // Pending Qt events are run before the text is read, so a change that was only queued would
    // also be seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->text(), "Copy technical information");
    executar(conexao.get(), "insert into dravo.dravo_session (name, c_value, n_value) values "
                            "('*BDE*LANGUAGE', '2', 1)");
    sincronizarBanco(conexao.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->text(), "Copiar información técnica");
    // The earlier call consumed its row, so this one finds none and returns to language 1. Going
    // from 3 to 2 to 1 also shows that a translation does not depend on the language shown before.
    sincronizarBanco(conexao.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->text(), "Copiar informações técnicas");
}

TEST_F(Biblioteca, DBSyncRecusaHandleFechado) {
    EXPECT_THROW(sincronizarBanco(nullptr), Erro);
}

TEST_F(Biblioteca, TranslateMostraTextoLegivelEGuardaOTecnico) {
    // Installs the error handler; before it, executarProtegido would let the exception through to
    // the test.
    sincronizarBanco(conexao.get());
    QString mostrado;
    int chamadas = 0;
    // Called while the window is being asked for, so F_Erro's text is read as the user would see
    // it. The returned value stands for the button pressed.
    definirRespondedor([&](const PedidoDialogo &p) {
        ++chamadas;
        EXPECT_EQ(p.dialogo, F_Erro);
        mostrado = F_Erro->Memo1->toPlainText();
        return int(mrOk);
    });
    const QString bruto = QStringLiteral(
        "duplicate key value violates unique constraint \"reinf_apuracao_empresa_mes_uk\"");
    // 23505 is the SQLSTATE for a unique violation. The user must get some readable text, while
    // the server's own wording goes unchanged into sMensagemTecnica.
    executarProtegido(nullptr, [&] { throw ErroBanco(bruto, "23505"); });
    EXPECT_EQ(chamadas, 1);
    EXPECT_FALSE(mostrado.isEmpty());
    EXPECT_NE(mostrado, bruto);
    EXPECT_EQ(F_Erro->sMensagemTecnica, bruto);
    EXPECT_EQ(F_Erro->informacoesTecnicas(), "****** Mensagem Exibida ******\n" + mostrado +
                                                 "\n\n****** Mensagem Técnica ******\n" + bruto);
    // The menu action must copy exactly what informacoesTecnicas builds: the shown text first,
    // then the technical one, each under its heading.
    F_Erro->Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), F_Erro->informacoesTecnicas());
}

TEST_F(Biblioteca, CtbOnlineListaInconsistenciasELimpaDepois) {
    sincronizarBanco(conexao.get());
    executar(
        conexao.get(),
        "insert into dravo_fis.inconsistencia_contabilizacao_sessao "
        "(codigo_empresa, chave, especie, documento, descricao_erro) values "
        "(1, 'K1', 'NF', '123', repeat('x', 300)), (1, 'K2', 'NF', '124', 'conta inexistente')");
    // Starts at -1 so that a window that never opened differs from one with an empty grid.
    int linhas = -1;
    QString descricao;
    definirRespondedor([&](const PedidoDialogo &p) {
        auto *form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(p.dialogo);
        // EXPECT is needed here: an ASSERT would return without a value, which does not compile in
        // a lambda that returns int. The if below therefore guards the pointer.
        EXPECT_NE(form, nullptr);
        if (form) {
            linhas = form->Grid->rowCount();
            // The first row is K1, whose description of 300 characters must be cut to 250 in the
            // grid.
            descricao = form->Grid->item(0, 5)->text();
        }
        return int(mrOk);
    });
    // The text CTB_ONLINE inside the message selects the inconsistency window; the words around it
    // do not matter.
    executarProtegido(nullptr, [] { throw Erro("ORA-20000: falha CTB_ONLINE na contabilização"); });
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(descricao.size(), 250);
    PGresult *r = PQexec(conexao.get(),
                         "select count(*) from dravo_fis.inconsistencia_contabilizacao_sessao");
    // The pending rows are deleted once the window has been answered, so the next error does not
    // list them again.
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "0");
    PQclear(r);

    // nothing pending: no window, both blocks still run
    bool mostrou = false;
    definirRespondedor([&](const PedidoDialogo &) {
        mostrou = true;
        return int(mrOk);
    });
    // The table is empty now, so the marker in the message is not enough to open a window.
    executarProtegido(nullptr, [] { throw Erro("CTB_ONLINE"); });
    EXPECT_FALSE(mostrou);
}

TEST_F(Biblioteca, SemTratadorOErroSegueAdiante) {
    // before DBSync nothing is installed: the error reaches the caller
    EXPECT_THROW(executarProtegido(nullptr, [] { throw Erro("x"); }), Erro);
}

TEST_F(Biblioteca, LibExitLiberaTudo) {
    sincronizarBanco(conexao.get());
    // Checked before the stop, so that the null pointers afterwards prove a release and not
    // windows that were never created.
    EXPECT_NE(ui::F_PesquisaGlobal, nullptr);
    EXPECT_NE(ui::F_PesquisaGlobal2, nullptr);
    EXPECT_NE(ui::F_PesquisaGlobal5, nullptr);
    EXPECT_NE(ui::F_PesquisaGlobal5Report, nullptr);
    finalizarBiblioteca();
    EXPECT_EQ(ui::F_PesquisaGlobal, nullptr);
    EXPECT_EQ(ui::F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_FALSE(tratadorExcecaoInstalado());
    // An automation call after the stop must fail with an Erro and not reach for the data module
    // that is gone.
    EXPECT_THROW(executarAutomacao(QJsonObject{{"comando", "estado"}}), Erro);
}

// The support log: a line per command with its ids, duration and outcome, in the folder
// the settings name, rotated by size, never with a command's other fields.
TEST_F(Biblioteca, LogDeSuporteRegistraEGira) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    qputenv("REINF_LOG_PASTA", pasta.path().toUtf8());
    qputenv("REINF_LOG_NIVEL", "detalhe");
    // A limit in bytes, small enough that a few lines force a rotation.
    qputenv("REINF_LOG_TAMANHO", "400");
    sincronizarBanco(conexao.get());
    // No apuração exists for this month, so the command fails with a known message. The senha
    // field is there only to prove that it never reaches the log.
    const QJsonObject comando{{"comando", "apuracao.localizar"},
                              {"empresa", 1},
                              {"competencia", "2031-01"},
                              {"senha", "naodeveaparecer"}};
    EXPECT_THROW(executarAutomacao(comando), Erro);
    QFile log(pasta.filePath("reinf.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString linha = QString::fromUtf8(log.readAll());
    log.close();
    EXPECT_TRUE(linha.contains(" ERRO ")) << linha.toStdString();
    EXPECT_TRUE(linha.contains("apuracao.localizar empresa=1 competencia=2031-01 "))
        << linha.toStdString();
    // The error shows the month as 01/2031, while the ids earlier in the line keep the 2031-01 of
    // the command.
    EXPECT_TRUE(linha.contains("erro: Não existe apuração da empresa 1 na competência 01/2031."))
        << linha.toStdString();
    // About 150 bytes a line: three lines a file, so 30 lines rotate more than five times.
    for (int i = 0; i < 30; ++i)
        EXPECT_THROW(executarAutomacao(comando), Erro);
    EXPECT_TRUE(QFile::exists(pasta.filePath("reinf.log.1")));
    EXPECT_TRUE(QFile::exists(pasta.filePath("reinf.log.5")));
    // At three lines a file, 31 lines would fill about ten files. Only the suffixes 1 to 5 are
    // kept, so the oldest content is dropped instead of becoming a sixth file.
    EXPECT_FALSE(QFile::exists(pasta.filePath("reinf.log.6")));
    for (const QString &arquivo : QDir(pasta.path()).entryList(QDir::Files)) {
        QFile f(pasta.filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        // A file may pass the limit of 400 by the line that crosses it; 300 bytes leave room for
        // that line.
        EXPECT_LE(conteudo.size(), 400 + 300) << arquivo.toStdString();
        EXPECT_FALSE(conteudo.contains("naodeveaparecer")) << arquivo.toStdString();
    }
    // Without a folder in the settings nothing is written.
    qunsetenv("REINF_LOG_PASTA");
    // The folder is deleted so that a log still being written would show by bringing it back. This
    // also shows that the setting is not fixed at start.
    QDir(pasta.path()).removeRecursively();
    EXPECT_THROW(executarAutomacao(comando), Erro);
    EXPECT_FALSE(QDir(pasta.path()).exists());
    qunsetenv("REINF_LOG_NIVEL");
    qunsetenv("REINF_LOG_TAMANHO");
}

// Every command the automation entry knows is documented with its fields, answer and an
// example: docs/automacao.md has a section "### `name`" and an example line for each.
TEST(Automacao, CadaComandoEstaDocumentado) {
    QFile doc(qEnvironmentVariable("REINF_SOURCE_DIR") + "/docs/automacao.md");
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(doc.readAll());
    const QStringList comandos = comandosAutomacao();
    // Two known names guard against an empty list, with which the loop below would pass without
    // checking anything.
    EXPECT_TRUE(comandos.contains("estado"));
    EXPECT_TRUE(comandos.contains("apuracao.enviar"));
    for (const QString &c : comandos) {
        EXPECT_TRUE(texto.contains("### `" + c + "`")) << c.toStdString() << ": sem seção";
        // The match is literal, so the example in the document must be written without a space
        // after the colon.
        EXPECT_TRUE(texto.contains("\"comando\":\"" + c + "\""))
            << c.toStdString() << ": sem exemplo";
    }
}

} // namespace

int main(int argc, char **argv) {
    // The windows are widgets and need a QApplication before the first one is created, hence a
    // main of its own. It lives until all tests have finished.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
