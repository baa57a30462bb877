/*
 * Binds Qt input widgets to one field of a dataset and moves values both ways. Dataset signals
 * lead to exibir, which redraws the widget; typing leads to alterado, which marks the control and
 * puts the dataset in edit state; leaving the control or an atualizarRegistro signal leads to
 * gravar, which stores what valorDigitado parses. Two flags shared by the base and the widgets
 * keep these paths apart: FExibindo is up while code fills the widget, so that is not taken for
 * typing, and FModificado is up while the widget holds text not yet stored.
 */
#include "ui/framework/Editores.h"

#include "ui/framework/Formatos.h"
#include "ui/framework/Mensagens.h"

#include <QFocusEvent>
#include <QTimer>

namespace reinf::ui {

// ---------------------------------------------------------------- common

void TControleDados::ligar(TQueryEditavel *ds, const QString &campo) {
    // Drops the connections to the former dataset first; otherwise its signals would go on
    // redrawing a control bound elsewhere.
    if (FDs)
        QObject::disconnect(FDs, nullptr, FWidget, nullptr);
    FDs = ds;
    FCampo = campo;
    if (ds) {
        auto mostra = [this] { exibir(); };
        QObject::connect(ds, &TQueryEditavel::aberto, FWidget, mostra);
        QObject::connect(ds, &TQueryEditavel::fechado, FWidget, mostra);
        QObject::connect(ds, &TQueryEditavel::registroMovido, FWidget, mostra);
        QObject::connect(ds, &TQueryEditavel::dadosRecarregados, FWidget, mostra);
        QObject::connect(ds, &TQueryEditavel::estadoAlterado, FWidget, [this](TDataSetState e) {
            // a cancel or post shows the stored value again
            if (e == TDataSetState::dsBrowse) {
                FModificado = false;
                exibir();
            }
        });
        // Another control or a handler may change the same field. The redraw is skipped while this
        // control holds unsaved typing, which exibir would overwrite.
        QObject::connect(ds, &TQueryEditavel::campoAlterado, FWidget, [this](int i) {
            TField *f = this->campo();
            if (f && f->Index() == i && !FModificado)
                exibir();
        });
        // gravar has already told the user what is wrong, so the exception carries no text; it
        // only lets the emitter of the signal know that the value was not stored.
        QObject::connect(ds, &TQueryEditavel::atualizarRegistro, FWidget, [this] {
            if (FModificado && !gravar())
                throw EAbort();
        });
    }
    exibir();
}

// Looked up by name on each call, so no field pointer is kept across a close and reopen. The
// result is null when the control is unbound, the dataset is destroyed or closed, or the field is
// not found; callers must test it.
TField *TControleDados::campo() const {
    if (!FDs || !FDs->Active())
        return nullptr;
    return FDs->FindField(FCampo);
}

// FModificado goes up before Edit, so a campoAlterado raised by an edit handler does not redraw
// over the typed text. When Edit raises, the error is shown and the mark stays.
void TControleDados::alterado() {
    if (FExibindo)
        return;
    FModificado = true;
    if (FDs && FDs->Active() && FDs->State() == TDataSetState::dsBrowse) {
        try {
            // Widget changes made while Edit runs its events must not come back here as typing.
            FExibindo = true;
            FDs->Edit();
            FExibindo = false;
        } catch (const std::exception &e) {
            FExibindo = false;
            mostrarErro(e, FWidget);
        }
    }
}

// Returns true when there is nothing to write or no field to write to; false means only that
// parsing, Edit or the store raised and the message was shown.
bool TControleDados::gravar() {
    if (!FModificado)
        return true;
    TField *f = campo();
    if (!f)
        return true;
    try {
        // Parsed before Edit, so unreadable text does not by itself bring the dataset into edit
        // state.
        const QVariant v = valorDigitado();
        if (FDs->State() == TDataSetState::dsBrowse)
            FDs->Edit();
        // Lowered before the store so that a campoAlterado for this field can redraw the control
        // with the stored value. The catch raises it again, which keeps refused text pending.
        FModificado = false;
        f->setValue(v);
    } catch (const std::exception &e) {
        FModificado = true;
        mostrarErro(e, FWidget);
        return false;
    }
    return true;
}

// OnExit runs even when nothing was typed, and after the value is in the field, so it can read the
// new value. A failure in it keeps the focus but does not take the stored value back.
bool TControleDados::executarSaida() {
    if (!gravar())
        return false;
    if (OnExit) {
        try {
            OnExit();
        } catch (const std::exception &e) {
            mostrarErro(e, FWidget);
            return false;
        }
    }
    return true;
}

void TControleDados::saiuDoFoco() {
    if (!executarSaida()) {
        QPointer<QWidget> w = FWidget;
        // The focus change is still being processed here, so taking the focus back waits for the
        // next turn of the event loop.
        QTimer::singleShot(0, FWidget, [w] {
            if (w)
                w->setFocus();
        });
    }
}

// ---------------------------------------------------------------- edit

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent), TControleDados(this) {
    // textEdited comes from the user's edits and not from setText, so exibir does not trigger it.
    // setText moves the cursor to the end, hence the saved position: typing in the middle of a
    // word stays there.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (FCase != TCharCase::Normal) {
            const int pos = cursorPosition();
            FExibindo = true;
            setText(FCase == TCharCase::Maiusculas ? t.toUpper() : t.toLower());
            FExibindo = false;
            setCursorPosition(pos);
        }
        alterado();
    });
}

