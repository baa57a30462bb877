/*
 * Extracts the totals from the answers to accepted closings, stores them, and sets them beside
 * what the ERP declared. Data takes two paths that meet in the table reinf_totais_receita:
 * gravarTotaisReceita parses the stored XML through lerTotaisReceita and rewrites the rows, and
 * compararTotaisReceita later reads those rows together with the ERP's event tables. The
 * comparison does not parse answers itself, so the totals must be recorded first for the Receita's
 * side to appear. textoComparacaoTotais then turns the result into lines of text.
 */
#include "reinf/core/TotaisReceita.h"

#include "host/Banco.h"
#include "reinf/core/SuspensoesRurais.h"
#include "reinf/troca/RetornoXml.h"

#include <QMap>

namespace reinf {

namespace {

// Sums amounts that share group, key and code. QMap iterates in key order, so ordem remembers the
// order in which the lines first appeared in the answer. The totalizer is not part of the map key,
// hence one accumulator serves a single totalizer.
struct Acumulador {
    QMap<QString, TTotalReceita> linhas;
    QStringList ordem;

    void somar(const QString &tot, const QString &grupo, const QString &chave, const QString &cr,
               TValor base, TValor retido, TValor suspenso) {
        // Only a line with neither a code nor an amount is dropped. A code with zero amounts is
        // kept, because it shows that the Receita has that line.
        if (cr.isEmpty() && base.zero() && retido.zero() && suspenso.zero())
            return;
        // The same provider and code under two establishments, with bases of 100 and 50, fall on
        // one key and give one line with a base of 150.
        const QString k = grupo + u'|' + chave + u'|' + cr;
        auto it = linhas.find(k);
        if (it == linhas.end()) {
            // A new line starts at zero and receives its amounts below, by the same additions as
            // an existing one.
            it = linhas.insert(k, TTotalReceita{tot, grupo, chave, cr, {}, {}, {}});
            ordem.append(k);
        }
        it->base += base;
        it->retido += retido;
        it->suspenso += suspenso;
    }
    // Appends without clearing saida, so several events can add their lines to one list.
    void para(QList<TTotalReceita> &saida) const {
        for (const QString &k : ordem)
            saida.append(linhas.value(k));
    }
};

void lerR9011(const TNoRetorno &evt, QList<TTotalReceita> &saida) {
    const TNoRetorno info = evt.elemento("infoTotalContrib");
    if (!info)
        return;
    // The accumulator lives for one event: equal keys in two events stay separate lines here, and
    // the comparison query sums them later.
    Acumulador a;
    const QString tot = QStringLiteral("R9011");
    // every group wherever it sits: directly under infoTotalContrib, or under the
    // establishments of answers of the earlier form
    for (const TNoRetorno &rtom : info.elementos("RTom")) {
        const QString prestador = rtom.texto("cnpjPrestador");
        const QList<TNoRetorno> crs = rtom.elementos("infoCRTom");
        // Not const on purpose: the first code takes the base and the following ones get zero. A
        // base of 1000 with two codes gives 1000 and 0, so the provider's sum stays 1000 instead
        // of 2000.
        TValor base = rtom.decimal("vlrTotalBaseRet");
        // A provider without code lines is taken from its own totals, under an empty code. Such a
        // line is stored, but the comparison query skips rows whose code is empty.
        if (crs.isEmpty()) {
            a.somar(tot, QStringLiteral("RTom"), prestador, QString(), base,
                    rtom.decimal("vlrTotalRetPrinc"), rtom.decimal("vlrTotalNRetPrinc"));
            continue;
        }
        for (const TNoRetorno &cr : crs) {
            // the base belongs to the provider once, not to each of its codes
            a.somar(tot, QStringLiteral("RTom"), prestador, cr.texto("CRTom"), base,
                    cr.decimal("vlrCRTom"), cr.decimal("vlrCRTomSusp"));
            base = {};
        }
    }
    // These three groups differ only in the suffix of their element names, so one loop reads them
    // all. They have no base here, and the ERP's side of the comparison also gives 0 for it.
    for (const char *grupo : {"RComl", "RAquis", "RCPRB"}) {
        const QByteArray g(grupo);
        const QByteArray s = g.mid(1); // Coml, Aquis, CPRB
        // For RComl, s is Coml and the names become CRComl, vlrCRComl and vlrCRComlSusp. They are
        // held in named variables because constData points into them and must stay valid during
        // the reads below.
        const QByteArray cr = "CR" + s, vlr = "vlrCR" + s, susp = vlr + "Susp";
        for (const TNoRetorno &n : info.elementos(grupo))
            a.somar(tot, QString::fromLatin1(g), QString(), n.texto(cr.constData()), TValor{},
                    n.decimal(vlr.constData()), n.decimal(susp.constData()));
    }
    a.para(saida);
}

// The value the DCTFWeb receives when the answer gives it, else the one informed.
TValor valorDctf(const TNoRetorno &n, const char *dctf, const char *informado) {
    // The choice rests on the text, not on the number: a DCTFWeb value written as zero is an
    // answer and is used. With 500 informed and 480 for the DCTFWeb the result is 480; with the
    // second element empty it is 500.
    return n.texto(dctf).isEmpty() ? n.decimal(informado) : n.decimal(dctf);
}

// Takes one line per nature of income and revenue code, summing repeated pairs. Withheld and
// suspended amounts choose between the two values independently, so one may come from the DCTFWeb
// and the other from what was informed.
void lerR9015(const TNoRetorno &evt, QList<TTotalReceita> &saida) {
    const TNoRetorno info = evt.elemento("infoCR_CNR");
    if (!info)
        return;
    Acumulador a;
    for (const TNoRetorno &m : info.elementos("totApurMen"))
        a.somar(QStringLiteral("R9015"), QStringLiteral("totApurMen"), m.texto("natRend"),
                m.texto("CRMen"), TValor{}, valorDctf(m, "vlrCRMenDCTF", "vlrCRMenInf"),
                valorDctf(m, "vlrCRMenSuspDCTF", "vlrCRMenSuspInf"));
    a.para(saida);
}

// Reads the column as text and parses it into a TValor, which avoids a detour through floating
// point. Text that cannot be parsed counts as zero.
TValor valorColuna(const TQuery &q, int coluna) {
    return TValor::deTexto(q.Fields(coluna).AsString()).value_or(TValor{});
}

} // namespace

// Blank text and XML that does not load both give an empty list, so the caller cannot tell them
// from an answer without totals.
QList<TTotalReceita> lerTotaisReceita(const QString &xmlRetorno) {
    QList<TTotalReceita> saida;
    if (xmlRetorno.trimmed().isEmpty())
        return saida;
    TDocumentoRetorno doc;
    if (!doc.carregar(xmlRetorno))
        return saida;
    const TNoRetorno raiz = doc.raiz();
    // Both kinds of event are looked for whatever closing the answer belongs to; R-9011 lines come
    // before R-9015 lines.
    for (const TNoRetorno &evt : raiz.elementos("evtTotalContrib"))
        lerR9011(evt, saida);
    for (const TNoRetorno &evt : raiz.elementos("evtRetCons"))
        lerR9015(evt, saida);
    return saida;
}

// Rebuilds the stored totals of one month from the accepted R-2099 and R-4099 answers, and returns
// the number of rows inserted. It can be run again at will, since the rows of each event are
// replaced rather than added to.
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
    // Must be read before StartTransaction. When the caller already has a transaction open, this
    // work joins it, and committing or rolling back remains the caller's task.
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    int gravadas = 0;
    try {
        for (; !fechamentos.Eof(); fechamentos.Next()) {
            const double idEvento = fechamentos.Fields(0).AsFloat();
            const QList<TTotalReceita> totais = lerTotaisReceita(fechamentos.Fields(1).AsString());
            // Deleting first keeps a second run from doubling the amounts, and clears the old rows
            // when the answer now yields no totals.
            TQuery apagar;
            apagar.setSQL(QStringLiteral("delete from dravo_fis.reinf_totais_receita "
                                         "where id_reinf_evento = :id_reinf_evento"));
            apagar.ParamByName("id_reinf_evento").setAsFloat(idEvento);
            apagar.ExecSQL();
            for (const TTotalReceita &t : totais) {
                TQuery ins;
                // An empty receipt number is stored as null, but grupo and chave are stored as
                // empty strings: the comparison joins on them with =, which a null would never
                // satisfy, and RComl, RAquis and RCPRB lines have no key.
                ins.setSQL(QStringLiteral(
                    "insert into dravo_fis.reinf_totais_receita (id_reinf_apuracao, "
                    "id_reinf_evento, tipo_totalizador, numero_recibo, grupo, chave, "
                    "codigo_receita, valor_base, valor_retido, valor_suspenso) values "
                    "(:id_reinf_apuracao, :id_reinf_evento, :tipo_totalizador, "
                    "nullif(:numero_recibo, ''), coalesce(:grupo, ''), coalesce(:chave, ''), "
                    ":codigo_receita, "
                    ":valor_base, :valor_retido, :valor_suspenso)"));
                ins.ParamByName("id_reinf_apuracao").setAsFloat(pIdReinfApuracao);
                ins.ParamByName("id_reinf_evento").setAsFloat(idEvento);
                ins.ParamByName("tipo_totalizador").setAsString(t.tipoTotalizador);
                ins.ParamByName("numero_recibo").setAsString(fechamentos.Fields(2).AsString());
                ins.ParamByName("grupo").setAsString(t.grupo);
                ins.ParamByName("chave").setAsString(t.chave);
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
        // Only a transaction started here is rolled back, and only if it is still open, since a
        // failed Commit may have ended it already.
        if (propria && db.InTransaction())
            db.Rollback();
        // Rethrown so that a caller who owns the transaction learns of the failure and can undo
        // its own work too.
        throw;
    }
    return gravadas;
}

namespace {

// The Receita's totals (of the latest accepted closing of each totalizer) beside what the ERP
// declared in the events the Receita accepted for the month (no R-9000 excluding them), one
// line per totalizer, group, key and revenue code found on either side. Rural production
// (RComl, RAquis) is matched on the whole 6-character code, whose variation tells its parts
// apart; the other groups on the code's first 4 characters (the ERP knows the DARF code, the
// Receita adds a variation), the Receita's whole code shown when it has the line.
//   R-9011  RTom per provider (R-2010: base, withheld principal less subcontracted plus
//           additional, suspended); RComl (R-2050: contribution, GILRAT, SENAR, suspended
//           except indicator 92); RAquis per acquisition indicator (R-2055: the amounts
//           withheld and, as suspended, those not withheld by court order); RCPRB (R-2060:
//           the contribution due, suspended except indicator 92);
//   R-9015  totApurMen per revenue code and nature of income (R-4010, R-4020, R-4040, R-4080:
//           income tax under the revenue code of the ERP's tax type, the row's, else the
//           nature's income tax; the aggregated retention of R-4020 under 5952); natures not
//           sent to the DCTFWeb are left out.
// Codes of rural production come from pkg_reinf_apuracao.codigo_receita_rural.
// %1 stands for the R-2050 suspended amounts (sqlSuspensos2050).
const char *const SqlComparacao = R"(
with aceitos as (
    select e.id_reinf_evento, e.tipo_evento
      from dravo_fis.reinf_evento e
     where e.id_reinf_apuracao = :id_reinf_apuracao and e.situacao_rfb = 'A'
       and not exists (select 1 from dravo_fis.reinf_evento x
                        where x.tipo_evento = 'R9000'
                          and x.id_reinf_evento_referencia = e.id_reinf_evento)
),
fechados as (
    select unnest(cast(:fechados as text[])) as tot
),
ir_natureza as (
    select ni.codigo_natureza_rendimento, min(ti.codigo_receita) as codigo_receita
      from dravo_fis.natureza_rendimentos_impostos ni
      join dravo_fis.tipo_imposto ti on ti.codigo_tipo_imposto = ni.codigo_tipo_imposto
     where pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR' and ti.codigo_receita is not null
     group by ni.codigo_natureza_rendimento
),
parcelas as (
    select 'R9011' as tot, 'RTom' as grupo, lpad(dravo.so_numero(f.cgc), 14, '0') as chave,
           '116201' as cr, coalesce(ie.prev_base_calculo, 0) as base,
           coalesce(ie.prev_retencao_principal, 0) - coalesce(ie.prev_retencao_subcontratado, 0)
               + coalesce(ie.prev_retencao_adicional, 0) as retido,
           coalesce(pr.valor, 0) as suspenso
      from aceitos a
      join dravo_fis.reinf_servicos_tomados st on st.id_reinf_evento = a.id_reinf_evento
      join dravo_mat.item_entrada ie on ie.sequencial_item_entrada = st.sequencial_item_entrada
      join dravo_mat.nota_entrada ne on ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
      join dravo_mat.fornecedor f on f.codigo_fornecedor = ne.codigo_fornecedor
      left join lateral (select sum(p.valor) filter (where p.tipo in ('P', 'A')) as valor
                           from dravo_mat.item_entrada_processo p
                          where p.sequencial_item_entrada = ie.sequencial_item_entrada) pr on true
     where a.tipo_evento = 'R2010'
    union all
    select 'R9011', 'RComl', '', pkg_reinf_apuracao.codigo_receita_rural('RComl', x.parcela, null),
           0, x.retido, x.suspenso
      from aceitos a
      join dravo_fis.reinf_2050 r on r.id_reinf_evento = a.id_reinf_evento
      left join lateral (%1) s on true
     cross join lateral (values
           ('CP', coalesce(r.valor_contribuicao, 0), coalesce(s.cp, 0)),
           ('RAT', coalesce(r.valor_contribuicao_gilrat, 0), coalesce(s.rat, 0)),
           ('SENAR', coalesce(r.valor_contribuicao_senar, 0), coalesce(s.senar, 0)))
           x (parcela, retido, suspenso)
     where a.tipo_evento = 'R2050'
    union all
    select 'R9011', 'RAquis', '',
           pkg_reinf_apuracao.codigo_receita_rural('RAquis', x.parcela, q.ind_aquisicao),
           0, x.retido, x.suspenso
      from aceitos a
      join dravo_fis.reinf_2055 r on r.id_reinf_evento = a.id_reinf_evento
      join dravo_fis.reinf_2055_aquisicao q on q.id_reinf_2055 = r.id_reinf_2055
      left join lateral (
           select sum(pp.valor_contrib_suspensa) as cp,
                  sum(pp.valor_contrib_suspensa_gilrat) as rat,
                  sum(pp.valor_contrib_suspensa_senar) as senar
             from dravo_fis.reinf_2055_processo pp
            where pp.id_reinf_2055_aquisicao = q.id_reinf_2055_aquisicao) s on true
     cross join lateral (values
           ('CP', coalesce(q.valor_contribuicao, 0), coalesce(s.cp, 0)),
           ('RAT', coalesce(q.valor_contribuicao_gilrat, 0), coalesce(s.rat, 0)),
           ('SENAR', coalesce(q.valor_contribuicao_senar, 0), coalesce(s.senar, 0)))
           x (parcela, retido, suspenso)
     where a.tipo_evento = 'R2055'
    union all
    select 'R9011', 'RCPRB', '', '298501', 0,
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
    select 'R9015', 'totApurMen', r.codigo_natureza_rendimento::text,
           coalesce(case when pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR'
                         then ti.codigo_receita end, irn.codigo_receita, ''),
           0, coalesce(r.valor_ir, 0), 0
      from aceitos a
      join dravo_fis.reinf_4010 r on r.id_reinf_evento = a.id_reinf_evento
      left join dravo_fis.tipo_imposto ti on ti.codigo_tipo_imposto = r.codigo_tipo_imposto
      left join ir_natureza irn on irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
      join dravo_fis.natureza_rendimentos n
        on n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
     where a.tipo_evento = 'R4010' and n.envia_dctfweb = 'S'
    union all
    select 'R9015', 'totApurMen', r.codigo_natureza_rendimento::text, x.cr, 0, x.retido, 0
      from aceitos a
      join dravo_fis.reinf_4020 r on r.id_reinf_evento = a.id_reinf_evento
      left join dravo_fis.tipo_imposto ti on ti.codigo_tipo_imposto = r.codigo_tipo_imposto
      left join ir_natureza irn on irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
      join dravo_fis.natureza_rendimentos n
        on n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
     cross join lateral (values
           (coalesce(case when pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR'
                          then ti.codigo_receita end, irn.codigo_receita, ''),
            coalesce(r.valor_ir, 0)),
           ('5952', coalesce(r.valor_agregado, 0))) x (cr, retido)
     where a.tipo_evento = 'R4020' and n.envia_dctfweb = 'S'
    union all
    select 'R9015', 'totApurMen', r.codigo_natureza_rendimento::text,
           coalesce(irn.codigo_receita, ''), 0, coalesce(r.valor_ir, 0), 0
      from aceitos a
      join dravo_fis.reinf_4040 r on r.id_reinf_evento = a.id_reinf_evento
      left join ir_natureza irn on irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
      join dravo_fis.natureza_rendimentos n
        on n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
     where a.tipo_evento = 'R4040' and n.envia_dctfweb = 'S'
    union all
    select 'R9015', 'totApurMen', r.codigo_natureza_rendimento::text,
           coalesce(irn.codigo_receita, ''), 0, coalesce(r.valor_ir, 0), 0
      from aceitos a
      join dravo_fis.reinf_4080 r on r.id_reinf_evento = a.id_reinf_evento
      left join ir_natureza irn on irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
      join dravo_fis.natureza_rendimentos n
        on n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
     where a.tipo_evento = 'R4080' and n.envia_dctfweb = 'S'
),
ultimo as (
    select t.tipo_totalizador, max(t.id_reinf_evento) as id_reinf_evento
      from dravo_fis.reinf_totais_receita t
     where t.id_reinf_apuracao = :id_reinf_apuracao
     group by t.tipo_totalizador
),
receita as (
    select t.tipo_totalizador as tot, t.grupo, t.chave,
           case when t.grupo in ('RComl', 'RAquis') then t.codigo_receita
                else left(t.codigo_receita, 4) end as cr,
           max(t.codigo_receita) as cr_exibido, sum(t.valor_base) as base,
           sum(t.valor_retido) as retido, sum(t.valor_suspenso) as suspenso
      from dravo_fis.reinf_totais_receita t
      join ultimo u on u.tipo_totalizador = t.tipo_totalizador
                   and u.id_reinf_evento = t.id_reinf_evento
     where t.codigo_receita <> ''
     group by 1, 2, 3, 4
),
-- an answer of the earlier form gives R-9015 without the nature of income: the ERP's side is
-- then summed per code alone
sem_natureza as (
    select exists (select 1 from receita r where r.tot = 'R9015' and r.chave = '') as sim
),
erp as (
    select p.tot, p.grupo,
           case when p.tot = 'R9015' and (select sim from sem_natureza) then ''
                else p.chave end as chave,
           case when p.grupo in ('RComl', 'RAquis') then p.cr else left(p.cr, 4) end as cr,
           max(p.cr) as cr_exibido, sum(p.base) as base, sum(p.retido) as retido,
           sum(p.suspenso) as suspenso
      from parcelas p
     group by 1, 2, 3, 4
    having sum(p.base) <> 0 or sum(p.retido) <> 0 or sum(p.suspenso) <> 0
)
select coalesce(r.tot, e.tot), coalesce(r.grupo, e.grupo), coalesce(r.chave, e.chave),
       coalesce(r.cr_exibido, e.cr_exibido),
       coalesce(r.base, 0), coalesce(r.retido, 0), coalesce(r.suspenso, 0),
       coalesce(e.base, 0), coalesce(e.retido, 0), coalesce(e.suspenso, 0),
       case when r.tot is not null then 1 else 0 end,
       case when coalesce(r.base, 0) <> coalesce(e.base, 0)
                 or coalesce(r.retido, 0) <> coalesce(e.retido, 0)
                 or coalesce(r.suspenso, 0) <> coalesce(e.suspenso, 0) then 1 else 0 end
  from receita r
  full join erp e on e.tot = r.tot and e.grupo = r.grupo and e.chave = r.chave and e.cr = r.cr
 where coalesce(r.tot, e.tot) in (select tot from fechados)
 order by 1, case coalesce(r.grupo, e.grupo) when 'RTom' then 1 when 'RComl' then 2
                  when 'RAquis' then 3 when 'RCPRB' then 4 else 5 end,
          3, 4)";

// The totalizers whose closing stands accepted: an R-2099 accepted and no R-2098 accepted after
// it; the latest R-4099 accepted not a reopening (fechRet 1).
const char *const SqlFechados = R"(
select 'R9011'
 where exists (select 1 from dravo_fis.reinf_evento f
                where f.id_reinf_apuracao = :id_reinf_apuracao and f.tipo_evento = 'R2099'
                  and f.situacao_rfb = 'A'
                  and not exists (select 1 from dravo_fis.reinf_evento r
                                   where r.id_reinf_apuracao = f.id_reinf_apuracao
                                     and r.tipo_evento = 'R2098' and r.situacao_rfb = 'A'
                                     and r.id_reinf_evento > f.id_reinf_evento))
union all
select 'R9015'
  from (select f.xml_envio from dravo_fis.reinf_evento f
         where f.id_reinf_apuracao = :id_reinf_apuracao and f.tipo_evento = 'R4099'
           and f.situacao_rfb = 'A'
         order by f.id_reinf_evento desc limit 1) u
 where coalesce(u.xml_envio, '') !~ '<fechRet>\s*1\s*</fechRet>')";

// Names the event the ERP's amounts come from. totApurMen reaches the last return: its lines sum
// four kinds of event under one nature and code, so no single one can be named.
QString origemDoGrupo(const QString &grupo) {
    if (grupo == u"RTom")
        return QStringLiteral("R-2010");
    if (grupo == u"RComl")
        return QStringLiteral("R-2050");
    if (grupo == u"RAquis")
        return QStringLiteral("R-2055");
    if (grupo == u"RCPRB")
        return QStringLiteral("R-2060");
    return QStringLiteral("R-4010/R-4020/R-4040/R-4080");
}

} // namespace

