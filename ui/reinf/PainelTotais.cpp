// The panel of the closing tab that holds the Receita's totals of the accepted closings
// (R-9011 / R-9015) beside the ERP's own sums of the same month, in the Receita's grouping
// (per service provider and revenue code, rural production sold and bought, CPRB; per revenue
// code and nature of income), each difference marked: what the DCTFWeb will receive,
// checked before the fiscal staff file it.

#include "ui/reinf/Telas.h"

#include "host/DataModule.h"
#include "host/Erro.h"
#include "reinf/core/TotaisReceita.h"
#include "reinf/seguranca/Documentos.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reinf::ui {

namespace {

// Holds the last comparison in FLinhas, FSemFechamento and FErro and draws the grid and the
// summary from them. atualizar refills these fields and calls preencher, and a change of language
// calls preencher alone. The macro gives the class tr() without Q_OBJECT, as it declares no
// signals or slots of its own.
class TPainelTotaisReceita : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TPainelTotaisReceita)

public:
    explicit TPainelTotaisReceita(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("pnlTotaisReceita"));
        auto *lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 4, 0, 0);
        lblTitulo = new QLabel(this);
        lblTitulo->setObjectName(QStringLiteral("lblTotaisReceita"));
        QFont f = lblTitulo->font();
        f.setBold(true);
        lblTitulo->setFont(f);
        grdTotais = new QTableWidget(0, Colunas, this);
        grdTotais->setObjectName(QStringLiteral("grdTotaisReceita"));
        grdTotais->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdTotais->setSelectionBehavior(QAbstractItemView::SelectRows);
        grdTotais->verticalHeader()->hide();
        grdTotais->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        grdTotais->horizontalHeader()->setStretchLastSection(true);
        lblResumo = new QLabel(this);
        lblResumo->setObjectName(QStringLiteral("lblTotaisResumo"));
        lblResumo->setWordWrap(true);
        lay->addWidget(lblTitulo);
        lay->addWidget(grdTotais, 1);
        lay->addWidget(lblResumo);
        traduzir();
        // Without the data module there is no dispatcher to listen to and the texts keep the
        // language they were built with. Passing this as the context ends the connection when the
        // panel is destroyed, so the lambda can't run on a dead object.
        if (DataModule_Library)
            connect(&DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::idiomaAlterado,
                    this, [this](int) {
                        traduzir();
                        preencher();
                    });
    }

    void atualizar(double pIdApuracao) {
        FIdApuracao = pIdApuracao;
        // Emptied before the attempt, so that a failure shows its error over an empty grid and not
        // the totals of the assessment seen before.
        FErro.clear();
        FLinhas.clear();
        FSemFechamento.clear();
        try {
            // Recording comes before comparing, so the comparison runs on an assessment whose
            // totals have been stored. If either call throws, the assignments below are skipped
            // and both lists stay empty.
            gravarTotaisReceita(pIdApuracao);
            const TComparacaoTotais c = compararTotaisReceita(pIdApuracao);
            FLinhas = c.linhas;
            FSemFechamento = c.semFechamento;
        } catch (const std::exception &e) {
            FErro = QString::fromUtf8(e.what());
        }
        preencher();
    }

