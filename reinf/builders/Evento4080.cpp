/*
 * Loads R-4080 events into the transmitter's component, for sending or for batching. SqlSelecao
 * yields pairs of paying source and event, and both walks hand each pair to carregarDados, which
 * clears the R4080 collection and builds one event from the header query and then the receipts
 * query. All three queries accept only events whose situacao_rfb is 'NE', so an event that has
 * left that state is not selected. The rows come from the stored routine run by ApurarEvento, so
 * it has to run before a walk can find new ones.
 */
#include "reinf/builders/Evento4080.h"

namespace reinf {

namespace {

// The join gives one row per receipt, and the grouping folds them: an event with three receipts of
// one source yields a single pair, so it is loaded once instead of three times.
const char *const SqlSelecao = R"(
select s.id_entidade_fonte_pagadora, e.id_reinf_evento
  from dravo_fis.reinf_evento e
  join dravo_fis.reinf_4080 s on s.id_reinf_evento = e.id_reinf_evento
 where e.tipo_evento = :tipo_evento
   and e.situacao_rfb = 'NE'
   and e.id_reinf_apuracao = :id_reinf_apuracao
 group by s.id_entidade_fonte_pagadora, e.id_reinf_evento
 order by s.id_entidade_fonte_pagadora, e.id_reinf_evento)";

// A source may have paid several establishments; the event's ideEstab is the
// highest-coded of them.
const char *const SqlCabecalho = R"(
select e.id_reinf_evento as id,
       to_char(a.data_inicial, 'YYYY-MM') as per_apur,
       pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc,
       dravo.so_numero(em.cgc) as nr_insc,
       dravo.so_numero(em_4080.cgc) as nr_inscestab,
       dravo.so_numero(coalesce(ent.cpf_cnpj, '0')) as nr_inscfont
  from dravo_fis.reinf_apuracao a
  join dravo_fis.reinf_evento e on e.id_reinf_apuracao = a.id_reinf_apuracao
  join lateral (
       select max(r.codigo_empresa) as codigo_empresa
         from dravo_fis.reinf_4080 r
        where r.id_reinf_evento = e.id_reinf_evento
          and r.id_reinf_apuracao = a.id_reinf_apuracao
          and r.id_entidade_fonte_pagadora = :id_entidade) r on r.codigo_empresa is not null
  join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa
  join dravo_fis.empresa em_4080 on em_4080.codigo_empresa = r.codigo_empresa
  left join dravo_ven.entidade ent on ent.id_entidade = :id_entidade
 where a.id_reinf_apuracao = :id_reinf_apuracao
   and e.situacao_rfb = 'NE'
   and (e.id_reinf_evento = :id_evento or :id_evento = 0)
 order by e.id_reinf_evento
 limit 1)";

// The left join keeps a receipt whose nature code has no match, with a null obs_natureza. Here
// :id_evento is compared literally, without the header's "0 means the first one" rule. The receipt
// id closes the ordering, so receipts of equal date and company keep a stable order.
const char *const SqlRecebimentos = R"(
select reinf.codigo_natureza_rendimento as nat_rend,
       nr.observacao as obs_natureza,
       reinf.data_recebimento as dt_fg,
       coalesce(reinf.valor_bruto, 0) as vlr_bruto,
       coalesce(reinf.valor_base_ir, 0) as vlr_base_ir,
       coalesce(reinf.valor_ir, 0) as vlr_ir,
       reinf.observacao as observacao4080
  from dravo_fis.reinf_4080 reinf
  left join dravo_fis.natureza_rendimentos nr
    on nr.codigo_natureza_rendimento = reinf.codigo_natureza_rendimento
  join dravo_fis.reinf_evento e on e.id_reinf_evento = reinf.id_reinf_evento
 where reinf.id_reinf_apuracao = :id_reinf_apuracao
   and reinf.id_entidade_fonte_pagadora = :id_entidade
   and e.id_reinf_evento = :id_evento
   and e.situacao_rfb = 'NE'
 order by reinf.data_recebimento, reinf.codigo_empresa, reinf.id_reinf_4080)";

} // namespace

void TEvento4080::ApurarEvento() {
    executarRotina(QStringLiteral("GERAREVENTOR4080"));
}

