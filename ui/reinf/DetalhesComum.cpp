/*
 * Shared helpers for the detail screen and its tabs: situation texts become colours, group texts
 * become event kinds, dates become month names, and labels get their look and click behaviour. The
 * competence edit swaps its text with the focus, a month name at rest and the base class's date
 * while typing. Clicks on icons reach their actions through an event filter owned by the label.
 * Label texts are kept as source strings, so one call can translate them again after a language
 * change.
 */
#include "ui/reinf/DetalhesComum.h"

#include "host/DataModule.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>

namespace reinf::ui {

// ---------------------------------------------------------------- situations and months

QColor corSituacaoApuracao(const QString &s) {
    // The padding is trimmed before comparing, so "AB " counts as "AB". An unknown or empty code
    // falls through to the invalid QColor, which callers can test with isValid().
    const QString v = s.trimmed();
    if (v == u"AB" || v == u"FE")
        return CoresSituacao::NaoEnviado;
    if (v == u"EV")
        return CoresSituacao::Autorizado;
    if (v == u"PR")
        return CoresSituacao::Processamento;
    return {};
}

QColor corSituacaoEvento(const QString &s) {
    const QString v = s.trimmed();
    if (v == u"NE")
        return CoresSituacao::NaoEnviado;
    if (v == u"A")
        return CoresSituacao::Autorizado;
    if (v == u"P")
        return CoresSituacao::Processamento;
    return {};
}

// Keeps just the digits, so "R2099" and "R-2099" both give 2099 and find teR2099. A text without
// digits fails in toInt, a number outside the table matches no entry, and both end in the same
// exception.
EnumTipoEvento tipoEventoDoGrupo(const QString &pGrupo) {
    QString digitos;
    for (QChar c : pGrupo)
        if (c.isDigit())
            digitos += c;
    static const std::pair<int, EnumTipoEvento> tabela[] = {
        {1000, EnumTipoEvento::teR1000}, {1050, EnumTipoEvento::teR1050},
        {1070, EnumTipoEvento::teR1070}, {2010, EnumTipoEvento::teR2010},
        {2020, EnumTipoEvento::teR2020}, {2050, EnumTipoEvento::teR2050},
        {2055, EnumTipoEvento::teR2055}, {2060, EnumTipoEvento::teR2060},
        {2098, EnumTipoEvento::teR2098}, {2099, EnumTipoEvento::teR2099},
        {4010, EnumTipoEvento::teR4010}, {4020, EnumTipoEvento::teR4020},
        {4040, EnumTipoEvento::teR4040}, {4080, EnumTipoEvento::teR4080},
        {4099, EnumTipoEvento::teR4099}, {9000, EnumTipoEvento::teR9000}};
    bool ok = false;
    const int numero = digitos.toInt(&ok);
    if (ok)
        for (const auto &[n, t] : tabela)
            if (n == numero)
                return t;
    throw Erro(QStringLiteral("Não foi possivel converter o texto do tipo de evento"));
}

QString textoCompetencia(const QDate &pData) {
    if (!pData.isValid())
        return {};
    // the month's name in the language of the screens
    const int idioma =
        DataModule_Library ? DataModule_Library->siLangDispatcher_Main.ActiveLanguage() : 1;
    // Language 2 is Spanish and 3 is English; any other value, and the 1 used while there is no
    // data module, gives Portuguese.
    const QLocale local = idioma == 2   ? QLocale(QLocale::Spanish, QLocale::Spain)
                          : idioma == 3 ? QLocale(QLocale::English, QLocale::UnitedStates)
                                        : QLocale(QLocale::Portuguese, QLocale::Brazil);
    QString mes = local.standaloneMonthName(pData.month(), QLocale::LongFormat);
    // Some locales write month names in lower case: "maio" becomes "Maio", giving "Maio/2024".
    if (!mes.isEmpty())
        mes[0] = mes[0].toUpper();
    return mes + QLatin1Char('/') + QString::number(pData.year());
}

// ---------------------------------------------------------------- competence edit

TEditCompetencia::TEditCompetencia(QWidget *parent) : TDBDateEdit(parent) {}

// The base class fills the edit first. The month name then replaces that text only without focus
// and with a non-null field, so a date being typed is not overwritten.
void TEditCompetencia::exibir() {
    TDBDateEdit::exibir();
    if (hasFocus())
        return;
    TField *f = campo();
    if (f && !f->IsNull()) {
        // FExibindo is raised only around setText, and FModificado is cleared afterwards, so that
        // the month name does not stay marked as something the user typed.
        FExibindo = true;
        setText(textoCompetencia(f->AsDate()));
        FExibindo = false;
        FModificado = false;
    }
}

void TEditCompetencia::focusInEvent(QFocusEvent *e) {
    // The qualified call skips the override above and puts the base class's text back before the
    // user starts to type.
    TDBDateEdit::exibir();
    TDBDateEdit::focusInEvent(e);
}

void TEditCompetencia::focusOutEvent(QFocusEvent *e) {
    // The base class must handle the loss of focus while the typed text is still in the edit; only
    // then may the month name replace it.
    TDBDateEdit::focusOutEvent(e);
    exibir();
}

// ---------------------------------------------------------------- panel helpers

namespace detalhes {

namespace {

// A label that answers a click (the icons of the panels).
class TFiltroClique : public QObject {
public:
    TFiltroClique(QObject *pai, std::function<void()> acao)
        : QObject(pai), FAcao(std::move(acao)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            FAcao();
            // Returning true ends the handling of the release here, so the label itself does not
            // receive it.
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> FAcao;
};

} // namespace

void pintarFundo(QWidget *w, const QColor &cor) {
    // Without this flag a child widget does not fill its own background, and the Window colour set
    // below would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

void corTexto(QLabel *l, const QColor &cor) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

QLabel *novoLink(QWidget *pai, const QString &nome) {
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setCursor(Qt::PointingHandCursor);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

QLabel *novoIcone(QWidget *pai, const QString &nome, QStyle::StandardPixmap icone) {
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setCursor(Qt::PointingHandCursor);
    l->setPixmap(pai->style()->standardIcon(icone).pixmap(16, 16));
    l->setFixedSize(18, 18);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void aoClicar(QLabel *l, std::function<void()> acao) {
    // The label is the filter's parent and deletes it. A second call on the same label puts a
    // newer filter in front, which consumes the release, so only the latest action runs.
    l->installEventFilter(new TFiltroClique(l, std::move(acao)));
}

bool editando(const TQueryEditavel &t) {
    return t.State() == TDataSetState::dsEdit || t.State() == TDataSetState::dsInsert;
}

// The list holds plain pointers, so each label and its source text must outlive this object.
void TRotulos::retraduzir() const {
    for (const auto &[rotulo, texto] : FItens)
        rotulo->setText(QCoreApplication::translate(CONTEXTO, texto));
}

} // namespace detalhes

} // namespace reinf::ui
