#pragma once
// The strip a long action of the detail screen shows while it runs: what is being
// done, which of how many, the time elapsed, and a "Parar" button that asks the
// action to stop at its next step. Each report lets the window paint and take the
// click on "Parar".

#include <QElapsedTimer>
#include <QFrame>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace reinf::ui {

class TDetalhesProgresso : public QFrame {
    Q_OBJECT
public:
    explicit TDetalhesProgresso(QWidget *parent = nullptr);

    // Shows the strip with the action's title; the clock starts.
    void iniciar(const QString &pTitulo);
    // What is being done now; `pTotal` 0 means unknown. Paints and handles the
    // pending events (among them a click on "Parar").
    void informar(const QString &pTexto, int pAtual, int pTotal);
    // Hides the strip.
    void terminar();

    bool pararPedido() const { return FPararPedido; }
    bool emAndamento() const { return FEmAndamento; }
    // "Parar" is offered only by the actions that can stop between two steps.
    void permitirParar(bool pPermitir);
    // Milliseconds since iniciar.
    qint64 decorrido() const { return FRelogio.isValid() ? FRelogio.elapsed() : 0; }

    QLabel *lblTitulo;
    QLabel *lblProgresso;
    QLabel *lblTempo;
    QProgressBar *pbProgresso;
    QPushButton *btnParar;

    void retraduzir();

signals:
    // Every report, after the texts changed (tests follow the action with it).
    void informado(const QString &texto, int atual, int total);

private:
    void atualizarTempo();
    QElapsedTimer FRelogio;
    bool FPararPedido = false;
    bool FEmAndamento = false;
    QString FTitulo;
};

// "1:05" for 65 000 ms; hours when there are any ("1:00:05").
QString textoTempoDecorrido(qint64 ms);

} // namespace reinf::ui
