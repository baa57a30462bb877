#pragma once
// The Receita signs every return event it sends (R-9001, R-9005, R-9011, R-9015: an enveloped
// XML-DSig over the event, inside the event's own `Reinf`). Before a result is recorded, each
// return event of the answer must carry that signature, made by a certificate that chains to
// the authority trusted for the service, and must be the very event the answer's item stands
// for: an answer that fails is not trusted and nothing of it is recorded.

#include <QByteArray>
#include <QString>

namespace reinf {

// The authority file trusted for the service: the bundle named by REINF_CA_BUNDLE, else the
// system's bundle; "" when there is none.
QString autoridadeServicoReinf();

// Why the return events of an answer (the whole text the service sent) cannot be trusted; ""
// when every `evento` of its `retornoEventos` holds exactly one return event, signed and
// chaining to `arquivoAutoridade`, whose `idEv` (when given) is the item's `Id`. An answer
// without events has nothing to check. Never raises.
QString motivoRetornoNaoConfiavel(const QByteArray &resposta, const QString &arquivoAutoridade);

// The same against autoridadeServicoReinf(); raises EDFeException with the reason.
void exigirRetornoAssinado(const QString &resposta);

} // namespace reinf