void TDBEdit::exibir() {
    FExibindo = true;
    TField *f = campo();
    const QString mascara = f ? DataSource()->Info(f->Index()).EditMask : QString();
    TMascara m(mascara);
    // The mask goes in before the text, because QLineEdit fits the text to the mask in force.
    setInputMask(m.mascaraQt());
    setText(f ? (m.vazia() ? f->AsString() : m.textoDoValor(f->AsString())) : QString());
    // A box bound to a dataset but without a field, as when the dataset is closed, is disabled; a
    // box with no dataset stays usable.
    setEnabled(f != nullptr || !DataSource());
    FExibindo = false;
    FModificado = false;
}

// Turns the text into what the field's type expects. Empty number and date boxes give a null
// value, while other types get the text itself, even when empty.
QVariant TDBEdit::valorDigitado() const {
    TField *f = campo();
    QString t = text();
    if (f) {
        const TMascara m(DataSource()->Info(f->Index()).EditMask);
        if (!m.vazia())
            t = m.valorDoTexto(t);
        if (f->DataType() == TFieldType::ftInteger || f->DataType() == TFieldType::ftFloat) {
            if (t.trimmed().isEmpty())
                return {};
            TDecimal d;
            QString limpo = t.trimmed();
            // With a comma present, dots are thousand separators: "1.234,56" becomes "1234,56".
            // Without one the dot stays, so "12.5" is passed on unchanged.
            if (limpo.contains(','))
                limpo.remove('.');
            if (!TDecimal::ler(limpo, d))
                throw Erro(QStringLiteral("'%1' não é um valor numérico válido").arg(t.trimmed()));
            return d.textoCompacto();
        }
        if (f->DataType() == TFieldType::ftDate || f->DataType() == TFieldType::ftDateTime) {
            if (t.trimmed().isEmpty())
                return {};
            const QDate d = lerDataUsuario(t);
            if (!d.isValid())
                throw Erro(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
            return d;
        }
    }
    return t;
}

void TDBEdit::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    // a masked box is typed from its first place
    if (!inputMask().isEmpty())
        selectAll();
}

void TDBEdit::focusOutEvent(QFocusEvent *e) {
    QLineEdit::focusOutEvent(e);
    // Opening a popup such as the context menu, or switching to another window, does not count as
    // leaving, so half-typed text is not checked then.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        saiuDoFoco();
}

// ---------------------------------------------------------------- date

TDBDateEdit::TDBDateEdit(QWidget *parent) : QLineEdit(parent), TControleDados(this) {
    setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    connect(this, &QLineEdit::textEdited, this, [this] { alterado(); });
}

// With the focus the date is shown in the plain form used for typing, otherwise in the field's
// display format. This is why both focus events redraw.
void TDBDateEdit::exibir() {
    FExibindo = true;
    TField *f = campo();
    if (!f || f->IsNull())
        setText({});
    else if (hasFocus())
        setText(f->AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    else
        setText(formatarData(f->AsDateTime(), DataSource()->Info(f->Index()).DisplayFormat.isEmpty()
                                                  ? QStringLiteral("dd/mm/yyyy")
                                                  : DataSource()->Info(f->Index()).DisplayFormat));
    FExibindo = false;
    FModificado = false;
}

QVariant TDBDateEdit::valorDigitado() const {
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    const QDate d = lerDataUsuario(t);
    if (!d.isValid())
        throw Erro(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
    return d;
}

void TDBDateEdit::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    // Text refused on exit is still marked as modified when the focus returns, so the user finds
    // it as typed and can correct it.
    if (!FModificado)
        exibir();
}

void TDBDateEdit::focusOutEvent(QFocusEvent *e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) {
        saiuDoFoco();
        if (!FModificado)
            exibir();
    }
}

// ---------------------------------------------------------------- currency

TDBCurrencyEdit::TDBCurrencyEdit(QWidget *parent) : QLineEdit(parent), TControleDados(this) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, [this] { alterado(); });
}

// With the focus the number has a decimal comma and no display format, ready for editing.
// Otherwise the field's format applies, or one built from Decimals: 2 gives ",0.00", 3 gives
// ",0.000" and 0 gives ",0".
void TDBCurrencyEdit::exibir() {
    FExibindo = true;
    TField *f = campo();
    if (!f || f->IsNull())
        setText({});
    else {
        const TDecimal d = TDecimal::deVariant(f->Value());
        if (hasFocus())
            setText(d.texto(Decimals).replace('.', ','));
        else {
            QString formato = DataSource()->Info(f->Index()).DisplayFormat;
            if (formato.isEmpty())
                formato = Decimals > 0 ? ",0." + QString(Decimals, '0') : QStringLiteral(",0");
            setText(formatarNumero(d, formato));
        }
    }
    FExibindo = false;
    FModificado = false;
}

