#pragma once
// The control file of the simulator: delays and faults, read again on every
// request so that a test or a person can change them while it runs. Lines
// `chave=valor`; `#` starts a comment; unknown keys are ignored.
//
//   atraso_processamento_ms=N   consultations answer "awaiting processing"
//                               until N ms after reception (default 0)
//   falha=tempo|http500|malformado|vazio|ms0008   a fault to answer with:
//       tempo       no answer for tempo_ms, then HTTP 503 (a client time-out)
//       http500     HTTP 500 with an HTML page
//       malformado  a cut XML body
//       vazio       an empty body
//       ms0008      consultations answer MS0008 for every event
//   falha_em=recepcao|consulta|todas              which requests it hits
//   tempo_ms=N                  how long the "tempo" fault holds the answer
//                               (default 8000)
//   recusar=R-2010              refuse every event of that kind

#include "apps/receita-sim/TiposSimulador.h"

#include <optional>

namespace receita_sim {

struct TControleSimulador {
    int atrasoProcessamentoMs = 0;
    QString falha;
    QString falhaEm = QStringLiteral("todas");
    int tempoMs = 8000;
    QString recusar;

    // The file's settings; the defaults when it is missing or empty.
    static TControleSimulador ler(const QString &arquivo);
    // Whether the fault hits a request of that kind ("recepcao", "consulta").
    bool atinge(const char *onde) const;
};

// The answer of a fault that takes the place of the service's answer to this
// request; nothing when the service answers (MS0008 is the service's own).
std::optional<TRespostaSimulador> respostaDeFalha(const TControleSimulador &controle,
                                                  bool consulta);

} // namespace receita_sim
