-- Exclusion of events the Receita authorised (R-9000) and the release of their data once the
-- exclusion is accepted.

-- An R-9000 "NE" for each event of the assessment of that kind, authorised and not yet
-- referenced by an R-9000 (one already waiting is not doubled). p_id_reinf_evento limits it
-- to one event, which must then be an authorised event of that kind in the assessment.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerar_exclusao(
    p_id_reinf_apuracao bigint, p_tipo_evento text, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap     dravo_fis.reinf_apuracao;
    v_evento dravo_fis.reinf_evento;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    IF p_tipo_evento NOT IN ('R2010', 'R2050', 'R2055', 'R2060', 'R4010', 'R4020', 'R4040', 'R4080') THEN
        RAISE EXCEPTION 'Eventos do tipo % não podem ser excluídos por R-9000.', p_tipo_evento
            USING ERRCODE = '22023';
    END IF;
    IF p_id_reinf_evento IS NOT NULL THEN
        SELECT * INTO v_evento FROM dravo_fis.reinf_evento WHERE id_reinf_evento = p_id_reinf_evento;
        IF NOT FOUND OR v_evento.id_reinf_apuracao <> v_ap.id_reinf_apuracao
           OR v_evento.tipo_evento <> p_tipo_evento THEN
            RAISE EXCEPTION 'O evento % não é um evento % desta apuração.', p_id_reinf_evento, p_tipo_evento
                USING ERRCODE = 'P0002';
        END IF;
        IF v_evento.situacao_rfb IS DISTINCT FROM 'A' THEN
            RAISE EXCEPTION 'O evento % não está autorizado na Receita; somente eventos autorizados são excluídos.',
                p_id_reinf_evento USING ERRCODE = '55000';
        END IF;
    END IF;

    WITH alvo AS MATERIALIZED (
        SELECT ev.id_reinf_evento, ev.tipo_evento, coalesce(ev.numero_recibo, ev.numero_protocolo) AS recibo,
               nextval('dravo_fis.sq_reinf_evento') AS id_exclusao
        FROM (SELECT * FROM dravo_fis.reinf_evento
              WHERE id_reinf_apuracao = v_ap.id_reinf_apuracao AND tipo_evento = p_tipo_evento
                AND situacao_rfb = 'A'
                AND (p_id_reinf_evento IS NULL OR id_reinf_evento = p_id_reinf_evento)
              ORDER BY id_reinf_evento) ev
        WHERE NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento x
                          WHERE x.id_reinf_evento_referencia = ev.id_reinf_evento
                            AND x.tipo_evento = 'R9000')
    )
    INSERT INTO dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao, tipo_evento,
        situacao_evento, situacao_rfb, referencia, id_reinf_evento_referencia)
    SELECT id_exclusao, v_ap.id_reinf_apuracao, 'R9000', 'N', 'NE',
           'Exclusão ' || tipo_evento || coalesce(' recibo ' || recibo, ''), id_reinf_evento
    FROM alvo;
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusao(
    p_id_reinf_apuracao bigint, p_tipo_evento text)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_digitos text := regexp_replace(coalesce(p_tipo_evento, ''), '[^0-9]', '', 'g');
