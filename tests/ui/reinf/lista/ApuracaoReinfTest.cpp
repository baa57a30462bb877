// The assessment list "Apuração REINF" as a user drives it: the company combo, the
// list per company, the defaults of a new assessment, the checks before a post,
// the row written at once, and the clock check of the screen's export.

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "host/ui/F_Erro.h"
#include "tests/ui/framework/AmbienteUi.h"
#include "ui/reinf/F_ApuracaoReinf.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace reinf;
using namespace reinf::ui;
using reinf::teste::AmbienteUi;

namespace {

// Companies 1 (matrix), 2 (its branch, not associated: left out of the combo),
// 3 (an associated branch of 1) and 4 (another matrix without assessments).
// Company 1 has two assessments, the newest one with a null validity.
void criarEmpresas(teste::BancoTeste &b) {
    // Ids 10 to 12 are fixed by hand, and the third argument false of setval makes the next
    // nextval return exactly 100, so a number drawn by the screen can't collide with them or with
    // the 13 to 15 that a later test inserts. Row 11 is dated the 15th on purpose: it shows
    // whether months or whole dates are compared. Row 12 ends on 2099-12-01, not on the 31st, so
    // that a copied validity differs from the fixed default.
    b.executar(
        "delete from dravo_fis.reinf_apuracao; delete from dravo_fis.filial;"
        "delete from dravo_fis.empresa;"
        "insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values"
        " (1, 'Matriz Alfa Ltda', '11222333000181', 'SP'),"
        " (2, 'Filial Alfa Campinas', '11222333000262', 'SP'),"
        " (3, 'Coligada Beta S/A', '44555666000100', 'PR'),"
        " (4, 'Gama Comercio Ltda', '77888999000110', 'RS');"
        "insert into dravo_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial,"
        " codigo_filial, coligada) values (1, 1, 1, 1, 0), (2, 1, 2, 2, 0), (3, 1, 3, 3, 1);"
        "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial,"
        " situacao, ambiente, classificacao_tributaria, indicativo_escrituracao_ecd,"
        " indicativo_desoneracao_folha, possui_acordo_isencao_multa, situacao_pessoa_juridica,"
        " contato_nome, contato_cpf, contato_tel_fixo, contato_tel_celular, contato_email,"
        " validade_inicial_contribuinte, validade_final_contribuinte, usuario_fechamento,"
        " data_fechamento) values"
        " (10, 1, '2025-01-01', 'EV', 0, '99', 0, 0, 0, 0, 'Antigo', '11111111111', null, null,"
        "  null, '2024-01-01', '2030-12-31', 'fiscal', '2025-02-03 10:20'),"
        " (11, 1, '2025-02-15', 'FE', 1, '02', 1, 1, 0, 1, 'Maria Souza', '52998224725',"
        "  '1133334444', '11999998888', 'maria@alfa.com.br', null, null, null, null),"
        " (12, 3, '2025-02-01', 'AB', 0, '06', 0, 0, 0, 0, null, null, null, null, null,"
        "  '2025-02-01', '2099-12-01', null, null);"
        "select setval('dravo_fis.sq_reinf_apuracao', 100, false);");
}

// Each test starts from the same companies and assessments, opens its own screen with abrir() and
// compares what the screen shows with what banco() reads from the tables. The environment behind
// amb is shared by the tests, so whatever a test changes there has to be reset in SetUp or
// TearDown.
class ListaApuracao : public ::testing::Test {
protected:
    // The rows have to exist before a test calls abrir(), because the screen loads the companies
    // and the first list when it is shown.
    void SetUp() override {
        amb.limpar();
        amb.permissoes(0, 0, 0);
        criarEmpresas(amb.banco());
    }
    // The clock function is a global that outlives the test. Resetting it here also covers a test
    // that an ASSERT ended early, which would otherwise leave its false clock to the next one.
    void TearDown() override { relogioLocal = nullptr; }
    // The caller owns the screen. Pending events are run before returning, so that a test starts
    // with the show and what it queued already handled.
    std::unique_ptr<TF_ApuracaoReinf> abrir() {
        auto t = std::make_unique<TF_ApuracaoReinf>();
        t->show();
        QApplication::processEvents();
        return t;
    }
    // Reads the value with SQL and not through the dataset of the screen, so a change that stayed
    // in the dataset's cache is not mistaken for a stored one.
    QString banco(const QString &sql) { return amb.banco().valor(sql); }
    // Gives the ids in the order of the dataset, so a comparison checks the sorting as well as the
    // content. It relies on the id being the first column of the query.
    QStringList ids(TF_ApuracaoReinf &t) {
        QStringList r;
        for (int i = 0; i < t.MainTable->RecordCount(); ++i)
            r << t.MainTable->valorLinha(i, 0).toString();
        return r;
    }
    AmbienteUi &amb = AmbienteUi::instancia();
};

TEST_F(ListaApuracao, ComboListsMatricesAndAssociatedBranchesAndTheListFollowsIt) {
    auto t = abrir();
    EXPECT_EQ(t->windowTitle(), "Apuração REINF");
    // Three entries for four companies: number 2 is the one left out. This is an ASSERT because
    // the texts by index below need the entries to exist.
    ASSERT_EQ(t->cmbEmpresa->count(), 3);
    EXPECT_EQ(t->cmbEmpresa->itemText(0), "01 - Matriz Alfa Ltda");
    EXPECT_EQ(t->cmbEmpresa->itemText(1), "03 - Coligada Beta S/A");
    EXPECT_EQ(t->cmbEmpresa->itemText(2), "04 - Gama Comercio Ltda");
    // the first company is chosen at show: its assessments, newest first
    EXPECT_EQ(ids(*t), (QStringList{"11", "10"}));
    // The field of the list carries a leading space that the combo entry of the same company does
    // not have.
    EXPECT_EQ(t->MainTable->FieldByName("razao_social").AsString(), " 01 - Matriz Alfa Ltda");
    // The month comes from data_inicial, here 2025-02-15; the day plays no part in the text.
    EXPECT_EQ(t->MainTable->FieldByName("competencia").AsString(), "Fevereiro/2025");
    EXPECT_EQ(t->MainTable->FieldByName("situacao_desc").AsString(), "Fechado");
    EXPECT_EQ(t->MainTable->FieldByName("ambiente_desc").AsString(), "Homologação");
    EXPECT_FALSE(t->MainTable->FieldByName("versao").AsString().isEmpty());
    EXPECT_TRUE(t->B_Altera->isEnabled());
    EXPECT_TRUE(t->B_Exclui->isEnabled());

    // the user picks another company with the keyboard
    t->cmbEmpresa->setFocus();
    // One key press moves from entry 0 to entry 1, which is company 3 and not 2. The list has to
    // follow the change of the combo by itself, since nothing here reloads it.
    QTest::keyClick(t->cmbEmpresa, Qt::Key_Down);
    EXPECT_EQ(t->empresaAtual(), 3);
    EXPECT_EQ(ids(*t), QStringList{"12"});
    QTest::keyClick(t->cmbEmpresa, Qt::Key_Down);
    EXPECT_EQ(t->empresaAtual(), 4);
    EXPECT_TRUE(ids(*t).isEmpty());
    // With no row to act on, altering, deleting and printing are off, while a new assessment stays
    // possible because it needs just the company.
    EXPECT_FALSE(t->B_Altera->isEnabled());
    EXPECT_FALSE(t->B_Exclui->isEnabled());
    EXPECT_FALSE(t->B_Print->isEnabled());
    EXPECT_TRUE(t->B_Novo->isEnabled());

    // a company code 0 lists every company's assessments
    t->MainTable->Close();
    // The parameter is changed between Close and Open so that the query runs again with the new
    // value.
    t->MainTable->ParamByName("CODIGO_EMPRESA").setAsFloat(0);
    t->MainTable->Open();
    // The order is by start date, newest first, and not by id: 11 is of 15 February, 12 of 1
    // February and 10 of 1 January. Sorting by id would put 12 ahead of 11.
    EXPECT_EQ(ids(*t), (QStringList{"11", "12", "10"}));
    // the grid shows the columns of the screen with their titles
    ASSERT_EQ(t->grdPrincipal->ColumnCount(), 8);
    EXPECT_EQ(t->grdPrincipal->tituloColuna(3), "Competência");
    EXPECT_EQ(t->grdPrincipal->tituloColuna(7), "Usuário Fechamento");
}

// Appends a row for three companies, compares the fields filled in and cancels, so no case leaves
// a row behind for the next one.
TEST_F(ListaApuracao, NewAssessmentTakesTheDefaultsOfTheCompany) {
    auto t = abrir();
    // First day of the server's current month, got by going back day minus one days: on the 17th,
    // 1 - 17 = -16 days leads to the 1st. The server's date is used because the default is
    // compared with it, and the local clock may differ.
    const QDate inicioMes = DataServidor().date().addDays(1 - DataServidor().date().day());
    // An empty QVariant in the contact members means that the field must be null in the new row.
    struct Caso {
        int empresa;
        QString ambiente, ambienteDesc, classificacao, ecd, desoneracao, acordo, situacaoPj;
        QVariant contato, cpf, fixo, celular, email;
        QDate validadeInicial, validadeFinal;
    };
    // Company 1 shows which row is copied and how gaps are filled. Its values come from 11 and not
    // from 10, whose environment, contact and validity differ. The null start of validity of 11
    // becomes its own data_inicial, 2025-02-15, and the null end becomes 2099-12-31. Company 3
    // shows that a stored validity is kept, as its end stays 2099-12-01.
    const Caso casos[] = {
        // no earlier assessment: the fixed defaults
        {4, "0", "Produção", "06", "0", "0", "0", "0", QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), inicioMes, QDate(2099, 12, 31)},
        // the highest-numbered assessment (11), its null validity replaced
        {1, "1", "Homologação", "02", "1", "1", "0", "1", "Maria Souza", "52998224725",
         "1133334444", "11999998888", "maria@alfa.com.br", QDate(2025, 2, 15), QDate(2099, 12, 31)},
        {3, "0", "Produção", "06", "0", "0", "0", "0", QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), QDate(2025, 2, 1), QDate(2099, 12, 1)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.empresa);
        ASSERT_TRUE(t->escolherEmpresa(c.empresa));
        // Counted before the Append, to prove after the Cancel that the list is back to its former
        // size.
        const int antes = t->MainTable->RecordCount();
        t->MainTable->Append();
        TQueryEditavel &m = *t->MainTable;
        EXPECT_EQ(m.State(), TDataSetState::dsInsert);
        EXPECT_EQ(m.FieldByName("codigo_empresa").AsInteger(), c.empresa);
        EXPECT_EQ(m.FieldByName("razao_social").AsString(),
                  t->qryEmpresa->FieldByName("razao_social").AsString());
        // The number comes from the sequence, which starts at 100, and is known before the Post.
        // The check is a lower bound because a number taken by a cancelled row is not given back
        // to a sequence.
        EXPECT_GE(m.FieldByName("id_reinf_apuracao").AsInteger(), 100);
        EXPECT_EQ(m.FieldByName("situacao").AsString(), "AB");
        EXPECT_EQ(m.FieldByName("situacao_desc").AsString(), "Aberto");
        EXPECT_EQ(m.FieldByName("ambiente").AsString(), c.ambiente);
        EXPECT_EQ(m.FieldByName("ambiente_desc").AsString(), c.ambienteDesc);
        EXPECT_EQ(m.FieldByName("classificacao_tributaria").AsString(), c.classificacao);
        EXPECT_EQ(m.FieldByName("indicativo_escrituracao_ecd").AsString(), c.ecd);
        EXPECT_EQ(m.FieldByName("indicativo_desoneracao_folha").AsString(), c.desoneracao);
        EXPECT_EQ(m.FieldByName("possui_acordo_isencao_multa").AsString(), c.acordo);
        EXPECT_EQ(m.FieldByName("situacao_pessoa_juridica").AsString(), c.situacaoPj);
        EXPECT_EQ(m.FieldByName("contato_nome").Value().toString(), c.contato.toString());
        // A null value and an empty text both turn into an empty QString in the line above, so
        // null needs its own check.
        EXPECT_EQ(m.FieldByName("contato_nome").IsNull(), c.contato.isNull());
        EXPECT_EQ(m.FieldByName("contato_cpf").Value().toString(), c.cpf.toString());
        EXPECT_EQ(m.FieldByName("contato_tel_fixo").Value().toString(), c.fixo.toString());
        EXPECT_EQ(m.FieldByName("contato_tel_celular").Value().toString(), c.celular.toString());
        EXPECT_EQ(m.FieldByName("contato_email").Value().toString(), c.email.toString());
        EXPECT_EQ(m.FieldByName("validade_inicial_contribuinte").AsDate(), c.validadeInicial);
        EXPECT_EQ(m.FieldByName("validade_final_contribuinte").AsDate(), c.validadeFinal);
        // Version and month are not carried over from the earlier assessment. The month left null
        // is what makes a Post without a choice of period fail.
        EXPECT_TRUE(m.FieldByName("versao").IsNull());
        EXPECT_TRUE(m.FieldByName("data_inicial").IsNull());
        m.Cancel();
        EXPECT_EQ(t->MainTable->RecordCount(), antes);
    }
    // Filling in the defaults must not show a message in any of the three cases.
    EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join("\n").toStdString();
}