// Undoes the display form: "R$ 1.234,56" loses the symbol, then the dots, and is read as
// "1234,56". The result is text with Decimals places rather than a double, so no binary rounding
// enters.
QVariant TDBCurrencyEdit::valorDigitado() const {
    QString t = text().trimmed();
    t.remove(QStringLiteral("R$"));
    t = t.trimmed();
    if (t.isEmpty())
        return {};
    if (t.contains(','))
        t.remove('.');
    TDecimal d;
    if (!TDecimal::ler(t, d))
        throw Erro(QStringLiteral("'%1' não é um valor numérico válido").arg(text().trimmed()));
    return d.texto(Decimals);
}

void TDBCurrencyEdit::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    if (!FModificado)
        exibir();
}

void TDBCurrencyEdit::focusOutEvent(QFocusEvent *e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) {
        saiuDoFoco();
        if (!FModificado)
            exibir();
    }
}

// ---------------------------------------------------------------- memo

TDBMemo::TDBMemo(QWidget *parent) : QPlainTextEdit(parent), TControleDados(this) {
    // Unlike textEdited, textChanged also fires for setPlainText; without the FExibindo guard,
    // merely showing a record would put the dataset in edit state.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { alterado(); });
}

void TDBMemo::exibir() {
    FExibindo = true;
    TField *f = campo();
    setPlainText(f ? f->AsString() : QString());
    FExibindo = false;
    FModificado = false;
}

QVariant TDBMemo::valorDigitado() const {
    return toPlainText();
}

void TDBMemo::focusOutEvent(QFocusEvent *e) {
    QPlainTextEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        saiuDoFoco();
}

// ---------------------------------------------------------------- check

TDBCheckBox::TDBCheckBox(const QString &texto, QWidget *parent)
    : QCheckBox(texto, parent), TControleDados(this) {
    // toggled fires for setChecked too, so both steps depend on FExibindo. A click is stored at
    // once, without waiting for the focus to leave.
    connect(this, &QCheckBox::toggled, this, [this] {
        alterado();
        if (!FExibindo)
            gravar();
    });
}

void TDBCheckBox::exibir() {
    FExibindo = true;
    TField *f = campo();
    // Compared as text, so a numeric 1 matches "1". Null and values other than ValueChecked show
    // as unchecked.
    setChecked(f && !f->IsNull() && f->AsString() == ValueChecked.toString());
    FExibindo = false;
    FModificado = false;
}

QVariant TDBCheckBox::valorDigitado() const {
    return isChecked() ? ValueChecked : ValueUnchecked;
}

void TDBCheckBox::focusOutEvent(QFocusEvent *e) {
    QCheckBox::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        saiuDoFoco();
}

// ---------------------------------------------------------------- lookup

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent) : QComboBox(parent), TControleDados(this) {
    setEditable(false);
    // activated is emitted only for a choice by the user, so refilling the list or selecting an
    // item from code writes nothing.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        alterado();
        gravar();
    });
}

void TDBLookupComboBox::setLista(TQueryEditavel *lista, const QString &campoChave,
                                 const QString &campoLista) {
    if (FLista)
        disconnect(FLista, nullptr, this, nullptr);
    FLista = lista;
    FChave = campoChave;
    FTexto = campoLista;
    if (lista) {
        connect(lista, &TQueryEditavel::aberto, this, [this] { recarregarLista(); });
        connect(lista, &TQueryEditavel::dadosRecarregados, this, [this] { recarregarLista(); });
    }
    recarregarLista();
}

// Rebuilds the items with the formatted text as label and the raw key as item data, reading rows
// without moving the list's cursor. Clearing loses the selection, so exibir must run afterwards to
// find the field's key again.
void TDBLookupComboBox::recarregarLista() {
    FExibindo = true;
    clear();
    if (FLista && FLista->Active()) {
        const int ck = FLista->FieldByName(FChave).Index();
        const int ct = FLista->FieldByName(FTexto).Index();
        for (int r = 0; r < FLista->RecordCount(); ++r)
            addItem(FLista->textoExibicao(r, ct), FLista->valorLinha(r, ck));
    }
    FExibindo = false;
    exibir();
}

void TDBLookupComboBox::exibir() {
    FExibindo = true;
    TField *f = campo();
    int achado = -1;
    if (f && !f->IsNull()) {
        const QString chave = f->AsString();
        for (int i = 0; i < count(); ++i) {
            const QVariant v = itemData(i);
            TDecimal a, b;
            // Keys are compared as text first, then as decimals, so "1" still finds "1.00" when
            // the two datasets render the number differently. The first match wins; with none the
            // combo shows no selection.
            if (v.toString() == chave ||
                (TDecimal::ler(v.toString(), a) && TDecimal::ler(chave, b) && a == b)) {
                achado = i;
                break;
            }
        }
    }
    setCurrentIndex(achado);
    FExibindo = false;
    FModificado = false;
}

QVariant TDBLookupComboBox::valorDigitado() const {
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex());
}

void TDBLookupComboBox::focusOutEvent(QFocusEvent *e) {
    QComboBox::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        saiuDoFoco();
}

} // namespace reinf::ui
