#pragma once
// Statements and loading shared by the R-4010 and R-4020 builders, whose tables
// (reinf_4010 and reinf_4020) have the same shape: one event per beneficiary
// (supplier), payment rows per nature of income.

#include "reinf/builders/EventoPeriodico.h"

#include <QString>

namespace reinf::beneficiarios {

// The event selected by :id_reinf_apuracao, :codigo_fornecedor and :id_evento
// ("NE" only). An event may hold payments made by several establishments; its
// ideEstab is the highest-coded of them, which ideEvtAdic names.
inline QString sqlCabecalho(const char *tabela) {
    return QStringLiteral(R"(
select e.id_reinf_evento as id,
       to_char(a.data_inicial, 'YYYY-MM') as per_apur,
       pkg_reinf_apuracao.buscaversaoreinf(a.data_inicial) as ver_proc,
       dravo.so_numero(em.cgc) as nr_insc,
       dravo.so_numero(em_estab.cgc) as nr_inscestab,
       em_estab.codigo_empresa as ide_evt_adic,
       dravo.so_numero(coalesce(ent.cpf_cnpj, '0')) as nr_inscbenef,
       case when coalesce(ent.uf, 'EX') = 'EX' then pa.codigo_siscomex end as pais_resid_ext
  from dravo_fis.reinf_apuracao a
  join dravo_fis.reinf_evento e on e.id_reinf_apuracao = a.id_reinf_apuracao
  join dravo_mat.fornecedor f on f.codigo_fornecedor = :codigo_fornecedor
  join dravo_ven.entidade ent on ent.id_entidade = f.id_entidade
  left join dravo_fis.pais pa on pa.id_pais = ent.id_pais
  join dravo_fis.empresa em on em.codigo_empresa = a.codigo_empresa
  join lateral (
       select max(r.codigo_empresa) as codigo_empresa
         from dravo_fis.%1 r
        where r.id_reinf_evento = e.id_reinf_evento
          and r.codigo_fornecedor = f.codigo_fornecedor) r on true
  join dravo_fis.empresa em_estab on em_estab.codigo_empresa = r.codigo_empresa
 where a.id_reinf_apuracao = :id_reinf_apuracao
   and e.id_reinf_evento = :id_evento
   and e.situacao_rfb = 'NE')")
        .arg(QLatin1String(tabela));
}

// The natures of income of the event's payments (a row without a nature reads 0).
inline QString sqlNaturezas(const char *tabela) {
    return QStringLiteral(R"(
select coalesce(reinf.codigo_natureza_rendimento, 0) as nat_rend,
       max(nr.observacao) as obs_natureza
  from dravo_fis.%1 reinf
  join dravo_fis.reinf_evento e on e.id_reinf_evento = reinf.id_reinf_evento
  left join dravo_fis.natureza_rendimentos nr
    on nr.codigo_natureza_rendimento = reinf.codigo_natureza_rendimento
 where reinf.id_reinf_apuracao = :id_reinf_apuracao
   and reinf.codigo_fornecedor = :codigo_fornecedor
   and e.id_reinf_evento = :id_evento
   and e.situacao_rfb = 'NE'
 group by coalesce(reinf.codigo_natureza_rendimento, 0)
 order by 1)")
        .arg(QLatin1String(tabela));
}

// The joins and conditions of the payment rows of one nature; the caller puts its
// columns in front.
inline QString sqlPagamentos(const QString &colunas, const char *tabela) {
    return QStringLiteral(R"(
select %1
  from dravo_fis.%2 reinf
  join dravo_fis.tipo_imposto imposto on imposto.codigo_tipo_imposto = reinf.codigo_tipo_imposto
  join dravo_mat.nota_entrada ne on ne.sequencial_nota_entrada = reinf.sequencial_nota_entrada
  join dravo_mat.fornecedor f on f.codigo_fornecedor = reinf.codigo_fornecedor
  left join dravo_fis.natureza_rendimentos nr
    on nr.codigo_natureza_rendimento = reinf.codigo_natureza_rendimento
  join dravo_fis.reinf_evento e on e.id_reinf_evento = reinf.id_reinf_evento
 where reinf.id_reinf_apuracao = :id_reinf_apuracao
   and reinf.codigo_fornecedor = :codigo_fornecedor
   and e.id_reinf_evento = :id_evento
   and e.situacao_rfb = 'NE'
   and coalesce(reinf.codigo_natureza_rendimento, 0) = :codigo_natureza_rendimento
 order by reinf.data, reinf.codigo_empresa, reinf.codigo_fornecedor, reinf.codigo_tipo_imposto,
          ne.nota_entrada)")
        .arg(colunas, QLatin1String(tabela));
}

// The send pass's selection: the events "NE" and their beneficiaries.
inline QString sqlSelecao(const char *tabela) {
    return QStringLiteral(R"(
select e.id_reinf_evento, s.codigo_fornecedor
  from dravo_fis.reinf_evento e
  join dravo_fis.%1 s on s.id_reinf_evento = e.id_reinf_evento
 where e.tipo_evento = :tipo_evento
   and e.situacao_rfb = 'NE'
   and e.id_reinf_apuracao = :id_reinf_apuracao
 group by e.id_reinf_evento, s.codigo_fornecedor
 order by s.codigo_fornecedor, e.id_reinf_evento)")
        .arg(QLatin1String(tabela));
}

// Binds the keys of one beneficiary's event to a statement above.
inline void vincular(TQuery &q, double idApuracao, double codigoFornecedor, double idEvento) {
    q.ParamByName(QStringLiteral("id_reinf_apuracao")).setAsFloat(idApuracao);
    q.ParamByName(QStringLiteral("codigo_fornecedor")).setAsFloat(codigoFornecedor);
    q.ParamByName(QStringLiteral("id_evento")).setAsFloat(idEvento);
}

// Fills `idePgto` with one group per nature of income of the event (opening
// `naturezas`, a sqlNaturezas), each with its payment rows (from `pagamentos`, a
// sqlPagamentos): `pagamento(infoPgto, row)` reads one row into a new infoPgto.
template <typename Grupos, typename Pagamento>
void carregarNaturezas(TQuery &naturezas, TQuery &pagamentos, double idApuracao,
                       double codigoFornecedor, double idEvento, Grupos &idePgto,
                       const Pagamento &pagamento) {
    idePgto.Clear();
    vincular(naturezas, idApuracao, codigoFornecedor, idEvento);
    naturezas.Open();
    for (naturezas.First(); !naturezas.Eof(); naturezas.Next()) {
        auto &g = idePgto.New();
        g.natRend = colunas::texto(naturezas, QStringLiteral("nat_rend"));
        g.observ = colunas::texto(naturezas, QStringLiteral("obs_natureza"));

        g.infoPgto.Clear();
        pagamentos.Close();
        vincular(pagamentos, idApuracao, codigoFornecedor, idEvento);
        pagamentos.ParamByName(QStringLiteral("codigo_natureza_rendimento")).setAsString(g.natRend);
        pagamentos.Open();
        for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next())
            pagamento(g.infoPgto.New(), pagamentos);
    }
}

} // namespace reinf::beneficiarios
