#include "reinf/core/EventoFechamento.h"

#include "host/Rotinas.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/core/Transmissor.h"

#include <QStringList>

namespace reinf {

void TEventoFechamento::consultar(double pIdEvento, const QString &pNumeroProtocolo) {
    // A closing sent without a known answer has no protocol yet: it is settled
    // with the Receita instead.
    TTransmissor &t = TTransmissor::getInstance();
    const int resultado = pNumeroProtocolo.trimmed().isEmpty()
                              ? t.conferirEvento(pIdEvento)
                              : t.consultar(pIdEvento, pNumeroProtocolo);
    if (resultado >= 0)
        FStatus = resultado;
}

bool TEventoFechamento::enviarFechamento(const QString &tipo, bool pReabertura,
                                         const std::function<void(double)> &carregar) {
    FStatus = -1;
    // A closing goes after every event of its period (the database's rule, whatever
    // the ids). One left in doubt by an earlier pass (sent, answer unknown, no
    // protocol) comes first: it is settled with the Receita and, when the Receita does
    // not hold it, the same signed closing goes again, never a second one.
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select e.id_reinf_evento, e.situacao_rfb from dravo_fis.reinf_evento e "
        "where e.id_reinf_apuracao = :id_reinf_apuracao and e.tipo_evento = :tipo_evento "
        "and (e.situacao_rfb = 'NE' or (e.situacao_rfb = 'P' and e.envio_pendente "
        "and coalesce(e.numero_protocolo, '') = '')) "
        "and (:reabertura = 1 or dravo_fis.reinf_fechamento_liberado(e.id_reinf_evento)) "
        "order by (e.situacao_rfb = 'P') desc, e.id_reinf_evento"));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdReinfApuracao);
    q->ParamByName(QStringLiteral("tipo_evento")).setAsString(tipo);
    q->ParamByName(QStringLiteral("reabertura")).setAsInteger(pReabertura ? 1 : 0);
    q->Open();
    if (q->IsEmpty())
        return false;
    const double id = q->Fields(0).AsFloat();
    const bool emDuvida = q->Fields(1).AsString() == u"P";
    q->Close();

    TTransmissor &t = TTransmissor::getInstance();
    FIdEvento = id;
    if (emDuvida) {
        FStatus = t.conferirEvento(id);
    } else {
        t.limparTransmissor();
        carregar(id);
        FStatus = t.enviarEvento(id);
    }
    FNumeroProtocolo = t.UltimoProtocolo();
    FDataTransmissao = DataOuHoje(t.UltimaDataProcessamento());
    return true;
}

} // namespace reinf
