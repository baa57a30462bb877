-- The 4000 series: R-4010 and R-4020 (payments and credits to natural and legal persons, one
-- event per beneficiary), R-4040 (payments to unidentified beneficiaries, one event per
-- establishment) and R-4080 (retention on receipt, one event per paying source).
--
-- Rows are derived from the ERP and the user may edit them (R-4010, R-4020) or type more
-- (R-4040, R-4080): a row the user typed or touched is the user's and stays; a derived row
-- nobody touched whose event is not sent is derived anew. A beneficiary, establishment or
-- paying source whose event went to the Receita ("P" or "A") keeps it, and new movement of
-- theirs waits until that event is excluded (R-9000) and released.

-- Kind of a withheld tax by its description: IR, AGREG (CSLL with PIS/Pasep or Cofins, the
-- aggregated CSRF), CSLL, COFINS, PIS, or null.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.classe_imposto(p_descricao text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    -- a single expression, so that the planner inlines it into the derivations
    SELECT CASE
        WHEN upper(p_descricao) LIKE '%AGREG%' OR upper(p_descricao) LIKE '%IVA%'
             OR (upper(p_descricao) LIKE '%CSLL%'
                 AND (upper(p_descricao) LIKE '%COFINS%' OR upper(p_descricao) LIKE '%PIS%'
                      OR upper(p_descricao) LIKE '%PASEP%')) THEN 'AGREG'
        WHEN upper(p_descricao) LIKE '%IR%' THEN 'IR'
        WHEN upper(p_descricao) LIKE '%CSLL%' THEN 'CSLL'
        WHEN upper(p_descricao) LIKE '%COFINS%' THEN 'COFINS'
        WHEN upper(p_descricao) LIKE '%PIS%' OR upper(p_descricao) LIKE '%PASEP%' THEN 'PIS'
    END
$$;

-- The month's R-4010 documents, as both the derivation and the closing check read them: per
-- purchase invoice of a natural-person supplier credited (data_entrada) in the assessed month to
-- an establishment of the contributor, not cancelled, each income-tax entry withheld at source
-- with a base or a withheld value. A supplier whose event of this assessment went to the
-- Receita is left out: its new invoices wait until that event is excluded and released.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.documentos_r4010(p_id_reinf_apuracao bigint)
    RETURNS TABLE (sequencial_nota_entrada bigint, codigo_tipo_imposto integer,
                   codigo_empresa integer, codigo_fornecedor integer, data_entrada date,
                   codigo_natureza_rendimento integer, valor_total numeric,
                   base_calculo numeric, imposto_creditado numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT n.sequencial_nota_entrada::bigint, te.codigo_tipo_imposto::integer,
           n.codigo_empresa::integer, n.codigo_fornecedor::integer, n.data_entrada::date,
           coalesce(te.codigo_natureza_rendimento, f.codigo_natureza_rendimento)::integer,
           n.valor_total::numeric, te.base_calculo::numeric, te.imposto_creditado::numeric
    FROM dravo_fis.reinf_apuracao a
    -- The company's invoices of the month first, its establishments read once (OFFSET 0
    -- keeps the planner from starting at the tax entries of every company in the database).
    JOIN LATERAL (
        SELECT n.* FROM dravo_mat.nota_entrada n
        JOIN pkg_reinf_apuracao.estabelecimentos(a.codigo_empresa) est
          ON est.codigo_empresa = n.codigo_empresa
        WHERE n.data_entrada >= date_trunc('month', a.data_inicial)::date
          AND n.data_entrada < (date_trunc('month', a.data_inicial) + interval '1 month')::date
        OFFSET 0) n ON true
    JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
    JOIN dravo_ven.entidade en ON en.id_entidade = f.id_entidade AND en.tipo_entidade = 'F'
    JOIN dravo_mat.tributacao_entrada te ON te.sequencial_nota_entrada = n.sequencial_nota_entrada
    JOIN dravo_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = te.codigo_tipo_imposto
                                  AND ti.retencao_fonte = 1
                                  AND pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR'
    WHERE a.id_reinf_apuracao = p_id_reinf_apuracao
      AND n.cancelada = 0
      AND (te.base_calculo > 0 OR te.imposto_creditado > 0)
      -- by the parameter, not by a: the list does not depend on the invoice, and is read
      -- once and hashed instead of again for each invoice
      AND n.codigo_fornecedor NOT IN (
          SELECT r.codigo_fornecedor FROM dravo_fis.reinf_4010 r
          JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = r.id_reinf_evento
          WHERE r.id_reinf_apuracao = p_id_reinf_apuracao AND ev.situacao_rfb IS DISTINCT FROM 'NE')
$$;

-- The month's R-4020 documents, as both the derivation and the closing check read them: per
-- purchase invoice of a legal-person supplier credited in the assessed month to an
-- establishment of the contributor, not cancelled, each tax entry withheld at source of a known
-- kind (classe_imposto). A supplier whose event of this assessment went to the Receita is left
-- out. The callers take an invoice whose withheld values add up to more than zero.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.documentos_r4020(p_id_reinf_apuracao bigint)
    RETURNS TABLE (sequencial_nota_entrada bigint, codigo_tipo_imposto integer,
                   codigo_empresa integer, codigo_fornecedor integer, data_entrada date,
                   valor_total numeric, classe text, natureza_tributo integer,
                   natureza_fornecedor integer, base_calculo numeric, imposto_creditado numeric)
    LANGUAGE sql STABLE
AS $$
    SELECT n.sequencial_nota_entrada::bigint, te.codigo_tipo_imposto::integer,
           n.codigo_empresa::integer, n.codigo_fornecedor::integer, n.data_entrada::date,
           n.valor_total::numeric, pkg_reinf_apuracao.classe_imposto(ti.descricao),
           te.codigo_natureza_rendimento::integer, f.codigo_natureza_rendimento::integer,
           te.base_calculo::numeric, te.imposto_creditado::numeric
    FROM dravo_fis.reinf_apuracao a
    -- The company's invoices of the month first, its establishments read once (OFFSET 0
    -- keeps the planner from starting at the tax entries of every company in the database).
    JOIN LATERAL (
        SELECT n.* FROM dravo_mat.nota_entrada n
        JOIN pkg_reinf_apuracao.estabelecimentos(a.codigo_empresa) est
          ON est.codigo_empresa = n.codigo_empresa
        WHERE n.data_entrada >= date_trunc('month', a.data_inicial)::date
          AND n.data_entrada < (date_trunc('month', a.data_inicial) + interval '1 month')::date
        OFFSET 0) n ON true
    JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
    JOIN dravo_ven.entidade en ON en.id_entidade = f.id_entidade AND en.tipo_entidade = 'J'
    JOIN dravo_mat.tributacao_entrada te ON te.sequencial_nota_entrada = n.sequencial_nota_entrada
    JOIN dravo_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = te.codigo_tipo_imposto
                                  AND ti.retencao_fonte = 1
    WHERE a.id_reinf_apuracao = p_id_reinf_apuracao
      AND n.cancelada = 0
      AND pkg_reinf_apuracao.classe_imposto(ti.descricao) IS NOT NULL
      -- by the parameter, not by a: the list does not depend on the invoice, and is read
      -- once and hashed instead of again for each invoice
      AND n.codigo_fornecedor NOT IN (
          SELECT r.codigo_fornecedor FROM dravo_fis.reinf_4020 r
          JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = r.id_reinf_evento
          WHERE r.id_reinf_apuracao = p_id_reinf_apuracao AND ev.situacao_rfb IS DISTINCT FROM 'NE')
