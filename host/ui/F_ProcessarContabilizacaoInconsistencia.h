#pragma once
// The list of accounting inconsistencies shown when an online-accounting error
// reaches the error hook, with its printed report.

#include "host/Banco.h"

#include <QDialog>
#include <memory>

class QTableWidget;
class QLabel;
class QPushButton;
class QPainter;
class QPagedPaintDevice;

namespace reinf {

class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    std::unique_ptr<TQuery> Q_Inconsistencia;
    QTableWidget *Grid;
    QLabel *rodapeContagem;
    QPushButton *B_Imprime;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Fills the grid from the open query.
    void carregar();
    // Draws the report "Relação Inconsistências Contabilização" on a printer or PDF.
    void imprimir(QPagedPaintDevice &destino);

private:
    void Imprime();
};

} // namespace reinf
