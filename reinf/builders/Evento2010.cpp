/*
 * Loads the R-2010 events still marked "NE" from the database into the collection eventos().R2010,
 * and starts their assessment, exclusion, sending and listing. enviar and carregarPendentes run
 * the same selection and pass each row's supplier, establishment and event id to carregarDados,
 * which empties the collection and fills it again. The load is nested: a header row gives the
 * event and its totals, then come its invoices, the service types of each invoice, and last the
 * suspension processes, once for each kind of retention. Header, invoice and process statements
 * share the keys bound by vincularGrupo, and the event id read from the header ties the inner ones
 * to it. Selection and header both require "NE", so an event whose situation has changed between
 * the two loads nothing.
 */
#include "reinf/builders/Evento2010.h"

#include "reinf/core/GenericReinf.h"

namespace reinf {

namespace {

// The selection and the header statement both filter on the event type; this text serves the
// header, while the two passes hand the enum value to the selection.
QString tipoR2010() {
    return TGenericReinf::tipoEventoStr(EnumTipoEvento::teR2010);
}

// The events not sent, with their supplier and establishment. One row per event: each
// is loaded by its own id.
const char *const SqlSelecao = R"(
select n.codigo_fornecedor, n.codigo_empresa, e.id_reinf_evento
  from dravo_fis.reinf_evento e
  join dravo_fis.reinf_servicos_tomados s on s.id_reinf_evento = e.id_reinf_evento
  join dravo_mat.item_entrada i on i.sequencial_item_entrada = s.sequencial_item_entrada
  join dravo_mat.nota_entrada n on n.sequencial_nota_entrada = i.sequencial_nota_entrada
 where e.id_reinf_apuracao = :id_reinf_apuracao
   and e.situacao_rfb = 'NE'
   and e.tipo_evento = :tipo_evento
 group by n.codigo_fornecedor, n.codigo_empresa, e.id_reinf_evento
 order by n.codigo_fornecedor, n.codigo_empresa, e.id_reinf_evento)";

// Header and totals of the supplier's and establishment's "NE" events. Each item's process
// amounts are summed per item first, so that an item with several process rows counts its
// own amounts once. %1 narrows it to one event (SqlUmEvento) or not: two texts, so that
// each is planned once for all the events of a send pass.
const char *const SqlCabecalho = R"(
select e.id_reinf_evento as id,
       to_char(a.data_inicial, 'YYYY-MM') as per_apur,
       pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc,
       dravo.so_numero(em.cgc) as nr_insc,
       dravo.so_numero(em_nt.cgc) as nr_inscestab,
       lpad(dravo.so_numero(f.cgc), 14, '0') as cnpj_prestador,
       coalesce(sum(ie.valor_total), 0) as vlr_totalbruto,
       coalesce(sum(ie.prev_base_calculo), 0) as vlr_totalbaseret,
       coalesce(sum(coalesce(ie.prev_retencao_principal, 0)
                    - coalesce(ie.prev_retencao_subcontratado, 0)), 0) as vlr_totalretprinc,
       coalesce(sum(ie.prev_retencao_adicional), 0) as vlr_totalretadic,
       coalesce(sum(pr.valor_p), 0) as vlr_totalnretprinc,
       coalesce(sum(pr.valor_a), 0) as vlr_totalnretadic,
       f.previdencia_sobre_receita_bru as ind_cprb
  from dravo_fis.reinf_apuracao a
  join dravo_fis.reinf_evento e on e.id_reinf_apuracao = a.id_reinf_apuracao
  join dravo_fis.reinf_servicos_tomados st on st.id_reinf_evento = e.id_reinf_evento
                                          and st.id_reinf_apuracao = a.id_reinf_apuracao
  join dravo_mat.item_entrada ie on ie.sequencial_item_entrada = st.sequencial_item_entrada
  join dravo_mat.nota_entrada ne on ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
  join dravo_mat.fornecedor f on f.codigo_fornecedor = ne.codigo_fornecedor
  join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa
  join dravo_fis.empresa em_nt on em_nt.codigo_empresa = ne.codigo_empresa
  left join lateral (
       select sum(p.valor) filter (where p.tipo = 'P') as valor_p,
              sum(p.valor) filter (where p.tipo = 'A') as valor_a
         from dravo_mat.item_entrada_processo p
        where p.sequencial_item_entrada = ie.sequencial_item_entrada) pr on true
 where a.id_reinf_apuracao = :id_reinf_apuracao
   and e.situacao_rfb = 'NE'
   and e.tipo_evento = :tipo_evento
   and ne.codigo_fornecedor = :codigo_fornecedor
   and ne.codigo_empresa = :codigo_empresa%1
 group by e.id_reinf_evento, a.data_inicial, em.cgc, em_nt.cgc, f.cgc,
          f.previdencia_sobre_receita_bru
 order by e.id_reinf_evento)";
