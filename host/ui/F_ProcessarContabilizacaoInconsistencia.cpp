/*
 * Lists the recorded accounting inconsistencies in a grid and prints that grid as a report. One
 * column table drives the grid headings, the fields read and the report widths. The caller opens
 * Q_Inconsistencia and then calls carregar; printing works from the cells already loaded and does
 * not read the query again, so the paper matches the screen.
 */
#include "host/ui/F_ProcessarContabilizacaoInconsistencia.h"

#include "host/Rotinas.h"
#include "host/ui/F_Erro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reinf {

namespace {
struct Coluna {
    const char *campo;
    const char *titulo;
    int largura; // in tenths of a millimetre on the report
};
// Order here is the column order on screen and on paper. Each `campo` must be a field of the query
// below. The widths add up to 1900, or 190 mm, which the printable width has to hold. The macro
// only marks the titles for translation; tr() looks them up later, under this same class name.
const Coluna colunas[] = {
    {"codigo_empresa",
     QT_TRANSLATE_NOOP("reinf::TF_ProcessarContabilizacaoInconsistencia", "Empresa"), 150},
    {"data", QT_TRANSLATE_NOOP("reinf::TF_ProcessarContabilizacaoInconsistencia", "Data"), 220},
    {"chave", QT_TRANSLATE_NOOP("reinf::TF_ProcessarContabilizacaoInconsistencia", "Chave"), 250},
    {"especie", QT_TRANSLATE_NOOP("reinf::TF_ProcessarContabilizacaoInconsistencia", "Espécie"),
     200},
    {"documento", QT_TRANSLATE_NOOP("reinf::TF_ProcessarContabilizacaoInconsistencia", "Documento"),
     250},
    {"descricao", QT_TRANSLATE_NOOP("reinf::TF_ProcessarContabilizacaoInconsistencia", "Descrição"),
     830}};
} // namespace

// Only prepares the query; it stays closed until the caller opens it.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    resize(800, 420);
    Q_Inconsistencia = std::make_unique<TQuery>();
    // "descricao" exists only as this alias: the first 250 characters of descricao_erro, under the
    // name the column table expects.
    Q_Inconsistencia->setSQL(QStringLiteral(
        "select i.*, substr(i.descricao_erro, 1, 250) as descricao "
        "from dravo_fis.inconsistencia_contabilizacao i order by i.data, i.especie"));

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("cxGrid1"));
    Grid->setColumnCount(int(std::size(colunas)));
    QStringList titulos;
    for (const Coluna &c : colunas)
        titulos << tr(c.titulo);
    Grid->setHorizontalHeaderLabels(titulos);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    rodapeContagem = new QLabel(this);
    rodapeContagem->setObjectName(QStringLiteral("rodapeContagem"));
    B_Imprime = new QPushButton(tr("&Imprime"), this);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    // A click arrives through Qt's event loop, so a printing error is led to the hook instead of
    // unwinding through it.
    connect(B_Imprime, &QPushButton::clicked, this,
            [this] { executarProtegido(this, [this] { Imprime(); }); });

    auto *baixo = new QHBoxLayout;
    baixo->addWidget(rodapeContagem);
    baixo->addStretch();
    baixo->addWidget(B_Imprime);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Grid, 1);
    l->addLayout(baixo);
}

// Can be called again: dropping to zero rows deletes the old cells first. With the query closed,
// the grid stays empty and the footer keeps its text.
void TF_ProcessarContabilizacaoInconsistencia::carregar() {
    Grid->setRowCount(0);
    if (!Q_Inconsistencia->Active())
        return;
    // The grid gets its rows before the loop, because setItem ignores a row that does not exist.
    // The grid owns the items it is given.
    Grid->setRowCount(Q_Inconsistencia->RecordCount());
    int linha = 0;
    for (Q_Inconsistencia->First(); !Q_Inconsistencia->Eof(); Q_Inconsistencia->Next(), ++linha) {
        int col = 0;
        for (const Coluna &c : colunas)
            Grid->setItem(linha, col++,
                          new QTableWidgetItem(Q_Inconsistencia->FieldByName(c.campo).AsString()));
    }
    rodapeContagem->setText(tr("Empresa: %1 registro(s)").arg(Q_Inconsistencia->RecordCount()));
}

// Draws on whatever paged device it receives. Company and date are asked of the database before
// the painter starts, so a failed query leaves no page begun. The period has the server's current
// day at both ends.
void TF_ProcessarContabilizacaoInconsistencia::imprimir(QPagedPaintDevice &destino) {
    sEmpresaContabil = NomeEmpresa(EmpresaAtual()).toUpper();
    const QString hoje = DataServidor().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;

    QPainter p(&destino);
    const QRectF pagina = p.viewport();
    // Device units per millimetre, which keeps the layout the same at any resolution. If 6000
    // units cover 300 mm, this is 20: a 5 mm row takes 100 units, and a column of width 150 (15
    // mm) takes 300.
    const double mm =
        pagina.width() / destino.pageLayout().paintRect(QPageLayout::Millimeter).width();
    double y = 0;
    // Starts at the shared `y` and moves it down 22 mm in all (9 + 7 + 5 + 1). It also leaves the
    // painter at 8 points without bold, the font the rows rely on.
    auto cabecalho = [&] {
        QFont f = p.font();
        f.setPointSize(12);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, y, pagina.width(), 8 * mm), Qt::AlignHCenter,
                   tr("Relação Inconsistências Contabilização"));
        y += 9 * mm;
        f.setPointSize(8);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QPointF(0, y + 4 * mm), tr("Empresa:") + " " + sEmpresaContabil);
        p.drawText(QPointF(pagina.width() / 2, y + 4 * mm),
                   tr("Período:") + " " + sPeriodoContabil);
        y += 7 * mm;
        double x = 0;
        f.setBold(true);
        p.setFont(f);
        for (const Coluna &c : colunas) {
            p.drawText(QRectF(x, y, c.largura * mm / 10, 5 * mm), Qt::AlignLeft, tr(c.titulo));
            x += c.largura * mm / 10;
        }
        y += 5 * mm;
        p.drawLine(QPointF(0, y), QPointF(pagina.width(), y));
        y += 1 * mm;
        f.setBold(false);
        p.setFont(f);
    };
    cabecalho();
    for (int linha = 0; linha < Grid->rowCount(); ++linha) {
        // Checked before drawing, so a row is never split across pages. The new page starts at the
        // top and repeats the heading.
        if (y + 5 * mm > pagina.height()) {
            destino.newPage();
            y = 0;
            cabecalho();
        }
        double x = 0;
        for (int col = 0; col < Grid->columnCount(); ++col) {
            const double w = colunas[col].largura * mm / 10;
            const QString t = Grid->item(linha, col) ? Grid->item(linha, col)->text() : QString();
            // One millimetre of each column stays free as a gap. A 15 mm column gives its text 14
            // mm, and longer text is cut with an ellipsis instead of running into the next column.
            p.drawText(QRectF(x, y, w - mm, 5 * mm), Qt::AlignLeft | Qt::TextSingleLine,
                       p.fontMetrics().elidedText(t, Qt::ElideRight, int(w - mm)));
            x += w;
        }
        y += 5 * mm;
    }
    p.drawText(QPointF(0, y + 5 * mm), tr("Total: %1").arg(Grid->rowCount()));
}

// No print dialog is shown, so the job goes to the default printer. The orientation must be set
// before imprimir, which measures the page and starts painting.
void TF_ProcessarContabilizacaoInconsistencia::Imprime() {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    imprimir(impressora);
}

} // namespace reinf
