// The nature of income of the R-4010 / R-4020 lists: the cell editor and F3
// that search it, the check of a typed code, and the taxes it decides (the
// rest of the lists is in ListaPagamentosDIRF.cpp).

#include "ui/reinf/ListaPagamentosDIRF.h"

#include "host/Rotinas.h"
#include "ui/framework/Mensagens.h"
#include "ui/framework/Pesquisa.h"
#include "ui/reinf/DelegadoNatureza.h"

#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace reinf::ui {

// The cell editor and F3 on the nature's column search the natures of the row.
void TListaPagamentosDIRF::ligarNatureza() {
    // The grid is passed as the delegate's parent. Its signal and the F3 shortcut both end in
    // pesquisarNatureza, each run through executar.
    FDelegado = new TDelegadoNatureza(grd);
    connect(FDelegado, &TDelegadoNatureza::pesquisar, this,
            [this] { executar([this] { pesquisarNatureza(); }); });
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), grd->vista());
    // WidgetShortcut limits F3 to the moments when the grid's view itself has the focus, so the
    // key stays free in other widgets of the window, an open cell editor included.
    f3->setContext(Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, this, [this] {
        if (grd->colunaSelecionada() == grd->colunaDoCampo("codigo_natureza_rendimento") &&
            !grd->SomenteLeitura())
            executar([this] { pesquisarNatureza(); });
    });
}

// Each literal takes its own arg(FEvento) before the pieces are joined, so a percent sign inside
// `colunas` or `atribuicoes` is never replaced. `colunas` must end with a comma, because the
// situation columns follow it directly; `atribuicoes` must not, because the next piece begins with
// one. The nature comes by LEFT JOIN, which keeps rows that have none yet, while a row without its
// tax type, invoice or supplier drops out of the list.
void TListaPagamentosDIRF::definirSql(const QString &colunas, const QString &atribuicoes) {
    Qr->setSQL(
        QStringLiteral("SELECT r.id_reinf_%1, r.id_reinf_apuracao, r.id_reinf_evento, "
                       "r.codigo_empresa, r.codigo_tipo_imposto, ti.descricao AS "
                       "imposto_descricao, r.sequencial_nota_entrada, ne.nota_entrada, r.data, "
                       "r.codigo_fornecedor, f.cgc, f.razao_social, r.codigo_natureza_rendimento, ")
            .arg(FEvento) +
        colunas + colunasSituacao() +
        QStringLiteral(", r.data_encerramento, r.observacao, 0 AS marcado\n"
                       "FROM dravo_fis.reinf_%1 r\n"
                       "JOIN dravo_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = "
                       "r.codigo_tipo_imposto\n"
                       "JOIN dravo_mat.nota_entrada ne ON ne.sequencial_nota_entrada = "
                       "r.sequencial_nota_entrada\n"
                       "JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = "
                       "r.codigo_fornecedor\n"
                       "LEFT JOIN dravo_fis.natureza_rendimentos n ON "
                       "n.codigo_natureza_rendimento = r.codigo_natureza_rendimento\n")
            .arg(FEvento) +
        juncaoSituacao(tipoEvento().toLatin1().constData()) +
        QStringLiteral("WHERE r.id_reinf_apuracao = :id_reinf_apuracao\n"
                       "ORDER BY r.data, r.codigo_empresa, r.codigo_fornecedor, "
                       "r.codigo_tipo_imposto, ne.nota_entrada, r.id_reinf_%1")
            .arg(FEvento));
    // Only the nature, the event's amounts, the closing date and the note are stored. The mark is
    // a constant 0 in the SELECT and has no place here, so it lives only in the loaded rows. With
    // 4010 the key test reads id_reinf_4010 = :OLD_ID_REINF_4010.
    Upd.ModifySQL = QStringLiteral("UPDATE dravo_fis.reinf_%1 SET codigo_natureza_rendimento = "
                                   ":CODIGO_NATUREZA_RENDIMENTO, ")
                        .arg(FEvento) +
                    atribuicoes +
                    QStringLiteral(", data_encerramento = :DATA_ENCERRAMENTO, observacao = "
                                   ":OBSERVACAO WHERE id_reinf_%1 = :OLD_ID_REINF_%1")
                        .arg(FEvento);
    Upd.DeleteSQL =
        QStringLiteral("DELETE FROM dravo_fis.reinf_%1 WHERE id_reinf_%1 = :OLD_ID_REINF_%1")
            .arg(FEvento);
}

