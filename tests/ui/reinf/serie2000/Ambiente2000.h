#pragma once
// What the tests of the 2000-series pages stand on: the demo month, a
// receita-sim of each test and the list screen (AmbienteMesDemo), with a company
// of another CNPJ root, and the detail screen that holds the pages.

#include "tests/ui/reinf/AmbienteMesDemo.h"

namespace teste_serie2000 {

using teste_reinf::fonte;

class Ambiente2000 : public teste_reinf::AmbienteMesDemo {
protected:
    using AmbienteMesDemo::valor;
    QString valor(const QString &sql, double id) {
        return valor(QString(sql).replace(QStringLiteral(":id"), QString::number(qint64(id))));
    }
    void completarMes() override;

    // The page of a group, made the current one of the "Apuração" tab.
    reinf::ui::TAbaEventos *pagina(reinf::ui::TF_ApuracaoReinfDetalhes &t,
                                   reinf::ui::TAbaEventos *aba);
    // The detail screen's own "Apurar", "Fechar Apuração", "Enviar Eventos" and
    // "Reabrir", each checked to have reached its situation.
    void apurarTudo(reinf::ui::TF_ApuracaoReinfDetalhes &t);
    void fechar(reinf::ui::TF_ApuracaoReinfDetalhes &t);
    void enviar(reinf::ui::TF_ApuracaoReinfDetalhes &t);
    void reabrirNaReceita(reinf::ui::TF_ApuracaoReinfDetalhes &t);
    QString situacao(reinf::ui::TF_ApuracaoReinfDetalhes &t);
};

// A dataset's column over every row ("|"-joined texts of the field).
QStringList coluna(reinf::ui::TQueryEditavel &q, const QString &campo);
// Moves a list to the first row whose field has that text; false when none.
bool irPara(reinf::ui::TQueryEditavel &q, const QString &campo, const QString &texto);
// Types a text into an editor and leaves it with Tab, as a user does.
void digitar(QWidget *editor, const QString &texto);
// Edits a grid cell (F2, the text, Enter).
void editarCelula(reinf::ui::TGrade *g, int linha, const QString &campo, const QString &texto);

} // namespace teste_serie2000
