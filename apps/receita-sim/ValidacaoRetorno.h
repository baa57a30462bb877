#pragma once
// The simulator's own answers held against the published return layouts: the batch answer
// against retornoLoteEventosAssincrono-v1_00_00.xsd and every return event it carries (R-9001,
// R-9005, R-9011, R-9015) against the schema of its namespace (evtTotal-v2_01_02.xsd, …), all
// in the schemas folder. An answer the layouts would refuse is a fault of the simulator: it is
// counted and written to the standard error, never hidden.

#include <QByteArray>
#include <QString>

namespace receita_sim {

// "" when the 2.x answer `corpo` and its return events are valid, else the first reason. An
// answer of another kind (SOAP, the receipt query's wrapper) has only its return events
// checked. Without the batch answer's schema in `pastaSchemas` nothing is checked.
QString validarRespostaPublicada(const QByteArray &corpo, const QString &pastaSchemas);

} // namespace receita_sim
