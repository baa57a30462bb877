#include "reinf/core/TotaisReceita.h"

#include "host/Banco.h"
#include "reinf/troca/RetornoXml.h"

#include <QMap>

namespace reinf {

namespace {

using Chave = std::pair<QString, QString>; // establishment, revenue code

struct Acumulador {
    QMap<Chave, TTotalReceita> linhas;
    QList<Chave> ordem;

    void somar(const QString &tot, const QString &estab, const QString &cr, TValor base,
               TValor retido, TValor suspenso) {
        if (cr.isEmpty() && base.zero() && retido.zero() && suspenso.zero())
            return;
        const Chave k{estab, cr};
        auto it = linhas.find(k);
        if (it == linhas.end()) {
            it = linhas.insert(k, TTotalReceita{tot, estab, cr, {}, {}, {}});
            ordem.append(k);
        }
        it->base += base;
        it->retido += retido;
        it->suspenso += suspenso;
    }
};

// The groups that carry the establishment: each `ideEstab`, or the block itself.
QList<TNoRetorno> estabelecimentos(const TNoRetorno &bloco) {
    QList<TNoRetorno> l = bloco.elementos("ideEstab");
    if (l.isEmpty())
        l.append(bloco);
    return l;
}

QString inscricao(const TNoRetorno &estab) {
    return estab.nome().compare(QLatin1String("ideEstab"), Qt::CaseInsensitive) == 0
               ? estab.texto("nrInsc")
               : QString();
}

void lerR9011(const TNoRetorno &evt, QList<TTotalReceita> &saida) {
    const TNoRetorno info = evt.elemento("infoTotalContrib");
    if (!info)
        return;
    Acumulador a;
    const QString tot = QStringLiteral("R9011");
    for (const TNoRetorno &estab : estabelecimentos(info)) {
        const QString nr = inscricao(estab);
        for (const TNoRetorno &rtom : estab.elementos("RTom")) {
            const QList<TNoRetorno> crs = rtom.elementos("infoCRTom");
            TValor base = rtom.decimal("vlrTotalBaseRet");
            if (crs.isEmpty()) {
                a.somar(tot, nr, QString(), base, rtom.decimal("vlrTotalRetPrinc"),
                        rtom.decimal("vlrTotalNRetPrinc"));
                continue;
            }
            for (const TNoRetorno &cr : crs) {
                // the base belongs to the service taken once, not to each of its codes
                a.somar(tot, nr, cr.texto("CRTom"), base, cr.decimal("VlrCRTom"),
                        cr.decimal("VlrCRTomSusp"));
                base = {};
            }
        }
        for (const TNoRetorno &rc : estab.elementos("RCPRB"))
            a.somar(tot, nr, rc.texto("CRCPRB"), rc.decimal("vlrBcCPRB"), rc.decimal("vlrCRCPRB"),
                    rc.decimal("vlrCRCPRBSusp"));
    }
    for (const Chave &k : a.ordem)
        saida.append(a.linhas.value(k));
}

// The value the DCTFWeb receives when the answer gives it, else the one informed.
TValor valorDctf(const TNoRetorno &n, const char *dctf, const char *informado) {
    return n.texto(dctf).isEmpty() ? n.decimal(informado) : n.decimal(dctf);
}

void lerR9015(const TNoRetorno &evt, QList<TTotalReceita> &saida) {
    const TNoRetorno info = evt.elemento("infoCR_CNR");
    if (!info)
        return;
    Acumulador a;
    const QString tot = QStringLiteral("R9015");
    for (const TNoRetorno &estab : estabelecimentos(info)) {
        const QString nr = inscricao(estab);
        for (const TNoRetorno &m : estab.elementos("totApurMen"))
            a.somar(tot, nr, m.texto("CRMen"), m.decimal("vlrBaseCRMen"),
                    valorDctf(m, "vlrCRMenDCTF", "vlrCRMenInf"),
                    valorDctf(m, "vlrCRMenSuspDCTF", "vlrCRMenSuspInf"));
    }
    for (const Chave &k : a.ordem)
        saida.append(a.linhas.value(k));
}

TValor valorColuna(const TQuery &q, int coluna) {
    return TValor::deTexto(q.Fields(coluna).AsString()).value_or(TValor{});
}

} // namespace

QList<TTotalReceita> lerTotaisReceita(const QString &xmlRetorno) {
    QList<TTotalReceita> saida;
    if (xmlRetorno.trimmed().isEmpty())
        return saida;
    TDocumentoRetorno doc;
    if (!doc.carregar(xmlRetorno))
        return saida;
    const TNoRetorno raiz = doc.raiz();
    for (const TNoRetorno &evt : raiz.elementos("evtTotalContrib"))
        lerR9011(evt, saida);
    for (const TNoRetorno &evt : raiz.elementos("evtRetCons"))
        lerR9015(evt, saida);
    return saida;
}

int gravarTotaisReceita(double pIdReinfApuracao) {
    TQuery fechamentos;
    fechamentos.setSQL(
        QStringLiteral("select e.id_reinf_evento, e.xml_retorno, e.numero_recibo "
                       "from dravo_fis.reinf_evento e "
                       "where e.id_reinf_apuracao = :id_reinf_apuracao and e.situacao_rfb = 'A' "
                       "and e.tipo_evento in ('R2099', 'R4099') and e.xml_retorno is not null "
                       "order by e.id_reinf_evento"));
    fechamentos.ParamByName("id_reinf_apuracao").setAsFloat(pIdReinfApuracao);
    fechamentos.Open();

    TDatabase &db = fechamentos.Database();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    int gravadas = 0;
    try {
        for (; !fechamentos.Eof(); fechamentos.Next()) {
            const double idEvento = fechamentos.Fields(0).AsFloat();
            const QList<TTotalReceita> totais = lerTotaisReceita(fechamentos.Fields(1).AsString());
            TQuery apagar;
            apagar.setSQL(QStringLiteral("delete from dravo_fis.reinf_totais_receita "
                                         "where id_reinf_evento = :id_reinf_evento"));
            apagar.ParamByName("id_reinf_evento").setAsFloat(idEvento);
            apagar.ExecSQL();
            for (const TTotalReceita &t : totais) {
                TQuery ins;
                ins.setSQL(QStringLiteral(
                    "insert into dravo_fis.reinf_totais_receita (id_reinf_apuracao, "
                    "id_reinf_evento, tipo_totalizador, numero_recibo, numero_inscricao_estab, "
                    "codigo_receita, valor_base, valor_retido, valor_suspenso) values "
                    "(:id_reinf_apuracao, :id_reinf_evento, :tipo_totalizador, "
                    "nullif(:numero_recibo, ''), :numero_inscricao_estab, :codigo_receita, "
                    ":valor_base, :valor_retido, :valor_suspenso)"));
                ins.ParamByName("id_reinf_apuracao").setAsFloat(pIdReinfApuracao);
                ins.ParamByName("id_reinf_evento").setAsFloat(idEvento);
                ins.ParamByName("tipo_totalizador").setAsString(t.tipoTotalizador);
                ins.ParamByName("numero_recibo").setAsString(fechamentos.Fields(2).AsString());
                ins.ParamByName("numero_inscricao_estab").setAsString(t.nrInscEstab);
                ins.ParamByName("codigo_receita").setAsString(t.codigoReceita);
                // amounts travel as their exact decimal text
                ins.ParamByName("valor_base").setAsString(t.base.formatar(QLatin1Char('.')));
                ins.ParamByName("valor_retido").setAsString(t.retido.formatar(QLatin1Char('.')));
                ins.ParamByName("valor_suspenso")
                    .setAsString(t.suspenso.formatar(QLatin1Char('.')));
                ins.ExecSQL();
                ++gravadas;
            }
        }
        if (propria)
            db.Commit();
    } catch (...) {
        if (propria && db.InTransaction())
            db.Rollback();
        throw;
    }
    return gravadas;
}

namespace {

// The Receita's totals (of the latest closing of each totalizer that has rows) beside what the
// ERP declared in the events the Receita accepted for the month, one line per totalizer,
// establishment and revenue code (its first 4 characters: the Receita adds a 2-character
// variation) found on either side.
//
// The ERP's side is keyed as its events were sent, for the Receita totals by the establishment
// an event carries: an R-2010 by the invoices' establishment, an R-2060 by its own, an R-4010 or
// R-4020 (one event per beneficiary) by the highest-coded establishment among the beneficiary's
// payments of the event, an R-4080 likewise per paying source, an R-4040 by its rows'
// establishment. Events excluded by an R-9000 are left out.
//   R-9011  R-2010 (1162: base, withheld, suspended) and R-2060 (2985: contribution base,
//           contribution due, suspended except indicator 92);
//   R-9015  R-4010, R-4020, R-4040, R-4080: income tax under the revenue code of the ERP's tax
//           type (the row's, else the nature's income tax), the aggregated retention of R-4020
//           under 5952; natures not sent to the DCTFWeb are left out.
const char *const SqlComparacao = R"(
with aceitos as (
    select e.id_reinf_evento, e.tipo_evento
      from dravo_fis.reinf_evento e
     where e.id_reinf_apuracao = :id_reinf_apuracao and e.situacao_rfb = 'A'
       and not exists (select 1 from dravo_fis.reinf_evento x
                        where x.tipo_evento = 'R9000'
                          and x.id_reinf_evento_referencia = e.id_reinf_evento)
),
ir_natureza as (
    select ni.codigo_natureza_rendimento, min(ti.codigo_receita) as codigo_receita
      from dravo_fis.natureza_rendimentos_impostos ni
      join dravo_fis.tipo_imposto ti on ti.codigo_tipo_imposto = ni.codigo_tipo_imposto
     where pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR' and ti.codigo_receita is not null
     group by ni.codigo_natureza_rendimento
),
r4010 as (
    select r.*, max(r.codigo_empresa) over (partition by r.id_reinf_evento, r.codigo_fornecedor)
               as empresa_evento
      from dravo_fis.reinf_4010 r
      join aceitos a on a.id_reinf_evento = r.id_reinf_evento and a.tipo_evento = 'R4010'
),
r4020 as (
    select r.*, max(r.codigo_empresa) over (partition by r.id_reinf_evento, r.codigo_fornecedor)
               as empresa_evento
      from dravo_fis.reinf_4020 r
      join aceitos a on a.id_reinf_evento = r.id_reinf_evento and a.tipo_evento = 'R4020'
),
r4080 as (
    select r.*, max(r.codigo_empresa) over (partition by r.id_reinf_evento,
                                                         r.id_entidade_fonte_pagadora)
               as empresa_evento
      from dravo_fis.reinf_4080 r
      join aceitos a on a.id_reinf_evento = r.id_reinf_evento and a.tipo_evento = 'R4080'
),
parcelas as (
    select 'R9011' as tot, ne.codigo_empresa as empresa, '1162' as cr,
           coalesce(ie.prev_base_calculo, 0) as base,
           coalesce(ie.prev_retencao_principal, 0) - coalesce(ie.prev_retencao_subcontratado, 0)
               + coalesce(ie.prev_retencao_adicional, 0) as retido,
           coalesce(pr.valor, 0) as suspenso
      from aceitos a
      join dravo_fis.reinf_servicos_tomados st on st.id_reinf_evento = a.id_reinf_evento
      join dravo_mat.item_entrada ie on ie.sequencial_item_entrada = st.sequencial_item_entrada
      join dravo_mat.nota_entrada ne on ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
      left join lateral (select sum(p.valor) filter (where p.tipo in ('P', 'A')) as valor
                           from dravo_mat.item_entrada_processo p
                          where p.sequencial_item_entrada = ie.sequencial_item_entrada) pr on true
     where a.tipo_evento = 'R2010'
    union all
    select 'R9011', r.codigo_empresa, '2985',
           coalesce(at.valor_receita_atividade, 0)
               + coalesce((select sum(case aj.tipo_ajuste when 1 then aj.valor_ajuste
                                                          else -aj.valor_ajuste end)
                             from dravo_fis.reinf_2060_ajuste aj
                            where aj.id_reinf_2060_atividade = at.id_reinf_2060_atividade), 0),
           coalesce(at.valor_contrib_receita_bruta, 0),
           coalesce((select sum(p.valor_contribuicao_suspensa)
                       from dravo_fis.reinf_2060_processo p
                       join dravo_fis.reinf_processo_suspensao ps
                         on ps.id_reinf_processo_suspensao = p.id_reinf_processo_suspensao
                      where p.id_reinf_2060_atividade = at.id_reinf_2060_atividade
                        and ps.codigo_indicativo_suspensao is distinct from 92), 0)
      from aceitos a
      join dravo_fis.reinf_2060 r on r.id_reinf_evento = a.id_reinf_evento
      join dravo_fis.reinf_2060_atividade at on at.id_reinf_2060 = r.id_reinf_2060
     where a.tipo_evento = 'R2060'
    union all
    select 'R9015', r.empresa_evento,
           coalesce(case when pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR'
                         then ti.codigo_receita end, irn.codigo_receita, ''),
           coalesce(r.rendimento_tributavel, 0), coalesce(r.valor_ir, 0), 0
      from r4010 r
      left join dravo_fis.tipo_imposto ti on ti.codigo_tipo_imposto = r.codigo_tipo_imposto
      left join ir_natureza irn on irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
      join dravo_fis.natureza_rendimentos n
        on n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
     where n.envia_dctfweb = 'S'
    union all
    select 'R9015', r.empresa_evento, x.cr, x.base, x.retido, 0
      from r4020 r
      left join dravo_fis.tipo_imposto ti on ti.codigo_tipo_imposto = r.codigo_tipo_imposto
      left join ir_natureza irn on irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
      join dravo_fis.natureza_rendimentos n
        on n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
     cross join lateral (values
           (coalesce(case when pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR'
                          then ti.codigo_receita end, irn.codigo_receita, ''),
            coalesce(r.base_ir, 0), coalesce(r.valor_ir, 0)),
           ('5952', coalesce(r.base_agregado, 0), coalesce(r.valor_agregado, 0))) x (cr, base, retido)
     where n.envia_dctfweb = 'S'
    union all
    select 'R9015', r.codigo_empresa, coalesce(irn.codigo_receita, ''),
           coalesce(r.valor_base_ir, 0), coalesce(r.valor_ir, 0), 0
      from aceitos a
      join dravo_fis.reinf_4040 r on r.id_reinf_evento = a.id_reinf_evento
      left join ir_natureza irn on irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
      join dravo_fis.natureza_rendimentos n
        on n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
     where a.tipo_evento = 'R4040' and n.envia_dctfweb = 'S'
    union all
    select 'R9015', r.empresa_evento, coalesce(irn.codigo_receita, ''),
           coalesce(r.valor_base_ir, 0), coalesce(r.valor_ir, 0), 0
      from r4080 r
      left join ir_natureza irn on irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
      join dravo_fis.natureza_rendimentos n
        on n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
     where n.envia_dctfweb = 'S'
),
erp as (
    select p.tot, dravo.so_numero(em.cgc) as estab, left(p.cr, 4) as cr, sum(p.base) as base,
           sum(p.retido) as retido, sum(p.suspenso) as suspenso
      from parcelas p
      join dravo_fis.empresa em on em.codigo_empresa = p.empresa
     group by 1, 2, 3
    having sum(p.base) <> 0 or sum(p.retido) <> 0 or sum(p.suspenso) <> 0
),
ultimo as (
    select t.tipo_totalizador, max(t.id_reinf_evento) as id_reinf_evento
      from dravo_fis.reinf_totais_receita t
     where t.id_reinf_apuracao = :id_reinf_apuracao
     group by t.tipo_totalizador
),
receita as (
    select t.tipo_totalizador as tot, t.numero_inscricao_estab as estab,
           left(t.codigo_receita, 4) as cr, sum(t.valor_base) as base,
           sum(t.valor_retido) as retido, sum(t.valor_suspenso) as suspenso
      from dravo_fis.reinf_totais_receita t
      join ultimo u on u.tipo_totalizador = t.tipo_totalizador
                   and u.id_reinf_evento = t.id_reinf_evento
     where t.codigo_receita <> ''
     group by 1, 2, 3
)
select coalesce(r.tot, e.tot), coalesce(r.estab, e.estab), coalesce(r.cr, e.cr),
       coalesce(r.base, 0), coalesce(r.retido, 0), coalesce(r.suspenso, 0),
       coalesce(e.base, 0), coalesce(e.retido, 0), coalesce(e.suspenso, 0),
       case when r.tot is not null then 1 else 0 end,
       case when coalesce(r.base, 0) <> coalesce(e.base, 0)
                 or coalesce(r.retido, 0) <> coalesce(e.retido, 0)
                 or coalesce(r.suspenso, 0) <> coalesce(e.suspenso, 0) then 1 else 0 end
  from receita r
  full join erp e on e.tot = r.tot and e.estab = r.estab and e.cr = r.cr
 order by 1, 2, 3)";

} // namespace