// Takes the place of %1, which directly follows :codigo_empresa in the header. The leading line
// break is needed: without white space there, the "and" would run into the parameter's name.
const char *const SqlUmEvento = "\n   and e.id_reinf_evento = :id_evento";

// The invoices of one event (:id_reinf_evento, a row of the header) with the gross value
// of their items in the assessment. Read through the event's own items, so that one
// event's load does not walk the whole month's.
const char *const SqlNotas = R"(
select ne.sequencial_nota_entrada, ne.serie, ne.nota_entrada as num_docto,
       ne.data_emissao as dt_emissaonf, coalesce(sum(ie.valor_total), 0) as vlr_bruto
  from dravo_fis.reinf_servicos_tomados st
  join dravo_mat.item_entrada ie on ie.sequencial_item_entrada = st.sequencial_item_entrada
  join dravo_mat.nota_entrada ne on ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
 where st.id_reinf_evento = :id_reinf_evento
   and st.id_reinf_apuracao = :id_reinf_apuracao
   and ne.codigo_fornecedor = :codigo_fornecedor
   and ne.codigo_empresa = :codigo_empresa
 group by ne.sequencial_nota_entrada, ne.serie, ne.nota_entrada, ne.data_emissao
 order by ne.nota_entrada, ne.sequencial_nota_entrada)";

// The service types of one invoice: its items in the assessment on which the
// retention applies. The additional contribution is rounded per item, then summed.
const char *const SqlTiposServico = R"(
select cs.codigo as tp_servico,
       coalesce(sum(ie.prev_base_calculo), 0) as vlr_baseret,
       coalesce(sum(ie.prev_retencao_principal), 0) as vlr_retencao,
       coalesce(sum(ie.prev_retencao_subcontratado), 0) as vlr_retsub,
       coalesce(sum(pr.valor_p), 0) as vlr_nretprinc,
       coalesce(sum(ie.prev_base_15_anos), 0) as vlr_servicos15,
       coalesce(sum(ie.prev_base_20_anos), 0) as vlr_servicos20,
       coalesce(sum(ie.prev_base_25_anos), 0) as vlr_servicos25,
       coalesce(sum(round(coalesce(ie.prev_base_15_anos * ie.prev_aliquota_15_anos / 100, 0)
                          + coalesce(ie.prev_base_20_anos * ie.prev_aliquota_20_anos / 100, 0)
                          + coalesce(ie.prev_base_25_anos * ie.prev_aliquota_25_anos / 100, 0),
                          2)), 0) as vlr_adicional,
       coalesce(sum(pr.valor_a), 0) as vlr_nretadic
  from dravo_mat.item_entrada ie
  join dravo_fis.reinf_servicos_tomados st on st.sequencial_item_entrada = ie.sequencial_item_entrada
                                          and st.id_reinf_apuracao = :id_reinf_apuracao
  join dravo_fis.v_reinf_classificacao_servicos cs on cs.codigo = ie.codigo_tipo_servico
  left join lateral (
       select sum(p.valor) filter (where p.tipo = 'P') as valor_p,
              sum(p.valor) filter (where p.tipo = 'A') as valor_a
         from dravo_mat.item_entrada_processo p
        where p.sequencial_item_entrada = ie.sequencial_item_entrada) pr on true
 where ie.sequencial_nota_entrada = :sequencial_nota_entrada
   and ie.prev_possui_contribuicao = 1
 group by cs.codigo
 order by cs.codigo)";