$$;

-- Event "NE" for the rows of a 4000-series table that have none, one per key (beneficiary,
-- establishment or paying source): a key that already has an event not sent takes it, any
-- other gets a new one.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.dar_eventos_por_chave(
    p_id_reinf_apuracao bigint, p_tipo_evento text)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_tabela text;
    v_chave  text;
    v_rotulo text;
BEGIN
    CASE p_tipo_evento
    WHEN 'R4010' THEN v_tabela := 'reinf_4010'; v_chave := 'codigo_fornecedor'; v_rotulo := 'Beneficiário ';
    WHEN 'R4020' THEN v_tabela := 'reinf_4020'; v_chave := 'codigo_fornecedor'; v_rotulo := 'Beneficiário ';
    WHEN 'R4040' THEN v_tabela := 'reinf_4040'; v_chave := 'codigo_empresa'; v_rotulo := 'Estabelecimento ';
    WHEN 'R4080' THEN v_tabela := 'reinf_4080'; v_chave := 'id_entidade_fonte_pagadora'; v_rotulo := 'Fonte pagadora ';
    ELSE RAISE EXCEPTION 'Tipo de evento % sem eventos por chave.', p_tipo_evento;
    END CASE;
    EXECUTE format($f$
        WITH linhas AS MATERIALIZED (
            SELECT %3$I AS id_linha, %2$I AS chave FROM dravo_fis.%1$I
            WHERE id_reinf_apuracao = $1 AND id_reinf_evento IS NULL
        ),
        pendentes AS (
            SELECT DISTINCT chave FROM linhas
        ),
        abertos AS (
            SELECT r.%2$I AS chave, min(r.id_reinf_evento) AS id_reinf_evento
            FROM dravo_fis.%1$I r
            JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = r.id_reinf_evento
            WHERE r.id_reinf_apuracao = $1 AND ev.situacao_rfb = 'NE'
            GROUP BY r.%2$I
        ),
        novos AS MATERIALIZED (
            SELECT p.chave, nextval('dravo_fis.sq_reinf_evento') AS id_reinf_evento
            FROM (SELECT chave FROM pendentes WHERE chave NOT IN (SELECT chave FROM abertos)
                  ORDER BY chave) p
        ),
        eventos AS (
            INSERT INTO dravo_fis.reinf_evento
                (id_reinf_evento, id_reinf_apuracao, tipo_evento, situacao_evento, situacao_rfb, referencia)
            SELECT id_reinf_evento, $1, $2, 'N', 'NE', $3 || chave FROM novos
        ),
        destino AS (
            SELECT chave, id_reinf_evento FROM novos
            UNION ALL
            SELECT a.chave, a.id_reinf_evento FROM abertos a JOIN pendentes p ON p.chave = a.chave
        )
        UPDATE dravo_fis.%1$I r SET id_reinf_evento = d.id_reinf_evento
        FROM linhas l JOIN destino d ON d.chave = l.chave
        WHERE r.%3$I = l.id_linha
    $f$, v_tabela, v_chave, 'id_' || v_tabela) USING p_id_reinf_apuracao, p_tipo_evento, v_rotulo;
