// The DIRF page driven as a user drives it: inside the detail screen opened from
// the list screen, with clicks, keys and cell edits on the real widgets, message
// boxes answered by the tests' hook, against PostgreSQL and receita-sim.

#include "tests/ui/reinf/dirf/AmbienteDIRF.h"

#include "host/ui/F_Erro.h"
#include "reinf/core/GenericReinf.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4040.h"
#include "ui/reinf/F_ApuracaoReinfDetalhesR4080.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

using reinf::teste::quandoModal;
using reinf::ui::TF_ApuracaoReinfDetalhes;
using reinf::ui::TModalResult;
using reinf::ui::TMsgDlgType;

namespace teste_dirf {

namespace {

// Warning expected when a list is derived with no responsible person on the assessment row. It is
// compared whole, so a change of wording on the page must be repeated here.
const QString AVISO_RESPONSAVEL =
    QStringLiteral("Não foi informado o Responsável pela apuração DIRF! Favor proceder com a "
                   "parametrização para continuar o processo de apuração!");

// Adds to the shared fixture what most cases start from: row counts read from the database, a
// derivation that must go through, and the search for an invoice's row in a list.
class DIRF : public AmbienteDIRF {
protected:
    // Counts in the database, not in the page's dataset, so a test can check one against the
    // other. The count is limited to assessment 10, the month the fixture opens.
    int linhas(const char *tabela) {
        return valor(
                   QStringLiteral("select count(*) from dravo_fis.%1 where id_reinf_apuracao = 10")
                       .arg(QString::fromLatin1(tabela)))
            .toInt();
    }
    // Derives R-4010 (or R-4020) through the page with the responsible person set.
    void apurar(bool pf) {
        // The person comes first, since without one the click would end in the warning and derive
        // nothing.
        informarResponsavel(QStringLiteral("500001"));
        if (!pf)
            aba(FAba->R4020);
        // Drops boxes shown while typing the code or changing sub-tab, so that what is counted
        // next comes from the click alone.
        amb.limpar();
        clicar(pf ? FAba->R4010->BtnApurar : FAba->R4020->BtnApurar);
        // One box is the confirmation question, which the hook accepts when no answer is queued. A
        // second box would be a warning or an error, and its text goes into the failure message.
        // The ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(amb.mostradas.size() == 1) << amb.textos().join('|').toStdString();
    }
    // Reads the rows by index and gives the index of the first one with this invoice number, or -1
    // when there is none. An index holds until the list is read again or loses a row, so callers
    // search again after a deletion.
    int linhaDoDocumento(reinf::ui::TQueryEditavel *ds, int documento) {
        const int c = ds->FieldByName(QStringLiteral("NOTA_ENTRADA")).Index();
        for (int r = 0; r < ds->RecordCount(); ++r)
            if (ds->valorLinha(r, c).toInt() == documento)
                return r;
        return -1;
    }
};

} // namespace

// The same click is made twice, without and with a responsible person, so the person is the one
// difference between nothing derived and four rows.
TEST_F(DIRF, ApurarSemResponsavelAvisaENadaFaz) {
    naTela([&](TF_ApuracaoReinfDetalhes &t) {
        amb.limpar();
        clicar(FAba->R4010->BtnApurar);
        ASSERT_EQ(amb.mostradas.size(), 1u);
        EXPECT_EQ(amb.mostradas[0].texto, AVISO_RESPONSAVEL);
        EXPECT_EQ(amb.mostradas[0].tipo, reinf::ui::TMsgDlgType::mtWarning);
        // The stamp must still be empty: the missing person has to stop the page before it marks
        // the assessment as derived.
        EXPECT_TRUE(principal().FieldByName("DATA_APURACAO").IsNull());
        EXPECT_EQ(linhas("reinf_4010"), 0);
        EXPECT_TRUE(FAba->Edt_CodigoResponsavel->hasFocus());

        // with the person given the same click derives the month's rows
        informarResponsavel(QStringLiteral("500001"));
        // Leaving the code field fills both the id and the name in the assessment row, and the
        // derivation needs the id.
        EXPECT_EQ(principal().FieldByName("NOME").AsString(), "Marcos Responsável");
        EXPECT_EQ(principal().FieldByName("ID_RESONSAVEL_BLOCO_4000").AsInteger(), 500001);
        amb.limpar();
        clicar(FAba->R4010->BtnApurar);
        ASSERT_EQ(amb.mostradas.size(), 1u);
        EXPECT_EQ(amb.mostradas[0].texto,
                  QStringLiteral("Deseja apurar as informações dos "
                                 "Pagamentos/Créditos a Beneficiário Pessoa "
                                 "Física?"));
        EXPECT_EQ(linhas("reinf_4010"), 4);
        EXPECT_EQ(FAba->R4010->Qr->RecordCount(), 4);
        // The stamp is set in the screen's copy of the row at this point; the database doesn't
        // have it until "Grava" is clicked below.
        EXPECT_FALSE(principal().FieldByName("DATA_APURACAO").IsNull());
        // the footer sums the exact amounts
        EXPECT_EQ(FAba->R4010->grd->textoRodape(FAba->R4010->grd->colunaDoCampo("valor_ir")),
                  QStringLiteral(" 79,50"));
        // the person went to the database before the derivation; the stamp
        // waits in the row for the screen's "Grava"
        const QString gravado =
            QStringLiteral("select id_resonsavel_bloco_4000 || '/' || (data_apuracao is not "
                           "null) from dravo_fis.reinf_apuracao where id_reinf_apuracao = 10");
        // The query joins id and stamp into one text, so a single read shows that they are written
        // at different moments: "500001/false" before the save, "500001/true" after it.
        EXPECT_EQ(valor(gravado), QStringLiteral("500001/false"));
        QTest::mouseClick(t.B_Grava, Qt::LeftButton);
        EXPECT_EQ(valor(gravado), QStringLiteral("500001/true"));
    });
}

// Three ways a code is refused: it doesn't exist, it belongs to an inactive entity, or it belongs
// to a company where a natural person is required. All three run in the same opened screen, so a
// value left by one case would show in the next.
TEST_F(DIRF, ResponsavelRecusado) {
    struct Caso {
        const char *codigo;
        QString aviso;
    } casos[] = {
        {"999", QStringLiteral("Atenção! O Responsável 999 inválido ou não cadastrado.")},
        {"500002", QStringLiteral("Atenção! O Responsável \"Paula Inativa\" Não está ativo.")},
        {"400001", QStringLiteral("Atenção! O Responsável \"Fonte Pagadora Um S.A.\" Não é do "
                                  "tipo \"Pessoa Física\".")},
    };
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        for (const Caso &c : casos) {
            amb.limpar();
            informarResponsavel(QString::fromLatin1(c.codigo));
            // At least one box is required and the first one is compared. The check on the list
            // also keeps the index 0 below valid.
            ASSERT_FALSE(amb.mostradas.empty()) << c.codigo;
            EXPECT_EQ(amb.mostradas[0].texto, c.aviso);
            // Id and name must both be empty, otherwise the row would show a person whose code was
            // refused, or keep an id that the later derivation would accept.
            EXPECT_TRUE(principal().FieldByName("ID_RESONSAVEL_BLOCO_4000").IsNull());
            EXPECT_TRUE(principal().FieldByName("NOME").IsNull());
        }
        // the code taken back: nothing is kept
        informarResponsavel(QString());
        EXPECT_TRUE(principal().FieldByName("ID_RESONSAVEL_BLOCO_4000").IsNull());
    });
}

