/*
 * Draws reports one page at a time and shows, prints or exports them. Each report draws in its own
 * page units through desenharPagina, and the printer, the PDF and the screen image differ just in
 * the scale set on the painter. The listing takes its columns and row order from a grid in
 * CriaRelatorio, which must run before its pages are drawn, and reads the cell texts during
 * drawing. The preview dialog holds a viewer that renders the current page, and the viewer calls
 * back so that the page box and the status line follow it. The number box used for the page keeps
 * its value apart from its text and reads the text when focus leaves.
 */
#include "ui/framework/Relatorio.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "ui/framework/Formatos.h"
#include "ui/framework/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace reinf::ui {

// ---------------------------------------------------------------- TRelatorio

void TRelatorio::imprimir(QPrinter &impressora) {
    // Paper and orientation are set before the painter begins. Full page puts the origin at the
    // corner of the sheet, so the margins are those the report draws itself and are not added to
    // the printer's.
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(paisagem() ? QPageLayout::Landscape : QPageLayout::Portrait);
    impressora.setFullPage(true);
    const int total = paginas();
    // QPrinter answers 0 for both ends when no range was chosen. Of 5 pages, 0 to 0 becomes 1 to
    // 5, and 2 to 9 becomes 2 to 5.
    int de = impressora.fromPage(), ate = impressora.toPage();
    if (de <= 0)
        de = 1;
    if (ate <= 0 || ate > total)
        ate = total;
    QPainter p;
    if (!p.begin(&impressora))
        throw Erro(TF_Preview::tr("Não foi possível iniciar a impressão."));
    const QRectF pagina = impressora.pageLayout().fullRectPixels(impressora.resolution());
    // Printer pixels for each report unit: a sheet 7940 pixels wide for a page of 794 units gives
    // 10. One factor serves both directions, so proportions are kept.
    const double escala = pagina.width() / tamanhoPagina().width();
    for (int n = de; n <= ate; ++n) {
        // begin() already opened the first sheet; a newPage there would put out a blank one.
        if (n > de)
            impressora.newPage();
        // Saved and restored around each page, as scale() multiplies what is already set: the
        // second page would otherwise be drawn at the square of the factor.
        p.save();
        p.scale(escala, escala);
        desenharPagina(p, n);
        p.restore();
    }
    p.end();
}

// A new QPrinter has no page range, so imprimir writes the whole report. A file that cannot be
// opened comes back as the Erro thrown there.
void TRelatorio::imprimirPdf(const QString &arquivo) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arquivo);
    imprimir(impressora);
}

