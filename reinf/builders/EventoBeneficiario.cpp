/*
 * Drives the loading and sending of events that are keyed by supplier, with the table, event type,
 * routines and payment columns fixed at construction. Both walks use the same selection and call
 * carregarDados for each row. That method opens only the header query and leaves the event itself
 * to the subclass's preencher.
 */
#include "reinf/builders/EventoBeneficiario.h"

namespace reinf {

// FTabela keeps the pointer it is given, so pTabela must outlive the builder, as a string literal
// does; the other texts are copied into QString.
TEventoBeneficiario::TEventoBeneficiario(double pIdApuracaoReinf, const char *pTabela,
                                         EnumTipoEvento pTipo, const char *pRotinaApuracao,
                                         const char *pRotinaExclusao, const char *pColunasPagamento)
    : TEventoPeriodico(pIdApuracaoReinf), FTabela(pTabela), FTipo(pTipo),
      FRotinaApuracao(QString::fromLatin1(pRotinaApuracao)),
      FRotinaExclusao(QString::fromLatin1(pRotinaExclusao)),
      FColunasPagamento(QString::fromUtf8(pColunasPagamento)) {}

void TEventoBeneficiario::ApurarEvento() {
    executarRotina(FRotinaApuracao);
}

void TEventoBeneficiario::gerarEventoExclusao(double pIdReinfEvento) {
    executarRotina(FRotinaExclusao, pIdReinfEvento);
}

void TEventoBeneficiario::Enviar() {
    enviarPorChave(beneficiarios::sqlSelecao(FTabela), FTipo, QStringLiteral("codigo_fornecedor"),
                   [this](double chave, double idEvento) {
                       carregarDados(FIdReinfApuracao, chave, idEvento);
                   });
}

void TEventoBeneficiario::carregarPendentes(const TAoCarregar &aoCarregar) {
    carregarPorChave(
        beneficiarios::sqlSelecao(FTabela), FTipo, QStringLiteral("codigo_fornecedor"),
        [this](double chave, double idEvento) { carregarDados(FIdReinfApuracao, chave, idEvento); },
        aoCarregar);
}

bool TEventoBeneficiario::carregarDados(double pIdApuracao, double pCodigoFornecedor,
                                        double pIdEvento) {
    TCargaPreparada carga(*this);
    TQuery &cabecalho = consultaCarga(beneficiarios::sqlCabecalho(FTabela));
    // This query and the next are only prepared here; carregarPagamentos passes them on, with the
    // keys, when the subclass reads the payments.
    TQuery &naturezas = consultaCarga(beneficiarios::sqlNaturezas(FTabela));
    TQuery &pagamentos = consultaCarga(beneficiarios::sqlPagamentos(FColunasPagamento, FTabela));

    limparColecao();
    beneficiarios::vincular(cabecalho, pIdApuracao, pCodigoFornecedor, pIdEvento);
    cabecalho.Open();
    if (cabecalho.IsEmpty())
        return false;
    // The TCarga holds references to the cached queries, so preencher must not keep it beyond the
    // call.
    preencher({cabecalho, naturezas, pagamentos, pIdApuracao, pCodigoFornecedor, pIdEvento});
    return true;
}

} // namespace reinf
