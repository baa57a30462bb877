-- The ERP's own totals of an assessment beside the Receita's (dravo_fis.reinf_totais_receita),
-- per totalizer, establishment and revenue code: what the DCTFWeb will receive, checked before
-- the fiscal staff file it.
--
-- The ERP's side sums the data rows of the events the Receita accepted (situation 'A') and
-- that no R-9000 excludes:
--   R-9011  R-2010 (revenue code 1162: base, retention withheld, retention suspended) and
--           R-2060 (2985: contribution base, contribution due, contribution suspended,
--           suspensions of indicator 92 left out);
--   R-9015  R-4010, R-4020, R-4040 and R-4080: income tax per the revenue code of the ERP's tax
--           (the row's, or the nature's income tax), the aggregated retention of R-4020 under
--           5952; natures not sent to the DCTFWeb are left out.
-- Revenue codes are compared by their first 4 characters (the Receita adds a 2-character
-- variation).

CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.totais_erp(p_id_reinf_apuracao bigint)
    RETURNS TABLE (tipo_totalizador text, numero_inscricao_estab text, codigo_receita text,
                   valor_base numeric, valor_retido numeric, valor_suspenso numeric)
    LANGUAGE sql STABLE
AS $$
    WITH aceitos AS (
        SELECT e.id_reinf_evento, e.tipo_evento
        FROM dravo_fis.reinf_evento e
        WHERE e.id_reinf_apuracao = p_id_reinf_apuracao AND e.situacao_rfb = 'A'
          AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento x
                          WHERE x.tipo_evento = 'R9000'
                            AND x.id_reinf_evento_referencia = e.id_reinf_evento)
    ),
    ir_natureza AS (
        SELECT ni.codigo_natureza_rendimento, min(ti.codigo_receita) AS codigo_receita
        FROM dravo_fis.natureza_rendimentos_impostos ni
        JOIN dravo_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = ni.codigo_tipo_imposto
        WHERE pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR' AND ti.codigo_receita IS NOT NULL
        GROUP BY ni.codigo_natureza_rendimento
    ),
    parcelas AS (
        -- R-2010: per item, its process amounts summed first
        SELECT 'R9011' AS tot, dravo.so_numero(em.cgc) AS estab, '1162' AS cr,
               coalesce(ie.prev_base_calculo, 0) AS base,
               coalesce(ie.prev_retencao_principal, 0) - coalesce(ie.prev_retencao_subcontratado, 0)
                   + coalesce(ie.prev_retencao_adicional, 0) AS retido,
               coalesce(pr.valor, 0) AS suspenso
        FROM aceitos a
        JOIN dravo_fis.reinf_servicos_tomados st ON st.id_reinf_evento = a.id_reinf_evento
        JOIN dravo_mat.item_entrada ie ON ie.sequencial_item_entrada = st.sequencial_item_entrada
        JOIN dravo_mat.nota_entrada ne ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada
        JOIN dravo_fis.empresa em ON em.codigo_empresa = ne.codigo_empresa
        LEFT JOIN LATERAL (SELECT sum(p.valor) FILTER (WHERE p.tipo IN ('P', 'A')) AS valor
                           FROM dravo_mat.item_entrada_processo p
                           WHERE p.sequencial_item_entrada = ie.sequencial_item_entrada) pr ON true
        WHERE a.tipo_evento = 'R2010'
        UNION ALL
        -- R-2060: per activity, base = revenue + increases - reductions
        SELECT 'R9011', dravo.so_numero(em.cgc), '2985',
               coalesce(at.valor_receita_atividade, 0)
                   + coalesce((SELECT sum(CASE aj.tipo_ajuste WHEN 1 THEN aj.valor_ajuste
                                                              ELSE -aj.valor_ajuste END)
                               FROM dravo_fis.reinf_2060_ajuste aj
                               WHERE aj.id_reinf_2060_atividade = at.id_reinf_2060_atividade), 0),
               coalesce(at.valor_contrib_receita_bruta, 0),
               coalesce((SELECT sum(p.valor_contribuicao_suspensa)
                         FROM dravo_fis.reinf_2060_processo p
                         JOIN dravo_fis.reinf_processo_suspensao ps
                           ON ps.id_reinf_processo_suspensao = p.id_reinf_processo_suspensao
                         WHERE p.id_reinf_2060_atividade = at.id_reinf_2060_atividade
                           AND ps.codigo_indicativo_suspensao IS DISTINCT FROM 92), 0)
        FROM aceitos a
        JOIN dravo_fis.reinf_2060 r ON r.id_reinf_evento = a.id_reinf_evento
        JOIN dravo_fis.reinf_2060_atividade at ON at.id_reinf_2060 = r.id_reinf_2060
        JOIN dravo_fis.empresa em ON em.codigo_empresa = r.codigo_empresa
        WHERE a.tipo_evento = 'R2060'
        UNION ALL
        SELECT 'R9015', dravo.so_numero(em.cgc),
               coalesce(CASE WHEN pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR'
                             THEN ti.codigo_receita END, irn.codigo_receita, ''),
               coalesce(r.rendimento_tributavel, 0), coalesce(r.valor_ir, 0), 0
        FROM aceitos a
        JOIN dravo_fis.reinf_4010 r ON r.id_reinf_evento = a.id_reinf_evento
        JOIN dravo_fis.empresa em ON em.codigo_empresa = r.codigo_empresa
        LEFT JOIN dravo_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = r.codigo_tipo_imposto
        LEFT JOIN ir_natureza irn ON irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
        JOIN dravo_fis.natureza_rendimentos n ON n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
        WHERE a.tipo_evento = 'R4010' AND n.envia_dctfweb = 'S'
        UNION ALL
        SELECT 'R9015', dravo.so_numero(em.cgc), x.cr, x.base, x.retido, 0
        FROM aceitos a
        JOIN dravo_fis.reinf_4020 r ON r.id_reinf_evento = a.id_reinf_evento
        JOIN dravo_fis.empresa em ON em.codigo_empresa = r.codigo_empresa
        LEFT JOIN dravo_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = r.codigo_tipo_imposto
        LEFT JOIN ir_natureza irn ON irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
        JOIN dravo_fis.natureza_rendimentos n ON n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
        CROSS JOIN LATERAL (VALUES
            (coalesce(CASE WHEN pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR'
                           THEN ti.codigo_receita END, irn.codigo_receita, ''),
             coalesce(r.base_ir, 0), coalesce(r.valor_ir, 0)),
            ('5952', coalesce(r.base_agregado, 0), coalesce(r.valor_agregado, 0))) x (cr, base, retido)
        WHERE a.tipo_evento = 'R4020' AND n.envia_dctfweb = 'S'
        UNION ALL
        SELECT 'R9015', dravo.so_numero(em.cgc), coalesce(irn.codigo_receita, ''),
               coalesce(r.valor_base_ir, 0), coalesce(r.valor_ir, 0), 0
        FROM aceitos a
        JOIN dravo_fis.reinf_4040 r ON r.id_reinf_evento = a.id_reinf_evento
        JOIN dravo_fis.empresa em ON em.codigo_empresa = r.codigo_empresa
        LEFT JOIN ir_natureza irn ON irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
        JOIN dravo_fis.natureza_rendimentos n ON n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
        WHERE a.tipo_evento = 'R4040' AND n.envia_dctfweb = 'S'
        UNION ALL
        SELECT 'R9015', dravo.so_numero(em.cgc), coalesce(irn.codigo_receita, ''),
               coalesce(r.valor_base_ir, 0), coalesce(r.valor_ir, 0), 0
        FROM aceitos a
        JOIN dravo_fis.reinf_4080 r ON r.id_reinf_evento = a.id_reinf_evento
        JOIN dravo_fis.empresa em ON em.codigo_empresa = r.codigo_empresa
        LEFT JOIN ir_natureza irn ON irn.codigo_natureza_rendimento = r.codigo_natureza_rendimento
        JOIN dravo_fis.natureza_rendimentos n ON n.codigo_natureza_rendimento = r.codigo_natureza_rendimento
        WHERE a.tipo_evento = 'R4080' AND n.envia_dctfweb = 'S'
    )
    SELECT tot, estab, left(cr, 4), sum(base), sum(retido), sum(suspenso)
    FROM parcelas
    GROUP BY tot, estab, left(cr, 4)
    HAVING sum(base) <> 0 OR sum(retido) <> 0 OR sum(suspenso) <> 0