// Draws one page at the given scale. At 0.5, a page of 794 by 1123 units becomes an image of 397
// by 562 pixels.
QImage TRelatorio::imagemPagina(int pagina, double escala) {
    const QSizeF t = tamanhoPagina() * escala;
    QImage img(t.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the report draws no paper of its own.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(escala, escala);
    desenharPagina(p, pagina);
    return img;
}

// ---------------------------------------------------------------- frame

namespace {
void desenharRotulo(QPainter &p, const TRotulo &r) {
    if (!r.Enabled)
        return;
    QFont f(QStringLiteral("Arial"));
    // Points become units of 1/96 inch: 10 points give 13 and 14 give 19. A size in pixels follows
    // the painter's scale and not the device's resolution, so text keeps its proportion to the
    // page on screen and paper alike.
    f.setPixelSize(int(std::lround(r.TamanhoFonte * 96.0 / 72.0)));
    f.setBold(r.Negrito);
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetrics fm(f);
    // Text wider than its box is cut with an ellipsis instead of running into its neighbour.
    p.drawText(r.Geometria, int(r.Alinhamento),
               fm.elidedText(r.Texto, Qt::ElideRight, int(r.Geometria.width())));
}
} // namespace

// Creates the labels of the header and footer at their places on an upright page of 794 by 1123
// units. desenharMoldura adapts them to the actual page.
TF_Relatorio_Default5::TF_Relatorio_Default5() {
    auto novo = [this](const QString &t, QRectF g, Qt::Alignment a, int tam, bool negrito) {
        // FRotulos owns the labels. Each is allocated by itself, so the plain pointers kept in the
        // members stay valid when the vector grows.
        FRotulos.push_back(std::make_unique<TRotulo>(TRotulo{t, g, a, tam, negrito, true}));
        return FRotulos.back().get();
    };
    const double w = 794 - 2 * MARGEM;
    QRLabelTitulo = novo(
        QCoreApplication::translate("reinf::ui::TF_Relatorio_Default5", "Título do Relatório"),
        QRectF(MARGEM + 160, MARGEM + 8, w - 160, 30), Qt::AlignRight | Qt::AlignVCenter, 14, true);
    const double yRodape = 1123 - MARGEM - ALTURA_RODAPE + 8;
    QRLabelRodape =
        novo(QStringLiteral(" DRAVO - Sistemas Corporativos"), QRectF(MARGEM, yRodape, 260, 18),
             Qt::AlignLeft | Qt::AlignVCenter, 10, false);
    QRLabel5 =
        novo(QCoreApplication::translate("reinf::ui::TF_Relatorio_Default5", "Emissão:"),
             QRectF(MARGEM + 340, yRodape, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, 10, false);
    QRSysData1 = novo(QString(), QRectF(MARGEM + 400, yRodape, 175, 18),
                      Qt::AlignLeft | Qt::AlignVCenter, 10, false);
    QRLabel6 =
        novo(QCoreApplication::translate("reinf::ui::TF_Relatorio_Default5", "Página:"),
             QRectF(MARGEM + 580, yRodape, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, 10, false);
    QRSysData2 = novo(QString(), QRectF(MARGEM + 640, yRodape, 70, 18),
                      Qt::AlignLeft | Qt::AlignVCenter, 10, false);
}

// Loads the company's logo on the first frame drawn with LogoEnabled set. While the logo is off
// nothing is recorded, so turning it on later still loads it.
void TF_Relatorio_Default5::carregarLogo() {
    if (FLogoCarregado || !LogoEnabled)
        return;
    // Set before the attempt, so a failure is not repeated on each page.
    FLogoCarregado = true;
    try {
        if (DataModule_Library && DataModule_Library->Database1.Connected())
            if (auto logo = LogotipoEmpresa())
                Logo = *logo;
    } catch (...) {
        // the design-time image stays
    }
}

// Draws what all pages share. Positions are changed on copies of the labels, so drawing a page
// leaves their stored geometry alone; just the texts of the date and page number are written to
// the labels themselves.
void TF_Relatorio_Default5::desenharMoldura(QPainter &p, int pagina, int total) {
    carregarLogo();
    (void)total;
    const QSizeF t = tamanhoPagina();
    const double w = t.width() - 2 * MARGEM;
    // header
    if (LogoEnabled && !Logo.isNull())
        p.drawImage(QRectF(MARGEM, MARGEM, 150, ALTURA_CABECALHO - 10), Logo);
    TRotulo titulo = *QRLabelTitulo;
    // The title's width comes from the current page, so its right-aligned text reaches the margin
    // in landscape too.
    titulo.Geometria = QRectF(MARGEM + 160, MARGEM + 8, w - 160, 30);
    desenharRotulo(p, titulo);
    if (LinhaCabecalho) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(MARGEM, MARGEM + ALTURA_CABECALHO - 4),
                   QPointF(MARGEM + w, MARGEM + ALTURA_CABECALHO - 4));
    }
    // footer (the items keep their own positions: the landscape switch moves them)
    const double yRodape = t.height() - MARGEM - ALTURA_RODAPE + 8;
    // Emissao is a stored moment, not the time of drawing, so the pages agree with each other.
    QRSysData1->Texto = Emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QRSysData2->Texto = QString::number(pagina);
    if (LinhaRodape) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(MARGEM, yRodape - 4), QPointF(MARGEM + w, yRodape - 4));
    }
    for (TRotulo *r : {QRLabelRodape, QRLabel5, QRSysData1, QRLabel6, QRSysData2}) {
        TRotulo c = *r;
        // Height comes from the page, and the horizontal position from the label as it was placed
        // or shifted.
        c.Geometria.moveTop(yRodape);
        desenharRotulo(p, c);
    }
}

