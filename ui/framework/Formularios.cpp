/*
 * Base windows for the data-entry screens. TF_Global_Form5 supplies the toolbar, popup menu, error
 * display, language refresh and Enter-key navigation that the other three build on. TF_EntryGrid5
 * lists the records of its MainTable, sorts, filters and prints them, and enables its buttons from
 * the table state and the user's rights. TF_DetailGrid5 edits one record of a table handed to it:
 * its entry methods set MainTable, prepare the record and run the form modally, and Grava posts
 * and applies the changes in one transaction. Closing it goes through done, which asks about
 * unsaved data and can keep the form open. TF_Single_Form5 is a plain window with only a close
 * button.
 */
#include "ui/framework/Formularios.h"

#include "host/DataModule.h"
#include "host/Rotinas.h"
#include "ui/framework/Editores.h"
#include "ui/framework/Filtro.h"
#include "ui/framework/MapaCores.h"
#include "ui/framework/Marcadores.h"
#include "ui/framework/Relatorio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace reinf::ui {

// Each flag is a prohibition: 1 forbids the operation, and a null counts as 0, which allows it. A
// failing query throws to the caller.
TPermissoes lerPermissoes(TDatabase &db) {
    TQuery q(&db);
    q.setSQL(QStringLiteral("SELECT coalesce(pkg_dravo.get_no_insert(), 0) AS no_insert, "
                            "coalesce(pkg_dravo.get_no_update(), 0) AS no_update, "
                            "coalesce(pkg_dravo.get_no_delete(), 0) AS no_delete"));
    q.Open();
    TPermissoes p;
    p.NO_Insert = q.FieldByName(QStringLiteral("no_insert")).AsInteger() == 1;
    p.NO_Update = q.FieldByName(QStringLiteral("no_update")).AsInteger() == 1;
    p.NO_Delete = q.FieldByName(QStringLiteral("no_delete")).AsInteger() == 1;
    return p;
}

