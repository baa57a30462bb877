// The 2000-series pages of the detail screen and the R-2050 / R-2060 edit screens
// as their user drives them, against PostgreSQL and receita-sim: R-2010 derived,
// sent, and derived again in an authorised month (exclusion first); an R-2050
// rectified after a refused exclusion; the R-2055 walks; a failed derivation
// rolled back; an R-2060 typed by hand, sent and accepted; the checks of the edit
// screens; the CPRB notice; the texts of each language.

#include "Ambiente2000.h"

#include "host/DataModule.h"
#include "host/ui/F_Erro.h"
#include "ui/framework/Formatos.h"
#include "ui/framework/Pesquisa.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR2050.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR2060.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace reinf;
using namespace reinf::ui;
using namespace teste_serie2000;

namespace {

// A missing child is reported by name with ADD_FAILURE, because the ASSERT macros need a function
// that returns void. The test therefore goes on with a null pointer, and callers use the result at
// once: a name passed here has to exist under that widget with that type.
template <class T> T *filho(QWidget *w, const char *nome) {
    T *c = w->findChild<T *>(QString::fromLatin1(nome));
    if (!c)
        ADD_FAILURE() << "no " << nome;
    return c;
}

// Looks for a part of a message, where QStringList::contains wants a whole one to be equal. It
// suits messages whose remaining text the test does not fix.
bool contem(const QStringList &textos, const QString &parte) {
    for (const QString &t : textos)
        if (t.contains(parte))
            return true;
    return false;
}

// Closes a modal window left open by a failed check, so that the test goes on
// instead of waiting for a click. The dialog's own done() is passed by: an edit
// screen asks before it closes and stays open while a field's exit check refuses
// what is typed, and nobody is left to answer it.
struct TFechaAoSair {
    // Not owned: the struct only borrows the window, which must outlive it. It is declared first
    // in a modal handler, so that an ASSERT which returns early from the handler still runs the
    // destructor. When the handler has already closed the window, the visibility test makes the
    // destructor do nothing.
    QWidget *janela;
    ~TFechaAoSair() {
        if (auto *d = qobject_cast<QDialog *>(janela); d && d->isVisible())
            d->QDialog::done(QDialog::Rejected);
    }
};

// Answers the search dialog that opens next: the row whose column has the text
// (the first row when `texto` is empty), or Cancel.
void escolherNaPesquisa(const QString &campo, const QString &texto, bool cancelar = false) {
    // The arguments are captured by value because the handler runs after this function has
    // returned, when the next modal window opens. So the function is called just before the click
    // that opens the search, not after it.
    reinf::teste::quandoModal([=](QWidget *w) {
        TFechaAoSair fecha{w};
        auto *p = dynamic_cast<TF_PesquisaGlobal5 *>(w);
        ASSERT_NE(p, nullptr) << "not the search dialog: " << w->metaObject()->className() << " "
                              << w->windowTitle().toStdString();
        // A cancelled search ignores the field and the text, which is why callers may pass both
        // empty.
        if (cancelar) {
            QTest::mouseClick(p->B_Cancela, Qt::LeftButton);
            return;
        }
        // With an empty text the dataset stays on the row where the dialog opened it. A text that
        // is not found ends the handler here, and the guard above closes the dialog, so the click
        // that opened it can return.
        if (!texto.isEmpty()) {
            ASSERT_TRUE(irPara(*p->Query, campo, texto)) << texto.toStdString();
        }
        QTest::mouseClick(p->B_OK, Qt::LeftButton);
    });
}

class Serie2000 : public Ambiente2000 {
protected:
    // Counts the month's events that meet a raw SQL condition written on the alias e. The count
    // comes back as text, so callers compare it with another count or with "0" and not with a
    // number.
    QString contar(const QString &condicao) {
        return valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento e where "
                                    "e.id_reinf_apuracao = :id and ") +
                         condicao,
                     FApuracaoDemo);
    }
};

