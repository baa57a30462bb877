-- The ids of the events sent are unique by construction: the second and the five-digit
-- sequence of an id come from here, per contributor (the id's "ID", inscription type and
-- 14 characters), under the row's lock, whatever process or machine asks. A clock behind
-- the last second issued (set back, or another machine's) keeps that second and takes the
-- next sequence.
CREATE TABLE dravo_fis.reinf_id_evento (
    prefixo    text PRIMARY KEY,
    segundo    timestamp(0) NOT NULL,
    sequencial integer NOT NULL CHECK (sequencial BETWEEN 0 AND 99999)
);

CREATE FUNCTION dravo_fis.reinf_proximo_id_evento(p_prefixo text, p_agora timestamp,
                                                  OUT segundo timestamp, OUT sequencial integer,
                                                  OUT atrasado boolean)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_agora  timestamp(0) := date_trunc('second', p_agora);
    v_ultimo dravo_fis.reinf_id_evento;
BEGIN
    INSERT INTO dravo_fis.reinf_id_evento (prefixo, segundo, sequencial)
    VALUES (p_prefixo, v_agora, 0)
    ON CONFLICT (prefixo) DO NOTHING;
    SELECT * INTO v_ultimo FROM dravo_fis.reinf_id_evento WHERE prefixo = p_prefixo FOR UPDATE;
    atrasado := v_ultimo.segundo > v_agora;
    IF v_ultimo.segundo < v_agora THEN
        segundo := v_agora;
        sequencial := 1;
    ELSIF v_ultimo.sequencial < 99999 THEN
        segundo := v_ultimo.segundo;
        sequencial := v_ultimo.sequencial + 1;
    ELSE
        segundo := v_ultimo.segundo + interval '1 second';
        sequencial := 1;
    END IF;
    UPDATE dravo_fis.reinf_id_evento r SET segundo = reinf_proximo_id_evento.segundo,
        sequencial = reinf_proximo_id_evento.sequencial
    WHERE r.prefixo = p_prefixo;
END
$$;

-- One event id, one row.
CREATE UNIQUE INDEX reinf_evento_id_evento_envio_uk
    ON dravo_fis.reinf_evento (id_evento_envio) WHERE id_evento_envio IS NOT NULL;
