#include "ui/reinf/Telas.h"

#include "host/Erro.h"

// Placeholder until the screen is written: the call is refused plainly.
namespace reinf::ui {

QWidget *criarApuracaoReinf(QWidget *) {
    throw Erro("A tela Apuração REINF ainda não está disponível.");
}

TQueryEditavel *mainTableApuracoes() {
    return nullptr;
}

} // namespace reinf::ui
