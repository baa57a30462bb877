-- Table events (R-1000, R-1070), the closing and reopening events (R-2099, R-4099, R-2098)
-- and the local reopening of an assessment.

-- Inserts one event "NE" of the kind in the assessment and returns its id.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.novo_evento(
    p_id_reinf_apuracao bigint, p_tipo_evento text, p_referencia text,
    p_id_referencia bigint DEFAULT NULL) RETURNS bigint
    LANGUAGE sql
AS $$
    INSERT INTO dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento,
        situacao_evento, situacao_rfb, referencia, id_reinf_evento_referencia)
    VALUES (nextval('dravo_fis.sq_reinf_evento'), p_id_reinf_apuracao, p_tipo_evento, 'N', 'NE',
            p_referencia, p_id_referencia)
    RETURNING id_reinf_evento
$$;

-- R-1000: an event "NE" when the Receita must learn the contributor data: no R-1000 of the
-- contributor (CNPJ root) was ever authorised (inclusion); or the validity asked for differs
-- from the one last authorised; or the contributor data were changed ("Alterar dados na
-- Receita", data_alteracao) after the last authorised R-1000 was sent. An R-1000 of the
-- assessment already at the Receita ("P" or "A", not excluded) is left alone and no new one is
-- made. The tax classification must be one of the published codes.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor1000(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap       dravo_fis.reinf_apuracao;
    v_ultimo   record;
    v_validade record;
    v_precisa  boolean;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    IF v_ap.classificacao_tributaria IS NULL
       OR NOT EXISTS (SELECT 1 FROM dravo_fis.v_classificacao_tributaria
                      WHERE codigo = v_ap.classificacao_tributaria) THEN
        RAISE EXCEPTION 'Classificação tributária "%" do contribuinte não é um código válido da tabela do EFD-Reinf.',
            coalesce(v_ap.classificacao_tributaria, '') USING ERRCODE = '23514';
    END IF;
    IF v_ap.validade_inicial_contribuinte IS NULL THEN
        RAISE EXCEPTION 'Não foi informado o início da validade dos dados do contribuinte.'
            USING ERRCODE = '23502';
    END IF;

    DELETE FROM dravo_fis.reinf_evento ev
    WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ev.tipo_evento = 'R1000'
      AND ev.situacao_rfb = 'NE';

    -- (unless, in a reopened month, the data were changed after it went: then the
    -- alteration is derived below)
    IF EXISTS (SELECT 1 FROM dravo_fis.reinf_evento ev
               WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ev.tipo_evento = 'R1000'
                 AND (ev.situacao_rfb = 'P'
                      OR (ev.situacao_rfb = 'A'
                          AND (v_ap.data_alteracao IS NULL OR ev.data_transmissao IS NULL
                               OR v_ap.data_alteracao <= ev.data_transmissao)))
                 AND NOT pkg_reinf_apuracao.evento_excluido(ev.id_reinf_evento)) THEN
        RETURN;
    END IF;

    -- the last authorised R-1000 of the contributor
    SELECT ev.data_transmissao INTO v_ultimo
    FROM pkg_reinf_apuracao.apuracoes_contribuinte(v_ap.codigo_empresa) o
    JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_apuracao = o.id_reinf_apuracao
    WHERE ev.tipo_evento = 'R1000' AND ev.situacao_rfb = 'A'
      AND NOT pkg_reinf_apuracao.evento_excluido(ev.id_reinf_evento)
    ORDER BY ev.data_transmissao DESC NULLS LAST, ev.id_reinf_evento DESC
    LIMIT 1;

    IF NOT FOUND THEN
        v_precisa := true;
    ELSE
        -- the validity the Receita holds: the most recent one recorded at an acceptance
        SELECT o.validade_inicial_autorizada AS inicial, o.validade_final_autorizada AS final
        INTO v_validade
        FROM pkg_reinf_apuracao.apuracoes_contribuinte(v_ap.codigo_empresa) o
        WHERE o.validade_inicial_autorizada IS NOT NULL
        ORDER BY o.id_reinf_apuracao DESC
        LIMIT 1;
        v_precisa := NOT FOUND
            OR v_validade.inicial IS DISTINCT FROM v_ap.validade_inicial_contribuinte
            OR v_validade.final IS DISTINCT FROM v_ap.validade_final_contribuinte
            OR (v_ap.data_alteracao IS NOT NULL
                AND (v_ultimo.data_transmissao IS NULL OR v_ap.data_alteracao > v_ultimo.data_transmissao));
    END IF;

    IF v_precisa THEN
        PERFORM pkg_reinf_apuracao.novo_evento(v_ap.id_reinf_apuracao, 'R1000', 'Informações do contribuinte');
    END IF;
END
$$;

-- R-1070: one event "NE" per suspension of a process that the assessment's data use (item
-- processes of the R-2010 items, processes of the R-2050, R-2055 and R-2060 rows) and that the
-- Receita does not hold yet: inclusion ("I") when no authorised R-1070 of the contributor
-- declared it, alteration ("A") when the process or the suspension changed after the last
-- authorised declaration. A suspension whose declaration is still processing is left alone.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarprocessosjudiciais(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap dravo_fis.reinf_apuracao;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);

    DELETE FROM dravo_fis.reinf_evento ev
    WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ev.tipo_evento = 'R1070'
      AND ev.situacao_rfb = 'NE';

    WITH usadas AS (
        SELECT ip.id_reinf_processo_suspensao
        FROM dravo_fis.reinf_servicos_tomados s
        JOIN dravo_mat.item_entrada_processo ip ON ip.sequencial_item_entrada = s.sequencial_item_entrada
        WHERE s.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ip.tipo IN ('P', 'A')
        UNION
        SELECT p.id_reinf_processo_suspensao
        FROM dravo_fis.reinf_2050 r
        JOIN dravo_fis.reinf_2050_comercializacao c ON c.id_reinf_2050 = r.id_reinf_2050
        JOIN dravo_fis.reinf_2050_processo p ON p.id_reinf_2050_comercializacao = c.id_reinf_2050_comercializacao
        WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao
        UNION
        SELECT p.id_reinf_processo_suspensao
        FROM dravo_fis.reinf_2055 r
        JOIN dravo_fis.reinf_2055_aquisicao q ON q.id_reinf_2055 = r.id_reinf_2055
        JOIN dravo_fis.reinf_2055_processo p ON p.id_reinf_2055_aquisicao = q.id_reinf_2055_aquisicao
        WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao
        UNION
        SELECT p.id_reinf_processo_suspensao
        FROM dravo_fis.reinf_2060 r
        JOIN dravo_fis.reinf_2060_atividade t ON t.id_reinf_2060 = r.id_reinf_2060
        JOIN dravo_fis.reinf_2060_processo p ON p.id_reinf_2060_atividade = t.id_reinf_2060_atividade
        WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao
    ),
    declaradas AS (
        SELECT rap.id_reinf_processo_suspensao,
               bool_or(ev.situacao_rfb = 'P') AS processando,
               max(ev.data_transmissao) FILTER (WHERE ev.situacao_rfb = 'A') AS autorizada_em,
               bool_or(ev.situacao_rfb = 'A') AS autorizada
        FROM pkg_reinf_apuracao.apuracoes_contribuinte(v_ap.codigo_empresa) o
        JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_apuracao = o.id_reinf_apuracao
        JOIN dravo_fis.reinf_apuracao_processo rap ON rap.id_reinf_evento = ev.id_reinf_evento
        WHERE ev.tipo_evento = 'R1070' AND NOT pkg_reinf_apuracao.evento_excluido(ev.id_reinf_evento)
        GROUP BY rap.id_reinf_processo_suspensao
    ),
    novas AS MATERIALIZED (
        SELECT x.id_reinf_processo_suspensao, x.tipo_operacao,
               nextval('dravo_fis.sq_reinf_evento') AS id_reinf_evento
        FROM (SELECT u.id_reinf_processo_suspensao,
                     CASE WHEN coalesce(d.autorizada, false) THEN 'A' ELSE 'I' END AS tipo_operacao
              FROM usadas u
              JOIN dravo_fis.reinf_processo_suspensao ps
                ON ps.id_reinf_processo_suspensao = u.id_reinf_processo_suspensao
              JOIN dravo_fis.reinf_processo pr ON pr.id_reinf_processo = ps.id_reinf_processo
              LEFT JOIN declaradas d ON d.id_reinf_processo_suspensao = u.id_reinf_processo_suspensao
              WHERE NOT coalesce(d.processando, false)
                AND (NOT coalesce(d.autorizada, false)
                     OR greatest(ps.data_alteracao, pr.data_alteracao) > coalesce(d.autorizada_em, '-infinity'))
              ORDER BY pr.numero_processo, ps.codigo_suspensao) x
    ),
    eventos AS (
        INSERT INTO dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento,
            situacao_evento, situacao_rfb, referencia)
        SELECT n.id_reinf_evento, v_ap.id_reinf_apuracao, 'R1070', 'N', 'NE',
               'Processo ' || pr.numero_processo || ' - suspensão ' || ps.codigo_suspensao
        FROM novas n
        JOIN dravo_fis.reinf_processo_suspensao ps ON ps.id_reinf_processo_suspensao = n.id_reinf_processo_suspensao
        JOIN dravo_fis.reinf_processo pr ON pr.id_reinf_processo = ps.id_reinf_processo
    )
    INSERT INTO dravo_fis.reinf_apuracao_processo (id_reinf_evento, id_reinf_processo_suspensao, tipo_operacao)
    SELECT id_reinf_evento, id_reinf_processo_suspensao, tipo_operacao FROM novas;