// The whole road of an authorised month: derived, closed, sent and reopened at
// the Receita; the R-2010 page then excludes the authorised events before it
// derives again; an R-2050 whose exclusion the Receita refuses stays as it was and
// is rectified on the second try; "Excluir" of R-2055 asks the exclusion of the
// authorised producers; closed and sent again, everything is accepted.
TEST_F(Serie2000, MesAutorizadoApuradoDeNovoRetificadoEExcluido) {
    // All the steps share one open screen, and each starts from the state left by the one before.
    // The pointers to datasets, grids and buttons taken early on are used again after the lists
    // have been derived anew, so the pages must keep these objects and only reload their rows.
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        apurarTudo(t);
        auto *st = pagina(t, t.tbsServicosTomados);
        auto *q10 = filho<TQueryEditavel>(st, "qryServicosTomados");
        auto *g10 = filho<TGrade>(st, "grdServicosTomados");
        auto *apurar10 = filho<QPushButton>(st, "btnApurarServicosTomados");
        // The expected number comes from the table and not from a constant, so the test follows
        // the demo data.
        const int itens = valor("select count(*) from dravo_fis.reinf_servicos_tomados where "
                                "id_reinf_apuracao = :id",
                                FApuracaoDemo)
                              .toInt();
        // Without rows the comparisons below would hold for an empty list and prove nothing.
        ASSERT_GT(itens, 0);
        EXPECT_EQ(q10->RecordCount(), itens);
        // grouped by company, every group expanded, the retention total summed
        EXPECT_EQ(g10->modelo()->rowCount(),
                  valor("select count(distinct n.codigo_empresa) from "
                        "dravo_fis.reinf_servicos_tomados t join dravo_mat.item_entrada i using "
                        "(sequencial_item_entrada) join dravo_mat.nota_entrada n using "
                        "(sequencial_nota_entrada) where t.id_reinf_apuracao = :id",
                        FApuracaoDemo)
                      .toInt());
        // The top level of the model holds the group rows, which is why rowCount above is compared
        // with the number of companies and not of items. Index (0, 0) is thus the first company.
        EXPECT_TRUE(g10->vista()->isExpanded(g10->modelo()->index(0, 0)));
        // The expected footer is worked out in SQL: for each item the main retention less the
        // subcontractor's plus the additional one, then less the process values of types P and A.
        // With 110 main, 10 subcontracted, 5 additional and 20 in processes it would be 110 - 10 +
        // 5 - 20 = 85. The sum is read as a decimal, and both occurrences of :id are replaced,
        // since QString::replace changes every match.
        TDecimal total;
        ASSERT_TRUE(TDecimal::ler(
            valor("select sum(coalesce(i.prev_retencao_principal, 0) - "
                  "coalesce(i.prev_retencao_subcontratado, 0) + "
                  "coalesce(i.prev_retencao_adicional, 0)) - coalesce((select sum(p.valor) from "
                  "dravo_mat.item_entrada_processo p join dravo_fis.reinf_servicos_tomados t2 "
                  "using (sequencial_item_entrada) where t2.id_reinf_apuracao = :id and p.tipo "
                  "in ('P', 'A')), 0) from dravo_fis.reinf_servicos_tomados t join "
                  "dravo_mat.item_entrada i using (sequencial_item_entrada) where "
                  "t.id_reinf_apuracao = :id",
                  FApuracaoDemo),
            total));
        // The footer is text, so the sum passes through the same kind of formatting before it is
        // compared. The separators then follow the formatting function and are not written into
        // the test.
        EXPECT_EQ(g10->textoRodape(g10->colunaDoCampo("prev_total_geral")),
                  formatarNumero(total, ",0.00"));
        // an invoice's value repeats on each of its items: not summed; the items' values are
        TDecimal itensValor;
        ASSERT_TRUE(TDecimal::ler(
            valor("select sum(i.valor_total) from dravo_fis.reinf_servicos_tomados t join "
                  "dravo_mat.item_entrada i using (sequencial_item_entrada) where "
                  "t.id_reinf_apuracao = :id",
                  FApuracaoDemo),
            itensValor));
        EXPECT_EQ(g10->textoRodape(g10->colunaDoCampo("valor_item")),
                  formatarNumero(itensValor, ",0.00"));
        // An empty footer text is how a column without a sum shows itself.
        EXPECT_EQ(g10->textoRodape(g10->colunaDoCampo("valor_nota")), QString());
        EXPECT_EQ(g10->tituloColuna(g10->colunaDoCampo("prev_aliquota")), "Alíquota");
        EXPECT_FALSE(apurar10->isVisible()); // no authorised closing yet
        // R-2055 derived by its page's own "Apurar"
        auto *p55 = pagina(t, t.tbsAquisicaoProducaoRural);
        auto *q55 = filho<TQueryEditavel>(p55, "qry2055");
        // Earlier boxes are forgotten first, because the next check compares the whole list of
        // texts: one box more than the question would fail it.
        ui().limpar();
        clicar(filho<QPushButton>(p55, "btnApurarR2055"), {TModalResult::mrYes});
        EXPECT_EQ(ui().textos(), QStringList({"Deseja apurar as informações da Produção Rural?"}));
        const int produtores = q55->RecordCount();
        ASSERT_GT(produtores, 0);
        // removeDuplicates returns how many entries it took out, so one less than the row count
        // means that every row has the same situation. For 4 producers all in "NE" it removes 3,
        // which is 4 - 1; with one of them in "A" it would remove only 2.
        EXPECT_EQ(coluna(*q55, "situacao_rfb").removeDuplicates(), produtores - 1);

        // Closing, sending and reopening leave the month open with authorised events behind it.
        // That is the state which the hidden R-2010 button waited for and on which the exclusions
        // below depend.
        fechar(t);
        enviar(t);
        reabrirNaReceita(t);

        // R-2010 derived again in the authorised month: exclusion first
        pagina(t, t.tbsServicosTomados);
        ASSERT_TRUE(apurar10->isVisible());
        // Taken before the derivation, as the number of exclusions to expect afterwards. It must
        // not be zero, or the later comparison could hold with nothing excluded.
        const QString antigos = contar("e.tipo_evento = 'R2010' and e.situacao_rfb = 'A'");
        ASSERT_NE(antigos, "0");
        const QString item = valor("select min(sequencial_item_entrada) from "
                                   "dravo_fis.reinf_servicos_tomados where id_reinf_apuracao = :id",
                                   FApuracaoDemo);
        // The new value is computed by the database before the update, so it is text with the
        // column's own decimals and can be compared with the field as it stands. An item with
        // 100.00 is expected to show 110.00.
        const QString retencao = valor("select prev_retencao_principal + 10 from "
                                       "dravo_mat.item_entrada where sequencial_item_entrada = " +
                                       item);
        sql("update dravo_mat.item_entrada set prev_retencao_principal = prev_retencao_principal "
            "+ 10 where sequencial_item_entrada = " +
            item);
        // The list is put on a known row, and that row is checked to be authorised, before the
        // button is pressed. A failure here then points to the preparation and not to the
        // derivation.
        q10->First();
        ASSERT_EQ(q10->FieldByName("situacao_rfb").AsString(), "A");
        ui().limpar();
        clicar(apurar10, {TModalResult::mrYes});
        // Exactly one box means that the warning was the only thing said: a failed exclusion or
        // derivation would have added a second. The texts seen are printed when the number
        // differs.
        ASSERT_EQ(ui().mostradas.size(), 1u) << ui().textos().join('|').toStdString();
        EXPECT_TRUE(ui().textos()[0].startsWith(
            "ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita."));
        EXPECT_TRUE(ui().textos()[0].contains("Após apurar será necessário Reenviar"));
        // Counts the accepted R9000 events that point to an R2010 event through
        // id_reinf_evento_referencia. Their number has to equal that of the events authorised
        // before, so each old event is matched by an exclusion and not just the first of them.
        EXPECT_EQ(contar("e.tipo_evento = 'R9000' and e.situacao_rfb = 'A' and exists (select 1 "
                         "from dravo_fis.reinf_evento x where x.id_reinf_evento = "
                         "e.id_reinf_evento_referencia and x.tipo_evento = 'R2010')"),
                  antigos);
        EXPECT_EQ(q10->RecordCount(), itens);
        // The two checks work together: the first shows that all rows share one situation, the
        // second that this situation is "NE". The query that follows asks the same of the table,
        // through the event each row now points to.
        EXPECT_EQ(coluna(*q10, "situacao_rfb").removeDuplicates(), itens - 1);
        EXPECT_EQ(coluna(*q10, "situacao_rfb").first(), "NE");
        EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_servicos_tomados t join "
                        "dravo_fis.reinf_evento e using (id_reinf_evento) where "
                        "t.id_reinf_apuracao = :id and e.situacao_rfb = 'NE'",
                        FApuracaoDemo)
                      .toInt(),
                  itens);
        // The changed item is the one with the lowest key, which need not be the first row on
        // view, so it is looked up by its key. Its retention shows that the new derivation read
        // the altered invoice item and did not just reuse the former figures.
        ASSERT_TRUE(irPara(*q10, "sequencial_item_entrada", item));
        EXPECT_EQ(q10->FieldByName("prev_retencao_principal").AsString(), retencao);
        EXPECT_FALSE(t.MainTable().FieldByName("usuario_apuracao").AsString().isEmpty());

        // R-2050: the Receita refuses the exclusion; nothing changes
        auto *p50 = pagina(t, t.tbsComercializacaoProducao);
        auto *q50 = filho<TQueryEditavel>(p50, "qry2050");
        auto *retificar = filho<QPushButton>(p50, "btnExcluir2050Receita");
        auto *alterar50 = filho<QPushButton>(p50, "btnAlterar2050");
        ASSERT_GT(q50->RecordCount(), 0);
        q50->First();
        // The two buttons exclude each other: an authorised row can be rectified and not altered,
        // and once it is back to "NE" the opposite holds. Both sides are checked, here and after
        // the successful exclusion.
        ASSERT_EQ(q50->FieldByName("situacao_rfb").AsString(), "A");
        EXPECT_TRUE(retificar->isEnabled());
        EXPECT_FALSE(alterar50->isEnabled());
        // Both keys are kept as text for the rest of the test. The row's key finds the
        // establishment again after reloads, and the event's key tells the old event from the one
        // that replaces it.
        const QString linha50 = q50->FieldByName("id_reinf_2050").AsString();
        const QString evento50 = q50->FieldByName("id_reinf_evento").AsString();
        // From here receita-sim refuses R-9000 events, until the control is emptied for the second
        // try.
        controlar("recusar=R-9000\n");
        ui().limpar();
        clicar(retificar, {TModalResult::mrYes});
        // Two boxes are expected: the question, answered with Yes, and then the error with the
        // reason that receita-sim gave.
        ASSERT_EQ(ui().mostradas.size(), 2u) << ui().textos().join('|').toStdString();
        EXPECT_TRUE(ui().textos()[0].contains("Comrecialização da Produção"));
        EXPECT_TRUE(ui().textos()[1].startsWith("Não foi possivel excluir o evento R-2050 na "
                                                "Receita.\nSegue abaixo o erro retornado."));
        EXPECT_TRUE(ui().textos()[1].contains("recusado pelo controle do simulador"))
            << ui().textos()[1].toStdString();
        EXPECT_EQ(ui().mostradas[1].tipo, TMsgDlgType::mtError);
        // The refusal has to leave three things as they were: the situation in the list, the event
        // the row points to, and the situation of that event. A row released before the answer was
        // known would fail the second.
        ASSERT_TRUE(irPara(*q50, "id_reinf_2050", linha50));
        EXPECT_EQ(q50->FieldByName("situacao_rfb").AsString(), "A");
        EXPECT_EQ(valor("select id_reinf_evento from dravo_fis.reinf_2050 where id_reinf_2050 = " +
                        linha50),
                  evento50);
        EXPECT_EQ(valor("select situacao_rfb from dravo_fis.reinf_evento where id_reinf_evento = " +
                        evento50),
                  "A");

        // the second try is accepted: the row is the user's again, unsent
        controlar({});
        ui().limpar();
        clicar(retificar, {TModalResult::mrYes});
        EXPECT_EQ(ui().mostradas.size(), 1u) << ui().textos().join('|').toStdString();
        ASSERT_TRUE(irPara(*q50, "id_reinf_2050", linha50));
        EXPECT_EQ(q50->FieldByName("situacao_rfb").AsString(), "NE");
        // The link to the old event is cut, which frees the row to be edited and to receive
        // another event at the next closing and sending.
        EXPECT_TRUE(q50->FieldByName("id_reinf_evento").IsNull());
        EXPECT_FALSE(retificar->isEnabled());
        EXPECT_TRUE(alterar50->isEnabled());
        // altered by hand, the establishment is the user's and is kept by the
        // next closing
        reinf::teste::quandoModal([&](QWidget *w) {
            // The guard comes before the cast and its ASSERT, so a window of another type is
            // closed too and does not hold up the click that opened it.
            TFechaAoSair fecha{w};
            auto *e = dynamic_cast<TF_ApuracaoReinfDetalhesR2050 *>(w);
            ASSERT_NE(e, nullptr);
            digitar(e->edtValorContribuicao, "321,09");
            clicar(e->B_Grava);
        });
        // The handler above must be in place before this click, because the click returns only
        // after the modal screen has been closed. What follows can therefore read the saved row
        // directly.
        clicar(alterar50);
        EXPECT_EQ(
            valor("select valor_contribuicao from dravo_fis.reinf_2050 where id_reinf_2050 = " +
                  linha50),
            "321.09");

        // R-2055 "Excluir" after the authorised closing: exclusion of the
        // authorised producers at the Receita (their data released)
        pagina(t, t.tbsAquisicaoProducaoRural);
        ASSERT_EQ(q55->RecordCount(), produtores);
        // Counted before the click for the same reason as with R-2010: afterwards the accepted
        // exclusions must reach this number.
        const QString autorizados55 = contar("e.tipo_evento = 'R2055' and e.situacao_rfb = 'A'");
        q55->First();
        ui().limpar();
        clicar(filho<QPushButton>(p55, "btnLimparProducaoRural"), {TModalResult::mrYes});
        ASSERT_EQ(ui().mostradas.size(), 1u) << ui().textos().join('|').toStdString();
        EXPECT_TRUE(ui().textos()[0].startsWith("ATENÇÃO! Este evento já foi autorizado"));
        // The warning shares its opening with the one of R-2010, but it lacks the sentence about
        // sending again after the derivation, since this button derives nothing.
        EXPECT_FALSE(ui().textos()[0].contains("Após apurar"));
        EXPECT_EQ(contar("e.tipo_evento = 'R9000' and e.situacao_rfb = 'A' and exists (select 1 "
                         "from dravo_fis.reinf_evento x where x.id_reinf_evento = "
                         "e.id_reinf_evento_referencia and x.tipo_evento = 'R2055')"),
                  autorizados55);
        EXPECT_EQ(q55->RecordCount(), 0);
        // and derived again
        ui().limpar();
        clicar(filho<QPushButton>(p55, "btnApurarR2055"), {TModalResult::mrYes});
        // Only the presence of the question is checked here, unlike the first derivation, where
        // the whole list of texts had to match. Other boxes may come with it.
        EXPECT_TRUE(ui().textos().contains("Deseja apurar as informações da Produção Rural?"));
        EXPECT_EQ(q55->RecordCount(), produtores);
        EXPECT_EQ(coluna(*q55, "situacao_rfb").removeDuplicates(), produtores - 1);

        // closed and sent again: the rectified establishment gets a new event,
        // accepted with the rest
        fechar(t);
        enviar(t);
        pagina(t, t.tbsComercializacaoProducao);
        // Finding the same key proves that the closing kept the hand-altered establishment and did
        // not replace it with a newly derived row. The situation "A" together with an event
        // different from evento50 shows that it was sent under a new event.
        ASSERT_TRUE(irPara(*q50, "id_reinf_2050", linha50));
        EXPECT_EQ(q50->FieldByName("situacao_rfb").AsString(), "A");
        EXPECT_NE(q50->FieldByName("id_reinf_evento").AsString(), evento50);
    });
}

