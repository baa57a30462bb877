#pragma once
// The R-2050 edit screens: one establishment row of the commercialisation of the
// rural production with its commercialisation types, and one type with its
// suspension processes. Both edit the current row of a list that belongs to the
// caller (the page's qry2050, the establishment's qry2050Comercializacao).

#include "ui/framework/Editores.h"
#include "ui/framework/Formularios.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

class QGroupBox;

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
} // namespace serie2000

class TF_ApuracaoReinfDetalhesR2050 : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ApuracaoReinfDetalhesR2050(TQueryEditavel *dsr2050, double pCodigoEmpresaApuracao,
                                  QWidget *parent = nullptr);

    double FCodigoEmpresaApuracao;
    TQueryEditavel *dsr2050;
    TQueryEditavel *qry2050Comercializacao;
    TUpdateSQL upd2050Comercializacao;

    TEditCodigo *edtEmpresa;
    QToolButton *SpB_Empresa;
    TDBEdit *edtRazaoSocial;
    QGroupBox *grpContribuicoes;
    QLabel *lblEmpresa, *lblPrevidenciaria, *lblGilrat, *lblSenar, *lblTipos;
    TDBCurrencyEdit *edtValorContribuicao, *edtValorContribuicaoGilrat, *edtValorContribuicaoSenar;
    TGrade *grd2050Comercializacao;
    QPushButton *btnRemoverComercializacao, *btnAdicionarComercializacao,
        *btnAlterarComercializacao;

    void FormShow() override;
    void retraduzir();
    void reabrirComercializacao();
    void adicionarComercializacao();
    void alterarComercializacao();
    void removerComercializacao();

protected:
    void changeEvent(QEvent *e) override;
};

class TF_ApuracaoReinfDetalhesR2050Detalhes : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ApuracaoReinfDetalhesR2050Detalhes(TQueryEditavel *dsr2050Comercializacao,
                                          QWidget *parent = nullptr);

    TQueryEditavel *dsr2050Comercializacao;
    TQueryEditavel *qry2050Processos;
    TUpdateSQL upd2050Processos;

    TDBEdit *edtIndicador, *edtDescricaoIndicador;
    QToolButton *SpB_Indicador;
    TDBCurrencyEdit *edtValorComercializacao;
    QLabel *lblIndicador, *lblValor, *lblProcessos;
    TGrade *grd2050Processos;
    QPushButton *btnRemoverProcesso, *btnAdicionarProcesso, *btnPesquisarProcesso;

    void FormShow() override;
    void B_SairClick() override;
    void retraduzir();
    void reabrirProcessos();
    void verificarIndicador();
    void pesquisarIndicador();
    void adicionarProcesso();
    void removerProcesso();

protected:
    void changeEvent(QEvent *e) override;
};

} // namespace reinf::ui
