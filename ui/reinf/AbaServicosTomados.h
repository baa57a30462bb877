#pragma once
// What the pages of the 2000 series share (R-2010, R-2050, R-2055, R-2060): the
// columns of their grids, the formats of money and rates, the confirmations of
// an action on an event the Receita already authorised, the posting and
// stamping of the assessment row, and the reading of an exclusion's answer.

#include "ui/framework/DataSet.h"
#include "ui/framework/Grade.h"
#include "ui/reinf/AbaEventos.h"

#include <QLabel>
#include <QString>

class QPushButton;

namespace reinf::ui::serie2000 {

// Money in the lists, money in the footers, rates, and the CNPJ (letters kept:
// the root and the order may be alphanumeric).
inline const QString Dinheiro = QStringLiteral(",0.00");
inline const QString Reais = QStringLiteral("R$,0.00;-R$,0.00");
inline const QString Aliquota = QStringLiteral("0.00 %");
inline const QString MascaraCnpj = QStringLiteral("AA\\.AAA\\.AAA\\/AAAA\\-99;0;_");

TColunaGrade coluna(const QString &campo, const QString &titulo, const QString &banda, int largura,
                    const QString &formato = {}, bool soma = false,
                    const QString &formatoRodape = {});

// The bold title of a page.
QLabel *tituloPagina(QWidget *pai);
QPushButton *botao(const QString &nome, QWidget *pai);

// Yes / No question; true on Yes. The boxes carry the caption of their action.
bool confirmar(const QString &texto, QWidget *pai, const QString &titulo = {});
void mostrarFalha(const QString &texto, QWidget *pai, const QString &titulo = {});
void avisar(const QString &texto, QWidget *pai, const QString &titulo = {});

// The confirmation of an action on an event the Receita authorised: of an
// assessment (with the sentence about sending again) or of an exclusion.
QString textoAutorizadoApurar();
QString textoAutorizadoExcluir();

// The assessment row: situation ("AB", "FE", "EV", "PR"), the post of a row
// being edited or inserted (written at once through its update object), and the
// stamp of the user and time of the assessment (the row is left in edit mode).
QString situacaoApuracao(TContextoApuracao &ctx);
void postarApuracao(TQueryEditavel &m);
void carimbarApuracao(TQueryEditavel &m);

// `sql` with its "{situacao_rfb}" replaced by the column situacao_rfb of the
// row's event (r.id_reinf_evento): an event whose exclusion the Receita accepted
// or is processing does not count, and a row without one is "NE".
QString comSituacaoEvento(const char *sql);

// situacao_rfb of the current row of a list ("" when it is closed or empty).
QString situacaoLinha(TQueryEditavel &lista);
// Writes the cached change of a list at once (its AfterPost / AfterDelete).
void aplicarJa(TQueryEditavel &lista);

// The exclusion pass of the assessment object does not raise when the Receita
// refuses an exclusion or a send fails: it writes the answer on the R-9000 row.
// This raises with those answers, so that the caller reports them.
void exigirExclusaoAceita(TReinfApuracao &reinf);

// Sets the texts of a grid's columns again (after a change of language): titles
// and bands in column order.
void retitular(TGrade *grade, const QList<QPair<QString, QString>> &titulos);

} // namespace reinf::ui::serie2000