// A derivation that fails is rolled back and told; "Excluir" before any
// authorised closing deletes every producer with its acquisitions and processes.
TEST_F(Serie2000, ApuracaoQueFalhaDesfazTudoEExclusaoSemFechamento) {
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        auto *p55 = pagina(t, t.tbsAquisicaoProducaoRural);
        auto *q55 = filho<TQueryEditavel>(p55, "qry2055");
        clicar(filho<QPushButton>(p55, "btnApurarR2055"), {TModalResult::mrYes});
        // The keys of the rows, and not only their number, are remembered: a derivation that
        // deleted the producers and wrote equal ones under new keys would then be noticed.
        const QStringList antes = coluna(*q55, "id_reinf_2055");
        ASSERT_FALSE(antes.isEmpty());
        // listed by company, then by the producer's name
        const QStringList empresas = coluna(*q55, "codigo_empresa"),
                          nomes = coluna(*q55, "razao_social");
        // Each row becomes one sortable text, with the company padded to nine digits so that text
        // order equals number order. Companies 2 and 10 give "000000002|..." and "000000010|...",
        // in the right order, while plain "10" would come before "2".
        QStringList ordem;
        for (int i = 0; i < empresas.size(); ++i)
            ordem << QStringLiteral("%1|%2")
                         .arg(empresas[i].toLongLong(), 9, 10, QChar('0'))
                         .arg(nomes[i]);
        // A sorted copy is compared with the list as shown, so a failure prints both orders.
        // QString's comparison goes by character codes and not by a language's rules: an accented
        // capital such as "Á" comes after "Z".
        QStringList ordenada = ordem;
        std::stable_sort(ordenada.begin(), ordenada.end());
        EXPECT_EQ(ordem, ordenada);
        // Read before the failing run. If it is the same afterwards, the mark of the derivation
        // was undone with the rest, or never set.
        const QString carimbo = t.MainTable().FieldByName("data_apuracao").AsString();
        // The derivation is made to fail inside the database: the trigger raises an exception on
        // the first acquisition inserted. Its text is unusual enough to be recognised later in the
        // error box, which proves that the failure told to the user is this one.
        sql("create function teste.falhar() returns trigger language plpgsql as $$ begin "
            "raise exception 'falha de teste na aquisição'; end $$");
        sql("create trigger falhar before insert on dravo_fis.reinf_2055_aquisicao for each row "
            "execute function teste.falhar()");
        ui().limpar();
        clicar(filho<QPushButton>(p55, "btnApurarR2055"), {TModalResult::mrYes});
        // The trigger is dropped before the function, because PostgreSQL refuses to drop a
        // function that a trigger still uses. Both go before the next ASSERT, so that a failed
        // check cannot leave the table refusing inserts for the steps that follow.
        sql("drop trigger falhar on dravo_fis.reinf_2055_aquisicao");
        sql("drop function teste.falhar()");
        ASSERT_EQ(ui().mostradas.size(), 2u) << ui().textos().join('|').toStdString();
        // each box with the caption of its action
        EXPECT_EQ(ui().mostradas[0].titulo, "Apurar Produção Rural");
        EXPECT_EQ(ui().mostradas[1].titulo, "Apurar Reinf");
        EXPECT_TRUE(ui().textos()[1].startsWith("Não foi Possível Apurar o Aquisição de Produção "
                                                "Rural.\nSegue abaixo o erro retornado.\n"));
        EXPECT_TRUE(ui().textos()[1].contains("falha de teste na aquisição"));
        // The same keys in the same order: the producers from before the failure are still there,
        // whether or not the run had begun to delete them.
        EXPECT_EQ(coluna(*q55, "id_reinf_2055"), antes);
        EXPECT_EQ(t.MainTable().FieldByName("data_apuracao").AsString(), carimbo);

        ui().limpar();
        clicar(filho<QPushButton>(p55, "btnLimparProducaoRural"), {TModalResult::mrYes});
        EXPECT_EQ(ui().textos(), QStringList({"Deseja excluir as informações da Produção Rural?"}));
        EXPECT_EQ(q55->RecordCount(), 0);
        // The second entry is more than a table name: it brings its own join, because the
        // acquisitions are tied to the month through their producer. The whole text takes the
        // place of %1 after "from dravo_fis.", and :id is filled in later by valor.
        for (const char *tabela :
             {"reinf_2055", "reinf_2055_aquisicao a join dravo_fis.reinf_2055 r "
                            "using (id_reinf_2055)"})
            EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.%1 where "
                                           "id_reinf_apuracao = :id")
                                .arg(QString::fromLatin1(tabela)),
                            FApuracaoDemo),
                      "0")
                << tabela;
        // Counted over the whole table, without a month, so no process of any producer may remain.
        EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_2055_processo"), "0");
        EXPECT_EQ(contar("e.tipo_evento = 'R2055'"), "0");
        EXPECT_FALSE(t.MainTable().FieldByName("usuario_apuracao").AsString().isEmpty());

        // declined: nothing happens
        clicar(filho<QPushButton>(p55, "btnApurarR2055"), {TModalResult::mrYes});
        // The list was emptied above, so it is derived again first: a refused deletion can be seen
        // only when there are rows that could have gone.
        const int linhas = q55->RecordCount();
        ui().limpar();
        clicar(filho<QPushButton>(p55, "btnLimparProducaoRural"), {TModalResult::mrNo});
        EXPECT_EQ(ui().mostradas.size(), 1u);
        EXPECT_EQ(q55->RecordCount(), linhas);
    });
}

