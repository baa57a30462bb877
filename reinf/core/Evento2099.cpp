/*
 * Sends the closing of the 2000 series, telling for each kind of event whether the period had
 * movement. The choice of the row and the moment to send belong to the inherited enviarFechamento,
 * which receives the load as a callback. The load works out the movement flags in the database,
 * copies them into the component with the identification and the person responsible, and may add
 * the first period without movement.
 */
#include "reinf/core/Evento2099.h"

#include "reinf/core/Construtores.h"
#include "reinf/core/Transmissor.h"

#include <QStringList>

namespace reinf {

using namespace construtores;

void TEvento2099::apurarEvento() {
    executarRotina(QStringLiteral("GERAREVENTOR2099"), QStringLiteral("P_ID_REINF_APURACAO"),
                   FIdReinfApuracao);
}

bool TEvento2099::enviar() {
    // The type is the form stored in the table, without the hyphen used in messages. The false is
    // the argument that the R-4099 uses to ask for a reopening; this event is sent only as a
    // closing. The callback captures this object, so it must not be kept beyond the call.
    return enviarFechamento(QStringLiteral("R2099"), false,
                            [this](double id) { carregarDados(id); });
}

// The values list gives mov one row per kind, which each evt_ subselect then picks by name; a kind
// removed from the list would leave its column null. One authorised event that still counts is
// enough: a single accepted R-2010 with an R-9000 pointing at it gives 1, and a second accepted
// R-2010 without one brings the flag back to 0.
void TEvento2099::carregarDados(double pIdEvento) {
    // A kind counts as movement (0, "S") when the assessment has an authorised
    // event of it; R-2010, R-2050, R-2055 and R-2060 only when no R-9000 excludes it.
    auto q = abrirEvento(
        QStringLiteral("R-2099"), pIdEvento,
        QStringLiteral(
            "with mov as (select x.tipo_evento, "
            "  case when exists (select 1 from dravo_fis.reinf_evento m "
            "    where m.id_reinf_apuracao = a.id_reinf_apuracao and m.tipo_evento = x.tipo_evento "
            "    and m.situacao_rfb = 'A' and (x.tipo_evento not in ('R2010', 'R2050', 'R2055', "
            "    'R2060') or not exists (select 1 from dravo_fis.reinf_evento r9 "
            "      where r9.tipo_evento = 'R9000' "
            "      and r9.id_reinf_evento_referencia = m.id_reinf_evento))) "
            "  then 0 else 1 end as flag "
            "  from dravo_fis.reinf_apuracao a, (values ('R2010'), ('R2020'), ('R2030'), "
            "  ('R2040'), ('R2050'), ('R2055'), ('R2060'), ('R2070')) x(tipo_evento) "
            "  where a.id_reinf_apuracao = (select id_reinf_apuracao from dravo_fis.reinf_evento "
            "  where id_reinf_evento = :id_reinf_evento)) "
            "select e.id_reinf_evento as id, to_char(a.data_inicial, 'yyyy-mm') as per_apur, "
            "1 as proc_emi, pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc, "
            "0 as tp_insc, dravo.so_numero(em.cgc) as nr_insc, a.contato_nome as nm_resp, "
            "a.contato_cpf as cpf_resp, a.contato_tel_celular as telefone, "
            "a.contato_email as email, a.id_reinf_apuracao, "
            "(select flag from mov where tipo_evento = 'R2010') as evt_servtm, "
            "(select flag from mov where tipo_evento = 'R2020') as evt_servpr, "
            "(select flag from mov where tipo_evento = 'R2030') as evt_assdesprec, "
            "(select flag from mov where tipo_evento = 'R2040') as evt_assdesprep, "
            "(select flag from mov where tipo_evento = 'R2050') as evt_comprod, "
            "(select flag from mov where tipo_evento = 'R2055') as evt_aquis, "
            "(select flag from mov where tipo_evento = 'R2060') as evt_cprb, "
            "(select flag from mov where tipo_evento = 'R2070') as evt_pgtos "
            "from dravo_fis.reinf_evento e "
            "join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = e.id_reinf_apuracao "
            "join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa "
            "where e.id_reinf_evento = :id_reinf_evento and e.tipo_evento = 'R2099' "
            "and e.situacao_rfb = 'NE'"));
    auto campo = [&q](const char *nome) -> TField & {
        return q->FieldByName(QString::fromLatin1(nome));
    };
    // The flags are inverted with respect to their names: 0 means there was movement and becomes
    // tpSim, 1 means none and becomes tpNao.
    auto flag = [&](const char *nome) { return campo(nome).AsInteger() == 0 ? tpSim : tpNao; };

    TTransmissor &t = TTransmissor::getInstance();
    TR2099Collection &col = t.Componente().Eventos().ReinfEventos.R2099;
    col.Clear();
    TevtFechaEvPer &ev = col.New().evtFechaEvPer();
    identificacao(ev, *q);
    responsavel(ev.ideRespInf, *q);

    TinfoFech &f = ev.infoFech;
    f.evtServTm = flag("evt_servtm");
    f.evtServPr = flag("evt_servpr");
    f.evtAssDespRec = flag("evt_assdesprec");
    f.evtAssDespRep = flag("evt_assdesprep");
    f.evtComProd = flag("evt_comprod");
    f.evtAquis = flag("evt_aquis");
    f.evtCPRB = flag("evt_cprb");
    f.evtPgtos = flag("evt_pgtos");
    // Left empty unless the branch below fills it.
    f.compSemMovto.clear();
    const qint64 ocorreuMovimento =
        campo("evt_servtm").AsInteger() + campo("evt_servpr").AsInteger() +
        campo("evt_assdesprec").AsInteger() + campo("evt_assdesprep").AsInteger() +
        campo("evt_comprod").AsInteger() + campo("evt_cprb").AsInteger() +
        campo("evt_pgtos").AsInteger();
    if (ocorreuMovimento == 7) {
        auto s = TGenericReinf::getInstance().getDataSet(QStringLiteral(
            "select pkg_reinf_apuracao.primeiraapuracaosemmovto(:id_reinf_apuracao) as data"));
        // The assessment comes from the loaded row and not from this object, so the period found
        // belongs to the event being closed even if the id given is of another assessment.
        s->ParamByName(QStringLiteral("id_reinf_apuracao"))
            .setAsFloat(campo("id_reinf_apuracao").AsFloat());
        s->Open();
        f.compSemMovto = s->FieldByName(QStringLiteral("data")).AsString();
    }
}

} // namespace reinf