// Natures typed into the cell: the refusals, and what an accepted one recomputes.
TEST_F(DIRF, NaturezaDigitada) {
    // pf chooses the list, R-4010 when true and R-4020 when false. documento is the invoice number
    // shown in the list, not the table's sequential key. The two cases of 12052 mark a difference:
    // R-4010 takes it even when it is declared PJ, while R-4020 refuses it when it is declared PF.
    struct Caso {
        bool pf;
        int documento;
        const char *codigo;
        const char *preparo; // SQL run before the case
        QString aviso;       // empty: accepted
    } casos[] = {
        // R-4010: a PJ nature is refused, 12052 is not
        {true, 101, "15003", "",
         QStringLiteral("Natureza não permitida para o Imposto IRRF - Rendimentos do trabalho sem "
                        "vínculo!")},
        {true, 101, "12052",
         "update dravo_fis.natureza_rendimentos set declarante = 'PJ' where "
         "codigo_natureza_rendimento = 12052",
         QString()},
        // no link to the row's tax type
        {true, 101, "19001", "",
         QStringLiteral("Natureza não permitida para o Imposto IRRF - Rendimentos do trabalho sem "
                        "vínculo!")},
        {true, 101, "77777", "",
         QStringLiteral("Código Natureza Rendimento 77777 inválido ou não cadastrado.")},
        // R-4020: a PF nature is refused, 12052 too when it is PF
        {false, 501, "10002", "",
         QStringLiteral("Natureza não permitida para o Imposto IRRF - Imposto de Renda Retido na "
                        "Fonte!")},
        {false, 501, "12052",
         "update dravo_fis.natureza_rendimentos set declarante = 'PF' where "
         "codigo_natureza_rendimento = 12052",
         QStringLiteral("Natureza não permitida para o Imposto IRRF - Imposto de Renda Retido na "
                        "Fonte!")},
        {false, 501, "15001", "", QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The month is loaded anew for each case, because the prepared SQL and an accepted nature
        // both change rows that a later case would read. The order matters: load, then prepare,
        // then open the screen.
        carregarMes();
        // An empty string means that the case has no preparation, and no statement is run for it.
        if (*c.preparo)
            sql(QString::fromUtf8(c.preparo));
        naTela([&](TF_ApuracaoReinfDetalhes &) {
            apurar(c.pf);
            auto *ds = c.pf ? FAba->R4010->Qr : FAba->R4020->Qr;
            auto *grade = c.pf ? FAba->R4010->grd : FAba->R4020->grd;
            const int linha = linhaDoDocumento(ds, c.documento);
            // -1 would mean the invoice was not derived, and the cell edit below needs a real row.
            ASSERT_GE(linha, 0);
            amb.limpar();
            digitarCelula(grade, linha, QStringLiteral("codigo_natureza_rendimento"),
                          QString::fromLatin1(c.codigo));
            const QString tabela =
                c.pf ? QStringLiteral("reinf_4010") : QStringLiteral("reinf_4020");
            // The join goes from the invoice number to the table's sequential key. The coalesce
            // turns an empty nature into the text "nula", so a refused code can be compared like
            // any other value.
            const QString natureza = valor(
                QStringLiteral("select coalesce(r.codigo_natureza_rendimento::text, 'nula') from "
                               "dravo_fis.%1 r join dravo_mat.nota_entrada n using "
                               "(sequencial_nota_entrada) where n.nota_entrada = %2")
                    .arg(tabela)
                    .arg(c.documento));
            if (c.aviso.isEmpty()) {
                EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join('|').toStdString();
                // Read from the database without a click on "Grava": an accepted cell edit in
                // these lists is written straight away, unlike the assessment row.
                EXPECT_EQ(natureza, QString::fromLatin1(c.codigo));
                EXPECT_FALSE(celula(grade, linha, QStringLiteral("descricao")).isEmpty());
            } else {
                ASSERT_EQ(amb.mostradas.size(), 1u);
                EXPECT_EQ(amb.mostradas[0].texto, c.aviso);
                // A refused code doesn't bring the earlier nature back. The row is left with no
                // nature, no description and a tax of 0.00, so it can't keep an amount computed
                // for another nature.
                EXPECT_EQ(natureza, QStringLiteral("nula"));
                EXPECT_TRUE(celula(grade, linha, QStringLiteral("descricao")).isEmpty());
                EXPECT_EQ(c.pf ? FAba->R4010->V_OnValidade : FAba->R4020->V_OnValidade,
                          QStringLiteral("S"));
                // Pending events run first, so a move of the selected cell that the page queued
                // has happened before the column is compared.
                QApplication::processEvents();
                EXPECT_EQ(grade->colunaSelecionada(), grade->colunaDoCampo("descricao"));
                // the computed values are zeroed
                const QString ir =
                    valor(QStringLiteral("select r.valor_ir from dravo_fis.%1 r join "
                                         "dravo_mat.nota_entrada n using "
                                         "(sequencial_nota_entrada) where "
                                         "n.nota_entrada = %2")
                              .arg(tabela)
                              .arg(c.documento));
                EXPECT_EQ(ir, QStringLiteral("0.00"));
            }
        });
    }
}

// Typing a nature into invoice 102 computes its base and tax again from the invoice's own tax
// entries. The row ends with 2.000,00 and 30,00, or with zeros when no entry suits the nature.
TEST_F(DIRF, R4010RecalculaIRDaNota) {
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        apurar(true);
        const int linha = linhaDoDocumento(FAba->R4010->Qr, 102);
        ASSERT_GE(linha, 0);
        // 12052 is linked to the invoice's IR type: its base and tax come back
        digitarCelula(FAba->R4010->grd, linha, QStringLiteral("codigo_natureza_rendimento"),
                      QStringLiteral("12052"));
        EXPECT_EQ(celula(FAba->R4010->grd, linha, QStringLiteral("rendimento_tributavel")),
                  QStringLiteral("2.000,00"));
        EXPECT_EQ(celula(FAba->R4010->grd, linha, QStringLiteral("valor_ir")),
                  QStringLiteral("30,00"));
        // the invoice has no IR entry of the nature's types: 0
        sql(QStringLiteral("delete from dravo_fis.natureza_rendimentos_impostos where "
                           "codigo_natureza_rendimento = 12052 and codigo_tipo_imposto = 4"));
        // With the link to tax type 4 removed and the nature's tribute set to CSLL, the code is
        // still accepted, but nothing on the invoice counts as its income tax.
        sql(QStringLiteral("update dravo_fis.natureza_rendimentos set tributo = 'CSLL' where "
                           "codigo_natureza_rendimento = 12052"));
        amb.limpar();
        // The same code as before is typed again. The edit must still recompute the row, or the
        // earlier 2.000,00 and 30,00 would remain.
        digitarCelula(FAba->R4010->grd, linha, QStringLiteral("codigo_natureza_rendimento"),
                      QStringLiteral("12052"));
        EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join('|').toStdString();
        // The database is read by the sequential key, which is 2 for invoice 102. Both amounts
        // must be stored as 0.00, not left empty.
        EXPECT_EQ(valor(QStringLiteral("select rendimento_tributavel || '/' || valor_ir from "
                                       "dravo_fis.reinf_4010 where sequencial_nota_entrada = 2")),
                  QStringLiteral("0.00/0.00"));
    });
}

// Invoice 601 has the sequential key 6 in the tables. A nature covering both CSLL and COFINS puts
// the withholding in the aggregated columns: 3.000,00 at 4.65% is 139,50.
TEST_F(DIRF, R4020NaturezaComCsllECofinsMostraAgregado) {
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        apurar(false);
        const int linha = linhaDoDocumento(FAba->R4020->Qr, 601);
        ASSERT_GE(linha, 0);
        // the derivation put the CSRF under aggregated already: clear it by hand first
        sql(QStringLiteral("update dravo_fis.reinf_4020 set base_agregado = 0, valor_agregado = 0 "
                           "where sequencial_nota_entrada = 6"));
        // the list is read again when its sub-tab is entered again
        aba(FAba->R4010);
        // Leaving the sub-tab and coming back replaces the values the list still held from before
        // the SQL above. Without this the cell edit would start from the old aggregated amounts.
        aba(FAba->R4020);
        amb.limpar();
        digitarCelula(FAba->R4020->grd, linha, QStringLiteral("codigo_natureza_rendimento"),
                      QStringLiteral("17001"));
        EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join('|').toStdString();
        EXPECT_EQ(celula(FAba->R4020->grd, linha, QStringLiteral("base_agregado")),
                  QStringLiteral("3.000,00"));
        EXPECT_EQ(celula(FAba->R4020->grd, linha, QStringLiteral("valor_agregado")),
                  QStringLiteral("139,50"));
        // The separate CSLL and COFINS columns and the income tax must be zero, so the same
        // withholding isn't shown both split and aggregated.
        for (const char *c : {"base_csll", "valor_csll", "base_cofins", "valor_cofins", "valor_ir"})
            EXPECT_EQ(celula(FAba->R4020->grd, linha, QString::fromLatin1(c)),
                      QStringLiteral("0,00"))
                << c;
        // The same result is read from the table, which shows that the amounts were stored and not
        // just displayed.
        EXPECT_EQ(
            valor(QStringLiteral("select base_agregado || '/' || valor_agregado || '/' || "
                                 "valor_csll || '/' || valor_cofins from dravo_fis.reinf_4020 "
                                 "where sequencial_nota_entrada = 6")),
            QStringLiteral("3000.00/139.50/0.00/0.00"));
    });
}

