#pragma once
// The cell editor of a nature of income in the R-4010 / R-4020 lists: the code
// and the search button.

#include <QStyledItemDelegate>

namespace reinf::ui {

class TDelegadoNatureza : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
signals:
    // The cell's button was pressed (the cell edit is dropped first).
    void pesquisar() const;
};

} // namespace reinf::ui
