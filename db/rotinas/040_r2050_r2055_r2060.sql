-- R-2050 (commercialisation of the rural production), R-2055 (acquisition of rural
-- production) and R-2060 (contribution on gross revenue, CPRB).
--
-- R-2050 and R-2060 rows are derived per establishment from the month's sales, and the user
-- may type or edit them in the screens: a row the user typed or touched (alterado_usuario) is
-- the user's and is never derived again; the routine only gives it an event when it has none.
-- A derived row nobody touched whose event is not sent yet is derived anew. An establishment
-- that already has a row in the assessment (the user's, or one whose event is at the Receita)
-- gets no derived row.

-- Event "NE" for every row of the table that has none; one event per row.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.dar_eventos_por_linha(
    p_id_reinf_apuracao bigint, p_tipo_evento text)
    LANGUAGE plpgsql
AS $$
BEGIN
    IF p_tipo_evento = 'R2050' THEN
        WITH novos AS MATERIALIZED (
            SELECT r.id_reinf_2050 AS id_linha, r.codigo_empresa,
                   nextval('dravo_fis.sq_reinf_evento') AS id_reinf_evento
            FROM (SELECT id_reinf_2050, codigo_empresa FROM dravo_fis.reinf_2050
                  WHERE id_reinf_apuracao = p_id_reinf_apuracao AND id_reinf_evento IS NULL
                  ORDER BY id_reinf_2050) r
        ),
        eventos AS (
            INSERT INTO dravo_fis.reinf_evento
                (id_reinf_evento, id_reinf_apuracao, tipo_evento, situacao_evento, situacao_rfb, referencia)
            SELECT id_reinf_evento, p_id_reinf_apuracao, 'R2050', 'N', 'NE', 'Estabelecimento ' || codigo_empresa
            FROM novos
        )
        UPDATE dravo_fis.reinf_2050 r SET id_reinf_evento = n.id_reinf_evento
        FROM novos n WHERE r.id_reinf_2050 = n.id_linha;
    ELSIF p_tipo_evento = 'R2060' THEN
        WITH novos AS MATERIALIZED (
            SELECT r.id_reinf_2060 AS id_linha, r.codigo_empresa,
                   nextval('dravo_fis.sq_reinf_evento') AS id_reinf_evento
            FROM (SELECT id_reinf_2060, codigo_empresa FROM dravo_fis.reinf_2060
                  WHERE id_reinf_apuracao = p_id_reinf_apuracao AND id_reinf_evento IS NULL
                  ORDER BY id_reinf_2060) r
        ),
        eventos AS (
            INSERT INTO dravo_fis.reinf_evento
                (id_reinf_evento, id_reinf_apuracao, tipo_evento, situacao_evento, situacao_rfb, referencia)
            SELECT id_reinf_evento, p_id_reinf_apuracao, 'R2060', 'N', 'NE', 'Estabelecimento ' || codigo_empresa
            FROM novos
        )
        UPDATE dravo_fis.reinf_2060 r SET id_reinf_evento = n.id_reinf_evento
        FROM novos n WHERE r.id_reinf_2060 = n.id_linha;
    ELSE
        RAISE EXCEPTION 'Tipo de evento % sem eventos por linha.', p_tipo_evento;
    END IF;
END
$$;

-- R-2050: per establishment, the month's sales of the company's rural production
-- (nota_saida.ind_comercializacao), gross revenue per commercialisation indicator, the
-- contributions at the establishment's rates (dravo_fis.parametro_producao_rural; the
-- contributor's head company's when the establishment has none) on the revenue of indicators
-- 1 and 8 (7 is exempt, 9 is a direct export), and per suspension process the contributions of
-- the sales it suspends.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor2050(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap    dravo_fis.reinf_apuracao;
    v_ini   date;
    v_fim   date;
    v_falta integer;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    CALL pkg_reinf_apuracao.iniciar_derivacao();
    v_ini := date_trunc('month', v_ap.data_inicial)::date;
    v_fim := (v_ini + interval '1 month')::date;

    DELETE FROM dravo_fis.reinf_2050 r
    WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao AND NOT r.alterado_usuario
      AND (r.id_reinf_evento IS NULL
           OR EXISTS (SELECT 1 FROM dravo_fis.reinf_evento ev
                      WHERE ev.id_reinf_evento = r.id_reinf_evento AND ev.situacao_rfb = 'NE'));
    DELETE FROM dravo_fis.reinf_evento ev
    WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ev.tipo_evento = 'R2050'
      AND ev.situacao_rfb = 'NE'
      AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2050 r WHERE r.id_reinf_evento = ev.id_reinf_evento);

    IF to_regclass('pg_temp.pkg_reinf_2050_vendas') IS NULL THEN
    CREATE TEMP TABLE pkg_reinf_2050_vendas (
        codigo_empresa integer, ind_comercializacao smallint, id_reinf_processo_suspensao bigint,
        valor numeric(15,2), aliquota_cp numeric(7,4), aliquota_gilrat numeric(7,4),
        aliquota_senar numeric(7,4)) ON COMMIT DROP;
    END IF;
    TRUNCATE pkg_reinf_2050_vendas;
    INSERT INTO pkg_reinf_2050_vendas
    SELECT s.codigo_empresa, s.ind_comercializacao, s.id_reinf_processo_suspensao, sum(s.valor_total),
           coalesce(pe.aliquota_cp, pm.aliquota_cp), coalesce(pe.aliquota_gilrat, pm.aliquota_gilrat),
           coalesce(pe.aliquota_senar, pm.aliquota_senar)
    FROM dravo_ven.nota_saida s
    LEFT JOIN dravo_fis.parametro_producao_rural pe ON pe.codigo_empresa = s.codigo_empresa
    LEFT JOIN dravo_fis.parametro_producao_rural pm ON pm.codigo_empresa = v_ap.codigo_empresa
    WHERE s.data_emissao >= v_ini AND s.data_emissao < v_fim AND s.cancelada = 0
      AND s.ind_comercializacao IS NOT NULL
      AND s.codigo_empresa IN (SELECT codigo_empresa FROM pkg_reinf_apuracao.estabelecimentos(v_ap.codigo_empresa))
      AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2050 r
                      WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao
                        AND r.codigo_empresa = s.codigo_empresa)
    GROUP BY s.codigo_empresa, s.ind_comercializacao, s.id_reinf_processo_suspensao,
             pe.aliquota_cp, pm.aliquota_cp, pe.aliquota_gilrat, pm.aliquota_gilrat,
             pe.aliquota_senar, pm.aliquota_senar;

    SELECT min(codigo_empresa) INTO v_falta FROM pkg_reinf_2050_vendas WHERE aliquota_cp IS NULL;
    IF v_falta IS NOT NULL THEN
        RAISE EXCEPTION 'Não foram cadastradas as alíquotas da comercialização da produção rural da empresa %.', v_falta
            USING ERRCODE = '23502';
    END IF;

    WITH estab AS MATERIALIZED (
        SELECT e.codigo_empresa, e.aliquota_cp, e.aliquota_gilrat, e.aliquota_senar, e.base,
               nextval('dravo_fis.sq_reinf_2050') AS id_reinf_2050
        FROM (SELECT codigo_empresa, aliquota_cp, aliquota_gilrat, aliquota_senar,
                     sum(valor) FILTER (WHERE ind_comercializacao IN (1, 8)) AS base
              FROM pkg_reinf_2050_vendas
              GROUP BY codigo_empresa, aliquota_cp, aliquota_gilrat, aliquota_senar
              ORDER BY codigo_empresa) e
    ),
    linhas AS (
        INSERT INTO dravo_fis.reinf_2050 (id_reinf_2050, id_reinf_apuracao, codigo_empresa, tipo_inscricao,
            numero_inscricao, valor_contribuicao, valor_contribuicao_gilrat, valor_contribuicao_senar,
            alterado_usuario)
        SELECT es.id_reinf_2050, v_ap.id_reinf_apuracao, es.codigo_empresa, 1,
               substr(dravo.so_numero(em.cgc), 1, 50),
               round(coalesce(es.base, 0) * es.aliquota_cp / 100, 2),
               round(coalesce(es.base, 0) * es.aliquota_gilrat / 100, 2),
               round(coalesce(es.base, 0) * es.aliquota_senar / 100, 2),
               false
        FROM estab es JOIN dravo_fis.empresa em ON em.codigo_empresa = es.codigo_empresa
    ),
    tipos AS MATERIALIZED (
        SELECT t.*, nextval('dravo_fis.sq_reinf_2050_comercializacao') AS id_reinf_2050_comercializacao
        FROM (SELECT es.id_reinf_2050, v.ind_comercializacao, sum(v.valor) AS valor
              FROM pkg_reinf_2050_vendas v JOIN estab es ON es.codigo_empresa = v.codigo_empresa
              GROUP BY es.id_reinf_2050, v.ind_comercializacao
              ORDER BY es.id_reinf_2050, v.ind_comercializacao) t
    ),
    comercializacao AS (
        INSERT INTO dravo_fis.reinf_2050_comercializacao
            (id_reinf_2050_comercializacao, id_reinf_2050, indicativo_comercializacao, valor_receita_bruta)
        SELECT id_reinf_2050_comercializacao, id_reinf_2050, ind_comercializacao, valor FROM tipos
    )
    INSERT INTO dravo_fis.reinf_2050_processo (id_reinf_2050_processo, id_reinf_2050_comercializacao,
        id_reinf_processo_suspensao, valor_contrib_suspensa, valor_contrib_suspensa_gilrat,
        valor_contrib_suspensa_senar)
    SELECT nextval('dravo_fis.sq_reinf_2050_processo'), p.*
    FROM (SELECT t.id_reinf_2050_comercializacao, v.id_reinf_processo_suspensao,
                 round(sum(v.valor) * es.aliquota_cp / 100, 2),
                 round(sum(v.valor) * es.aliquota_gilrat / 100, 2),
                 round(sum(v.valor) * es.aliquota_senar / 100, 2)
          FROM pkg_reinf_2050_vendas v
          JOIN estab es ON es.codigo_empresa = v.codigo_empresa
          JOIN tipos t ON t.id_reinf_2050 = es.id_reinf_2050
                      AND t.ind_comercializacao = v.ind_comercializacao
          WHERE v.id_reinf_processo_suspensao IS NOT NULL AND v.ind_comercializacao IN (1, 8)
          GROUP BY t.id_reinf_2050_comercializacao, v.id_reinf_processo_suspensao,
                   es.aliquota_cp, es.aliquota_gilrat, es.aliquota_senar
          ORDER BY 1, 2) p;

    CALL pkg_reinf_apuracao.dar_eventos_por_linha(v_ap.id_reinf_apuracao, 'R2050');
    CALL pkg_reinf_apuracao.terminar_derivacao();
