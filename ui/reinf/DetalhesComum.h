#pragma once
// What the detail screen and its tabs share: the colours of the situations, the
// competence edit, the month's text, the event kind of a group text, and the
// small helpers that paint their panels, make their links and translate their
// labels.

#include "reinf/core/GenericReinf.h"
#include "ui/framework/Editores.h"

#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QStyle>
#include <functional>
#include <utility>
#include <vector>

class QLabel;

namespace reinf::ui {

// The competence edit: "Maio/2024" while it does not have the focus, a date to
// type while it has.
class TEditCompetencia : public TDBDateEdit {
    Q_OBJECT
public:
    explicit TEditCompetencia(QWidget *parent = nullptr);
    void exibir() override;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

// Colours of the situations (header, event panels, legend).
namespace CoresSituacao {
inline const QColor NaoEnviado = QColor(Qt::red);          // AB, FE / NE
inline const QColor Autorizado = QColor(0, 128, 0);        // EV / A
inline const QColor Processamento = QColor(255, 128, 0);   // PR / P
inline const QColor SemInformacao = QColor(192, 192, 192); // no row
} // namespace CoresSituacao

// The colour of an assessment situation ("AB" … "PR") and of an event situation
// at the Receita ("NE", "P", "A"); invalid when the text has none.
QColor corSituacaoApuracao(const QString &pSituacao);
QColor corSituacaoEvento(const QString &pSituacaoRfb);

// A month as the screens show it: its name in the screens' language and the year
// ("Maio/2024", "Mayo/2024", "May/2024").
QString textoCompetencia(const QDate &pData);

// A group text of the situation query ("R2010", "R-2099") as an event kind: the
// digits of the text; raises "Não foi possivel converter o texto do tipo de
// evento" when the text has none or no kind has that number.
EnumTipoEvento tipoEventoDoGrupo(const QString &pGrupo);

namespace detalhes {

// The screen and its tabs translate through one context, the screen's.
inline constexpr const char *CONTEXTO = "reinf::ui::TF_ApuracaoReinfDetalhes";

void pintarFundo(QWidget *w, const QColor &cor);
void corTexto(QLabel *l, const QColor &cor);
// A rich-text label whose link is followed by mouse or keyboard.
QLabel *novoLink(QWidget *pai, const QString &nome);
// A 16-pixel icon of the style that answers a click (see aoClicar).
QLabel *novoIcone(QWidget *pai, const QString &nome, QStyle::StandardPixmap icone);
void aoClicar(QLabel *l, std::function<void()> acao);
bool editando(const TQueryEditavel &t);

// Labels whose texts follow the screens' language: each with its source text.
class TRotulos {
public:
    void adicionar(QLabel *pRotulo, const char *pTexto) { FItens.emplace_back(pRotulo, pTexto); }
    void retraduzir() const;

private:
    std::vector<std::pair<QLabel *, const char *>> FItens;
};

} // namespace detalhes

} // namespace reinf::ui