// Tries the two days around the limit for a month of May: 01/06/2024 is refused and 31/05/2024 is
// accepted.
TEST_F(DIRF, DataEscrituracaoAposOMesRecusada) {
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        apurar(true);
        amb.limpar();
        digitarCelula(FAba->R4010->grd, 0, QStringLiteral("data_encerramento"),
                      QStringLiteral("01/06/2024"));
        ASSERT_EQ(amb.mostradas.size(), 1u);
        EXPECT_EQ(amb.mostradas[0].texto,
                  QStringLiteral("Atenção! O Campo Data Escrituração Contábil deverá ser uma data "
                                 "igual ou anterior ao Período da Apuração!"));
        // Counted over the whole table: a refused date must not be written to the edited row or to
        // another one.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_4010 where "
                                       "data_encerramento is not null")),
                  QStringLiteral("0"));
        amb.limpar();
        digitarCelula(FAba->R4010->grd, 0, QStringLiteral("data_encerramento"),
                      QStringLiteral("31/05/2024"));
        EXPECT_TRUE(amb.mostradas.empty());
        // Exactly one row gets the accepted date, so editing a cell doesn't spread the value to
        // the rest of the list.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_4010 where "
                                       "data_encerramento = '2024-05-31'")),
                  QStringLiteral("1"));
    });
}

// Four rows are derived and a text filter leaves two in sight. Inverting, the footer sum and
// clearing the marks are then checked with and without the filter.
TEST_F(DIRF, InverterComFiltroSoTocaAsLinhasMostradas) {
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        apurar(true);
        ASSERT_EQ(FAba->R4010->Qr->RecordCount(), 4);
        // Ana's two rows are shown, Bruno and Carla hidden
        QTest::keyClicks(FAba->R4010->edtFiltro, QStringLiteral("ana sou"));
        // The typed "ana sou" is lower case and incomplete, and still has to find "Ana Souza".
        EXPECT_EQ(FAba->R4010->linhasVisiveis().size(), 2u);
        // the footer sums the rows shown
        auto *ds = FAba->R4010->Qr;
        const int cNome = ds->FieldByName("RAZAO_SOCIAL").Index();
        const int cBruto = FAba->R4010->grd->colunaDoCampo("valor_bruto");
        // Adds the gross amounts from the dataset, which keeps the hidden rows too, so the filter
        // is imitated here by comparing the name. TDecimal keeps the sum exact, which allows the
        // plain equality checks below.
        auto somaBruto = [&](bool soAna) {
            reinf::ui::TDecimal d;
            for (int r = 0; r < ds->RecordCount(); ++r)
                if (!soAna || ds->valorLinha(r, cNome).toString() == QLatin1String("Ana Souza"))
                    d += reinf::ui::TDecimal::deVariant(
                        ds->valorLinha(r, ds->FieldByName("valor_bruto").Index()));
            return d;
        };
        ASSERT_GE(cBruto, 0);
        // Guards the next check: if both sums were equal, a footer that ignored the filter would
        // pass unnoticed.
        EXPECT_FALSE(somaBruto(true) == somaBruto(false));
        EXPECT_TRUE(FAba->R4010->grd->somaColuna(cBruto) == somaBruto(true))
            << FAba->R4010->grd->textoRodape(cBruto).toStdString();
        // Clicked while the filter is on: two rows are in sight and two are hidden. The hidden
        // ones are examined after the filter has been removed.
        clicar(FAba->R4010->b_InverterSelecao);
        // The filter is emptied with keys, as a user does it, so the page reacts to the change of
        // text and shows all four rows again.
        QTest::keyClick(FAba->R4010->edtFiltro, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(FAba->R4010->edtFiltro, Qt::Key_Delete);
        ASSERT_EQ(FAba->R4010->linhasVisiveis().size(), 4u);
        EXPECT_TRUE(FAba->R4010->grd->somaColuna(cBruto) == somaBruto(false));
        const int cMarca = ds->FieldByName("MARCADO").Index();
        // Ana's rows carry 1 and the others 0. Had the inversion also reached the hidden rows, all
        // four would carry 1.
        for (int r = 0; r < ds->RecordCount(); ++r)
            EXPECT_EQ(ds->valorLinha(r, cMarca).toInt(),
                      ds->valorLinha(r, cNome).toString() == QLatin1String("Ana Souza") ? 1 : 0)
                << ds->valorLinha(r, cNome).toString().toStdString();
        // inverting everything now flips each row
        clicar(FAba->R4010->b_InverterSelecao);
        // Starting from Ana 1 and the others 0, a second inversion over the four visible rows must
        // give Ana 0 and the others 1.
        for (int r = 0; r < ds->RecordCount(); ++r)
            EXPECT_EQ(ds->valorLinha(r, cMarca).toInt(),
                      ds->valorLinha(r, cNome).toString() == QLatin1String("Ana Souza") ? 0 : 1);
        clicar(FAba->R4010->b_DesmarcarTodos);
        for (int r = 0; r < ds->RecordCount(); ++r)
            EXPECT_EQ(ds->valorLinha(r, cMarca).toInt(), 0);
        // marks are not written: the derived rows stay the derivation's
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_4010 where "
                                       "alterado_usuario")),
                  QStringLiteral("0"));
    });
}

// Ana's two invoices share one event. Deleting the first must leave the event for the second, and
// deleting the second must remove it.
TEST_F(DIRF, ExcluirItemMantemEventoQueCobreOutrasLinhas) {
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        apurar(true);
        auto *ds = FAba->R4010->Qr;
        // The event's id is kept in a variable, because the row it is read from is deleted below.
        const QString eventoAna = valor(QStringLiteral(
            "select id_reinf_evento from dravo_fis.reinf_4010 where sequencial_nota_entrada = 1"));
        ASSERT_FALSE(eventoAna.isEmpty());
        // Confirms the starting point: without a shared event, the event still existing after the
        // first deletion would prove nothing.
        ASSERT_EQ(valor(QStringLiteral("select id_reinf_evento from dravo_fis.reinf_4010 where "
                                       "sequencial_nota_entrada = 2")),
                  eventoAna);
        // mark Ana's first invoice with a click on its check box
        const int linha = linhaDoDocumento(ds, 101);
        const QModelIndex marca = FAba->R4010->grd->modelo()->indiceDaLinha(
            linha, FAba->R4010->grd->colunaDoCampo("marcado"));
        // The mark is set through the model with the check state role, the role in which a check
        // box stores its state. indiceDaLinha turns the dataset's row number into the model index
        // needed for that.
        ASSERT_TRUE(FAba->R4010->grd->modelo()->setData(marca, Qt::Checked, Qt::CheckStateRole));
        amb.limpar();
        clicar(FAba->R4010->btnItemExcluir);
        ASSERT_EQ(amb.mostradas.size(), 1u);
        EXPECT_EQ(amb.mostradas[0].texto, QStringLiteral("Deseja excuir Registro Gerado?"));
        // Four rows less the marked one. The dataset must agree with the table without the sub-tab
        // being entered again.
        EXPECT_EQ(linhas("reinf_4010"), 3);
        EXPECT_EQ(ds->RecordCount(), 3);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                       "id_reinf_evento = %1")
                            .arg(eventoAna)),
                  QStringLiteral("1"));
        // the last row of the event takes the event with it
        const int segunda = linhaDoDocumento(ds, 102);
        // The row is searched again, as the deletion may have moved it. The search also shows that
        // the unmarked invoice is still in the list.
        ASSERT_GE(segunda, 0);
        ASSERT_TRUE(FAba->R4010->grd->modelo()->setData(
            FAba->R4010->grd->modelo()->indiceDaLinha(segunda,
                                                      FAba->R4010->grd->colunaDoCampo("marcado")),
            Qt::Checked, Qt::CheckStateRole));
        clicar(FAba->R4010->btnItemExcluir);
        EXPECT_EQ(linhas("reinf_4010"), 2);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                       "id_reinf_evento = %1")
                            .arg(eventoAna)),
                  QStringLiteral("0"));
        // declining the question deletes nothing
        amb.respostas = {TModalResult::mrNo};
        // Every remaining row is marked and the question is answered "No". The count must stay at
        // 2, which shows that the answer decides, not the marks.
        clicar(FAba->R4010->b_SelecionarTodos);
        clicar(FAba->R4010->btnItemExcluir);
        EXPECT_EQ(linhas("reinf_4010"), 2);
    });
}

