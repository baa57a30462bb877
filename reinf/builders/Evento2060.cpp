/*
 * Turns one stored row of reinf_2060 into an R-2060 event. The header query adds up the activities
 * and the suspended contribution of the establishment in SQL, and preencher copies these totals as
 * they come, without adding anything up itself. It then walks the activities and, for each one,
 * first its adjustments and then its processes, each level with its own query tied to the parent's
 * id.
 */
#include "reinf/builders/Evento2060.h"

#include "host/Erro.h"

namespace reinf {

namespace {

// The establishment's totals; the suspended total leaves out the processes that do
// not suspend collectability (indicator 92). A construction-site establishment
// (type 4) is declared by its CNO number, any other by its company's CNPJ.
const char *const ColunasCabecalho = R"(
       r.tipo_inscricao as tp_inscestab,
       case r.tipo_inscricao when 4 then r.numero_cno else dravo.so_numero(est.cgc) end
           as nr_inscestab,
       coalesce(i.vlr_recbrutatotal, 0) as vlr_recbrutatotal,
       coalesce(i.vlr_cpapurtotal, 0) as vlr_cpapurtotal,
       coalesce(p.vlr_cprbsusptotal, 0) as vlr_cprbsusptotal)";

// Each total is summed in its own lateral, so activities and processes do not multiply one
// another: an activity of 1000 with two processes still adds 1000 to vlr_recbrutatotal, where one
// flat join would add 2000. The second lateral keeps processes whose indicator differs from 92,
// and a null indicator is left out too, because the comparison is then not true. With processes of
// 30 (indicator 92) and 20, vlr_cprbsusptotal is 20. Without rows the sums are null and
// ColunasCabecalho makes them 0.
const char *const JuncoesCabecalho = R"(
  left join lateral (
       select sum(t.valor_receita_atividade) as vlr_recbrutatotal,
              sum(t.valor_contrib_receita_bruta) as vlr_cpapurtotal
         from dravo_fis.reinf_2060_atividade t
        where t.id_reinf_2060 = r.id_reinf_2060) i on true
  left join lateral (
       select sum(pp.valor_contribuicao_suspensa) as vlr_cprbsusptotal
         from dravo_fis.reinf_2060_atividade t
         join dravo_fis.reinf_2060_processo pp on pp.id_reinf_2060_atividade = t.id_reinf_2060_atividade
         join dravo_fis.reinf_processo_suspensao ps
           on ps.id_reinf_processo_suspensao = pp.id_reinf_processo_suspensao
        where t.id_reinf_2060 = r.id_reinf_2060
          and ps.codigo_indicativo_suspensao <> 92) p on true)";

// The activities; the contribution base is the revenue plus the increases minus the
// reductions.
const char *const SqlAtividades = R"(
select t.id_reinf_2060_atividade,
       t.codigo_atividade_economica as cod_ativecon,
       t.valor_receita_atividade as vlr_recbrutaativ,
       coalesce(aj.exclusoes, 0) as vlr_excrecbruta,
       coalesce(aj.adicoes, 0) as vlr_adicrecbruta,
       t.valor_receita_atividade + coalesce(aj.adicoes, 0) - coalesce(aj.exclusoes, 0)
           as vlr_bccprb,
       t.valor_contrib_receita_bruta as vlr_cprbapur
  from dravo_fis.reinf_2060_atividade t
  left join lateral (
       select sum(j.valor_ajuste) filter (where j.tipo_ajuste = 0) as exclusoes,
              sum(j.valor_ajuste) filter (where j.tipo_ajuste = 1) as adicoes
         from dravo_fis.reinf_2060_ajuste j
        where j.id_reinf_2060_atividade = t.id_reinf_2060_atividade) aj on true
 where t.id_reinf_2060 = :id_reinf_2060
 order by t.id_reinf_2060_atividade)";

// Lists one by one the adjustments that SqlAtividades has already summed by type, so a change to
// which adjustments count has to be made in both queries.
const char *const SqlAjustes = R"(
select j.tipo_ajuste as tp_ajuste, j.codigo_ajuste as cod_ajuste, j.valor_ajuste as vlr_ajuste,
       j.descricao_ajuste as desc_ajuste, j.data_ajuste as dt_ajuste
  from dravo_fis.reinf_2060_ajuste j
 where j.id_reinf_2060_atividade = :id_reinf_2060_atividade
 order by j.id_reinf_2060_ajuste)";

// The establishment's stored inscription type: 1 CNPJ, 4 CNO.
TtpInsc tipoInscricaoEstabelecimento(TDataSet &d) {
    // Works hand in hand with the case in ColunasCabecalho, which picks numero_cno for type 4 and
    // the CNPJ for the rest. A new type accepted here needs its number chosen there as well.
    const QString codigo = colunas::texto(d, QStringLiteral("tp_inscestab"));
    if (codigo == QLatin1String("1"))
        return tiCNPJ;
    if (codigo == QLatin1String("4"))
        return tiCNO;
    // There is no default type: a code other than 1 or 4 stops the load, so an establishment is
    // not declared with a type that does not fit its number.
    throw Erro(QStringLiteral("Tipo de inscrição do estabelecimento inválido: %1").arg(codigo));
}

} // namespace

