/*
 * Shows the records of an editable query in a tree view, with optional grouping, a header row of
 * bands, a footer of totals and a menu that clicks the screen's buttons. The model copies no data:
 * it asks the dataset for values and the grid for columns. Dataset signals reset or patch the
 * model, which then has the grid repaint totals, expand groups and select the current record
 * again. In the other direction, selecting a row moves the dataset, and one flag stops the two
 * from answering each other. The model must receive a new dataset before the grid connects to it,
 * so rows exist when the grid lays out its columns.
 */
#include "ui/framework/Grade.h"

#include "host/DataModule.h"
#include "ui/framework/Mensagens.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QVBoxLayout>
#include <map>

namespace reinf::ui {

namespace {
// Internal id of top-level indexes: group headers when grouped, plain records when not. A record
// inside group g carries g + 1, so the first group's records have id 1 and never collide with this
// value.
constexpr quintptr SEM_GRUPO = 0;

bool numerico(TFieldType t) {
    return t == TFieldType::ftInteger || t == TFieldType::ftFloat;
}
} // namespace

// ---------------------------------------------------------------- model

TModeloDados::TModeloDados(TGrade *grade) : QAbstractItemModel(grade), FGrade(grade) {}

// Swaps the dataset inside one model reset, dropping the connections to the old one first so that
// it can no longer touch this model. A null dataset is accepted and leaves the model without rows.
void TModeloDados::setDataSet(TQueryEditavel *ds) {
    beginResetModel();
    for (auto &c : FConexoes)
        disconnect(c);
    FConexoes.clear();
    FDs = ds;
    if (ds) {
        // Opening, closing and reloading may change the fields as well as the rows, so these three
        // signals share the full rebuild.
        auto reset = [this] { recarregar(); };
        FConexoes.push_back(connect(ds, &TQueryEditavel::aberto, this, reset));
        FConexoes.push_back(connect(ds, &TQueryEditavel::fechado, this, reset));
        FConexoes.push_back(connect(ds, &TQueryEditavel::dadosRecarregados, this, reset));
        FConexoes.push_back(connect(ds, &TQueryEditavel::linhaInserida, this, [this](int r) {
            // Without grouping, a dataset row number is also the model row, so r can be announced
            // as it is. With grouping the row may belong to any group, or to a new one, and the
            // positions must be rebuilt.
            if (FCampoGrupo >= 0 || FDs->ControlsDisabled()) {
                recarregar();
                return;
            }
            beginInsertRows({}, r, r);
            endInsertRows();
        }));
        FConexoes.push_back(connect(ds, &TQueryEditavel::linhaRemovida, this, [this](int r) {
            // Removing a record renumbers those after it. With groups holding rows {0, 2} and {1},
            // deleting row 1 turns row 2 into row 1, so the stored lists no longer fit and are
            // built again.
            if (FCampoGrupo >= 0 || FDs->ControlsDisabled()) {
                recarregar();
                return;
            }
            beginRemoveRows({}, r, r);
            endRemoveRows();
        }));
        FConexoes.push_back(connect(ds, &TQueryEditavel::linhaAlterada, this, [this](int r) {
            // A negative row stands for no record and has nothing to repaint.
            if (r < 0)
                return;
            const QModelIndex a = indiceDaLinha(r, 0), b = indiceDaLinha(r, columnCount() - 1);
            if (a.isValid())
                emit dataChanged(a, b);
            // Totals are computed while the footer paints, so a repaint is enough to bring in the
            // changed value.
            FGrade->rodape()->update();
        }));
    }
    // Built before the reset ends, because the view asks for row counts right after it and must
    // not see groups of the previous dataset.
    montarGrupos();
    endResetModel();
}

// Full rebuild. The reset makes the view forget its current index and expanded rows, so both are
// restored afterwards; expansion and selection come after endResetModel because they need the new
// indexes.
void TModeloDados::recarregar() {
    beginResetModel();
    montarGrupos();
    endResetModel();
    FGrade->rodape()->update();
    if (FCampoGrupo >= 0)
        FGrade->expandirTudo();
    FGrade->sincronizarCorrente();
}

// Takes a field index, or -1 for no grouping. It does not expand groups or restore the selection;
// the grid's callers do that after it returns.
void TModeloDados::setAgrupamento(int campo) {
    beginResetModel();
    FCampoGrupo = campo;
    montarGrupos();
    endResetModel();
}

// Groups records by the text shown for the field, in order of first appearance and without needing
// sorted data. Texts A, B, A give group 0 = A with rows {0, 2} and group 1 = B with row {1};
// FPosicao then holds (0,0), (1,0), (0,1). A closed dataset or a field index out of range leaves
// no groups.
void TModeloDados::montarGrupos() {
    FGrupos.clear();
    FPosicao.clear();
    if (!FDs || !FDs->Active() || FCampoGrupo < 0 || FCampoGrupo >= FDs->FieldCount())
        return;
    // Only a lookup from text to group number; the display order comes from FGrupos, not from the
    // sorted map.
    std::map<QString, int> porChave;
    FPosicao.resize(size_t(FDs->RecordCount()));
    for (int r = 0; r < FDs->RecordCount(); ++r) {
        const QString chave = FDs->textoExibicao(r, FCampoGrupo);
        auto it = porChave.find(chave);
        if (it == porChave.end()) {
            it = porChave.emplace(chave, int(FGrupos.size())).first;
            FGrupos.push_back({chave, {}});
        }
        Grupo &g = FGrupos[size_t(it->second)];
        // Taken before the push, so the list size is the position this row is about to get.
        FPosicao[size_t(r)] = {it->second, int(g.linhas.size())};
        g.linhas.push_back(r);
    }
}

int TModeloDados::campoDaColuna(int coluna) const {
    return FGrade->campoDaColuna(coluna);
}

// The grouping test is needed because plain records of an ungrouped list also carry SEM_GRUPO.
bool TModeloDados::ehGrupo(const QModelIndex &i) const {
    return i.isValid() && FCampoGrupo >= 0 && i.internalId() == SEM_GRUPO;
}

// Turns a model index into a dataset row; -1 means there is no record behind it, as for a group
// header. Callers must test for it before reading or moving the dataset.
int TModeloDados::linhaDados(const QModelIndex &i) const {
    if (!i.isValid() || !FDs)
        return -1;
    if (FCampoGrupo < 0)
        return i.row();
    if (i.internalId() == SEM_GRUPO)
        return -1;
    // The id is the group number plus one, and the index row is the position in that group's list.
    // The bound check covers an index that outlived a shrinking group.
    const auto &g = FGrupos[size_t(i.internalId() - 1)];
    return i.row() < int(g.linhas.size()) ? g.linhas[size_t(i.row())] : -1;
}

// Inverse of linhaDados. With texts A, B, A, dataset row 2 becomes position 1 under id 1, the
// second record of the first group. An invalid index comes back when the row or column does not
// exist.
QModelIndex TModeloDados::indiceDaLinha(int linha, int coluna) const {
    if (!FDs || linha < 0 || linha >= FDs->RecordCount() || coluna < 0 || coluna >= columnCount())
        return {};
    if (FCampoGrupo < 0)
        return createIndex(linha, coluna, SEM_GRUPO);
    // The dataset may already count a row that montarGrupos has not placed yet; such a row has no
    // index until the next rebuild.
    if (linha >= int(FPosicao.size()))
        return {};
    const auto [g, pos] = FPosicao[size_t(linha)];
    return createIndex(pos, coluna, quintptr(g + 1));
}

// Two levels at most: groups at the top and records below them. Records have no children, and an
// ungrouped list has only the top level.
QModelIndex TModeloDados::index(int row, int column, const QModelIndex &parent) const {
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (FCampoGrupo < 0)
        return parent.isValid() ? QModelIndex() : createIndex(row, column, SEM_GRUPO);
    if (!parent.isValid())
        return row < int(FGrupos.size()) ? createIndex(row, column, SEM_GRUPO) : QModelIndex();
    if (parent.internalId() != SEM_GRUPO)
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

// A record's parent is its group header in column 0, the only column for which rowCount reports
// children; index() and parent() must keep agreeing on the g + 1 encoding.
QModelIndex TModeloDados::parent(const QModelIndex &child) const {
    if (!child.isValid() || FCampoGrupo < 0 || child.internalId() == SEM_GRUPO)
        return {};
    return createIndex(int(child.internalId() - 1), 0, SEM_GRUPO);
}

// Counts groups at the top and records under a group; ungrouped, the top level is the records
// themselves. A closed dataset has no rows, even if it is still attached.
int TModeloDados::rowCount(const QModelIndex &parent) const {
    if (!FDs || !FDs->Active())
        return 0;
    if (FCampoGrupo < 0)
        return parent.isValid() ? 0 : FDs->RecordCount();
    if (!parent.isValid())
        return int(FGrupos.size());
    if (parent.internalId() == SEM_GRUPO && parent.column() == 0)
        return int(FGrupos[size_t(parent.row())].linhas.size());
    return 0;
}

int TModeloDados::columnCount(const QModelIndex &) const {
    return FGrade->ColumnCount();
}

QVariant TModeloDados::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !FDs || !FDs->Active() || index.column() >= columnCount())
        return {};
    if (ehGrupo(index)) {
        // The caption goes in column 0 only, since expandirTudo lets that cell span the whole row.
        // A field titled Status with text Open in 3 records reads "Status: Open (3)".
        if (role == Qt::DisplayRole && index.column() == 0) {
            const Grupo &g = FGrupos[size_t(index.row())];
            // The group field need not be a column of the grid; when it is not, the dataset's own
            // title for it is used.
            const int colGrupo = FGrade->colunaDoCampo(FDs->Fields(FCampoGrupo).FieldName());
            return QStringLiteral("%1: %2 (%3)")
                .arg(colGrupo >= 0 ? FGrade->tituloColuna(colGrupo) : FDs->tituloCampo(FCampoGrupo),
                     g.chave)
                .arg(g.linhas.size());
        }
        if (role == Qt::FontRole) {
            QFont f = FGrade->font();
            f.setBold(true);
            return f;
        }
        return {};
    }
    const int linha = linhaDados(index);
    const int campo = campoDaColuna(index.column());
    // A column whose field is not in the dataset keeps its place and shows blank cells.
    if (linha < 0 || campo < 0)
        return {};
    const TColunaGrade &col = FGrade->Coluna(index.column());
    const TField &f = FDs->Fields(campo);
    switch (role) {
    case Qt::DisplayRole: {
        // A mark column shows just its check box; text beside it would repeat the value.
        if (col.Marca)
            return {};
        // The column's format applies to numbers and dates. Nulls and other types fall through to
        // the dataset's own display text.
        if (!col.Formato.isEmpty() && !FDs->valorLinha(linha, campo).isNull()) {
            const QVariant v = FDs->valorLinha(linha, campo);
            if (numerico(f.DataType()))
                return formatarNumero(TDecimal::deVariant(v), col.Formato);
            if (f.DataType() == TFieldType::ftDate || f.DataType() == TFieldType::ftDateTime)
                return formatarData(v.typeId() == QMetaType::QDate ? v.toDate().startOfDay()
                                                                   : v.toDateTime(),
                                    col.Formato);
        }
        QString t = FDs->textoExibicao(linha, campo);
        // Rows share one uniform height, so a memo is shown on a single line; the tooltip gives
        // the text with its line breaks.
        if (col.Memo)
            t.replace('\n', ' ');
        return t;
    }
    // The text an editor starts with, which setData must be able to read back. Numbers therefore
    // leave out the column's format, which could add characters the parser does not expect.
    case Qt::EditRole: {
        const QVariant v = FDs->valorLinha(linha, campo);
        if (numerico(f.DataType()) && !v.isNull())
            return formatarNumero(TDecimal::deVariant(v), QString());
        if (f.DataType() == TFieldType::ftDate || f.DataType() == TFieldType::ftDateTime)
            return FDs->textoExibicao(linha, campo);
        return v.toString();
    }
    case Qt::CheckStateRole:
        if (!col.Marca)
            return {};
        // Accepts a text field holding 1, even padded with spaces, as well as values Qt converts
        // to true. A null is unchecked.
        return FDs->valorLinha(linha, campo).toString().trimmed() == QLatin1String("1") ||
                       FDs->valorLinha(linha, campo).toBool()
                   ? Qt::Checked
                   : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // Zero means the column sets no alignment of its own: numbers then go right and the rest
        // left.
        if (col.Alinhamento)
            return int(col.Alinhamento);
        return int((numerico(f.DataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (col.Cor.isValid())
            return col.Cor;
        return {};
    case Qt::ToolTipRole:
        if (col.Memo)
            return FDs->valorLinha(linha, campo).toString();
        return {};
    default:
        return {};
    }
}

// Group headers are enabled but not selectable, so they can be expanded without standing for a
// record. For records, editing needs the column, the grid and the dataset to allow it together.
Qt::ItemFlags TModeloDados::flags(const QModelIndex &index) const {
    if (!index.isValid() || index.column() >= columnCount())
        return Qt::NoItemFlags;
    if (ehGrupo(index))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const TColunaGrade &col = FGrade->Coluna(index.column());
    const bool editavel = !col.SomenteLeitura && !FGrade->SomenteLeitura() && FDs && FDs->CanModify;
    if (col.Marca) {
        f |= Qt::ItemIsUserCheckable;
        // Qt's delegate toggles a checkable cell only while it is enabled, so disabling it is what
        // makes the box read-only. Text cells just lose the editable flag and can still be
        // selected.
        if (!editavel)
            f &= ~Qt::ItemIsEnabled;
    } else if (editavel) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

// Converts the edited text or check state to the field's type and writes it as one Edit / Post on
// the dataset. False means nothing was stored. It emits no dataChanged itself: the repaint depends
// on the dataset's linhaAlterada signal.
bool TModeloDados::setData(const QModelIndex &index, const QVariant &value, int role) {
    const int linha = linhaDados(index);
    const int campo = campoDaColuna(index.column());
    if (linha < 0 || campo < 0 || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const TColunaGrade &col = FGrade->Coluna(index.column());
    TField &f = FDs->Fields(campo);
    QVariant v;
    if (role == Qt::CheckStateRole && col.Marca) {
        const bool marcado = value.toInt() == Qt::Checked;
        // Boolean fields receive a real bool; in fields of other types the mark is stored as 1 or
        // 0.
        v = f.DataType() == TFieldType::ftBoolean ? QVariant(marcado) : QVariant(marcado ? 1 : 0);
    } else if (role == Qt::EditRole) {
        const QString t = value.toString().trimmed();
        // Clearing a cell stores null, not an empty text or zero.
        if (t.isEmpty())
            v = QVariant();
        else if (numerico(f.DataType())) {
            TDecimal d;
            QString limpo = t;
            // Typing 1.234,50 leaves 1234,50 for the parser. A dot is therefore never a decimal
            // mark here: 1.5 is read as 15.
            limpo.remove('.'); // thousands separators of the shown text
            if (!TDecimal::ler(limpo, d)) {
                MessageDlg(QStringLiteral("'%1' não é um valor numérico válido").arg(t),
                           TMsgDlgType::mtError, mbOK, FGrade);
                return false;
            }
            v = d.textoCompacto();
        } else if (f.DataType() == TFieldType::ftDate || f.DataType() == TFieldType::ftDateTime) {
            const QDate d = lerDataUsuario(t);
            if (!d.isValid()) {
                MessageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"),
                           TMsgDlgType::mtError, mbOK, FGrade);
                return false;
            }
            v = d;
        } else
            v = value.toString();
    } else
        return false;
    try {
        // Edit and Post act on the current record, so the dataset must first stand on the edited
        // row. The move sits inside the try because it can fail too.
        if (FDs->RecNo() != linha)
            FDs->setRecNo(linha);
        FDs->Edit();
        f.setValue(v);
        FDs->Post();
    } catch (const std::exception &e) {
        mostrarErro(e, FGrade);
        // Takes the dataset out of edit mode after a failed write, so the rejected value does not
        // stay pending on the record.
        FDs->Cancel();
        return false;
    }
    return true;
}

QVariant TModeloDados::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= FGrade->ColumnCount())
        return {};
    if (role == Qt::DisplayRole)
        return FGrade->tituloColuna(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

// ---------------------------------------------------------------- header

TCabecalhoBandas::TCabecalhoBandas(TGrade *grade)
    : QHeaderView(Qt::Horizontal, grade), FGrade(grade) {
    // QHeaderView emits sectionClicked only for clickable sections, and the grid's title clicks
    // are built on that signal.
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

// Room for one line of titles, or two when at least one column has a band. A font 16 pixels high
// gives 24 or 48.
QSize TCabecalhoBandas::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    const int linha = fontMetrics().height() + 8;
    s.setHeight(FGrade->temBandas() ? 2 * linha : linha);
    return s;
}

// With bands, the upper half shows the band and the lower half the title. Qt paints section by
// section, so each one draws the whole band rectangle clipped to its own width, and the pieces
// join into one cell with centred text.
void TCabecalhoBandas::paintSection(QPainter *p, const QRect &rect, int logical) const {
    if (!FGrade->temBandas() || logical >= FGrade->ColumnCount()) {
        QHeaderView::paintSection(p, rect, logical);
        return;
    }
    const int meio = rect.height() / 2;
    QRect baixo = rect;
    baixo.setTop(rect.top() + meio);
    QRect cima = rect;
    cima.setHeight(meio);
    // the band: from the first to the last adjacent section of the same band
    const QString banda = FGrade->Coluna(logical).Banda;
    // Neighbours are searched by visual position, so the band follows the order on screen. A
    // hidden section ends the run, and adjacent columns without a band merge into one blank cell.
    int primeiro = visualIndex(logical), ultimo = primeiro;
    auto mesmaBanda = [&](int visual) {
        const int l = logicalIndex(visual);
        return l >= 0 && l < FGrade->ColumnCount() && !isSectionHidden(l) &&
               FGrade->Coluna(l).Banda == banda;
    };
    while (primeiro > 0 && mesmaBanda(primeiro - 1))
        --primeiro;
    while (ultimo + 1 < count() && mesmaBanda(ultimo + 1))
        ++ultimo;
    // For two sections of one band, 100 and 60 wide starting at 0, the band runs from 0 to 160.
    // The first paints its part up to 100, the second the rest, and both centre the text at 80.
    const int x0 = sectionViewportPosition(logicalIndex(primeiro));
    const int x1 =
        sectionViewportPosition(logicalIndex(ultimo)) + sectionSize(logicalIndex(ultimo));
    QRect faixa(x0, cima.top(), x1 - x0, meio);
    p->save();
    // Without the clip, each section would paint over its neighbours' part of the band. The save
    // and restore around it keep the clip and bold font away from the title painted below.
    p->setClipRect(cima);
    QStyleOptionHeader op;
    initStyleOption(&op);
    op.rect = faixa;
    op.section = logical;
    op.text = banda;
    op.textAlignment = Qt::AlignCenter;
    op.position = QStyleOptionHeader::Middle;
    QFont negrito = font();
    negrito.setBold(true);
    p->setFont(negrito);
    style()->drawControl(QStyle::CE_Header, &op, p, this);
    p->restore();
    QHeaderView::paintSection(p, baixo, logical);
}

// ---------------------------------------------------------------- footer

TRodapeGrade::TRodapeGrade(TGrade *grade) : QWidget(grade), FGrade(grade) {
    setAutoFillBackground(true);
}

QSize TRodapeGrade::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

// Draws each total under its column, using the header's positions, which already include
// horizontal scrolling. That is why the grid repaints the footer on scrolling and on column
// resizing.
void TRodapeGrade::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    QHeaderView *h = FGrade->cabecalho();
    // Header positions are relative to the view's viewport, while painting here is relative to the
    // footer. Mapping both origins to the grid gives the difference, such as the width of the
    // view's frame.
    const int desloc = FGrade->vista()->viewport()->mapTo(FGrade, QPoint(0, 0)).x() -
                       mapTo(FGrade, QPoint(0, 0)).x();
    QFont negrito = font();
    negrito.setBold(true);
    p.setFont(negrito);
    for (int c = 0; c < FGrade->ColumnCount(); ++c) {
        if (!FGrade->Coluna(c).Soma || h->isSectionHidden(c))
            continue;
        const int x = desloc + h->sectionViewportPosition(c);
        // The margins keep the box inside its column: for a column at 100 and 80 wide, the text
        // gets 102 to 176 and the frame starts at 101.
        QRect r(x + 2, 2, h->sectionSize(c) - 6, height() - 4);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(-1, 0, 3, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, FGrade->textoRodape(c));
    }
}

// ---------------------------------------------------------------- grid

TGrade::TGrade(QWidget *parent) : QWidget(parent) {
    // Assembles header, model and footer around the tree view. The header and model ask the grid
    // for its columns, so they take it as their owner; the footer starts hidden and appears when a
    // summed column is added.
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    FVista = new QTreeView(this);
    FVista->setObjectName(QStringLiteral("vista"));
    FVista->setUniformRowHeights(true);
    // A plain list needs no expanders or indentation; setAgrupamento turns both on when groups
    // appear.
    FVista->setRootIsDecorated(false);
    FVista->setIndentation(0);
    FVista->setAllColumnsShowFocus(false);
    FVista->setSelectionBehavior(QAbstractItemView::SelectRows);
    FVista->setSelectionMode(QAbstractItemView::SingleSelection);
    FVista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    FVista->setAlternatingRowColors(true);
    FCabecalho = new TCabecalhoBandas(this);
    FVista->setHeader(FCabecalho);
    FCabecalho->setStretchLastSection(false);
    FModelo = new TModeloDados(this);
    FVista->setModel(FModelo);
    FRodape = new TRodapeGrade(this);
    FRodape->setVisible(false);
    lay->addWidget(FVista);
    lay->addWidget(FRodape);
    // Giving focus to the grid puts it on the tree view, where the key handling takes place.
    setFocusProxy(FVista);
    connect(FCabecalho, &QHeaderView::sectionClicked, this, &TGrade::tituloClicado);
    connect(FCabecalho, &QHeaderView::sectionResized, FRodape, qOverload<>(&QWidget::update));
    connect(FVista->horizontalScrollBar(), &QScrollBar::valueChanged, FRodape,
            qOverload<>(&QWidget::update));
    // A double click on an editable cell opens its editor, so duploClique is reserved for cells of
    // a record that cannot be edited.
    connect(FVista, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) {
        if (!FModelo->ehGrupo(i) && !(FModelo->flags(i) & Qt::ItemIsEditable))
            emit duploClique();
    });
    // Moves the dataset when the user selects another row. The selection model exists only after
    // setModel, and a later setModel would replace it and lose this connection.
    connect(FVista->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) {
                if (FSincronizando)
                    return;
                const int linha = FModelo->linhaDados(atual);
                TQueryEditavel *ds = DataSet();
                // Group headers give -1 and leave the dataset where it is. A change of column
                // within the same record needs no move either.
                if (!ds || linha < 0 || linha == ds->RecNo())
                    return;
                try {
                    // Raised so that the registroMovido signal caused by this move does not come
                    // back and set the selection again.
                    FSincronizando = true;
                    ds->setRecNo(linha);
                    FSincronizando = false;
                } catch (const std::exception &e) {
                    // Lowered before sincronizarCorrente, which does nothing while the flag is up.
                    // The call returns the selection to the record the dataset is still on.
                    FSincronizando = false;
                    mostrarErro(e, this);
                    sincronizarCorrente();
                }
            });
}

void TGrade::setDataSet(TQueryEditavel *ds) {
    // Must run before the model changes, while DataSet() still gives the old dataset. It removes
    // only connections whose receiver is the grid; the model drops its own.
    if (DataSet())
        disconnect(DataSet(), nullptr, this, nullptr);
    FModelo->setDataSet(ds);
    if (ds) {
        // Qt calls slots in the order of connection, so the model has been rebuilt by the time
        // aoAbrir lays out the columns. A dataset that is already open will not emit aberto again,
        // hence the direct call below.
        connect(ds, &TQueryEditavel::aberto, this, &TGrade::aoAbrir);
        connect(ds, &TQueryEditavel::registroMovido, this, [this](int) { sincronizarCorrente(); });
        if (ds->Active())
            aoAbrir();
    }
}

// Prepares the grid for newly opened data. Automatic columns are remade from the visible fields at
// each opening, because another query may bring other fields.
void TGrade::aoAbrir() {
    if (FColunasAutomaticas) {
        FColunas.clear();
        for (int i = 0; i < DataSet()->FieldCount(); ++i)
            if (DataSet()->Info(i).Visible) {
                TColunaGrade c;
                c.Campo = DataSet()->Fields(i).FieldName();
                FColunas.push_back(c);
            }
        FOrdem.assign(FColunas.size(), 0);
        FModelo->recarregar();
    }
    if (!FCampoGrupo.isEmpty()) {
        // Field indexes can change between openings, so the group field is looked up by name
        // again. If it is gone, the list is shown ungrouped.
        TField *f = DataSet()->FindField(FCampoGrupo);
        FModelo->setAgrupamento(f ? f->Index() : -1);
    }
    aplicarLarguras();
    expandirTudo();
    sincronizarCorrente();
}

// The first column added by hand discards the automatic ones and stops aoAbrir from creating them
// until limparColunas. Returns the new column's index.
int TGrade::adicionarColuna(const TColunaGrade &c) {
    if (FColunasAutomaticas) {
        FColunas.clear();
        FColunasAutomaticas = false;
    }
    FColunas.push_back(c);
    FOrdem.resize(FColunas.size(), 0);
    FModelo->recarregar();
    aplicarLarguras();
    if (c.Soma)
        setRodapeVisivel(true);
    return int(FColunas.size()) - 1;
}

// Goes back to automatic columns. The grid stays without columns until the next aoAbrir, which is
// what creates them.
void TGrade::limparColunas() {
    FColunas.clear();
    FOrdem.clear();
    FColunasAutomaticas = true;
    FModelo->recarregar();
}

int TGrade::colunaDoCampo(const QString &campo) const {
    for (int i = 0; i < ColumnCount(); ++i)
        if (FColunas[size_t(i)].Campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Looks the field up by name at each call, so columns can be defined before the dataset opens.
// Returns -1 for a closed dataset, an unknown field or a bad column number.
int TGrade::campoDaColuna(int coluna) const {
    TQueryEditavel *ds = DataSet();
    if (!ds || !ds->Active() || coluna < 0 || coluna >= ColumnCount())
        return -1;
    TField *f = ds->FindField(FColunas[size_t(coluna)].Campo);
    return f ? f->Index() : -1;
}

// The column's own title wins, then the dataset's title for the field, and last the bare field
// name, which also serves while the dataset is closed. The column must exist.
QString TGrade::tituloColuna(int coluna) const {
    const TColunaGrade &c = FColunas.at(size_t(coluna));
    if (!c.Titulo.isEmpty())
        return c.Titulo;
    const int campo = campoDaColuna(coluna);
    return campo >= 0 ? DataSet()->tituloCampo(campo) : c.Campo;
}

bool TGrade::temBandas() const {
    for (const auto &c : FColunas)
        if (!c.Banda.isEmpty())
            return true;
    return false;
}

// The name is kept even when the dataset is closed, and aoAbrir resolves it later. An empty name
// removes the grouping.
void TGrade::setAgrupamento(const QString &campo) {
    FCampoGrupo = campo;
    TQueryEditavel *ds = DataSet();
    TField *f = ds && ds->Active() && !campo.isEmpty() ? ds->FindField(campo) : nullptr;
    FVista->setRootIsDecorated(!campo.isEmpty());
    FVista->setIndentation(campo.isEmpty() ? 0 : 14);
    FModelo->setAgrupamento(f ? f->Index() : -1);
    aplicarLarguras();
    expandirTudo();
    sincronizarCorrente();
}

// Opens the groups and stretches each caption across the columns. It has to be repeated after a
// model reset, which discards the view's state for the old rows.
void TGrade::expandirTudo() {
    if (FModelo->agrupamento() < 0)
        return;
    for (int g = 0; g < FModelo->rowCount(); ++g)
        FVista->setFirstColumnSpanned(g, {}, true);
    FVista->expandAll();
}

void TGrade::setRodapeVisivel(bool v) {
    FRodapeVisivel = v;
    FRodape->setVisible(v);
}

// Adds the column over the whole dataset, or over the visible rows only when the list is filtered
// and not grouped. Values 10, 20, 30 with the second row hidden give 40 instead of 60.
TDecimal TGrade::somaColuna(int coluna) const {
    TDecimal soma;
    const int campo = campoDaColuna(coluna);
    TQueryEditavel *ds = DataSet();
    if (campo < 0)
        return soma;
    if (FLinhasFiltradas && FModelo->agrupamento() < 0) {
        for (int r = 0; r < FModelo->rowCount(); ++r) {
            if (FVista->isRowHidden(r, {}))
                continue;
            const int linha = FModelo->linhaDados(FModelo->index(r, 0));
            if (linha >= 0)
                soma += TDecimal::deVariant(ds->valorLinha(linha, campo));
        }
        return soma;
    }
    for (int r = 0; r < ds->RecordCount(); ++r)
        soma += TDecimal::deVariant(ds->valorLinha(r, campo));
    return soma;
}

// Hides no rows itself: the caller hides them in the view and sets this flag so that the totals
// skip them. Hiding other rows later needs another call to repaint the footer.
void TGrade::setLinhasFiltradas(bool pFiltradas) {
    FLinhasFiltradas = pFiltradas;
    FRodape->update();
}

QString TGrade::textoRodape(int coluna) const {
    const TColunaGrade &c = FColunas.at(size_t(coluna));
    if (!c.Soma)
        return {};
    // The first format found is used: the footer's own, the column's, then the dataset's display
    // format for the field.
    QString formato = c.FormatoRodape;
    if (formato.isEmpty())
        formato = c.Formato;
    const int campo = campoDaColuna(coluna);
    if (formato.isEmpty() && campo >= 0)
        formato = DataSet()->Info(campo).DisplayFormat;
    return formatarNumero(somaColuna(coluna), formato);
}

int TGrade::ordemColuna(int coluna) const {
    return coluna >= 0 && coluna < int(FOrdem.size()) ? FOrdem[size_t(coluna)] : 0;
}

// Marks one column as ordered and clears the others: 0 is none, 1 ascending, any other value
// descending. It changes only the mark and the header arrow; the records are not sorted here.
void TGrade::setOrdemColuna(int coluna, int ordem) {
    FOrdem.assign(FColunas.size(), 0);
    if (coluna >= 0 && coluna < int(FOrdem.size()))
        FOrdem[size_t(coluna)] = ordem;
    if (ordem == 0) {
        FCabecalho->setSortIndicatorShown(false);
        return;
    }
    FCabecalho->setSortIndicatorShown(true);
    FCabecalho->setSortIndicator(coluna, ordem == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int TGrade::colunaSelecionada() const {
    const QModelIndex i = FVista->currentIndex();
    return i.isValid() ? i.column() : 0;
}

// Changes the column and keeps the row. With no current cell it starts from the dataset's record,
// and an empty list is left alone.
void TGrade::setColunaSelecionada(int coluna) {
    QModelIndex i = FVista->currentIndex();
    if (!i.isValid()) {
        i = FModelo->indiceDaLinha(DataSet() ? DataSet()->RecNo() : -1, coluna);
        if (!i.isValid())
            return;
    }
    FVista->setCurrentIndex(i.sibling(i.row(), coluna));
}

// Selects the row of the dataset's current record, keeping the column the user was in. It does
// nothing while controls are disabled or while either side is already being moved.
void TGrade::sincronizarCorrente() {
    TQueryEditavel *ds = DataSet();
    if (!ds || FSincronizando || ds->ControlsDisabled())
        return;
    const QModelIndex atual = FVista->currentIndex();
    const int coluna = atual.isValid() ? atual.column() : 0;
    const QModelIndex alvo = FModelo->indiceDaLinha(ds->RecNo(), coluna);
    if (!alvo.isValid() || alvo == atual)
        return;
    // setCurrentIndex fires currentChanged at once; the flag tells that handler that the move came
    // from the dataset.
    FSincronizando = true;
    FVista->setCurrentIndex(alvo);
    FVista->scrollTo(alvo);
    FSincronizando = false;
}

// Sets visibility and widths. A fixed width is used as given; otherwise the wider of title and
// contents wins, with contents capped at 40 characters. At 7 pixels per character, a display width
// of 60 gives 288, and a field with none counts as 10 characters, or 78.
void TGrade::aplicarLarguras() {
    TQueryEditavel *ds = DataSet();
    const QFontMetrics fm(font());
    for (int c = 0; c < ColumnCount(); ++c) {
        const TColunaGrade &col = FColunas[size_t(c)];
        FCabecalho->setSectionHidden(c, !col.Visivel);
        int largura = col.Largura;
        if (largura <= 0) {
            int chars = 10;
            const int campo = campoDaColuna(c);
            if (campo >= 0 && ds->Info(campo).DisplayWidth > 0)
                chars = ds->Info(campo).DisplayWidth;
            largura = std::max(fm.horizontalAdvance(tituloColuna(c)) + 16,
                               std::min(chars, 40) * fm.averageCharWidth() + 8);
        }
        // Grouped records are indented in the first column, which needs the extra space to show
        // the same text.
        if (c == 0 && FModelo->agrupamento() >= 0)
            largura += FVista->indentation();
        FVista->setColumnWidth(c, largura);
    }
    FRodape->update();
}

// ---------------------------------------------------------------- inner-grid menu

TMenuGrade::TMenuGrade(TGrade *grade, QAbstractButton *adicionar, QAbstractButton *modificar,
                       QAbstractButton *excluir)
    : QObject(grade), FGrade(grade) {
    // Being a direct child of the grid is what lets daGrade find this object without a separate
    // registry.
    setObjectName(QStringLiteral("MenuGrade"));
    Menu = new QMenu(grade);
    Menu->setObjectName(QStringLiteral("PopupMenu2"));
    auto item = [this](const char *nome, QAbstractButton *botao) -> QAction * {
        // A missing button means no menu item and a null action, so later uses of the three
        // actions test for null.
        if (!botao)
            return nullptr;
        auto *a = new QAction(Menu);
        a->setObjectName(QString::fromLatin1(nome));
        Menu->addAction(a);
        // The button is the connection's context, so Qt drops the connection when the button is
        // destroyed.
        connect(a, &QAction::triggered, botao, [botao] {
            // Visibility is judged up to the window, so a button the screen has hidden, directly
            // or through a parent panel, does not act from the menu either.
            if (botao->isEnabled() && botao->isVisibleTo(botao->window()))
                botao->click();
        });
        FBotoes.emplace_back(a, botao);
        return a;
    };
    Adiciona1 = item("Adiciona1", adicionar);
    Modifica1 = item("Modifica1", modificar);
    Exclui1 = item("Exclui1", excluir);
    // The keys are shown in the menu; the grid itself handles them (below), so that
    // they never compete with the screen's own shortcuts.
    if (Adiciona1)
        Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    if (Modifica1)
        Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    if (Exclui1)
        Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction *a : Menu->actions())
        a->setShortcutContext(Qt::WidgetShortcut); // on the menu only: never fires by itself
    QTreeView *vista = grade->vista();
    vista->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt gives this position in viewport coordinates, so the viewport, not the
    // view, must map it to the screen.
    connect(vista, &QWidget::customContextMenuRequested, Menu,
            [this, vista](const QPoint &p) { Menu->popup(vista->viewport()->mapToGlobal(p)); });
    connect(Menu, &QMenu::aboutToShow, this, [this] { atualizar(); });
    vista->installEventFilter(this);
    // the captions follow the interface language
    if (DataModule_Library)
        connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado,
                this, [this] { retraduzir(); });
    // The language signal covers later changes only; the first captions are set here.
    retraduzir();
}

void TMenuGrade::retraduzir() {
    if (Adiciona1)
        Adiciona1->setText(tr("&Adiciona"));
    if (Modifica1)
        Modifica1->setText(tr("&Modifica"));
    if (Exclui1)
        Exclui1->setText(tr("&Exclui"));
}

// Copies the state of each button to its menu item. It runs before the menu opens and before a key
// acts, since screens enable and hide buttons at any time.
void TMenuGrade::atualizar() {
    for (auto &[acao, botao] : FBotoes)
        acao->setEnabled(botao && botao->isEnabled() && botao->isVisibleTo(botao->window()));
}

TMenuGrade *TMenuGrade::daGrade(const TGrade *grade) {
    return grade ? grade->findChild<TMenuGrade *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The keypad flag is ignored so that the keypad's Enter and Insert work too; other modifiers must
// match exactly. A null result, including for an item that was not created, leaves the key to the
// view.
QAction *TMenuGrade::acaoDaTecla(const QKeyEvent *k) const {
    const auto mod = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_Insert && mod == Qt::NoModifier)
        return Adiciona1;
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mod == Qt::NoModifier)
        return Modifica1;
    if (k->key() == Qt::Key_Delete && mod == Qt::ControlModifier)
        return Exclui1;
    return nullptr;
}

// Only the grid's own keys: a cell being edited has its editor's focus and keys.
bool TMenuGrade::eventFilter(QObject *o, QEvent *e) {
    if (o == FGrade->vista() &&
        (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (QAction *a = acaoDaTecla(k)) {
            // Qt sends this event before trying shortcuts. Accepting it makes the key arrive as a
            // normal KeyPress, which is the one that acts below.
            if (e->type() == QEvent::ShortcutOverride) {
                k->accept(); // the key comes to the grid instead of a shortcut
                return true;
            }
            // The menu may not have been opened since the buttons last changed, so their state is
            // refreshed first. A disabled action ignores trigger, but the key is consumed all the
            // same.
            atualizar();
            a->trigger();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace reinf::ui