// The suspension processes of one event's items (:id_reinf_evento, as in SqlNotas), of
// one kind ('P' principal, 'A' additional retention).
const char *const SqlProcessos = R"(
select pr.codigo_tipo_processo as tp_proc, pr.numero_processo as nr_proc,
       ps.codigo_suspensao as cod_susp, coalesce(sum(iep.valor), 0) as valor
  from dravo_fis.reinf_servicos_tomados st
  join dravo_mat.item_entrada ie on ie.sequencial_item_entrada = st.sequencial_item_entrada
  join dravo_mat.nota_entrada ne on ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
  join dravo_mat.item_entrada_processo iep on iep.sequencial_item_entrada = ie.sequencial_item_entrada
  join dravo_fis.reinf_processo_suspensao ps
    on ps.id_reinf_processo_suspensao = iep.id_reinf_processo_suspensao
  join dravo_fis.reinf_processo pr on pr.id_reinf_processo = ps.id_reinf_processo
 where st.id_reinf_evento = :id_reinf_evento
   and st.id_reinf_apuracao = :id_reinf_apuracao
   and ne.codigo_fornecedor = :codigo_fornecedor
   and ne.codigo_empresa = :codigo_empresa
   and iep.tipo = :tipo
 group by pr.codigo_tipo_processo, pr.numero_processo, ps.codigo_suspensao
 order by pr.numero_processo, ps.codigo_suspensao)";

// Binds the three keys that the header, invoice and process statements have in common. The caller
// still has to bind the rest before opening: tipo_evento and perhaps id_evento for the header,
// id_reinf_evento for the other two, and also tipo for the processes. The service type statement
// has no supplier or establishment parameter and is bound by hand.
void vincularGrupo(TQuery &q, double idApuracao, double codigoFornecedor, double codigoEmpresa) {
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(idApuracao);
    q.ParamByName(QStringLiteral("codigo_fornecedor")).setAsFloat(codigoFornecedor);
    q.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
}

} // namespace

// The work is done by the stored routine; nothing is loaded into the collection here, so the
// events reach memory only through carregarDados.
void TEvento2010::apurarEvento() {
    executarRotina(QStringLiteral("APURARSERVICOSTOMADOS"));
}

// Leaves the creation of the exclusion events to its own stored routine and, like apurarEvento,
// does not touch the loaded collection.
void TEvento2010::gerarEventoExclusao() {
    executarRotina(QStringLiteral("GERAREVENTOEXCLUSAOR2010"));
}

// Asks for this assessment's R-2010 events only, and takes a result above zero as yes; zero or a
// negative result reads as no.
bool TEvento2010::EventoAutorizado() const {
    return TGenericReinf::getInstance().eventoAutorizadoNaReceita(FIdReinfApuracao,
                                                                  EnumTipoEvento::teR2010) > 0;
}

// Each selected row is loaded by its own event id, so the collection holds at most that one event
// at a time, even when the supplier and establishment have several not sent. The result of
// carregarDados is not looked at here.
void TEvento2010::enviar() {
    enviarSelecao(QString::fromUtf8(SqlSelecao), EnumTipoEvento::teR2010, [this](TDataSet &linha) {
        carregarDados(linha.FieldByName(QStringLiteral("codigo_fornecedor")).AsFloat(),
                      FIdReinfApuracao,
                      linha.FieldByName(QStringLiteral("codigo_empresa")).AsFloat(),
                      linha.FieldByName(QStringLiteral("id_reinf_evento")).AsFloat());
    });
}

