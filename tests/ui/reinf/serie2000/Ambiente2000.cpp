/*
 * Prepares the demo month and drives the detail screen for the 2000-series tests through real tab
 * changes, clicks and keys. The steps on a month build on each other: it is derived, then closed,
 * sent and reopened, and the last three fail the test unless SITUACAO reaches the code they
 * expect, showing the texts of the message boxes. The free functions read a dataset, move it, and
 * type into editors and grid cells without knowing which page these belong to.
 */
#include "Ambiente2000.h"

#include "host/DataModule.h"
#include "reinf/apuracao/ReinfApuracao.h"
#include "reinf/core/Transmissor.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace reinf;
using namespace reinf::ui;

namespace teste_serie2000 {

// a company of another CNPJ root, never an establishment of the demo company
void Ambiente2000::completarMes() {
    // Company 7 is what the edit-screen tests type to see a registered code of another root
    // refused. The conflict clause lets the insert run when the row is already there.
    sql(QStringLiteral("insert into dravo_fis.empresa (codigo_empresa, razao_social, cgc, uf) "
                       "values (7, 'OUTRA RAIZ LTDA', '98.765.432/0001-98', 'RJ') "
                       "on conflict do nothing"));
}

TAbaEventos *Ambiente2000::pagina(TF_ApuracaoReinfDetalhes &t, TAbaEventos *aba) {
    // The outer tab goes first, so that the page is really on view once its own tab is chosen.
    // Events queued by the change are processed before the caller touches the page's controls.
    t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
    t.pgctrlEventos->setCurrentWidget(aba);
    QApplication::processEvents();
    return aba;
}

QString Ambiente2000::situacao(TF_ApuracaoReinfDetalhes &t) {
    return t.MainTable().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
}

void Ambiente2000::apurarTudo(TF_ApuracaoReinfDetalhes &t) {
    t.pgctrlApuracao->setCurrentWidget(t.tbApuracao);
    QApplication::processEvents();
    clicar(t.btnApurar, {TModalResult::mrYes});
}

void Ambiente2000::fechar(TF_ApuracaoReinfDetalhes &t) {
    t.pgctrlApuracao->setCurrentWidget(t.tbFechamento);
    QApplication::processEvents();
    clicar(t.btnFechar, {TModalResult::mrYes});
    ASSERT_EQ(situacao(t), QStringLiteral("FE")) << ui().textos().join('|').toStdString();
}

void Ambiente2000::enviar(TF_ApuracaoReinfDetalhes &t) {
    t.pgctrlApuracao->setCurrentWidget(t.tbFechamento);
    QApplication::processEvents();
    clicar(t.btnEnviar, {TModalResult::mrYes});
    ASSERT_EQ(situacao(t), QStringLiteral("EV")) << ui().textos().join('|').toStdString();
}

void Ambiente2000::reabrirNaReceita(TF_ApuracaoReinfDetalhes &t) {
    t.pgctrlApuracao->setCurrentWidget(t.tbFechamento);
    QApplication::processEvents();
    // One button closes and reopens: the situation reached tells the two apart, FE in fechar and
    // AB here. The tests call this after enviar.
    clicar(t.btnFechar, {TModalResult::mrYes});
    ASSERT_EQ(situacao(t), QStringLiteral("AB")) << ui().textos().join('|').toStdString();
}

QStringList coluna(TQueryEditavel &q, const QString &campo) {
    QStringList r;
    const int f = q.FieldByName(campo).Index();
    for (int i = 0; i < q.RecordCount(); ++i)
        r << q.valorLinha(i, f).toString();
    return r;
}

bool irPara(TQueryEditavel &q, const QString &campo, const QString &texto) {
    const int f = q.FieldByName(campo).Index();
    for (int i = 0; i < q.RecordCount(); ++i)
        if (q.valorLinha(i, f).toString() == texto) {
            q.setRecNo(i);
            return true;
        }
    return false;
}

void digitar(QWidget *editor, const QString &texto) {
    editor->setFocus();
    // Selecting first makes the keys replace the old text; an editor that is not a line edit
    // receives them as they come.
    if (auto *l = qobject_cast<QLineEdit *>(editor))
        l->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Tab);
    // a refused exit gives the focus back in the next round of events
    QApplication::processEvents();
}

void editarCelula(TGrade *g, int linha, const QString &campo, const QString &texto) {
    const int col = g->colunaDoCampo(campo);
    ASSERT_GE(col, 0) << campo.toStdString();
    const QModelIndex i = g->modelo()->indiceDaLinha(linha, col);
    ASSERT_TRUE(i.isValid());
    // what the cell editor hands to the grid when the user confirms the text
    g->vista()->setFocus();
    g->vista()->setCurrentIndex(i);
    ASSERT_TRUE(g->modelo()->setData(i, texto, Qt::EditRole)) << campo.toStdString();
}

} // namespace teste_serie2000
