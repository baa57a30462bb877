#pragma once
// The base of the edit screens of one typed row of the DIRF page's lists
// (R-4040, R-4080), and the frame of their lists' checks before a post.

#include "ui/framework/Editores.h"
#include "ui/framework/Formularios.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace reinf::ui {

// The base of the two screens: the company, the income nature, the date, the
// IR base and the IR value, their searches and exit checks.
class TF_ApuracaoReinfDetalhesRetencao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // pLista: the page's list; pCodigoEmpresaApuracao: the assessment's company
    // (the row's company must share its CNPJ root).
    // The natures of the event: those of the group `pGrupoNatureza` and, when
    // not 0, the nature `pNaturezaForaDoGrupo`.
    TF_ApuracaoReinfDetalhesRetencao(TQueryEditavel *pLista, double pCodigoEmpresaApuracao,
                                     int pGrupoNatureza, int pNaturezaForaDoGrupo, QWidget *parent);

    TDBEdit *Edit_CodigoEmpresa;
    QToolButton *SpB_CodigoEmpresa;
    TDBEdit *Edit_RazaoSocial;
    TDBEdit *Edit_CodigoNaturezaRendimento;
    QToolButton *SpB_CodigoNaturezaRendimento;
    TDBEdit *Edit_DescricaoNatureza;
    TDBDateEdit *Edt_DataRecebimento;
    TDBCurrencyEdit *Edit_ValorBaseIR;
    TDBCurrencyEdit *Edit_ValorIR;

    // The searches (F3 in the code edit clicks them).
    void SpB_CodigoEmpresaClick();
    void SpB_CodigoNaturezaRendimentoClick();
    // Exit checks (raise EAbort after the warning).
    void Edit_CodigoEmpresaExit();
    void Edit_CodigoNaturezaRendimentoExit();

protected:
    QString sqlPesquisaNatureza() const;
    // The warning when a nature is not one of the event's.
    virtual QString avisoGrupoNatureza() const = 0;

    // A field is written only when its value changes (so that a check that
    // passes does not mark an untouched row as changed); the focus goes to a
    // control that takes it; a memo keeps at most `maximo` characters.
    static bool editando(const TQueryEditavel &ds);
    static void definir(TQueryEditavel &ds, const QString &campo, const QVariant &valor);
    static void focar(QWidget *w);
    void limitarTexto(TDBMemo *memo, int maximo);

    // Builds "label: control" lines in the body.
    QGridLayout *FGrade;
    QLabel *rotulo(const QString &nome, int linha);
    QWidget *linhaCodigo(QLineEdit *codigo, QToolButton *botao, QLineEdit *nome);
    QWidget *linhaData(TDBDateEdit *data);
    void ligarF3(QLineEdit *edit, QToolButton *botao);
    virtual void traduzir();

    friend class TVerificacaoRetencao;
    TQueryEditavel *FLista;
    double FCodigoEmpresaApuracao;
    int FGrupoNatureza, FNaturezaForaDoGrupo;
    QLabel *lblEmpresa, *lblNatureza, *lblData, *lblValorBaseIR, *lblValorIR;
};

// The checks before a row of a list is posted, in order: each failure warns,
// moves the focus to the control named (on the screen that is open, if any) and
// raises EAbort.
class TVerificacaoRetencao {
public:
    TVerificacaoRetencao(TQueryEditavel &pLista, QWidget *pTela);

    bool vazio(const char *campo) const;
    bool positivo(const char *campo) const;
    void exigir(bool ok, const QString &aviso, const char *controle) const;
    // The field is informed and above zero.
    void exigirValor(const char *campo, const QString &avisoVazio, const QString &avisoNaoPositivo,
                     const char *controle) const;

private:
    TQueryEditavel &FLista;
    QWidget *FTela;
};

} // namespace reinf::ui