// A company's first assessment takes the environment of the installation's
// settings; a later one keeps the company's own.
TEST_F(ListaApuracao, FirstAssessmentTakesTheEnvironmentOfTheInstallation) {
    auto t = abrir();
    // One setting of REINF_AMBIENTE and the company that gets the new assessment under it.
    struct Caso {
        const char *ajuste;
        int empresa;
        QString ambiente, descricao; // empty: refused
    };
    // The two rows of company 1 expect the same result under opposite settings, because its
    // assessment 11 already has environment 1. Company 4 has none, so it follows the setting, and
    // the value 2 is refused instead of being replaced by a default.
    const Caso casos[] = {{"1", 4, "1", "Homologação"},
                          {"0", 4, "0", "Produção"},
                          {"1", 1, "1", "Homologação"}, // company 1's latest assessment
                          {"0", 1, "1", "Homologação"},
                          {"2", 4, {}, {}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.ajuste).arg(c.empresa).toStdString());
        // The screen is already open when the variable changes, so the setting has to be read for
        // each new assessment and not once at opening.
        qputenv("REINF_AMBIENTE", c.ajuste);
        ASSERT_TRUE(t->escolherEmpresa(c.empresa));
        TQueryEditavel &m = *t->MainTable;
        if (c.ambiente.isEmpty()) {
            EXPECT_THROW(m.Append(), std::exception);
            // The exception may leave the dataset in insert mode or not; the test accepts both,
            // and cancels just when there is a row to drop.
            if (m.State() == TDataSetState::dsInsert)
                m.Cancel();
            continue;
        }
        m.Append();
        EXPECT_EQ(m.FieldByName("ambiente").AsString(), c.ambiente);
        EXPECT_EQ(m.FieldByName("ambiente_desc").AsString(), c.descricao);
        m.Cancel();
    }
    // Environment variables belong to the process. Left set, this one would change the defaults
    // that other tests expect for a company without assessments.
    qunsetenv("REINF_AMBIENTE");
}

