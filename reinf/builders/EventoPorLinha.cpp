/*
 * Handles events that are loaded from a single row of the builder's table, with that row's id as
 * the only key. The header SQL is composed once at construction; the walks pass row ids to
 * carregarDados, which opens the header and lets the subclass's preencher fill the event.
 * Subclasses read detail rows, such as suspended processes, with sqlProcessos and paraCadaLinha.
 */
#include "reinf/builders/EventoPorLinha.h"

namespace reinf {

namespace {

// `colunasEvento` follows a comma, so it must hold at least one column and not start with a comma;
// `juncoes` may be empty. Both may use the aliases r (the row), em (the assessment's company) and
// est (the row's establishment).
QString sqlCabecalho(const char *tabela, const char *colunasEvento, const QString &juncoes) {
    return QStringLiteral(R"(
select e.id_reinf_evento as id,
       to_char(a.data_inicial, 'YYYY-MM') as per_apur,
       pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc,
       dravo.so_numero(em.cgc) as nr_insc,%2
  from dravo_fis.%1 r
  join dravo_fis.reinf_evento e on e.id_reinf_evento = r.id_reinf_evento
  join dravo_fis.reinf_apuracao a on a.id_reinf_apuracao = e.id_reinf_apuracao
  join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa
  join dravo_fis.empresa est on est.codigo_empresa = r.codigo_empresa%3
 where r.id_%1 = :id_%1
   and e.situacao_rfb = 'NE')")
        .arg(QLatin1String(tabela), QString::fromUtf8(colunasEvento), juncoes);
}

} // namespace

TEventoPorLinha::TEventoPorLinha(double pIdApuracaoReinf, const char *pTabela, EnumTipoEvento pTipo,
                                 const char *pRotinaApuracao, const char *pRotinaExclusao,
                                 const char *pColunasCabecalho, const QString &pJuncoesCabecalho)
    : TEventoPeriodico(pIdApuracaoReinf), FTabela(pTabela), FTipo(pTipo),
      FRotinaApuracao(QString::fromLatin1(pRotinaApuracao)),
      FRotinaExclusao(QString::fromLatin1(pRotinaExclusao)),
      FSqlCabecalho(sqlCabecalho(pTabela, pColunasCabecalho, pJuncoesCabecalho)) {}

// `chave` names both the column and the parameter: id_reinf_2050 gives "where p.id_reinf_2050 =
// :id_reinf_2050". `valores` also follows a comma, so it cannot be empty.
QString TEventoPorLinha::sqlProcessos(const char *tabelaProcesso, const char *chave,
                                      const char *valores) {
    return QStringLiteral(R"(
select pr.codigo_tipo_processo as tp_proc, pr.numero_processo as nr_proc,
       ps.codigo_suspensao as cod_susp,%3
  from dravo_fis.%1 p
  join dravo_fis.reinf_processo_suspensao ps
    on ps.id_reinf_processo_suspensao = p.id_reinf_processo_suspensao
  join dravo_fis.reinf_processo pr on pr.id_reinf_processo = ps.id_reinf_processo
 where p.%2 = :%2
 order by p.id_%1)")
        .arg(QLatin1String(tabelaProcesso), QLatin1String(chave), QString::fromUtf8(valores));
}

// These aliases are the ones lerValoresProcessoRural reads, so a change of name must be made in
// both places.
const char *const TEventoPorLinha::ValoresProcessoRural = R"(
       coalesce(p.valor_contrib_suspensa, 0) as vlr_cpsusp,
       coalesce(p.valor_contrib_suspensa_gilrat, 0) as vlr_ratsusp,
       coalesce(p.valor_contrib_suspensa_senar, 0) as vlr_senarsusp)";

void TEventoPorLinha::lerValoresProcessoRural(TDataSet &p, TValor &cp, TValor &rat, TValor &senar) {
    cp = colunas::valor(p, QStringLiteral("vlr_cpsusp"));
    rat = colunas::valor(p, QStringLiteral("vlr_ratsusp"));
    senar = colunas::valor(p, QStringLiteral("vlr_senarsusp"));
}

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

// False when the row does not exist, its event is no longer "NE" or one of the header's inner
// joins finds no match; the collection has already been emptied by then.
bool TEventoPorLinha::carregarDados(double pIdLinha) {
    TCargaPreparada carga(*this);
    TQuery &cabecalho = consultaCarga(FSqlCabecalho);
    limparColecao();
    // The parameter name is built the same way as in sqlCabecalho, id_ plus the table, and the two
    // must stay equal.
    abrir(cabecalho, QStringLiteral("id_") + QLatin1String(FTabela), pIdLinha);
    if (cabecalho.IsEmpty())
        return false;
    preencher(cabecalho, pIdLinha);
    return true;
}

// With no rows the callback is not called. It must not reopen or move `q`, since the loop is still
// stepping through it.
void TEventoPorLinha::paraCadaLinha(TQuery &q, const QString &parametro, double valor,
                                    const std::function<void(TDataSet &)> &linha) {
    abrir(q, parametro, valor);
    for (q.First(); !q.Eof(); q.Next())
        linha(q);
}

} // namespace reinf
