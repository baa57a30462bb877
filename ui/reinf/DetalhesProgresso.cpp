/*
 * Runs a progress strip for an action that works on the GUI thread: iniciar() shows it, informar()
 * reports each step and terminar() hides it. There is no thread or timer, so painting, clicks and
 * the elapsed time advance only when these calls process events. "Parar" merely raises a flag,
 * which the action must poll through pararPedido().
 */
#include "ui/reinf/DetalhesProgresso.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace reinf::ui {

// Fractions of a second are dropped and negative input counts as 0. 3 725 999 ms is 3725 s, so h =
// 1, m = 62 % 60 = 2 and seg = 5, giving "1:02:05"; hours do not wrap at 24.
QString textoTempoDecorrido(qint64 ms) {
    const qint64 s = std::max<qint64>(ms, 0) / 1000;
    const qint64 h = s / 3600, m = (s / 60) % 60, seg = s % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(seg, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(seg, 2, 10, QLatin1Char('0'));
}

TDetalhesProgresso::TDetalhesProgresso(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlProgresso"));
    setFrameShape(QFrame::StyledPanel);
    // Without it a child widget does not fill its background with the palette colour set below.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(p);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblProgressoTitulo"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    lblTitulo->setFont(f);
    lblProgresso = new QLabel(this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    lblTempo = new QLabel(this);
    lblTempo->setObjectName(QStringLiteral("lblTempoDecorrido"));
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setTextVisible(true);
    btnParar = new QPushButton(this);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    // Disabling the button acknowledges the click; nothing is interrupted here.
    connect(btnParar, &QPushButton::clicked, this, [this] {
        FPararPedido = true;
        btnParar->setEnabled(false);
        lblProgresso->setText(tr("Parando antes do próximo envio..."));
    });

    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(lblTitulo);
    linha1->addStretch();
    linha1->addWidget(lblTempo);
    auto *linha2 = new QHBoxLayout;
    linha2->addWidget(pbProgresso, 1);
    linha2->addWidget(btnParar);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(8, 4, 8, 4);
    l->addLayout(linha1);
    l->addWidget(lblProgresso);
    l->addLayout(linha2);
    retraduzir();
    // Hidden explicitly, so showing the parent does not show the strip before iniciar().
    hide();
}

void TDetalhesProgresso::retraduzir() {
    btnParar->setText(tr("Parar"));
    btnParar->setToolTip(tr("Interrompe o envio antes do próximo evento ou lote; o que já foi "
                            "enviado continua registrado e o próximo envio continua a partir "
                            "dele"));
    // The title and step text come from the caller and are not translated again; the next
    // iniciar() rewrites an idle strip's time.
    if (FEmAndamento)
        atualizarTempo();
}

// Clears a stop request left by the previous action before any event is processed, otherwise the
// new one would stop at once.
void TDetalhesProgresso::iniciar(const QString &pTitulo) {
    FTitulo = pTitulo;
    FPararPedido = false;
    FEmAndamento = true;
    FRelogio.start();
    lblTitulo->setText(pTitulo);
    lblProgresso->clear();
    // A 0 to 0 range makes the bar a busy indicator until a total is known.
    pbProgresso->setRange(0, 0);
    btnParar->setEnabled(true);
    atualizarTempo();
    show();
    QApplication::processEvents();
}

void TDetalhesProgresso::informar(const QString &pTexto, int pAtual, int pTotal) {
    // Keeps the "Parando" notice on screen once a stop was asked for.
    if (!FPararPedido)
        lblProgresso->setText(pTexto);
    if (pTotal > 0) {
        pbProgresso->setRange(0, pTotal);
        // Clamped so that step 7 of 5 shows as 5; the pTotal > 0 test keeps the bounds in order.
        pbProgresso->setValue(std::clamp(pAtual, 0, pTotal));
    } else {
        pbProgresso->setRange(0, 0);
    }
    atualizarTempo();
    emit informado(pTexto, pAtual, pTotal);
    // A click on "Parar" is handled here, so pararPedido() is worth testing right after this call.
    // Other pending events run too, in the middle of the action.
    QApplication::processEvents();
}

// The stop flag is kept until the next iniciar(), so the action can still read it afterwards.
void TDetalhesProgresso::terminar() {
    FEmAndamento = false;
    hide();
}

// iniciar() does not reset this, so the choice carries over to the next action.
void TDetalhesProgresso::permitirParar(bool pPermitir) {
    btnParar->setVisible(pPermitir);
}

void TDetalhesProgresso::atualizarTempo() {
    lblTempo->setText(tr("Tempo decorrido: %1").arg(textoTempoDecorrido(decorrido())));
}

} // namespace reinf::ui
