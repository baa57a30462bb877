#pragma once
// The automation commands that act on one assessment through the same
// assessment object the screens use (TReinfApuracao).

#include <QJsonObject>
#include <QStringList>

namespace reinf {

// The names of the assessment commands ("apuracao.*"), in alphabetical order.
QStringList comandosApuracao();
// True when `comando` names one of the assessment commands ("apuracao.*").
bool comandoApuracao(const QString &comando);
// Runs one assessment command; raises on failure.
QJsonObject executarComandoApuracao(const QJsonObject &comando);

} // namespace reinf
