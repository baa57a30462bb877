#pragma once
// Message boxes of the forms: information, warning, confirmation and error with
// OK / Yes / No / Cancel buttons. Tests install a responder that answers instead
// of the user, so that no modal box ever waits for a click.

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <optional>

class QWidget;

namespace reinf::ui {

enum class TMsgDlgType { mtInformation, mtWarning, mtConfirmation, mtError };

// Buttons (combinable) and answers.
enum TMsgDlgBtn : int { mbOK = 1, mbYes = 2, mbNo = 4, mbCancel = 8 };
enum class TModalResult { mrNone, mrOk, mrYes, mrNo, mrCancel };

// One message box as shown (kept for tests).
struct TMensagemMostrada {
    QString texto;
    TMsgDlgType tipo;
    int botoes;
    QString titulo = {}; // the box's own caption ("" when it has the type's one)
};

// Shows the box modally and returns the button pressed; closing the box without
// a button counts as Cancel (or No when there is no Cancel, OK when only OK).
TModalResult MessageDlg(const QString &texto, TMsgDlgType tipo, int botoes, QWidget *pai = nullptr);
// The same box with its own window title and, for some buttons, captions of
// their own (for example mbYes shown as "Salvar"); the answer is still the
// button's TModalResult, and the tests' responder answers it the same way.
TModalResult MessageDlg(const QString &texto, TMsgDlgType tipo, int botoes, const QString &titulo,
                        const std::map<int, QString> &rotulos, QWidget *pai = nullptr);

// Instead of showing a box, the responder is called and its answer returned.
using TRespostaMensagem = std::function<TModalResult(const TMensagemMostrada &)>;
void definirRespostaMensagens(TRespostaMensagem resposta);
// Removes the responder: boxes are shown again.
void limparRespostaMensagens();
// The responder installed (empty when the boxes are shown).
TRespostaMensagem respostaMensagens();

// A masked box asking a secret (the PIN of an A3 token): what was typed, or nothing
// when the box was cancelled. The secret is never kept by the box. Tests install a
// responder that answers instead of the user, told the box's caption and text.
struct TPedidoSegredo {
    QString titulo;
    QString texto;
};
std::optional<QByteArray> PedirSegredo(const QString &titulo, const QString &texto,
                                       QWidget *pai = nullptr);
using TRespostaSegredo = std::function<std::optional<QByteArray>(const TPedidoSegredo &)>;
void definirRespostaSegredo(TRespostaSegredo resposta);
void limparRespostaSegredo();

// Short beep of refused keys.
void Beep();

} // namespace reinf::ui

#include "host/Erro.h"

namespace reinf::ui {
// A silent abort: the handler that raises it has already told the user why
// (a warning box); whoever catches it shows nothing more.
class EAbort : public reinf::Erro {
public:
    EAbort() : reinf::Erro("Operação cancelada") {}
};
// Shows the text of an error as an error box (EAbort shows nothing); the box
// takes the caption of the window of `pai` when it has one.
void mostrarErro(const std::exception &e, QWidget *pai = nullptr);
} // namespace reinf::ui