END
$$;

-- The CPRB rate (percent) of an activity on a day: the period of dravo_fis.atividade_cprb_aliquota
-- that holds the day; an activity that has no period at all keeps its single rate of
-- dravo_fis.atividade_cprb; null when the activity has periods but none holds the day.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.aliquota_cprb(p_codigo_atividade text, p_data date)
    RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT CASE
        WHEN EXISTS (SELECT 1 FROM dravo_fis.atividade_cprb_aliquota
                     WHERE codigo_atividade = p_codigo_atividade)
        THEN (SELECT p.aliquota FROM dravo_fis.atividade_cprb_aliquota p
              WHERE p.codigo_atividade = p_codigo_atividade AND p.inicio_validade <= p_data
                AND (p.fim_validade IS NULL OR p.fim_validade >= p_data)
              ORDER BY p.inicio_validade DESC LIMIT 1)
        ELSE (SELECT a.aliquota FROM dravo_fis.atividade_cprb a
              WHERE a.codigo_atividade = p_codigo_atividade)
    END
$$;

-- Gives an activity the periods of the yearly reduction (dravo_fis.cprb_reducao_anual) from
-- its full rate: the full rate until the year before the first reduced one, then one period
-- per year of the table, the last one open. Periods already there are kept.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.aplicar_reducao_cprb(p_codigo_atividade text)
    LANGUAGE sql
