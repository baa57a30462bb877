/*
 * Loads and sends the R-4040 events of an assessment, keyed by the company code of the payments.
 * SqlSelecao finds the pairs of company and event still "NE"; both Enviar and carregarPendentes
 * run through them and call carregarDados for each pair. carregarDados rebuilds the R4040
 * collection with one event: a header row first, then the payments that belong to it.
 */
#include "reinf/builders/Evento4040.h"

namespace reinf {

namespace {

// An event may have many rows in reinf_4040, one per payment; the grouping reduces them to one row
// per company and event, so the same event is not loaded once per payment.
const char *const SqlSelecao = R"(
select s.codigo_empresa, e.id_reinf_evento
  from dravo_fis.reinf_evento e
  join dravo_fis.reinf_4040 s on s.id_reinf_evento = e.id_reinf_evento
 where e.tipo_evento = :tipo_evento
   and e.situacao_rfb = 'NE'
   and e.id_reinf_apuracao = :id_reinf_apuracao
 group by s.codigo_empresa, e.id_reinf_evento
 order by s.codigo_empresa, e.id_reinf_evento)";

// Two companies take part: em is the one of the assessment and gives nr_insc, em_4040 is the one
// of the payments and gives nr_inscestab. With id_evento 0 the filter on the event falls away, and
// the order with `limit 1` picks the lowest id among the company's "NE" events.
const char *const SqlCabecalho = R"(
select e.id_reinf_evento as id,
       to_char(a.data_inicial, 'YYYY-MM') as per_apur,
       pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc,
       dravo.so_numero(em.cgc) as nr_insc,
       dravo.so_numero(em_4040.cgc) as nr_inscestab,
       em_4040.codigo_empresa as ide_evt_adic
  from dravo_fis.reinf_apuracao a
  join dravo_fis.reinf_evento e on e.id_reinf_apuracao = a.id_reinf_apuracao
  join dravo_fis.reinf_4040 r on r.id_reinf_evento = e.id_reinf_evento
  join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa
  join dravo_fis.empresa em_4040 on em_4040.codigo_empresa = r.codigo_empresa
 where a.id_reinf_apuracao = :id_reinf_apuracao
   and r.codigo_empresa = :codigo_empresa
   and e.situacao_rfb = 'NE'
   and (e.id_reinf_evento = :id_evento or :id_evento = 0)
 group by e.id_reinf_evento, a.data_inicial, em.cgc, em_4040.cgc, em_4040.codigo_empresa
 order by e.id_reinf_evento
 limit 1)";

// Returns the single payments, ungrouped and by date. Unlike the header query, it has no wildcard
// for 0, so it needs a real event id.
const char *const SqlPagamentos = R"(
select reinf.codigo_natureza_rendimento as nat_rend,
       reinf.data_fato_gerador as dt_fg,
       coalesce(reinf.valor_liquido, 0) as vlr_liq,
       coalesce(reinf.valor_base_ir, 0) as vlr_base_ir,
       coalesce(reinf.valor_ir, 0) as vlr_ir,
       case when reinf.codigo_natureza_rendimento = 12052 then reinf.data_encerramento end
           as dt_escrcont,
       reinf.descricao_pagamento as descr
  from dravo_fis.reinf_4040 reinf
  join dravo_fis.reinf_evento e on e.id_reinf_evento = reinf.id_reinf_evento
 where reinf.id_reinf_apuracao = :id_reinf_apuracao
   and reinf.codigo_empresa = :codigo_empresa
   and e.id_reinf_evento = :id_evento
   and e.situacao_rfb = 'NE'
 order by reinf.data_fato_gerador, reinf.codigo_empresa, reinf.id_reinf_4040)";

} // namespace

void TEvento4040::ApurarEvento() {
    executarRotina(QStringLiteral("GERAREVENTOR4040"));
}

// The loader's result is not looked at here; the selection has already limited the pairs to events
// in "NE", the state that carregarDados asks for again.
void TEvento4040::Enviar() {
    enviarPorChave(QString::fromUtf8(SqlSelecao), EnumTipoEvento::teR4040,
                   QStringLiteral("codigo_empresa"), [this](double chave, double idEvento) {
                       carregarDados(FIdReinfApuracao, chave, idEvento);
                   });
}

// Returns false when the company has no matching "NE" event. The collection is cleared before the
// query runs, so in that case it stays empty and does not keep the event of an earlier call.
bool TEvento4040::carregarDados(double pIdApuracao, double pCodigoEmpresa, double pIdEvento) {
    TCargaPreparada carga(*this);
    TQuery *const cabecalho = &consultaCarga(QString::fromUtf8(SqlCabecalho));
    TQuery *const pagamentos = &consultaCarga(QString::fromUtf8(SqlPagamentos));

    auto &colecao = eventos().R4040;
    colecao.Clear();
    cabecalho->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(pIdApuracao);
    cabecalho->ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(pCodigoEmpresa);
    cabecalho->ParamByName(QStringLiteral("id_evento")).setAsFloat(pIdEvento);
    cabecalho->Open();
    if (cabecalho->IsEmpty())
        return false;

    auto &d = *cabecalho;
    auto &evt = colecao.New().evtBenefNId();
    colunas::identificacao(evt, d);

    auto &estab = evt.ideEstab;
    estab.tpInscEstab = tiCNPJ;
    estab.nrInscEstab = colunas::texto(d, QStringLiteral("nr_inscestab"));
    estab.ideEvtAdic = colunas::texto(d, QStringLiteral("ide_evt_adic"));

    estab.ideNat.Clear();
    pagamentos->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(pIdApuracao);
    pagamentos->ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(pCodigoEmpresa);
    // Takes the id from the header found, not from pIdEvento. If the caller passes 0 and the
    // header query picks event 57, the payments must be those of 57; with 0 the query would match
    // no such event.
    pagamentos->ParamByName(QStringLiteral("id_evento"))
        .setAsFloat(d.FieldByName(QStringLiteral("id")).AsFloat());
    pagamentos->Open();
    for (pagamentos->First(); !pagamentos->Eof(); pagamentos->Next()) {
        auto &p = *pagamentos;
        // Each payment row opens its own ideNat with exactly one infoPgto. Rows are not merged by
        // nature: two payments of the same nature give two entries, in date order.
        auto &nat = estab.ideNat.New();
        nat.natRend = colunas::texto(p, QStringLiteral("nat_rend"));
        nat.infoPgto.Clear();
        auto &i = nat.infoPgto.New();
        i.dtFG = colunas::data(p, QStringLiteral("dt_fg"));
        i.vlrLiq = colunas::valor(p, QStringLiteral("vlr_liq"));
        i.vlrBaseIR = colunas::valor(p, QStringLiteral("vlr_base_ir"));
        i.vlrIR = colunas::valor(p, QStringLiteral("vlr_ir"));
        i.dtEscrCont = colunas::data(p, QStringLiteral("dt_escrcont"));
        i.descr = colunas::texto(p, QStringLiteral("descr"));
    }
    return true;
}

void TEvento4040::carregarPendentes(const TAoCarregar &aoCarregar) {
    // Same selection, key column and loader as Enviar, so both passes meet the events in the same
    // order. The difference is aoCarregar, which is handed on to receive the loaded events.
    carregarPorChave(
        QString::fromUtf8(SqlSelecao), EnumTipoEvento::teR4040, QStringLiteral("codigo_empresa"),
        [this](double chave, double idEvento) { carregarDados(FIdReinfApuracao, chave, idEvento); },
        aoCarregar);
}

} // namespace reinf