// ---------------------------------------------------------------- listing

TF_Listagem5::TF_Listagem5() {
    LinhaCabecalho = false;
    LinhaRodape = false;
}

// Lays out the grid's visible columns from left to right and records the row order. It returns
// false without a grid or a dataset. FGrade and FDs are kept as plain pointers and read again when
// pages are drawn, so both must outlive the report's use.
bool TF_Listagem5::CriaRelatorio(TGrade *grade) {
    FColunas.clear();
    FGrade = grade;
    FDs = grade ? grade->DataSet() : nullptr;
    if (!FDs)
        return false;
    double esquerda = 0;
    for (int c = 0; c < grade->ColumnCount(); ++c) {
        const TColunaGrade &col = grade->Coluna(c);
        if (!col.Visivel || grade->cabecalho()->isSectionHidden(c))
            continue;
        const int campo = grade->campoDaColuna(c);
        // The width on screen is taken as page units, so the user's column widths carry over to
        // paper; 20 is the least.
        const double largura = std::max(20, grade->vista()->columnWidth(c));
        Coluna nova;
        nova.colunaGrade = c;
        nova.campo = campo;
        nova.formato = col.Formato;
        nova.rotulo.Texto = grade->tituloColuna(c);
        nova.rotulo.Geometria = QRectF(esquerda, 0, largura, ALTURA_TITULOS);
        nova.rotulo.Negrito = true;
        nova.rotulo.TamanhoFonte = 8;
        bool numerico = false;
        // A column with no field behind it has a negative number; it has no type to ask for and is
        // aligned left.
        if (campo >= 0) {
            const TFieldType t = FDs->Fields(campo).DataType();
            numerico = t == TFieldType::ftInteger || t == TFieldType::ftFloat;
        }
        nova.rotulo.Alinhamento = (numerico ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // The first column that does not fit turns the whole report to landscape and shifts the
        // right-hand footer items once; FPaisagem then stays set, so they are not moved again. Say
        // the band were 700 wide upright and 1000 on its side: columns of 400 and 400 turn the
        // page and both fit.
        if (esquerda + largura > larguraBanda() && !FPaisagem) {
            FPaisagem = true;
            for (TRotulo *r : {QRLabel5, QRSysData1, QRLabel6, QRSysData2})
                r->Geometria.translate(DESLOCAMENTO_PAISAGEM, 0);
        }
        // The width is asked for again because the orientation may just have changed. The loop
        // goes on after a column is left out, so a narrower one further on can still take the
        // room: in a band of 1000 with 800 used, 300 is skipped and a following 150 is printed.
        if (esquerda + largura > larguraBanda())
            continue; // does not fit even in landscape: left out
        FColunas.push_back(nova);
        esquerda += largura;
    }
    // rows in the order the grid shows them
    FLinhas.clear();
    TModeloDados *m = grade->modelo();
    // Without grouping the rows go in data order. With it the top-level rows are groups, and only
    // their children are collected, each turned back into its data row. The group rows themselves
    // are not printed.
    if (m->agrupamento() < 0) {
        for (int r = 0; r < FDs->RecordCount(); ++r)
            FLinhas.push_back(r);
    } else {
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex pai = m->index(g, 0);
            for (int r = 0; r < m->rowCount(pai); ++r)
                FLinhas.push_back(m->linhaDados(m->index(r, 0, pai)));
        }
    }
    return true;
}

// Rows that fit between the title band and the footer. At least one is returned, as paginas
// divides by this.
int TF_Listagem5::linhasPorPagina() const {
    const double util =
        tamanhoPagina().height() - 2 * MARGEM - ALTURA_CABECALHO - ALTURA_TITULOS - ALTURA_RODAPE;
    return std::max(1, int(util / ALTURA_DETALHE));
}