AS $$
    INSERT INTO dravo_fis.atividade_cprb_aliquota (codigo_atividade, inicio_validade, fim_validade,
        aliquota, fundamento)
    SELECT a.codigo_atividade, DATE '2011-12-01',
           (SELECT make_date(min(ano) - 1, 12, 31) FROM dravo_fis.cprb_reducao_anual),
           a.aliquota, 'Alíquota integral'
    FROM dravo_fis.atividade_cprb a
    WHERE a.codigo_atividade = p_codigo_atividade
      AND EXISTS (SELECT 1 FROM dravo_fis.cprb_reducao_anual)
    UNION ALL
    SELECT a.codigo_atividade, make_date(r.ano, 1, 1),
           CASE WHEN r.ano < (SELECT max(ano) FROM dravo_fis.cprb_reducao_anual)
                THEN make_date(r.ano, 12, 31) END,
           round(a.aliquota * r.fracao, 4), r.fundamento
    FROM dravo_fis.atividade_cprb a CROSS JOIN dravo_fis.cprb_reducao_anual r
    WHERE a.codigo_atividade = p_codigo_atividade
    ON CONFLICT DO NOTHING;
$$;

-- R-2060: for a contributor whose payroll is relieved (indicativo_desoneracao_folha = 1), per
-- establishment and activity subject to the CPRB, the month's revenue of the sales items of
-- that activity, reduced by direct exports (adjustment code 4) and by the IPI included in the
-- revenue (code 7); the contribution is the activity's rate valid in the assessed month
-- (pkg_reinf_apuracao.aliquota_cprb) on what remains. An activity without a rate that month
-- (the scheme has ended for it) gives no row.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor2060(p_id_reinf_apuracao bigint)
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

    DELETE FROM dravo_fis.reinf_2060 r
    WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao AND NOT r.alterado_usuario
      AND (r.id_reinf_evento IS NULL
           OR EXISTS (SELECT 1 FROM dravo_fis.reinf_evento ev
                      WHERE ev.id_reinf_evento = r.id_reinf_evento AND ev.situacao_rfb = 'NE'));
    DELETE FROM dravo_fis.reinf_evento ev
    WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ev.tipo_evento = 'R2060'
      AND ev.situacao_rfb = 'NE'
      AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2060 r WHERE r.id_reinf_evento = ev.id_reinf_evento);

    IF coalesce(v_ap.indicativo_desoneracao_folha, 0) = 1 THEN
        WITH receita AS MATERIALIZED (
            SELECT s.codigo_empresa, i.codigo_atividade_cprb, al.aliquota,
                   sum(i.valor_total) AS receita,
                   coalesce(sum(i.valor_total) FILTER (WHERE s.exportacao = 1), 0) AS exportacao,
                   coalesce(sum(i.valor_ipi) FILTER (WHERE s.exportacao = 0), 0) AS ipi
            FROM dravo_ven.nota_saida s
            JOIN dravo_ven.item_saida i ON i.sequencial_nota_saida = s.sequencial_nota_saida
            JOIN dravo_fis.atividade_cprb at ON at.codigo_atividade = i.codigo_atividade_cprb
            CROSS JOIN LATERAL (SELECT pkg_reinf_apuracao.aliquota_cprb(at.codigo_atividade, v_ini)
                                    AS aliquota) al
            WHERE s.data_emissao >= v_ini AND s.data_emissao < v_fim AND s.cancelada = 0
              AND s.codigo_empresa IN (SELECT codigo_empresa FROM pkg_reinf_apuracao.estabelecimentos(v_ap.codigo_empresa))
              AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2060 r
                              WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao
                                AND r.codigo_empresa = s.codigo_empresa)
              AND al.aliquota > 0
            GROUP BY s.codigo_empresa, i.codigo_atividade_cprb, al.aliquota
        ),
        estab AS MATERIALIZED (
            SELECT e.codigo_empresa, nextval('dravo_fis.sq_reinf_2060') AS id_reinf_2060
            FROM (SELECT DISTINCT codigo_empresa FROM receita ORDER BY codigo_empresa) e
        ),
        linhas AS (
            INSERT INTO dravo_fis.reinf_2060 (id_reinf_2060, id_reinf_apuracao, codigo_empresa,
                tipo_inscricao, alterado_usuario)
            SELECT id_reinf_2060, v_ap.id_reinf_apuracao, codigo_empresa, 1, false FROM estab
        ),
        atividades AS MATERIALIZED (
            SELECT x.*, nextval('dravo_fis.sq_reinf_2060_atividade') AS id_reinf_2060_atividade
            FROM (SELECT es.id_reinf_2060, r.codigo_atividade_cprb, r.receita, r.exportacao, r.ipi,
                         greatest(round((r.receita - r.exportacao - r.ipi) * r.aliquota / 100, 2), 0)
                             AS contribuicao
                  FROM receita r JOIN estab es ON es.codigo_empresa = r.codigo_empresa
                  ORDER BY es.id_reinf_2060, r.codigo_atividade_cprb) x
        ),
        ins_atividades AS (
            INSERT INTO dravo_fis.reinf_2060_atividade (id_reinf_2060_atividade, id_reinf_2060,
                codigo_atividade_economica, valor_receita_atividade, valor_contrib_receita_bruta)
            SELECT id_reinf_2060_atividade, id_reinf_2060, codigo_atividade_cprb, receita, contribuicao
            FROM atividades
        )
        INSERT INTO dravo_fis.reinf_2060_ajuste (id_reinf_2060_ajuste, id_reinf_2060_atividade,
            tipo_ajuste, codigo_ajuste, valor_ajuste, descricao_ajuste, data_ajuste)
        SELECT nextval('dravo_fis.sq_reinf_2060_ajuste'), aj.*
        FROM (SELECT at.id_reinf_2060_atividade, 0::smallint, c.codigo, c.valor, c.descricao,
                     to_char(v_ini, 'YYYY-MM')
              FROM atividades at
              CROSS JOIN LATERAL (VALUES (4::smallint, at.exportacao, 'Exportações diretas'),
                                         (7::smallint, at.ipi, 'IPI na receita bruta'))
                  AS c (codigo, valor, descricao)
              WHERE c.valor > 0
              ORDER BY at.id_reinf_2060_atividade, c.codigo) aj;
    END IF;

    CALL pkg_reinf_apuracao.dar_eventos_por_linha(v_ap.id_reinf_apuracao, 'R2060');
    CALL pkg_reinf_apuracao.terminar_derivacao();
