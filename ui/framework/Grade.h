#pragma once
// The data grid: a view over an editable dataset with two-level (banded) column
// headers, footer sums, grouping by a column (groups expanded), read-only and
// editable columns, a mark check column, and title clicks handed to the form
// that orders the list.

#include "ui/framework/DataSet.h"
#include "ui/framework/Formatos.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QColor>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <vector>

namespace reinf::ui {

struct TColunaGrade {
    QString Campo;   // field of the dataset
    QString Titulo;  // title; the field's display label when empty
    QString Banda;   // band title (columns of one band must be adjacent)
    int Largura = 0; // pixels; 0 = from the field's width
    bool SomenteLeitura = true;
    bool Visivel = true;
    bool Soma = false;              // footer sum
    QString FormatoRodape;          // format of the sum; the column's format when empty
    QString Formato;                // display format; the field's when empty
    bool Marca = false;             // check box of a 0/1 field
    QColor Cor;                     // background of the cells (editable columns)
    bool Memo = false;              // long text shown on one line, edited in a box
    Qt::Alignment Alinhamento = {}; // by the field's kind when empty
};

class TGrade;

// Qt model adapter: the dataset's rows (flat or under group rows) and the
// grid's columns.
class TModeloDados : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TModeloDados(TGrade *grade);
    void setDataSet(TQueryEditavel *ds);
    TQueryEditavel *dataSet() const { return FDs; }
    void setAgrupamento(int campo); // -1 = none
    int agrupamento() const { return FCampoGrupo; }
    void recarregar();

    // dataset row of an index (-1 for a group row) and the other way round
    int linhaDados(const QModelIndex &i) const;
    QModelIndex indiceDaLinha(int linha, int coluna = 0) const;
    bool ehGrupo(const QModelIndex &i) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    struct Grupo {
        QString chave;
        std::vector<int> linhas;
    };
    void montarGrupos();
    int campoDaColuna(int coluna) const;
    TGrade *FGrade;
    QPointer<TQueryEditavel> FDs;
    int FCampoGrupo = -1;
    std::vector<Grupo> FGrupos;
    std::vector<std::pair<int, int>> FPosicao; // dataset row → (group, position)
    std::vector<QMetaObject::Connection> FConexoes;
};

// Header with the band titles above the column titles.
class TCabecalhoBandas : public QHeaderView {
    Q_OBJECT
public:
    explicit TCabecalhoBandas(TGrade *grade);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *p, const QRect &rect, int logicalIndex) const override;

private:
    TGrade *FGrade;
};

class TRodapeGrade : public QWidget {
    Q_OBJECT
public:
    explicit TRodapeGrade(TGrade *grade);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    TGrade *FGrade;
};

class TGrade : public QWidget {
    Q_OBJECT
public:
    explicit TGrade(QWidget *parent = nullptr);

    void setDataSet(TQueryEditavel *ds);
    TQueryEditavel *DataSet() const { return FModelo->dataSet(); }
    // Columns: added in order; without any, every visible field is shown.
    int adicionarColuna(const TColunaGrade &c);
    void limparColunas();
    int ColumnCount() const { return int(FColunas.size()); }
    TColunaGrade &Coluna(int i) { return FColunas.at(size_t(i)); }
    const TColunaGrade &Coluna(int i) const { return FColunas.at(size_t(i)); }
    int colunaDoCampo(const QString &campo) const;
    // Field index of a column in the open dataset (-1 when not there).
    int campoDaColuna(int coluna) const;
    QString tituloColuna(int coluna) const;
    bool temBandas() const;

    // Group rows by a field ("" for none); groups are shown expanded.
    void setAgrupamento(const QString &campo);
    void expandirTudo();

    void setSomenteLeitura(bool s) { FSomenteLeitura = s; }
    bool SomenteLeitura() const { return FSomenteLeitura; }
    void setRodapeVisivel(bool v);
    bool RodapeVisivel() const { return FRodapeVisivel; }

    // Sum of a column over every row (over the rows shown while a filter of the
    // caller's hides some, in a grid without grouping), and its text as the footer
    // shows it.
    TDecimal somaColuna(int coluna) const;
    QString textoRodape(int coluna) const;
    void setLinhasFiltradas(bool pFiltradas);

    // Order marker of a column title: 0 none, 1 ascending, 2 descending.
    int ordemColuna(int coluna) const;
    void setOrdemColuna(int coluna, int ordem);

    int colunaSelecionada() const;
    void setColunaSelecionada(int coluna);

    QTreeView *vista() const { return FVista; }
    TModeloDados *modelo() const { return FModelo; }
    TCabecalhoBandas *cabecalho() const { return FCabecalho; }
    TRodapeGrade *rodape() const { return FRodape; }
    void sincronizarCorrente();

signals:
    void tituloClicado(int coluna);
    void duploClique();
    void botaoCelula(int coluna);

private:
    friend class TModeloDados;
    void aplicarLarguras();
    void aoAbrir();
    TModeloDados *FModelo;
    QTreeView *FVista;
    TCabecalhoBandas *FCabecalho;
    TRodapeGrade *FRodape;
    std::vector<TColunaGrade> FColunas;
    bool FColunasAutomaticas = true;
    bool FSomenteLeitura = false;
    bool FRodapeVisivel = false;
    bool FLinhasFiltradas = false;
    QString FCampoGrupo;
    std::vector<int> FOrdem;
    bool FSincronizando = false;
};

// The context menu of a grid inside an edit screen: "&Adiciona" (Ins), "&Modifica"
// (Enter) and "&Exclui" (Ctrl+Del), each one clicking the screen's own button for it
// when that button is enabled and shown. An item without a button is left out, and
// its key keeps its usual meaning in the grid (Enter in an editable grid moves to the
// next column). The keys act only while the grid has the focus, so the screen's
// own Ins (a new record) still works elsewhere.
class TMenuGrade : public QObject {
    Q_OBJECT
public:
    TMenuGrade(TGrade *grade, QAbstractButton *adicionar, QAbstractButton *modificar,
               QAbstractButton *excluir);
    QMenu *Menu;
    QAction *Adiciona1 = nullptr, *Modifica1 = nullptr, *Exclui1 = nullptr;
    // The captions in the active language.
    void retraduzir();
    // The grid's menu, when it has one.
    static TMenuGrade *daGrade(const TGrade *grade);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QAction *acaoDaTecla(const QKeyEvent *k) const;
    // Each item follows its button: enabled only when the button is.
    void atualizar();
    TGrade *FGrade;
    std::vector<std::pair<QAction *, QPointer<QAbstractButton>>> FBotoes;
};

} // namespace reinf::ui