$$;

-- The Receita's totals (of the latest closing of each kind that has rows) beside the ERP's,
-- one line per totalizer, establishment and revenue code found on either side; diferente
-- when any of the three values differs (a side without the line counts as zeros).
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.comparar_totais(p_id_reinf_apuracao bigint)
    RETURNS TABLE (tipo_totalizador text, numero_inscricao_estab text, codigo_receita text,
                   receita_base numeric, receita_retido numeric, receita_suspenso numeric,
                   erp_base numeric, erp_retido numeric, erp_suspenso numeric,
                   tem_receita boolean, diferente boolean)
    LANGUAGE sql STABLE
AS $$
    WITH ultimo AS (
        SELECT t.tipo_totalizador, max(t.id_reinf_evento) AS id_reinf_evento
        FROM dravo_fis.reinf_totais_receita t
        WHERE t.id_reinf_apuracao = p_id_reinf_apuracao
        GROUP BY t.tipo_totalizador
    ),
    receita AS (
        SELECT t.tipo_totalizador AS tot, t.numero_inscricao_estab AS estab,
               left(t.codigo_receita, 4) AS cr, sum(t.valor_base) AS base,
               sum(t.valor_retido) AS retido, sum(t.valor_suspenso) AS suspenso
        FROM dravo_fis.reinf_totais_receita t
        JOIN ultimo u ON u.tipo_totalizador = t.tipo_totalizador AND u.id_reinf_evento = t.id_reinf_evento
        WHERE t.codigo_receita <> ''
        GROUP BY 1, 2, 3
    ),
    erp AS (
        SELECT e.tipo_totalizador AS tot, e.numero_inscricao_estab AS estab, e.codigo_receita AS cr,
               e.valor_base AS base, e.valor_retido AS retido, e.valor_suspenso AS suspenso
        FROM pkg_reinf_apuracao.totais_erp(p_id_reinf_apuracao) e
    )
    SELECT coalesce(r.tot, e.tot), coalesce(r.estab, e.estab), coalesce(r.cr, e.cr),
           coalesce(r.base, 0), coalesce(r.retido, 0), coalesce(r.suspenso, 0),
           coalesce(e.base, 0), coalesce(e.retido, 0), coalesce(e.suspenso, 0),
           r.tot IS NOT NULL,
           coalesce(r.base, 0) <> coalesce(e.base, 0) OR coalesce(r.retido, 0) <> coalesce(e.retido, 0)
               OR coalesce(r.suspenso, 0) <> coalesce(e.suspenso, 0)
    FROM receita r
    FULL JOIN erp e ON e.tot = r.tot AND e.estab = r.estab AND e.cr = r.cr
    ORDER BY 1, 2, 3
$$;