// The joins go in as the last argument because ColunasCabecalho reads its totals from their
// aliases i and p.
TEvento2060::TEvento2060(double pIdApuracaoReinf)
    : TEventoPorLinha(pIdApuracaoReinf, "reinf_2060", EnumTipoEvento::teR2060, "GERAREVENTOR2060",
                      "GERAREVENTOEXCLUSAOR2060", ColunasCabecalho,
                      QString::fromUtf8(JuncoesCabecalho)) {}

void TEvento2060::limparColecao() {
    eventos().R2060.Clear();
}

// Needs d on the header row that belongs to pIdReinf2060. The three queries are fetched once,
// before the loops, and the adjustment and process queries are run again for each activity.
void TEvento2060::preencher(TDataSet &d, double pIdReinf2060) {
    TQuery *const atividades = &consultaCarga(QString::fromUtf8(SqlAtividades));
    TQuery *const ajustes = &consultaCarga(QString::fromUtf8(SqlAjustes));
    // every process of the activity, indicator 92 included
    static const QString sqlDosProcessos =
        sqlProcessos("reinf_2060_processo", "id_reinf_2060_atividade",
                     "\n       p.valor_contribuicao_suspensa as vlr_cprbsusp");
    TQuery *const processos = &consultaCarga(sqlDosProcessos);
    auto &evt = eventos().R2060.New().evtCPRB();
    colunas::identificacao(evt, d);

    auto &estab = evt.infoCPRB.ideEstab;
    estab.tpInscEstab = tipoInscricaoEstabelecimento(d);
    estab.nrInscEstab = colunas::texto(d, QStringLiteral("nr_inscestab"));
    // This total and the sum of the processes listed under the activities may differ, and rightly
    // so for the suspended value: the header skips indicator 92, while the process list below
    // keeps it.
    estab.vlrRecBrutaTotal = colunas::valor(d, QStringLiteral("vlr_recbrutatotal"));
    estab.vlrCPApurTotal = colunas::valor(d, QStringLiteral("vlr_cpapurtotal"));
    estab.vlrCPRBSuspTotal = colunas::valor(d, QStringLiteral("vlr_cprbsusptotal"));

    estab.tipoCod.Clear();
    paraCadaLinha(*atividades, QStringLiteral("id_reinf_2060"), pIdReinf2060, [&](TDataSet &t) {
        auto &ativ = estab.tipoCod.New();
        ativ.codAtivEcon = colunas::texto(t, QStringLiteral("cod_ativecon"));
        ativ.vlrRecBrutaAtiv = colunas::valor(t, QStringLiteral("vlr_recbrutaativ"));
        ativ.vlrExcRecBruta = colunas::valor(t, QStringLiteral("vlr_excrecbruta"));
        ativ.vlrAdicRecBruta = colunas::valor(t, QStringLiteral("vlr_adicrecbruta"));
        // The base arrives computed from SqlAtividades: a revenue of 1000 with increases (type 1)
        // of 50 and reductions (type 0) of 200 gives 1000 + 50 - 200 = 850. Missing adjustments
        // count as 0 there, so the base then equals the revenue.
        ativ.vlrBcCPRB = colunas::valor(t, QStringLiteral("vlr_bccprb"));
        ativ.vlrCPRBapur = colunas::valor(t, QStringLiteral("vlr_cprbapur"));
        // Read once from the activity row because it is the key of both child queries below.
        const double idAtividade =
            t.FieldByName(QStringLiteral("id_reinf_2060_atividade")).AsFloat();

        ativ.tipoAjuste.Clear();
        paraCadaLinha(
            *ajustes, QStringLiteral("id_reinf_2060_atividade"), idAtividade, [&](TDataSet &j) {
                auto &aj = ativ.tipoAjuste.New();
                // Stored codes pass through codigoLeiaute into the component's enumerations, with
                // a label for the field concerned; the value, text and date of the adjustment are
                // copied as read.
                aj.tpAjuste = colunas::codigoLeiaute<TtpAjuste>(j, QStringLiteral("tp_ajuste"),
                                                                "Tipo de ajuste");
                aj.codAjuste = colunas::codigoLeiaute<TcodAjuste>(j, QStringLiteral("cod_ajuste"),
                                                                  "Código de ajuste");
                aj.vlrAjuste = colunas::valor(j, QStringLiteral("vlr_ajuste"));
                aj.descAjuste = colunas::texto(j, QStringLiteral("desc_ajuste"));
                aj.dtAjuste = colunas::texto(j, QStringLiteral("dt_ajuste"));
            });

        ativ.infoProc.Clear();
        // Uses the same activity id as the adjustments but a separate query. Here the processes
        // hang directly on the activity, and each carries a single suspended value instead of the
        // three that rural production has.
        paraCadaLinha(*processos, QStringLiteral("id_reinf_2060_atividade"), idAtividade,
                      [&](TDataSet &p) {
                          auto &proc = ativ.infoProc.New();
                          proc.tpProc = colunas::tipoProcesso(p, QStringLiteral("tp_proc"));
                          proc.nrProc = colunas::texto(p, QStringLiteral("nr_proc"));
                          proc.codSusp = colunas::texto(p, QStringLiteral("cod_susp"));
                          proc.vlrCPRBSusp = colunas::valor(p, QStringLiteral("vlr_cprbsusp"));
                      });
    });
}

} // namespace reinf
