#pragma once
// What the R-4010 and R-4020 builders share: one event per beneficiary
// (supplier) and event row of their table, its payments grouped by nature of
// income. The derivation and exclusion routines, the send pass and the batched
// walk by beneficiary, the loading queries (Beneficiarios.h) and the event's
// identification, establishment and beneficiary header are here; a builder
// gives its table, event type, routines and payment columns, and reads its own
// beneficiary and payment fields.

#include "reinf/builders/Beneficiarios.h"

namespace reinf {

class TEventoBeneficiario : public TEventoPeriodico {
public:
    // Derives the month's payment rows and their events ("NE").
    void ApurarEvento();
    // Sends every event of the kind still "NE", by beneficiary code, one batch
    // per event.
    void Enviar();
    // Fills the component's collection of the event with one "NE" event of a
    // beneficiary. True when the event was found.
    bool carregarDados(double pIdApuracao, double pCodigoFornecedor, double pIdEvento);
    // Asks for the exclusion (R-9000) of one authorised event of the assessment.
    void gerarEventoExclusao(double pIdReinfEvento);

    // Loads each event still "NE", in the order of the send pass, and hands it to
    // `aoCarregar` without sending it (the batched sending).
    void carregarPendentes(const TAoCarregar &aoCarregar) override;

protected:
    // pTabela: reinf_4010 or reinf_4020; the routines of PKG_REINF_APURACAO that
    // derive the rows and ask for an event's exclusion; pColunasPagamento: the
    // columns of a payment row (beneficiarios::sqlPagamentos).
    TEventoBeneficiario(double pIdApuracaoReinf, const char *pTabela, EnumTipoEvento pTipo,
                        const char *pRotinaApuracao, const char *pRotinaExclusao,
                        const char *pColunasPagamento);

    // One event being loaded: its opened header and the queries of its payments.
    struct TCarga {
        TQuery &cabecalho, &naturezas, &pagamentos;
        double idApuracao, codigoFornecedor, idEvento;
    };
    // Empties the component's collection of the event.
    virtual void limparColecao() = 0;
    // Adds the event of the opened header to the collection, with its payments.
    virtual void preencher(const TCarga &pCarga) = 0;

    // The identification and the establishment of the event from the header;
    // its beneficiary with the establishment it names (ideEvtAdic).
    template <typename Evento> auto &identificarBeneficiario(Evento &evt, TDataSet &d) {
        colunas::identificacao(evt, d);
        auto &estab = evt.ideEstab;
        estab.tpInscEstab = tiCNPJ;
        estab.nrInscEstab = colunas::texto(d, QStringLiteral("nr_inscestab"));
        estab.ideBenef.ideEvtAdic = colunas::texto(d, QStringLiteral("ide_evt_adic"));
        return estab.ideBenef;
    }
    // The payments of the event grouped by nature into `idePgto`, each row read
    // by `pagamento(infoPgto, row)`; every payment has the beneficiary's country
    // of residence abroad.
    template <typename Grupos, typename Pagamento>
    void carregarPagamentos(const TCarga &c, Grupos &idePgto, const Pagamento &pagamento) {
        const QString paisResidExt = colunas::texto(c.cabecalho, QStringLiteral("pais_resid_ext"));
        beneficiarios::carregarNaturezas(c.naturezas, c.pagamentos, c.idApuracao,
                                         c.codigoFornecedor, c.idEvento, idePgto,
                                         [&](auto &i, TDataSet &p) {
                                             pagamento(i, p);
                                             i.paisResidExt = paisResidExt;
                                         });
    }

private:
    const char *const FTabela;
    const EnumTipoEvento FTipo;
    const QString FRotinaApuracao, FRotinaExclusao, FColunasPagamento;
};

} // namespace reinf