// No row is marked here: this button deletes the whole list, while the item button used in the
// test above works on marked rows.
TEST_F(DIRF, ExcluirApagaAListaEOsEventosNaoEnviados) {
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        apurar(true);
        ASSERT_EQ(linhas("reinf_4010"), 4);
        amb.limpar();
        clicar(FAba->R4010->BtnExcluir);
        ASSERT_EQ(amb.mostradas.size(), 1u);
        EXPECT_EQ(amb.mostradas[0].texto,
                  QStringLiteral("Deseja excluir as informações dos "
                                 "Pagamentos/Créditos a Beneficiário Pessoa "
                                 "Física?"));
        EXPECT_EQ(linhas("reinf_4010"), 0);
        EXPECT_EQ(FAba->R4010->Qr->RecordCount(), 0);
        // The derivation had created events that were not sent. They must go with their rows, or
        // events without any row behind them would be left.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                       "tipo_evento = 'R4010'")),
                  QStringLiteral("0"));
    });
}

// "Excluir" decides by each row's own event, not by the month's closing: while
// an event is processing nothing is done; an authorised event is excluded at the
// Receita first (here the Receita refuses it: nothing is deleted and the user is
// told); rows never sent are deleted.
TEST_F(DIRF, ExcluirDecidePelaSituacaoDeCadaLinha) {
    // Needed because excluding an authorised event sends an exclusion to the Receita, and the
    // transmitter must find the simulator there.
    iniciarSimulador();
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        apurar(true);
        ASSERT_EQ(linhas("reinf_4010"), 4);
        // One event is enough for the rule and min() merely picks one. The other events of the
        // list stay unsent throughout.
        const QString evento = valor(QStringLiteral(
            "select min(id_reinf_evento) from dravo_fis.reinf_4010 where id_reinf_apuracao = 10"));
        // The situation is written by SQL instead of being reached by a send, so a single event
        // can be in processing while the others are not.
        sql(QStringLiteral("update dravo_fis.reinf_evento set situacao_rfb = 'P', "
                           "numero_protocolo = '1.2.202405.0000001' where id_reinf_evento = %1")
                .arg(evento));
        amb.limpar();
        clicar(FAba->R4010->BtnExcluir);
        // The first box is the question and the second the refusal. One event in processing stops
        // the whole list, including the rows whose events were never sent.
        ASSERT_EQ(amb.mostradas.size(), 2u) << amb.textos().join('|').toStdString();
        EXPECT_EQ(amb.mostradas[1].texto,
                  QStringLiteral("1 evento(s) desta lista estão em processamento ou aguardando "
                                 "a resposta da Receita e não podem ser excluídos agora.\rUse "
                                 "\"consultar\" no Fechamento e exclua depois que a Receita "
                                 "responder."));
        EXPECT_EQ(amb.mostradas[1].tipo, TMsgDlgType::mtWarning);
        EXPECT_EQ(linhas("reinf_4010"), 4);

        // authorised (the Receita never saw its receipt: the exclusion is refused)
        sql(QStringLiteral("update dravo_fis.reinf_evento set situacao_rfb = 'A', "
                           "numero_recibo = '1-00-1234-5678-9012' where id_reinf_evento = %1")
                .arg(evento));
        // Going to the other sub-tab and back reads the list again, so its rows carry the
        // situation "A" that was just written.
        aba(FAba->R4020);
        aba(FAba->R4010);
        amb.limpar();
        clicar(FAba->R4010->BtnExcluir);
        ASSERT_EQ(amb.mostradas.size(), 2u) << amb.textos().join('|').toStdString();
        // Only the fixed beginning is compared, because the text after it is the error returned
        // for the exclusion.
        EXPECT_TRUE(amb.mostradas[1].texto.startsWith(
            QStringLiteral("Não foi possivel reabrir o Reinf na Receita.\rSegue abaixo o erro "
                           "retornado.\r")))
            << amb.mostradas[1].texto.toStdString();
        // The refused exclusion stays on record as an R-9000 event that refers to the original
        // one. The SQL below turns this record into an accepted exclusion.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                       "tipo_evento = 'R9000' and id_reinf_evento_referencia = %1")
                            .arg(evento)),
                  QStringLiteral("1"));
        EXPECT_EQ(linhas("reinf_4010"), 4);

        // once that exclusion is accepted the Receita holds nothing of the list:
        // every row goes, the excluded event and its exclusion keep their receipts
        sql(QStringLiteral("update dravo_fis.reinf_evento set situacao_rfb = 'A', "
                           "numero_recibo = '1-00-1234-5678-9013' where tipo_evento = 'R9000' "
                           "and id_reinf_evento_referencia = %1")
                .arg(evento));
        amb.limpar();
        clicar(FAba->R4010->BtnExcluir);
        // The question alone: with its exclusion accepted, the event no longer counts as held by
        // the Receita and nothing is sent again.
        EXPECT_EQ(amb.mostradas.size(), 1u) << amb.textos().join('|').toStdString();
        EXPECT_EQ(linhas("reinf_4010"), 0);
        // The two records counted are the authorised event and its accepted exclusion. The list
        // rows are gone, but both receipts must remain in the database.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento where "
                                       "situacao_rfb = 'A' and (id_reinf_evento = %1 or "
                                       "id_reinf_evento_referencia = %1)")
                            .arg(evento)),
                  QStringLiteral("2"));
    });
}

// The month is closed by SQL before the screen opens. The page must start locked and must unlock
// in the same opened screen when the month is reopened.
TEST_F(DIRF, EdicaoBloqueadaForaDeApuracaoAberta) {
    sql(QStringLiteral("update dravo_fis.reinf_apuracao set situacao = 'FE'"));
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        // Controls from all four sub-tabs plus the search button for the responsible person. The
        // same list serves for the locked and the unlocked check, so each control is seen in both
        // states.
        const std::initializer_list<QWidget *> acoes{
            FAba->R4010->BtnApurar,      FAba->R4020->BtnApurar,         FAba->R4010->BtnExcluir,
            FAba->R4010->btnItemExcluir, FAba->R4020->b_InverterSelecao, FAba->R4040->btnIncluir,
            FAba->R4080->btnExcluir,     FAba->SpB_Responsavel};
        for (QWidget *w : acoes)
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(FAba->R4010->grd->SomenteLeitura());
        EXPECT_TRUE(FAba->Edt_CodigoResponsavel->isReadOnly());
        // "Reabrir" on the closing tab opens the month again, and the page with it
        fechar(QStringLiteral("AB"));
        for (QWidget *w : acoes)
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(FAba->R4010->grd->SomenteLeitura());
        EXPECT_FALSE(FAba->Edt_CodigoResponsavel->isReadOnly());
    });
}