BEGIN
    IF v_digitos = '' THEN
        RAISE EXCEPTION 'Não foi possivel converter o texto do tipo de evento' USING ERRCODE = '22023';
    END IF;
    CALL pkg_reinf_apuracao.gerar_exclusao(p_id_reinf_apuracao, 'R' || v_digitos, NULL);
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor2010(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.gerar_exclusao(p_id_reinf_apuracao, 'R2010', NULL);
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor2050(
    p_id_reinf_apuracao bigint, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.gerar_exclusao(p_id_reinf_apuracao, 'R2050',
        coalesce(p_id_reinf_evento, -1));
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor2055(
    p_id_reinf_apuracao bigint, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.gerar_exclusao(p_id_reinf_apuracao, 'R2055',
        coalesce(p_id_reinf_evento, -1));
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor2060(
    p_id_reinf_apuracao bigint, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.gerar_exclusao(p_id_reinf_apuracao, 'R2060',
        coalesce(p_id_reinf_evento, -1));
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor4010(
    p_id_reinf_apuracao bigint, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.gerar_exclusao(p_id_reinf_apuracao, 'R4010',
        coalesce(p_id_reinf_evento, -1));
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor4020(
    p_id_reinf_apuracao bigint, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.gerar_exclusao(p_id_reinf_apuracao, 'R4020',
        coalesce(p_id_reinf_evento, -1));
END
$$;

-- The event excluded by an accepted R-9000, checked to be of the expected kind.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.evento_liberado(p_id_exclusao bigint, p_tipo_evento text)
    RETURNS bigint
    LANGUAGE plpgsql
AS $$
DECLARE
    v_exclusao dravo_fis.reinf_evento;
    v_tipo     text;
BEGIN
    SELECT * INTO v_exclusao FROM dravo_fis.reinf_evento WHERE id_reinf_evento = p_id_exclusao FOR UPDATE;
    IF NOT FOUND OR v_exclusao.tipo_evento <> 'R9000' THEN
        RAISE EXCEPTION 'Evento de exclusão (R-9000) % não encontrado.', p_id_exclusao USING ERRCODE = 'P0002';
    END IF;
    IF v_exclusao.situacao_rfb IS DISTINCT FROM 'A' THEN
        RAISE EXCEPTION 'A exclusão % ainda não foi autorizada pela Receita.', p_id_exclusao
            USING ERRCODE = '55000';
    END IF;
    SELECT tipo_evento INTO v_tipo FROM dravo_fis.reinf_evento
    WHERE id_reinf_evento = v_exclusao.id_reinf_evento_referencia;
    IF v_tipo IS DISTINCT FROM p_tipo_evento THEN
        RAISE EXCEPTION 'A exclusão % não se refere a um evento %.', p_id_exclusao, p_tipo_evento
            USING ERRCODE = '22023';
    END IF;
    RETURN v_exclusao.id_reinf_evento_referencia;
END
$$;

-- Releases: the data of an excluded event become free. The items, producers and payments
-- that only the routines write leave the assessment (the next assessment takes them again);
-- the rows the user may edit stay, without event, and get a new one at the next assessment.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr2010excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM dravo_fis.reinf_servicos_tomados
    WHERE id_reinf_evento = pkg_reinf_apuracao.evento_liberado(p_id_reinf_evento, 'R2010');
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr2055excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM dravo_fis.reinf_2055
    WHERE id_reinf_evento = pkg_reinf_apuracao.evento_liberado(p_id_reinf_evento, 'R2055');
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberar_linhas(p_id_reinf_evento bigint, p_tipo_evento text)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_excluido bigint := pkg_reinf_apuracao.evento_liberado(p_id_reinf_evento, p_tipo_evento);
BEGIN
    CALL pkg_reinf_apuracao.iniciar_derivacao();
    EXECUTE format('UPDATE dravo_fis.%I SET id_reinf_evento = NULL WHERE id_reinf_evento = $1',
                   'reinf_' || substr(p_tipo_evento, 2))
        USING v_excluido;
    CALL pkg_reinf_apuracao.terminar_derivacao();
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr2050excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.liberar_linhas(p_id_reinf_evento, 'R2050');
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr2060excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.liberar_linhas(p_id_reinf_evento, 'R2060');
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr4010excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.liberar_linhas(p_id_reinf_evento, 'R4010');
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr4020excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.liberar_linhas(p_id_reinf_evento, 'R4020');
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr4040excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.liberar_linhas(p_id_reinf_evento, 'R4040');
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr4080excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_reinf_apuracao.liberar_linhas(p_id_reinf_evento, 'R4080');
END
$$;