// An R-2060 typed by hand: establishment, an activity with an adjustment and a
// process, saved (the adjustment's text stored as typed), closed, sent and
// accepted by the Receita.
TEST_F(Serie2000, R2060DigitadoEnviadoEAceito) {
    // The quote, the bracket and the semicolons would end a statement built by joining texts.
    // Stored unchanged, they show that the value travels as data, which is checked below by
    // reading the text back and by seeing that the table still exists.
    const QString texto = QStringLiteral("x'); drop table t;--");
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        auto *p60 = pagina(t, t.tbsCPRB);
        auto *q60 = filho<TQueryEditavel>(p60, "qry2060");
        EXPECT_FALSE(filho<QLabel>(p60, "pnlAviso")->isVisible());
        // Set inside the handlers and checked after the clicks. If a click opened no window, its
        // handler would never run and its checks would be skipped in silence; these flags turn
        // that into a failure.
        bool atividade = false, estabelecimento = false;
        reinf::teste::quandoModal([&](QWidget *w) {
            TFechaAoSair fecha{w};
            auto *e = dynamic_cast<TF_ApuracaoReinfDetalhesR2060 *>(w);
            ASSERT_NE(e, nullptr);
            estabelecimento = true;
            EXPECT_EQ(e->windowTitle(), "R-2060 - Informações do Estabelecimento");
            // A new establishment starts as CNPJ, and the CNO number is out of reach while that
            // type is chosen.
            EXPECT_EQ(e->cmbTipoInscricao->currentText(), "CNPJ");
            EXPECT_FALSE(e->edtNumeroCNO->isEnabled());
            digitar(e->edtEmpresa, "2");
            EXPECT_TRUE(e->edtRazaoSocial->text().contains("Filial Goiânia"));
            // a construction site: the CNO chosen with the keys, its number required
            e->cmbTipoInscricao->setFocus();
            // Down is pressed at most three times and only until CNO shows, so the test does not
            // depend on the position of CNO in the list and cannot loop for ever. The ASSERT after
            // it stops the handler when CNO was not reached.
            for (int i = 0; i < 3 && e->cmbTipoInscricao->currentText() != "CNO"; ++i)
                QTest::keyClick(e->cmbTipoInscricao, Qt::Key_Down);
            ASSERT_EQ(e->dsr2060->FieldByName("TIPO_INSCRICAO").AsString(), "4");
            // Choosing CNO has two effects on the number's editor: it becomes enabled and it
            // receives the focus, so the user can type on without a Tab.
            EXPECT_TRUE(e->edtNumeroCNO->isEnabled());
            EXPECT_TRUE(e->edtNumeroCNO->hasFocus());
            const struct {
                const char *numero;
                const char *mensagem;
            } recusados[] = {
                {"", "Não foi informado o número do CNO do estabelecimento"},
                {"51001234", "O número do CNO do estabelecimento deve ter 12 dígitos"}};
            // The empty case types nothing, leaving the field as the change of type left it; the
            // other types 8 digits where 12 are asked. Each must give its own message and keep the
            // screen open, so the valid number can still be typed afterwards.
            for (const auto &c : recusados) {
                if (*c.numero)
                    digitar(e->edtNumeroCNO, QString::fromLatin1(c.numero));
                ui().limpar();
                QTest::mouseClick(e->B_Grava, Qt::LeftButton);
                EXPECT_EQ(ui().textos(), QStringList({QString::fromUtf8(c.mensagem)})) << c.numero;
                EXPECT_TRUE(e->isVisible());
            }
            digitar(e->edtNumeroCNO, "510012345678");
            // The handler of the inner screen is registered while the outer one is still open,
            // before the button that opens it is clicked. The two modal windows are nested, and
            // the outer handler goes on once the inner one has closed.
            reinf::teste::quandoModal([&](QWidget *w2) {
                TFechaAoSair fecha{w2};
                auto *a = dynamic_cast<TF_ApuracaoReinfDetalhesR2060Detalhes *>(w2);
                ASSERT_NE(a, nullptr);
                atividade = true;
                EXPECT_TRUE(a->edtCodigoAtividade->hasFocus());
                digitar(a->edtCodigoAtividade, "10000001");
                digitar(a->edtValorReceitaAtividade, "10000,00");
                digitar(a->edtValorCPRB, "250,00");
                // the adjustment: its code from the search, then type, value, text
                escolherNaPesquisa("Código", "1");
                // The click opens the search, which the answer prepared just before picks from and
                // confirms. One adjustment with the chosen code must then be in the list.
                clicar(a->btnAdicionarAjuste);
                ASSERT_EQ(a->qry2060Ajustes->RecordCount(), 1);
                // Not typed by the test: the new adjustment starts with the month being assessed,
                // written as year and month.
                EXPECT_EQ(a->qry2060Ajustes->FieldByName("data_ajuste").AsString(), "2026-10");
                a->cmbTipoAjuste->setFocus();
                for (int i = 0; i < 3 && a->cmbTipoAjuste->currentText() != "Ajuste de Redução";
                     ++i)
                    QTest::keyClick(a->cmbTipoAjuste, Qt::Key_Down);
                // The row holds the code behind the text chosen in the combo: "Ajuste de Redução"
                // is stored as 0, which is the tpAjuste sent in the XML later on.
                EXPECT_EQ(a->qry2060Ajustes->FieldByName("tipo_ajuste").AsString(), "0");
                digitar(a->edtValorAjuste, "1000,00");
                digitar(a->edtDescricaoAjuste, texto);
                // the process: chosen in the search (one that suspends), its value typed
                escolherNaPesquisa("ID", "1");
                clicar(a->btnAdicionarProcesso);
                ASSERT_EQ(a->qry2060Processos->RecordCount(), 1);
                // The adjustment was still being edited when the process was added. It has to be
                // back in browse state here, meaning that it was posted and not left pending or
                // lost; if the post was refused, the box texts say why.
                EXPECT_EQ(a->qry2060Ajustes->State(), TDataSetState::dsBrowse)
                    << ui().textos().join('|').toStdString();
                // The suspended value is entered in the grid itself, on the only row. The state
                // checked next shows that confirming the cell also posted the row, so that saving
                // finds nothing pending.
                editarCelula(a->grd2060Processos, 0, "valor_contribuicao_suspensa", "50,00");
                EXPECT_EQ(a->qry2060Processos->State(), TDataSetState::dsBrowse);
                clicar(a->B_Grava);
                // A window still open means that the save was refused, so the messages are printed
                // to give the reason.
                EXPECT_FALSE(a->isVisible()) << ui().textos().join('|').toStdString();
            });
            clicar(e->btnAdicionarAtividade);
            ASSERT_EQ(e->qry2060Atividade->RecordCount(), 1);
            // revenue 10 000 less the reduction of 1 000
            EXPECT_EQ(e->qry2060Atividade->FieldByName("base_calculo_cprb").AsFloat(), 9000.0);
            // The outer screen's activity list must already show what the inner screen saved: the
            // 50,00 typed for the process appears here as the activity's total.
            EXPECT_EQ(e->qry2060Atividade->FieldByName("valor_contribuicao_suspensa").AsFloat(),
                      50.0);
            clicar(e->B_Grava);
            EXPECT_FALSE(e->isVisible()) << ui().textos().join('|').toStdString();
        });
        clicar(filho<QPushButton>(p60, "btnAdicionar2060"));
        ASSERT_TRUE(estabelecimento);
        ASSERT_TRUE(atividade);
        ASSERT_TRUE(irPara(*q60, "codigo_empresa", "2"));
        EXPECT_EQ(q60->FieldByName("situacao_rfb").AsString(), "NE");
        EXPECT_EQ(q60->FieldByName("tipo_inscricao_descricao").AsString(), "CNO");
        EXPECT_EQ(q60->FieldByName("numero_inscricao").AsString(), "510012345678");
        EXPECT_EQ(q60->FieldByName("ajuste_reducao").AsFloat(), 1000.0);
        // The key follows the establishment through closing and sending, after which the list is
        // searched by it.
        const QString linha = q60->FieldByName("id_reinf_2060").AsString();
        // Three columns are joined with "|" so that one comparison covers them. The expected value
        // is the typed text followed by "|2026-10|0": the month filled in by the screen and the
        // code of the reduction.
        EXPECT_EQ(valor("select j.descricao_ajuste || '|' || j.data_ajuste || '|' || j.tipo_ajuste "
                        "from dravo_fis.reinf_2060_ajuste j join dravo_fis.reinf_2060_atividade a "
                        "using (id_reinf_2060_atividade) where a.id_reinf_2060 = " +
                        linha),
                  texto + "|2026-10|0");
        EXPECT_EQ(valor("select p.valor_contribuicao_suspensa from dravo_fis.reinf_2060_processo p "
                        "join dravo_fis.reinf_2060_atividade a using (id_reinf_2060_atividade) "
                        "where a.id_reinf_2060 = " +
                        linha),
                  "50.00");
        EXPECT_EQ(valor("select count(*) from pg_tables where tablename = 'reinf_2060_ajuste'"),
                  "1");

        // a month closes only with its documents derived
        apurarTudo(t);
        fechar(t);
        enviar(t);
        pagina(t, t.tbsCPRB);
        ASSERT_TRUE(irPara(*q60, "id_reinf_2060", linha));
        EXPECT_EQ(q60->FieldByName("situacao_rfb").AsString(), "A");
        // the event as the Receita got it: amounts with a decimal comma, the base
        // less the reduction, the typed adjustment and the suspended value
        const QString xml = valor("select e.xml_envio from dravo_fis.reinf_evento e join "
                                  "dravo_fis.reinf_2060 r using (id_reinf_evento) where "
                                  "r.id_reinf_2060 = " +
                                  linha);
        // Every fragment is looked for on its own, so their order in the event does not matter,
        // except in the first, whose two tags must be adjacent. The base is 10000,00 - 1000,00 =
        // 9000,00, while 250,00 is the contribution as it was typed.
        for (const char *parte :
             {"<tpInscEstab>4</tpInscEstab><nrInscEstab>510012345678</nrInscEstab>",
              "<vlrRecBrutaAtiv>10000,00</vlrRecBrutaAtiv>",
              "<vlrExcRecBruta>1000,00</vlrExcRecBruta>", "<vlrBcCPRB>9000,00</vlrBcCPRB>",
              "<vlrCPRBapur>250,00</vlrCPRBapur>", "<tpAjuste>0</tpAjuste>",
              "<vlrAjuste>1000,00</vlrAjuste>", "<dtAjuste>2026-10</dtAjuste>",
              "<vlrCPRBSusp>50,00</vlrCPRBSusp>"})
            EXPECT_TRUE(xml.contains(QString::fromLatin1(parte))) << parte << "\n"
                                                                  << xml.toStdString();
    });
}