// "Apurar" in a month whose closing the Receita authorised: the authorised
// R-4010 events are excluded at the Receita first (a refused exclusion stops
// everything and says so), then the month is derived again, and the new events
// go out with the next send.
TEST_F(DIRF, ApurarComFechamentoAutorizadoExcluiAntesNaReceita) {
    // Started before anything is sent: the send, the reopening and the exclusions below all go to
    // the simulator.
    iniciarSimulador();
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        apurar(true);
        ASSERT_EQ(linhas("reinf_4010"), 4);
        apurar(false); // a month closes with every payment derived
        // Closing comes before sending, as the events that are sent belong to a closed month.
        // After both steps the R-4010 events are authorised.
        fechar();
        enviar();
        // authorised and not excluded by an exclusion the Receita accepted
        const QString autorizados = QStringLiteral(
            "select count(*) from dravo_fis.reinf_evento e where e.tipo_evento = 'R4010' and "
            "e.situacao_rfb = 'A' and not exists (select 1 from dravo_fis.reinf_evento x where "
            "x.id_reinf_evento_referencia = e.id_reinf_evento and x.situacao_rfb = 'A')");
        // Ana's two invoices are one event: three suppliers, three events
        ASSERT_EQ(valor(autorizados), QStringLiteral("3"));
        // The ids are kept as one comma-separated text, so the events of the first send can be
        // told from those of the second at the end of the test.
        const QString antigos = valor(QStringLiteral(
            "select string_agg(id_reinf_evento::text, ',' order by id_reinf_evento) from "
            "dravo_fis.reinf_evento where tipo_evento = 'R4010'"));
        // reopened at the Receita ("Reabrir", confirmed)
        fechar(QStringLiteral("AB"));
        // Bruno's invoice got a corrected withholding after the send
        sql(QStringLiteral("update dravo_mat.tributacao_entrada set imposto_creditado = 25.00 "
                           "where sequencial_tributacao_entrada = 3"));
        // Entering the sub-tab again loads the situations left by the send. The page needs them to
        // choose the question for authorised events instead of the usual one.
        aba(FAba->R4020);
        aba(FAba->R4010);
        auto *ds = FAba->R4010->Qr;
        ASSERT_EQ(ds->RecordCount(), 4);
        ASSERT_EQ(ds->FieldByName("SITUACAO_RFB").AsString(), QStringLiteral("A"));
        const QString textoAutorizado =
            QStringLiteral("ATENÇÃO! Este evento já foi autorizado anteriormente pela Receita.\r"
                           "Caso existam alterações nos serviços já autorizados, o sistema "
                           "enviará a Receita uma instrução para excluir as informações dos "
                           "Serviços Tomados.\rApós apurar será necessário Reenviar as novas "
                           "informações a Receita\rDeseja continuar?");

        // the Receita refuses the exclusions: nothing is derived, the user is told
        controlar(QStringLiteral("recusar=R-9000\n"));
        amb.limpar();
        clicar(FAba->R4010->BtnApurar);
        ASSERT_EQ(amb.mostradas.size(), 2u) << amb.textos().join('|').toStdString();
        EXPECT_EQ(amb.mostradas[0].texto, textoAutorizado);
        EXPECT_EQ(amb.mostradas[0].titulo,
                  QStringLiteral("Apurar R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física"));
        EXPECT_TRUE(amb.mostradas[1].texto.startsWith(
            QStringLiteral("Não foi Possível Reabrir o Reinf na Receita.\rSegue abaixo o erro "
                           "retornado.\r")))
            << amb.mostradas[1].texto.toStdString();
        // The returned error must reach the user, and not just the fixed text in front of it.
        EXPECT_TRUE(amb.mostradas[1].texto.contains(QStringLiteral("recusado")))
            << amb.mostradas[1].texto.toStdString();
        EXPECT_EQ(amb.mostradas[1].tipo, TMsgDlgType::mtError);
        EXPECT_EQ(valor(autorizados), QStringLiteral("3"));
        // The distinct list is "A" alone when each row still points to an authorised event. A row
        // that had lost its event would add "-" and a newly derived one "NE".
        EXPECT_EQ(valor(QStringLiteral("select string_agg(distinct coalesce(e.situacao_rfb, '-'), "
                                       "',') from dravo_fis.reinf_4010 r left join "
                                       "dravo_fis.reinf_evento e using (id_reinf_evento)")),
                  QStringLiteral("A"));
        // Still the old 22.50: the refused exclusion must stop the page before it derives,
        // otherwise the local rows would differ from what the Receita holds.
        EXPECT_EQ(valor(QStringLiteral("select valor_ir from dravo_fis.reinf_4010 where "
                                       "sequencial_nota_entrada = 3")),
                  QStringLiteral("22.50"));

        // accepted on the second try: excluded, derived again, the new values in
        controlar({});
        amb.limpar();
        ds->First();
        clicar(FAba->R4010->BtnApurar);
        ASSERT_EQ(amb.mostradas.size(), 1u) << amb.textos().join('|').toStdString();
        EXPECT_EQ(amb.mostradas[0].texto, textoAutorizado);
        // Zero doesn't mean that the old events are gone. They remain authorised, but each now has
        // an accepted exclusion pointing to it, which the query leaves out.
        EXPECT_EQ(valor(autorizados), QStringLiteral("0"));
        // Distinct references are counted, so the earlier refused attempt can't raise the number.
        // Each of the three events must have an accepted exclusion of its own.
        EXPECT_EQ(valor(QStringLiteral("select count(distinct x.id_reinf_evento_referencia) from "
                                       "dravo_fis.reinf_evento x join dravo_fis.reinf_evento e on "
                                       "e.id_reinf_evento = x.id_reinf_evento_referencia where "
                                       "x.tipo_evento = 'R9000' and x.situacao_rfb = 'A' and "
                                       "e.tipo_evento = 'R4010'")),
                  QStringLiteral("3"));
        ASSERT_EQ(ds->RecordCount(), 4);
        const int cSit = ds->FieldByName("SITUACAO_RFB").Index();
        // The rows are attached to new events that are not sent yet, although the old events are
        // still in the table with situation "A".
        for (int r = 0; r < ds->RecordCount(); ++r)
            EXPECT_EQ(ds->valorLinha(r, cSit).toString(), QStringLiteral("NE")) << r;
        EXPECT_EQ(valor(QStringLiteral("select valor_ir from dravo_fis.reinf_4010 where "
                                       "sequencial_nota_entrada = 3")),
                  QStringLiteral("25.00"));
        // The earlier total with Bruno's correction: 79,50 - 22,50 + 25,00 = 82,00.
        EXPECT_EQ(FAba->R4010->grd->textoRodape(FAba->R4010->grd->colunaDoCampo("valor_ir")),
                  QStringLiteral(" 82,00"));
        EXPECT_FALSE(principal().FieldByName("USUARIO_APURACAO").AsString().isEmpty());

        // closed and sent again: three new events, accepted
        fechar();
        enviar();
        EXPECT_EQ(valor(autorizados), QStringLiteral("3"));
        EXPECT_EQ(valor(QStringLiteral("select count(*) from dravo_fis.reinf_evento e where "
                                       "e.tipo_evento = 'R4010' and e.situacao_rfb = 'A' and "
                                       "e.id_reinf_evento::text = any(string_to_array('%1', ','))")
                            .arg(antigos)),
                  QStringLiteral("3")); // the old ones stay authorised, and excluded
        for (int r = 0; r < FAba->R4010->Qr->RecordCount(); ++r)
            EXPECT_EQ(FAba->R4010->Qr->valorLinha(r, cSit).toString(), QStringLiteral("A")) << r;
    });
}

// A detail screen busy with another action runs nothing of the page: the page
// then neither stamps the assessment nor derives. Only the stand-in of the
// detail screen can be held busy while the page's button is clicked.
TEST_F(DIRF, TelaOcupadaNaoApuraNemCarimba) {
    abrirPagina();
    informarResponsavel(QStringLiteral("500001"));
    // From here executarLongo counts the request but doesn't run the action handed to it.
    FContexto->ocupado = true;
    amb.limpar();
    clicar(FAba->R4010->BtnApurar);
    // The count of 1 shows that the page did ask to run its action. The empty table below is then
    // due to the busy screen and not to a click that was lost.
    EXPECT_EQ(FContexto->longos, 1);
    EXPECT_EQ(linhas("reinf_4010"), 0);
    EXPECT_TRUE(principal().FieldByName("DATA_APURACAO").IsNull());
    // Date and user are part of the same stamp. Either of them left in the row would claim a
    // derivation that never ran.
    EXPECT_TRUE(principal().FieldByName("USUARIO_APURACAO").IsNull());
    // The same click works once the screen is free, so the skipped attempt leaves nothing behind
    // that blocks the page.
    FContexto->ocupado = false;
    amb.limpar();
    clicar(FAba->R4010->BtnApurar);
    EXPECT_EQ(linhas("reinf_4010"), 4);
    EXPECT_FALSE(principal().FieldByName("DATA_APURACAO").IsNull());
}

// ---------------------------------------------------------------- R-4040 / R-4080

TEST(DIRFValores, BrutoDoLiquido) {
    // The net amount is what remains after 35% tax, so the base is the net divided by 0.65,
    // rounded to two places: 650 / 0.65 = 1000.00, 100 / 0.65 = 153.846 gives 153.85, and 0.01 /
    // 0.65 = 0.0154 gives 0.02. A negative amount keeps its sign.
    struct Caso {
        const char *liquido, *base;
    } casos[] = {{"650.00", "1000.00"}, {"650", "1000.00"},     {"0.01", "0.02"},
                 {"100", "153.85"},     {"1234.56", "1899.32"}, {"-6.5", "-10.00"}};
    for (const Caso &c : casos)
        EXPECT_EQ(reinf::ui::brutoDoLiquido(QString::fromLatin1(c.liquido)),
                  QString::fromLatin1(c.base))
            << c.liquido;
    // Text that is not a number gives an empty result, not zero.
    EXPECT_TRUE(reinf::ui::brutoDoLiquido(QStringLiteral("abc")).isEmpty());
}

