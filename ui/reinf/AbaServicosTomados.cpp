#include "ui/reinf/AbaEventos.h"

namespace reinf::ui {

// Not built yet: an empty page under its caption.
TAbaEventos *criarAbaServicosTomados(TContextoApuracao &pContexto, QWidget *parent) {
    auto *aba = new TAbaEventos(pContexto, parent);
    aba->setObjectName(QStringLiteral("tbsServicosTomados"));
    return aba;
}

} // namespace reinf::ui