void TEvento4080::Enviar() {
    // The third argument must name a column of SqlSelecao; its value reaches the lambda as
    // `chave`, the paying source.
    enviarPorChave(QString::fromUtf8(SqlSelecao), EnumTipoEvento::teR4080,
                   QStringLiteral("id_entidade_fonte_pagadora"),
                   [this](double chave, double idEvento) {
                       carregarDados(FIdReinfApuracao, chave, idEvento);
                   });
}

bool TEvento4080::carregarDados(double pIdApuracao, double pIdEntidade, double pIdEvento) {
    // Inside a walk the count of live loads goes from 1 to 2 and back, so the prepared queries
    // survive. In a call made on its own it goes from 0 to 1 and back, and they are freed on
    // return.
    TCargaPreparada carga(*this);
    TQuery *const cabecalho = &consultaCarga(QString::fromUtf8(SqlCabecalho));
    TQuery *const recebimentos = &consultaCarga(QString::fromUtf8(SqlRecebimentos));

    auto &colecao = eventos().R4080;
    // Emptied before the search, so a false return leaves no earlier event in the collection.
    colecao.Clear();
    cabecalho->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(pIdApuracao);
    cabecalho->ParamByName(QStringLiteral("id_entidade")).setAsFloat(pIdEntidade);
    // With 0 the event filter is off and the ordering plus "limit 1" decides: for "NE" events 12
    // and 15 of the source, 12 is loaded.
    cabecalho->ParamByName(QStringLiteral("id_evento")).setAsFloat(pIdEvento);
    cabecalho->Open();
    // Also empty when the source has no receipt in the event: max() over no rows gives a null
    // company, which the lateral join's condition discards.
    if (cabecalho->IsEmpty())
        return false;

    auto &d = *cabecalho;
    auto &evt = colecao.New().evtRetRec();
    colunas::identificacao(evt, d);

    auto &estab = evt.ideEstab;
    estab.tpInscEstab = tiCNPJ;
    estab.nrInscEstab = colunas::texto(d, QStringLiteral("nr_inscestab"));
    auto &fonte = estab.ideFont;
    fonte.cnpjFont = colunas::texto(d, QStringLiteral("nr_inscfont"));

    fonte.ideRend.Clear();
    recebimentos->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(pIdApuracao);
    recebimentos->ParamByName(QStringLiteral("id_entidade")).setAsFloat(pIdEntidade);
    // Bound from the header row, not from pIdEvento, which may be 0 and would then be searched for
    // as a real event id.
    recebimentos->ParamByName(QStringLiteral("id_evento"))
        .setAsFloat(d.FieldByName(QStringLiteral("id")).AsFloat());
    recebimentos->Open();
    for (recebimentos->First(); !recebimentos->Eof(); recebimentos->Next()) {
        auto &p = *recebimentos;
        // Receipts are not grouped by nature: two with the same code become two ideRend of one
        // infoRec each.
        auto &rend = fonte.ideRend.New();
        rend.natRend = colunas::texto(p, QStringLiteral("nat_rend"));
        rend.observ = colunas::texto(p, QStringLiteral("obs_natureza"));
        rend.infoRec.Clear();
        auto &i = rend.infoRec.New();
        i.dtFG = colunas::data(p, QStringLiteral("dt_fg"));
        // An amount that colunas::valor cannot convert raises here, which ends the load and any
        // walk around it.
        i.vlrBruto = colunas::valor(p, QStringLiteral("vlr_bruto"));
        i.vlrBaseIR = colunas::valor(p, QStringLiteral("vlr_base_ir"));
        i.vlrIR = colunas::valor(p, QStringLiteral("vlr_ir"));
        i.observ = colunas::texto(p, QStringLiteral("observacao4080"));
    }
    return true;
}

// Same selection, key and loader as Enviar, so both visit the events in the same order; only what
// happens after each load differs.
void TEvento4080::carregarPendentes(const TAoCarregar &aoCarregar) {
    carregarPorChave(
        QString::fromUtf8(SqlSelecao), EnumTipoEvento::teR4080,
        QStringLiteral("id_entidade_fonte_pagadora"),
        [this](double chave, double idEvento) { carregarDados(FIdReinfApuracao, chave, idEvento); },
        aoCarregar);
}

} // namespace reinf