namespace {

// Replaces a line edit's content and leaves it with Tab, so the field's exit check and any
// computed values have run before the next field. It also serves as the typing function handed to
// digitarRetencaoR4080.
void digitar(QWidget *w, const QString &texto) {
    w->setFocus();
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->selectAll();
    QTest::keyClicks(w, texto);
    QTest::keyClick(w, Qt::Key_Tab);
}

} // namespace

TEST_F(DIRF, R4040DataDoFatoNoMes) {
    // The first and last day of May are accepted, and the days just before and after them are
    // refused, so both limits of the period are tried.
    struct Caso {
        const char *data;
        bool aceita;
    } casos[] = {
        {"01/05/2024", true}, {"31/05/2024", true}, {"30/04/2024", false}, {"01/06/2024", false}};
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        informarResponsavel(QStringLiteral("500001"));
        aba(FAba->R4040);
        // Number of rows the table should hold after each case: an accepted date adds one, a
        // refused date must add none.
        int aceitas = 0;
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.data);
            amb.limpar();
            // a refused save answers "No" to keeping the typed row when the screen closes
            amb.respostas = {TModalResult::mrOk, TModalResult::mrNo};
            // Filled inside the modal callback and compared after the click returns, when the edit
            // screen is already closed.
            QString base, foco;
            quandoModal([&](QWidget *w) {
                auto *t = qobject_cast<reinf::ui::TF_ApuracaoReinfDetalhesR4040 *>(w);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->windowTitle(), QStringLiteral("Detalhes Pagamentos/Créditos a "
                                                           "Beneficiário não Identificados"));
                // the detail screen keeps the edit screen while it is open
                EXPECT_EQ(reinf::ui::F_ApuracaoReinfDetalhesR4040.data(), t);
                digitar(t->Edit_CodigoEmpresa, QStringLiteral("2"));
                digitar(t->Edit_CodigoNaturezaRendimento, QStringLiteral("19001"));
                digitar(t->Edt_DataRecebimento, QString::fromLatin1(c.data));
                digitar(t->Edt_ValorLiquido, QStringLiteral("650,00"));
                // Read before the tax is typed: leaving the net field with 650,00 must by itself
                // have put 1000.00 into the base.
                base = t->MainTable->FieldByName(QStringLiteral("VALOR_BASE_IR")).AsString();
                // Deliberately not the 350,00 that separates base and net. The row checked at the
                // end must hold 97.50, the amount typed.
                digitar(t->Edit_ValorIR, QStringLiteral("97,50"));
                t->Memo_DescricaoPagamento->setFocus();
                QTest::keyClicks(t->Memo_DescricaoPagamento, QStringLiteral("Pagamento sem nota"));
                QTest::mouseClick(t->B_Grava, Qt::LeftButton);
                // An accepted save has closed the screen by now. If it is still open the save was
                // refused, and it has to be closed here or the click on "Incluir" would not
                // return.
                if (t->isVisible()) {
                    // The focus is noted before "Sair" is clicked, because that click may move it.
                    if (QWidget *f = QApplication::focusWidget())
                        foco = f->objectName();
                    QTest::mouseClick(t->B_Sair, Qt::LeftButton);
                }
            });
            clicar(FAba->R4040->btnIncluir);
            // The global pointer to the edit screen must be empty again after closing, so the next
            // case doesn't meet a screen that is gone.
            EXPECT_TRUE(reinf::ui::F_ApuracaoReinfDetalhesR4040.isNull());
            EXPECT_EQ(base, QStringLiteral("1000.00"));
            if (c.aceita) {
                ++aceitas;
                EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join('|').toStdString();
            } else {
                ASSERT_FALSE(amb.mostradas.empty());
                EXPECT_EQ(amb.mostradas[0].texto,
                          QStringLiteral("Atenção! A Data Fato Gerador deve estar compreendida no "
                                         "período de apuração.!"));
                // After the refusal the user is put back in the date field, the one to correct.
                EXPECT_EQ(foco, QStringLiteral("Edt_DataRecebimento"));
            }
            EXPECT_EQ(linhas("reinf_4040"), aceitas);
        }
        // Two accepted cases, two equal rows: net, base, typed tax and company 2. A row from a
        // refused date would appear as a third part.
        EXPECT_EQ(valor(QStringLiteral("select string_agg(valor_liquido || '/' || valor_base_ir "
                                       "|| '/' || valor_ir || '/' || codigo_empresa, ';' order "
                                       "by data_fato_gerador) from dravo_fis.reinf_4040")),
                  QStringLiteral("650.00/1000.00/97.50/2;650.00/1000.00/97.50/2"));
        EXPECT_EQ(FAba->R4040->Qr->RecordCount(), 2);

        // exclude asks and deletes the current row
        amb.limpar();
        // This button works on the current record, so no row is marked first. One of the two rows
        // must go.
        clicar(FAba->R4040->btnExcluir);
        ASSERT_EQ(amb.mostradas.size(), 1u);
        EXPECT_EQ(amb.mostradas[0].texto, QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(linhas("reinf_4040"), 1);
        EXPECT_EQ(FAba->R4040->Qr->RecordCount(), 1);
    });
}

namespace {

// One entry into one edit: controle is the object name by which the edit is found, texto is what
// is typed, and an empty texto clears the field.
struct CasoSaida {
    const char *controle;
    const char *texto;
    QString aviso; // empty: accepted
};

// Types each case into its edit of the edit screen and leaves it: a refusal
// shows its warning and keeps the user in the edit.
void verificarSaidas(QWidget *tela, const std::vector<CasoSaida> &casos,
                     reinf::teste::AmbienteUi &amb) {
    // The cases share one open screen and run in the given order, so the row keeps what earlier
    // cases left. The order of a caller's list is therefore part of its test.
    for (const CasoSaida &c : casos) {
        SCOPED_TRACE(c.texto);
        amb.mostradas.clear();
        auto *edit = tela->findChild<QLineEdit *>(QString::fromLatin1(c.controle));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        // The old content is deleted separately, because a case with an empty text types nothing
        // that could replace it.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(c.texto));
        // Runs the field's exit check directly and gets its verdict: true lets the user leave,
        // false keeps him in the edit. The named edit must be one of the data controls, as the
        // cast relies on it.
        const bool saiu = dynamic_cast<reinf::ui::TControleDados *>(edit)->executarSaida();
        EXPECT_EQ(saiu, c.aviso.isEmpty());
        if (c.aviso.isEmpty())
            EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join('|').toStdString();
        else {
            ASSERT_EQ(amb.mostradas.size(), 1u);
            EXPECT_EQ(amb.mostradas[0].texto, c.aviso);
        }
    }
}

// Leaves an edit screen without keeping its row.
void sairSemGravar(reinf::ui::TF_ApuracaoReinfDetalhesRetencao *t, reinf::teste::AmbienteUi &amb) {
    // "No" to keeping the typed row is queued for the question that closing may raise. It is
    // removed afterwards, so an answer that was not used can't go to a later box.
    amb.respostas = {TModalResult::mrNo};
    QTest::mouseClick(t->B_Sair, Qt::LeftButton);
    amb.respostas.clear();
    // A screen that stayed open would hold the modal call and stall the run. It is reported as a
    // failure and hidden, so the test can go on.
    if (t->isVisible()) {
        ADD_FAILURE() << "the edit screen did not close: " << amb.textos().join('|').toStdString();
        t->setVisible(false);
    }
}

} // namespace

