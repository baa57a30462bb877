#pragma once
// Small pieces shared by the builders of this folder: their stored-routine
// calls, the event identifier's sequence and the period texts.

#include "host/Banco.h"
#include "reinf/core/GenericReinf.h"

#include <QDate>
#include <QString>

namespace reinf::construtores {

// Runs "DRAVO_FIS.PKG_REINF_APURACAO.<rotina>" with one numeric parameter.
void executarRotina(const QString &rotina, const QString &parametro, double valor);
// The sequence part of the event identifier taken from an event id.
int sequencial(double idEvento);
// "yyyy-MM" of a date ("" for a null date).
QString periodo(const QDate &data);
// The ids of the assessment's events of one kind in "NE", by id.
QList<double> eventosNaoEnviados(double idApuracao, EnumTipoEvento tipo);
// Raised when the loading query of an event finds nothing to send.
[[noreturn]] void eventoNaoEncontrado(const QString &tipo, double idEvento);

} // namespace reinf::construtores