// Writes into the current row without opening an edit or posting, so the caller must already have
// the row in edit state.
void TListaPagamentosDIRF::zerarCalculados() {
    for (const char *c : camposCalculados())
        Qr->FieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
}

// Checks the typed code of the row being edited and leaves the row in edit, unposted. An accepted
// code brings its description and recomputed taxes; an emptied one clears both without a warning;
// a refused one goes through recusarNatureza.
void TListaPagamentosDIRF::validarNatureza() {
    TQueryEditavel &ds = *Qr;
    if (!emEdicao(ds))
        return;
    // The flag marks the nature as being set by code. The local guard lowers it on every way out,
    // exceptions included, and it is still up while recusarNatureza shows its warning and clears
    // the fields.
    FDefinindoNatureza = true;
    struct Guarda {
        bool &b;
        ~Guarda() { b = false; }
    } guarda{FDefinindoNatureza};
    V_OnValidade = QStringLiteral("N");
    TField &codigo = ds.FieldByName(QStringLiteral("CODIGO_NATUREZA_RENDIMENTO"));
    TField &descricao = ds.FieldByName(QStringLiteral("DESCRICAO"));
    const QString digitado = codigo.AsString().trimmed();
    if (codigo.IsNull() || digitado.isEmpty()) {
        codigo.setValue(QVariant());
        descricao.setValue(QVariant());
        zerarCalculados();
        return;
    }
    // Starts as the result of the number conversion and is lowered again when no active nature has
    // the code. Text such as "12x" skips the query, and an unknown number finds no row, but both
    // end in the same "inválido ou não cadastrado" warning.
    bool inteiro = false;
    const qint64 n = digitado.toLongLong(&inteiro);
    QString aviso;
    QVariant descricaoNatureza;
    if (inteiro) {
        TQuery q(&ds.Database());
        // The subquery counts the links between the nature and the row's tax type, so a registered
        // nature without a link still returns a row, with 0. That keeps "not allowed for this tax"
        // apart from "not registered".
        q.setSQL(QStringLiteral(
            "SELECT n.codigo_natureza_rendimento, n.descricao, n.declarante, (SELECT count(*) "
            "FROM dravo_fis.natureza_rendimentos_impostos ni WHERE "
            "ni.codigo_natureza_rendimento = n.codigo_natureza_rendimento AND "
            "ni.codigo_tipo_imposto = :codigo_tipo_imposto) AS qtde_tipo_imposto FROM "
            "dravo_fis.natureza_rendimentos n WHERE n.codigo_natureza_rendimento = :codigo AND "
            "n.ativa = 1"));
        q.ParamByName(QStringLiteral("codigo")).setAsFloat(double(n));
        q.ParamByName(QStringLiteral("codigo_tipo_imposto"))
            .setAsFloat(ds.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsFloat());
        q.Open();
        if (q.IsEmpty())
            inteiro = false;
        else {
            const QString declarante = q.FieldByName(QStringLiteral("declarante")).AsString();
            // 12052 is exempt from the link test: with a count of 0 the first half is still false,
            // and only the subclass's beneficiary test could refuse it. Any other code with a
            // count of 0 is refused whoever the beneficiary is.
            const bool naoPermitida =
                (q.FieldByName(QStringLiteral("qtde_tipo_imposto")).AsInteger() == 0 &&
                 n != 12052) ||
                naturezaDeOutroBeneficiario(declarante, n);
            if (naoPermitida)
                aviso = tr("Natureza não permitida para o Imposto ") +
                        ds.FieldByName(QStringLiteral("IMPOSTO_DESCRICAO")).AsString() + '!';
            descricaoNatureza = q.FieldByName(QStringLiteral("descricao")).Value();
        }
    }
    if (!inteiro)
        aviso = tr("Código Natureza Rendimento ") + digitado + tr(" inválido ou não cadastrado.");
    if (!aviso.isEmpty())
        return recusarNatureza(aviso);
    // The parsed number replaces the typed text, so "012052" is kept as 12052. It must be written
    // before recalcularImpostos, which reads the nature back from the row.
    codigo.setValue(QVariant(n));
    descricao.setValue(descricaoNatureza);
    recalcularImpostos();
}