// ---------------------------------------------------------------- TF_Global_Form5

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : QDialog(parent) {
    setModal(true);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette pal = Panel_ToolBar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(pal);
    auto *layBarra = new QVBoxLayout(Panel_ToolBar);
    layBarra->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    layBarra->addWidget(ToolBar1);
    lay->addWidget(Panel_ToolBar);
    auto *linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    lay->addWidget(linha);
    Corpo = new QWidget(this);
    Corpo->setObjectName(QStringLiteral("Corpo"));
    lay->addWidget(Corpo, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // With this policy Qt emits a signal in place of opening a menu. The point comes in the form's
    // own coordinates, hence mapToGlobal.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });
    // The filter sits on the application, so eventFilter sees a key before the focused control
    // does. It also sees the events of other windows, which is why eventFilter checks where the
    // widget belongs.
    qApp->installEventFilter(this);
    usarMapaCoresTela();
}

// The form can be destroyed after the application object is gone, so qApp is tested first.
TF_Global_Form5::~TF_Global_Form5() {
    if (qApp)
        qApp->removeEventFilter(this);
}

QToolButton *TF_Global_Form5::criarBotao(const QString &nome, const QString &caption,
                                         const QString &hint, QStyle::StandardPixmap glifo) {
    auto *b = new QToolButton(ToolBar1);
    b->setObjectName(nome);
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(style()->standardIcon(glifo));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    // 65 pixels, or what the caption needs in bold ("Consultar" is not cut)
    QString texto = caption;
    // The '&' only marks the access key and is not drawn, so it must not count in the width.
    texto.remove(QLatin1Char('&'));
    b->setFixedWidth(qMax(65, QFontMetrics(f).horizontalAdvance(texto) + 14));
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    b->setPalette(p);
    ToolBar1->addWidget(b);
    return b;
}

QAction *TF_Global_Form5::criarItem(QMenu *menu, const QString &nome, const QString &caption,
                                    const QKeySequence &atalho, QToolButton *botao) {
    auto *a = new QAction(caption, this);
    a->setObjectName(nome);
    // The item only clicks its button, so menu, shortcut and toolbar share one path, and a
    // disabled or hidden button also stops the shortcut.
    if (!atalho.isEmpty()) {
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    menu->addAction(a);
    addAction(a); // shortcuts work in the whole window
    if (botao)
        connect(a, &QAction::triggered, this, [botao] {
            if (botao->isEnabled() && botao->isVisible())
                botao->click();
        });
    return a;
}

// Slots run their work through here because an exception must not escape into Qt's event loop. The
// error is shown and the form goes on.
void TF_Global_Form5::executar(const std::function<void()> &acao) {
    try {
        acao();
    } catch (const std::exception &e) {
        mostrarErro(e, this);
    }
}

// Runs f at once for the current language and again at each later change. The form is the context
// of the connection, so it ends when the form is destroyed.
void TF_Global_Form5::aoMudarIdioma(const std::function<void()> &f) {
    f();
    if (DataModule_Library)
        connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado,
                this, [f] { f(); });
}

// Moves on as Tab would. The result true means the key was used up; false leaves it to the focused
// control.
bool TF_Global_Form5::teclaEnter(QWidget *foco, bool respeitaMemo) {
    if (!foco)
        return false;
    if (respeitaMemo && (qobject_cast<QPlainTextEdit *>(foco) || qobject_cast<QTextEdit *>(foco)))
        return false;
    // a grid: next column, wrapping
    for (QWidget *w = foco; w && w != this; w = w->parentWidget()) {
        if (auto *g = qobject_cast<TGrade *>(w)) {
            // The focus is inside the grid but not on its view, so a cell is being edited.
            if (foco != g->vista())
                return false; // a cell editor: Enter ends the edit
            if (const TMenuGrade *m = TMenuGrade::daGrade(g); m && m->Modifica1)
                return false; // Enter is the grid menu's "Modifica"
            int visiveis = g->ColumnCount();
            if (visiveis == 0)
                return true;
            int c = g->colunaSelecionada();
            // ColumnCount includes hidden columns, so they are stepped over. With four columns,
            // the last selected and the first hidden, c goes to 0 and then 1. The limit on n ends
            // the search when all columns are hidden.
            for (int n = 0; n < visiveis; ++n) {
                c = (c + 1) % visiveis;
                if (!g->cabecalho()->isSectionHidden(c))
                    break;
            }
            g->setColunaSelecionada(c);
            return true;
        }
    }
    focusNextChild();
    return true;
}

bool TF_Global_Form5::eventFilter(QObject *o, QEvent *e) {
    // Acts only on a plain Enter, from the main keys or the keypad, sent to the focused widget
    // inside this form. Qt offers an unused key to the parents too, and the focus test keeps one
    // press from being handled again there.
    if (FKeyPreview && e->type() == QEvent::KeyPress && o->isWidgetType()) {
        auto *k = static_cast<QKeyEvent *>(e);
        auto *w = static_cast<QWidget *>(o);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isAncestorOf(w) &&
            w == QApplication::focusWidget())
            return teclaEnter(w, FMemoRecebeEnter);
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- TF_EntryGrid5

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent) : TF_Global_Form5(parent) {
    // Rows come from MainTable; Q_Criterio_Filtro2 keeps the filter criteria between two openings
    // of the filter dialog.
    MainTable = new TQueryEditavel(nullptr, this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->UpdateObject = &UPD_MainTable;
    Q_Criterio_Filtro2 = new TQueryEditavel(nullptr, this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    B_Novo = criarBotao("B_Novo", "&Novo", "Cria um novo registro", QStyle::SP_FileIcon);
    B_Altera = criarBotao("B_Altera", "&Altera", "Altera o registro corrente",
                          QStyle::SP_FileDialogDetailedView);
    B_Exclui =
        criarBotao("B_Exclui", "&Exclui", "Exclui o registro corrente", QStyle::SP_TrashIcon);
    B_Localiza =
        criarBotao("B_Localiza", "&Localiza", "Localiza um registro", QStyle::SP_BrowserReload);
    B_Pesquisa_Principal = criarBotao("B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro",
                                      QStyle::SP_FileDialogContentsView);
    B_Filtro = criarBotao("B_Filtro", "&Filtro", "Filtra os dados", QStyle::SP_FileDialogListView);
    B_Print = criarBotao("B_Print", "&Imprime", "Imprime relatório de conferência",
                         QStyle::SP_DialogSaveButton);
    B_Sair = criarBotao("B_Sair", "&Sair", "Fechar a janela", QStyle::SP_DialogCloseButton);
    // the hidden search button must not take a place in the toolbar
    for (QAction *a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Pesquisa_Principal)
            a->setVisible(false);
    Novo1 = criarItem(PopupMenu1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = criarItem(PopupMenu1, "Altera1", "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return),
                        B_Altera);
    Exclui1 = criarItem(PopupMenu1, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        B_Exclui);
    Localiza1 = criarItem(PopupMenu1, "Localiza1", "&Localiza", {}, B_Localiza);
    Filtro1 =
        criarItem(PopupMenu1, "Filtro1", "&Filtro", QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 =
        criarItem(PopupMenu1, "Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    Sair1 = criarItem(PopupMenu1, "Sair1", "&Sair", QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    // Alt+Enter comes from the keypad too
    auto *alt2 = new QAction(this);
    alt2->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Enter));
    addAction(alt2);
    // Goes through Altera1, so a disabled menu item blocks the keypad shortcut as well.
    connect(alt2, &QAction::triggered, Altera1, &QAction::trigger);

    connect(B_Novo, &QToolButton::clicked, this, [this] { executar([this] { B_NovoClick(); }); });
    connect(B_Altera, &QToolButton::clicked, this,
            [this] { executar([this] { B_AlteraClick(); }); });
    connect(B_Exclui, &QToolButton::clicked, this,
            [this] { executar([this] { B_ExcluiClick(); }); });
    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { executar([this] { B_LocalizaClick(); }); });
    connect(B_Filtro, &QToolButton::clicked, this,
            [this] { executar([this] { B_FiltroClick(); }); });
    connect(B_Print, &QToolButton::clicked, this, [this] { executar([this] { B_PrintClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    // Each event that can change whether there is a current record recalculates the buttons, so
    // code that opens, inserts or deletes need not do it.
    auto recalcula = [this] { Ativa_Desativa_Botoes(); };
    connect(MainTable, &TQueryEditavel::aberto, this, recalcula);
    connect(MainTable, &TQueryEditavel::fechado, this, recalcula);
    connect(MainTable, &TQueryEditavel::linhaInserida, this, recalcula);
    connect(MainTable, &TQueryEditavel::linhaRemovida, this, recalcula);
    connect(MainTable, &TQueryEditavel::dadosRecarregados, this, recalcula);
    connect(MainTable, &TQueryEditavel::estadoAlterado, this, recalcula);
    Ativa_Desativa_Botoes();
    aoMudarIdioma([this] { retraduzirBase(); });
}

// Called by the constructor through aoMudarIdioma and again at each language change. A button or
// item added to this form needs its caption here too, or it keeps the text it was created with.
void TF_EntryGrid5::retraduzirBase() {
    const std::pair<QToolButton *, std::pair<QString, QString>> botoes[] = {
        {B_Novo, {tr("&Novo"), tr("Cria um novo registro")}},
        {B_Altera, {tr("&Altera"), tr("Altera o registro corrente")}},
        {B_Exclui, {tr("&Exclui"), tr("Exclui o registro corrente")}},
        {B_Localiza, {tr("&Localiza"), tr("Localiza um registro")}},
        {B_Pesquisa_Principal, {tr("&Pesquisa"), tr("Localiza um registro")}},
        {B_Filtro, {tr("&Filtro"), tr("Filtra os dados")}},
        {B_Print, {tr("&Imprime"), tr("Imprime relatório de conferência")}},
        {B_Sair, {tr("&Sair"), tr("Fechar a janela")}}};
    for (const auto &[b, t] : botoes) {
        b->setText(t.first);
        b->setToolTip(t.second);
    }
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Localiza1->setText(tr("&Localiza"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

// Closes the table while the buttons still exist, because its fechado signal is connected to
// Ativa_Desativa_Botoes.
TF_EntryGrid5::~TF_EntryGrid5() {
    MainTable->Close();
}

void TF_EntryGrid5::showEvent(QShowEvent *e) {
    TF_Global_Form5::showEvent(e);
    // Qt can send more than one show event during one opening. The flag makes FormShow run once,
    // and closeEvent clears it so that the next opening loads the data again.
    if (!FMostrado) {
        FMostrado = true;
        if (QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
        executar([this] { FormShow(); });
    }
}

// Runs inside executar, so a failure in one step skips the rest and is shown to the user.
void TF_EntryGrid5::FormShow() {
    abrirTabelaCriterios(*Q_Criterio_Filtro2);
    // Lets the window paint itself before the queries below hold up the event loop.
    QApplication::processEvents();
    // The rights are read before the table opens, since opening recalculates the buttons from
    // these flags.
    const TPermissoes p = lerPermissoes(MainTable->Database());
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::closeEvent(QCloseEvent *e) {
    Q_Criterio_Filtro2->Close();
    FMostrado = false;
    TF_Global_Form5::closeEvent(e);
}

// Catches an Enter that the focused control did not use; otherwise QDialog would take it as a
// press of its default button. Passing false means a memo gets no exception here.
void TF_EntryGrid5::keyPressEvent(QKeyEvent *e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (teclaEnter(QApplication::focusWidget(), false))
            return;
    }
    TF_Global_Form5::keyPressEvent(e);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    // Novo depends only on the right to insert, as a new record can be added to an empty list.
    B_Novo->setEnabled(!NO_Insert);
    const bool temRegistro = MainTable->Active() && !MainTable->IsEmpty();
    // isHidden is used because isVisible is false for every button while the form is not on
    // screen. NO_Update does not disable this button: AlteraRegistro of the detail form opens the
    // record read-only in that case.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(temRegistro);
    if (!B_Print->isHidden())
        B_Print->setEnabled(temRegistro);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(temRegistro && !NO_Delete);
    // The menu items copy the final state of the buttons, so this block must come last.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CliqueTitulo(int coluna) {
    if (!Grid || coluna < 0 || coluna >= Grid->ColumnCount())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The order mark on the title is set only after the query has opened, so a failing query
        // leaves the old mark.
        MainTable->setSQL(aplicarOrdem(MainTable->SQL(), Grid->Coluna(coluna).Campo, {}, true));
        MainTable->Open();
        Grid->setOrdemColuna(coluna, 1);
    } catch (...) {
        // Override cursors are stacked, so each one set must be restored on the error path too, or
        // the wait cursor would stay.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

// Works on the data set of the given grid, not on MainTable, and alternates the direction: a
// column marked 1 goes to DESC and 2, while any other mark goes to ASC and 1.
void TF_EntryGrid5::CliqueTituloCxGrid(TGrade *pGrid, int coluna) {
    if (!pGrid || coluna < 0 || coluna >= pGrid->ColumnCount() || !pGrid->DataSet())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const bool desc = pGrid->ordemColuna(coluna) == 1;
        TQueryEditavel *ds = pGrid->DataSet();
        ds->setSQL(aplicarOrdem(ds->SQL(), pGrid->Coluna(coluna).Campo,
                                desc ? QStringLiteral("DESC") : QStringLiteral("ASC"), true));
        ds->Open();
        pGrid->setOrdemColuna(coluna, desc ? 2 : 1);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

// Takes the focus off the current control, which makes a control being edited receive its
// focus-out event.
void TF_EntryGrid5::B_LocalizaClick() {
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}

// The dialog works on a copy of the criteria, copied back only when it ends with OK, so a
// cancelled dialog leaves the saved ones as they were. The dialog is destroyed on return, so
// F_FiltroGlobal2 must not be used after this method.
void TF_EntryGrid5::B_FiltroClick() {
    auto dialogo = std::make_unique<TF_FiltroGlobal2>(this);
    F_FiltroGlobal2 = dialogo.get();
    copiarCriterios(*Q_Criterio_Filtro2, *dialogo->Q_Criterio);
    dialogo->Filtro(MainTable);
    if (dialogo->OK)
        copiarCriterios(*dialogo->Q_Criterio, *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick() {
    if (!Grid)
        return;
    // The report is built from the grid and lives only during this call, so whoever shows it must
    // finish before returning.
    TF_Listagem5 listagem;
    if (!listagem.CriaRelatorio(Grid))
        return;
    listagem.QRLabelTitulo->Texto = tr("Listagem ") + windowTitle();
    // When mostrarListagem is set it takes the place of the preview window.
    if (mostrarListagem)
        mostrarListagem(listagem);
    else
        listagem.Preview(this);
}

// ---------------------------------------------------------------- TF_DetailGrid5

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : TF_Global_Form5(parent) {
    // Enter moves between the fields before the focused control sees it, unless FMemoRecebeEnter
    // leaves it to a memo.
    FKeyPreview = true;
    B_Novo = criarBotao("B_Novo", "&Novo", "Gravar e inserir um registro", QStyle::SP_FileIcon);
    B_Grava =
        criarBotao("B_Grava", "&Grava", "Gravar e fechar a tela", QStyle::SP_DialogSaveButton);
    B_Sair = criarBotao("B_Sair", "&Sair", "Fechar a janela", QStyle::SP_DialogCloseButton);
    Novo1 = criarItem(PopupMenu1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = criarItem(PopupMenu1, "Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    Sair1 = criarItem(PopupMenu1, "Sair1", "&Sair", {}, B_Sair); // Esc closes the dialog itself
    // Esc is set only so that the menu shows it. Taking the action off the window leaves the key
    // to QDialog, which rejects the dialog and so passes through done.
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    removeAction(Sair1);
    connect(B_Novo, &QToolButton::clicked, this, [this] { executar([this] { B_NovoClick(); }); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { executar([this] { B_GravaClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    aoMudarIdioma([this] { retraduzirBase(); });
}

void TF_DetailGrid5::retraduzirBase() {
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
}

TMenuGrade *TF_DetailGrid5::ligarMenuGrade(TGrade *grade, QAbstractButton *adicionar,
                                           QAbstractButton *modificar, QAbstractButton *excluir) {
    return new TMenuGrade(grade, adicionar, modificar, excluir);
}

// Uses the default database when no table has been handed over yet.
void TF_DetailGrid5::lerRestricoes() {
    const TPermissoes p = lerPermissoes(MainTable ? MainTable->Database() : bancoPadrao());
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

int TF_DetailGrid5::mostrarModal() {
    return exec();
}

// MainTable comes first, because the steps after it use it. The read-only state left by an earlier
// AlteraRegistro is undone before the new record is started.
void TF_DetailGrid5::NovoRegistro(TQueryEditavel *MTable) {
    MainTable = MTable;
    lerRestricoes();
    desfazerSomenteLeitura();
    Novo();
    mostrarModal();
    // If the form closed with the record still being edited, the edit is dropped so that the
    // caller gets its table back in browse state.
    if (MainTable->State() == TDataSetState::dsEdit ||
        MainTable->State() == TDataSetState::dsInsert)
        MainTable->Cancel();
}

void TF_DetailGrid5::AlteraRegistro(TQueryEditavel *MTable) {
    MainTable = MTable;
    lerRestricoes();
    // Only a request: showEvent carries it out once the form is on screen, after FormShow.
    SaveObjectsNow = NO_Update;
    Altera();
    mostrarModal();
    // Needed above all for a read-only opening: Altera has put the table in edit state, and done
    // does not save or cancel when NO_Update is set.
    if (MainTable->State() == TDataSetState::dsEdit ||
        MainTable->State() == TDataSetState::dsInsert)
        MainTable->Cancel();
}

// With Pergunta false no question is asked and the Retorno given by the caller decides. Anything
// but mrYes leaves the record alone and returns false.
bool TF_DetailGrid5::ExcluiRegistro(TQueryEditavel *MTable, bool Pergunta, TModalResult Retorno) {
    MainTable = MTable;
    if (Pergunta)
        Retorno = MessageDlg(tr("Deseja excluir registro?"), TMsgDlgType::mtConfirmation,
                             mbYes | mbNo, this);
    if (Retorno != TModalResult::mrYes)
        return false;
    TDatabase &db = MainTable->Database();
    // A transaction already open is used as it is, and it is also committed or rolled back here.
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        // Runs before the commit, so an exception thrown by OnCommit undoes the deletion too. The
        // argument is true for a deletion and false when called from Grava.
        OnCommit(true);
        if (db.InTransaction())
            db.Commit();
    } catch (...) {
        if (db.InTransaction())
            db.Rollback();
        // The rollback restores only the database; the deletion still waiting in the table's cache
        // has to be dropped as well.
        Cancela();
        throw;
    }
    // The cached changes are marked as done only after the commit; earlier, a failure could no
    // longer be undone in the cache.
    MainTable->CommitUpdates();
    return true;
}

void TF_DetailGrid5::ConsultaRegistro(TQueryEditavel *MTable) {
    MainTable = MTable;
    // The former states are kept, not assumed to be enabled, since the form may be used again and
    // a button may have been disabled before.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    // Makes done close the form without asking to save.
    FFechandoSemPerguntar = true;
    mostrarModal();
    FFechandoSemPerguntar = false;
    B_Grava->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Grava1->setEnabled(grava1);
    Novo1->setEnabled(novo1);
}

void TF_DetailGrid5::Novo() {
    MainTable->Append();
}
void TF_DetailGrid5::Altera() {
    MainTable->Edit();
}
void TF_DetailGrid5::Cancela() {
    MainTable->CancelUpdates();
}

// Sends the record to the database in one transaction: Post ends the edit, ApplyUpdates writes the
// cached rows, and OnCommit can add work of its own before the commit. An exception reaches the
// caller after the rollback, so code after Grava runs only on success.
void TF_DetailGrid5::Grava() {
    TDatabase &db = MainTable->Database();
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        OnCommit(false);
        if (db.InTransaction())
            db.Commit();
    } catch (...) {
        if (db.InTransaction())
            db.Rollback();
        // the user's values stay in the cache: back to editing them
        if (MainTable->State() == TDataSetState::dsBrowse && MainTable->RecNo() >= 0)
            MainTable->Edit();
        throw;
    }
    MainTable->CommitUpdates();
}

// Finishes the control being edited before a save, since clicking a toolbar button or using a
// shortcut need not move the focus out of it. An exception from here stops the caller before it
// saves.
void TF_DetailGrid5::ExecutaOnExit() {
    // If the application's focus is elsewhere, the form's own last focused child is used.
    QWidget *foco = QApplication::focusWidget();
    if (!foco || !isAncestorOf(foco))
        foco = focusWidget();
    auto *controle = dynamic_cast<TControleDados *>(foco);
    if (!controle)
        return;
    // The handler is taken out so that losing the focus below cannot run it too; it runs once,
    // after the value has been stored. Both ways out put it back.
    auto handler = std::move(controle->OnExit);
    controle->OnExit = nullptr;
    try {
        foco->clearFocus();
        // A value the control cannot store aborts the operation.
        if (!controle->gravar())
            throw EAbort();
        if (handler)
            handler();
    } catch (...) {
        controle->OnExit = std::move(handler);
        // Returns the focus to the control so that the user can correct the value.
        if (foco->focusPolicy() != Qt::NoFocus && foco->isEnabled())
            foco->setFocus();
        throw;
    }
    controle->OnExit = std::move(handler);
    if (foco->focusPolicy() != Qt::NoFocus && foco->isEnabled() && foco->isVisible())
        foco->setFocus();
}

void TF_DetailGrid5::B_NovoClick() {
    ExecutaOnExit();
    Grava();
    Novo();
    // The form is already open, so no show event comes for the new record and FormShow has to be
    // called directly.
    FormShow();
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    // Saves before closing, as close leads to done, which asks about changes still pending.
    Grava();
    close();
}

void TF_DetailGrid5::CliqueTitulo(TGrade *grade, int coluna) {
    if (!grade || !grade->DataSet() || coluna < 0 || coluna >= grade->ColumnCount())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TQueryEditavel *ds = grade->DataSet();
        // A negative result means that the SQL has no line with MARCA_ORDER, and the last argument
        // of aplicarOrdem is then true.
        const bool tinhaOrdem = ultimaLinhaCom(linhasSql(ds->SQL()), MARCA_ORDER) >= 0;
        ds->setSQL(aplicarOrdem(ds->SQL(), grade->Coluna(coluna).Campo, {}, !tinhaOrdem));
        ds->Open();
        grade->setOrdemColuna(coluna, 1);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TF_DetailGrid5::showEvent(QShowEvent *e) {
    TF_Global_Form5::showEvent(e);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    if (SaveObjectsNow) {
        // FormShow comes before the lock, so buttons it enables are disabled again. executar
        // catches its errors, so the lock is applied even when FormShow fails.
        executar([this] { FormShow(); });
        // Later show events must not run FormShow again, as it could undo the lock.
        // desfazerSomenteLeitura turns this back on.
        FOnShowAtivo = false;
        aplicarSomenteLeitura();
        SaveObjectsNow = false;
    } else if (FOnShowAtivo) {
        executar([this] { FormShow(); });
    }
    // Comes last, so that it overrides a focus chosen by FormShow.
    if (FirstTabField)
        FirstTabField->setFocus();
}

// Disables buttons and menu items and makes grids read-only, noting the former state of each.
// Leaving stays possible through B_Sair and Sair1, which are skipped.
void TF_DetailGrid5::aplicarSomenteLeitura() {
    SavedObjects.clear();
    for (QObject *o : findChildren<QObject *>()) {
        if (auto *b = qobject_cast<QToolButton *>(o)) {
            if (b == B_Sair)
                continue;
            SavedObjects.push_back({b, QStringLiteral("TSpeedButton"), b->isEnabled(), false});
            b->setEnabled(false);
        } else if (auto *a = qobject_cast<QAction *>(o)) {
            if (a == Sair1 || a->isSeparator() || a->text().isEmpty())
                continue;
            SavedObjects.push_back({a, QStringLiteral("TMenuItem"), a->isEnabled(), false});
            a->setEnabled(false);
        } else if (auto *g = qobject_cast<TGrade *>(o)) {
            SavedObjects.push_back(
                {g, QStringLiteral("TDBGrid"), g->isEnabled(), g->SomenteLeitura()});
            g->setSomenteLeitura(true);
        }
    }
}

void TF_DetailGrid5::desfazerSomenteLeitura() {
    for (const TObjetoSalvo &s : SavedObjects) {
        // An entry whose object is null has nothing to restore.
        if (!s.SavedObject)
            continue;
        if (auto *b = qobject_cast<QToolButton *>(s.SavedObject.data()))
            b->setEnabled(s.Enabled);
        else if (auto *a = qobject_cast<QAction *>(s.SavedObject.data()))
            a->setEnabled(s.Enabled);
        else if (auto *g = qobject_cast<TGrade *>(s.SavedObject.data()))
            g->setSomenteLeitura(s.ReadOnly);
    }
    SavedObjects.clear();
    FOnShowAtivo = true;
}

// Accepting, rejecting and closing the dialog come through here, so this is the one place for the
// question about unsaved data. Returning without calling QDialog::done keeps the form open.
void TF_DetailGrid5::done(int r) {
    if (!FFechandoSemPerguntar && MainTable && MainTable->Active() && !NO_Update) {
        try {
            // Brings the value still in the focused control into the record first, or the test
            // below would miss the last thing typed.
            if (MainTable->State() == TDataSetState::dsEdit ||
                MainTable->State() == TDataSetState::dsInsert)
                ExecutaOnExit();
            if (MainTable->UpdatesPending() || RegistroAlterado(MainTable)) {
                const TModalResult resp =
                    MessageDlg(tr("Dados alterados. Deseja gravar o registro?"),
                               TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, this);
                // Dismissing the question without an answer counts as cancel: the form stays open
                // and nothing is saved or dropped.
                if (resp == TModalResult::mrCancel || resp == TModalResult::mrNone)
                    return;
                if (resp == TModalResult::mrYes)
                    Grava();
                else
                    Cancela();
            }
        } catch (const std::exception &e) {
            mostrarErro(e, this);
            return; // the form stays open with the user's values
        }
    }
    QDialog::done(r);
}

// ---------------------------------------------------------------- TF_Single_Form5

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent) {
    FKeyPreview = true;
    setSizeGripEnabled(true);
    B_Sair = criarBotao("B_Sair", "&Sair", "Fechar a tela", QStyle::SP_DialogCloseButton);
    Sair1 = criarItem(PopupMenu1, "Sair1", "&Sair", {}, B_Sair);
    // As in TF_DetailGrid5, the key is only shown in the menu, and QDialog itself handles Esc.
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    removeAction(Sair1);
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);
    aoMudarIdioma([this] { retraduzirBase(); });
}

void TF_Single_Form5::retraduzirBase() {
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

} // namespace reinf::ui
