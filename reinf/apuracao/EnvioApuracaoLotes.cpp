// The periodic events of an assessment sent in batches: every builder walks its
// events still "NE" in the order of its own send pass and hands each loaded event to
// the batched sending, which signs it, packs it and sends the batches.

#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/builders/Evento2010.h"
#include "reinf/builders/Evento2050.h"
#include "reinf/builders/Evento2055.h"
#include "reinf/builders/Evento2060.h"
#include "reinf/builders/Evento4010.h"
#include "reinf/builders/Evento4020.h"
#include "reinf/builders/Evento4040.h"
#include "reinf/builders/Evento4080.h"
#include "reinf/core/EnvioLotes.h"

namespace reinf {

void TReinfApuracao::enviarEventosPeriodicosEmLotes(int pLoteMaximo) {
    TEnvioLotes lotes(pLoteMaximo);
    if (Aguardar)
        lotes.Aguardar = Aguardar;
    FLotesEnviados = 0;
    FLotesRecusados = 0;
    TEventoPeriodico *construtores[] = {FEvento2010.get(), FEvento2050.get(), FEvento2055.get(),
                                        FEvento2060.get(), FEvento4010.get(), FEvento4020.get(),
                                        FEvento4040.get(), FEvento4080.get()};
    try {
        for (TEventoPeriodico *c : construtores)
            c->carregarPendentes([&lotes](double idEvento) { lotes.adicionarCarregado(idEvento); });
        lotes.concluir();
    } catch (...) {
        // What is in flight stays "P" with its protocol: the next pass settles it.
        lotes.abandonar();
        FLotesEnviados = lotes.LotesEnviados();
        FLotesRecusados = lotes.LotesRecusados();
        throw;
    }
    FLotesEnviados = lotes.LotesEnviados();
    FLotesRecusados = lotes.LotesRecusados();
}

} // namespace reinf
