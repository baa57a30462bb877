#include "ui/reinf/Telas.h"

#include "host/Erro.h"

// Placeholder until the screen is written: the call is refused plainly.
namespace reinf::ui {

TF_DetailGrid5 *criarApuracaoReinfDetalhes(QWidget *) {
    throw Erro("A tela Apuração Reinf Detalhes ainda não está disponível.");
}

} // namespace reinf::ui