END
$$;

-- The month's R-2055 documents, as both the derivation and the closing check read them: the
-- invoices issued in the assessed month by a supplier marked produtor_rural to an establishment
-- of the contributor, not cancelled, with the acquisition indicator, whose establishment and
-- producer have no row of this assessment with an event yet (a row whose event went to the
-- Receita keeps its producer's new invoices waiting).
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.documentos_r2055(p_id_reinf_apuracao bigint)
    RETURNS SETOF dravo_mat.nota_entrada
    LANGUAGE sql STABLE
AS $$
    SELECT n.*
    FROM dravo_fis.reinf_apuracao a
    JOIN dravo_mat.nota_entrada n
      ON n.data_emissao >= date_trunc('month', a.data_inicial)::date
     AND n.data_emissao < (date_trunc('month', a.data_inicial) + interval '1 month')::date
    -- joined, not a correlated IN: the establishments are read once, not for each
    -- invoice of the month of every company in the database
    JOIN pkg_reinf_apuracao.estabelecimentos(a.codigo_empresa) est
      ON est.codigo_empresa = n.codigo_empresa
    JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
    WHERE a.id_reinf_apuracao = p_id_reinf_apuracao
      AND n.cancelada = 0
      AND f.produtor_rural = 1 AND n.rural_ind_aquisicao IS NOT NULL
      AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2055 r
                      WHERE r.id_reinf_apuracao = a.id_reinf_apuracao
                        AND r.codigo_empresa = n.codigo_empresa
                        AND r.codigo_fornecedor = n.codigo_fornecedor
                        AND r.id_reinf_evento IS NOT NULL)
