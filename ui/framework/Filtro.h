#pragma once
// The filter dialog "Filtro": a list of criteria (connector, field, operator, one
// or two values) that rewrites a list query's condition after checking it on the
// database. Values are bound parameters; field names come only from the query's
// own fields and are quoted; operators only from the fixed list.

#include "ui/framework/DataSet.h"
#include "ui/framework/Mensagens.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace reinf::ui {

class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);

    // The twelve operators, in the order of the drop-down list (alphabetical).
    static QStringList operadores();

    TQueryEditavel *Q_Criterio;
    QString CampoDefault;
    bool OK = false;

    QToolButton *B_OK, *B_Cancela;
    QToolButton *B_Insere, *B_Exclui; // the navigator: insert, delete
    QWidget *Painel;                  // the repeating rows

    // Runs the dialog on the query. Criteria rows already in Q_Criterio are the
    // starting point.
    void Filtro(TQueryEditavel *MTable);
    // What OK does (also callable without the dialog): build, test and apply the
    // condition. False when the criteria were refused (the user was told).
    bool aplicar(TQueryEditavel *MTable);

    // The controls of one criterion row (0-based) for tests and keyboard.
    struct LinhaCriterio {
        QWidget *painel;
        QComboBox *Conector, *Campo, *Operador;
        QLineEdit *Valor1, *Valor2;
    };
    int linhasVisiveis() const { return int(FLinhas.size()); }
    LinhaCriterio &linha(int i) { return FLinhas.at(size_t(i)); }
    void inserirCriterio();
    void excluirCriterio(int i);

private:
    void montarLinhas();
    void escrever(int linha, const QString &campo, const QVariant &valor);
    void ajustarValores(int linha);
    QStringList FCampos;
    std::vector<LinhaCriterio> FLinhas;
    QVBoxLayout *FLayoutLinhas;
    TQueryEditavel *FTabela = nullptr;
};

} // namespace reinf::ui
