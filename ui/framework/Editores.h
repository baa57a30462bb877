#pragma once
// Data-aware editors bound to a field of a dataset by name: they show the current
// record's value, put the dataset in edit state when the user types, write the
// value into the field when they lose the focus or before a post, and run their
// exit handler (the field's validation and derived values of the screens).

#include "ui/framework/DataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

namespace reinf::ui {

class TControleDados {
public:
    virtual ~TControleDados() = default;
    void ligar(TQueryEditavel *ds, const QString &campo);
    TQueryEditavel *DataSource() const { return FDs; }
    const QString &DataField() const { return FCampo; }
    TField *campo() const;

    // The exit handler; raising EAbort (after telling the user) keeps the focus
    // in the control.
    std::function<void()> OnExit;

    // Dataset → control.
    virtual void exibir() = 0;
    // Control → field, when the user changed it. False when the text cannot be
    // read (the user was told and the focus stays).
    bool gravar();
    // What leaving the control does: write, then the exit handler. False when
    // the control keeps the focus.
    bool executarSaida();
    bool Modificado() const { return FModificado; }

    QWidget *widget() { return FWidget; }

protected:
    explicit TControleDados(QWidget *w) : FWidget(w) {}
    // The value typed, as it goes into the field; raise Erro when unreadable.
    virtual QVariant valorDigitado() const = 0;
    // The user typed: the dataset goes into edit state.
    void alterado();
    void saiuDoFoco();
    bool FExibindo = false;
    bool FModificado = false;

private:
    QWidget *FWidget;
    QPointer<TQueryEditavel> FDs;
    QString FCampo;
};

// Edit box; uses the field's edit mask when it has one.
class TDBEdit : public QLineEdit, public TControleDados {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    enum class TCharCase { Normal, Maiusculas, Minusculas };
    void setCharCase(TCharCase c) { FCase = c; }
    void exibir() override;

protected:
    QVariant valorDigitado() const override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    TCharCase FCase = TCharCase::Normal;
};

// Date box: dd/mm/yyyy; empty is null; an unreadable date is refused.
class TDBDateEdit : public QLineEdit, public TControleDados {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget *parent = nullptr);
    void exibir() override;

protected:
    QVariant valorDigitado() const override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

// Money box: exact decimals, shown with the field's display format (",0.00" by
// default) while it does not have the focus.
class TDBCurrencyEdit : public QLineEdit, public TControleDados {
    Q_OBJECT
public:
    explicit TDBCurrencyEdit(QWidget *parent = nullptr);
    int Decimals = 2;
    void exibir() override;

protected:
    QVariant valorDigitado() const override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

class TDBMemo : public QPlainTextEdit, public TControleDados {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    void exibir() override;

protected:
    QVariant valorDigitado() const override;
    void focusOutEvent(QFocusEvent *e) override;
};

// Check box storing ValueChecked / ValueUnchecked.
class TDBCheckBox : public QCheckBox, public TControleDados {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString &texto = {}, QWidget *parent = nullptr);
    QVariant ValueChecked = 1;
    QVariant ValueUnchecked = 0;
    void exibir() override;

protected:
    QVariant valorDigitado() const override;
    void focusOutEvent(QFocusEvent *e) override;
};

// Lookup combo: shows ListField of the list dataset, stores its KeyField.
class TDBLookupComboBox : public QComboBox, public TControleDados {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr);
    void setLista(TQueryEditavel *lista, const QString &campoChave, const QString &campoLista);
    void exibir() override;
    void recarregarLista();

protected:
    QVariant valorDigitado() const override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    QPointer<TQueryEditavel> FLista;
    QString FChave, FTexto;
};

} // namespace reinf::ui
