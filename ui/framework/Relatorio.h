#pragma once
// Reports drawn with QPainter: the standard page frame (logo, title, footer with
// the print date and page number), the conference listing built from a grid,
// and the preview window with paging, zoom and print.
//
// Report coordinates are pixels of 96 per inch (A4 portrait: 794 x 1123), as the
// band heights and widths of the frame are given in them.

#include "ui/framework/Grade.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <memory>

class QPrinter;
class QPainter;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace reinf::ui {

// A report page by page.
class TRelatorio {
public:
    virtual ~TRelatorio() = default;
    virtual int paginas() = 0;
    // Draws page `pagina` (1-based) in report coordinates.
    virtual void desenharPagina(QPainter &p, int pagina) = 0;
    virtual bool paisagem() const { return false; }
    QSizeF tamanhoPagina() const { return paisagem() ? QSizeF(1123, 794) : QSizeF(794, 1123); }
    // Renders to a printer (page range of the printer honoured) or a PDF file.
    void imprimir(QPrinter &impressora);
    void imprimirPdf(const QString &arquivo);
    // One page as an image at the given scale (1 = 96 dpi).
    QImage imagemPagina(int pagina, double escala);
};

// A text of a band.
struct TRotulo {
    QString Texto;
    QRectF Geometria;
    Qt::Alignment Alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    int TamanhoFonte = 10;
    bool Negrito = false;
    bool Enabled = true;
};

// The page frame: A4 portrait, 10 mm margins, header with logo and title, footer.
class TF_Relatorio_Default5 : public TRelatorio {
public:
    TF_Relatorio_Default5();
    static constexpr double MARGEM = 37.8; // 10 mm

    QString ReportTitle = QStringLiteral("Visualização");
    TRotulo *QRLabelTitulo;                                 // "Título do Relatório"
    TRotulo *QRLabelRodape;                                 // " DRAVO - Sistemas Corporativos"
    TRotulo *QRLabel5, *QRSysData1, *QRLabel6, *QRSysData2; // "Emissão:", date, "Página:", number
    bool LogoEnabled = true;
    QImage Logo; // the design-time image
    bool LinhaCabecalho = true, LinhaRodape = true;
    QDateTime Emissao = QDateTime::currentDateTime();

    bool paisagem() const override { return FPaisagem; }
    void setPaisagem(bool p) { FPaisagem = p; }
    double larguraBanda() const { return tamanhoPagina().width() - 2 * MARGEM; }
    static constexpr double ALTURA_CABECALHO = 60, ALTURA_RODAPE = 30;

protected:
    void desenharMoldura(QPainter &p, int pagina, int total);
    // Once, before the first page is drawn: the company's logo.
    void carregarLogo();
    std::vector<std::unique_ptr<TRotulo>> FRotulos;
    bool FPaisagem = false;
    bool FLogoCarregado = false;
};

// The conference listing of a list screen, generated from its grid.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    static constexpr double ALTURA_TITULOS = 20, ALTURA_DETALHE = 17;
    static constexpr double DESLOCAMENTO_PAISAGEM = 328;

    // Builds the listing from the grid's columns; false when the grid has no
    // dataset.
    bool CriaRelatorio(TGrade *grade);

    struct Coluna {
        TRotulo rotulo;
        int campo = -1;
        int colunaGrade = -1;
        QString formato;
    };
    const std::vector<Coluna> &colunas() const { return FColunas; }

    int paginas() override;
    void desenharPagina(QPainter &p, int pagina) override;
    int linhasPorPagina() const;
    // Shows the report engine's preview modally.
    void Preview(QWidget *pai = nullptr);

private:
    QPointer<TGrade> FGrade;
    TQueryEditavel *FDs = nullptr;
    std::vector<Coluna> FColunas;
    std::vector<int> FLinhas; // dataset rows in grid order
};

// The numeric edit box of the preview's page number (and of any screen).
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);
    double Value() const { return FValue; }
    void setValue(double v);
    int Decimals() const { return FDecimals; }
    void setDecimals(int d);
    Qt::Alignment AlignmentValor = Qt::AlignRight;
    bool ShowSeparator = true;
    double MinValue = 0, MaxValue = 0;
    std::function<void(TNumEdit &)> OnOutOfRange;
    QString textoExibido() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void lerTexto();
    void mostrar(bool focado);
    double FValue = 0;
    int FDecimals = 2;
};

class TVisualizador;

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    // Attaches the report and shows the window modally.
    void Execute(TRelatorio *Report);
    // Attaches without showing (tests and Execute).
    void anexar(TRelatorio *Report);

    TVisualizador *ppViewer1;
    QLabel *L_Status;
    QToolButton *B_Sair, *B_Imprime, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6;
    TNumEdit *NumEdit1;
    QComboBox *AdrockComboBox1;
    bool Executed = false;

    int paginaAtual() const;
    int totalPaginas() const;
    void irParaPagina(int pagina);
    double zoom() const; // 1 = 100 %
    // Printing: the dialog, or a PDF file when `arquivoPdf` is set (tests).
    QString arquivoPdf;
    void imprimir();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void atualizarPagina();
    void aplicarZoom(int indice);
    TRelatorio *FRelatorio = nullptr;
};

} // namespace reinf::ui
