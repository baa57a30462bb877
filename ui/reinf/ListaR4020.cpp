/*
 * Supplies what the R-4020 list needs on top of TListaPagamentosDIRF: its SQL pieces, its texts,
 * its grid columns and the calls that generate or exclude the events. The constructor hands the
 * select columns and the update assignments to definirSql, and the overrides answer for what
 * depends on the kind of beneficiary. Tax bases and values are derived: recalcularImpostos sums
 * the invoice's taxes for the row's nature of income and writes them into the current row of Qr. A
 * calculated column therefore needs one name across the select, the update, the sums and
 * CAMPOS_CALCULADOS.
 */
#include "ui/reinf/ListaR4020.h"

#include "reinf/apuracao/ReinfApuracao.h"

namespace reinf::ui {

namespace {

// Names of the fields that recalcularImpostos overwrites and camposCalculados reports. Each one,
// put in lower case, must be an alias in the query of recalcularImpostos, since the copy loop
// finds the source column that way. VALOR_BRUTO stays out because no tax sum produces it.
const char *const CAMPOS_CALCULADOS[] = {
    "BASE_IR",    "VALOR_IR",    "BASE_AGREGADO", "VALOR_AGREGADO", "BASE_CSLL",
    "VALOR_CSLL", "BASE_COFINS", "VALOR_COFINS",  "BASE_PIS_PASEP", "VALOR_PIS_PASEP"};

} // namespace

TListaR4020::TListaR4020(TAbaDIRF &pPagina)
    : TListaPagamentosDIRF(pPagina, QStringLiteral("4020")) {
    // The first piece ends in a comma because more select columns follow it, while the second is a
    // plain list of assignments without one. The description and tributo come from the alias n and
    // are for display, so the update leaves them out.
    definirSql(
        QStringLiteral("substr(n.descricao, 1, 190) AS descricao, n.tributo, r.valor_bruto, "
                       "r.base_ir, r.valor_ir, r.base_agregado, r.valor_agregado, r.base_csll, "
                       "r.valor_csll, r.base_cofins, r.valor_cofins, r.base_pis_pasep, "
                       "r.valor_pis_pasep, "),
        QStringLiteral("valor_bruto = :VALOR_BRUTO, base_ir = :BASE_IR, valor_ir = :VALOR_IR, "
                       "base_agregado = :BASE_AGREGADO, valor_agregado = :VALOR_AGREGADO, "
                       "base_csll = :BASE_CSLL, valor_csll = :VALOR_CSLL, base_cofins = "
                       ":BASE_COFINS, valor_cofins = :VALOR_COFINS, base_pis_pasep = "
                       ":BASE_PIS_PASEP, valor_pis_pasep = :VALOR_PIS_PASEP"));
}

TListaPagamentosDIRF::TTextos TListaR4020::textos() const {
    TTextos t;
    t.perguntaApurar = tr("Deseja apurar as informações dos Pagamentos/Créditos a Beneficiário "
                          "Pessoa Jurídica?");
    t.perguntaExcluir = tr("Deseja excluir as informações dos Pagamentos/Créditos a Beneficiário "
                           "Pessoa Jurídica?");
    t.tituloEvento = tr("Apurar R-4020 Pagamentos/Créditos a Beneficiário Pessoa Jurídica");
    t.tituloSimples = tr("Apurar Pagamentos/Créditos a Beneficiário Pessoa Jurídica");
    t.tituloExcluirAutorizado = t.tituloEvento;
    t.erroApurar = tr("Não foi Possível Apurar o R-4020 Pagamentos/Créditos a Beneficiário Pessoa "
                      "Jurídica.\rSegue abaixo o erro retornado.\r");
    t.tituloExcluirItens = tr("Excluir R4020");
    return t;
}

QString TListaR4020::declarante() const {
    return QStringLiteral("PJ");
}

// Rejects a nature only when its declarant is exactly PF. One declared for PJ, or with any other
// or no declarant, stays available, and the nature's code plays no part.
bool TListaR4020::naturezaDeOutroBeneficiario(const QString &pDeclarante, qint64) const {
    return pDeclarante == QLatin1String("PF");
}

std::vector<const char *> TListaR4020::camposCalculados() const {
    return {std::begin(CAMPOS_CALCULADOS), std::end(CAMPOS_CALCULADOS)};
}

void TListaR4020::gerar(TReinfApuracao &pReinf) {
    pReinf.GerarPagamentosCreditosPessoaJuridica();
}

void TListaR4020::excluirNaReceita(TReinfApuracao &pReinf, double pIdEvento) {
    pReinf.ExcluirPagamentosCreditosPessoaJuridica(pIdEvento);
}

void TListaR4020::adicionarColunasDocumento() {
    const QString nenhuma;
    grd->adicionarColuna(coluna("imposto_descricao", tr("Imposto"), nenhuma, 230));
    grd->adicionarColuna(coluna("codigo_empresa", tr("Emp"), nenhuma, 45));
    grd->adicionarColuna(coluna("nota_entrada", tr("Documento"), nenhuma, 80));
    grd->adicionarColuna(coluna("data", tr("Data"), nenhuma, 85));
}

QString TListaR4020::tituloDocumentoBeneficiario() const {
    return tr("CNPJ");
}

void TListaR4020::adicionarColunasValores(const QString &pBanda) {
    struct Valor {
        const char *campo, *titulo;
    };
    // The titles are stored untranslated: QT_TR_NOOP only marks them for extraction, and tr() in
    // the loop translates them on each call. A translated text in this static array would keep the
    // language of the first call.
    static const Valor valores[] = {
        {"valor_bruto", QT_TR_NOOP("Valor Bruto")},
        {"base_ir", QT_TR_NOOP("Base IR")},
        {"valor_ir", QT_TR_NOOP("Valor IR")},
        {"base_agregado", QT_TR_NOOP("Base Agregado")},
        {"valor_agregado", QT_TR_NOOP("Valor Agregado")},
        {"base_csll", QT_TR_NOOP("Base CSLL")},
        {"valor_csll", QT_TR_NOOP("Valor CSLL")},
        {"base_cofins", QT_TR_NOOP("Base Cofins")},
        {"valor_cofins", QT_TR_NOOP("Valor Cofins")},
        {"base_pis_pasep", QT_TR_NOOP("Base PIS/PASEP")},
        {"valor_pis_pasep", QT_TR_NOOP("Valor PIS/PASEP")},
    };
    for (const Valor &v : valores)
        grd->adicionarColuna(colunaValor(v.campo, tr(v.titulo), pBanda));
}

QString TListaR4020::bandaPagamento() const {
    return tr("Informações de Pagamento");
}

void TListaR4020::recalcularImpostos() {
    // Works on the current row, which must already hold the invoice and the nature. The row is put
    // in edit state if it isn't there yet and is left so: nothing is posted here.
    TQueryEditavel &ds = *Qr;
    if (!emEdicao(ds))
        ds.Edit();
    // the nature's tax types found in the invoice, each by its description: a
    // CSLL retention together with Cofins or PIS/Pasep is the aggregated one
    TQuery q(&ds.Database());
    // Reads the descriptions in upper case and gives each tax its flags, then sums by flag. For
    // example, a tax described as CSLL/COFINS/PIS with base 1000 and value 46.50 adds only to the
    // aggregated pair, while one described as CSLL alone with value 10 adds to VALOR_CSLL. The NOT
    // agregado filters keep an amount from being counted in both places.
    q.setSQL(QStringLiteral(
        "WITH x AS (SELECT upper(ti.descricao) AS d, te.base_calculo AS b, te.imposto_creditado "
        "AS v FROM dravo_fis.natureza_rendimentos_impostos ni JOIN dravo_fis.tipo_imposto ti ON "
        "ti.codigo_tipo_imposto = ni.codigo_tipo_imposto JOIN dravo_fis.natureza_rendimentos n "
        "ON n.codigo_natureza_rendimento = ni.codigo_natureza_rendimento JOIN "
        "dravo_mat.tributacao_entrada te ON te.codigo_tipo_imposto = ni.codigo_tipo_imposto AND "
        "te.sequencial_nota_entrada = :nota WHERE ni.codigo_natureza_rendimento = :natureza), "
        "f AS (SELECT b, v, strpos(d, 'IR') > 0 AS ir, strpos(d, 'CSLL') > 0 AS csll, "
        "strpos(d, 'COFINS') > 0 AS cofins, (strpos(d, 'PIS') > 0 OR strpos(d, 'PASEP') > 0) "
        "AS pis FROM x), g AS (SELECT b, v, csll AND (cofins OR pis) AS agregado, ir, csll, "
        "cofins, pis FROM f) SELECT count(*) AS linhas, "
        "coalesce(sum(b) FILTER (WHERE ir AND NOT agregado), 0) AS base_ir, "
        "coalesce(sum(v) FILTER (WHERE ir AND NOT agregado), 0) AS valor_ir, "
        "coalesce(sum(b) FILTER (WHERE agregado), 0) AS base_agregado, "
        "coalesce(sum(v) FILTER (WHERE agregado), 0) AS valor_agregado, "
        "coalesce(sum(b) FILTER (WHERE csll AND NOT agregado), 0) AS base_csll, "
        "coalesce(sum(v) FILTER (WHERE csll AND NOT agregado), 0) AS valor_csll, "
        "coalesce(sum(b) FILTER (WHERE cofins AND NOT agregado), 0) AS base_cofins, "
        "coalesce(sum(v) FILTER (WHERE cofins AND NOT agregado), 0) AS valor_cofins, "
        "coalesce(sum(b) FILTER (WHERE pis AND NOT agregado), 0) AS base_pis_pasep, "
        "coalesce(sum(v) FILTER (WHERE pis AND NOT agregado), 0) AS valor_pis_pasep FROM g"));
    q.ParamByName(QStringLiteral("nota"))
        .setAsFloat(ds.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
    q.ParamByName(QStringLiteral("natureza"))
        .setAsFloat(ds.FieldByName(QStringLiteral("CODIGO_NATUREZA_RENDIMENTO")).AsFloat());
    // An aggregate without GROUP BY returns one row even when no tax matches, and coalesce turns
    // its empty sums into 0. A change to a nature without taxes in the invoice thus clears the old
    // amounts instead of leaving them.
    q.Open();
    for (const char *c : CAMPOS_CALCULADOS) {
        const QString campo = QString::fromLatin1(c);
        ds.FieldByName(campo).setValue(q.FieldByName(campo.toLower()).Value());
    }
}

} // namespace reinf::ui