TEST_F(DIRF, R4040ChecagensDeSaida) {
    // The refused company comes before the accepted one, so the row ends with company 2. For the
    // nature, 12052 is accepted, 20001 is refused as being outside group 19 and 55555 doesn't
    // exist. The last case leaves a refused code in the field.
    const std::vector<CasoSaida> casos = {
        {"Edit_CodigoEmpresa", "7",
         QStringLiteral("Atenção! Empresa 7 inválida ou não cadastrada.")},
        {"Edit_CodigoEmpresa", "2", QString()},
        {"Edit_CodigoNaturezaRendimento", "12052", QString()},
        {"Edit_CodigoNaturezaRendimento", "20001",
         QStringLiteral("Atenção! A Natureza informada para este evento não pertente ao Grupo 19 - "
                        "Pagamento a Beneficiário não Identificado – Retenção no recebimento!")},
        {"Edit_CodigoNaturezaRendimento", "55555",
         QStringLiteral("Atenção! Código Natureza Rendimento 55555 inválido ou não cadastrado.")},
    };
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        informarResponsavel(QStringLiteral("500001"));
        aba(FAba->R4040);
        quandoModal([&](QWidget *w) {
            auto *t = qobject_cast<reinf::ui::TF_ApuracaoReinfDetalhesR4040 *>(w);
            ASSERT_NE(t, nullptr);
            verificarSaidas(t, casos, amb);
            // the row holds the accepted company with its name
            EXPECT_EQ(t->MainTable->FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
            EXPECT_EQ(t->MainTable->FieldByName("RAZAO_SOCIAL").AsString(),
                      "Agroindústria Teste Ltda - Filial");
            // the refused code taken back, then leaving without keeping the row
            verificarSaidas(t, {{"Edit_CodigoNaturezaRendimento", "", QString()}}, amb);
            EXPECT_TRUE(t->MainTable->FieldByName("DESCRICAO").IsNull());
            sairSemGravar(t, amb);
        });
        clicar(FAba->R4040->btnIncluir);
        // Neither the table nor the list may hold a row: the company accepted on the way lived in
        // the edit screen alone.
        EXPECT_EQ(linhas("reinf_4040"), 0);
        EXPECT_EQ(FAba->R4040->Qr->RecordCount(), 0);
    });
}

// An error raised inside the R-4040 and R-4080 edit screens (the company check
// meets the database function it reads gone) reaches the error dialog, with its
// readable text and the technical one behind "Copiar informações técnicas", and
// no plain box.
TEST_F(DIRF, ErroDasTelasDeEdicaoVaiParaODialogoDeErros) {
    // The handler installed next refers to this local dialog, so it must be removed before the
    // test function ends.
    reinf::TF_Erro dialogo;
    reinf::instalarTratadorExcecao(
        [&](QObject *s, const std::exception &e) { dialogo.Translate(s, e); });
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        informarResponsavel(QStringLiteral("500001"));
        // The same steps are run on both edit screens, which share a base class and the name of
        // the company field.
        for (const bool r4040 : {true, false}) {
            SCOPED_TRACE(r4040 ? "R-4040" : "R-4080");
            if (r4040)
                aba(FAba->R4040);
            else
                aba(FAba->R4080);
            // Counts how often the error dialog appeared, so both a missing and a repeated display
            // fail the test.
            int vezes = 0;
            QString mostrado, tecnico;
            quandoModal([&](QWidget *w) {
                auto *t = dynamic_cast<reinf::ui::TF_ApuracaoReinfDetalhesRetencao *>(w);
                ASSERT_NE(t, nullptr);
                auto *edit =
                    t->findChild<reinf::ui::TDBEdit *>(QStringLiteral("Edit_CodigoEmpresa"));
                ASSERT_NE(edit, nullptr);
                // The function is renamed after the edit screen has opened, so opening it isn't
                // affected and the company check is what fails.
                sql(QStringLiteral(
                    "alter function dravo.so_numero(text) rename to so_numero_fora"));
                // A second callback for the dialog that the check will open on top of the edit
                // screen. It rejects whatever dialog comes up, so the run doesn't hang, but counts
                // and reads just the error dialog.
                quandoModal([&](QWidget *d) {
                    if (d == &dialogo) {
                        ++vezes;
                        mostrado = dialogo.Memo1->toPlainText();
                        tecnico = dialogo.informacoesTecnicas();
                    }
                    static_cast<QDialog *>(d)->reject();
                });
                amb.mostradas.clear();
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("2"));
                // The result is stored and not checked yet, so that the function gets its name
                // back first. The database is shared with the rest of the test and with the second
                // screen.
                const bool saiu = edit->executarSaida();
                sql(QStringLiteral(
                    "alter function dravo.so_numero_fora(text) rename to so_numero"));
                // A check that ended in an error counts as failed: the user stays in the field and
                // the code is not taken as valid.
                EXPECT_FALSE(saiu);
                EXPECT_TRUE(amb.mostradas.empty()) << amb.textos().join('|').toStdString();
                sairSemGravar(t, amb);
            });
            clicar(r4040 ? FAba->R4040->btnIncluir : FAba->R4080->btnIncluir);
            EXPECT_EQ(vezes, 1);
            // The user's text must name the function that was not found, which ties the dialog to
            // the error provoked here.
            EXPECT_TRUE(mostrado.contains("so_numero")) << mostrado.toStdString();
            EXPECT_TRUE(tecnico.contains("****** Mensagem Técnica ******"))
                << tecnico.toStdString();
        }
    });
    // Takes the handler away before the dialog it uses is destroyed. An ASSERT that fails above
    // leaves just its own lambda, so this line is still reached.
    reinf::instalarTratadorExcecao({});
}

TEST_F(DIRF, R4080FontePagadoraENatureza) {
    // A paying source must be a company, active and registered; the first three codes each break
    // one of these rules. Nature 12052, which the R-4040 screen accepts, is refused here because
    // this screen wants group 20.
    const std::vector<CasoSaida> casos = {
        {"Edit_CodigoEntidade", "100001",
         QStringLiteral("Atenção! Fonte Pagadora \"Ana Souza\" não é do tipo Pessoa Jurídica!")},
        {"Edit_CodigoEntidade", "400002",
         QStringLiteral("Atenção! Fonte Pagadora \"Fonte Encerrada S.A.\" Inativa!")},
        {"Edit_CodigoEntidade", "123",
         QStringLiteral("Atenção! Fonte Pagadora 123 inválida ou não cadastrada.")},
        {"Edit_CodigoEntidade", "400001", QString()},
        {"Edit_CodigoNaturezaRendimento", "12052",
         QStringLiteral("Atenção! A Natureza informada para este evento não pertente ao Grupo 20 - "
                        "Rendimentos a Pessoa Jurídica – Retenção no recebimento!")},
        // inactive but typed by hand: accepted
        {"Edit_CodigoNaturezaRendimento", "20009", QString()},
    };
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        informarResponsavel(QStringLiteral("500001"));
        aba(FAba->R4080);
        quandoModal([&](QWidget *w) {
            auto *t = qobject_cast<reinf::ui::TF_ApuracaoReinfDetalhesR4080 *>(w);
            ASSERT_NE(t, nullptr);
            verificarSaidas(t, casos, amb);
            // The three refused codes came first, so the row must hold the id and name of the
            // last, accepted one.
            EXPECT_EQ(t->MainTable->FieldByName("ID_ENTIDADE_FONTE_PAGADORA").AsInteger(), 400001);
            EXPECT_EQ(t->MainTable->FieldByName("NOME").AsString(), "Fonte Pagadora Um S.A.");
            // the accepted nature's description is shown from its beginning
            auto *descricao = t->findChild<QLineEdit *>(QStringLiteral("Edit_DescricaoNatureza"));
            ASSERT_NE(descricao, nullptr);
            EXPECT_EQ(descricao->text(),
                      QStringLiteral("Rendimento antigo com retenção no recebimento"));
            EXPECT_EQ(descricao->cursorPosition(), 0);
            sairSemGravar(t, amb);
        });
        clicar(FAba->R4080->btnIncluir);
        EXPECT_EQ(linhas("reinf_4080"), 0);
    });
}