// The establishment of the R-2050 edit screen: codes of another CNPJ root and
// codes that are not numbers are refused with their message; a type added to a
// new establishment saves the establishment first; a process with the three
// values 0 is discarded; a row another user changed is reported, not
// overwritten; "Remover" asks first.
TEST_F(Serie2000, EdicaoDoEstabelecimentoR2050) {
    // The month's rows are removed before the screen opens, so the list starts empty. The key is a
    // double and is turned into an integer before it becomes text: QString::number keeps six
    // significant digits of a double, so 1234567 would be written as 1.23457e+06.
    sql("delete from dravo_fis.reinf_2050 where id_reinf_apuracao = " +
        QString::number(qint64(FApuracaoDemo)));
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        auto *p50 = pagina(t, t.tbsComercializacaoProducao);
        auto *q50 = filho<TQueryEditavel>(p50, "qry2050");
        ASSERT_EQ(q50->RecordCount(), 0);
        auto *alterar = filho<QPushButton>(p50, "btnAlterar2050");
        EXPECT_TRUE(alterar->isEnabled()); // empty list: starts a new row
        bool tela = false, tipo = false;
        reinf::teste::quandoModal([&](QWidget *w) {
            TFechaAoSair fecha{w};
            auto *e = dynamic_cast<TF_ApuracaoReinfDetalhesR2050 *>(w);
            ASSERT_NE(e, nullptr);
            tela = true;
            // Each case gives the code typed, the exact message expected and whether a company
            // name must appear. Code 7 is registered, by completarMes, yet gets the same answer as
            // 99, which no step here creates. The accepted code comes last, so the screen is left
            // with a valid company for the steps that follow.
            const struct {
                const char *codigo;
                const char *mensagem;
                bool nome;
            } casos[] = {{"7", "Não foi encontrada a empresa informada!", false},
                         {"abc", "Náo foi informada uma empresa válida!", false},
                         {"99", "Não foi encontrada a empresa informada!", false},
                         {"2", "", true}};
            for (const auto &c : casos) {
                ui().limpar();
                digitar(e->edtEmpresa, QString::fromLatin1(c.codigo));
                EXPECT_EQ(ui().textos().join('|'), QString::fromUtf8(c.mensagem)) << c.codigo;
                EXPECT_EQ(!e->edtRazaoSocial->text().isEmpty(), c.nome) << c.codigo;
                // A refused code keeps the focus in its editor, where digitar selects and replaces
                // it in the next round. The accepted one has no message, and there Tab is free to
                // move on.
                if (*c.mensagem) {
                    EXPECT_TRUE(e->edtEmpresa->hasFocus()) << c.codigo;
                }
            }
            // Registered before the button that adds a type. The first check inside reads the
            // database while the inner screen is open, which is the only moment that can show the
            // establishment was stored before the type.
            reinf::teste::quandoModal([&](QWidget *w2) {
                TFechaAoSair fecha{w2};
                auto *c = dynamic_cast<TF_ApuracaoReinfDetalhesR2050Detalhes *>(w2);
                ASSERT_NE(c, nullptr);
                tipo = true;
                // the establishment was saved before its first type
                EXPECT_EQ(valor("select codigo_empresa from dravo_fis.reinf_2050 where "
                                "id_reinf_apuracao = :id",
                                FApuracaoDemo),
                          "2");
                ui().limpar();
                // Indicator 5 is refused with one message, and typing 1 straight afterwards shows
                // that the editor recovers and fills in the description.
                digitar(c->edtIndicador, "5");
                EXPECT_EQ(ui().textos(),
                          QStringList({"Não foi encontrado o Indicativo de Comercialização "
                                       "informado!"}));
                digitar(c->edtIndicador, "1");
                EXPECT_TRUE(c->edtDescricaoIndicador->text().startsWith("Comercialização"));
                digitar(c->edtValorComercializacao, "5000,00");
                // a cancelled search leaves no empty row
                escolherNaPesquisa({}, {}, true);
                // After a cancelled search the new process row must be gone. Otherwise the second
                // search, which picks a real process, would leave two rows where one is expected.
                clicar(c->btnAdicionarProcesso);
                EXPECT_EQ(c->qry2050Processos->RecordCount(), 0)
                    << ui().textos().join('|').toStdString();
                escolherNaPesquisa("ID", "1");
                clicar(c->btnAdicionarProcesso);
                ASSERT_EQ(c->qry2050Processos->RecordCount(), 1);
                // The number comes from the process chosen in the search: the test never types it.
                EXPECT_FALSE(
                    c->qry2050Processos->FieldByName("numero_processo").AsString().isEmpty());
                ui().limpar();
                // Answers for the boxes that leaving will raise, in the order in which they are
                // queued. The process has no suspended value, so the screen complains about it,
                // and the user goes on to leave all the same. The queue is cleared afterwards, so
                // that an unused answer cannot reach a later box.
                ui().respostas.push_back(TModalResult::mrOk);
                ui().respostas.push_back(TModalResult::mrYes);
                QTest::mouseClick(c->B_Sair, Qt::LeftButton);
                EXPECT_TRUE(ui().textos().contains(
                    "Deve ser informado valor em ao menos um dos campos de valores suspensos"))
                    << ui().textos().join('|').toStdString();
                EXPECT_FALSE(c->isVisible());
                ui().respostas.clear();
            });
            clicar(e->btnAdicionarComercializacao);
            ASSERT_TRUE(tipo);
            // The type itself is kept; only its process, left with no value, is dropped, as the
            // empty process table shows.
            EXPECT_EQ(e->qry2050Comercializacao->RecordCount(), 1);
            EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_2050_processo"), "0");
            digitar(e->edtValorContribuicao, "12,34");
            clicar(e->B_Grava);
            EXPECT_FALSE(e->isVisible()) << ui().textos().join('|').toStdString();
        });
        clicar(alterar);
        ASSERT_TRUE(tela);
        ASSERT_EQ(q50->RecordCount(), 1);
        // The establishment's gross revenue was not typed: it comes from its one type, entered
        // with 5000,00 in the inner screen.
        EXPECT_EQ(q50->FieldByName("valor_receita_bruta").AsString(), "5000.00");
        // One text covers three columns: the accepted company, the contribution typed as 12,34 and
        // stored with a point, and the registration number, which the test did not type and which
        // follows from the company.
        EXPECT_EQ(valor("select codigo_empresa || '|' || valor_contribuicao || '|' || "
                        "numero_inscricao from dravo_fis.reinf_2050 where id_reinf_apuracao = :id",
                        FApuracaoDemo),
                  "2|12.34|12345678000276");

        // changed by another user while the screen is open: told, not overwritten
        reinf::teste::quandoModal([&](QWidget *w) {
            TFechaAoSair fecha{w};
            auto *e = dynamic_cast<TF_ApuracaoReinfDetalhesR2050 *>(w);
            ASSERT_NE(e, nullptr);
            // The row is changed behind the screen's back after it was loaded with 12.34. The save
            // has to notice that the stored row is no longer the one that was read.
            sql("update dravo_fis.reinf_2050 set valor_contribuicao = 99 where "
                "id_reinf_apuracao = " +
                QString::number(qint64(FApuracaoDemo)));
            digitar(e->edtValorContribuicao, "55,55");
            ui().limpar();
            QTest::mouseClick(e->B_Grava, Qt::LeftButton);
            EXPECT_TRUE(contem(ui().textos(), "alterado ou excluído por outro usuário"))
                << ui().textos().join('|').toStdString();
            EXPECT_TRUE(e->isVisible());
            // The typed 55,55 is still pending, so leaving asks whether to save; No gives it up.
            // The stored value then stays at 99.00, the other user's.
            ui().respostas.push_back(TModalResult::mrNo);
            QTest::mouseClick(e->B_Sair, Qt::LeftButton);
        });
        clicar(alterar);
        EXPECT_EQ(valor("select valor_contribuicao from dravo_fis.reinf_2050 where "
                        "id_reinf_apuracao = :id",
                        FApuracaoDemo),
                  "99.00");

        // a code of another root: typed and saved without leaving the edit, it is
        // refused by the edit's own check, also when the user tries to leave the
        // screen with it; put into the row by other means, it is refused at the
        // post; then left without saving
        reinf::teste::quandoModal([&](QWidget *w) {
            TFechaAoSair fecha{w};
            auto *e = dynamic_cast<TF_ApuracaoReinfDetalhesR2050 *>(w);
            ASSERT_NE(e, nullptr);
            // The keys are sent without digitar, because its Tab would run the exit check at once.
            // Here the code must still be in the focused editor when the button is clicked, so
            // that the click itself sets off the check.
            e->edtEmpresa->setFocus();
            e->edtEmpresa->selectAll();
            QTest::keyClicks(e->edtEmpresa, "7");
            // The casts give both buttons one type, which the list in the loop needs. Neither
            // click may get past the refused code, so the same text can be tried with the second
            // button.
            for (QAbstractButton *b : {static_cast<QAbstractButton *>(e->B_Grava),
                                       static_cast<QAbstractButton *>(e->B_Sair)}) {
                ui().limpar();
                QTest::mouseClick(b, Qt::LeftButton);
                // The whole list is compared, so the message must come exactly once: the exit
                // check refuses the code, and the button's own action adds no second box.
                EXPECT_EQ(ui().textos(), QStringList({"Não foi encontrada a empresa informada!"}))
                    << b->objectName().toStdString();
                EXPECT_TRUE(e->isVisible()) << b->objectName().toStdString();
                EXPECT_TRUE(e->edtRazaoSocial->text().isEmpty());
            }
            digitar(e->edtEmpresa, "2");
            e->edtValorContribuicao->setFocus();
            // The value is set on the field, with the focus in another editor, so the company
            // editor's exit check has no part in it. What refuses the 7 is the check made when the
            // row is posted, the second barrier behind the editor.
            e->dsr2050->FieldByName("CODIGO_EMPRESA").setValue(7.0);
            ui().limpar();
            QTest::mouseClick(e->B_Grava, Qt::LeftButton);
            EXPECT_EQ(ui().textos(), QStringList({"Não foi encontrada a empresa informada!"}));
            EXPECT_TRUE(e->isVisible());
            ui().limpar();
            // The row is changed and unsaved, so leaving raises the question; No discards the 7.
            // The query after the screen closes confirms that company 2 is still stored.
            ui().respostas.push_back(TModalResult::mrNo);
            QTest::mouseClick(e->B_Sair, Qt::LeftButton);
            EXPECT_EQ(ui().textos(), QStringList({"Dados alterados. Deseja gravar o registro?"}));
            EXPECT_FALSE(e->isVisible());
        });
        clicar(alterar);
        EXPECT_EQ(valor("select codigo_empresa from dravo_fis.reinf_2050 where "
                        "id_reinf_apuracao = :id",
                        FApuracaoDemo),
                  "2");

        ui().limpar();
        clicar(filho<QPushButton>(p50, "btnRemover2050"), {TModalResult::mrYes});
        EXPECT_EQ(ui().textos(), QStringList({"Deseja excluir registro?"}));
        EXPECT_EQ(q50->RecordCount(), 0);
        // The types of the establishment go with it. The count has no filter, so a row left
        // without its establishment would be seen too.
        EXPECT_EQ(valor("select count(*) from dravo_fis.reinf_2050_comercializacao"), "0");
    });
}

