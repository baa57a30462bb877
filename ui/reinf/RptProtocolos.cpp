#include "ui/reinf/Telas.h"

#include "host/Erro.h"

// Placeholder until the screen is written: the call is refused plainly.
namespace reinf::ui {

void mostrarProtocolos(QWidget *, double) {
    throw Erro("O relatório de protocolos ainda não está disponível.");
}

} // namespace reinf::ui
