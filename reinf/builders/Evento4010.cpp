/*
 * Builds the R-4010 event of one beneficiary who is a natural person. The constructor gives the
 * base class the table, the routine names and the payment columns; preencher identifies the
 * beneficiary from the header of the load and passes carregarPagamentos a function that fills one
 * payment from one row. The column aliases in ColunasPagamento and the names read in that function
 * must match.
 */
#include "reinf/builders/Evento4010.h"

namespace reinf {

namespace {

// compFP for a nature of group 10 or of the thirteenth salary; dtEscrCont for nature
// 12052 only.
const char *const ColunasPagamento = R"(
       reinf.data as dt_fg,
       case when nr.grupo = 10 or nr.decimo_terceiro = 'S' then reinf.data end as comp_fp,
       case when coalesce(nr.decimo_terceiro, 'N') = 'S' then 'S' else '' end as ind_dec_terc,
       coalesce(ne.valor_total, 0) as vlr_recbruta,
       coalesce(reinf.rendimento_tributavel, 0) as vlr_rendtrib,
       coalesce(reinf.valor_ir, 0) as vlr_ir,
       case when reinf.codigo_natureza_rendimento = 12052 then reinf.data_encerramento end
           as dt_escrcont,
       reinf.observacao as observacao)";

} // namespace

TEvento4010::TEvento4010(double pIdApuracaoReinf)
    : TEventoBeneficiario(pIdApuracaoReinf, "reinf_4010", EnumTipoEvento::teR4010,
                          "APURARCREDITOPESSOAFISICA", "GERAREVENTOEXCLUSAOR4010",
                          ColunasPagamento) {}

void TEvento4010::limparColecao() {
    eventos().R4010.Clear();
}

// pCarga.cabecalho must stand on the beneficiary's row, as the CPF is read from it. The name and
// the dependants are left empty, since neither is loaded here.
void TEvento4010::preencher(const TCarga &pCarga) {
    auto &evt = eventos().R4010.New().evtRetPF();
    auto &benef = identificarBeneficiario(evt, pCarga.cabecalho);
    benef.cpfBenef = colunas::texto(pCarga.cabecalho, QStringLiteral("nr_inscbenef"));
    benef.nmBenef.clear();
    benef.ideDep.Clear();
    carregarPagamentos(pCarga, benef.idePgto, [](auto &i, TDataSet &p) {
        i.dtFG = colunas::data(p, QStringLiteral("dt_fg"));
        // Null in the query unless the nature is of group 10 or of the thirteenth salary;
        // otherwise it repeats the date used for dtFG.
        i.compFP = colunas::data(p, QStringLiteral("comp_fp"));
        i.indDecTerc = colunas::texto(p, QStringLiteral("ind_dec_terc"));
        i.vlrRendBruto = colunas::valor(p, QStringLiteral("vlr_recbruta"));
        i.vlrRendTrib = colunas::valor(p, QStringLiteral("vlr_rendtrib"));
        i.vlrIR = colunas::valor(p, QStringLiteral("vlr_ir"));
        i.dtEscrCont = colunas::data(p, QStringLiteral("dt_escrcont"));
        i.observ = colunas::texto(p, QStringLiteral("observacao"));
    });
}

} // namespace reinf
