#include "ui/reinf/AbaEventos.h"

namespace reinf::ui {

// Not built yet: an empty page under its caption.
TAbaEventos *criarAbaComercializacaoProducao(TContextoApuracao &pContexto, QWidget *parent) {
    auto *aba = new TAbaEventos(pContexto, parent);
    aba->setObjectName(QStringLiteral("tbsComercializacaoProducao"));
    return aba;
}

} // namespace reinf::ui
