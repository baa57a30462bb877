/*
 * Shows message boxes and modal dialogs, or passes the request to an installed responder and
 * returns its answer. Both entry points check the one shared responder first, so with it in place
 * no window opens here and the call does not wait for a user.
 */
#include "host/ui/Dialogos.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace reinf {

namespace {
// Being local to the function, the responder is created on first use, whatever the order in which
// globals are initialised.
RespondedorDialogos &respondedor() {
    static RespondedorDialogos r;
    return r;
}
} // namespace

// After the swap `r` holds the previous responder, which the caller can keep and install again
// later.
RespondedorDialogos definirRespondedor(RespondedorDialogos r) {
    std::swap(respondedor(), r);
    return r;
}

int MessageDlg(const QString &texto, TMsgDlgType tipo, int botoes, QWidget *pai) {
    if (respondedor())
        return respondedor()(PedidoDialogo{texto, tipo, botoes, nullptr});
    QMessageBox box(pai);
    switch (tipo) {
    case TMsgDlgType::mtWarning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QObject::tr("Aviso"));
        break;
    case TMsgDlgType::mtError:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QObject::tr("Erro"));
        break;
    case TMsgDlgType::mtConfirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QObject::tr("Confirmação"));
        break;
    default:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QObject::tr("Informação"));
    }
    box.setText(texto);
    struct Botao {
        int bit;
        QString rotulo;
        QMessageBox::ButtonRole papel;
        int resultado;
    };
    const Botao todos[] = {{mbYes, QObject::tr("&Sim"), QMessageBox::YesRole, mrYes},
                           {mbNo, QObject::tr("&Não"), QMessageBox::NoRole, mrNo},
                           {mbOK, QObject::tr("&OK"), QMessageBox::AcceptRole, mrOk},
                           {mbCancel, QObject::tr("&Cancelar"), QMessageBox::RejectRole, mrCancel}};
    std::vector<std::pair<QAbstractButton *, int>> criados;
    for (const Botao &b : todos)
        if (botoes & b.bit)
            criados.emplace_back(box.addButton(b.rotulo, b.papel), b.resultado);
    // A mask without a known button, such as 0, still gets an OK to close the box with.
    if (criados.empty())
        criados.emplace_back(box.addButton(QObject::tr("&OK"), QMessageBox::AcceptRole), mrOk);
    box.exec();
    for (auto &[botao, resultado] : criados)
        if (box.clickedButton() == botao)
            return resultado;
    // Reached when no created button was the one clicked. The least committing choice offered
    // wins: mbYes | mbNo (3) gives mrNo, and mbOK alone gives mrOk.
    return (botoes & mbCancel) ? mrCancel : (botoes & mbNo) ? mrNo : mrOk;
}

int ExecutarModal(QDialog *dialogo) {
    if (respondedor()) {
        // The dialog is never shown on this path, so its style has to be applied explicitly before
        // the responder looks at it.
        dialogo->ensurePolished();
        return respondedor()(
            PedidoDialogo{dialogo->windowTitle(), TMsgDlgType::mtInformation, mbOK, dialogo});
    }
    return dialogo->exec();
}

} // namespace reinf