// An error raised in the screen reaches the host's error dialog (not a plain box):
// its readable text shown, the raw one kept for "Copiar informações técnicas".
TEST_F(ListaApuracao, AnErrorOfTheScreenGoesToTheErrorDialog) {
    // Declared before the handler that refers to it. The handler has to be removed before this
    // dialog is destroyed at the end of the test.
    TF_Erro dialogo;
    instalarTratadorExcecao([&](QObject *s, const std::exception &e) { dialogo.Translate(s, e); });
    int vezes = 0;
    QString mostrado, tecnico;
    // A text that is neither 0 nor 1 makes the Append behind the button throw. Company 4 is used
    // because it has no earlier assessment to take the environment from.
    qputenv("REINF_AMBIENTE", "produção");
    auto t = abrir();
    ASSERT_TRUE(t->escolherEmpresa(4));
    // Registered before the click, since a modal dialog runs its own event loop and the click does
    // not return until it is closed.
    teste::quandoModal([&](QWidget *w) {
        // Another modal window is closed as well but not counted, so the test then fails on the
        // count instead of hanging.
        if (w == &dialogo) {
            ++vezes;
            mostrado = dialogo.Memo1->toPlainText();
            tecnico = dialogo.informacoesTecnicas();
        }
        static_cast<QDialog *>(w)->reject();
    });
    QTest::mouseClick(t->B_Novo, Qt::LeftButton);
    qunsetenv("REINF_AMBIENTE");
    // Removes the handler, which holds references to local variables of this test.
    instalarTratadorExcecao({});
    EXPECT_EQ(vezes, 1);
    // The error went through the dialog alone: no message box was recorded beside it.
    EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join("\n").toStdString();
    EXPECT_EQ(mostrado, "Ambiente padrão da instalação inválido (REINF_AMBIENTE): \"produção\". "
                        "Informe 0 (Produção) ou 1 (Homologação).");
    EXPECT_TRUE(tecnico.contains("****** Mensagem Técnica ******")) << tecnico.toStdString();
}