private:
    // Must equal the number of header labels and of entries in textos, which preencher indexes up
    // to this count.
    static constexpr int Colunas = 12;
    static constexpr int PrimeiroValor = 5; // the six values, Receita then ERP

    void traduzir() {
        lblTitulo->setText(tr("Totais da Receita x ERP"));
        grdTotais->setHorizontalHeaderLabels(
            {tr("Totalizador"), tr("Eventos"), tr("Grupo"), tr("Prestador / natureza"),
             tr("Código de receita"), tr("Base Receita"), tr("Retido Receita"),
             tr("Suspenso Receita"), tr("Base ERP"), tr("Retido ERP"), tr("Suspenso ERP"),
             tr("Situação")});
    }

    // Fixed to the Brazilian format whatever the interface language: 1234.5 becomes 1.234,50.
    static QString valor(TValor v) {
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
    }

    // Turns R9011 into R-9011 and R9015 into R-9015; another kind is shown as it came.
    static QString totalizador(const QString &t) {
        return t == u"R9011"   ? QStringLiteral("R-9011")
               : t == u"R9015" ? QStringLiteral("R-9015")
                               : t;
    }

    // Rebuilds the cells and the summary from the stored comparison without reading the database.
    // The table owns its items, and setItem deletes the one it replaces, so repeated calls don't
    // pile them up.
    void preencher() {
        grdTotais->setRowCount(int(FLinhas.size()));
        int diferencas = 0;
        for (int i = 0; i < FLinhas.size(); ++i) {
            const TComparacaoTotal &l = FLinhas[i];
            if (l.diferente)
                ++diferencas;
            // A missing total of the Receita is named first, even if the line is also flagged as
            // different; such a line still counts as a difference and is still coloured.
            const QString situacao = !l.temReceita ? tr("Sem total da Receita")
                                     : l.diferente ? tr("Diferente")
                                                   : tr("Confere");
            // The order follows the header labels. The Receita's three cells stay blank when it
            // sent no total, so that its absence isn't read as zero. The key is formatted as a
            // CNPJ only in the RTom group.
            const QStringList textos{totalizador(l.tipoTotalizador),
                                     l.origem,
                                     l.grupo,
                                     l.grupo == u"RTom" ? formatarCnpj(l.chave) : l.chave,
                                     l.codigoReceita,
                                     l.temReceita ? valor(l.receitaBase) : QString(),
                                     l.temReceita ? valor(l.receitaRetido) : QString(),
                                     l.temReceita ? valor(l.receitaSuspenso) : QString(),
                                     valor(l.erpBase),
                                     valor(l.erpRetido),
                                     valor(l.erpSuspenso),
                                     situacao};
            for (int c = 0; c < Colunas; ++c) {
                auto *item = new QTableWidgetItem(textos[c]);
                if (c >= PrimeiroValor && c < PrimeiroValor + 6)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (l.diferente) {
                    item->setBackground(QColor(0xFF, 0xE0, 0xE0));
                    item->setForeground(QColor(0xA0, 0x00, 0x00));
                }
                grdTotais->setItem(i, c, item);
            }
            // the very values that differ in bold
            const bool difere[] = {l.receitaBase != l.erpBase, l.receitaRetido != l.erpRetido,
                                   l.receitaSuspenso != l.erpSuspenso};
            // Value k of the Receita is in column 5 + k and its ERP partner three further on: for
            // k = 1, the withheld amounts, columns 6 and 9 turn bold. This runs after the row is
            // filled because it fetches the items back from the grid.
            for (int k = 0; k < 3; ++k)
                if (l.diferente && difere[k])
                    for (int c : {PrimeiroValor + k, PrimeiroValor + 3 + k}) {
                        QFont f = grdTotais->item(i, c)->font();
                        f.setBold(true);
                        grdTotais->item(i, c)->setFont(f);
                    }
        }
        QString semFechamento;
        if (!FSemFechamento.isEmpty()) {
            QStringList fechamentos;
            // Names the closing event the user knows instead of the totalizer: R9011 is listed as
            // R-2099, the other kind as R-4099.
            for (const QString &t : FSemFechamento)
                fechamentos << (t == u"R9011" ? QStringLiteral("R-2099")
                                              : QStringLiteral("R-4099"));
            semFechamento = tr("Sem fechamento aceito pela Receita (%1): não há totais da Receita "
                               "a comparar.")
                                .arg(fechamentos.join(QStringLiteral(", ")));
        }
        // The order of the tests matters. An error also leaves FLinhas empty, so it must be tested
        // first or it would be reported as nothing to compare. When the lines agree but one
        // closing is still missing, that notice is added to the good news.
        if (!FErro.isEmpty())
            lblResumo->setText(tr("Não foi possível ler os totais: %1").arg(FErro));
        else if (FLinhas.isEmpty() && !semFechamento.isEmpty())
            lblResumo->setText(semFechamento);
        else if (FLinhas.isEmpty())
            lblResumo->setText(tr("Nenhum total a comparar: a Receita ainda não devolveu totais "
                                  "de um fechamento aceito e o ERP não tem eventos aceitos."));
        else if (diferencas == 0)
            lblResumo->setText(tr("Os totais da Receita conferem com os do ERP.") +
                               (semFechamento.isEmpty() ? QString() : u' ' + semFechamento));
        else
            lblResumo->setText(tr("%n diferença(s) entre os totais da Receita e os do ERP: "
                                  "confira antes de transmitir a DCTFWeb.",
                                  nullptr, diferencas));
        // The error is tested too because a failed read leaves the count of differences at 0.
        // Otherwise the style is emptied, which removes the red of an earlier fill.
        lblResumo->setStyleSheet(diferencas > 0 || !FErro.isEmpty()
                                     ? QStringLiteral("color: #A00000; font-weight: bold;")
                                     : QString());
    }

    QLabel *lblTitulo = nullptr;
    QTableWidget *grdTotais = nullptr;
    QLabel *lblResumo = nullptr;
    double FIdApuracao = 0;
    QList<TComparacaoTotal> FLinhas;
    QStringList FSemFechamento;
    QString FErro;
};

} // namespace

QWidget *criarPainelTotaisReceita(QWidget *parent) {
    // The class is private to this file, so callers hold a plain QWidget; the Qt parent owns it.
    return new TPainelTotaisReceita(parent);
}

void atualizarPainelTotaisReceita(QWidget *painel, double pIdApuracao) {
    // A null pointer or a widget of another class fails the cast and nothing happens.
    if (auto *p = dynamic_cast<TPainelTotaisReceita *>(painel))
        p->atualizar(pIdApuracao);
}

} // namespace reinf::ui