END
$$;

-- The event "NE" of each key (beneficiary) among the given ones: the key's event not sent
-- yet, or a new one. Used by the derivations to write each new row with its event at once.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.eventos_para_chaves(
    p_id_reinf_apuracao bigint, p_tipo_evento text, p_chaves bigint[])
    RETURNS TABLE (chave bigint, id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_tabela text;
    v_chave  text;
BEGIN
    CASE p_tipo_evento
    WHEN 'R4010' THEN v_tabela := 'reinf_4010'; v_chave := 'codigo_fornecedor';
    WHEN 'R4020' THEN v_tabela := 'reinf_4020'; v_chave := 'codigo_fornecedor';
    ELSE RAISE EXCEPTION 'Tipo de evento % sem eventos por chave.', p_tipo_evento;
    END CASE;
    RETURN QUERY EXECUTE format($f$
        WITH pedidas AS (SELECT DISTINCT unnest($3) AS chave),
        abertos AS (
            SELECT r.%2$I::bigint AS chave, min(r.id_reinf_evento) AS id_reinf_evento
            FROM dravo_fis.%1$I r
            JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = r.id_reinf_evento
            WHERE r.id_reinf_apuracao = $1 AND ev.situacao_rfb = 'NE' AND r.%2$I = ANY ($3)
            GROUP BY r.%2$I
        ),
        novos AS MATERIALIZED (
            SELECT p.chave, nextval('dravo_fis.sq_reinf_evento') AS id_reinf_evento
            FROM (SELECT chave FROM pedidas WHERE chave NOT IN (SELECT chave FROM abertos)
                  ORDER BY chave) p
        ),
        eventos AS (
            INSERT INTO dravo_fis.reinf_evento
                (id_reinf_evento, id_reinf_apuracao, tipo_evento, situacao_evento, situacao_rfb, referencia)
            SELECT id_reinf_evento, $1, $2, 'N', 'NE', 'Beneficiário ' || chave FROM novos
            RETURNING id_reinf_evento
        )
        SELECT chave, id_reinf_evento FROM novos
        UNION ALL
        SELECT chave, id_reinf_evento FROM abertos
    $f$, v_tabela, v_chave) USING p_id_reinf_apuracao, p_tipo_evento, p_chaves;
END
$$;

-- Drops the derived rows nobody touched whose event is not sent, and the events not sent
-- that are left without rows.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.limpar_derivados(
    p_id_reinf_apuracao bigint, p_tipo_evento text)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_tabela text := 'reinf_' || substr(p_tipo_evento, 2);
BEGIN
    IF p_tipo_evento NOT IN ('R4010', 'R4020', 'R4040', 'R4080') THEN
        RAISE EXCEPTION 'Tipo de evento % sem linhas derivadas.', p_tipo_evento;
    END IF;
    EXECUTE format($f$
        DELETE FROM dravo_fis.%1$I r
        WHERE r.id_reinf_apuracao = $1 AND NOT r.alterado_usuario
          AND (r.id_reinf_evento IS NULL
               OR EXISTS (SELECT 1 FROM dravo_fis.reinf_evento ev
                          WHERE ev.id_reinf_evento = r.id_reinf_evento AND ev.situacao_rfb = 'NE'))
    $f$, v_tabela) USING p_id_reinf_apuracao;
    EXECUTE format($f$
        DELETE FROM dravo_fis.reinf_evento ev
        WHERE ev.id_reinf_apuracao = $1 AND ev.tipo_evento = $2 AND ev.situacao_rfb = 'NE'
          AND NOT EXISTS (SELECT 1 FROM dravo_fis.%1$I r WHERE r.id_reinf_evento = ev.id_reinf_evento)
    $f$, v_tabela) USING p_id_reinf_apuracao, p_tipo_evento;
END
$$;

-- R-4010: the income tax withheld on the month's purchase invoices of natural-person
-- suppliers, credited (data_entrada) in the assessed month: one row per invoice and IR tax
-- type with a base or a withheld value, the income nature of the tax entry (or the supplier's).
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarcreditopessoafisica(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap  dravo_fis.reinf_apuracao;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    CALL pkg_reinf_apuracao.iniciar_derivacao();
    CALL pkg_reinf_apuracao.limpar_derivados(v_ap.id_reinf_apuracao, 'R4010');

    WITH novas AS MATERIALIZED (
        SELECT d.codigo_empresa, d.codigo_tipo_imposto, d.sequencial_nota_entrada,
               d.data_entrada, d.codigo_fornecedor, d.codigo_natureza_rendimento,
               d.valor_total, d.base_calculo, d.imposto_creditado
        FROM pkg_reinf_apuracao.documentos_r4010(v_ap.id_reinf_apuracao) d
        WHERE NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4010 r
                          WHERE r.sequencial_nota_entrada = d.sequencial_nota_entrada
                            AND r.codigo_tipo_imposto = d.codigo_tipo_imposto)
        ORDER BY d.codigo_fornecedor, d.data_entrada, d.sequencial_nota_entrada, d.codigo_tipo_imposto
    ),
    destino AS MATERIALIZED (
        SELECT * FROM pkg_reinf_apuracao.eventos_para_chaves(v_ap.id_reinf_apuracao, 'R4010',
                                                              ARRAY(SELECT DISTINCT codigo_fornecedor FROM novas))
    )
    INSERT INTO dravo_fis.reinf_4010 (id_reinf_apuracao, id_reinf_evento, codigo_empresa, codigo_tipo_imposto,
        sequencial_nota_entrada, data, codigo_fornecedor, codigo_natureza_rendimento, valor_bruto,
        rendimento_tributavel, valor_ir, alterado_usuario)
    SELECT v_ap.id_reinf_apuracao, d.id_reinf_evento, nv.*, false
    FROM novas nv JOIN destino d ON d.chave = nv.codigo_fornecedor;

    CALL pkg_reinf_apuracao.dar_eventos_por_chave(v_ap.id_reinf_apuracao, 'R4010');
    CALL pkg_reinf_apuracao.terminar_derivacao();
END
$$;

-- R-4020: the taxes withheld at source on the month's purchase invoices of legal-person
-- suppliers, credited in the assessed month: one row per invoice holding all its retentions
-- (IR, aggregated CSRF, CSLL, Cofins, PIS/Pasep); its tax type is the IR one when the invoice
-- has it, else the lowest code withheld.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarcreditopessoajuridica(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap  dravo_fis.reinf_apuracao;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    CALL pkg_reinf_apuracao.iniciar_derivacao();
    CALL pkg_reinf_apuracao.limpar_derivados(v_ap.id_reinf_apuracao, 'R4020');

    WITH novas AS MATERIALIZED (
        SELECT x.codigo_empresa, x.codigo_tipo_imposto, x.sequencial_nota_entrada,
               x.data_entrada, x.codigo_fornecedor, x.natureza, x.valor_total,
               x.base_ir, x.valor_ir, x.base_agregado, x.valor_agregado, x.base_csll, x.valor_csll,
               x.base_cofins, x.valor_cofins, x.base_pis_pasep, x.valor_pis_pasep
        FROM (
            SELECT d.sequencial_nota_entrada, d.codigo_empresa, d.codigo_fornecedor, d.data_entrada,
                   d.valor_total,
                   (array_agg(d.codigo_tipo_imposto ORDER BY d.classe = 'IR' DESC, d.codigo_tipo_imposto))[1]
                       AS codigo_tipo_imposto,
                   coalesce((array_agg(d.natureza_tributo
                                       ORDER BY d.classe = 'IR' DESC, d.codigo_tipo_imposto)
                             FILTER (WHERE d.natureza_tributo IS NOT NULL))[1],
                            min(d.natureza_fornecedor)) AS natureza,
                   coalesce(sum(d.base_calculo) FILTER (WHERE d.classe = 'IR'), 0) AS base_ir,
                   coalesce(sum(d.imposto_creditado) FILTER (WHERE d.classe = 'IR'), 0) AS valor_ir,
                   coalesce(sum(d.base_calculo) FILTER (WHERE d.classe = 'AGREG'), 0) AS base_agregado,
                   coalesce(sum(d.imposto_creditado) FILTER (WHERE d.classe = 'AGREG'), 0) AS valor_agregado,
                   coalesce(sum(d.base_calculo) FILTER (WHERE d.classe = 'CSLL'), 0) AS base_csll,
                   coalesce(sum(d.imposto_creditado) FILTER (WHERE d.classe = 'CSLL'), 0) AS valor_csll,
                   coalesce(sum(d.base_calculo) FILTER (WHERE d.classe = 'COFINS'), 0) AS base_cofins,
                   coalesce(sum(d.imposto_creditado) FILTER (WHERE d.classe = 'COFINS'), 0) AS valor_cofins,
                   coalesce(sum(d.base_calculo) FILTER (WHERE d.classe = 'PIS'), 0) AS base_pis_pasep,
                   coalesce(sum(d.imposto_creditado) FILTER (WHERE d.classe = 'PIS'), 0) AS valor_pis_pasep
            FROM pkg_reinf_apuracao.documentos_r4020(v_ap.id_reinf_apuracao) d
            WHERE NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4020 r
                              WHERE r.sequencial_nota_entrada = d.sequencial_nota_entrada)
            GROUP BY d.sequencial_nota_entrada, d.codigo_empresa, d.codigo_fornecedor, d.data_entrada,
                     d.valor_total
            HAVING sum(d.imposto_creditado) > 0
        ) x
        ORDER BY x.codigo_fornecedor, x.data_entrada, x.sequencial_nota_entrada
    ),
    destino AS MATERIALIZED (
        SELECT * FROM pkg_reinf_apuracao.eventos_para_chaves(v_ap.id_reinf_apuracao, 'R4020',
                                                              ARRAY(SELECT DISTINCT codigo_fornecedor FROM novas))
    )
    INSERT INTO dravo_fis.reinf_4020 (id_reinf_apuracao, id_reinf_evento, codigo_empresa, codigo_tipo_imposto,
        sequencial_nota_entrada, data, codigo_fornecedor, codigo_natureza_rendimento, valor_bruto,
        base_ir, valor_ir, base_agregado, valor_agregado, base_csll, valor_csll, base_cofins,
        valor_cofins, base_pis_pasep, valor_pis_pasep, alterado_usuario)
    SELECT v_ap.id_reinf_apuracao, d.id_reinf_evento, nv.*, false
    FROM novas nv JOIN destino d ON d.chave = nv.codigo_fornecedor;

    CALL pkg_reinf_apuracao.dar_eventos_por_chave(v_ap.id_reinf_apuracao, 'R4020');
    CALL pkg_reinf_apuracao.terminar_derivacao();
END
$$;

-- R-4040: the month's payments to unidentified beneficiaries of the ERP's finance
-- (dravo_fin.pagamento_nao_identificado), plus the rows the user typed.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor4040(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap  dravo_fis.reinf_apuracao;
    v_ini date;
    v_fim date;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    CALL pkg_reinf_apuracao.iniciar_derivacao();
    v_ini := date_trunc('month', v_ap.data_inicial)::date;
    v_fim := (v_ini + interval '1 month')::date;
    CALL pkg_reinf_apuracao.limpar_derivados(v_ap.id_reinf_apuracao, 'R4040');

    INSERT INTO dravo_fis.reinf_4040 (id_reinf_4040, id_reinf_apuracao, codigo_empresa,
        data_fato_gerador, descricao_pagamento, codigo_natureza_rendimento, valor_liquido,
        valor_base_ir, valor_ir, data_encerramento, id_pagamento, alterado_usuario)
    SELECT nextval('dravo_fis.sq_reinf_4040'), v_ap.id_reinf_apuracao, x.*
    FROM (
        SELECT p.codigo_empresa, p.data_pagamento, left(p.descricao, 200), p.codigo_natureza_rendimento,
               p.valor_liquido, p.valor_base_ir, p.valor_ir, p.data_escrituracao, p.id_pagamento, false
        FROM dravo_fin.pagamento_nao_identificado p
        WHERE p.data_pagamento >= v_ini AND p.data_pagamento < v_fim
          AND p.codigo_empresa IN (SELECT codigo_empresa FROM pkg_reinf_apuracao.estabelecimentos(v_ap.codigo_empresa))
          AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4040 r WHERE r.id_pagamento = p.id_pagamento)
          AND p.codigo_empresa NOT IN (
              SELECT r.codigo_empresa FROM dravo_fis.reinf_4040 r
              JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = r.id_reinf_evento
              WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao
                AND ev.situacao_rfb IS DISTINCT FROM 'NE')
        ORDER BY p.codigo_empresa, p.data_pagamento, p.id_pagamento
    ) x;

    CALL pkg_reinf_apuracao.dar_eventos_por_chave(v_ap.id_reinf_apuracao, 'R4040');
    CALL pkg_reinf_apuracao.terminar_derivacao();
END
$$;

-- R-4080: the month's receipts on which the paying source withheld income tax
-- (dravo_fin.recebimento_retencao), plus the rows the user typed.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor4080(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap  dravo_fis.reinf_apuracao;
    v_ini date;
    v_fim date;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    CALL pkg_reinf_apuracao.iniciar_derivacao();
    v_ini := date_trunc('month', v_ap.data_inicial)::date;
    v_fim := (v_ini + interval '1 month')::date;
    CALL pkg_reinf_apuracao.limpar_derivados(v_ap.id_reinf_apuracao, 'R4080');

    INSERT INTO dravo_fis.reinf_4080 (id_reinf_4080, id_reinf_apuracao, codigo_empresa,
        data_recebimento, id_entidade_fonte_pagadora, codigo_natureza_rendimento, valor_bruto,
        valor_base_ir, valor_ir, observacao, id_recebimento, alterado_usuario)
    SELECT nextval('dravo_fis.sq_reinf_4080'), v_ap.id_reinf_apuracao, x.*
    FROM (
        SELECT c.codigo_empresa, c.data_recebimento, c.id_entidade, c.codigo_natureza_rendimento,
               c.valor_bruto, c.valor_base_ir, c.valor_ir, left(c.observacao, 200), c.id_recebimento, false
        FROM dravo_fin.recebimento_retencao c
        WHERE c.data_recebimento >= v_ini AND c.data_recebimento < v_fim
          AND c.codigo_empresa IN (SELECT codigo_empresa FROM pkg_reinf_apuracao.estabelecimentos(v_ap.codigo_empresa))
          AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4080 r WHERE r.id_recebimento = c.id_recebimento)
          AND c.id_entidade NOT IN (
              SELECT r.id_entidade_fonte_pagadora FROM dravo_fis.reinf_4080 r
              JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = r.id_reinf_evento
              WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao
                AND ev.situacao_rfb IS DISTINCT FROM 'NE')
        ORDER BY c.id_entidade, c.data_recebimento, c.id_recebimento
    ) x;

    CALL pkg_reinf_apuracao.dar_eventos_por_chave(v_ap.id_reinf_apuracao, 'R4080');
    CALL pkg_reinf_apuracao.terminar_derivacao();
END
$$;
