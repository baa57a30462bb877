/*
 * Turns exceptions into something the user can read, through a replaceable hook and a reusable
 * dialog. Window code runs its action under executarProtegido, or catches the error itself and
 * calls encaminharAoTratador; both pass it to the one installed hook. Translate then either asks
 * the database for a readable text and shows it, or, for an accounting error, records, lists and
 * clears the inconsistencies. Both paths need a working database, so they can raise errors of
 * their own.
 */
#include "host/ui/F_Erro.h"

#include "host/Banco.h"
#include "host/ui/Dialogos.h"
#include "host/ui/F_ProcessarContabilizacaoInconsistencia.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace reinf {

TF_Erro *F_Erro = nullptr;

namespace {
TratadorExcecao &tratador() {
    static TratadorExcecao t;
    return t;
}
} // namespace

// An empty function removes the hook, and tratadorExcecaoInstalado then answers false.
void instalarTratadorExcecao(TratadorExcecao t) {
    tratador() = std::move(t);
}
bool tratadorExcecaoInstalado() {
    return bool(tratador());
}

// Only exceptions derived from std::exception are caught. Without a hook the same exception is
// rethrown with its type intact; one raised by the hook itself goes on to the caller.
void executarProtegido(QObject *sender, const std::function<void()> &acao) {
    try {
        acao();
    } catch (const std::exception &e) {
        if (!tratador())
            throw;
        tratador()(sender, e);
    }
}

// Unlike executarProtegido, this does not let a std::exception from the hook escape. True means
// the hook ran to its end, so the caller should show nothing more.
bool encaminharAoTratador(QObject *sender, const std::exception &e) {
    if (!tratador())
        return false;
    try {
        tratador()(sender, e);
    } catch (const std::exception &) {
        return false; // the dialog could not be shown (the database gone): the caller's box
    }
    return true;
}

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Mensagem"));
    // Without a frame there is no title bar to close the window by, hence the OK button and the
    // Fechar menu entry.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("Image2"));
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    icone->setAlignment(Qt::AlignTop);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Replaces the editor's built-in menu with a signal, which the connection below answers with
    // menuMemo.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    menuMemo = new QMenu(this);
    Copiarinformaestcnicas1 = menuMemo->addAction(tr("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = menuMemo->addAction(tr("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { menuMemo->popup(Memo1->mapToGlobal(p)); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(informacoesTecnicas()); });
    // done() hides the dialog and sets its result without deleting it, so the same instance can
    // show the next error.
    connect(Fechar1, &QAction::triggered, this, [this] { done(mrOk); });

    SpeedButton1 = new QPushButton(tr("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setDefault(true);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto *topo = new QHBoxLayout;
    topo->addWidget(icone);
    topo->addWidget(Memo1, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(SpeedButton1);
    auto *geral = new QVBoxLayout(this);
    geral->addLayout(topo, 1);
    geral->addLayout(baixo);
}

// Repeats the captions set in the constructor, so a new caption has to be added in both places.
// The message in Memo1 stays in the language it was shown in.
void TF_Erro::retraduzir() {
    setWindowTitle(tr("Mensagem"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
    SpeedButton1->setText(tr("&OK"));
}

// Qt sends this event when a translator is installed or removed, so a window created earlier
// follows the change of language.
void TF_Erro::changeEvent(QEvent *e) {
    if (e->type() == QEvent::LanguageChange)
        retraduzir();
    QDialog::changeEvent(e);
}

QString TF_Erro::informacoesTecnicas() const {
    return QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->toPlainText() +
           QStringLiteral("\n\n****** Mensagem Técnica ******\n") + sMensagemTecnica;
}

void TF_Erro::mostrarMensagem(const QString &mensagem) {
    Memo1->setPlainText(mensagem);
    // Centres on the primary screen's free area. With 1920 x 1040 free at the origin, the centre
    // (959, 519) minus the dialog's own (239, 103) puts the corner at (720, 416).
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    ExecutarModal(this);
}

// The original text is stored before the query, so the clipboard copy has it next to the readable
// one. An error in the query leaves this method before any window appears.
void TF_Erro::Translate(QObject *, const std::exception &E) {
    const QString mensagem = QString::fromUtf8(E.what());
    if (!mensagem.contains(QStringLiteral("CTB_ONLINE"))) {
        sMensagemTecnica = mensagem;
        TQuery q;
        q.setSQL(QStringLiteral("select pkg_erro.mensagem_erro(:1) as mensagem"));
        q.ParamByName("1").setAsString(mensagem);
        q.Open();
        mostrarMensagem(q.FieldByName("mensagem").AsString());
        return;
    }
    tratarContabilizacao();
}

void TF_Erro::tratarContabilizacao() {
    {
        // The inner block releases this statement before the window is built.
        TQuery grava;
        grava.setSQL(QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
        grava.ExecSQL();
    }
    // One DO block carries both steps, so an error in the first keeps the second from running.
    auto limpar = [] {
        TQuery zera;
        zera.setSQL(QStringLiteral("DO $$ BEGIN "
                                   "CALL pkg_inconsistencia_contabil.zera_inconsistencia(); "
                                   "DELETE FROM dravo_fis.inconsistencia_contabilizacao; "
                                   "END $$"));
        zera.ExecSQL();
    };
    // The list is cleared whether or not showing it succeeds, so old entries do not turn up with
    // the next error. Either way out of the try destroys the form, and its query with it, before
    // the delete runs.
    try {
        TF_ProcessarContabilizacaoInconsistencia form(this);
        form.Q_Inconsistencia->Close();
        form.Q_Inconsistencia->Open();
        form.carregar();
        // With no inconsistency recorded, no window opens at all.
        if (!form.Q_Inconsistencia->IsEmpty())
            ExecutarModal(&form);
    } catch (...) {
        limpar();
        throw;
    }
    limpar();
}

} // namespace reinf
