/*
 * Supplies what the payments to natural persons need on top of the shared list: the SQL fragments,
 * texts, columns, calls to the derivation and the income tax of a row. The constructor hands the
 * fragments to definirSql, and the base class reaches the rest through its virtual methods. When a
 * nature is typed or searched, the base writes it to the row and then calls recalcularImpostos,
 * which reads it back with the invoice number and copies the amounts from the invoice's tax lines.
 * The field names in the fragments, the columns and camposCalculados must therefore agree.
 */
#include "ui/reinf/ListaR4010.h"

#include "reinf/apuracao/ReinfApuracao.h"

namespace reinf::ui {

TListaR4010::TListaR4010(TAbaDIRF &pPagina)
    : TListaPagamentosDIRF(pPagina, QStringLiteral("4010")) {
    // The first fragment ends with a comma and the second does not, as definirSql expects. The
    // gross amount is shown but absent from the UPDATE, so edits here never change it.
    definirSql(
        QStringLiteral("n.descricao, n.tributo, r.valor_bruto, r.rendimento_tributavel, "
                       "r.valor_ir, "),
        QStringLiteral("rendimento_tributavel = :RENDIMENTO_TRIBUTAVEL, valor_ir = :VALOR_IR"));
}

TListaPagamentosDIRF::TTextos TListaR4010::textos() const {
    TTextos t;
    t.perguntaApurar = tr("Deseja apurar as informações dos Pagamentos/Créditos a Beneficiário "
                          "Pessoa Física?");
    t.perguntaExcluir = tr("Deseja excluir as informações dos Pagamentos/Créditos a Beneficiário "
                           "Pessoa Física?");
    t.tituloEvento = tr("Apurar R-4010 Pagamentos/Créditos a Beneficiário Pessoa Física");
    t.tituloSimples = tr("Apurar Pagamentos/Créditos a Beneficiário Pessoa Física");
    t.tituloExcluirAutorizado = t.tituloSimples;
    t.erroApurar = tr("Não foi Possível Apurar o R-4010 Pagamentos/Créditos a Beneficiário Pessoa "
                      "Física.\rSegue abaixo o erro retornado.\r");
    t.tituloExcluirItens = tr("Excluir R4010");
    return t;
}

// Goes straight into the text of the search SQL, so it has to remain a plain constant.
QString TListaR4010::declarante() const {
    return QStringLiteral("PF");
}

// 12052 (other incomes) serves every beneficiary.
bool TListaR4010::naturezaDeOutroBeneficiario(const QString &pDeclarante, qint64 pNatureza) const {
    // Only "PJ" refuses: a nature marked "PF", or with any other declarante, passes, and so does
    // "PJ" with 12052.
    return pDeclarante == QLatin1String("PJ") && pNatureza != 12052;
}

// These fields are zeroed when the nature is emptied or refused. They are the same two that
// recalcularImpostos fills, so a new computed amount has to be added in both places and in the
// UPDATE.
std::vector<const char *> TListaR4010::camposCalculados() const {
    return {"RENDIMENTO_TRIBUTAVEL", "VALOR_IR"};
}

void TListaR4010::gerar(TReinfApuracao &pReinf) {
    pReinf.GerarPagamentosCreditosPessoaFisica();
}

void TListaR4010::excluirNaReceita(TReinfApuracao &pReinf, double pIdEvento) {
    pReinf.ExcluirPagamentosCreditosPessoaFisica(pIdEvento);
}

void TListaR4010::adicionarColunasDocumento() {
    const QString nenhuma;
    grd->adicionarColuna(coluna("codigo_empresa", tr("Emp."), nenhuma, 45));
    grd->adicionarColuna(coluna("nota_entrada", tr("Documento"), nenhuma, 80));
    grd->adicionarColuna(coluna("data", tr("Data"), nenhuma, 85));
    grd->adicionarColuna(coluna("imposto_descricao", tr("Imposto"), nenhuma, 230));
}

QString TListaR4010::tituloDocumentoBeneficiario() const {
    return tr("CPF");
}

void TListaR4010::adicionarColunasValores(const QString &pBanda) {
    grd->adicionarColuna(colunaValor("valor_bruto", tr("Rendimento Bruto"), pBanda));
    grd->adicionarColuna(colunaValor("rendimento_tributavel", tr("Rendimento Tributável"), pBanda));
    grd->adicionarColuna(colunaValor("valor_ir", tr("Valor IR"), pBanda));
}

QString TListaR4010::bandaPagamento() const {
    return tr("Informações Pagamento");
}

// Opens the edit when needed but never posts, which suits both callers: one leaves the row in
// edit, the other posts it afterwards.
void TListaR4010::recalcularImpostos() {
    TQueryEditavel &ds = *Qr;
    if (!emEdicao(ds))
        ds.Edit();
    const double natureza = ds.FieldByName(QStringLiteral("CODIGO_NATUREZA_RENDIMENTO")).AsFloat();
    const double nota = ds.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat();
    // first: the IR kinds named in the nature's tax text, matched to the tax
    // types withheld at source whose description starts with them
    TQuery q(&ds.Database());
    // For a tax text "irrf, PP" the parts become IRRF and PIS/PASEP; only IRRF contains "IR", so
    // it alone is matched, for example to a withheld type described as "IRRF ALUGUEL". LIMIT 1
    // takes the invoice's first such line by sequence; several lines are not summed.
    q.setSQL(QStringLiteral(
        "SELECT te.base_calculo, te.imposto_creditado FROM dravo_mat.tributacao_entrada te "
        "WHERE te.sequencial_nota_entrada = :nota AND te.codigo_tipo_imposto IN (SELECT "
        "ti.codigo_tipo_imposto FROM dravo_fis.natureza_rendimentos n CROSS JOIN LATERAL "
        "unnest(string_to_array(coalesce(n.tributo, ''), ',')) AS k(bruto) CROSS JOIN LATERAL "
        "(SELECT CASE upper(trim(k.bruto)) WHEN 'AGREG' THEN 'IVA' WHEN 'PP' THEN 'PIS/PASEP' "
        "ELSE upper(trim(k.bruto)) END AS tipo) t JOIN dravo_fis.tipo_imposto ti ON "
        "ti.retencao_fonte = 1 AND t.tipo <> '' AND left(upper(ti.descricao), length(t.tipo)) "
        "= t.tipo WHERE n.codigo_natureza_rendimento = :natureza AND strpos(t.tipo, 'IR') > 0) "
        "ORDER BY te.sequencial_tributacao_entrada LIMIT 1"));
    q.ParamByName(QStringLiteral("nota")).setAsFloat(nota);
    q.ParamByName(QStringLiteral("natureza")).setAsFloat(natureza);
    q.Open();
    // This fallback is looser: "IR" may stand anywhere in the description and withholding at
    // source is not required, but the type must be linked to the nature.
    if (q.IsEmpty()) {
        // then: the IR tax types linked to the nature
        q.setSQL(QStringLiteral(
            "SELECT te.base_calculo, te.imposto_creditado FROM "
            "dravo_fis.natureza_rendimentos_impostos ni JOIN dravo_fis.tipo_imposto ti ON "
            "ti.codigo_tipo_imposto = ni.codigo_tipo_imposto AND strpos(upper(ti.descricao), "
            "'IR') > 0 JOIN dravo_mat.tributacao_entrada te ON te.codigo_tipo_imposto = "
            "ni.codigo_tipo_imposto AND te.sequencial_nota_entrada = :nota WHERE "
            "ni.codigo_natureza_rendimento = :natureza ORDER BY "
            "te.sequencial_tributacao_entrada LIMIT 1"));
        q.ParamByName(QStringLiteral("nota")).setAsFloat(nota);
        q.ParamByName(QStringLiteral("natureza")).setAsFloat(natureza);
        q.Open();
    }
    // Reflects whichever query ran last. Both amounts come from the same tax line, so a base of
    // 1000 with a tax of 15 gives exactly those two values; with no line, both become zero instead
    // of keeping the previous nature's amounts.
    const bool achou = !q.IsEmpty();
    ds.FieldByName(QStringLiteral("RENDIMENTO_TRIBUTAVEL"))
        .setValue(achou ? q.FieldByName(QStringLiteral("base_calculo")).Value() : QVariant("0"));
    ds.FieldByName(QStringLiteral("VALOR_IR"))
        .setValue(achou ? q.FieldByName(QStringLiteral("imposto_creditado")).Value()
                        : QVariant("0"));
}

} // namespace reinf::ui
