#pragma once
// The automation command of the office's month: one company's whole road for one
// period (certificate check, derive, close, send, consult the closings, totals)
// through the same assessment commands the headless month uses. reinf-escritorio
// runs it once per company, each in a process and on a connection of its own.

#include <QJsonObject>
#include <QStringList>

namespace reinf {

// True when `comando` is "escritorio.empresa".
bool comandoEscritorio(const QString &comando);

// The office's command names, for the list of known commands.
QStringList comandosEscritorio();

// {"comando":"escritorio.empresa","empresa":N,"competencia":"AAAA-MM",
//  "esperaMs":M (optional: the exchange's waits between a send and its consultation
//  and between retries), "tentativasConsulta":T, "intervaloConsultaMs":I (optional:
//  rounds of the closing consultation while a closing is processing)}
// Answers the company's outcome: "situacao" is "Enviado" (every event and both
// closings accepted) or "Falhou" with "motivo"; the counts of the events by
// situation, the refusals' messages, the Receita's totals beside the ERP's, and the
// certificate's validity ("certificado": validoAte, aviso when it ends within 30
// days); "transitoria" when the failure came from the exchange with the Receita (no
// answer, events left in doubt), which another pass may settle. A failure of the company is an
// answer, not an error: only a command without a company or a valid period raises.
QJsonObject executarComandoEscritorio(const QJsonObject &comando);

} // namespace reinf
