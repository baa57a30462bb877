#pragma once
// What the edit screens of the 2000 series share: the code edit of an
// establishment and its checks, the searches of an establishment and of a
// suspension process, and two bases. TF_EdicaoComFilhos edits one row whose
// child rows live in lists of the screen's own (each post or delete written at
// once); TF_EdicaoEstabelecimento adds the establishment's company line and the
// list of its detail rows, each opened in a screen of its own.

#include "ui/framework/Editores.h"
#include "ui/framework/Formularios.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <initializer_list>
#include <memory>

class QHBoxLayout;
class QVBoxLayout;

namespace reinf::ui {

class TF_PesquisaGlobal5;

// Code edit whose text need not be a number: what is not a whole number is kept
// out of the field (null) so that the screen's exit check tells the user.
class TEditCodigo : public TDBEdit {
    Q_OBJECT
public:
    using TDBEdit::TDBEdit;
    // What the user typed stays in sight when it is not a code (the field is
    // null meanwhile).
    void exibir() override;

protected:
    QVariant valorDigitado() const override;

private:
    mutable bool FTextoInvalido = false;
};

namespace serie2000 {
// The companies of the assessment's company's CNPJ root (the first 8 characters,
// letters kept), for the search of an establishment.
QString sqlEstabelecimentos(double pCodigoEmpresaApuracao);
// Exit check of an establishment code: sets razao_social of the edited row, or
// tells the user and raises EAbort (focus stays).
void verificarEstabelecimento(TEditCodigo *edit, TQueryEditavel *lista,
                              double pCodigoEmpresaApuracao, QWidget *tela);
// Search of an establishment; a choice sets CODIGO_EMPRESA and runs the check.
void pesquisarEstabelecimento(TEditCodigo *edit, TQueryEditavel *lista,
                              double pCodigoEmpresaApuracao, QWidget *tela);
// Search of a suspension process: id_reinf_processo_suspensao and the two texts
// of the current row of `lista`; a cancelled search cancels the row.
void pesquisarProcesso(TQueryEditavel *lista, QWidget *tela);
// The process search over the suspensions of every process.
QString sqlProcessos();
// The search dialog of the library (or one of the screen's own when the library
// has not created it).
TF_PesquisaGlobal5 *dialogoPesquisa(QWidget *tela);
// The caption, band and color of the editable cells.
extern const QColor CorEditavel;
// A read-only text longer than its box shows its beginning, not its end.
void mostrarDoInicio(QLineEdit *edit);
// Puts a browsing list in edit mode (a list being edited or inserted stays so).
void editar(TQueryEditavel *lista);
} // namespace serie2000

// An edit screen of one row with child lists of its own. The texts stay in each
// screen (retraduzir), so that each keeps its own translation context.
class TF_EdicaoComFilhos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    // Sets every text of the screen in the active language.
    virtual void retraduzir() = 0;

protected:
    void changeEvent(QEvent *e) override;

    // A child list of the row: its statement and update object; a post or a
    // delete is written at once. A new row takes its id from `sequencia`
    // (into `chave`) and its parent's `chavePai`, then `valoresIniciais`.
    TQueryEditavel *criarLista(const QString &nome, const char *sql, TUpdateSQL &upd,
                               const QString &chave, const QString &sequencia, TQueryEditavel *pai,
                               const QString &chavePai,
                               std::function<void(TQueryEditavel &)> valoresIniciais = {});
    // Reads a child list again for the current row of `pai` (its parameter is
    // the lower-case name of the parent's key).
    static void reabrirLista(TQueryEditavel *lista, TQueryEditavel *pai, const QString &chavePai);
    // Refuses the post of a row (the user was told).
    [[noreturn]] void recusar(const QString &texto);

    // Pieces of the layout: a bold caption, a grid of a list, a money column the
    // user edits in the grid, a search button, a read-only description bound to
    // `campo`, "code, search, description" in one line, and a line of buttons
    // (those before the stretch, then those after).
    QLabel *rotuloNegrito();
    TGrade *grade(const QString &nome, TQueryEditavel *lista, bool somenteLeitura);
    static void colunaEditavel(TGrade *grade, const QString &campo, int largura);
    QToolButton *botaoPesquisa(const QString &nome);
    TDBEdit *descricao(const QString &nome, TQueryEditavel *lista, const QString &campo);
    QHBoxLayout *linhaCodigo(QLineEdit *codigo, QToolButton *pesquisa, QLineEdit *texto);
    QHBoxLayout *linhaBotoes(std::initializer_list<QPushButton *> antes,
                             std::initializer_list<QPushButton *> depois);
    // A click runs `acao` through the screen's error frame.
    void aoClicar(QAbstractButton *botao, std::function<void()> acao);

    // A row being inserted is written first, so that its children have their parent.
    void gravarPaiNovo(TQueryEditavel *pai);
    // Posts the rows of `listas` being edited; a row refused by its checks is
    // cancelled. False when a database error kept one (the user was told).
    bool gravarOuDescartar(std::initializer_list<TQueryEditavel *> listas);
    // A new row of `lista` (its parent written first), its search opened.
    void adicionarLinha(TQueryEditavel *pai, TQueryEditavel *lista,
                        const std::function<void()> &reabrir,
                        const std::function<void()> &pesquisar);
    // Removes the current row of a child list (a row being edited is dropped first).
    static void removerLinha(TQueryEditavel *lista);
};

// An establishment row with the list of its detail rows: the company line, the
// list's grid with "Remover", "Adicionar" and "Alterar", and the detail screen
// each of them opens.
class TF_EdicaoEstabelecimento : public TF_EdicaoComFilhos {
    Q_OBJECT
public:
    // pLista: the page's list of establishments; pCodigoEmpresaApuracao: the
    // assessment's company (the establishment must share its CNPJ root).
    TF_EdicaoEstabelecimento(TQueryEditavel *pLista, double pCodigoEmpresaApuracao,
                             QWidget *parent);

    double FCodigoEmpresaApuracao;
    QLabel *lblEmpresa;
    TEditCodigo *edtEmpresa;
    QToolButton *SpB_Empresa;
    TDBEdit *edtRazaoSocial;

    // Reads the detail rows again.
    virtual void reabrirDetalhes() = 0;

protected:
    // The detail screen of the current detail row, and the removal of one.
    virtual std::unique_ptr<TF_DetailGrid5> criarTelaDetalhe() = 0;
    virtual void removerDetalhe() = 0;
    // The company line; the detail list's grid and buttons below `lay`.
    QHBoxLayout *linhaEmpresa();
    void montarDetalhes(QVBoxLayout *lay, TGrade *grade, QPushButton *remover,
                        QPushButton *adicionar, QPushButton *alterar);
    // Opens the detail screen on a new row or on the current one.
    void editarDetalhe(bool novo);
    bool temDetalhe() const;

    TQueryEditavel *FEstabelecimento;
    TQueryEditavel *FDetalhes = nullptr;
};

} // namespace reinf::ui
