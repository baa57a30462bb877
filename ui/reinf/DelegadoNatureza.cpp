/*
 * Edits a grid cell in a small composite widget, a line edit for the code beside a button that
 * asks for a search. The delegate calls carry the text from the model to the line edit and back,
 * while the button drops the edit and emits pesquisar, leaving the receiver to set the code.
 */
#include "ui/reinf/DelegadoNatureza.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace reinf::ui {

QWidget *TDelegadoNatureza::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const {
    auto *w = new QWidget(parent);
    // The editor lies over the painted cell; without its own background the old text could show
    // through.
    w->setAutoFillBackground(true);
    auto *lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *edit = new QLineEdit(w);
    edit->setObjectName(QStringLiteral("edtNaturezaCelula"));
    edit->setFrame(false);
    auto *botao = new QToolButton(w);
    botao->setObjectName(QStringLiteral("btnNaturezaCelula"));
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(QCoreApplication::translate("reinf::ui::TAbaDIRF", "Natureza Rendimento"));
    botao->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(edit, 1);
    lay->addWidget(botao);
    w->setFocusProxy(edit);
    connect(botao, &QToolButton::clicked, this, [this, w] {
        // the typed text is dropped: the search sets the code
        emit const_cast<TDelegadoNatureza *>(this)->closeEditor(w, RevertModelCache);
        // Emitted from the event loop, once the click handler has returned, so the search does not
        // start inside the click of an editor being closed.
        QTimer::singleShot(0, this, [this] { emit pesquisar(); });
    });
    return w;
}

void TDelegadoNatureza::setEditorData(QWidget *editor, const QModelIndex &index) const {
    if (auto *edit = editor->findChild<QLineEdit *>())
        edit->setText(index.data(Qt::EditRole).toString());
}

void TDelegadoNatureza::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const {
    if (auto *edit = editor->findChild<QLineEdit *>())
        model->setData(index, edit->text(), Qt::EditRole);
}

void TDelegadoNatureza::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const {
    QRect r = option.rect;
    // A cell 60 pixels wide gets an editor of 90, reaching past its right edge; one of 120 keeps
    // its width.
    r.setWidth(std::max(r.width(), 90));
    editor->setGeometry(r);
}

} // namespace reinf::ui
