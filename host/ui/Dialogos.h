#pragma once
// Message boxes and modal windows of the library, in one place so that a test
// (or an unattended run) can answer them instead of a person.

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace reinf {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
enum TMsgDlgBtn { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Shows a message with the given buttons (a combination of TMsgDlgBtn) and
// returns the TModalResult of the button pressed.
int MessageDlg(const QString &texto, TMsgDlgType tipo, int botoes, QWidget *pai = nullptr);
// Shows a window modally and returns its result.
int ExecutarModal(QDialog *dialogo);

// What answers instead of the user: for a message box `dialogo` is null and
// `texto`, `tipo`, `botoes` describe it; for a modal window `dialogo` is the
// window (already laid out, not shown). Returns the modal result.
struct PedidoDialogo {
    QString texto;
    TMsgDlgType tipo = TMsgDlgType::mtInformation;
    int botoes = mbOK;
    QDialog *dialogo = nullptr;
};
using RespondedorDialogos = std::function<int(const PedidoDialogo &)>;
// Installs (or, with an empty function, removes) the responder; returns the old one.
RespondedorDialogos definirRespondedor(RespondedorDialogos r);

} // namespace reinf
