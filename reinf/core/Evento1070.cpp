/*
 * Sends the R-1070 events of an assessment, each describing one process with one suspension. A
 * pass takes the ids still unsent and, for each, clears the shared transmitter, loads the event
 * into its component and sends it. The load joins the event to its suspension, its process and the
 * court's city in a single row, then translates the stored codes into the component's enums.
 */
#include "reinf/core/Evento1070.h"

#include "reinf/core/Construtores.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/core/Transmissor.h"

namespace reinf {

using namespace construtores;

TEvento1070::TEvento1070(double pIdApuracaoReinf) : FIdReinfApuracao(pIdApuracaoReinf) {}

void TEvento1070::apurarEvento() {
    executarRotina(QStringLiteral("APURARPROCESSOSJUDICIAIS"),
                   QStringLiteral("P_ID_REINF_APURACAO"), FIdReinfApuracao);
}

void TEvento1070::enviar() {
    TTransmissor &t = TTransmissor::getInstance();
    // The list of ids is taken once, before the loop, so a row that becomes unsent during the pass
    // waits for the next call.
    for (const double id : eventosNaoEnviados(FIdReinfApuracao, EnumTipoEvento::teR1070)) {
        t.limparTransmissor();
        carregarDados(id);
        t.enviarEvento(id);
    }
}

// The joins to the suspension and its process are inner ones: an event without them yields no row
// and is reported as not found, just like one that is no longer "NE". The city is a left join, so
// a process without a known municipality is still loaded. When several suspensions are linked to
// the event, the one with the lowest id is used.
void TEvento1070::carregarDados(double pIdEvento) {
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select e.id_reinf_evento as id, "
        "case rap.tipo_operacao when 'A' then 1 else 0 end as modo_lancamento, "
        "1 as proc_emi, pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc, "
        "0 as tp_insc, dravo.so_numero(em.cgc) as nr_insc, "
        "pr.codigo_tipo_processo as tp_proc, pr.numero_processo as nr_proc, "
        "coalesce(to_char(pr.inicio_validade, 'YYYY-MM'), '') as ini_valid, "
        "coalesce(to_char(pr.fim_validade, 'YYYY-MM'), '') as fim_valid, "
        "pr.codigo_autoria_da_acao as ind_autoria, ps.codigo_suspensao as cod_susp, "
        "ps.codigo_indicativo_suspensao as ind_susp, ps.data_decisao as dt_decisao, "
        "ps.codigo_indicativo_deposito as ind_deposito, pr.uf_vara, "
        "ci.codigo_municipio_ibge as cod_munic, pr.id_vara "
        "from dravo_fis.reinf_evento e "
        "join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = e.id_reinf_apuracao "
        "join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa "
        "join dravo_fis.reinf_apuracao_processo rap on rap.id_reinf_evento = e.id_reinf_evento "
        "join dravo_fis.reinf_processo_suspensao ps "
        "  on ps.id_reinf_processo_suspensao = rap.id_reinf_processo_suspensao "
        "join dravo_fis.reinf_processo pr on pr.id_reinf_processo = ps.id_reinf_processo "
        "left join dravo_fin.cidade ci on ci.id_cidade = pr.codigo_municipio "
        "where e.id_reinf_evento = :id_reinf_evento and e.tipo_evento = 'R1070' "
        "and e.situacao_rfb = 'NE' order by ps.id_reinf_processo_suspensao limit 1"));
    q->ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(pIdEvento);
    q->Open();
    if (q->IsEmpty())
        eventoNaoEncontrado(QStringLiteral("R-1070"), pIdEvento);
    auto campo = [&q](const char *nome) -> TField & {
        return q->FieldByName(QString::fromLatin1(nome));
    };

    TTransmissor &t = TTransmissor::getInstance();
    TR1070Collection &col = t.Componente().Eventos().ReinfEventos.R1070;
    col.Clear();
    TevtTabProcesso &ev = col.New().evtTabProcesso();
    ev.Sequencial = sequencial(campo("id").AsFloat());
    // Unlike the R-1000, the operation comes from the assessment's own process row: 'A' gives an
    // alteration, and anything else, null included, an inclusion.
    ev.ModoLancamento = campo("modo_lancamento").AsInteger() == 1 ? toAlteracao : toInclusao;
    ev.IdeEvento.ProcEmi = peAplicEmpregador;
    ev.IdeEvento.VerProc = campo("ver_proc").AsString();
    ev.ideContri.TpInsc = tiCNPJ;
    ev.ideContri.NrInsc = campo("nr_insc").AsString();

    TideProcesso &p = ev.infoProcesso.ideProcesso;
    // Code 2 is the only one that selects judicial; every other value falls to administrative.
    // indAutoria below follows the same pattern, with 2 for another entity and the contributor
    // otherwise.
    p.tpProc = campo("tp_proc").AsInteger() == 2 ? tpJudicial : tpAdministrativo;
    p.nrProc = campo("nr_proc").AsString();
    // The query already gives the validity as YYYY-MM text, and a null date as empty text, so an
    // open end needs no test here.
    p.IniValid = campo("ini_valid").AsString();
    p.FimValid = campo("fim_valid").AsString();
    p.indAutoria = campo("ind_autoria").AsInteger() == 2 ? taOutraEntidade : taContribuinte;
    p.infoSusp.Clear();
    TinfoSusp &s = p.infoSusp.New();
    s.codSusp = campo("cod_susp").AsString();
    s.indSusp = TTransmissor::indicativoDeSuspencao(int(campo("ind_susp").AsInteger()));
    s.dtDecisao = campo("dt_decisao").AsDate();
    // Trimmed before the comparison, so a padded "S" still counts as yes; any other content means
    // no deposit.
    s.indDeposito = campo("ind_deposito").AsString().trimmed() == u"S" ? tpSim : tpNao;
    p.DadosProcJud.ufVara = campo("uf_vara").AsString().trimmed();
    p.DadosProcJud.codMunic = int(campo("cod_munic").AsInteger());
    p.DadosProcJud.idVara = campo("id_vara").AsString();
}

} // namespace reinf