// The grids inside the edit screens and the pages carry the menu "&Adiciona"
// (Ins), "&Modifica" (Enter), "&Exclui" (Ctrl+Del), each doing what the button
// beside the grid does, and only while the grid has the focus: Ins on the page's
// grid opens a new establishment, Ins on its activities a new activity, Enter the
// current one, Ctrl+Del asks and deletes it. A grid without an alter button has
// no "&Modifica", and Enter keeps moving between its columns.
TEST_F(Serie2000, MenuDasGradesInternas) {
    // Turns a grid's menu into comparable texts, one for each action: its caption, a space and its
    // shortcut, as in "&Adiciona Ins". QKeySequence writes the main Enter key as "Return" and
    // keeps its portable names whatever the language, so the expected lists can be constants.
    auto itens = [](TGrade *g) {
        QStringList r;
        const TMenuGrade *m = TMenuGrade::daGrade(g);
        // The missing menu is reported with the grid's name, and the empty list returned makes the
        // caller's comparison fail instead of crashing.
        if (!m) {
            ADD_FAILURE() << "no menu on " << g->objectName().toStdString();
            return r;
        }
        for (QAction *a : m->Menu->actions())
            r << a->text() + QLatin1Char(' ') + a->shortcut().toString();
        return r;
    };
    // The first list is for grids that have an alter button; the second is for the grids of
    // adjustments and processes, which are edited in place and so have no "&Modifica".
    const QStringList completo{"&Adiciona Ins", "&Modifica Return", "&Exclui Ctrl+Del"};
    const QStringList semAlterar{"&Adiciona Ins", "&Exclui Ctrl+Del"};
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        auto *p60 = pagina(t, t.tbsCPRB);
        auto *g60 = filho<TGrade>(p60, "grd2060");
        EXPECT_EQ(itens(g60), completo);
        EXPECT_EQ(itens(filho<TGrade>(pagina(t, t.tbsComercializacaoProducao), "grd2050")),
                  completo);
        // Looking at the R-2050 grid made its page the current one. The CPRB page must be on view
        // again, or its grid could not take the focus for the key sent at the end.
        pagina(t, t.tbsCPRB);
        bool estabelecimento = false, nova = false, alterada = false;
        reinf::teste::quandoModal([&](QWidget *w) {
            TFechaAoSair fecha{w};
            auto *e = dynamic_cast<TF_ApuracaoReinfDetalhesR2060 *>(w);
            ASSERT_NE(e, nullptr);
            estabelecimento = true;
            // Insert state shows that Ins started a new establishment and did not open a row
            // already in the list.
            EXPECT_EQ(e->dsr2060->State(), TDataSetState::dsInsert);
            digitar(e->edtEmpresa, "2");
            TGrade *ga = e->grd2060Atividade;
            EXPECT_EQ(itens(ga), completo);
            reinf::teste::quandoModal([&](QWidget *w2) {
                TFechaAoSair fecha{w2};
                auto *a = dynamic_cast<TF_ApuracaoReinfDetalhesR2060Detalhes *>(w2);
                ASSERT_NE(a, nullptr);
                nova = true;
                // The state tells the two keys apart, since both open the same screen: Ins gives
                // dsInsert, and Enter further down gives dsEdit with the activity already filled
                // in.
                EXPECT_EQ(a->dsr2060Atividade->State(), TDataSetState::dsInsert);
                EXPECT_EQ(itens(a->grd2060Ajustes), semAlterar);
                EXPECT_EQ(itens(a->grd2060Processos), semAlterar);
                digitar(a->edtCodigoAtividade, "10000001");
                digitar(a->edtValorReceitaAtividade, "10000,00");
                digitar(a->edtValorCPRB, "250,00");
                clicar(a->B_Grava);
                EXPECT_FALSE(a->isVisible()) << ui().textos().join('|').toStdString();
            });
            // The focus goes to the grid's inner view, not to the frame around it, because that is
            // where the menu's shortcuts are listened for. It is set again before later keys, as a
            // closed window may leave the focus elsewhere.
            ga->vista()->setFocus();
            QTest::keyClick(ga->vista(), Qt::Key_Insert);
            // Checked only now because the key press returns once the activity screen has been
            // closed. Without that screen there would be no activity, and the rest of the handler
            // would have nothing to work on.
            ASSERT_TRUE(nova);
            ASSERT_EQ(e->qry2060Atividade->RecordCount(), 1);

            reinf::teste::quandoModal([&](QWidget *w2) {
                TFechaAoSair fecha{w2};
                auto *a = dynamic_cast<TF_ApuracaoReinfDetalhesR2060Detalhes *>(w2);
                ASSERT_NE(a, nullptr);
                alterada = true;
                EXPECT_EQ(a->dsr2060Atividade->State(), TDataSetState::dsEdit);
                EXPECT_EQ(a->edtCodigoAtividade->text(), "10000001");
                QTest::mouseClick(a->B_Sair, Qt::LeftButton);
            });
            ga->vista()->setFocus();
            QTest::keyClick(ga->vista(), Qt::Key_Return);
            EXPECT_TRUE(alterada);
            EXPECT_TRUE(e->isVisible()); // Enter did not reach the screen's own keys

            // Ctrl+Del asks first: No keeps the activity, Yes deletes it
            for (const TModalResult resposta : {TModalResult::mrNo, TModalResult::mrYes}) {
                ui().limpar();
                // Assigning replaces the whole queue, so each round has exactly its own answer. No
                // goes first, since after Yes there would be no activity left to keep: the counts
                // expected are 1 and then 0.
                ui().respostas = {resposta};
                ga->vista()->setFocus();
                QTest::keyClick(ga->vista(), Qt::Key_Delete, Qt::ControlModifier);
                EXPECT_EQ(ui().textos(), QStringList({"Deseja excluir registro?"}));
                EXPECT_EQ(e->qry2060Atividade->RecordCount(),
                          resposta == TModalResult::mrNo ? 1 : 0);
            }
            // an item whose button is off does nothing
            e->btnRemoverAtividade->setEnabled(false);
            ui().limpar();
            QTest::keyClick(ga->vista(), Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_TRUE(ui().mostradas.empty()) << ui().textos().join('|').toStdString();
            e->btnRemoverAtividade->setEnabled(true);
            // Leaving a changed screen asks whether to save, and No gives the establishment up. If
            // the question does not come, the answer would wait for some later box, so the queue
            // is cleared after the click.
            ui().respostas = {TModalResult::mrNo};
            QTest::mouseClick(e->B_Sair, Qt::LeftButton);
            ui().respostas.clear();
        });
        // The page's grid gets its key last in the code, but this is what starts everything above:
        // the handler runs during the key press, and the flag is checked after it.
        g60->vista()->setFocus();
        QTest::keyClick(g60->vista(), Qt::Key_Insert);
        EXPECT_TRUE(estabelecimento);
    });
}

