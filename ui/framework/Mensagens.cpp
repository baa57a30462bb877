/*
 * Shows message boxes, secret prompts and errors, each modal to its caller. Messages and secret
 * prompts first look for an installed responder; when there is one, its answer is returned and no
 * dialog opens. Errors go to the host's error handler first and reach the message box only if it
 * declines them. The two responders are process-wide state, independent of each other, and stay in
 * force until replaced or cleared.
 */
#include "ui/framework/Mensagens.h"

#include "host/ui/F_Erro.h"
#include "ui/framework/MapaCores.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

namespace reinf::ui {

namespace {
// The function-local static is built on first use, so a responder can be set even during static
// initialisation elsewhere.
TRespostaMensagem &responder() {
    static TRespostaMensagem r;
    return r;
}
} // namespace

void definirRespostaMensagens(TRespostaMensagem resposta) {
    responder() = std::move(resposta);
}
void limparRespostaMensagens() {
    responder() = nullptr;
}
// Returned by value, so a caller can keep the current responder, set another and put the first
// back.
TRespostaMensagem respostaMensagens() {
    return responder();
}

namespace {
TRespostaSegredo &responderSegredo() {
    static TRespostaSegredo r;
    return r;
}
} // namespace

void definirRespostaSegredo(TRespostaSegredo resposta) {
    responderSegredo() = std::move(resposta);
}
void limparRespostaSegredo() {
    responderSegredo() = nullptr;
}

std::optional<QByteArray> PedirSegredo(const QString &titulo, const QString &texto, QWidget *pai) {
    if (responderSegredo())
        return responderSegredo()(TPedidoSegredo{titulo, texto});
    QInputDialog caixa(pai);
    caixa.setObjectName(QStringLiteral("dlgSegredo"));
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(texto);
    caixa.setInputMode(QInputDialog::TextInput);
    caixa.setTextEchoMode(QLineEdit::Password);
    // A cancelled prompt gives nullopt, while an accepted empty field gives an empty array;
    // callers can tell the two apart.
    if (caixa.exec() != QDialog::Accepted)
        return std::nullopt;
    QByteArray r = caixa.textValue().toUtf8();
    caixa.setTextValue(QString());
    return r;
}

TModalResult MessageDlg(const QString &texto, TMsgDlgType tipo, int botoes, QWidget *pai) {
    return MessageDlg(texto, tipo, botoes, QString(), {}, pai);
}

TModalResult MessageDlg(const QString &texto, TMsgDlgType tipo, int botoes, const QString &titulo,
                        const std::map<int, QString> &rotulos, QWidget *pai) {
    // The responder gets the text, type, buttons and title, but not the custom labels in rotulos.
    if (responder())
        return responder()(TMensagemMostrada{texto, tipo, botoes, titulo});
    // Runs before the box exists, so that the box's own window already passes through the colormap
    // hook.
    usarMapaCoresTela();
    QMessageBox caixa(pai ? pai : QApplication::activeWindow());
    caixa.setText(texto);
    switch (tipo) {
    case TMsgDlgType::mtInformation:
        caixa.setIcon(QMessageBox::Information);
        caixa.setWindowTitle(QObject::tr("Informação"));
        break;
    case TMsgDlgType::mtWarning:
        caixa.setIcon(QMessageBox::Warning);
        caixa.setWindowTitle(QObject::tr("Aviso"));
        break;
    case TMsgDlgType::mtConfirmation:
        caixa.setIcon(QMessageBox::Question);
        caixa.setWindowTitle(QObject::tr("Confirmação"));
        break;
    case TMsgDlgType::mtError:
        caixa.setIcon(QMessageBox::Critical);
        caixa.setWindowTitle(QObject::tr("Erro"));
        break;
    }
    QMessageBox::StandardButtons b;
    if (botoes & mbOK)
        b |= QMessageBox::Ok;
    if (botoes & mbYes)
        b |= QMessageBox::Yes;
    if (botoes & mbNo)
        b |= QMessageBox::No;
    if (botoes & mbCancel)
        b |= QMessageBox::Cancel;
    // With none of the four flags set, the box still gets an OK button to close it.
    if (!b)
        b = QMessageBox::Ok;
    caixa.setStandardButtons(b);
    // the buttons speak the screens' language, not Qt's own English
    const std::pair<QMessageBox::StandardButton, const char *> textosBotoes[] = {
        {QMessageBox::Ok, QT_TRANSLATE_NOOP("reinf::ui::TMensagens", "OK")},
        {QMessageBox::Yes, QT_TRANSLATE_NOOP("reinf::ui::TMensagens", "&Sim")},
        {QMessageBox::No, QT_TRANSLATE_NOOP("reinf::ui::TMensagens", "&Não")},
        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("reinf::ui::TMensagens", "Cancelar")}};
    // QT_TRANSLATE_NOOP only marks the texts for extraction; the lookup happens here, on each
    // call, so the language active now is used. button() gives null for buttons that were not
    // requested.
    for (const auto &[padrao, texto] : textosBotoes)
        if (QAbstractButton *bt = caixa.button(padrao))
            bt->setText(QCoreApplication::translate("reinf::ui::TMensagens", texto));
    // Comes after the switch so that a caller's title replaces the one chosen by type.
    if (!titulo.isEmpty())
        caixa.setWindowTitle(titulo);
    const std::pair<int, QMessageBox::StandardButton> botoesPadrao[] = {
        {mbOK, QMessageBox::Ok},
        {mbYes, QMessageBox::Yes},
        {mbNo, QMessageBox::No},
        {mbCancel, QMessageBox::Cancel}};
    // Runs after the standard texts, so a caller's label wins. The map is keyed by the mb flag,
    // and a label for a button that is not shown is ignored.
    for (const auto &[botao, padrao] : botoesPadrao) {
        const auto r = rotulos.find(botao);
        if (r != rotulos.end())
            if (QAbstractButton *bt = caixa.button(padrao))
                bt->setText(r->second);
    }
    const int r = caixa.exec();
    switch (r) {
    case QMessageBox::Ok:
        return TModalResult::mrOk;
    case QMessageBox::Yes:
        return TModalResult::mrYes;
    case QMessageBox::No:
        return TModalResult::mrNo;
    case QMessageBox::Cancel:
        return TModalResult::mrCancel;
    default:
        // Any other result becomes the most negative answer among the buttons offered: with mbYes
        // | mbNo it is mrNo, and with mbCancel present it is mrCancel.
        if (botoes & mbCancel)
            return TModalResult::mrCancel;
        if (botoes & mbNo)
            return TModalResult::mrNo;
        return TModalResult::mrOk;
    }
}

void Beep() {
    QApplication::beep();
}

} // namespace reinf::ui

namespace reinf::ui {
void mostrarErro(const std::exception &e, QWidget *pai) {
    // EAbort ends an operation silently, so it is dropped before either the handler or the box
    // sees it.
    if (dynamic_cast<const EAbort *>(&e))
        return;
    // the host's error dialog: a readable text, the technical one to copy
    if (encaminharAoTratador(pai, e))
        return;
    // Without a parent the title stays empty, and MessageDlg then keeps its own title for errors.
    const QString titulo = pai ? pai->window()->windowTitle() : QString();
    MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK, titulo, {}, pai);
}
} // namespace reinf::ui
