#include "ui/reinf/Telas.h"

#include "host/Erro.h"

// Placeholder until the screen is written: the call is refused plainly.
namespace reinf::ui {

void mostrarReinfRetorno(QWidget *, EnumTipoEvento, double) {
    throw Erro("A tela Mensagens de Retorno ainda não está disponível.");
}

} // namespace reinf::ui