// The typed nature is refused: told, emptied with the row's taxes, and the
// grid's focus back on the row.
void TListaPagamentosDIRF::recusarNatureza(const QString &pAviso) {
    V_OnValidade = QStringLiteral("S");
    MessageDlg(pAviso, TMsgDlgType::mtWarning, mbOK, contexto().Janela());
    Qr->FieldByName(QStringLiteral("CODIGO_NATUREZA_RENDIMENTO")).setValue(QVariant());
    Qr->FieldByName(QStringLiteral("DESCRICAO")).setValue(QVariant());
    zerarCalculados();
    // The focus moves only when control returns to the event loop, after the current editing event
    // has finished. The grid could be destroyed by then, hence the QPointer and the test inside
    // the lambda.
    QPointer<TGrade> g = grd;
    QTimer::singleShot(0, this, [g] {
        if (!g)
            return;
        g->vista()->setFocus();
        g->setColunaSelecionada(g->colunaDoCampo("descricao"));
    });
}

// Offers the active natures linked to the row's tax type whose declarante suits this list, plus
// 12052, which the OR outside the parentheses admits without those conditions. Unlike the check of
// a typed code, this path posts the row itself.
void TListaPagamentosDIRF::pesquisarNatureza() {
    TQueryEditavel &ds = *Qr;
    if (!ds.Active() || ds.RecNo() < 0 || grd->SomenteLeitura())
        return;
    // the row's tax type is a numeric id of the program
    const QString sql =
        QStringLiteral(
            "select codigo_natureza_rendimento \"Código\", descricao \"Descrição\" from (select "
            "n.codigo_natureza_rendimento, substr(n.descricao, 1, 250) descricao, n.grupo from "
            "dravo_fis.natureza_rendimentos n where (n.ativa = 1 and exists (select 1 from "
            "dravo_fis.natureza_rendimentos_impostos ni where ni.codigo_natureza_rendimento = "
            "n.codigo_natureza_rendimento and ni.codigo_tipo_imposto = %1) and "
            "coalesce(n.declarante, '') in ('', 'A', '%2')) or n.codigo_natureza_rendimento = "
            "12052 order by n.grupo, n.codigo_natureza_rendimento) tmp")
            .arg(ds.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsInteger())
            .arg(declarante());
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 2, 3, TPgStyle::pgWordSearch);
    // Raised only once the search has closed, so it covers just the writes below. The catch block
    // is used instead of a guard because a failure must also cancel the edit.
    FDefinindoNatureza = true;
    try {
        if (!escolha.isNull() && !escolha.toString().isEmpty()) {
            ds.Edit();
            ds.FieldByName(QStringLiteral("CODIGO_NATUREZA_RENDIMENTO")).setValue(escolha);
            // Looked up again by code because the search returns only the code, and its own list
            // cuts descriptions at 250 characters.
            ds.FieldByName(QStringLiteral("DESCRICAO"))
                .setValue(BuscaCampo(QStringLiteral("DRAVO_FIS.NATUREZA_RENDIMENTOS"),
                                     QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_NATUREZA_RENDIMENTO"), escolha));
        }
        // recomputed even when nothing was chosen
        ds.Edit();
        recalcularImpostos();
        ds.Post();
    } catch (...) {
        // Lowered before Cancel, then the row's pending changes are dropped and the exception goes
        // on to the caller, so a failed recomputation never leaves a half-changed row in edit.
        FDefinindoNatureza = false;
        ds.Cancel();
        throw;
    }
    FDefinindoNatureza = false;
}

} // namespace reinf::ui