int TF_Listagem5::paginas() {
    const int n = int(FLinhas.size());
    // Rounds up: 45 rows at 20 to a page give 64 / 20, that is 3 pages. With no rows it still
    // answers 1, so an empty listing prints its frame and titles.
    return std::max(1, (n + linhasPorPagina() - 1) / linhasPorPagina());
}

// Draws the frame, the title band and the slice of FLinhas that belongs to this page. Pages count
// from 1.
void TF_Listagem5::desenharPagina(QPainter &p, int pagina) {
    desenharMoldura(p, pagina, paginas());
    double y = MARGEM + ALTURA_CABECALHO;
    // column titles on silver
    p.fillRect(QRectF(MARGEM, y, larguraBanda(), ALTURA_TITULOS), QColor(192, 192, 192));
    for (const Coluna &c : FColunas) {
        TRotulo r = c.rotulo;
        // Two units are left free on each side, so neighbouring texts do not touch. The stored
        // left edge is relative to the band, hence the margin added here.
        r.Geometria = QRectF(MARGEM + c.rotulo.Geometria.left() + 2, y,
                             c.rotulo.Geometria.width() - 4, ALTURA_TITULOS);
        desenharRotulo(p, r);
    }
    y += ALTURA_TITULOS;
    const int porPagina = linhasPorPagina();
    // With 20 rows to a page, page 3 starts at index 40 and ends at 59, or earlier when the rows
    // run out.
    const int inicio = (pagina - 1) * porPagina;
    for (int i = inicio; i < int(FLinhas.size()) && i < inicio + porPagina;
         ++i, y += ALTURA_DETALHE) {
        const int linha = FLinhas[size_t(i)];
        for (const Coluna &c : FColunas) {
            // A column without a field keeps its title and leaves its cells blank.
            if (c.campo < 0)
                continue;
            // Copied from the title so that the cells keep its font size and alignment; just the
            // bold is dropped.
            TRotulo r = c.rotulo;
            r.Negrito = false;
            QString texto = FDs->textoExibicao(linha, c.campo);
            // When the grid is there its own display text is used, so paper and screen show the
            // same. A mark column prints X for a checked row and nothing for the others.
            if (FGrade && c.colunaGrade >= 0) {
                const QModelIndex idx = FGrade->modelo()->indiceDaLinha(linha, c.colunaGrade);
                texto = FGrade->modelo()->data(idx, Qt::DisplayRole).toString();
                if (FGrade->Coluna(c.colunaGrade).Marca)
                    texto = FGrade->modelo()->data(idx, Qt::CheckStateRole).toInt() == Qt::Checked
                                ? QStringLiteral("X")
                                : QString();
            }
            r.Texto = texto;
            r.Geometria = QRectF(MARGEM + c.rotulo.Geometria.left() + 2, y,
                                 c.rotulo.Geometria.width() - 4, ALTURA_DETALHE);
            desenharRotulo(p, r);
        }
    }
}

// ---------------------------------------------------------------- viewer

