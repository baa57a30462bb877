#pragma once
// The control file of the simulator: the service's timing and limits, and
// faults. It is read again on every request, so that a test or a person can
// change it while the simulator runs. Lines `chave=valor`; `#` starts a
// comment; unknown keys are ignored; an empty or missing file means the
// defaults.
//
// Timing and limits
//   atraso_ms=N                 every answer leaves N ms after its request
//                               arrived: the round trip of the real service
//                               (default 0)
//   atraso_processamento_ms=N   a batch received now has its events' results
//                               N ms after its reception; until then its
//                               consultation answers "awaiting processing" and
//                               the receipt query does not show its events.
//                               Fixed per batch at its reception (default 0)
//   atraso_processamento_evento_ms=N   and N ms more for each event of the
//                               batch, so that a batch takes longer than one
//                               event (default 0)
//   processamento_concluido=1   every batch already received counts as
//                               processed from now on, whatever its processing
//                               time: a test ends a wait without a clock
//                               (default 0)
//   limite_eventos_lote=N       most events in one 2.x batch; a bigger batch
//                               is refused whole (status 7, MS0003, HTTP 400)
//                               (default 50)
//
// Faults
//   falha=tempo|http500|malformado|vazio|ms0008|perdida   a fault to answer
//   with:
//       tempo       no answer for tempo_ms, then HTTP 503 (a client time-out)
//       http500     HTTP 500 with an HTML page
//       malformado  a cut XML body
//       vazio       an empty body
//       ms0008      consultations answer MS0008 for every event
//       perdida     the request is carried out (a batch is received and kept,
//                   a consultation is answered) and then the connection is
//                   dropped without an answer: "received, answer lost". While
//                   this fault is set, every answer closes its connection, so
//                   that the lost one never travels on a reused connection
//                   (which a client may silently send again)
//   Faults of the service's own answers (the request is carried out first: a batch
//   is received, kept and processed as usual; only its answer changes):
//       cortada     the 2.x answer is cut right after its status: the status is
//                   there, the protocol or the events that follow it are not
//       erro_servico  HTTP 500 with the service's own error body (status 99,
//                   no protocol), after the batch was received
//       protocolo_desconhecido  a consultation of a batch still being
//                   processed answers "protocol not found" (status 7, MS0004,
//                   HTTP 404), as a service that has not yet replicated a fresh
//                   batch; only such consultations count for falha_vezes
//       status1_sem_texto  an answer with status 1 carries another text in
//                   place of "Lote Aguardando Processamento"
//   falha_em=recepcao|consulta|todas   which requests the fault hits
//                               (default todas; the receipt query is a
//                               consultation)
//   falha_vezes=N               the fault hits only the next N requests it
//                               would hit; counting starts again whenever the
//                               file's text changes (default: every one)
//   tempo_ms=N                  how long the "tempo" fault holds the answer
//                               (default 8000)
//   recusar=R-2010              refuse every event of that kind (MS9999)
//   duplicar=R-2010             answer every event of that kind with the duplicate
//                               answer (MS9998, "already received") without holding
//                               it: the receipt query then does not show it, an
//                               answer that contradicts the query

#include "apps/receita-sim/TiposSimulador.h"

#include <QByteArray>

#include <mutex>
#include <optional>

namespace receita_sim {

struct TControleSimulador {
    int atrasoMs = 0;
    int atrasoProcessamentoMs = 0;
    int atrasoProcessamentoEventoMs = 0;
    int limiteEventosLote = 50;
    bool processamentoConcluido = false;
    QString falha;
    QString falhaEm = QStringLiteral("todas");
    int falhaVezes = 0; // 0: no limit
    int tempoMs = 8000;
    QString recusar;
    QString duplicar;
    QByteArray texto; // the file as read

    // The file's settings; the defaults when it is missing or empty.
    static TControleSimulador ler(const QString &arquivo);
    // How long a batch of that many events takes to be processed.
    qint64 processamentoMs(qsizetype eventos) const {
        return atrasoProcessamentoMs + qint64(atrasoProcessamentoEventoMs) * eventos;
    }
    // Whether the fault hits a request of that kind ("recepcao", "consulta").
    bool atinge(const char *onde) const;
};

// Counts the requests a fault has hit, for falha_vezes.
class TContadorFalhas {
public:
    // Whether the fault of `controle` hits this request; counts it when it does.
    bool contar(const TControleSimulador &controle, const char *onde);

private:
    std::mutex FTrava;
    QByteArray FTexto;
    int FVezes = 0;
};

// The answer of a fault that takes the place of the service's answer to this
// request; nothing when the service answers (MS0008 is the service's own
// answer; a lost answer is the service's, dropped).
std::optional<TRespostaSimulador> respostaDeFalha(const TControleSimulador &controle,
                                                  bool consulta);

// Whether the fault changes the service's answer after the request was carried
// out (and is counted only when it does).
bool falhaNaResposta(const TControleSimulador &controle);
// Changes the service's answer `s` to a request of that kind when the fault of
// `controle` hits it; counts the hit in `contador`.
void aplicarFalhaNaResposta(const TControleSimulador &controle, bool consulta,
                            TContadorFalhas &contador, TRespostaSimulador &s);

} // namespace receita_sim
