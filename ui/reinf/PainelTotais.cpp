#include "ui/reinf/Telas.h"

#include <QWidget>

// Placeholder until the totals are read: an empty panel.
namespace reinf::ui {

QWidget *criarPainelTotaisReceita(QWidget *parent) {
    auto *painel = new QWidget(parent);
    painel->setObjectName(QStringLiteral("pnlTotaisReceita"));
    return painel;
}

void atualizarPainelTotaisReceita(QWidget *, double) {}

} // namespace reinf::ui
