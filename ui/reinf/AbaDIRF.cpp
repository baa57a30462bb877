#include "ui/reinf/AbaEventos.h"

namespace reinf::ui {

// Not built yet: an empty page under its caption.
TAbaEventos *criarAbaDIRF(TContextoApuracao &pContexto, QWidget *parent) {
    auto *aba = new TAbaEventos(pContexto, parent);
    aba->setObjectName(QStringLiteral("tbsDIRF"));
    return aba;
}

} // namespace reinf::ui