// Tries to post new rows for company 1 with different months. The refused cases come first and are
// cancelled; the accepted one is last because it leaves a stored row.
TEST_F(ListaApuracao, PostChecksAndTheRowWrittenAtOnce) {
    auto t = abrir();
    ASSERT_TRUE(t->escolherEmpresa(1));
    TQueryEditavel &m = *t->MainTable;
    const QString semPeriodo = "Não foi informado o período da apuração.";
    const QString duplicada = "Já existe uma apuração cadastrada no período informado. Altere "
                              "a competencia da apuração";
    struct Caso {
        const char *nome;
        QDate mes;
        QString mensagem; // empty: accepted
    };
    // The duplicate check goes by month and year, not by date. 2025-02-01 and 2025-02-28 both
    // clash with the row stored on 2025-02-15, and 2025-01-20 clashes with the one of 2025-01-01.
    // March is free for company 1.
    const Caso casos[] = {
        {"no month", QDate(), semPeriodo},
        {"month of a row stored on the 15th", QDate(2025, 2, 1), duplicada},
        {"another day of that month", QDate(2025, 2, 28), duplicada},
        {"month of a row stored on the 1st", QDate(2025, 1, 20), duplicada},
        {"a free month", QDate(2025, 3, 1), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        amb.limpar();
        const QString linhas = banco("select count(*) from dravo_fis.reinf_apuracao");
        m.Append();
        // Kept before the Post, so that the stored row can be looked up by its number.
        const qint64 id = m.FieldByName("id_reinf_apuracao").AsInteger();
        if (c.mes.isValid())
            m.FieldByName("data_inicial").setValue(c.mes);
        if (c.mensagem.isEmpty()) {
            m.Post();
            EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join("\n").toStdString();
            EXPECT_EQ(m.State(), TDataSetState::dsBrowse);
            // written and committed at once, without anybody applying the cache
            EXPECT_FALSE(m.UpdatesPending());
            // In SQL a null in a concatenation makes the whole result null, so this one text also
            // proves that none of the five columns is null. Environment 1 and the contact were
            // copied from assessment 11, while the situation is the AB of a new row.
            EXPECT_EQ(banco(QStringLiteral("select codigo_empresa || '|' || data_inicial || '|' "
                                           "|| situacao || '|' || ambiente || '|' || "
                                           "contato_nome from dravo_fis.reinf_apuracao where "
                                           "id_reinf_apuracao = %1")
                                .arg(id)),
                      "1|2025-03-01|AB|1|Maria Souza");
        } else {
            // The user is told by the message box; EAbort then stops the Post without carrying a
            // second message to show.
            EXPECT_THROW(m.Post(), EAbort);
            ASSERT_EQ(amb.mostradas.size(), 1u);
            EXPECT_EQ(amb.mostradas[0].texto, c.mensagem);
            EXPECT_EQ(amb.mostradas[0].tipo, TMsgDlgType::mtError);
            EXPECT_EQ(amb.mostradas[0].botoes, mbOK);
            // the row stays in insert mode, nothing was written
            EXPECT_EQ(m.State(), TDataSetState::dsInsert);
            EXPECT_EQ(banco("select count(*) from dravo_fis.reinf_apuracao"), linhas);
            // Leaves insert mode, so that the next case starts its Append from a clean state.
            m.Cancel();
        }
    }
}

// Posts a row in edit mode, first with fields that may change and then with the two that are fixed
// once the row exists.
TEST_F(ListaApuracao, AlteringNeverRunsTheDuplicateCheck) {
    auto t = abrir();
    ASSERT_TRUE(t->escolherEmpresa(1));
    TQueryEditavel &m = *t->MainTable;
    // the row of February: a check of its month would find the row itself
    ASSERT_TRUE(m.Locate("id_reinf_apuracao", 11));
    m.Edit();
    // The apostrophe and the accents check that the text reaches the table unchanged and does not
    // break the SQL that writes it.
    m.FieldByName("contato_nome").setValue(QStringLiteral("José D'Ávila"));
    m.FieldByName("situacao").setValue(QStringLiteral("AB"));
    m.Post();
    EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join("\n").toStdString();
    EXPECT_FALSE(m.UpdatesPending());
    EXPECT_EQ(banco("select contato_nome || '|' || situacao || '|' || data_inicial from "
                    "dravo_fis.reinf_apuracao where id_reinf_apuracao = 11"),
              "José D'Ávila|AB|2025-02-15");
    // the company and the month are never updated
    m.Edit();
    // This Post is accepted and raises no error, yet the stored row keeps company 1 and
    // 2025-02-15. A maintainer who adds these columns to the update would break this rule.
    m.FieldByName("data_inicial").setValue(QDate(2025, 7, 1));
    m.FieldByName("codigo_empresa").setValue(4);
    m.Post();
    EXPECT_EQ(banco("select codigo_empresa || '|' || data_inicial from dravo_fis.reinf_apuracao "
                    "where id_reinf_apuracao = 11"),
              "1|2025-02-15");
}

// "Exclui" never drops what the Receita holds: an assessment with an event
// accepted, processing or sent without a known answer is refused by the screen
// (which says why and what to do) and by the database for the library's role; an
// assessment with nothing sent is deleted after the question, as always.
TEST_F(ListaApuracao, AssessmentWithEventsAtTheReceitaIsNeverDeleted) {
    // Stored before the screen opens. Event 904 has no protocol number but a pending send, the
    // case of an answer that never became known. Assessment 10 mixes an accepted event with one
    // not sent, and 14 has just one not sent.
    amb.banco().executar(
        "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial,"
        " situacao, ambiente) values (13, 1, '2025-03-01', 'AB', 1), (14, 1, '2025-04-01', 'AB', "
        "1);"
        "insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento,"
        " situacao_rfb, numero_protocolo, numero_recibo, envio_pendente) values"
        " (901, 10, 'R1000', 'A', '1.2.202501.0000001', '1-23-4567-8901-2345', false),"
        " (902, 10, 'R2010', 'NE', null, null, false),"
        " (903, 11, 'R2010', 'P', '1.2.202502.0000002', null, false),"
        " (904, 13, 'R2010', 'P', null, null, true),"
        " (905, 14, 'R2010', 'NE', null, null, false);");
    auto t = abrir();
    ASSERT_TRUE(t->escolherEmpresa(1));
    struct Caso {
        qint64 id;
        const char *competencia;
        int naReceita; // 0: deleted
    };
    // Assessment 10 has two events but counts 1, because 902 was never sent and does not hold the
    // deletion back.
    const Caso casos[] = {{10, "Janeiro/2025", 1},
                          {11, "Fevereiro/2025", 1},
                          {13, "Março/2025", 1},
                          {14, "Abril/2025", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        amb.limpar();
        ASSERT_TRUE(t->MainTable->Locate("id_reinf_apuracao", double(c.id)));
        ASSERT_TRUE(t->B_Exclui->isEnabled());
        QTest::mouseClick(t->B_Exclui, Qt::LeftButton);
        // Read after the click has been handled, so it tells whether the row survived it.
        const QString existe =
            banco(QStringLiteral("select count(*) from dravo_fis.reinf_apuracao where "
                                 "id_reinf_apuracao = %1")
                      .arg(c.id));
        // Exactly one message in either outcome: a refusal must not be followed by the question,
        // and a deletion must not be followed by an error.
        ASSERT_EQ(amb.mostradas.size(), 1u) << amb.textos().join("\n").toStdString();
        if (c.naReceita) {
            // refused before any question: why, and the way to change what was sent
            EXPECT_EQ(amb.mostradas[0].tipo, TMsgDlgType::mtError);
            EXPECT_EQ(amb.mostradas[0].texto,
                      QStringLiteral("A apuração de %1 tem %2 evento(s) enviado(s) à Receita "
                                     "(autorizados, em processamento ou aguardando resposta) e "
                                     "não pode ser excluída: os recibos da Receita se "
                                     "perderiam.\rPara mudar o que foi enviado, abra a apuração "
                                     "(Altera), reabra-a e exclua os eventos na Receita.")
                          .arg(QString::fromUtf8(c.competencia))
                          .arg(c.naReceita));
            EXPECT_EQ(existe, "1");
        } else {
            // The test environment answers this question with yes, as the missing row shows. The
            // event of the assessment goes together with it.
            EXPECT_EQ(amb.mostradas[0].texto, "Deseja excluir registro?");
            EXPECT_EQ(existe, "0");
            EXPECT_EQ(banco("select count(*) from dravo_fis.reinf_evento where "
                            "id_reinf_evento = 905"),
                      "0");
        }
    }
    // Event 902 was not sent, but it stays too, because its assessment was kept.
    EXPECT_EQ(banco("select count(*) from dravo_fis.reinf_evento where id_reinf_evento in "
                    "(901, 902, 903, 904)"),
              "4");

    // The database refuses it too, whatever the path, to the library's role.
    auto c = amb.banco().conectar();
    // Returns the result and the message instead of throwing, since a refusal is the expected
    // outcome here. The text is copied before PQclear, which frees the memory that it points to.
    // PGRES_COMMAND_OK is the status of a command that returns no rows, so this helper does not
    // suit a select.
    auto exec = [&](const char *sql) {
        PGresult *r = PQexec(c.get(), sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        return std::make_pair(ok, erro);
    };
    // The role lasts for the session of this connection, so the deletes below run with it. Each
    // statement is its own transaction, which is why a refused delete does not block the next one.
    ASSERT_TRUE(exec("set role dravo_user").first);
    for (const char *id : {"10", "11", "13"}) {
        SCOPED_TRACE(id);
        const auto [ok, erro] =
            exec(QStringLiteral("delete from dravo_fis.reinf_apuracao where id_reinf_apuracao = %1")
                     .arg(id)
                     .toUtf8()
                     .constData());
        EXPECT_FALSE(ok);
        EXPECT_TRUE(erro.contains(QStringLiteral("tem 1 evento(s) enviado(s) à Receita e não "
                                                 "pode ser excluída")))
            << erro.toStdString();
    }
    EXPECT_EQ(banco("select count(*) from dravo_fis.reinf_apuracao where id_reinf_apuracao in "
                    "(10, 11, 13)"),
              "3");
    // A control case: an assessment whose single event was not sent.
    amb.banco().executar(
        "insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial,"
        " situacao, ambiente) values (15, 1, '2025-05-01', 'AB', 1);"
        "insert into dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento,"
        " situacao_rfb) values (906, 15, 'R2010', 'NE');");
    // The same role can delete this one, which proves that the refusals above come from the events
    // sent and not from a missing right on the table. A delete that matches no row also reports
    // success, hence the count that follows.
    EXPECT_TRUE(exec("delete from dravo_fis.reinf_apuracao where id_reinf_apuracao = 15").first);
    EXPECT_EQ(banco("select count(*) from dravo_fis.reinf_apuracao where id_reinf_apuracao = 15"),
              "0");
}

TEST_F(ListaApuracao, ClocksThreeHoursApartPassOneSecondMoreDoesNot) {
    // Taken once and used for both sides of the comparison, so that the time the test takes to run
    // does not shift the exact limits.
    const QDateTime servidor = DataHoraServidor();
    ASSERT_TRUE(servidor.isValid());
    struct Caso {
        qint64 segundos; // local clock minus server clock
        bool aceito;
    };
    // The limit is inclusive and the same in both directions: 10800 seconds pass and 10801 do not,
    // whether the local clock is ahead or behind.
    const Caso casos[] = {{0, true},
                          {3 * 3600, true},
                          {-3 * 3600, true},
                          {3 * 3600 + 1, false},
                          {-3 * 3600 - 1, false},
                          {86400, false}};
    for (const Caso &c : casos)
        EXPECT_EQ(relogiosCompativeis(servidor, servidor.addSecs(c.segundos)), c.aceito)
            << c.segundos;
    // a millisecond beyond three hours is already too far
    EXPECT_FALSE(relogiosCompativeis(servidor, servidor.addMSecs(3 * 3600 * 1000LL + 1)));
}

TEST_F(ListaApuracao, ExportFlowRefusesAFarClockOnlyWhenModal) {
    const QString aviso = "Data/hora do servidor é muito diferente do computador local.";
    // a day ahead, modal: the warning and no screen
    relogioLocal = [] { return DataHoraServidor().addDays(1); };
    // False tells the caller that the screen was not opened; the global pointer still being null
    // confirms that none was left behind.
    EXPECT_FALSE(executarApuracaoReinf(true));
    ASSERT_EQ(amb.mostradas.size(), 1u);
    EXPECT_EQ(amb.mostradas[0].texto, aviso);
    EXPECT_EQ(amb.mostradas[0].tipo, TMsgDlgType::mtWarning);
    EXPECT_EQ(F_ApuracaoReinf, nullptr);

    // a day ahead, not modal: the screen opens without comparing, and stays
    amb.limpar();
    EXPECT_TRUE(executarApuracaoReinf(false));
    EXPECT_TRUE(amb.mostradas.empty());
    ASSERT_NE(F_ApuracaoReinf, nullptr);
    // The screen deletes itself after it is closed. A QPointer turns null at that moment, so the
    // test can see the deletion without touching freed memory.
    QPointer<TF_ApuracaoReinf> tela = F_ApuracaoReinf;
    EXPECT_TRUE(tela->isVisible());
    EXPECT_FALSE(tela->isModal());
    // The two assessments of company 1, which is chosen when the screen is shown.
    EXPECT_EQ(tela->MainTable->RecordCount(), 2);
    tela->close();
    QApplication::processEvents();
    // processEvents does not carry out deferred deletions, so they are sent explicitly; without
    // this the screen would still exist at the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
    EXPECT_EQ(F_ApuracaoReinf, nullptr);

    // the real clock, modal: shown and waited for, freed after
    relogioLocal = nullptr;
    bool visto = false;
    // Set up before the call, because a modal call does not return until the screen is closed. The
    // click on B_Sair is what ends it.
    teste::quandoModal([&](QWidget *w) {
        visto = w == F_ApuracaoReinf && w->windowTitle() == "Apuração REINF";
        QTest::mouseClick(static_cast<TF_ApuracaoReinf *>(w)->B_Sair, Qt::LeftButton);
    });
    EXPECT_TRUE(executarApuracaoReinf(true));
    EXPECT_TRUE(visto);
    EXPECT_EQ(F_ApuracaoReinf, nullptr);
    EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join("\n").toStdString();
}

// The screen and the framework's own toolbar follow the language of the library,
// also while the screen is open.
TEST_F(ListaApuracao, FollowsTheLanguageOfTheLibrary) {
    auto t = abrir();
    struct Caso {
        int idioma;
        const char *titulo, *novo, *dica, *competencia, *duplicada, *salvar;
    };
    // Portuguese comes last so that the shared language setting ends at 1, the language whose
    // texts the other tests expect.
    const Caso casos[] = {
        {2, "Apuración REINF", "&Nuevo", "Crea un nuevo registro", "Período",
         "Ya existe una apuración registrada en el período informado. Modifique el período de "
         "la apuración",
         "&Guardar"},
        {3, "REINF Assessment", "&New", "Creates a new record", "Period",
         "An assessment already exists for the given period. Change the period of the "
         "assessment",
         "&Save"},
        {1, "Apuração REINF", "&Novo", "Cria um novo registro", "Competência",
         "Já existe uma apuração cadastrada no período informado. Altere a competencia da "
         "apuração",
         "&Salvar"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        // The screen t was opened before this change, so its title, buttons and grid have to be
        // translated again while in use.
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(c.idioma);
        EXPECT_EQ(t->windowTitle(), c.titulo);
        EXPECT_EQ(t->B_Novo->text(), c.novo);
        EXPECT_EQ(t->B_Novo->toolTip(), c.dica);
        EXPECT_EQ(t->grdPrincipal->tituloColuna(3), c.competencia);
        // Qt's own dialogs too (the export's save dialog)
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), c.salvar);
        // a screen opened in the language shows it from the start
        TF_ApuracaoReinf outra;
        EXPECT_EQ(outra.windowTitle(), c.titulo);
        EXPECT_EQ(outra.B_Sair->toolTip(), t->B_Sair->toolTip());
        // and its messages
        amb.limpar();
        // February of company 1 is already taken by assessment 11, so this provokes the duplicate
        // message in the current language.
        ASSERT_TRUE(t->escolherEmpresa(1));
        t->MainTable->Append();
        t->MainTable->FieldByName("data_inicial").setValue(QDate(2025, 2, 1));
        EXPECT_THROW(t->MainTable->Post(), EAbort);
        // Drops the refused row, so that the next language can start a new Append on the same
        // dataset.
        t->MainTable->Cancel();
        ASSERT_EQ(amb.mostradas.size(), 1u);
        EXPECT_EQ(amb.mostradas[0].texto, c.duplicada);
    }
}

} // namespace