QList<TComparacaoTotal> compararTotais(double pIdReinfApuracao) {
    TQuery q;
    q.setSQL(QString::fromUtf8(SqlComparacao));
    q.ParamByName("id_reinf_apuracao").setAsFloat(pIdReinfApuracao);
    q.Open();
    QList<TComparacaoTotal> linhas;
    for (; !q.Eof(); q.Next()) {
        TComparacaoTotal c;
        c.tipoTotalizador = q.Fields(0).AsString();
        c.nrInscEstab = q.Fields(1).AsString();
        c.codigoReceita = q.Fields(2).AsString();
        c.receitaBase = valorColuna(q, 3);
        c.receitaRetido = valorColuna(q, 4);
        c.receitaSuspenso = valorColuna(q, 5);
        c.erpBase = valorColuna(q, 6);
        c.erpRetido = valorColuna(q, 7);
        c.erpSuspenso = valorColuna(q, 8);
        c.temReceita = q.Fields(9).AsString() == QLatin1String("1");
        c.diferente = q.Fields(10).AsString() == QLatin1String("1");
        linhas.append(c);
    }
    return linhas;
}

QStringList textoComparacaoTotais(const QList<TComparacaoTotal> &linhas) {
    QStringList t;
    t << QStringLiteral("Totais da Receita x ERP (base / retido / suspenso)");
    int diferencas = 0;
    for (const TComparacaoTotal &c : linhas) {
        if (c.diferente)
            ++diferencas;
        t << QStringLiteral("%1 %2 CR %3  Receita %4 / %5 / %6  ERP %7 / %8 / %9%10")
                 .arg(c.tipoTotalizador,
                      c.nrInscEstab.isEmpty() ? QStringLiteral("-") : c.nrInscEstab,
                      c.codigoReceita,
                      c.temReceita ? c.receitaBase.formatar() : QStringLiteral("-"),
                      c.temReceita ? c.receitaRetido.formatar() : QStringLiteral("-"),
                      c.temReceita ? c.receitaSuspenso.formatar() : QStringLiteral("-"),
                      c.erpBase.formatar(), c.erpRetido.formatar(), c.erpSuspenso.formatar())
                 .arg(c.diferente ? QStringLiteral("  DIFERENTE") : QString());
    }
    t << (diferencas == 0
              ? QStringLiteral("Totais conferem.")
              : QStringLiteral("%1 diferença(s) entre a Receita e o ERP.").arg(diferencas));
    return t;
}

} // namespace reinf
