/*
 * Builds the R-4020 event of one beneficiary that is a legal person. As in the R-4010, the base
 * class receives the table, the routines and the payment columns, and preencher supplies the
 * function that fills one payment from one row. What differs is the block of withholdings, where
 * each tax has a base and a value.
 */
#include "reinf/builders/Evento4020.h"

namespace reinf {

namespace {

// dtEscrCont for nature 12052 only; indFciScp 1 for a nature of an FCI/SCP.
const char *const ColunasPagamento = R"(
       reinf.data as dt_fg,
       coalesce(ne.valor_total, 0) as vlr_recbruta,
       case when coalesce(nr.fci, 'N') = 'S' then '1' else '' end as ind_fci_scp,
       case when reinf.codigo_natureza_rendimento = 12052 then reinf.data_encerramento end
           as dt_escrcont,
       reinf.observacao as observacao,
       coalesce(reinf.base_ir, 0) as vlr_base_ir, coalesce(reinf.valor_ir, 0) as vlr_ir,
       coalesce(reinf.base_agregado, 0) as vlr_base_agreg,
       coalesce(reinf.valor_agregado, 0) as vlr_agreg,
       coalesce(reinf.base_csll, 0) as vlr_base_csll, coalesce(reinf.valor_csll, 0) as vlr_csll,
       coalesce(reinf.base_cofins, 0) as vlr_base_cofins,
       coalesce(reinf.valor_cofins, 0) as vlr_cofins,
       coalesce(reinf.base_pis_pasep, 0) as vlr_base_pp,
       coalesce(reinf.valor_pis_pasep, 0) as vlr_pp)";

} // namespace

TEvento4020::TEvento4020(double pIdApuracaoReinf)
    : TEventoBeneficiario(pIdApuracaoReinf, "reinf_4020", EnumTipoEvento::teR4020,
                          "APURARCREDITOPESSOAJURIDICA", "GERAREVENTOEXCLUSAOR4020",
                          ColunasPagamento) {}

void TEvento4020::limparColecao() {
    eventos().R4020.Clear();
}

// Reads the CNPJ from the header row of the load, then leaves the walk over the payments to
// carregarPagamentos. The function passed to it captures nothing and works only on the payment and
// the row it is given.
void TEvento4020::preencher(const TCarga &pCarga) {
    auto &evt = eventos().R4020.New().evtRetPJ();
    auto &benef = identificarBeneficiario(evt, pCarga.cabecalho);
    benef.cnpjBenef = colunas::texto(pCarga.cabecalho, QStringLiteral("nr_inscbenef"));
    benef.isenImun = tiiNenhum;
    carregarPagamentos(pCarga, benef.idePgto, [](auto &i, TDataSet &p) {
        i.dtFG = colunas::data(p, QStringLiteral("dt_fg"));
        i.vlrBruto = colunas::valor(p, QStringLiteral("vlr_recbruta"));
        // The query yields "1" or an empty text, so a null fci in the nature counts as "N" and
        // leaves the field empty.
        i.indFciScp = colunas::texto(p, QStringLiteral("ind_fci_scp"));
        // Fixed for every payment, as is isenImun above: neither comes from the database, so a
        // payment with a court decision or an exemption would need new columns here.
        i.indJud = QStringLiteral("N");
        i.dtEscrCont = colunas::data(p, QStringLiteral("dt_escrcont"));
        i.observ = colunas::texto(p, QStringLiteral("observacao"));
        // r refers to the block inside the payment, so the values land there directly.
        // ColunasPagamento turns null amounts into 0, and a tax that was not withheld therefore
        // arrives as base 0 and value 0.
        auto &r = i.retencoes;
        r.vlrBaseIR = colunas::valor(p, QStringLiteral("vlr_base_ir"));
        r.vlrIR = colunas::valor(p, QStringLiteral("vlr_ir"));
        r.vlrBaseAgreg = colunas::valor(p, QStringLiteral("vlr_base_agreg"));
        r.vlrAgreg = colunas::valor(p, QStringLiteral("vlr_agreg"));
        r.vlrBaseCSLL = colunas::valor(p, QStringLiteral("vlr_base_csll"));
        r.vlrCSLL = colunas::valor(p, QStringLiteral("vlr_csll"));
        r.vlrBaseCofins = colunas::valor(p, QStringLiteral("vlr_base_cofins"));
        r.vlrCofins = colunas::valor(p, QStringLiteral("vlr_cofins"));
        r.vlrBasePP = colunas::valor(p, QStringLiteral("vlr_base_pp"));
        r.vlrPP = colunas::valor(p, QStringLiteral("vlr_pp"));
    });
}

} // namespace reinf
