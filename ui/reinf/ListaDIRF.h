#pragma once
// What the four lists of the DIRF page share: the rows of one event kind of the
// assessment read into a grid with its footer sums, the "Exportar" button, the
// situation of each row's event and the columns' sizes. Each list is one sub-tab
// of the page (its object name is the tab's, "tbsR4010", …); the page gives it
// the assessment (TContextoApuracao) and the page-wide rules (one action at a
// time, the responsible person, the period).

#include "ui/framework/DataSet.h"
#include "ui/framework/Grade.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace reinf::ui {

class TAbaDIRF;
class TContextoApuracao;

class TListaDIRF : public QWidget {
    // every text of the page is in the page's translation context
    Q_DECLARE_TR_FUNCTIONS(reinf::ui::TAbaDIRF)
public:
    // pEvento: the event's number ("4010"), which names the widgets.
    TListaDIRF(TAbaDIRF &pPagina, const QString &pEvento);
    ~TListaDIRF() override;

    TQueryEditavel *Qr;
    TUpdateSQL Upd;
    TGrade *grd;
    QPushButton *btnExportar;

    // Reads the list of the assessment again (its grid back at its first columns).
    void abrir();
    void fechar() { Qr->Close(); }
    // The actions of the list follow the edit rule of the page.
    virtual void habilitar(bool pLiberada) = 0;
    // Texts and columns (again after a change of language).
    virtual void traduzir();
    virtual void montarColunas() = 0;

protected:
    // Builds the grid with a column for the actions at its right, returned for
    // the subclass's buttons; then the bottom row, the export button first,
    // returned for the subclass's buttons after it (built in this order, which
    // is the order of the focus chain).
    QVBoxLayout *montarGrade(QVBoxLayout *pLay);
    QHBoxLayout *montarRodape(QVBoxLayout *pLay);
    TContextoApuracao &contexto() const;
    // Runs an action of a button through the page: errors become error boxes,
    // and a click while another action runs does nothing.
    void executar(const std::function<void()> &pAcao);
    void ligar(QAbstractButton *pBotao, const std::function<void()> &pAcao);
    bool emEdicao(const TQueryEditavel &ds) const;
    // A column of the grid, at least as wide as its title (in every language).
    TColunaGrade coluna(const char *campo, const QString &titulo, const QString &banda,
                        int largura) const;
    // An amount with its footer sum, wide enough for the millions.
    TColunaGrade colunaValor(const char *campo, const QString &titulo, const QString &banda) const;
    static TColunaGrade editavel(TColunaGrade c);
    // The key of a row ("ID_REINF_4010").
    QString chave() const { return QStringLiteral("ID_REINF_") + FEvento; }
    // The amounts of an opened list in the grid's format.
    static void formatarValores(TQueryEditavel &ds);

    // The columns of the event's situation and the join that gives them to a
    // row of `tipo` ("R4010"), for the lists' SELECTs.
    static QString colunasSituacao();
    static QString juncaoSituacao(const char *tipo);

    TAbaDIRF &FPagina;
    const QString FEvento;

private:
    void rolarParaInicio();
};

} // namespace reinf::ui
