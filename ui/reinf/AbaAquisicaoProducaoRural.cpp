#include "ui/reinf/AbaEventos.h"

namespace reinf::ui {

// Not built yet: an empty page under its caption.
TAbaEventos *criarAbaAquisicaoProducaoRural(TContextoApuracao &pContexto, QWidget *parent) {
    auto *aba = new TAbaEventos(pContexto, parent);
    aba->setObjectName(QStringLiteral("tbsAquisicaoProducaoRural"));
    return aba;
}

} // namespace reinf::ui
