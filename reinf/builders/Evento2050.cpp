/*
 * Turns one stored row of reinf_2050 into an R-2050 event in the component's collection. The
 * constructor gives the base class the table, the two routine names and the SQL pieces of the
 * header query. preencher then copies the establishment's totals from the header row it receives,
 * walks the commercialisations of that row and, inside each one, its processes, so the event is
 * built as three nested levels.
 */
#include "reinf/builders/Evento2050.h"

#include "host/Erro.h"
#include "reinf/core/SuspensoesRurais.h"

namespace reinf {

namespace {

// The establishment's totals. The suspended totals leave out the processes that do
// not suspend collectability (indicator 92).
const char *const ColunasCabecalho = R"(
       dravo.so_numero(est.cgc) as nr_inscestab,
       coalesce(i.vlr_recbrutatotal, 0) as vlr_recbrutatotal,
       coalesce(r.valor_contribuicao, 0) as vlr_cpapur,
       coalesce(r.valor_contribuicao_gilrat, 0) as vlr_ratapur,
       coalesce(r.valor_contribuicao_senar, 0) as vlr_senarapur,
       coalesce(p.cp, 0) as vlr_cpsusptotal,
       coalesce(p.rat, 0) as vlr_ratsusptotal,
       coalesce(p.senar, 0) as vlr_senarsusptotal)";

// The first lateral sums the commercialisations apart from the outer row, so several of them do
// not multiply the header: rows of 1000 and 500 give one header with vlr_recbrutatotal 1500. `on
// true` keeps an establishment without any, whose null sum ColunasCabecalho turns into 0. That
// fragment reads the aliases i and p, so they must change in both places.
QString juncoesCabecalho() {
    return QStringLiteral(R"(
  left join lateral (
       select sum(c.valor_receita_bruta) as vlr_recbrutatotal
         from dravo_fis.reinf_2050_comercializacao c
        where c.id_reinf_2050 = r.id_reinf_2050) i on true
  left join lateral (%1) p on true)")
        .arg(sqlSuspensos2050(QStringLiteral("r.id_reinf_2050")));
}

const char *const SqlComercializacao = R"(
select c.id_reinf_2050_comercializacao, c.indicativo_comercializacao as ind_com,
       c.valor_receita_bruta as vlr_recbruta
  from dravo_fis.reinf_2050_comercializacao c
 where c.id_reinf_2050 = :id_reinf_2050
 order by c.id_reinf_2050_comercializacao)";

} // namespace

// ColunasCabecalho and the joins also use the aliases r and est, which are not defined here: the
// base class's header query has to supply them.
TEvento2050::TEvento2050(double pIdApuracaoReinf)
    : TEventoPorLinha(pIdApuracaoReinf, "reinf_2050", EnumTipoEvento::teR2050, "GERAREVENTOR2050",
                      "GERAREVENTOEXCLUSAOR2050", ColunasCabecalho, juncoesCabecalho()) {}

void TEvento2050::limparColecao() {
    eventos().R2050.Clear();
}

// Expects d to stand on the header row of pIdReinf2050, since the totals come from d and the
// detail rows are looked up by the id.
void TEvento2050::preencher(TDataSet &d, double pIdReinf2050) {
    TQuery *const comercializacao = &consultaCarga(QString::fromUtf8(SqlComercializacao));
    // every process of the commercialisation type, indicator 92 included
    static const QString sqlDosProcessos =
        sqlProcessos("reinf_2050_processo", "id_reinf_2050_comercializacao", ValoresProcessoRural);
    TQuery *const processos = &consultaCarga(sqlDosProcessos);
    // evt refers to the element inside the collection, so each assignment below fills the event in
    // place and nothing has to be stored back at the end.
    auto &evt = eventos().R2050.New().evtComProd();
    colunas::identificacao(evt, d);

    auto &estab = evt.infoComProd.ideEstab;
    estab.tpInscEstab = tiCNPJ;
    estab.nrInscEstab = colunas::texto(d, QStringLiteral("nr_inscestab"));
    estab.vlrRecBrutaTotal = colunas::valor(d, QStringLiteral("vlr_recbrutatotal"));
    estab.vlrCPApur = colunas::valor(d, QStringLiteral("vlr_cpapur"));
    estab.vlrRatApur = colunas::valor(d, QStringLiteral("vlr_ratapur"));
    estab.vlrSenarApur = colunas::valor(d, QStringLiteral("vlr_senarapur"));
    estab.vlrCPSuspTotal = colunas::valor(d, QStringLiteral("vlr_cpsusptotal"));
    estab.vlrRatSuspTotal = colunas::valor(d, QStringLiteral("vlr_ratsusptotal"));
    estab.vlrSenarSuspTotal = colunas::valor(d, QStringLiteral("vlr_senarsusptotal"));

    estab.tipoCom.Clear();
    paraCadaLinha(
        *comercializacao, QStringLiteral("id_reinf_2050"), pIdReinf2050, [&](TDataSet &c) {
            auto &tipo = estab.tipoCom.New();
            // the stored indicator is the layout's code: 1, 7, 8 or 9
            tipo.indCom = colunas::codigoLeiaute<TindCom>(c, QStringLiteral("ind_com"),
                                                          "Indicativo de comercialização");
            tipo.vlrRecBruta = colunas::valor(c, QStringLiteral("vlr_recbruta"));
            tipo.infoProc.Clear();
            // Runs again for each commercialisation, keyed by its id, while the outer query still
            // stands on that row. The two levels therefore need separate query objects.
            paraCadaLinha(*processos, QStringLiteral("id_reinf_2050_comercializacao"),
                          c.FieldByName(QStringLiteral("id_reinf_2050_comercializacao")).AsFloat(),
                          [&](TDataSet &p) {
                              auto &proc = tipo.infoProc.New();
                              proc.tpProc = colunas::tipoProcesso(p, QStringLiteral("tp_proc"));
                              proc.nrProc = colunas::texto(p, QStringLiteral("nr_proc"));
                              proc.codSusp = colunas::texto(p, QStringLiteral("cod_susp"));
                              lerValoresProcessoRural(p, proc.vlrCPSusp, proc.vlrRatSusp,
                                                      proc.vlrSenarSusp);
                          });
        });
}

} // namespace reinf
