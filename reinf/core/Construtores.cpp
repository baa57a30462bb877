/*
 * Helpers that reach the database for the event builders and fill the parts their events have in
 * common. The ids listed by eventosNaoEnviados can be opened one at a time with abrirEvento, and
 * the opened row is then read by identificacao and responsavel, which copy its columns into the
 * component's objects. A missing row ends in an exception, so no half-filled event comes out of
 * it.
 */
#include "reinf/core/Construtores.h"

#include <QList>
#include <cmath>

namespace reinf::construtores {

void executarRotina(const QString &rotina, const QString &parametro, double valor) {
    TStoredProc sp;
    sp.setStoredProcName(QStringLiteral("DRAVO_FIS.PKG_REINF_APURACAO.") + rotina);
    sp.ParamByName(parametro).setAsFloat(valor);
    sp.ExecProc();
}

int sequencial(double idEvento) {
    // The id arrives as a double, so it is rounded rather than cut: 1234.9999 gives 1235, where a
    // plain cast would give 1234.
    return sequencialDoId(std::llround(idEvento));
}

QString periodo(const QDate &data) {
    return data.isValid() ? data.toString(QStringLiteral("yyyy-MM")) : QString();
}

QList<double> eventosNaoEnviados(double idApuracao, EnumTipoEvento tipo) {
    auto q = TGenericReinf::getInstance().getDataSet(QStringLiteral(
        "select e.id_reinf_evento from dravo_fis.reinf_evento e "
        "where e.id_reinf_apuracao = :id_reinf_apuracao and e.situacao_rfb = 'NE' "
        "and e.tipo_evento = :tipo_evento order by e.tipo_evento, e.id_reinf_evento"));
    q->ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(idApuracao);
    q->ParamByName(QStringLiteral("tipo_evento")).setAsString(TGenericReinf::tipoEventoStr(tipo));
    q->Open();
    QList<double> ids;
    for (q->First(); !q->Eof(); q->Next())
        ids.append(q->Fields(0).AsFloat());
    return ids;
}

void eventoNaoEncontrado(const QString &tipo, double idEvento) {
    throw Erro(QStringLiteral("Evento %1 %2 não encontrado ou já enviado.")
                   .arg(tipo)
                   .arg(qint64(std::llround(idEvento))));
}

std::unique_ptr<TQuery> abrirEvento(const QString &tipo, double idEvento, const QString &sql) {
    auto q = TGenericReinf::getInstance().getDataSet(sql);
    q->ParamByName(QStringLiteral("id_reinf_evento")).setAsFloat(idEvento);
    q->Open();
    // Checked here so that a caller can read columns at once: the query it receives, and owns, is
    // open and has at least one row.
    if (q->IsEmpty())
        eventoNaoEncontrado(tipo, idEvento);
    return q;
}

void identificacao(TReinf &ev, TIdeEvento2 &ide, TideContri &contri, TDataSet &d) {
    ev.Sequencial = sequencial(d.FieldByName(QStringLiteral("id")).AsFloat());
    ide.PerApur = d.FieldByName(QStringLiteral("per_apur")).AsString();
    ide.ProcEmi = peAplicEmpregador;
    ide.VerProc = d.FieldByName(QStringLiteral("ver_proc")).AsString();
    contri.TpInsc = tiCNPJ;
    contri.NrInsc = d.FieldByName(QStringLiteral("nr_insc")).AsString();
}

void responsavel(TideRespInf &r, TDataSet &d) {
    r.nmResp = d.FieldByName(QStringLiteral("nm_resp")).AsString();
    r.cpfResp = d.FieldByName(QStringLiteral("cpf_resp")).AsString();
    r.telefone = d.FieldByName(QStringLiteral("telefone")).AsString();
    r.email = d.FieldByName(QStringLiteral("email")).AsString();
}

} // namespace reinf::construtores