// Counts lines found on one side only as well, when their amounts are not zero: the absent side
// reads as 0, so 100 in the ERP and no line at the Receita is a difference.
int TComparacaoTotais::diferencas() const {
    int n = 0;
    for (const TComparacaoTotal &c : linhas)
        if (c.diferente)
            ++n;
    return n;
}

// Works in two steps: first it finds which totalizers have a standing closing, then it compares
// only those. The others are reported in semFechamento, because without a closing every ERP amount
// would look like a difference.
TComparacaoTotais compararTotaisReceita(double pIdReinfApuracao) {
    TComparacaoTotais r;
    {
        // Event ids give the order of events. An R-2099 with id 10 followed by an accepted R-2098
        // with id 12 leaves the month open; a further accepted R-2099 with id 15 closes it again.
        // For R-4099 only the latest accepted one is looked at.
        TQuery f;
        f.setSQL(QString::fromUtf8(SqlFechados));
        f.ParamByName("id_reinf_apuracao").setAsFloat(pIdReinfApuracao);
        f.Open();
        bool r2099 = false, r4099 = false;
        for (; !f.Eof(); f.Next()) {
            // The query answers with totalizer names, while the flags bear the name of the closing
            // that produces them: R-2099 gives R9011 and R-4099 gives R9015.
            r2099 = r2099 || f.Fields(0).AsString() == u"R9011";
            r4099 = r4099 || f.Fields(0).AsString() == u"R9015";
        }
        if (!r2099)
            r.semFechamento << QStringLiteral("R9011");
        if (!r4099)
            r.semFechamento << QStringLiteral("R9015");
    }
    QStringList fechados;
    for (const QString &t : {QStringLiteral("R9011"), QStringLiteral("R9015")})
        if (!r.semFechamento.contains(t))
            fechados << t;
    // A full join keeps lines present on either side. For RTom the withheld amount of the ERP is
    // principal less subcontracted plus additional: 110 - 10 + 5 = 105. If the Receita has 110
    // under code 116201, both sides meet on 1162 and the line is marked as different. ERP sums
    // that are zero in all three amounts are dropped before the join.
    TQuery q;
    // The alias r is that of reinf_2050 in the R-2050 branch and must change together with it.
    // QString::arg treats a percent sign followed by a digit as a marker, so the SQL text must
    // hold no other such pair.
    q.setSQL(
        QString::fromUtf8(SqlComparacao).arg(sqlSuspensos2050(QStringLiteral("r.id_reinf_2050"))));
    q.ParamByName("id_reinf_apuracao").setAsFloat(pIdReinfApuracao);
    // Passed as the text of a PostgreSQL array, which the query casts: {R9011,R9015} when both are
    // closed. With none closed it is {}, unnest gives no rows, and the final filter leaves the
    // comparison empty.
    q.ParamByName("fechados")
        .setAsString(QStringLiteral("{") + fechados.join(u',') + QStringLiteral("}"));
    q.Open();
    // Columns are read by position, since most are unnamed expressions: 0 to 3 identify the line,
    // 4 to 6 are the Receita's amounts, 7 to 9 the ERP's, 10 and 11 the flags. A change in the
    // select list must be repeated here.
    for (; !q.Eof(); q.Next()) {
        TComparacaoTotal c;
        c.tipoTotalizador = q.Fields(0).AsString();
        c.grupo = q.Fields(1).AsString();
        c.chave = q.Fields(2).AsString();
        c.codigoReceita = q.Fields(3).AsString();
        c.origem = origemDoGrupo(c.grupo);
        c.receitaBase = valorColuna(q, 4);
        c.receitaRetido = valorColuna(q, 5);
        c.receitaSuspenso = valorColuna(q, 6);
        c.erpBase = valorColuna(q, 7);
        c.erpRetido = valorColuna(q, 8);
        c.erpSuspenso = valorColuna(q, 9);
        // An absent line and a line of zeros both arrive with amounts of 0; this flag is what
        // tells them apart.
        c.temReceita = q.Fields(10).AsString() == QLatin1String("1");
        // The database decides on the difference, comparing all three amounts with no tolerance:
        // one cent is enough.
        c.diferente = q.Fields(11).AsString() == QLatin1String("1");
        r.linhas.append(c);
    }
    return r;
}

