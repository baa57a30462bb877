#pragma once
// The search dialogs: a caller's select shown in a read-only grid, narrowed by a
// typed value on a chosen column with a comparison and a letter-case mode,
// ordered by a click on a column title; the chosen row's result column is
// returned. The typed value is always a bound parameter and the column an
// identifier from the query's own field list.

#include "ui/framework/DataSet.h"
#include "ui/framework/Grade.h"

#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVariant>

class QMenu;

namespace reinf::ui {

enum class TPgStyle { pgSingle, pgWordSearch };

class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    // The dialog's captions in the active language (it lives as long as the
    // library, across changes of language).
    virtual void retraduzirBase();

    // Comparisons of ComboBox2, in order (positions 1 to 9).
    virtual QStringList comparacoes() const;

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  TPgStyle Style, const QString &OrderField = {});

    TQueryEditavel *Query;
    TGrade *DBGrid1;
    QWidget *Panel1;
    QLineEdit *Word_Search;
    QComboBox *ComboBox1, *ComboBox2;
    QRadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;
    QToolButton *B_OK, *B_Cancela, *B_Localiza, *B_Tabela;
    QAction *Localizar1; // F3

    void B_LocalizaClick();
    void ordenarPorColuna(int coluna);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // Differences of the sibling dialogs.
    bool FEscolheUnico = true; // one match confirms at once
    bool FEscondeRowid = true;
    int FResultField = 1;
    QVariant FResultado;
    TPgStyle FStyle = TPgStyle::pgWordSearch;
    QHash<QString, TFieldType> FTipos; // the columns of the caller's select
    virtual void confirmar();
};

// No order argument, another comparison order, "&Pesquisar", no automatic pick,
// ROWID shown.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
    void retraduzirBase() override;
    QStringList comparacoes() const override;
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  TPgStyle Style) {
        return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style);
    }
};

// Keeps every column of the chosen row for GetResults.
class TF_PesquisaGlobal : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr) : TF_PesquisaGlobal5(parent) {}
    // 0-based column of the chosen row; null when nothing was chosen.
    QVariant GetResults(int indice) const;

protected:
    void confirmar() override;

private:
    std::vector<QVariant> FLinha;
};

// Many rows: a mark column, select all / clear / invert, and a filter of the
// marked or unmarked rows. Returns the marked rows.
class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    void retraduzirBase() override;
    // Each chosen row with all its columns; empty when cancelled.
    std::vector<std::vector<QVariant>> Abrir(const QString &SQL, int DefaultField,
                                             int DefaultOperator);
    QToolButton *B_SelecionaTodos, *B_LimpaTodos, *B_Inverte;
    QComboBox *ComboAtivos = nullptr; // "Todos", "Selecionados", "Não selecionados"
    void marcarTodos(int modo);       // 1 all, 0 none, 2 invert
    std::vector<bool> &marcas() { return FMarcas; }

private:
    void aplicarFiltroMarcas();
    std::vector<bool> FMarcas;
};

// The process-wide search dialogs, created at library load (host/plugin) and
// freed by LibExit.
extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;

} // namespace reinf::ui