class TVisualizador : public QScrollArea {
public:
    // A scroll area around one label that holds the rendered page. setWidget hands the label over
    // to the scroll area. The viewer does not own the report, and the two callbacks are optional.
    explicit TVisualizador(QWidget *parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("ppViewer1"));
        FImagem = new QLabel(this);
        FImagem->setAlignment(Qt::AlignCenter);
        setWidget(FImagem);
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setBackgroundRole(QPalette::Dark);
    }
    TRelatorio *relatorio = nullptr;
    int pagina = 1;
    enum class Modo { LarguraPagina, PaginaInteira, Percentual } modo = Modo::LarguraPagina;
    double percentual = 1.0;
    int espacoMorto = 30;
    std::function<void()> aoMudarPagina;
    std::function<void(const QString &)> aoMudarStatus;

    int total() const { return relatorio ? relatorio->paginas() : 0; }
    // Factor from page units to screen pixels. With a page of 794 by 1123 and a viewport of 824 by
    // 592, 794 by 562 remain after the dead space: fitting the width gives 1.0, fitting the whole
    // page the smaller of 1.0 and 0.5. The floor of 50 keeps the factor positive in a tiny window.
    double zoom() const {
        if (!relatorio)
            return 1;
        const QSizeF t = relatorio->tamanhoPagina();
        const double wDisp = std::max(50, viewport()->width() - espacoMorto);
        const double hDisp = std::max(50, viewport()->height() - espacoMorto);
        switch (modo) {
        case Modo::LarguraPagina:
            return wDisp / t.width();
        case Modo::PaginaInteira:
            return std::min(wDisp / t.width(), hDisp / t.height());
        default:
            return percentual;
        }
    }
    // Renders the current page again and tells the dialog. Changes of page, zoom or size come
    // through here; the page number is clamped first, so a report with fewer pages than the one
    // before cannot be asked for a page it lacks.
    void mostrar() {
        if (!relatorio)
            return;
        pagina = std::clamp(pagina, 1, std::max(1, total()));
        if (aoMudarStatus)
            aoMudarStatus(TF_Preview::tr("Gerando página %1...").arg(pagina));
        FImagem->setPixmap(QPixmap::fromImage(relatorio->imagemPagina(pagina, zoom())));
        FImagem->adjustSize();
        if (aoMudarStatus)
            aoMudarStatus(QStringLiteral("Página %1 de %2").arg(pagina).arg(total()));
        if (aoMudarPagina)
            aoMudarPagina();
    }
    void irPara(int p) {
        pagina = p;
        mostrar();
    }
    QScrollBar *vbar() const { return verticalScrollBar(); }

protected:
    void resizeEvent(QResizeEvent *e) override {
        QScrollArea::resizeEvent(e);
        // Both fitting modes depend on the viewport's size; a fixed percentage does not and needs
        // no new image.
        if (relatorio && modo != Modo::Percentual)
            mostrar();
    }

private:
    QLabel *FImagem;
};

// ---------------------------------------------------------------- TNumEdit

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent) {
    mostrar(false);
}

// Changes the value without checking the range, which is tested when focus leaves. The text
// follows in the form that suits the current focus.
void TNumEdit::setValue(double v) {
    FValue = v;
    mostrar(hasFocus());
}

void TNumEdit::setDecimals(int d) {
    FDecimals = std::max(0, d);
    mostrar(hasFocus());
}

// The resting form, in Brazilian notation: 1234.5 with two decimals reads 1.234,50, or 1234,50
// when ShowSeparator is off.
QString TNumEdit::textoExibido() const {
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QLocale l = br;
    if (!ShowSeparator)
        l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(FValue, 'f', FDecimals);
}

// The box has two forms: while it is edited the number stands without thousands separators and
// fully selected, so typing replaces it; at rest it is formatted and aligned as configured.
void TNumEdit::mostrar(bool focado) {
    if (focado) {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setText(QString::number(FValue, 'f', FDecimals).replace('.', ','));
        selectAll();
    } else {
        setAlignment(AlignmentValor | Qt::AlignVCenter);
        setText(textoExibido());
    }
}

// The reverse of mostrar. Dots are removed first as thousands separators, and then the comma
// becomes the decimal point: 1.234,50 is read as 1234.5. In the other order the decimal point
// would be removed too. Empty or unreadable text counts as 0.
void TNumEdit::lerTexto() {
    QString t = text().trimmed();
    t.remove('.');
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    FValue = ok ? v : 0;
}

