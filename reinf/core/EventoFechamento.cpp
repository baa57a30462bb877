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

bool TEventoFechamento::enviarFechamento(const QString &tipo, const QStringList &anteriores,
                                         const std::function<void(double)> &carregar) {
    FStatus = -1;
    // The kinds are program constants; the values are bound.
    QStringList marcadores;
    for (int i = 0; i < anteriores.size(); ++i)
        marcadores << QStringLiteral(":tipo%1").arg(i);
    auto q = TGenericReinf::getInstance().getDataSet(
        QStringLiteral("select e.id_reinf_evento from dravo_fis.reinf_evento e "
                       "where e.id_reinf_apuracao = :id_reinf_apuracao "
                       "and e.situacao_rfb = 'NE' and e.tipo_evento = :tipo_evento "
                       "and not exists (select 1 from dravo_fis.reinf_evento r "
                       "  where r.id_reinf_apuracao = e.id_reinf_apuracao "
                       "  and r.id_reinf_evento < e.id_reinf_evento "
                       "  and r.situacao_rfb is distinct from 'A' "
                       "  and r.tipo_evento in (%1)) "
                       "order by e.id_reinf_evento")
            .arg(marcadores.join(QStringLiteral(", "))));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(FIdReinfApuracao);
    q->ParamByName(QStringLiteral("tipo_evento")).setAsString(tipo);
    for (int i = 0; i < anteriores.size(); ++i)
        q->ParamByName(QStringLiteral("tipo%1").arg(i)).setAsString(anteriores[i]);
    q->Open();
    if (q->IsEmpty())
        return false;
    const double id = q->Fields(0).AsFloat();
    q->Close();

    TTransmissor &t = TTransmissor::getInstance();
    t.limparTransmissor();
    FIdEvento = id;
    carregar(id);
    FStatus = t.enviarEvento(id);
    FNumeroProtocolo = t.UltimoProtocolo();
    FDataTransmissao = DataOuHoje(t.UltimaDataProcessamento());
    return true;
}

} // namespace reinf