// Gives the lines alone. An empty list may then mean a missing closing as well as nothing
// declared; compararTotaisReceita keeps that distinction.
QList<TComparacaoTotal> compararTotais(double pIdReinfApuracao) {
    return compararTotaisReceita(pIdReinfApuracao).linhas;
}

QStringList textoComparacaoTotais(const TComparacaoTotais &comparacao) {
    QStringList t;
    t << QStringLiteral("Totais da Receita x ERP (base / retido / suspenso)");
    // The first arg call fills markers 1 to 9 and the second fills 10 to 12, so the values must
    // stay in this order. The key brings its own leading space, which leaves no gap when it is
    // empty. A dash stands for a line the Receita does not have, as opposed to a zero.
    for (const TComparacaoTotal &c : comparacao.linhas)
        t << QStringLiteral("%1 %2 %3%4 CR %5  Receita %6 / %7 / %8  ERP %9 / %10 / %11%12")
                 .arg(c.tipoTotalizador, c.origem, c.grupo,
                      c.chave.isEmpty() ? QString() : QStringLiteral(" ") + c.chave,
                      c.codigoReceita,
                      c.temReceita ? c.receitaBase.formatar() : QStringLiteral("-"),
                      c.temReceita ? c.receitaRetido.formatar() : QStringLiteral("-"),
                      c.temReceita ? c.receitaSuspenso.formatar() : QStringLiteral("-"),
                      c.erpBase.formatar())
                 .arg(c.erpRetido.formatar(), c.erpSuspenso.formatar(),
                      c.diferente ? QStringLiteral("  DIFERENTE") : QString());
    if (!comparacao.semFechamento.isEmpty()) {
        QStringList fechamentos;
        // The message speaks of the closing event the user has to send, not of the totalizer it
        // would return.
        for (const QString &tot : comparacao.semFechamento)
            fechamentos << (tot == u"R9011" ? QStringLiteral("R-2099") : QStringLiteral("R-4099"));
        t << QStringLiteral("Sem fechamento aceito pela Receita (%1): não há totais da Receita a "
                            "comparar.")
                 .arg(fechamentos.join(QStringLiteral(", ")));
    }
    // The order of the tests matters. Differences win; next, no lines together with a missing
    // closing means nothing was compared; anything else is reported as matching. With one closing
    // missing and the other equal, the text holds both the notice above and the matching line.
    const int diferencas = comparacao.diferencas();
    t << (diferencas > 0
              ? QStringLiteral("%1 diferença(s) entre a Receita e o ERP.").arg(diferencas)
          : comparacao.linhas.isEmpty() && !comparacao.semFechamento.isEmpty()
              ? QStringLiteral("Nenhum total a comparar.")
              : QStringLiteral("Totais conferem."));
    return t;
}

// Knows nothing of missing closings, so the notice about them never appears, and an empty list is
// reported as matching.
QStringList textoComparacaoTotais(const QList<TComparacaoTotal> &linhas) {
    TComparacaoTotais c;
    c.linhas = linhas;
    return textoComparacaoTotais(c);
}

} // namespace reinf
