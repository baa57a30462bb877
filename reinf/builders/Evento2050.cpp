#include "reinf/builders/Evento2050.h"

#include "host/Erro.h"

namespace reinf {

namespace {

// Header and establishment totals. The suspended totals leave out the processes
// that do not suspend collectability (indicator 92).
const char *const SqlCabecalho = R"(
select e.id_reinf_evento as id,
       to_char(a.data_inicial, 'YYYY-MM') as per_apur,
       pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc,
       dravo.so_numero(em.cgc) as nr_insc,
       dravo.so_numero(em_2050.cgc) as nr_inscestab,
       coalesce(i.vlr_recbrutatotal, 0) as vlr_recbrutatotal,
       coalesce(r.valor_contribuicao, 0) as vlr_cpapur,
       coalesce(r.valor_contribuicao_gilrat, 0) as vlr_ratapur,
       coalesce(r.valor_contribuicao_senar, 0) as vlr_senarapur,
       coalesce(p.vlr_cpsusptotal, 0) as vlr_cpsusptotal,
       coalesce(p.vlr_ratsusptotal, 0) as vlr_ratsusptotal,
       coalesce(p.vlr_senarsusptotal, 0) as vlr_senarsusptotal
  from dravo_fis.reinf_2050 r
  join dravo_fis.reinf_evento e on e.id_reinf_evento = r.id_reinf_evento
  join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = e.id_reinf_apuracao
  join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa
  join dravo_fis.empresa em_2050 on em_2050.codigo_empresa = r.codigo_empresa
  left join lateral (
       select sum(c.valor_receita_bruta) as vlr_recbrutatotal
         from dravo_fis.reinf_2050_comercializacao c
        where c.id_reinf_2050 = r.id_reinf_2050) i on true
  left join lateral (
       select sum(pp.valor_contrib_suspensa) as vlr_cpsusptotal,
              sum(pp.valor_contrib_suspensa_gilrat) as vlr_ratsusptotal,
              sum(pp.valor_contrib_suspensa_senar) as vlr_senarsusptotal
         from dravo_fis.reinf_2050_comercializacao c
         join dravo_fis.reinf_2050_processo pp
           on pp.id_reinf_2050_comercializacao = c.id_reinf_2050_comercializacao
         join dravo_fis.reinf_processo_suspensao ps
           on ps.id_reinf_processo_suspensao = pp.id_reinf_processo_suspensao
        where c.id_reinf_2050 = r.id_reinf_2050
          and ps.codigo_indicativo_suspensao <> 92) p on true
 where r.id_reinf_2050 = :id_reinf_2050
   and e.situacao_rfb = 'NE')";

const char *const SqlComercializacao = R"(
select c.id_reinf_2050_comercializacao, c.indicativo_comercializacao as ind_com,
       c.valor_receita_bruta as vlr_recbruta
  from dravo_fis.reinf_2050_comercializacao c
 where c.id_reinf_2050 = :id_reinf_2050
 order by c.id_reinf_2050_comercializacao)";

// Every process of the commercialisation type, indicator 92 included.
const char *const SqlProcessos = R"(
select pr.codigo_tipo_processo as tp_proc, pr.numero_processo as nr_proc,
       ps.codigo_suspensao as cod_susp,
       coalesce(p.valor_contrib_suspensa, 0) as vlr_cpsusp,
       coalesce(p.valor_contrib_suspensa_gilrat, 0) as vlr_ratsusp,
       coalesce(p.valor_contrib_suspensa_senar, 0) as vlr_senarsusp
  from dravo_fis.reinf_2050_processo p
  join dravo_fis.reinf_processo_suspensao ps
    on ps.id_reinf_processo_suspensao = p.id_reinf_processo_suspensao
  join dravo_fis.reinf_processo pr on pr.id_reinf_processo = ps.id_reinf_processo
 where p.id_reinf_2050_comercializacao = :id_reinf_2050_comercializacao
 order by p.id_reinf_2050_processo)";

} // namespace

TEvento2050::TEvento2050(double pIdApuracaoReinf)
    : TEventoPorLinha(pIdApuracaoReinf, "reinf_2050", EnumTipoEvento::teR2050, "GERAREVENTOR2050",
                      "GERAREVENTOEXCLUSAOR2050", SqlCabecalho) {}

void TEvento2050::limparColecao() {
    eventos().R2050.Clear();
}

void TEvento2050::preencher(TDataSet &d, double pIdReinf2050) {
    TQuery *const comercializacao = &consultaCarga(QString::fromUtf8(SqlComercializacao));
    TQuery *const processos = &consultaCarga(QString::fromUtf8(SqlProcessos));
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
            paraCadaLinha(*processos, QStringLiteral("id_reinf_2050_comercializacao"),
                          c.FieldByName(QStringLiteral("id_reinf_2050_comercializacao")).AsFloat(),
                          [&](TDataSet &p) {
                              auto &proc = tipo.infoProc.New();
                              proc.tpProc = colunas::tipoProcesso(p, QStringLiteral("tp_proc"));
                              proc.nrProc = colunas::texto(p, QStringLiteral("nr_proc"));
                              proc.codSusp = colunas::texto(p, QStringLiteral("cod_susp"));
                              proc.vlrCPSusp = colunas::valor(p, QStringLiteral("vlr_cpsusp"));
                              proc.vlrRatSusp = colunas::valor(p, QStringLiteral("vlr_ratsusp"));
                              proc.vlrSenarSusp =
                                  colunas::valor(p, QStringLiteral("vlr_senarsusp"));
                          });
        });
}

} // namespace reinf