// Filters typed characters so that the text stays a number with at most FDecimals decimals. What
// it does not settle itself goes on to QLineEdit.
void TNumEdit::keyPressEvent(QKeyEvent *e) {
    const QString t = e->text();
    const QChar sep = ',';
    // Editing keys and shortcuts pass untouched. The test for empty text comes first because t[0]
    // is read in the same condition.
    if (t.isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        t[0].category() == QChar::Other_Control) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar c = t[0];
    QString atual = text();
    int pos = cursorPosition();
    // Comma and dot both mean the decimal separator, so either key of the keyboard works.
    if (c == ',' || c == '.') {
        if (FDecimals <= 0) {
            Beep();
            return;
        }
        const int ja = int(atual.indexOf(sep));
        if (ja >= 0) {
            // There is already one, so the key just moves the caret behind it.
            setCursorPosition(ja + 1);
            return;
        }
        // the digits after the caret are cut to the decimals allowed
        QString depois = atual.mid(pos).left(FDecimals);
        setText(atual.left(pos) + sep + depois);
        setCursorPosition(pos + 1);
        return;
    }
    // Minus switches the sign wherever the caret is, and the caret moves with its digit: 12
    // becomes -12, and a second press gives 12 again.
    if (c == '-') {
        const bool neg = atual.startsWith('-');
        setText(neg ? atual.mid(1) : '-' + atual);
        setCursorPosition(std::max(0, pos + (neg ? -1 : 1)));
        return;
    }
    if (!c.isDigit()) {
        Beep();
        return;
    }
    // A digit before the sign would give something like 5-12. With a selection the key replaces
    // text, so it is let through.
    if (atual.startsWith('-') && pos == 0 && !hasSelectedText()) {
        Beep();
        return;
    }
    const int iSep = int(atual.indexOf(sep));
    if (iSep >= 0 && pos > iSep && !hasSelectedText()) {
        // With the decimals full, a digit at the end is refused. Further in it pushes the last one
        // out: in 1,25 with the caret before the 5, typing 9 gives 1,29.
        const int decimais = int(atual.size()) - iSep - 1;
        if (decimais >= FDecimals) {
            if (pos >= int(atual.size())) {
                Beep();
                return;
            }
            // typed in between: replaces the last decimal
            atual.chop(1);
            atual.insert(pos, c);
            setText(atual);
            setCursorPosition(pos + 1);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TNumEdit::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    mostrar(true);
}

void TNumEdit::focusOutEvent(QFocusEvent *e) {
    // The text is read before anything rewrites it; mostrar would otherwise show the old value
    // again.
    lerTexto();
    QLineEdit::focusOutEvent(e);
    // Both limits at 0 mean that there is no range.
    const bool faixa = !(MinValue == 0 && MaxValue == 0);
    if (faixa && (FValue < MinValue || FValue > MaxValue)) {
        if (OnOutOfRange)
            OnOutOfRange(*this);
        else
            Beep();
        // An out-of-range value takes the focus back and skips the resting form, so the user stays
        // in the box until the number is accepted.
        setFocus();
        selectAll();
        return;
    }
    mostrar(false);
}

// ---------------------------------------------------------------- preview

TF_Preview::TF_Preview(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    setModal(true);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto botao = [&](const char *nome, const QString &texto, const char *hint,
                     QStyle::StandardPixmap g) {
        auto *b = new QToolButton(barra);
        b->setObjectName(QString::fromUtf8(nome));
        b->setText(texto);
        b->setToolTip(tr(hint));
        b->setIcon(style()->standardIcon(g));
        b->setToolButtonStyle(texto.isEmpty() ? Qt::ToolButtonIconOnly
                                              : Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        barra->addWidget(b);
        return b;
    };
    B_Sair =
        botao("B_Sair", tr("&Sair"), QT_TR_NOOP("Fechar a janela"), QStyle::SP_DialogCloseButton);
    B_Imprime = botao("B_Imprime", tr("&Imprime"), QT_TR_NOOP("Imprimir o relatório"),
                      QStyle::SP_DialogSaveButton);
    barra->addSeparator();
    SpeedButton3 =
        botao("SpeedButton3", {}, QT_TR_NOOP("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 =
        botao("SpeedButton4", {}, QT_TR_NOOP("Página anterior"), QStyle::SP_MediaSeekBackward);
    barra->addWidget(new QLabel(tr(" Paginação "), barra));
    NumEdit1 = new TNumEdit(barra);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    // A page number has no decimals, so the box refuses comma and dot.
    NumEdit1->setDecimals(0);
    NumEdit1->AlignmentValor = Qt::AlignHCenter;
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setFixedWidth(70);
    barra->addWidget(NumEdit1);
    SpeedButton5 =
        botao("SpeedButton5", {}, QT_TR_NOOP("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 =
        botao("SpeedButton6", {}, QT_TR_NOOP("Última página"), QStyle::SP_MediaSkipForward);
    barra->addSeparator();
    barra->addWidget(new QLabel(tr(" Zoom "), barra));
    AdrockComboBox1 = new QComboBox(barra);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    // aplicarZoom knows the first three by position and reads the others as a number followed by
    // %. Another percentage can be added at the end, but the first three must keep their places.
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"),
                               "10%", "25%", "50%", "75%", "100%", "150%"});
    barra->addWidget(AdrockComboBox1);
    lay->addWidget(barra);
    ppViewer1 = new TVisualizador(this);
    lay->addWidget(ppViewer1, 1);
    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    lay->addWidget(L_Status);

    // These close the circle: whatever makes the viewer draw also updates the page box and the
    // status line.
    ppViewer1->aoMudarPagina = [this] { atualizarPagina(); };
    ppViewer1->aoMudarStatus = [this](const QString &s) { L_Status->setText(s); };
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::close);
    connect(B_Imprime, &QToolButton::clicked, this, [this] { imprimir(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { irParaPagina(1); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { irParaPagina(paginaAtual() - 1); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { irParaPagina(paginaAtual() + 1); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { irParaPagina(totalPaginas()); });
    // activated comes from the user's choice alone, so setting the index in code does not draw the
    // page again.
    connect(AdrockComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        aplicarZoom(i);
        NumEdit1->setFocus();
    });
    NumEdit1->installEventFilter(this);
    auto atalho = [this](QKeySequence k, std::function<void()> f) {
        auto *a = new QAction(this);
        a->setShortcut(k);
        addAction(a);
        connect(a, &QAction::triggered, this, f);
    };
    atalho(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { imprimir(); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { NumEdit1->setFocus(); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { AdrockComboBox1->setFocus(); });
}

TF_Preview::~TF_Preview() = default;

// Ties a report to the dialog and starts from page 1 at page width. The report is not owned and
// must live for as long as it is shown. The viewer's state is set before mostrar, so the page is
// rendered once.
void TF_Preview::anexar(TRelatorio *Report) {
    FRelatorio = Report;
    ppViewer1->relatorio = Report;
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
    ppViewer1->modo = TVisualizador::Modo::LarguraPagina;
    ppViewer1->pagina = 1;
    ppViewer1->mostrar();
}

// The first page is prepared before the window appears. The call returns when the dialog is
// closed.
void TF_Preview::Execute(TRelatorio *Report) {
    anexar(Report);
    showMaximized();
    exec();
}

void TF_Preview::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    AdrockComboBox1->setCurrentIndex(0);
    // Cleared so that the first focus on the page box after showing draws the page again.
    Executed = false;
}

int TF_Preview::paginaAtual() const {
    return ppViewer1->pagina;
}
int TF_Preview::totalPaginas() const {
    return ppViewer1->total();
}
double TF_Preview::zoom() const {
    return ppViewer1->zoom();
}

void TF_Preview::irParaPagina(int pagina) {
    if (!FRelatorio)
        return;
    // Callers may pass any number: of 5 pages, 0 goes to page 1 and 12 to page 5. The previous and
    // next buttons rely on this at both ends.
    ppViewer1->irPara(std::clamp(pagina, 1, std::max(1, totalPaginas())));
}

// Called back by the viewer after each drawing. It sets just the number in the box, which does not
// ask for a page, so there is no loop.
void TF_Preview::atualizarPagina() {
    NumEdit1->setValue(ppViewer1->pagina);
}

void TF_Preview::aplicarZoom(int i) {
    const QString t = AdrockComboBox1->itemText(i);
    if (i == 0)
        ppViewer1->modo = TVisualizador::Modo::LarguraPagina;
    else if (i == 1)
        ppViewer1->modo = TVisualizador::Modo::PaginaInteira;
    else {
        ppViewer1->modo = TVisualizador::Modo::Percentual;
        // Position 2 has a translated caption without a number, so its factor is fixed here; "75%"
        // is read as 75 and gives 0.75.
        ppViewer1->percentual = i == 2 ? 1.0 : QString(t).remove('%').toDouble() / 100.0;
    }
    ppViewer1->mostrar();
}

// With arquivoPdf set the report goes straight to that file and no dialog opens. Otherwise the
// print dialog writes the chosen range into the printer, where TRelatorio::imprimir reads it.
// Errors of both ways end in an error box.
void TF_Preview::imprimir() {
    if (!FRelatorio)
        return;
    try {
        if (!arquivoPdf.isEmpty()) {
            FRelatorio->imprimirPdf(arquivoPdf);
            return;
        }
        QPrinter impressora(QPrinter::HighResolution);
        QPrintDialog dialogo(&impressora, this);
        dialogo.setMinMax(1, totalPaginas());
        if (dialogo.exec() == QDialog::Accepted)
            FRelatorio->imprimir(impressora);
    } catch (const std::exception &e) {
        mostrarErro(e, this);
    }
}

// Handles the keys of the page box before the box sees them. A key answered with true does not
// reach it, so arrows, Home and End move the page and not the caret.
bool TF_Preview::eventFilter(QObject *o, QEvent *e) {
    if (o == NumEdit1 && e->type() == QEvent::FocusIn && !Executed) {
        Executed = true; // the report is generated for the page box
        ppViewer1->mostrar();
    }
    if (o == NumEdit1 && e->type() == QEvent::FocusOut)
        irParaPagina(int(std::lround(NumEdit1->Value())));
    if (o == NumEdit1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        QScrollBar *v = ppViewer1->vbar();
        // At least 1, so a key still scrolls if the bar's step is 0.
        const int passo = std::max(1, v->singleStep());
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The typed text is read directly, since the box updates its value when focus leaves
            // and Enter keeps the focus. Empty text gives 0, which irParaPagina turns into page 1.
            QString t = NumEdit1->text();
            t.remove('.');
            irParaPagina(t.toInt());
            NumEdit1->selectAll();
            return true;
        }
        case Qt::Key_PageUp:
            // At the top of a page the key goes on to the previous one and shows its bottom, so
            // reading backwards is continuous. Elsewhere, and at the top of page 1, it scrolls ten
            // steps, and the scroll bar itself stops at its ends.
            if (v->value() <= v->minimum() && paginaAtual() > 1) {
                irParaPagina(paginaAtual() - 1);
                v->setValue(v->maximum());
            } else
                v->setValue(v->value() - 10 * passo);
            return true;
        case Qt::Key_PageDown:
            // The mirror case: from the bottom of a page to the top of the next. On the last page
            // it just scrolls.
            if (v->value() >= v->maximum() && paginaAtual() < totalPaginas()) {
                irParaPagina(paginaAtual() + 1);
                v->setValue(v->minimum());
            } else
                v->setValue(v->value() + 10 * passo);
            return true;
        case Qt::Key_Home:
            // With Ctrl the key moves through the report, without it within the page shown; End
            // works the same way.
            if (ctrl)
                irParaPagina(1);
            else
                v->setValue(v->minimum());
            return true;
        case Qt::Key_End:
            if (ctrl)
                irParaPagina(totalPaginas());
            else
                v->setValue(v->maximum());
            return true;
        case Qt::Key_Up:
            v->setValue(v->value() - passo);
            return true;
        case Qt::Key_Down:
            v->setValue(v->value() + passo);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            QScrollBar *h = ppViewer1->horizontalScrollBar();
            // One step sideways, negative for Left; it has an effect when the page is wider than
            // the viewer.
            h->setValue(h->value() +
                        (k->key() == Qt::Key_Left ? -1 : 1) * std::max(1, h->singleStep()));
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The dialog lives on the stack and Execute blocks, so the listing, and the grid and dataset it
// reads from, need to last just until this returns.
void TF_Listagem5::Preview(QWidget *pai) {
    TF_Preview p(pai);
    p.Execute(this);
}

} // namespace reinf::ui