// Follows one withholding the whole way: typed on the edit screen, saved, listed, turned into an
// event by the closing, sent, and shown as authorised in the list.
TEST_F(DIRF, R4080DigitadaEnviadaEAceita) {
    iniciarSimulador();
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        informarResponsavel(QStringLiteral("500001"));
        aba(FAba->R4080);
        amb.limpar();
        quandoModal([&](QWidget *w) {
            auto *t = qobject_cast<reinf::ui::TF_ApuracaoReinfDetalhesR4080 *>(w);
            ASSERT_NE(t, nullptr);
            digitarRetencaoR4080(*t, digitar);
            t->Memo_Observacao->setFocus();
            QTest::keyClicks(t->Memo_Observacao, QStringLiteral("Retencao do contrato 12"));
            // The shortcut goes to the screen itself and takes the place of a click on "Grava",
            // which the R-4040 test uses.
            QTest::keyClick(t, Qt::Key_S, Qt::ControlModifier);
            // A successful save closes the screen. If it is still open, the boxes shown explain
            // why, and it is closed so that the click on "Incluir" can return.
            if (t->isVisible()) {
                ADD_FAILURE() << "the screen did not save: "
                              << amb.textos().join('|').toStdString();
                sairSemGravar(t, amb);
            }
        });
        clicar(FAba->R4080->btnIncluir);
        ASSERT_EQ(FAba->R4080->Qr->RecordCount(), 1);
        EXPECT_EQ(celula(FAba->R4080->grd, 0, QStringLiteral("valor_bruto")),
                  QStringLiteral("12.345,67"));
        EXPECT_EQ(celula(FAba->R4080->grd, 0, QStringLiteral("nome")),
                  QStringLiteral("Fonte Pagadora Um S.A."));

        // "Fechar Apuração" (once the month's payments are derived) derives its
        // event; "Enviar Eventos" sends the month
        apurar(true);
        apurar(false);
        fechar();
        enviar();
        // The situations are joined, so "A" also says that there is a single R-4080 event. Two
        // authorised events would give "A,A".
        EXPECT_EQ(valor(QStringLiteral("select string_agg(situacao_rfb, ',') from "
                                       "dravo_fis.reinf_evento where tipo_evento = 'R4080'")),
                  QStringLiteral("A"));
        EXPECT_FALSE(valor(QStringLiteral("select numero_recibo from dravo_fis.reinf_evento where "
                                          "tipo_evento = 'R4080'"))
                         .isEmpty());
        // the amount went out exact
        EXPECT_TRUE(valor(QStringLiteral("select xml_envio from dravo_fis.reinf_evento where "
                                         "tipo_evento = 'R4080'"))
                        .contains(QStringLiteral("12345,67")));
        // The sub-tab is entered again to load the situation the send has given to the event.
        aba(FAba->R4080);
        EXPECT_EQ(FAba->R4080->Qr->FieldByName("SITUACAO_RFB_DESC").AsString(), "Autorizado");
        // in a sent month the page offers no action
        EXPECT_FALSE(FAba->R4080->btnIncluir->isEnabled());
        EXPECT_FALSE(FAba->R4080->btnExcluir->isEnabled());
    });
}

// The grids open on their first columns (the mark and the situation), and the
// four sub-tab titles stay within the page.
TEST_F(DIRF, GradesAbremNasPrimeirasColunas) {
    // Set by SQL before opening, so both lists can be derived with a click and no code has to be
    // typed.
    sql(QStringLiteral("update dravo_fis.reinf_apuracao set id_resonsavel_bloco_4000 = 500001"));
    naTela([&](TF_ApuracaoReinfDetalhes &t) {
        clicar(FAba->R4010->BtnApurar);
        aba(FAba->R4020);
        clicar(FAba->R4020->BtnApurar);
        QTabBar *barra = FAba->pgctrlDIRF->tabBar();
        // Each tab's rectangle must lie inside the tab bar, so no title is cut off or reached by
        // scrolling. The tooltip repeats the full title.
        for (int i = 0; i < FAba->pgctrlDIRF->count(); ++i) {
            EXPECT_TRUE(barra->rect().contains(barra->tabRect(i))) << i;
            EXPECT_EQ(barra->tabToolTip(i), FAba->pgctrlDIRF->tabText(i).trimmed());
        }
        // every column title fits its column (the mark column has none)
        for (reinf::ui::TGrade *grade :
             {FAba->R4010->grd, FAba->R4020->grd, FAba->R4040->grd, FAba->R4080->grd}) {
            const QFontMetrics fm(grade->cabecalho()->font());
            // The title's width in the header font plus 8 pixels of margin must fit in the column.
            // A longer title or a narrower column fails here with the name of the grid.
            for (int c = 0; c < grade->ColumnCount(); ++c)
                EXPECT_LE(fm.horizontalAdvance(grade->tituloColuna(c)) + 8,
                          grade->vista()->columnWidth(c))
                    << grade->objectName().toStdString() << " "
                    << grade->tituloColuna(c).toStdString();
        }
        EXPECT_TRUE(FAba->R4010->grd->tituloColuna(0).trimmed().isEmpty());
        for (reinf::ui::TListaPagamentosDIRF *sub :
             std::initializer_list<reinf::ui::TListaPagamentosDIRF *>{FAba->R4010, FAba->R4020}) {
            aba(sub);
            // the screen shown again, as after another window covered it
            t.hide();
            t.show();
            QTest::qWait(20);
            auto *grade = sub->grd;
            // The checks below need a first and a last row, so an empty list ends this part.
            ASSERT_GT(grade->DataSet()->RecordCount(), 0);
            // the wide grid scrolls, and starts at its left edge
            EXPECT_GT(grade->vista()->horizontalScrollBar()->maximum(), 0);
            // The position 0 means something because the maximum above is greater than 0: there
            // was room to scroll, and the grid didn't use it.
            EXPECT_EQ(grade->vista()->horizontalScrollBar()->value(), 0);
            const QModelIndex marca = grade->modelo()->indiceDaLinha(0, 0);
            EXPECT_GE(grade->vista()->visualRect(marca).left(), 0);
            // moving to the last row keeps the first columns in sight
            grade->DataSet()->setRecNo(grade->DataSet()->RecordCount() - 1);
            QApplication::processEvents();
            EXPECT_EQ(grade->vista()->horizontalScrollBar()->value(), 0);
        }
    });
}

// Switches the language while the screens are open and expects captions, grid titles, messages and
// window titles to follow without reopening anything.
TEST_F(DIRF, TextosEmEspanholEIngles) {
    naTela([&](TF_ApuracaoReinfDetalhes &) {
        auto &idioma = reinf::DataModule_Library->siLangDispatcher_Main;
        // In this test 3 gives the English texts, 2 the Spanish and 1 the Portuguese ones.
        idioma.setActiveLanguage(3);
        EXPECT_EQ(FAba->R4010->BtnApurar->text(), QStringLiteral("Assess"));
        EXPECT_EQ(FAba->pgctrlDIRF->tabText(3), QStringLiteral("R-4080 - Withholding on receipt"));
        EXPECT_EQ(FAba->R4010->grd->tituloColuna(FAba->R4010->grd->colunaDoCampo("valor_ir")),
                  QStringLiteral("IR Amount"));
        amb.limpar();
        clicar(FAba->R4010->BtnApurar);
        ASSERT_EQ(amb.mostradas.size(), 1u);
        // The warning is built at the moment of the click, so it must also come in the active
        // language and not just the captions already on the screen.
        EXPECT_EQ(amb.mostradas[0].texto,
                  QStringLiteral("The person responsible for the DIRF assessment was not given! "
                                 "Please set it up to continue the assessment!"));
        informarResponsavel(QStringLiteral("500001"));
        aba(FAba->R4080);
        QString titulos;
        quandoModal([&](QWidget *w) {
            titulos = w->windowTitle();
            // Changed while the edit screen is open. The title is read before and after, joined by
            // a bar, so one comparison shows that an open modal screen follows the change too.
            idioma.setActiveLanguage(2);
            titulos += QLatin1Char('|') + w->windowTitle();
            auto *t = qobject_cast<reinf::ui::TF_ApuracaoReinfDetalhesR4080 *>(w);
            ASSERT_NE(t, nullptr);
            sairSemGravar(t, amb);
        });
        clicar(FAba->R4080->btnIncluir);
        EXPECT_EQ(titulos, QStringLiteral("Details of Withholding on Receipt|Detalles Retención en "
                                          "el Recibimiento"));
        EXPECT_EQ(FAba->R4010->b_InverterSelecao->text(), QStringLiteral("Invertir Selección"));
        // Back to Portuguese: the dispatcher is reached through a global and outlives this test,
        // and the other tests compare Portuguese texts. The two checks after it confirm that the
        // page has returned as well.
        idioma.setActiveLanguage(1);
        EXPECT_EQ(FAba->R4010->b_InverterSelecao->text(), QStringLiteral("Inverter Seleção"));
        EXPECT_EQ(FAba->pgctrlDIRF->tabText(0),
                  QStringLiteral("R-4010 - Pagamentos/créditos a beneficiário pessoa física"));
    });
}

} // namespace teste_dirf
