/*
 * Runs a caller's select inside an outer one, shows its rows in a modal grid and hands back what
 * the user chose. Open builds the statement with two marker lines, and B_LocalizaClick later
 * replaces what stands between them with a WHERE on the typed value, so the caller's own SQL is
 * not edited. Every way of choosing (OK, double click, Enter, a single match) ends in the virtual
 * confirmar, which must read the row before accept() lets Open close Query. The sibling dialogs
 * share this path and change flags, captions, the order of comparisons and what is kept of the
 * chosen row. A dialog can be opened many times, so each opening resets the state left by the one
 * before.
 */
#include "ui/framework/Pesquisa.h"

#include "host/DataModule.h"

#include "ui/framework/Marcadores.h"
#include "ui/framework/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace reinf::ui {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {
// Name of the one bound parameter: B_LocalizaClick writes it into the condition and then looks the
// parameter up by it, so both uses must stay the same.
const QString PARAM_VALOR = QStringLiteral("PESQUISA_VALOR");
}

// Builds the widgets, then wires them. The virtual calls made while this constructor runs reach
// this class's versions, which is why a sibling with its own captions calls retraduzirBase again
// in its own constructor.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setModal(true);
    Query = new TQueryEditavel(nullptr, this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->CanModify = false;
    auto *lay = new QVBoxLayout(this);
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto botao = [&](const char *nome, const char *texto, QStyle::StandardPixmap g) {
        auto *b = new QToolButton(barra);
        b->setObjectName(QString::fromUtf8(nome));
        b->setText(tr(texto));
        b->setIcon(style()->standardIcon(g));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        barra->addWidget(b);
        return b;
    };
    B_OK = botao("B_OK", QT_TR_NOOP("&OK"), QStyle::SP_DialogOkButton);
    B_Cancela = botao("B_Cancela", QT_TR_NOOP("&Cancela"), QStyle::SP_DialogCancelButton);
    B_Localiza = botao("B_Localiza", QT_TR_NOOP("&Localizar"), QStyle::SP_FileDialogContentsView);
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    B_Tabela = botao("B_Tabela", QT_TR_NOOP("&Tabela"), QStyle::SP_FileDialogListView);
    // A widget added to a QToolBar is shown and hidden through the action that wraps it; hiding
    // the button itself would not hold. So the action is looked up by its widget.
    for (QAction *a : barra->actions())
        if (barra->widgetForAction(a) == B_Tabela)
            a->setVisible(false);
    lay->addWidget(barra);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *lp = new QHBoxLayout(Panel1);
    lp->setContentsMargins(0, 0, 0, 0);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // Ignoring letter case is the starting mode: the column and the typed value are both
    // upper-cased before they are compared.
    RadioMaiuscula->setChecked(true);
    lp->addWidget(Word_Search, 3);
    lp->addWidget(ComboBox1, 2);
    lp->addWidget(ComboBox2, 1);
    lp->addWidget(RadioMaiuscula);
    lp->addWidget(RadioMinuscula);
    lp->addWidget(RadioIdentico);
    lay->addWidget(Panel1);

    DBGrid1 = new TGrade(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSomenteLeitura(true);
    DBGrid1->setDataSet(Query);
    DBGrid1->vista()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->cabecalho()->setMouseTracking(true); // hot-tracked titles
    lay->addWidget(DBGrid1, 1);
    resize(720, 460);

    Localizar1 = new QAction(QStringLiteral("&Localizar"), this);
    Localizar1->setShortcut(Qt::Key_F3);
    addAction(Localizar1);
    // F3 goes through the button's enabled state, so with an empty search box it does nothing, as
    // a click would.
    connect(Localizar1, &QAction::triggered, this, [this] {
        if (B_Localiza->isEnabled())
            B_LocalizaClick();
    });
    // This is what keeps B_Localiza in step with the text, also when Open clears the box left from
    // an earlier search.
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &t) { B_Localiza->setEnabled(!t.isEmpty()); });
    connect(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connect(B_OK, &QToolButton::clicked, this, [this] { confirmar(); });
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &TGrade::duploClique, this, [this] { confirmar(); });
    connect(DBGrid1, &TGrade::tituloClicado, this, [this](int c) { ordenarPorColuna(c); });
    // Enter is caught in both places by eventFilter: in the box it searches, in the grid it
    // chooses.
    Word_Search->installEventFilter(this);
    DBGrid1->vista()->installEventFilter(this);
    // The lambda runs long after construction, so here the virtual call does reach the sibling's
    // override. With `this` as context the connection ends with the dialog.
    if (DataModule_Library)
        connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado,
                this, [this] { retraduzirBase(); });
    retraduzirBase();
}

