#pragma once
// Small pieces shared by the builders of this folder: their stored-routine
// calls, the event identifier's sequence and the period texts.

#include "host/Banco.h"
#include "reinf/core/GenericReinf.h"
#include "reinf/eventos/ReinfEvento.h"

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

// Opens the loading query `sql` of one event, bound with :id_reinf_evento
// (idEvento); raises eventoNaoEncontrado(tipo, idEvento) when it has no row.
std::unique_ptr<TQuery> abrirEvento(const QString &tipo, double idEvento, const QString &sql);
// Sequencial, ideEvento (PerApur, ProcEmi, VerProc) and ideContri (a CNPJ) of a
// period event from the columns id, per_apur, ver_proc and nr_insc.
void identificacao(TReinf &ev, TIdeEvento2 &ide, TideContri &contri, TDataSet &d);
template <typename E> void identificacao(E &ev, TDataSet &d) {
    identificacao(ev, ev.IdeEvento, ev.ideContri, d);
}
// ideRespInf from the columns nm_resp, cpf_resp, telefone and email.
void responsavel(TideRespInf &r, TDataSet &d);

} // namespace reinf::construtores
