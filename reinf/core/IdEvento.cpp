/*
 * Builds event ids in two passes over GerarChaveReinf: a first key supplies the contributor
 * prefix, the database answers with the second and the sequence for that prefix, and a second key
 * is made from those. atribuir runs this for the events of a component whose id is not yet
 * complete. The clock and the late-clock flag are static, so callers share them.
 */
#include "reinf/core/IdEvento.h"

#include "host/Banco.h"
#include "reinf/eventos/ReinfEvento.h"
#include "reinf/troca/ComponenteReinf.h"

namespace reinf {

std::function<QDateTime()> TIdEvento::Relogio = [] { return QDateTime::currentDateTime(); };
bool TIdEvento::UltimoComRelogioAtrasado = false;

QString TIdEvento::novo(const QString &pNrInsc, TtpInsc pTpInsc, TContribuinte pTipoContribuinte) {
    const QDateTime agora = Relogio ? Relogio() : QDateTime::currentDateTime();
    // "ID", the inscription type and 14 characters of the contributor: the key of the
    // sequence.
    const QString prefixo = GerarChaveReinf(pNrInsc, 1, pTpInsc, agora, pTipoContribuinte).left(17);
    TQuery q;
    q.setSQL(QStringLiteral("select to_char(segundo, 'YYYY-MM-DD\"T\"HH24:MI:SS') as segundo, "
                            "sequencial, atrasado from dravo_fis.reinf_proximo_id_evento("
                            ":prefixo, :agora)"));
    q.ParamByName("prefixo").setAsString(prefixo);
    q.ParamByName("agora").setAsDateTime(agora);
    q.Open();
    const QDateTime segundo =
        QDateTime::fromString(q.FieldByName("segundo").AsString(), Qt::ISODate);
    const int sequencial = int(q.FieldByName("sequencial").AsInteger());
    UltimoComRelogioAtrasado = q.FieldByName("atrasado").AsBoolean();
    // Five digits hold 1 to 99999; a sequence of 100000 would lengthen the id, so it raises
    // instead.
    if (!segundo.isValid() || sequencial < 1 || sequencial > 99999)
        throw Erro(QStringLiteral("O banco de dados não forneceu o identificador do evento."));
    return GerarChaveReinf(pNrInsc, sequencial, pTpInsc, segundo, pTipoContribuinte);
}

void TIdEvento::atribuir(TComponenteReinf &pComponente) {
    const TContribuinte tipo = pComponente.Configuracoes.Geral.TipoContribuinte;
    pComponente.Eventos().ReinfEventos.paraCada([&](TReinfEvento &e, int) {
        // 17 characters of prefix, 14 of second and 5 of sequence make 36; an id of that length is
        // kept.
        if (e.Id.size() != 36)
            e.Id = novo(e.ideContri.NrInsc, e.ideContri.TpInsc, tipo);
    });
}

} // namespace reinf
