#pragma once
// The event panels of the closing tab: one panel per event kind, in the order of
// one table, each with its title, its error link (the returns viewer) and its
// consultation link, painted in the colour of its group's situation; the legend
// closes the second column.

#include "ui/reinf/DetalhesComum.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <vector>

class QGridLayout;

namespace reinf::ui {

struct TDefinicaoPainel;

// How a panel reads its row of the situation query: a counted group (its
// events in processing are consulted one by one) or a closing (R-2099, R-4099:
// one event, consulted by its protocol).
enum class TLeituraPainel { Grupo, Fechamento };

// One panel of the closing tab.
struct TPainelEvento {
    EnumTipoEvento Tipo;
    QString Grupo;         // "R2010", … as stored
    bool TemErros = false; // its error icon opens the returns viewer
    TLeituraPainel Leitura = TLeituraPainel::Grupo;
    QFrame *Painel = nullptr;
    QLabel *Titulo = nullptr;
    QLabel *IconeErro = nullptr;
    QLabel *LinkErro = nullptr;
    QLabel *IconeConsulta = nullptr;
    QLabel *LinkConsulta = nullptr;
    QString TituloPt; // the title's source text
    QColor Cor;
};

// A row of the situation query as a panel reads it.
struct TSituacaoGrupo {
    QString SituacaoRfb;    // "NE", "P", "A"
    qint64 ComMensagem = 0; // events not sent that carry a message
    qint64 Processando = 0; // events in processing
};

class TPaineisEventos : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(reinf::ui::TF_ApuracaoReinfDetalhes)
public:
    // `aoErros` and `aoConsultar` answer the panels' links with the group.
    TPaineisEventos(std::function<void(const QString &)> aoErros,
                    std::function<void(const QString &)> aoConsultar, QWidget *parent = nullptr);

    // The panel of a group ("R2010"); null when none.
    TPainelEvento *painel(const QString &pGrupo);
    // Every panel grey, without links ("Sem Informação").
    void limpar();
    // The panel of a group shows its row in `pCor`.
    void mostrar(TPainelEvento &p, const TSituacaoGrupo &s, const QColor &pCor);
    void retraduzir();

private:
    void montarPainel(const TDefinicaoPainel &d, QGridLayout *grade, int posicao);
    void montarLegenda(QGridLayout *grade);

    std::function<void(const QString &)> FAoErros, FAoConsultar;
    std::vector<TPainelEvento> FPaineis;
    detalhes::TRotulos FRotulos;
};

} // namespace reinf::ui