// An error raised inside the R-2050 and R-2060 edit screens (the company check
// meets the database function it reads gone) reaches the error dialog, with its
// readable text and the technical one behind "Copiar informações técnicas", and
// no plain box.
TEST_F(Serie2000, ErroDasTelasDeEdicaoVaiParaODialogoDeErros) {
    // The installed handler keeps a reference to this local dialog, so it must not remain in place
    // after the test. That is why it is removed on the last line, while the dialog still exists.
    TF_Erro dialogo;
    instalarTratadorExcecao([&](QObject *s, const std::exception &e) { dialogo.Translate(s, e); });
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        for (const char *grupo : {"2050", "2060"}) {
            // Adds the group to each failure reported inside the loop, since both rounds run the
            // same checks.
            SCOPED_TRACE(grupo);
            // The two pages have different classes, so both sides of the choice are cast to their
            // common base, which is what pagina accepts.
            auto *pagina2000 =
                pagina(t, QByteArray(grupo) == "2050"
                              ? static_cast<TAbaEventos *>(t.tbsComercializacaoProducao)
                              : static_cast<TAbaEventos *>(t.tbsCPRB));
            int vezes = 0;
            QString mostrado, tecnico;
            reinf::teste::quandoModal([&](QWidget *w) {
                TFechaAoSair fecha{w};
                // The edit is found by its object name, which both screens use, so one handler
                // serves the two classes.
                auto *e = w->findChild<TEditCodigo *>(QStringLiteral("edtEmpresa"));
                ASSERT_NE(e, nullptr) << w->metaObject()->className();
                // Renaming makes the company check fail with a database error while the function
                // can still be put back unchanged. It happens only after the screen has opened, so
                // nothing but the check meets the missing name.
                sql("alter function dravo.so_numero(text) rename to so_numero_fora");
                // Any modal window is dismissed, but only the error dialog is counted and read. If
                // another box came up instead, the test would go on and fail on the count rather
                // than wait for a click.
                reinf::teste::quandoModal([&](QWidget *d) {
                    if (d == &dialogo) {
                        ++vezes;
                        mostrado = dialogo.Memo1->toPlainText();
                        tecnico = dialogo.informacoesTecnicas();
                    }
                    static_cast<QDialog *>(d)->reject();
                });
                ui().limpar();
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, "2");
                // The exit check is called directly, so its result can be kept: false says that
                // the editor may not be left. The function gets its name back on the very next
                // line, before anything is verified or the screen is closed.
                const bool saiu = e->executarSaida();
                sql("alter function dravo.so_numero_fora(text) rename to so_numero");
                EXPECT_FALSE(saiu);
                // An empty list shows that the error did not also appear as a plain message box.
                EXPECT_TRUE(ui().mostradas.empty()) << ui().textos().join('|').toStdString();
                // The typed code leaves the screen changed, so No is ready for the question about
                // saving.
                ui().respostas = {TModalResult::mrNo};
                QTest::mouseClick(static_cast<TF_DetailGrid5 *>(w)->B_Sair, Qt::LeftButton);
                ui().respostas.clear();
            });
            clicar(
                filho<QPushButton>(pagina2000, (QByteArray("btnAdicionar") + grupo).constData()));
            // The counter starts at zero for each group, so one means that the error was shown
            // once in this screen, neither lost nor repeated.
            EXPECT_EQ(vezes, 1);
            // The readable text names the missing function, which ties it to the failure provoked
            // here; the heading shows that the technical part was filled in as well.
            EXPECT_TRUE(mostrado.contains("so_numero")) << mostrado.toStdString();
            EXPECT_TRUE(tecnico.contains("****** Mensagem Técnica ******"))
                << tecnico.toStdString();
        }
    });
    // The tests that follow run without this handler, which would otherwise call a dialog that no
    // longer exists.
    instalarTratadorExcecao({});
}