// Sets the captions anew in place. The comparisons of ComboBox2 are left out: B_LocalizaClick
// recognises them by their literal text, so a translated item would match no branch and be
// refused.
void TF_PesquisaGlobal5::retraduzirBase() {
    setWindowTitle(tr("Pesquisa"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Tabela->setText(tr("&Tabela"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Localizar1->setText(tr("&Localizar"));
}

// The words must match those tested in B_LocalizaClick. DefaultOperator of Open is a position in
// this list counted from 1, so 3 means "Contendo" here but "Finalizado" in TF_PesquisaGlobal2.
QStringList TF_PesquisaGlobal5::comparacoes() const {
    return {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
}

// Blocks until the dialog closes and returns the chosen row's ResultField column, or an invalid
// QVariant on cancel. ResultField and DefaultField count columns from 1. Nothing is caught here,
// so an error of the caller's select goes to the caller before the dialog appears.
QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, TPgStyle Style, const QString &OrderField) {
    Query->Close();
    // The outer select lets a search filter by the names the caller's select gives its columns,
    // aliases included. SQL stands on lines of its own, so a trailing line comment in it cannot
    // swallow the closing parenthesis; a trailing semicolon, though, would break the statement.
    // ORDER BY comes after the second marker because the WHERE is later inserted ahead of that
    // marker.
    QStringList texto{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") pesquisa"),
                      MARCA_WHERE, MARCA_ORDER};
    if (!OrderField.trimmed().isEmpty())
        texto << QStringLiteral("ORDER BY ") + citarIdentificador(OrderField.trimmed());
    Query->setSQL(texto.join('\n'));
    Query->Open();
    // Taken from the opened query, this map serves twice in B_LocalizaClick: as the list of column
    // names accepted and to tell text columns from those that need a cast.
    FTipos.clear();
    for (int i = 0; i < Query->FieldCount(); ++i)
        FTipos.insert(Query->Fields(i).FieldName(), Query->Fields(i).DataType());
    FResultField = ResultField;
    // Without this reset, cancelling would return the choice of the previous opening.
    FResultado = QVariant();
    FStyle = Style;
    Word_Search->clear();
    ComboBox2->clear();
    ComboBox2->addItems(comparacoes());
    const bool palavra = Style == TPgStyle::pgWordSearch;
    Panel1->setVisible(palavra);
    B_Localiza->setVisible(palavra);
    // In the other style there is no search panel, so F3 is switched off along with it.
    Localizar1->setEnabled(palavra);
    if (palavra) {
        ComboBox1->clear();
        for (int i = 0; i < Query->FieldCount(); ++i)
            ComboBox1->addItem(Query->Fields(i).FieldName());
        // Selected before ROWID is taken out, so DefaultField counts the select's own columns.
        // With ROWID, CODIGO and NOME, a DefaultField of 3 picks index 2, NOME, which stays
        // current when ROWID goes and its index becomes 1. Values beyond the list fall on its
        // nearest end.
        ComboBox1->setCurrentIndex(std::clamp(DefaultField - 1, 0, ComboBox1->count() - 1));
        const int rowid = ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString);
        if (FEscondeRowid && rowid >= 0)
            ComboBox1->removeItem(rowid);
        ComboBox2->setCurrentIndex(std::clamp(DefaultOperator - 1, 0, ComboBox2->count() - 1));
        setProperty("tag", int(Style));
    }
    // The column is hidden, not dropped: it stays in Query, so ResultField can still point at it.
    if (FEscondeRowid)
        for (int c = 0; c < DBGrid1->ColumnCount(); ++c)
            if (DBGrid1->Coluna(c).Campo.compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0)
                DBGrid1->cabecalho()->setSectionHidden(c, true);
    // confirmar fills FResultado while this runs. The value is held apart from the query, so Query
    // can be closed before it is returned.
    exec();
    const QVariant r = FResultado;
    Query->Close();
    return r;
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // The caller's select says nothing of how wide its columns are: fit each to
    // what it shows, up to most of the grid.
    QTreeView *v = DBGrid1->vista();
    // Three fifths of the visible width, but at least 120: a viewport of 700 gives 420.
    const int maximo = std::max(120, v->viewport()->width() * 3 / 5);
    for (int c = 0; c < DBGrid1->ColumnCount(); ++c) {
        if (DBGrid1->cabecalho()->isSectionHidden(c))
            continue;
        const int antes = v->columnWidth(c);
        v->resizeColumnToContents(c);
        // The earlier width is the floor, so a column is widened but not narrowed. With a maximum
        // of 420, a column of 100 whose contents need 900 becomes 420, one whose contents need 60
        // stays at 100, and one already 500 wide keeps its 500.
        v->setColumnWidth(c, std::clamp(v->columnWidth(c), antes, std::max(antes, maximo)));
    }
    if (FStyle == TPgStyle::pgWordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else
        DBGrid1->vista()->setFocus();
}

// Stores the result and closes the dialog as accepted; with no row it does nothing and the dialog
// stays open. A ResultField outside the columns still accepts, leaving FResultado invalid.
void TF_PesquisaGlobal5::confirmar() {
    if (!Query->Active() || Query->IsEmpty())
        return; // nothing to choose
    const int campo = FResultField - 1;
    FResultado =
        campo >= 0 && campo < Query->FieldCount() ? Query->Fields(campo).Value() : QVariant();
    if (FResultado.isNull() && campo >= 0 && campo < Query->FieldCount())
        FResultado = QVariant(QString()); // a chosen row is never "no choice"
    accept();
}

// Rebuilds the statement with one condition made of column, letter case and comparison, and runs
// it. A failure at any step, a refused column or comparison included, lands in the same catch,
// which puts the former search back.
void TF_PesquisaGlobal5::B_LocalizaClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Text and value are both kept, since the former statement may itself hold the parameter and
    // could not be reopened without its value.
    const QString textoAnterior = Query->SQL();
    const QVariant valorAnterior =
        Query->FindParam(PARAM_VALOR) ? Query->FindParam(PARAM_VALOR)->Value() : QVariant();
    try {
        QStringList l = linhasSql(Query->SQL());
        const int iWhere = ultimaLinhaCom(l, MARCA_WHERE);
        int iOrdem = ultimaLinhaCom(l, MARCA_ORDER);
        if (iWhere >= 0 && iOrdem > iWhere) {
            l.erase(l.begin() + iWhere, l.begin() + iOrdem);
            iOrdem = iWhere;
        } else if (iWhere >= 0) {
            // Removing a line shifts those after it, so the order marker is searched again.
            l.removeAt(iWhere);
            iOrdem = ultimaLinhaCom(l, MARCA_ORDER);
        }
        // With no order marker the condition goes to the end of the statement.
        if (iOrdem < 0)
            iOrdem = int(l.size());
        // the column: only a name of the list, quoted
        const QString campo = ComboBox1->currentText();
        if (!FTipos.contains(campo))
            throw Erro(QStringLiteral("Campo '%1' não encontrado").arg(campo));
        QString coluna = citarIdentificador(campo);
        QString valor = Word_Search->text().trimmed();
        // Upper, Lower and LIKE work on text, so columns of other types are cast first.
        const bool texto = FTipos.value(campo) == TFieldType::ftString ||
                           FTipos.value(campo) == TFieldType::ftMemo;
        // The same change is made to both sides: "silva" becomes SILVA and is compared with Upper
        // of the column. RadioIdentico takes neither branch and leaves both as they are.
        if (RadioMaiuscula->isChecked()) {
            coluna =
                QStringLiteral("Upper(%1)").arg(texto ? coluna : "CAST(" + coluna + " AS text)");
            valor = valor.toUpper();
        } else if (RadioMinuscula->isChecked()) {
            coluna =
                QStringLiteral("Lower(%1)").arg(texto ? coluna : "CAST(" + coluna + " AS text)");
            valor = valor.toLower();
        }
        const QString comp = ComboBox2->currentText();
        QString condicao;
        if (comp == QLatin1String("Contendo") || comp == QLatin1String("Iniciado") ||
            comp == QLatin1String("Finalizado")) {
            // In the other two modes the cast was already made above, inside Upper or Lower.
            if (!texto && RadioIdentico->isChecked())
                coluna = "CAST(" + coluna + " AS text)";
            // Escaping comes before the wildcards are added: the user's own % is then matched as a
            // character, while those added below keep their meaning. "Contendo" with abc gives
            // %abc%, "Iniciado" abc% and "Finalizado" %abc.
            valor = escaparLike(valor);
            if (comp == QLatin1String("Contendo"))
                valor = '%' + valor + '%';
            else if (comp == QLatin1String("Iniciado"))
                valor += '%';
            else
                valor = '%' + valor;
            condicao = QStringLiteral("LIKE :") + PARAM_VALOR;
        } else {
            // The symbol goes straight into the statement's text, unlike the value, so it has to
            // be one of these.
            static const QStringList simbolos{"=", "<", "<=", ">", ">=", "<>"};
            if (!simbolos.contains(comp))
                throw Erro(QStringLiteral("Comparação inválida"));
            condicao = comp + QStringLiteral(" :") + PARAM_VALOR;
        }
        // The marker is written again ahead of the WHERE so that the next search can find this
        // condition and remove it. The order marker and any ORDER BY below it move down two lines.
        l.insert(iOrdem, MARCA_WHERE);
        l.insert(iOrdem + 1, QStringLiteral("WHERE ") + coluna + ' ' + condicao);
        Query->setSQL(l.join('\n'));
        // Set after the text, which is what names the parameter, and as a string whatever the
        // column's type.
        Query->ParamByName(PARAM_VALOR).setAsString(valor);
        Query->Open();
    } catch (const std::exception &e) {
        // The wait cursor is dropped before the error box, which waits for the user.
        QApplication::restoreOverrideCursor();
        // the rows of the previous search stay on the screen
        try {
            // An error while restoring is swallowed so that the box reports the first one, which
            // explains what the user did.
            Query->setSQL(textoAnterior);
            if (TParam *p = Query->FindParam(PARAM_VALOR))
                p->setValue(valorAnterior);
            Query->Open();
        } catch (const std::exception &) {
        }
        mostrarErro(e, this);
        return;
    }
    QApplication::restoreOverrideCursor();
    // A single match goes through the virtual confirmar and closes the dialog at once, unless the
    // sibling turned FEscolheUnico off. With no match the dialog stays open for another try.
    if (Query->RecordCount() == 1 && FEscolheUnico)
        confirmar();
    else if (Query->RecordCount() > 1)
        Query->First();
}

// Reorders the current statement by the field of the clicked grid column. The title is marked
// after the query has opened, so a failed reordering does not show a mark.
void TF_PesquisaGlobal5::ordenarPorColuna(int coluna) {
    if (coluna < 0 || coluna >= DBGrid1->ColumnCount())
        return;
    try {
        Query->setSQL(aplicarOrdem(Query->SQL(), DBGrid1->Coluna(coluna).Campo, {}, false));
        Query->Open();
        DBGrid1->setOrdemColuna(coluna, 1);
    } catch (const std::exception &e) {
        mostrarErro(e, this);
    }
}

// Returning true ends the key here. In the search box that happens even when the button is
// disabled, so Enter on an empty box neither searches nor goes on to the dialog.
bool TF_PesquisaGlobal5::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == Word_Search && enter) {
            if (B_Localiza->isEnabled())
                B_LocalizaClick();
            return true;
        }
        if (o == DBGrid1->vista() && enter) {
            confirmar();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- siblings

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : TF_PesquisaGlobal5(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    FEscolheUnico = false;
    FEscondeRowid = false;
    retraduzirBase();
}

void TF_PesquisaGlobal2::retraduzirBase() {
    TF_PesquisaGlobal5::retraduzirBase();
    B_Localiza->setText(tr("&Pesquisar"));
}

QStringList TF_PesquisaGlobal2::comparacoes() const {
    return {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
}

// Copies the whole row before the base class accepts, because Open closes Query as soon as exec
// returns and the columns could not be read afterwards.
void TF_PesquisaGlobal::confirmar() {
    FLinha.clear();
    if (Query->Active() && !Query->IsEmpty())
        for (int i = 0; i < Query->FieldCount(); ++i)
            FLinha.push_back(Query->Fields(i).Value());
    TF_PesquisaGlobal5::confirmar();
}

// Counts from 0, unlike ResultField of Open: the first column is 0 here and 1 there.
QVariant TF_PesquisaGlobal::GetResults(int indice) const {
    return indice >= 0 && indice < int(FLinha.size()) ? FLinha[size_t(indice)] : QVariant();
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : TF_PesquisaGlobal5(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    FEscolheUnico = false;
    auto *barra = new QWidget(this);
    auto *h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const char *nome, const char *texto) {
        auto *b = new QToolButton(barra);
        b->setObjectName(QString::fromUtf8(nome));
        b->setText(QString::fromUtf8(texto));
        h->addWidget(b);
        return b;
    };
    B_SelecionaTodos = botao("B_SelecionaTodos", "Selecionar Todos");
    B_LimpaTodos = botao("B_LimpaTodos", "Desmarcar Todos");
    B_Inverte = botao("B_Inverte", "Inverter Seleção");
    ComboAtivos = new QComboBox(barra);
    ComboAtivos->addItems({"Todos", "Selecionados", "Não selecionados"});
    retraduzirBase();
    h->addWidget(ComboAtivos);
    h->addStretch();
    // Position 2 lies after the toolbar and the search panel and before the grid. Adding a widget
    // to the base layout above the grid would change this number, and the cast relies on that
    // layout being a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, barra);
    connect(B_SelecionaTodos, &QToolButton::clicked, this, [this] { marcarTodos(1); });
    connect(B_LimpaTodos, &QToolButton::clicked, this, [this] { marcarTodos(0); });
    connect(B_Inverte, &QToolButton::clicked, this, [this] { marcarTodos(2); });
    connect(ComboAtivos, qOverload<int>(&QComboBox::activated), this,
            [this] { aplicarFiltroMarcas(); });
    // a click on the first column marks the row
    connect(DBGrid1->vista(), &QTreeView::clicked, this, [this](const QModelIndex &i) {
        // The clicked index is turned into a data row first, since FMarcas is indexed by data row
        // and not by position on the screen.
        const int linha = DBGrid1->modelo()->linhaDados(i);
        if (linha >= 0 && linha < int(FMarcas.size()) && i.column() == 0) {
            FMarcas[size_t(linha)] = !FMarcas[size_t(linha)];
            DBGrid1->vista()->viewport()->update();
        }
    });
}

void TF_PesquisaGlobal5Report::retraduzirBase() {
    TF_PesquisaGlobal5::retraduzirBase();
    // The combo is created after the three buttons, so once it exists they do too.
    if (!ComboAtivos)
        return;
    B_SelecionaTodos->setText(tr("Selecionar Todos"));
    B_LimpaTodos->setText(tr("Desmarcar Todos"));
    B_Inverte->setText(tr("Inverter Seleção"));
    const QString itens[] = {tr("Todos"), tr("Selecionados"), tr("Não selecionados")};
    // Texts are replaced in place: the selected index stays, and aplicarFiltroMarcas goes by the
    // index, not the words.
    for (int k = 0; k < 3 && k < ComboAtivos->count(); ++k)
        ComboAtivos->setItemText(k, itens[k]);
}

// Acts on all rows, those hidden by the filter included, then filters again because the marks that
// decide what is visible have changed.
void TF_PesquisaGlobal5Report::marcarTodos(int modo) {
    for (size_t i = 0; i < FMarcas.size(); ++i)
        FMarcas[i] = modo == 2 ? !FMarcas[i] : modo == 1;
    DBGrid1->vista()->viewport()->update();
    aplicarFiltroMarcas();
}

void TF_PesquisaGlobal5Report::aplicarFiltroMarcas() {
    const int modo = ComboAtivos->currentIndex();
    for (int r = 0; r < int(FMarcas.size()); ++r) {
        // Index 0 shows all rows, 1 the marked and 2 the unmarked. For an unmarked row under 2
        // both sides of the comparison are false, so they are equal and the row shows.
        const bool mostra = modo == 0 || (modo == 1) == FMarcas[size_t(r)];
        DBGrid1->vista()->setRowHidden(r, {}, !mostra);
    }
}

std::vector<std::vector<QVariant>>
TF_PesquisaGlobal5Report::Abrir(const QString &SQL, int DefaultField, int DefaultOperator) {
    std::vector<std::vector<QVariant>> escolhidas;
    // Marks are kept by row number, which means nothing in a new result, so they start again
    // unmarked at the new size whenever Query signals aberto.
    connect(Query, &TQueryEditavel::aberto, this,
            [this] { FMarcas.assign(size_t(Query->RecordCount()), false); });
    // Runs inside accept(), while Open is still in exec and Query is open, so the rows can still
    // be read. It fills the local list by reference.
    QObject::connect(this, &QDialog::accepted, this, [&] {
        for (int r = 0; r < int(FMarcas.size()); ++r) {
            if (!FMarcas[size_t(r)])
                continue;
            std::vector<QVariant> linha;
            for (int c = 0; c < Query->FieldCount(); ++c)
                linha.push_back(Query->valorLinha(r, c));
            escolhidas.push_back(std::move(linha));
        }
    });
    // The returned value is ignored; the rows come from the handler above.
    TF_PesquisaGlobal5::Open(SQL, 1, DefaultField, DefaultOperator, TPgStyle::pgWordSearch);
    // The handler refers to a local variable and must not outlive this call. Left connected, both
    // handlers would also add up with each use of the dialog.
    disconnect(this, &QDialog::accepted, this, nullptr);
    disconnect(Query, &TQueryEditavel::aberto, this, nullptr);
    return escolhidas;
}

} // namespace reinf::ui