// Loads one event, or with pIdEvento 0 every "NE" event of the supplier and establishment in the
// assessment. The former content of the collection is lost even when nothing is found. An event
// with no item of this supplier and establishment in the assessment gives no header row, since the
// joins to its items are inner ones.
bool TEvento2010::carregarDados(double pCodigoFornecedor, double pIdApuracao, double pCodigoEmpresa,
                                double pIdEvento) {
    TCargaPreparada carga(*this);
    auto &colecao = eventos().R2010;
    colecao.Clear();

    // Four separate statements are needed because the loops are nested: the header and invoice
    // cursors are still being walked while the inner statements are closed, bound and opened
    // again.
    TQuery *const cabecalho =
        &consultaCarga(QString::fromUtf8(SqlCabecalho)
                           .arg(pIdEvento != 0 ? QString::fromLatin1(SqlUmEvento) : QString()));
    TQuery *const notas = &consultaCarga(QString::fromUtf8(SqlNotas));
    TQuery *const tipos = &consultaCarga(QString::fromUtf8(SqlTiposServico));
    TQuery *const processos = &consultaCarga(QString::fromUtf8(SqlProcessos));

    vincularGrupo(*cabecalho, pIdApuracao, pCodigoFornecedor, pCodigoEmpresa);
    cabecalho->ParamByName(QStringLiteral("tipo_evento")).setAsString(tipoR2010());
    // The parameter exists only in the text that received SqlUmEvento, so this condition must stay
    // the same as the one that chose the text above.
    if (pIdEvento != 0)
        cabecalho->ParamByName(QStringLiteral("id_evento")).setAsFloat(pIdEvento);
    cabecalho->Open();
    // With an event id there is at most one row, because supplier and establishment are fixed and
    // the other grouped columns follow from them. With 0 there is one row per event, in order of
    // id.
    for (cabecalho->First(); !cabecalho->Eof(); cabecalho->Next()) {
        auto &d = *cabecalho;
        auto &evt = colecao.New().evtServTom();
        colunas::identificacao(evt, d);

        auto &obra = evt.infoServTom.ideEstabObra;
        // Type and work indicator are constants: the establishment is identified by the cgc of the
        // invoice's company, and the statements read no construction site.
        obra.tpInscEstab = tiCNPJ;
        obra.nrInscEstab = colunas::texto(d, QStringLiteral("nr_inscestab"));
        obra.indObra = ioNaoeObraDeConstrucaoCivil;

        auto &p = obra.idePrestServ;
        // The statement has already reduced this to digits and padded it on the left to 14, so a
        // number stored with 13 digits gets its leading zero back.
        p.cnpjPrestador = colunas::texto(d, QStringLiteral("cnpj_prestador"));
        // Equals the sum of the invoices' vlrBruto below, as both statements add valor_total over
        // the same items: invoices of 600.00 and 400.00 give 1000.00 here.
        p.vlrTotalBruto = colunas::valor(d, QStringLiteral("vlr_totalbruto"));
        p.vlrTotalBaseRet = colunas::valor(d, QStringLiteral("vlr_totalbaseret"));
        // Already net of the subcontractors' retention: items with 110.00 of principal and 30.00
        // subcontracted give 80.00. In the service types below the two amounts stay apart.
        p.vlrTotalRetPrinc = colunas::valor(d, QStringLiteral("vlr_totalretprinc"));
        p.vlrTotalRetAdic = colunas::valor(d, QStringLiteral("vlr_totalretadic"));
        // An item of 1000.00 with two 'P' rows of 50.00 and 20.00 adds 70.00 here and still only
        // 1000.00 to the gross total, because its process rows are summed before the join.
        p.vlrTotalNRetPrinc = colunas::valor(d, QStringLiteral("vlr_totalnretprinc"));
        p.vlrTotalNRetAdic = colunas::valor(d, QStringLiteral("vlr_totalnretadic"));
        // Only the value 1 marks the supplier as a contributor on gross revenue; whatever else is
        // read falls to the other indicator.
        p.indCPRB = colunas::inteiro(d, QStringLiteral("ind_cprb")) == 1
                        ? icContribuintePrevidenciaReceitaBruta
                        : icNaoContribuintePrevidenciariaReceitaBruta;

        p.nfs.Clear();
        // Taken from the row and not from pIdEvento, which may be 0; otherwise the invoices and
        // processes could not be tied to the event being filled.
        const double idEvento = d.FieldByName(QStringLiteral("id")).AsFloat();
        // The same statement object serves every event of the outer loop, so it is closed before
        // its keys change and opened again afterwards.
        notas->Close();
        vincularGrupo(*notas, pIdApuracao, pCodigoFornecedor, pCodigoEmpresa);
        notas->ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(idEvento);
        notas->Open();
        for (notas->First(); !notas->Eof(); notas->Next()) {
            auto &n = p.nfs.New();
            n.serie = colunas::texto(*notas, QStringLiteral("serie"));
            n.numDocto = colunas::texto(*notas, QStringLiteral("num_docto"));
            n.dtEmissaoNF = colunas::data(*notas, QStringLiteral("dt_emissaonf"));
            n.vlrBruto = colunas::valor(*notas, QStringLiteral("vlr_bruto"));
            // The invoice statement has no column for an observation, so the field is left empty
            // on purpose of the layout being filled.
            n.obs.clear();

            n.infoTpServ.Clear();
            tipos->Close();
            // Keyed by assessment and invoice, so it is bound and run again for each invoice.
            tipos->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(pIdApuracao);
            tipos->ParamByName(QStringLiteral("sequencial_nota_entrada"))
                .setAsFloat(
                    notas->FieldByName(QStringLiteral("sequencial_nota_entrada")).AsFloat());
            tipos->Open();
            // Only items with prev_possui_contribuicao = 1 appear here, grouped by service code.
            // An item without it still counts in the invoice's gross value, and an invoice with no
            // such item keeps an empty list.
            for (tipos->First(); !tipos->Eof(); tipos->Next()) {
                auto &t = *tipos;
                auto &s = n.infoTpServ.New();
                s.tpServico = colunas::texto(t, QStringLiteral("tp_servico"));
                s.vlrBaseRet = colunas::valor(t, QStringLiteral("vlr_baseret"));
                // The full principal retention of the items; what was subcontracted goes
                // separately in the next field and is not deducted here.
                s.vlrRetencao = colunas::valor(t, QStringLiteral("vlr_retencao"));
                s.vlrRetSub = colunas::valor(t, QStringLiteral("vlr_retsub"));
                s.vlrNRetPrinc = colunas::valor(t, QStringLiteral("vlr_nretprinc"));
                s.vlrServicos15 = colunas::valor(t, QStringLiteral("vlr_servicos15"));
                s.vlrServicos20 = colunas::valor(t, QStringLiteral("vlr_servicos20"));
                s.vlrServicos25 = colunas::valor(t, QStringLiteral("vlr_servicos25"));
                // Computed from bases and rates, not read from prev_retencao_adicional as the
                // header's total is. Two items with a base of 1000.10 at 4% give 40.004 each,
                // rounded to 40.00, so 80.00; rounding only the sum would give 80.01.
                s.vlrAdicional = colunas::valor(t, QStringLiteral("vlr_adicional"));
                s.vlrNRetAdic = colunas::valor(t, QStringLiteral("vlr_nretadic"));
            }
        }

        p.infoProcRetPr.Clear();
        processos->Close();
        // First of two runs of one statement, here with 'P' for the principal retention. Rows are
        // grouped by process and suspension code: two items with 50.00 and 70.00 under the same
        // pair become one entry of 120.00.
        vincularGrupo(*processos, pIdApuracao, pCodigoFornecedor, pCodigoEmpresa);
        processos->ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(idEvento);
        processos->ParamByName(QStringLiteral("tipo")).setAsString(QStringLiteral("P"));
        processos->Open();
        for (processos->First(); !processos->Eof(); processos->Next()) {
            auto &r = p.infoProcRetPr.New();
            r.tpProcRetPrinc = colunas::tipoProcesso(*processos, QStringLiteral("tp_proc"));
            r.nrProcRetPrinc = colunas::texto(*processos, QStringLiteral("nr_proc"));
            r.codSuspPrinc = colunas::codigoSuspensao(*processos, QStringLiteral("cod_susp"));
            r.valorPrinc = colunas::valor(*processos, QStringLiteral("valor"));
        }

        p.infoProcRetAd.Clear();
        // Second run, for the additional retention. Only tipo is bound again; assessment,
        // supplier, establishment and event keep the values set for the 'P' run, so this block
        // depends on coming after it.
        processos->Close();
        processos->ParamByName(QStringLiteral("tipo")).setAsString(QStringLiteral("A"));
        processos->Open();
        for (processos->First(); !processos->Eof(); processos->Next()) {
            auto &r = p.infoProcRetAd.New();
            r.tpProcRetAdic = colunas::tipoProcesso(*processos, QStringLiteral("tp_proc"));
            r.nrProcRetAdic = colunas::texto(*processos, QStringLiteral("nr_proc"));
            r.codSuspAdic = colunas::codigoSuspensao(*processos, QStringLiteral("cod_susp"));
            r.valorAdic = colunas::valor(*processos, QStringLiteral("valor"));
        }
    }
    // False means that no "NE" event matched the keys, not that an event lacked invoices' service
    // types or processes, which may be empty in a loaded event.
    return colecao.Count() > 0;
}

// Walks the same selection as enviar with the same loading, but through carregarSelecao, which
// receives aoCarregar.
void TEvento2010::carregarPendentes(const TAoCarregar &aoCarregar) {
    carregarSelecao(
        QString::fromUtf8(SqlSelecao), EnumTipoEvento::teR2010,
        [this](TDataSet &linha) {
            // Each call replaces the event loaded for the previous row, so anything wanted from
            // eventos().R2010 has to be taken before the next row is loaded.
            carregarDados(linha.FieldByName(QStringLiteral("codigo_fornecedor")).AsFloat(),
                          FIdReinfApuracao,
                          linha.FieldByName(QStringLiteral("codigo_empresa")).AsFloat(),
                          linha.FieldByName(QStringLiteral("id_reinf_evento")).AsFloat());
        },
        aoCarregar);
}

} // namespace reinf