// The CPRB page covers itself with its notice for a month before July 2018.
TEST_F(Serie2000, AvisoDaCPRBAntesDeJulhoDe2018) {
    // June 2018 is the last month before the limit, so the case sits right beside it.
    sql("insert into dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial, "
        "situacao, ambiente) values (nextval('dravo_fis.sq_reinf_apuracao'), 1, '2018-06-01', "
        "'AB', 1)");
    // The key comes from a sequence, so it is read back by the month's date. It becomes a double
    // because that is how the demo month's key is held and passed.
    const double antigo = valor("select id_reinf_apuracao from dravo_fis.reinf_apuracao where "
                                "data_inicial = '2018-06-01'")
                              .toDouble();
    const struct {
        double id;
        bool aviso;
    } casos[] = {{antigo, true}, {FApuracaoDemo, false}};
    // The notice and the grid take turns: in each month exactly one of them is visible. The
    // notice's text is checked in both, as the label keeps it while hidden.
    for (const auto &c : casos)
        naTela(c.id, [&](TF_ApuracaoReinfDetalhes &t) {
            auto *p60 = pagina(t, t.tbsCPRB);
            auto *aviso = filho<QLabel>(p60, "pnlAviso");
            EXPECT_EQ(aviso->isVisible(), c.aviso);
            EXPECT_EQ(aviso->text(), "Evento Disponível a partir de julho de 2018");
            EXPECT_EQ(filho<TGrade>(p60, "grd2060")->isVisible(), !c.aviso);
        });
}

// The pages and edit screens in Spanish and English, and back in Portuguese: the
// screen that is open follows the language at once, a screen opened afterwards
// starts in it.
TEST_F(Serie2000, TextosEmCadaIdioma) {
    // Each row holds the language number and the texts expected in it. Portuguese, number 1, comes
    // last, so the loop shows the way back from a translation and ends in the language in which
    // the other tests expect their messages.
    const struct {
        int idioma;
        const char *titulo10, *grupo10, *apurar, *retificar, *receita50, *aviso60, *tela2050,
            *tela2060;
    } casos[] = {{2, "R-2010 - Retención de la Contribución Previsional - Servicios Tomados",
                  "Empresa:", "Calcular", "Rectificar Evento", "Total Ingreso Bruto",
                  "Evento disponible a partir de julio de 2018",
                  "R-2050 - Informaciones del Establecimiento", "R-2060 - Actividad Económica"},
                 {3, "R-2010 - Social Security Withholding - Services Taken", "Company:", "Assess",
                  "Rectify Event", "Total Gross Revenue", "Event available from July 2018",
                  "R-2050 - Establishment Information", "R-2060 - Economic Activity"},
                 {1, "R-2010 - Retenção Contribuição Previdenciária - Serviços Tomados",
                  "Empresa:", "Apurar", "Retificar Evento", "Total Receita Bruta",
                  "Evento Disponível a partir de julho de 2018",
                  "R-2050 - Informações do Estabelecimento", "R-2060 - Atividade Economica"}};
    naTela(FApuracaoDemo, [&](TF_ApuracaoReinfDetalhes &t) {
        for (const auto &c : casos) {
            // The language changes while the detail screen is open, and the same widgets are then
            // read again: their texts have to be replaced in place, without opening the screen
            // anew.
            DataModule_Library->siLangDispatcher_Main.setActiveLanguage(c.idioma);
            QApplication::processEvents();
            auto *st = pagina(t, t.tbsServicosTomados);
            EXPECT_EQ(filho<QLabel>(st, "lblTitulo")->text(), QString::fromUtf8(c.titulo10))
                << c.idioma;
            EXPECT_EQ(filho<QPushButton>(st, "btnApurarServicosTomados")->text(),
                      QString::fromUtf8(c.apurar))
                << c.idioma;
            // the company's group rows of the R-2010 list (derived for this check)
            if (c.idioma == 2)
                apurarTudo(t);
            // The month is derived only in the first round, in Spanish; the other two find the
            // same rows. Their group texts must follow the language although the rows were loaded
            // under another one.
            auto *g10 = filho<TGrade>(st, "grdServicosTomados");
            ASSERT_GT(g10->modelo()->rowCount(), 0);
            EXPECT_TRUE(g10->modelo()->index(0, 0).data().toString().startsWith(
                QString::fromUtf8(c.grupo10)))
                << c.idioma << " " << g10->modelo()->index(0, 0).data().toString().toStdString();
            auto *p50 = pagina(t, t.tbsComercializacaoProducao);
            EXPECT_EQ(filho<QPushButton>(p50, "btnExcluir2050Receita")->text(),
                      QString::fromUtf8(c.retificar))
                << c.idioma;
            auto *g50 = filho<TGrade>(p50, "grd2050");
            EXPECT_EQ(g50->tituloColuna(g50->colunaDoCampo("valor_receita_bruta")),
                      QString::fromUtf8(c.receita50))
                << c.idioma;
            auto *p60 = pagina(t, t.tbsCPRB);
            EXPECT_EQ(filho<QLabel>(p60, "pnlAviso")->text(), QString::fromUtf8(c.aviso60))
                << c.idioma;
            // no column title is cut in any language
            for (TGrade *g : {g10, g50, filho<TGrade>(p60, "grd2060"),
                              filho<TGrade>(t.tbsAquisicaoProducaoRural, "grd2055")}) {
                // The width needed is measured in the header's own font, plus 8 pixels of margin:
                // a title 100 pixels wide asks for a column of at least 108. As translations
                // differ in length, the measure is taken again in every round and for each of the
                // four grids.
                const QFontMetrics fm(g->cabecalho()->font());
                for (int i = 0; i < g->ColumnCount(); ++i)
                    EXPECT_GE(g->vista()->columnWidth(i),
                              fm.horizontalAdvance(g->tituloColuna(i)) + 8)
                        << g->objectName().toStdString() << " " << c.idioma << " "
                        << g->tituloColuna(i).toStdString();
            }
            // These two screens are built for their title and never shown, so no handler is
            // needed. Both are destroyed at the end of the round, and the next one therefore tests
            // a screen created after the language changed.
            TF_ApuracaoReinfDetalhesR2050 e(filho<TQueryEditavel>(p50, "qry2050"), 1, &t);
            EXPECT_EQ(e.windowTitle(), QString::fromUtf8(c.tela2050)) << c.idioma;
            TF_ApuracaoReinfDetalhesR2060Detalhes a(filho<TQueryEditavel>(p60, "qry2060"),
                                                    t.DataInicial(), &t);
            EXPECT_EQ(a.windowTitle(), QString::fromUtf8(c.tela2060)) << c.idioma;
        }
    });
}

} // namespace
