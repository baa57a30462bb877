#pragma once
// The dialog every error of the library's windows ends in, and the hook that
// sends unhandled errors to it.

#include <QDialog>
#include <QString>
#include <exception>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QMenu;

namespace reinf {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    // The application-wide handler: asks the database for the readable text of
    // the error and shows it; an online-accounting error ("CTB_ONLINE") lists the
    // accounting inconsistencies instead.
    void Translate(QObject *Sender, const std::exception &E);

    QString sMensagemTecnica;
    QPlainTextEdit *Memo1;
    QPushButton *SpeedButton1;
    QMenu *menuMemo;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    // The text put on the clipboard by "Copiar informações técnicas".
    QString informacoesTecnicas() const;

protected:
    void changeEvent(QEvent *e) override;

private:
    void retraduzir();
    void mostrarMensagem(const QString &mensagem);
    void tratarContabilizacao();
};

// The global instance (created at library load, freed by LibExit).
extern TF_Erro *F_Erro;

// The exception hook: installed by DBSync. Code that runs from a window's
// event (a click, a key) runs through executarProtegido, so that an error it
// raises reaches the hook instead of unwinding through Qt's event loop.
using TratadorExcecao = std::function<void(QObject *sender, const std::exception &e)>;
void instalarTratadorExcecao(TratadorExcecao t);
bool tratadorExcecaoInstalado();
void executarProtegido(QObject *sender, const std::function<void()> &acao);
// Hands an error a window caught to the installed hook (the error dialog); false
// when none is installed, for the caller to show it its own way.
bool encaminharAoTratador(QObject *sender, const std::exception &e);

} // namespace reinf
