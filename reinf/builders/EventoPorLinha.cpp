#include "reinf/builders/EventoPorLinha.h"

namespace reinf {

TEventoPorLinha::TEventoPorLinha(double pIdApuracaoReinf, const char *pTabela, EnumTipoEvento pTipo,
                                 const char *pRotinaApuracao, const char *pRotinaExclusao,
                                 const char *pSqlCabecalho)
    : TEventoPeriodico(pIdApuracaoReinf), FTabela(pTabela), FTipo(pTipo),
      FRotinaApuracao(QString::fromLatin1(pRotinaApuracao)),
      FRotinaExclusao(QString::fromLatin1(pRotinaExclusao)),
      FSqlCabecalho(QString::fromUtf8(pSqlCabecalho)) {}

void TEventoPorLinha::apurarEvento() {
    executarRotina(FRotinaApuracao);
}

void TEventoPorLinha::gerarEventoExclusao(double pIdReinfEvento) {
    executarRotina(FRotinaExclusao, pIdReinfEvento);
}

void TEventoPorLinha::enviar() {
    enviarLinhas(FTabela, FTipo, [this](double id) { carregarDados(id); });
}

void TEventoPorLinha::carregarPendentes(const TAoCarregar &aoCarregar) {
    carregarLinhas(
        FTabela, FTipo, [this](double id) { carregarDados(id); }, aoCarregar);
}

bool TEventoPorLinha::carregarDados(double pIdLinha) {
    TCargaPreparada carga(*this);
    TQuery &cabecalho = consultaCarga(FSqlCabecalho);
    limparColecao();
    abrir(cabecalho, QStringLiteral("id_") + QLatin1String(FTabela), pIdLinha);
    if (cabecalho.IsEmpty())
        return false;
    preencher(cabecalho, pIdLinha);
    return true;
}

void TEventoPorLinha::paraCadaLinha(TQuery &q, const QString &parametro, double valor,
                                    const std::function<void(TDataSet &)> &linha) {
    abrir(q, parametro, valor);
    for (q.First(); !q.Eof(); q.Next())
        linha(q);
}

} // namespace reinf