END
$$;

-- Replaces the closing of one series not sent yet: drops its events "NE" and, unless one is
-- waiting for the Receita ("P"), makes a new one.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerar_fechamento(
    p_id_reinf_apuracao bigint, p_tipo_evento text, p_referencia text)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap dravo_fis.reinf_apuracao;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    DELETE FROM dravo_fis.reinf_evento ev
    WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ev.tipo_evento = p_tipo_evento
      AND ev.situacao_rfb = 'NE';
    IF NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento ev
                   WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao
                     AND ev.tipo_evento = p_tipo_evento AND ev.situacao_rfb = 'P') THEN
        PERFORM pkg_reinf_apuracao.novo_evento(v_ap.id_reinf_apuracao, p_tipo_evento,
            p_referencia || ' ' || to_char(v_ap.data_inicial, 'YYYY-MM'));
    END IF;
END
$$;

-- R-2099: the closing of the 2000-series events of the month.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor2099(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.gerar_fechamento(p_id_reinf_apuracao, 'R2099', 'Fechamento');
END
$$;

-- R-4099: the closing (or, when sent with the reopening flag, the reopening) of the
-- 4000-series events of the month.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor4099(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.gerar_fechamento(p_id_reinf_apuracao, 'R4099', 'Fechamento/reabertura');
END
$$;

-- R-2098: the reopening of the 2000-series month at the Receita, made only when the month is
-- closed there: an authorised R-2099 (not excluded) that no authorised R-2098 followed.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor2098(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap dravo_fis.reinf_apuracao;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    DELETE FROM dravo_fis.reinf_evento ev
    WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ev.tipo_evento = 'R2098'
      AND ev.situacao_rfb = 'NE';
    IF EXISTS (
        SELECT 1 FROM dravo_fis.reinf_evento f
        WHERE f.id_reinf_apuracao = v_ap.id_reinf_apuracao AND f.tipo_evento = 'R2099'
          AND f.situacao_rfb = 'A' AND NOT pkg_reinf_apuracao.evento_excluido(f.id_reinf_evento)
          AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento r
                          WHERE r.id_reinf_apuracao = f.id_reinf_apuracao AND r.tipo_evento = 'R2098'
                            AND r.situacao_rfb IN ('P', 'A') AND r.id_reinf_evento > f.id_reinf_evento))
    THEN
        PERFORM pkg_reinf_apuracao.novo_evento(v_ap.id_reinf_apuracao, 'R2098',
            'Reabertura ' || to_char(v_ap.data_inicial, 'YYYY-MM'));
    END IF;
END
$$;

-- Local reopening of a closed assessment that was not sent: the closings not sent go, and
-- the assessment is open again. An assessment already sent is reopened at the Receita
-- (R-2098 and R-4099), never here.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.reabrirapuracao(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap dravo_fis.reinf_apuracao;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    IF v_ap.situacao IN ('EV', 'PR') THEN
        RAISE EXCEPTION 'A apuração % já foi enviada à Receita; a reabertura deve ser feita na Receita.',
            to_char(v_ap.data_inicial, 'MM/YYYY') USING ERRCODE = '55000';
    END IF;
    DELETE FROM dravo_fis.reinf_evento ev
    WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ev.tipo_evento IN ('R2099', 'R4099')
      AND ev.situacao_rfb = 'NE';
    UPDATE dravo_fis.reinf_apuracao
    SET situacao = 'AB', usuario_fechamento = NULL, data_fechamento = NULL,
        usuario_transmissao = NULL, data_transmissao = NULL
    WHERE id_reinf_apuracao = v_ap.id_reinf_apuracao;
END
$$;