$$;

-- R-2055: per establishment and rural producer, the month's purchases of rural production
-- (invoices issued by a supplier marked produtor_rural, with the acquisition indicator), per
-- acquisition indicator the gross value and the contributions the invoices withheld, and per
-- suspension process (item processes of type 'R') the contributions not withheld. The rows
-- are the routine's only: running again replaces every row whose event is not sent; a
-- producer whose event went to the Receita keeps it.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarproducaorural(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap  dravo_fis.reinf_apuracao;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    CALL pkg_reinf_apuracao.iniciar_derivacao();

    DELETE FROM dravo_fis.reinf_evento ev
    WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ev.tipo_evento = 'R2055'
      AND ev.situacao_rfb = 'NE';
    DELETE FROM dravo_fis.reinf_2055 r
    WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao AND r.id_reinf_evento IS NULL;

    -- the rows left are those whose event went to the Receita
    WITH notas AS MATERIALIZED (
        SELECT n.sequencial_nota_entrada, n.codigo_empresa, n.codigo_fornecedor,
               n.rural_ind_aquisicao, n.rural_indopccp, n.valor_total,
               n.rural_valor_contribuicao, n.rural_valor_gilrat, n.rural_valor_senar
        FROM pkg_reinf_apuracao.documentos_r2055(v_ap.id_reinf_apuracao) n
    ),
    produtores AS MATERIALIZED (
        SELECT p.*, nextval('dravo_fis.sq_reinf_2055') AS id_reinf_2055,
               nextval('dravo_fis.sq_reinf_evento') AS id_reinf_evento
        FROM (SELECT DISTINCT nt.codigo_empresa, nt.codigo_fornecedor, en.tipo_entidade, en.cpf_cnpj
              FROM notas nt
              JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = nt.codigo_fornecedor
              JOIN dravo_ven.entidade en ON en.id_entidade = f.id_entidade
              ORDER BY nt.codigo_empresa, nt.codigo_fornecedor) p
    ),
    eventos AS (
        INSERT INTO dravo_fis.reinf_evento
            (id_reinf_evento, id_reinf_apuracao, tipo_evento, situacao_evento, situacao_rfb, referencia)
        SELECT id_reinf_evento, v_ap.id_reinf_apuracao, 'R2055', 'N', 'NE',
               'Estabelecimento ' || codigo_empresa || ' - produtor ' || codigo_fornecedor
        FROM produtores
    ),
    linhas AS (
        INSERT INTO dravo_fis.reinf_2055 (id_reinf_2055, id_reinf_apuracao, id_reinf_evento,
            codigo_empresa, codigo_fornecedor, tipo_inscricao, numero_inscricao)
        SELECT id_reinf_2055, v_ap.id_reinf_apuracao, id_reinf_evento, codigo_empresa,
               codigo_fornecedor, CASE tipo_entidade WHEN 'J' THEN 1 ELSE 2 END, cpf_cnpj
        FROM produtores
    ),
    aquisicoes AS MATERIALIZED (
        SELECT q.*, nextval('dravo_fis.sq_reinf_2055_aquisicao') AS id_reinf_2055_aquisicao
        FROM (SELECT p.id_reinf_2055, nt.rural_ind_aquisicao, max(nt.rural_indopccp) AS indopccp,
                     sum(nt.valor_total) AS valor, sum(coalesce(nt.rural_valor_contribuicao, 0)) AS cp,
                     sum(coalesce(nt.rural_valor_gilrat, 0)) AS gilrat,
                     sum(coalesce(nt.rural_valor_senar, 0)) AS senar
              FROM notas nt
              JOIN produtores p ON p.codigo_empresa = nt.codigo_empresa
                               AND p.codigo_fornecedor = nt.codigo_fornecedor
              GROUP BY p.id_reinf_2055, nt.rural_ind_aquisicao
              ORDER BY p.id_reinf_2055, nt.rural_ind_aquisicao) q
    ),
    ins_aquisicoes AS (
        INSERT INTO dravo_fis.reinf_2055_aquisicao (id_reinf_2055_aquisicao, id_reinf_2055,
            ind_aquisicao, indopccp, valor_receita_bruta, valor_contribuicao,
            valor_contribuicao_gilrat, valor_contribuicao_senar)
        SELECT id_reinf_2055_aquisicao, id_reinf_2055, rural_ind_aquisicao, indopccp, valor, cp,
               gilrat, senar
        FROM aquisicoes
    )
    INSERT INTO dravo_fis.reinf_2055_processo (id_reinf_2055_aquisicao, id_reinf_processo_suspensao,
        valor_contrib_suspensa, valor_contrib_suspensa_gilrat, valor_contrib_suspensa_senar)
    SELECT q.id_reinf_2055_aquisicao, ip.id_reinf_processo_suspensao, sum(ip.valor),
           sum(coalesce(ip.valor_gilrat, 0)), sum(coalesce(ip.valor_senar, 0))
    FROM notas nt
    JOIN produtores p ON p.codigo_empresa = nt.codigo_empresa AND p.codigo_fornecedor = nt.codigo_fornecedor
    JOIN aquisicoes q ON q.id_reinf_2055 = p.id_reinf_2055 AND q.rural_ind_aquisicao = nt.rural_ind_aquisicao
    JOIN dravo_mat.item_entrada i ON i.sequencial_nota_entrada = nt.sequencial_nota_entrada
    JOIN dravo_mat.item_entrada_processo ip ON ip.sequencial_item_entrada = i.sequencial_item_entrada
                                           AND ip.tipo = 'R'
    GROUP BY q.id_reinf_2055_aquisicao, ip.id_reinf_processo_suspensao
    ORDER BY 1, 2;

    CALL pkg_reinf_apuracao.terminar_derivacao();
END
$$;
