#pragma once
// Batched sending for the asynchronous (2.x) service: signed events are packed up to
// the batch limit, several batches are in flight together, the consultations of the
// batches in processing are interleaved with the sending of the next ones, and each
// event's result is read back from the batch answer by the event's id.
//
// Every event keeps the guarantees of the single send: before a batch leaves, each
// of its rows is committed as sent without a known answer, holding the event's id
// and a batch of that event alone (what a later settlement re-sends, unchanged);
// every result is recorded in a transaction of its own; a request that may have
// reached the Receita without a known answer stops the pass and leaves its events to
// be settled by consultation before anything is sent again.
//
// A batch refused as a whole for its content (status 7 naming its schema, its events
// or their number) is not a refused month: its events go again in two halves, down
// to an event alone, so that only the event at fault ends refused; each event's
// message says what happened to it. Any other answer without a protocol (the
// service's error, a gateway, the certificate, the header) leaves the batch's events
// in doubt and stops the pass; a consultation refused or "not found" teaches nothing
// and leaves them in doubt too.

#include "reinf/core/Transmissor.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <deque>
#include <functional>

namespace reinf {

class TEnvioLotes {
public:
    // The service's limit of events per asynchronous batch.
    static constexpr int LoteMaximoPadrao = 50;
    // Batches sent and not yet settled at one time.
    static constexpr int LotesEmVooPadrao = 4;

    // Events per batch of the installation: REINF_LOTE_MAXIMO, else the key
    // envio/lote_maximo of the ini file named by REINF_CONFIG, else 50. 1 gives the
    // one-by-one sending. Raises for a value that is not a whole number from 1 to
    // 1000.
    static int loteMaximo();

    // Uses the transmitter, already configured for the assessment.
    explicit TEnvioLotes(int pLoteMaximo = loteMaximo(), int pLotesEmVoo = LotesEmVooPadrao);
    ~TEnvioLotes();
    TEnvioLotes(const TEnvioLotes &) = delete;
    TEnvioLotes &operator=(const TEnvioLotes &) = delete;

    // One signed event, ready to go.
    struct TEventoLote {
        double IdEvento = 0;
        QString TipoEvento; // "R-2010"
        QString IdXml;      // the id of the signed event
        QString Documento;  // the signed event document
        QString LoteUnico;  // a batch holding this event alone
        QString Nota;       // what happened to it before (a refused batch)
    };

    // Signs the one event the caller loaded into the transmitter's component (row
    // pIdEvento) and queues it; a full batch leaves at once. Nothing loaded: nothing
    // queued. A signing error is written on the row and raises.
    void adicionarCarregado(double pIdEvento);
    // Queues an event already signed.
    void adicionar(const TEventoLote &pEvento);
    // Sends what is queued and waits for every batch in flight to settle (each
    // consulted again while the Receita is processing it).
    void concluir();
    // Ends the pass after an error: nothing more leaves; the batches in flight are
    // consulted once more and whatever is still open is left to the next pass.
    // Never raises.
    void abandonar();

    // How a wait is spent (by default the thread sleeps).
    std::function<void(int)> Aguardar;
    // Time to leave a batch with the Receita before its first consultation and
    // between two consultations while it is processing (ms; by default the
    // component's setting of the wait before a consultation).
    int EsperaConsultaMs = -1;
    // Consultations of a batch still processing before it is left to the next pass.
    int ConsultasPorLote = 60;

    int LotesEnviados() const { return FLotesEnviados; }
    int LotesRecusados() const { return FLotesRecusados; }
    int Consultas() const { return FConsultas; }

    // --- Settling what an earlier pass left open -----------------------------------
    // Events "P" of the assessment sent in a batch of several events are settled by
    // one consultation of each batch protocol, each event read by its id; every other
    // open event goes to the transmitter's own settlement. pExceto: an event left
    // alone (0: none). Returns how many are still processing or unsettled.
    static int conferirPendentes(double pIdApuracaoReinf, double pExceto = 0);
    // When pNumeroProtocolo is the protocol of a batch of several events: consults
    // it, records the event's own result and gives its status in pStatus (true).
    // False when the protocol is of one event alone (the transmitter consults it).
    static bool consultarNoLote(double pIdEvento, const QString &pNumeroProtocolo, int &pStatus);

private:
    struct TLote {
        int Numero = 0; // in the pass
        QString Protocolo;
        QList<TEventoLote> Eventos;
        QElapsedTimer Enviado;
        int Consultas = 0;
        int Falhas = 0;
    };

    // One event's own result in the answer of a batch consultation, recorded on its
    // row in one transaction. -1: nothing recorded (no result for the event, or
    // MS0008).
    static int registrarEventoDoLote(TTransmissor &t, double pIdEvento, const TEventoRetorno *ev,
                                     const QString &protocoloLote, const QString &nota);

    // Tells the transmitter's observer; it may stop the pass (EEnvioInterrompido).
    void avisar(TProgressoEnvio::TFase fase, double pIdEvento, const QString &tipo, int lote,
                int eventos);
    void enviarFila(bool tudo);
    void enviarLote(QList<TEventoLote> eventos);
    void recusarLote(QList<TEventoLote> eventos, const QString &motivo, bool divisivel);
    // Consults the batch; true when it is settled (nothing more to ask).
    bool consultarLote(TLote &lote);
    // Consults the batches due; `esperar`: waits for the oldest when none is due.
    void atenderEmVoo(bool esperar);
    int espera() const;

    TTransmissor &FTransmissor;
    int FLoteMaximo;
    int FLotesEmVoo;
    std::deque<TEventoLote> FFila;
    std::deque<QList<TEventoLote>> FReenvios; // halves of refused batches, first
    std::deque<TLote> FEmVoo;
    int FLotesEnviados = 0;
    int FLotesRecusados = 0;
    int FConsultas = 0;
};

} // namespace reinf
