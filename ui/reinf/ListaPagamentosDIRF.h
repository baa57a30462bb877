#pragma once
// A list of payments/credits to an identified beneficiary derived from the
// month's invoices: R-4010 (natural persons) and R-4020 (legal persons). It adds
// to the list of the page its derivation ("Apurar"), its exclusion ("Excluir":
// the authorised events at the Receita, the rows never sent here), the exclusion
// of the marked rows, a filter over the shown texts, the marks and the editable
// nature of income, whose change recomputes the row's taxes from its invoice.
// The subclasses give only what the two events do differently.

#include "ui/reinf/AbaEventos.h"
#include "ui/reinf/ListaDIRF.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <set>
#include <vector>

namespace reinf::ui {

class TDelegadoNatureza;

class TListaPagamentosDIRF : public TListaDIRF {
    Q_DECLARE_TR_FUNCTIONS(reinf::ui::TAbaDIRF)
public:
    TListaPagamentosDIRF(TAbaDIRF &pPagina, const QString &pEvento);

    QPushButton *BtnExcluir, *BtnApurar;
    QToolButton *btnItemExcluir;
    QPushButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;
    // The grid filter: only the rows whose shown text holds the typed text stay.
    QLineEdit *edtFiltro;
    QLabel *lblFiltro;

    // "N": a typed nature code is checked; "S": the last check refused it.
    QString V_OnValidade = QStringLiteral("N");

    // The actions, as the buttons run them.
    void apurar();
    void excluir();
    void excluirItens();
    enum class TMarcacao { Desmarcar = 0, Marcar = 1, Inverter = 2 };
    void marcar(TMarcacao pModo);
    // The cell search of the current row's nature of income.
    void pesquisarNatureza();
    // Dataset rows the grid shows, in grid order.
    std::vector<int> linhasVisiveis() const;

    // Everything but "Apurar" (the page sets it: the others follow it).
    void habilitar(bool pLiberada) override;
    void traduzir() override;
    void montarColunas() override;

    // Excludes at the Receita every authorised event of the list, once each;
    // raises the refusals of all of them together.
    void excluirAutorizados(const TContextoApuracao::TProgresso &pProgresso);

protected:
    // The texts of the event in the questions and error boxes.
    struct TTextos {
        QString perguntaApurar, perguntaExcluir;
        // "Apurar R-4010 …" and "Apurar …" without the event's number.
        QString tituloEvento, tituloSimples;
        // The title of the question of "Excluir" when the event is authorised.
        QString tituloExcluirAutorizado;
        QString erroApurar, tituloExcluirItens;
    };
    virtual TTextos textos() const = 0;
    // Who may receive a nature's income: "PF" or "PJ" (declarante).
    virtual QString declarante() const = 0;
    // Whether a nature declared for `pDeclarante` may not be used here.
    virtual bool naturezaDeOutroBeneficiario(const QString &pDeclarante,
                                             qint64 pNatureza) const = 0;
    // The taxes of the row, which the nature of income decides.
    virtual std::vector<const char *> camposCalculados() const = 0;
    virtual void recalcularImpostos() = 0;
    // The event's derivation and its exclusion at the Receita.
    virtual void gerar(TReinfApuracao &pReinf) = 0;
    virtual void excluirNaReceita(TReinfApuracao &pReinf, double pIdEvento) = 0;
    // The columns that differ: the document's, the beneficiary's document
    // title, the amounts and the payment band's title.
    virtual void adicionarColunasDocumento() = 0;
    virtual QString tituloDocumentoBeneficiario() const = 0;
    virtual void adicionarColunasValores(const QString &pBanda) = 0;
    virtual QString bandaPagamento() const = 0;

    QString tipoEvento() const { return QStringLiteral("R") + FEvento; }
    QString tabela() const { return QStringLiteral("reinf_") + FEvento; }
    // The row's taxes put back to zero.
    void zerarCalculados();
    // The list's SELECT: the row, its tax type, invoice, supplier and nature,
    // `colunas` (the event's amounts), the event's situation and the user's
    // fields; and the UPDATE of the user's fields with `atribuicoes` (the
    // event's amounts); the DELETE of a row.
    void definirSql(const QString &colunas, const QString &atribuicoes);

private:
    void montar();
    void ligarNatureza();
    void configurarGravacao();
    void aplicarFiltro();
    void gravar(TQueryEditavel &pLista);
    void validarNatureza();
    void recusarNatureza(const QString &pAviso);
    bool eventoAtualAutorizado() const;
    // Asks before an action: the authorised question and title when the current row's event
    // was authorised, otherwise the list's own question under its plain title.
    bool confirmar(const QString &pPerguntaAutorizado, const QString &pTituloAutorizado,
                   const QString &pPergunta) const;
    void excluirEvento(double pIdEvento);
    // The derivation itself, once the user said yes in an open assessment.
    void executarApuracao();
    // The exclusion itself, once the user said yes in an open assessment; false
    // when events still wait for the Receita and nothing was done.
    bool executarExclusao();
    void excluirNaoEnviadas(const std::set<qint64> &pNaoEnviadas,
                            const TContextoApuracao::TProgresso &pProgresso);
    void excluirItem(qint64 pId, qint64 pEvento);

    bool FDefinindoNatureza = false;
    TDelegadoNatureza *FDelegado;
};

} // namespace reinf::ui
