#pragma once
// What the builders with one event per row of their table share (R-2050, R-2055,
// R-2060: one row per establishment, or per establishment and producer): the
// derivation and exclusion routines, the send pass and the batched walk over the
// rows whose event is "NE", and the opening of a row's header and detail queries.
// A builder gives its table, event type and routines, and loads one row.

#include "reinf/builders/EventoPeriodico.h"

namespace reinf {

class TEventoPorLinha : public TEventoPeriodico {
public:
    // Derives the table's rows and their events ("NE").
    void apurarEvento();
    // Sends every event of the kind still "NE", one batch per event.
    void enviar();
    // Fills the component's collection of the event from one row of the table
    // whose event is "NE". True when the row was found.
    bool carregarDados(double pIdLinha);
    // Asks for the exclusion (R-9000) of one authorised event of the assessment.
    void gerarEventoExclusao(double pIdReinfEvento);

    // Loads each event still "NE", in the order of the send pass, and hands it to
    // `aoCarregar` without sending it (the batched sending).
    void carregarPendentes(const TAoCarregar &aoCarregar) override;

protected:
    // pTabela: reinf_2050 …; the routines of PKG_REINF_APURACAO that derive the
    // rows and ask for an event's exclusion. The header query of one row (by its
    // parameter id_<tabela>, "NE" only) has the columns id, per_apur, ver_proc and
    // nr_insc, then pColunasCabecalho; it reads the row as r, its event e, the
    // assessment a, the contributor's company em and the row's establishment est,
    // then pJuncoesCabecalho.
    TEventoPorLinha(double pIdApuracaoReinf, const char *pTabela, EnumTipoEvento pTipo,
                    const char *pRotinaApuracao, const char *pRotinaExclusao,
                    const char *pColunasCabecalho, const QString &pJuncoesCabecalho = QString());

    // The query of the processes of one detail row: tp_proc, nr_proc, cod_susp, then
    // `valores` (the process row is p), from `tabelaProcesso` by its column and
    // parameter `chave`, in the order of their ids.
    static QString sqlProcessos(const char *tabelaProcesso, const char *chave, const char *valores);
    // The amounts of a process of rural production: the suspended (or not withheld)
    // contribution, GILRAT and SENAR, as vlr_cpsusp, vlr_ratsusp and vlr_senarsusp.
    static const char *const ValoresProcessoRural;
    // Reads those three columns of a process row `p`.
    static void lerValoresProcessoRural(TDataSet &p, TValor &cp, TValor &rat, TValor &senar);

    // Empties the component's collection of the event.
    virtual void limparColecao() = 0;
    // Adds the event of the row's opened header `d` to the collection, with its
    // details (their queries from consultaCarga).
    virtual void preencher(TDataSet &d, double pIdLinha) = 0;
    // Opens `q` with `parametro` bound to `valor` and reads each of its rows.
    static void paraCadaLinha(TQuery &q, const QString &parametro, double valor,
                              const std::function<void(TDataSet &)> &linha);

private:
    const char *const FTabela;
    const EnumTipoEvento FTipo;
    const QString FRotinaApuracao, FRotinaExclusao, FSqlCabecalho;
};

} // namespace reinf
