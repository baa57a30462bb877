#pragma once
// The registry of event rows (dravo_fis.reinf_evento): creation, results of
// sends and consultations, look-ups and deletion, and the event kinds with the
// texts stored for them.

#include "host/Banco.h"
#include "reinf/eventos/Tipos.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace reinf {

// The registry's event kinds are the component's (one enumeration, one table of
// codes in reinf/eventos/Tipos): the registry stores a kind as its code without
// the hyphen ("R2010"), and only the kinds below.
using EnumTipoEvento = TTipoEvento;
inline constexpr EnumTipoEvento TiposEventoGravados[] = {
    EnumTipoEvento::teR1000, EnumTipoEvento::teR1070, EnumTipoEvento::teR2010,
    EnumTipoEvento::teR2020, EnumTipoEvento::teR2050, EnumTipoEvento::teR2055,
    EnumTipoEvento::teR2060, EnumTipoEvento::teR2098, EnumTipoEvento::teR2099,
    EnumTipoEvento::teR4010, EnumTipoEvento::teR4020, EnumTipoEvento::teR4040,
    EnumTipoEvento::teR4080, EnumTipoEvento::teR4099, EnumTipoEvento::teR9000};

class TGenericReinf {
public:
    static TGenericReinf &getInstance();

    // A new, unopened query on the library's database; the caller owns it.
    std::unique_ptr<TQuery> getDataSet(const QString &pSql) const;

    // "R1000" … "R9000". Kinds without a stored text leave `saida` as it was
    // (the one-argument form gives "").
    static void tipoEventoStr(EnumTipoEvento evento, QString &saida);
    static QString tipoEventoStr(EnumTipoEvento evento);
    // The kind of a stored text: the digits of the text, in order ("R2010",
    // "R-2010" and "2010" are the same). Raises when the text has no digit or
    // the number is not a kind the library stores.
    static EnumTipoEvento tipoEvento(const QString &pEventoStr);

    // Inserts an event row in "NE" and returns its id.
    double novoEvento(double pIdApuracaoReinf, EnumTipoEvento pTipoEvento,
                      const QString &pReferencia, const QString &pIdEventoReferencia);
    // Records a send or consultation result. An empty protocol keeps the stored
    // one; an invalid date stores today; empty XML texts leave their columns. A
    // result settles the send: the row is no longer "sent, answer not known".
    void atualizarEvento(double pIdEvento, const QString &pProtocolo, const QString &pMsgRetorno,
                         const QDateTime &pDhProcesso, const QString &pXMLEnvio,
                         const QString &pXMLRetorno, const QString &pSituacao);
    // The id of an authorised event of that kind that no R-9000 excludes; 0 if none.
    double eventoAutorizadoNaReceita(double pIdApuracaoReinf, EnumTipoEvento pTipoEvento);
    // Deletes the assessment's events of that kind still in "NE".
    void excluirEventoNaoEnviado(double pIdReinfApuracao, EnumTipoEvento pTipoEvento);

    // Stores the receipt number a result carried (an empty one changes nothing).
    void registrarRecibo(double pIdEvento, const QString &pNumeroRecibo);
    // Replaces only the message of a row (situation, protocol and date stay).
    void registrarMensagem(double pIdEvento, const QString &pMensagem);
    // The stored situation ("NE", "P", "A"; "" when null or no such row) and kind
    // text ("R2010"; "" when no such row) of an event.
    QString situacaoEvento(double pIdEvento);
    QString tipoEventoGravado(double pIdEvento);

    // --- The durable send ------------------------------------------------------------
    // Before a batch leaves: the row records the batch text (with the signed event),
    // the event's id and the time, and becomes "P" marked as sent without a known
    // answer; an earlier protocol and receipt are cleared. One statement, committed
    // at once (the caller runs outside any transaction).
    // pAmbiente: the environment it goes to (the assessment's code; -1 not recorded).
    void marcarEnvioPendente(double pIdEvento, const QString &pIdEventoXml, const QString &pXmlLote,
                             int pAmbiente = -1);
    // The environment the event was last sent to (-1 when not recorded).
    int ambienteEnvio(double pIdEvento);
    // The batch surely never left: the mark is lifted and the row is "NE" again,
    // with the reason as its message.
    void desfazerEnvioPendente(double pIdEvento, const QString &pMensagem);
    // A re-send of the kept batch is about to leave: the time of sending.
    void marcarReenvio(double pIdEvento);
    // The event stays in doubt ("P", its id kept, to be settled by its receipt query)
    // and is marked for a person to look at, `pMensagem` saying why; settlements leave
    // it alone until the mark is cleared.
    void marcarConferirPessoa(double pIdEvento, const QString &pMensagem);
    // The event id (as sent, else the row id) of another row than pExceto that
    // records the receipt pRecibo; "" when none.
    QString eventoComRecibo(const QString &pRecibo, double pExceto);
    // The Receita holds the event although this batch's answer refused it (an id it
    // already had): back to "sent without a known answer", without the batch
    // protocol, so that the next pass settles it by the receipt query.
    void voltarParaConferencia(double pIdEvento, const QString &pMensagem);

    // An event of an assessment left in processing or sent without a known answer.
    struct TEventoEmAberto {
        double IdEvento = 0;
        QString TipoEvento;  // "R2010"
        QString Protocolo;   // batch protocol ("" when none was recorded)
        QString IdEventoXml; // the id of the signed event sent
        QString XmlEnvio;    // the batch sent
        bool EnvioPendente = false;
    };
    // Rows "P" of the assessment, by event id; R-2099 and R-4099 last.
    QList<TEventoEmAberto> eventosEmAberto(double pIdApuracaoReinf);
    // What the row holds of its last send, whatever its situation (IdEvento 0 when
    // there is no such row).
    TEventoEmAberto eventoEnviado(double pIdEvento);
    // The id of the signed event last sent from the row ("" when none).
    QString idEventoEnviado(double pIdEvento);
    // Whether the assessment has an event in processing or sent without answer.
    bool possuiEventoEmAberto(double pIdApuracaoReinf);

private:
    TGenericReinf() = default;
};

} // namespace reinf
