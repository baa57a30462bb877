#pragma once
// The base forms every screen derives from: the toolbar and menus, the keyboard,
// the user's permissions, the edit / save / cancel protocol of a record and the
// transaction around every write.
//   TF_EntryGrid5   list screen: a grid over MainTable, New / Alter / Delete /
//                   Locate / Filter / Print / Exit
//   TF_DetailGrid5  modal editor of one record of a list's MainTable
//   TF_Single_Form5 plain window with only Exit

#include "ui/framework/DataSet.h"
#include "ui/framework/Grade.h"
#include "ui/framework/Mensagens.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace reinf::ui {

class TF_FiltroGlobal2;

// The user's restrictions (1 = not allowed) from the database's session functions.
struct TPermissoes {
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
};
TPermissoes lerPermissoes(TDatabase &db);

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    ~TF_Global_Form5() override;

    QFrame *Panel_ToolBar;
    QToolBar *ToolBar1;
    QMenu *PopupMenu1;
    // Where the derived screen puts its controls.
    QWidget *Corpo;

    QToolButton *criarBotao(const QString &nome, const QString &caption, const QString &hint,
                            QStyle::StandardPixmap glifo);
    QAction *criarItem(QMenu *menu, const QString &nome, const QString &caption,
                       const QKeySequence &atalho, QToolButton *botao);
    // Runs an action of the user: errors become error boxes.
    void executar(const std::function<void()> &acao);
    // Runs `f` now and each time the interface language changes.
    void aoMudarIdioma(const std::function<void()> &f);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    // Enter moves to the next control; in a grid, to the next column (wrapping).
    // Returns whether the key was consumed.
    bool teclaEnter(QWidget *foco, bool respeitaMemo);
    // Form-level key preview (TF_DetailGrid5, TF_Single_Form5).
    bool FKeyPreview = false;
    bool FMemoRecebeEnter = true;
};

// ---------------------------------------------------------------- list screen

class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    TQueryEditavel *MainTable;
    TUpdateSQL UPD_MainTable;
    TQueryEditavel *Q_Criterio_Filtro2;
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    // The grid to print (and whose title clicks order the list).
    TGrade *Grid = nullptr;

    QToolButton *B_Novo, *B_Altera, *B_Exclui, *B_Localiza, *B_Pesquisa_Principal, *B_Filtro,
        *B_Print, *B_Sair;
    QAction *Novo1, *Altera1, *Exclui1, *Localiza1, *Filtro1, *Imprime1, *Sair1;

    void Ativa_Desativa_Botoes();
    // Order by a clicked column title: the field name in double quotes.
    void CliqueTitulo(int coluna);
    // Same for a view that shows the order: toggles ASC / DESC.
    void CliqueTituloCxGrid(TGrade *pGrid, int coluna);

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick() { close(); }

    // Shows the listing preview modally; tests replace it to look at the listing.
    std::function<void(class TF_Listagem5 &)> mostrarListagem;

    // The base form's own captions and hints in the active language (runs when
    // the language changes).
    void retraduzirBase();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    virtual void FormShow();

private:
    bool FMostrado = false;
};

// ---------------------------------------------------------------- record editor

// A control whose state the read-only mode changed, with what it was before.
struct TObjetoSalvo {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = true;
    bool ReadOnly = false;
};

class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    TQueryEditavel *MainTable = nullptr;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    QPointer<QWidget> FirstTabField;
    bool SaveObjectsNow = false;
    std::vector<TObjetoSalvo> SavedObjects; // no limit on the number of controls
    int SavedObjectsCount() const { return int(SavedObjects.size()); }

    QToolButton *B_Novo, *B_Grava, *B_Sair;
    QAction *Novo1, *Grava1, *Sair1;
    // Puts the inner-grid menu ("&Adiciona" Ins, "&Modifica" Enter, "&Exclui" Ctrl+Del)
    // on a grid of the screen, each item clicking the given button (none: no item).
    TMenuGrade *ligarMenuGrade(TGrade *grade, QAbstractButton *adicionar,
                               QAbstractButton *modificar, QAbstractButton *excluir);

    // Entry points of the list screens.
    void NovoRegistro(TQueryEditavel *MTable);
    void AlteraRegistro(TQueryEditavel *MTable);
    // True when the record was deleted.
    bool ExcluiRegistro(TQueryEditavel *MTable, bool Pergunta = true,
                        TModalResult Retorno = TModalResult::mrNone);
    void ConsultaRegistro(TQueryEditavel *MTable);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();
    void CliqueTitulo(TGrade *grade, int coluna);

    // Hooks inside the write transaction (after apply, before commit).
    virtual void OnCommit(bool exclusao) { (void)exclusao; }
    virtual void OnCancel(bool exclusao) { (void)exclusao; }
    // The screen prepares a new or shown record (runs at every show and after
    // B_Novo). The base does nothing.
    virtual void FormShow() {}

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick() { close(); }

    // The modal run; tests replace it to drive the form while it is shown.
    int mostrarModal();

    // The base form's own captions and hints in the active language.
    void retraduzirBase();

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void lerRestricoes();
    void desfazerSomenteLeitura();
    void aplicarSomenteLeitura();
    bool FOnShowAtivo = true;
    bool FFechandoSemPerguntar = false;
};

// ---------------------------------------------------------------- plain window

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    QToolButton *B_Sair;
    QAction *Sair1;
    // The base form's own captions and hints in the active language.
    void retraduzirBase();
};

} // namespace reinf::ui
