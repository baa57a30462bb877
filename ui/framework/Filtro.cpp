/*
 * Lets the user edit a list of criteria and turns it into the condition of a list query.
 * Q_Criterio holds the criteria: the row controls are built from it and write each change back,
 * and the condition is built from it alone, not from the controls. Filtro names the target query
 * and runs the dialog; OK then calls aplicar, which builds the new text, tries it on a separate
 * query and only then changes the target. A refused condition leaves the target untouched and the
 * dialog open.
 */
#include "ui/framework/Filtro.h"

#include "ui/framework/Formatos.h"
#include "ui/framework/Marcadores.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>

namespace reinf::ui {

namespace {
// A function rather than a constant, so the text is translated when it is shown, with the
// translator installed by then.
QString erroCriterio() {
    return TF_FiltroGlobal2::tr("Erro no Critério de Seleção!");
}
QString erroData() {
    return TF_FiltroGlobal2::tr("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
}
constexpr int LINHAS_VISIVEIS = 8;

// A date typed by the user that cannot be read ends the operation quietly after
// its message.
struct DataInvalida {};
} // namespace

// These texts are at once the entries of the drop-down list, the values stored in OPERADOR and the
// strings compared in aplicar. A new operator needs its own branch there; otherwise it would fall
// through to the last comparison.
QStringList TF_FiltroGlobal2::operadores() {
    return {"CONTENDO", "DENTRO", "DIFERENTE",   "ENTRE", "FINALIZADO",  "IGUAL",
            "INICIADO", "MAIOR",  "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"};
}

// Builds the frame of the dialog without criterion rows, since the field names are known only once
// Filtro receives a query.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(tr("Filtro"));
    setModal(true);
    Q_Criterio = new TQueryEditavel(nullptr, this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    abrirTabelaCriterios(*Q_Criterio);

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
    // QT_TR_NOOP marks the captions for the translation tools, which cannot see them in tr(texto),
    // where only a variable appears.
    B_OK = botao("B_OK", QT_TR_NOOP("&OK"), QStyle::SP_DialogOkButton);
    B_Cancela = botao("B_Cancela", QT_TR_NOOP("&Cancela"), QStyle::SP_DialogCancelButton);
    lay->addWidget(barra);

    auto *titulo = new QWidget(this);
    auto *lt = new QHBoxLayout(titulo);
    lt->setContentsMargins(0, 0, 0, 0);
    auto *critLabel = new QLabel(tr("Critério de Seleção"), titulo);
    QFont negrito = critLabel->font();
    negrito.setBold(true);
    critLabel->setFont(negrito);
    lt->addWidget(critLabel);
    B_Insere = new QToolButton(titulo);
    B_Insere->setObjectName(QStringLiteral("B_Insere"));
    B_Insere->setText(QStringLiteral("+"));
    B_Insere->setToolTip(tr("Inserir"));
    B_Exclui = new QToolButton(titulo);
    B_Exclui->setObjectName(QStringLiteral("B_Exclui"));
    B_Exclui->setText(QStringLiteral("-"));
    B_Exclui->setToolTip(tr("Excluir"));
    lt->addWidget(B_Insere);
    lt->addWidget(B_Exclui);
    lt->addStretch();
    lay->addWidget(titulo);

    auto *cab = new QWidget(this);
    auto *lc = new QHBoxLayout(cab);
    lc->setContentsMargins(4, 0, 4, 0);
    // Leaves room for the connector box, which is 56 wide in the rows. The stretches 3, 2 and 4
    // match the rows' 3, 2 and 2 + 2, so the titles stand over their columns.
    lc->addSpacing(60);
    lc->addWidget(new QLabel(tr("Campo"), cab), 3);
    lc->addWidget(new QLabel(tr("Operador"), cab), 2);
    lc->addWidget(new QLabel(tr("Valor"), cab), 4);
    lay->addWidget(cab);

    auto *rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    Painel = new QWidget(rolagem);
    Painel->setObjectName(QStringLiteral("Painel"));
    FLayoutLinhas = new QVBoxLayout(Painel);
    FLayoutLinhas->setContentsMargins(2, 2, 2, 2);
    // The trailing stretch keeps the rows at the top; montarLinhas inserts them by index in front
    // of it.
    FLayoutLinhas->addStretch();
    rolagem->setWidget(Painel);
    rolagem->setMinimumHeight(LINHAS_VISIVEIS * 30);
    lay->addWidget(rolagem, 1);
    resize(760, 360);

    // The dialog closes only when the condition was applied; after a refusal the user can correct
    // the criteria. Outside Filtro there is no target query and the button does nothing.
    connect(B_OK, &QToolButton::clicked, this, [this] {
        if (FTabela && aplicar(FTabela))
            accept();
    });
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    connect(B_Insere, &QToolButton::clicked, this, [this] { inserirCriterio(); });
    // Deletes the current record of Q_Criterio. Since escrever moves that position, this is the
    // row edited last, or the first one when nothing was edited since the dialog opened.
    connect(B_Exclui, &QToolButton::clicked, this, [this] {
        if (Q_Criterio->RecNo() >= 0)
            excluirCriterio(Q_Criterio->RecNo());
    });
}

// Stores one value of one criterion. It leaves the dataset positioned on that row, which the
// delete button relies on. A row number outside the list is ignored.
void TF_FiltroGlobal2::escrever(int linha, const QString &campo, const QVariant &valor) {
    if (linha < 0 || linha >= Q_Criterio->RecordCount())
        return;
    Q_Criterio->setRecNo(linha);
    Q_Criterio->Edit();
    Q_Criterio->FieldByName(campo).setValue(valor);
    Q_Criterio->Post();
}

// Brings the two value boxes in line with the operator: NULO takes no value, ENTRE takes two, the
// others only the first. Changing ENTRE with 10 and 20 to IGUAL keeps 10 and empties the second
// box and its stored value, so no unseen value stays behind.
void TF_FiltroGlobal2::ajustarValores(int i) {
    LinhaCriterio &l = FLinhas[size_t(i)];
    const QString op = l.Operador->currentText();
    const bool nulo = op == QLatin1String("NULO"), entre = op == QLatin1String("ENTRE");
    if (nulo && !l.Valor1->text().isEmpty()) {
        l.Valor1->clear();
        escrever(i, "VALOR1", QString());
    }
    if (!entre && !l.Valor2->text().isEmpty()) {
        l.Valor2->clear();
        escrever(i, "VALOR2", QString());
    }
    l.Valor1->setReadOnly(nulo);
    l.Valor1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    l.Valor2->setReadOnly(!entre);
    l.Valor2->setEnabled(entre);
}

// Rebuilds the controls so that FLinhas[i] belongs to record i. The signal handlers capture the
// row number, so every insertion or deletion of a record must be followed by this call. It must
// not be called from a signal of a row's own control, because it destroys that control.
void TF_FiltroGlobal2::montarLinhas() {
    // Deleting the panel also deletes the boxes inside it and takes it out of the layout.
    for (auto &l : FLinhas)
        delete l.painel;
    FLinhas.clear();
    for (int r = 0; r < Q_Criterio->RecordCount(); ++r) {
        LinhaCriterio l;
        l.painel = new QWidget(Painel);
        auto *h = new QHBoxLayout(l.painel);
        h->setContentsMargins(0, 0, 0, 0);
        l.Conector = new QComboBox(l.painel);
        l.Conector->addItems({"E", "OU"});
        l.Conector->setFixedWidth(56);
        // The first criterion has nothing before it to connect to; aplicar ignores its connector
        // as well.
        l.Conector->setEnabled(r > 0);
        l.Campo = new QComboBox(l.painel);
        l.Campo->addItems(FCampos);
        l.Operador = new QComboBox(l.painel);
        l.Operador->addItems(operadores());
        l.Valor1 = new QLineEdit(l.painel);
        l.Valor1->setMaxLength(40);
        l.Valor2 = new QLineEdit(l.painel);
        l.Valor2->setMaxLength(40);
        h->addWidget(l.Conector);
        h->addWidget(l.Campo, 3);
        h->addWidget(l.Operador, 2);
        h->addWidget(l.Valor1, 2);
        h->addWidget(l.Valor2, 2);
        const auto texto = [&](const char *c) {
            return Q_Criterio->valorLinha(r, Q_Criterio->FieldByName(c).Index())
                .toString()
                .trimmed();
        };
        l.Conector->setCurrentText(texto("CONECTOR").isEmpty() ? "E" : texto("CONECTOR"));
        l.Campo->setCurrentIndex(std::max(0, int(FCampos.indexOf(texto("CAMPO")))));
        l.Operador->setCurrentText(texto("OPERADOR").isEmpty() ? "IGUAL" : texto("OPERADOR"));
        l.Valor1->setText(texto("VALOR1"));
        l.Valor2->setText(texto("VALOR2"));
        // Connected only after the boxes were filled, so that loading a record does not write it
        // back and move the current position.
        connect(l.Conector, &QComboBox::currentTextChanged, this,
                [this, r](const QString &t) { escrever(r, "CONECTOR", t); });
        connect(l.Campo, &QComboBox::currentTextChanged, this,
                [this, r](const QString &t) { escrever(r, "CAMPO", t); });
        connect(l.Operador, &QComboBox::currentTextChanged, this, [this, r](const QString &t) {
            escrever(r, "OPERADOR", t);
            ajustarValores(r);
        });
        connect(l.Valor1, &QLineEdit::textChanged, this,
                [this, r](const QString &t) { escrever(r, "VALOR1", t); });
        connect(l.Valor2, &QLineEdit::textChanged, this,
                [this, r](const QString &t) { escrever(r, "VALOR2", t); });
        for (QWidget *w : {static_cast<QWidget *>(l.Conector), static_cast<QWidget *>(l.Campo),
                           static_cast<QWidget *>(l.Operador), static_cast<QWidget *>(l.Valor1),
                           static_cast<QWidget *>(l.Valor2)})
            w->installEventFilter(this);
        FLayoutLinhas->insertWidget(r, l.painel);
        FLinhas.push_back(l);
        // Has to follow the push_back, because it looks the row up in FLinhas.
        ajustarValores(r);
    }
}

// The record is posted before the rows are rebuilt, since the controls are created from the stored
// records. The focus then goes to the field box of the last row.
void TF_FiltroGlobal2::inserirCriterio() {
    Q_Criterio->Append();
    Q_Criterio->FieldByName("CONECTOR").setValue("E");
    Q_Criterio->FieldByName("OPERADOR").setValue("IGUAL");
    Q_Criterio->FieldByName("CAMPO").setValue(CampoDefault);
    Q_Criterio->Post();
    montarLinhas();
    if (!FLinhas.empty())
        FLinhas.back().Campo->setFocus();
}

// An index outside the list is ignored. The rebuild renumbers what remains: after deleting row 1
// of three, the former row 2 answers as row 1.
void TF_FiltroGlobal2::excluirCriterio(int i) {
    if (i < 0 || i >= Q_Criterio->RecordCount())
        return;
    Q_Criterio->setRecNo(i);
    Q_Criterio->Delete(); // no confirmation
    montarLinhas();
}

// Q_Criterio is not cleared, so the criteria of an earlier run appear again. The target is held
// only while the dialog runs. OK is reset first, so that afterwards it tells whether this run
// applied a condition.
void TF_FiltroGlobal2::Filtro(TQueryEditavel *MTable) {
    FTabela = MTable;
    FCampos.clear();
    for (int i = 0; i < MTable->FieldCount(); ++i)
        FCampos << MTable->Fields(i).FieldName();
    CampoDefault = FCampos.value(0);
    OK = false;
    montarLinhas();
    if (Q_Criterio->RecordCount() > 0)
        Q_Criterio->setRecNo(0);
    exec();
    FTabela = nullptr;
}

// Works in three steps: build the new text and its values, try them on a separate query, then
// change the target. A false return comes only from the first two, while MTable still has its old
// text.
bool TF_FiltroGlobal2::aplicar(TQueryEditavel *MTable) {
    // the query's own parameter values, kept across the change of its text
    std::vector<std::pair<QString, QVariant>> salvos;
    for (int i = 0; i < MTable->ParamCount(); ++i)
        salvos.emplace_back(MTable->Params(i).Name(),
                            MTable->Params(i).IsNull() ? QVariant() : MTable->Params(i).Value());

    QStringList trabalho = linhasSql(MTable->SQL());
    QStringList ordem;
    // The ordering part is cut off first and kept for the end, then everything from the condition
    // marker on is dropped. A new filter thus replaces the earlier condition instead of adding to
    // it.
    const int iOrdem = ultimaLinhaCom(trabalho, MARCA_ORDER);
    if (iOrdem >= 0) {
        ordem = trabalho.mid(iOrdem);
        trabalho = trabalho.mid(0, iOrdem);
    }
    const int iWhere = ultimaLinhaCom(trabalho, MARCA_WHERE);
    if (iWhere >= 0)
        trabalho = trabalho.mid(0, iWhere);

    std::vector<std::pair<QString, QVariant>> valores; // parameter → value
    const QStringList ops = operadores();
    try {
        for (int r = 0; r < Q_Criterio->RecordCount(); ++r) {
            auto texto = [&](const char *c) {
                return Q_Criterio->valorLinha(r, Q_Criterio->FieldByName(c).Index())
                    .toString()
                    .trimmed();
            };
            const QString campo = texto("CAMPO"), op = texto("OPERADOR").toUpper();
            TField *f = MTable->FindField(campo);
            // Checked before any SQL is built from the row, so an unknown field or operator ends
            // the whole operation.
            if (!f || !ops.contains(op))
                throw Erro(erroCriterio());
            const TFieldType tipo = f->DataType();
            const bool ehTexto = tipo == TFieldType::ftString || tipo == TFieldType::ftMemo;
            const bool ehData = tipo == TFieldType::ftDate || tipo == TFieldType::ftDateTime;
            QString coluna = citarIdentificador(f->FieldName());
            // Stores the value and returns the placeholder for it. The number comes from the count
            // of stored values, so names stay unique across all criteria. Each name is stored
            // together with its value, so in ENTRE the pairs stay right whichever call is
            // evaluated first.
            auto parametro = [&](const QString &valor, bool like) -> QString {
                const QString nome = QStringLiteral("FILTRO_VALOR_%1").arg(valores.size() + 1);
                // Dates are parsed and bound as dates, except in LIKE conditions, where a fragment
                // such as "%2024%" is a text pattern and not a date.
                if (ehData && !like) {
                    const QDate d = lerDataUsuario(valor);
                    if (!d.isValid())
                        throw DataInvalida{};
                    valores.emplace_back(nome, d);
                } else
                    valores.emplace_back(nome, valor);
                return ':' + nome;
            };
            const QString v1 = texto("VALOR1"), v2 = texto("VALOR2");
            // a date-time column is compared by its day
            const QString expr =
                ehData && tipo == TFieldType::ftDateTime ? "CAST(" + coluna + " AS date)" : coluna;
            // LIKE compares text, so other column types are cast: a number 150 is found by
            // CONTENDO with 5.
            const QString exprTexto = ehTexto ? coluna : "CAST(" + coluna + " AS text)";
            QString cond;
            // The typed text is escaped before the % signs are added, so that those remain
            // wildcards. For "ana" the three patterns are %ana%, ana% and %ana.
            if (op == "CONTENDO")
                cond = exprTexto + " LIKE " + parametro('%' + escaparLike(v1) + '%', true);
            else if (op == "INICIADO")
                cond = exprTexto + " LIKE " + parametro(escaparLike(v1) + '%', true);
            else if (op == "FINALIZADO")
                cond = exprTexto + " LIKE " + parametro('%' + escaparLike(v1), true);
            else if (op == "NULO")
                cond = coluna + " IS NULL";
            else if (op == "ENTRE")
                cond = expr + " BETWEEN " + parametro(v1, false) + " AND " + parametro(v2, false);
            else if (op == "DENTRO") {
                // Each item gets its own parameter: as the first criterion, "1, 2,3" gives IN
                // (:FILTRO_VALOR_1, :FILTRO_VALOR_2, :FILTRO_VALOR_3). An empty text still splits
                // into one empty item, so the parentheses are not left empty.
                QStringList ps;
                for (const QString &item : v1.split(','))
                    ps << parametro(item.trimmed(), false);
                cond = expr + " IN (" + ps.join(", ") + ")";
            } else {
                // The last alternative stands for MENOR IGUAL, which holds because the operator
                // was checked against the list above.
                const char *simbolo = op == "IGUAL"         ? "="
                                      : op == "DIFERENTE"   ? "<>"
                                      : op == "MAIOR"       ? ">"
                                      : op == "MAIOR IGUAL" ? ">="
                                      : op == "MENOR"       ? "<"
                                                            : "<=";
                cond = expr + ' ' + QString::fromLatin1(simbolo) + ' ' + parametro(v1, false);
            }
            // The marker line is written back with the condition so that the next call can find
            // and replace it. With no criteria neither line is added, which removes the filter.
            if (r == 0) {
                trabalho << MARCA_WHERE << QStringLiteral("WHERE ");
            }
            // Any connector other than OU, including an empty one, counts as AND.
            const QString conector = r == 0 ? QString()
                                     : texto("CONECTOR").toUpper() == QLatin1String("OU")
                                         ? QStringLiteral("OR")
                                         : QStringLiteral("AND");
            trabalho << conector + "  " + cond;
        }
    } catch (const DataInvalida &) {
        MessageDlg(erroData(), TMsgDlgType::mtError, mbOK, this);
        return false;
    } catch (const Erro &) {
        MessageDlg(erroCriterio(), TMsgDlgType::mtError, mbOK, this);
        return false;
    }

    // Generic because it serves both the trial query and the target. The saved values go first:
    // after an earlier filter they include an old FILTRO_VALOR_1, which the new value must
    // overwrite. Names that no longer occur in the text are skipped.
    auto vincular = [&](auto &q) {
        for (const auto &[nome, v] : salvos)
            if (TParam *p = q.FindParam(nome))
                p->setValue(v);
        for (const auto &[nome, v] : valores)
            if (TParam *p = q.FindParam(nome))
                p->setValue(v);
    };
    // the condition is tried on the database before the list uses it
    try {
        // A separate query on the same database, so a rejected condition does not disturb the open
        // list. The ordering part is left out of this trial.
        TQuery teste(&MTable->Database());
        QStringList t = trabalho;
        // AND needs a WHERE in front of it, and that line exists only when at least one criterion
        // was written.
        t << (Q_Criterio->RecordCount() == 0 ? QStringLiteral("WHERE 1 = 0")
                                             : QStringLiteral("AND 1 = 0"));
        teste.setSQL(t.join('\n'));
        vincular(teste);
        teste.Open();
        teste.Close();
    } catch (const Erro &) {
        MessageDlg(erroCriterio(), TMsgDlgType::mtError, mbOK, this);
        return false;
    }
    const QString textoAnterior = MTable->SQL();
    try {
        MTable->setSQL((trabalho + ordem).join('\n'));
        vincular(*MTable);
        MTable->Open();
    } catch (...) {
        // Puts back the earlier text and its values and reopens the list before passing the error
        // on, so the caller gets the exception while the list shows its former content.
        MTable->setSQL(textoAnterior);
        for (const auto &[nome, v] : salvos)
            if (TParam *p = MTable->FindParam(nome))
                p->setValue(v);
        MTable->Open();
        throw;
    }
    // Set only after the target has opened with the new condition.
    OK = true;
    return true;
}

} // namespace reinf::ui
