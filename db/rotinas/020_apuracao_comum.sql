-- Shared pieces of the assessment routines and the functions the screens call.

-- The assessment, locked for the rest of the transaction so that two derivations of the same
-- assessment never interleave. A missing assessment is an error.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao bigint)
    RETURNS dravo_fis.reinf_apuracao
    LANGUAGE plpgsql
AS $$
DECLARE
    a dravo_fis.reinf_apuracao;
BEGIN
    IF p_id_reinf_apuracao IS NULL THEN
        RAISE EXCEPTION 'Apuração REINF não informada.' USING ERRCODE = '22004';
    END IF;
    SELECT * INTO a FROM dravo_fis.reinf_apuracao
    WHERE id_reinf_apuracao = p_id_reinf_apuracao FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Apuração REINF % não encontrada.', p_id_reinf_apuracao
            USING ERRCODE = 'P0002';
    END IF;
    RETURN a;
END
$$;

-- First 8 characters of the company's CNPJ: the contributor that its establishments share.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.raiz_cnpj(p_codigo_empresa bigint) RETURNS text
    LANGUAGE sql STABLE
AS $$
    SELECT dravo.raiz_cnpj(cgc) FROM dravo_fis.empresa
    WHERE codigo_empresa = p_codigo_empresa
$$;

-- The establishments (head office and branches) of the company's contributor.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.estabelecimentos(p_codigo_empresa bigint)
    RETURNS TABLE (codigo_empresa integer)
    LANGUAGE sql STABLE
AS $$
    SELECT e.codigo_empresa FROM dravo_fis.empresa e
    WHERE substr(dravo.so_numero(e.cgc), 1, 8) = pkg_reinf_apuracao.raiz_cnpj(p_codigo_empresa)
$$;

-- The assessments of the company's contributor (every establishment of the CNPJ root).
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.apuracoes_contribuinte(p_codigo_empresa bigint)
    RETURNS SETOF dravo_fis.reinf_apuracao
    LANGUAGE sql STABLE
AS $$
    SELECT a.* FROM dravo_fis.reinf_apuracao a
    WHERE a.codigo_empresa IN (SELECT codigo_empresa FROM pkg_reinf_apuracao.estabelecimentos(p_codigo_empresa))
$$;

-- True when an R-9000 row refers to the event (it counts as excluded).
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.evento_excluido(p_id_reinf_evento bigint)
    RETURNS boolean
    LANGUAGE sql STABLE
AS $$
    SELECT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento x
                   WHERE x.id_reinf_evento_referencia = p_id_reinf_evento
                     AND x.tipo_evento = 'R9000')
$$;

-- While a routine writes, the triggers that mark rows as the user's stand aside.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.iniciar_derivacao()
    LANGUAGE sql
AS $$
    SELECT set_config('pkg_reinf_apuracao.derivando', 'S', true);
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.terminar_derivacao()
    LANGUAGE sql
AS $$
    SELECT set_config('pkg_reinf_apuracao.derivando', '', true);
$$;

-- First month without movement of the 2000 series (R-2099 compSemMovto), as "yyyy-mm": the
-- month after the contributor's last earlier month with an authorised (not excluded) R-2010,
-- R-2020, R-2050, R-2055 or R-2060; with no such month, the contributor's first assessment.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.primeiraapuracaosemmovto(p_id_reinf_apuracao bigint)
    RETURNS text
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    a        dravo_fis.reinf_apuracao;
    mes      date;
    ultimo   date;
    primeiro date;
BEGIN
    SELECT * INTO a FROM dravo_fis.reinf_apuracao WHERE id_reinf_apuracao = p_id_reinf_apuracao;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Apuração REINF % não encontrada.', p_id_reinf_apuracao
            USING ERRCODE = 'P0002';
    END IF;
    mes := date_trunc('month', a.data_inicial)::date;
    SELECT max(date_trunc('month', o.data_inicial))::date INTO ultimo
    FROM pkg_reinf_apuracao.apuracoes_contribuinte(a.codigo_empresa) o
    WHERE o.data_inicial < mes
      AND EXISTS (SELECT 1 FROM dravo_fis.reinf_evento e
                  WHERE e.id_reinf_apuracao = o.id_reinf_apuracao
                    AND e.tipo_evento IN ('R2010', 'R2020', 'R2050', 'R2055', 'R2060')
                    AND e.situacao_rfb = 'A'
                    AND NOT pkg_reinf_apuracao.evento_excluido(e.id_reinf_evento));
    IF ultimo IS NOT NULL THEN
        RETURN to_char(least((ultimo + interval '1 month')::date, mes), 'YYYY-MM');
    END IF;
    SELECT min(date_trunc('month', o.data_inicial))::date INTO primeiro
    FROM pkg_reinf_apuracao.apuracoes_contribuinte(a.codigo_empresa) o;
    RETURN to_char(least(coalesce(primeiro, mes), mes), 'YYYY-MM');
END
$$;

-- 1 when an R-1000 of the company's contributor (CNPJ root) has been authorised by the
-- Receita in any assessment, else 0: the contributor is already registered at the Receita.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.primeiratransmissaor1000(
    p_codigo_empresa bigint, p_id_reinf_apuracao bigint) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN EXISTS (
        SELECT 1 FROM pkg_reinf_apuracao.apuracoes_contribuinte(
                          coalesce((SELECT codigo_empresa FROM dravo_fis.reinf_apuracao
                                    WHERE id_reinf_apuracao = p_id_reinf_apuracao),
                                   p_codigo_empresa)) o
        JOIN dravo_fis.reinf_evento e ON e.id_reinf_apuracao = o.id_reinf_apuracao
        WHERE e.tipo_evento = 'R1000' AND e.situacao_rfb = 'A'
          AND NOT pkg_reinf_apuracao.evento_excluido(e.id_reinf_evento)) THEN 1 ELSE 0 END
$$;

-- 1 when the contributor data of the assessment may be edited: the assessment is open (or
-- not saved yet) and no R-1000 of the contributor is waiting for the Receita's result.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.habilitardadoscontribuinte(
    p_codigo_empresa bigint, p_id_reinf_apuracao bigint) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT CASE
        WHEN coalesce((SELECT situacao FROM dravo_fis.reinf_apuracao
                       WHERE id_reinf_apuracao = p_id_reinf_apuracao), 'AB') <> 'AB' THEN 0
        WHEN EXISTS (
            SELECT 1 FROM pkg_reinf_apuracao.apuracoes_contribuinte(
                              coalesce((SELECT codigo_empresa FROM dravo_fis.reinf_apuracao
                                        WHERE id_reinf_apuracao = p_id_reinf_apuracao),
                                       p_codigo_empresa)) o
            JOIN dravo_fis.reinf_evento e ON e.id_reinf_apuracao = o.id_reinf_apuracao
            WHERE e.tipo_evento = 'R1000' AND e.situacao_rfb = 'P') THEN 0
        ELSE 1
    END
$$;

-- 1 when, besides the contributor data, its validity may be edited: no later month of the
-- contributor has an authorised R-1000 (a validity changed in an older month would contradict
-- what the Receita already holds for the later ones).
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.habilitarvalidadecontribuinte(
    p_codigo_empresa bigint, p_id_reinf_apuracao bigint) RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT CASE
        WHEN pkg_reinf_apuracao.habilitardadoscontribuinte(p_codigo_empresa, p_id_reinf_apuracao) = 0 THEN 0
        WHEN EXISTS (
            SELECT 1 FROM dravo_fis.reinf_apuracao a
            JOIN pkg_reinf_apuracao.apuracoes_contribuinte(a.codigo_empresa) o
              ON o.data_inicial >= (date_trunc('month', a.data_inicial) + interval '1 month')
            JOIN dravo_fis.reinf_evento e ON e.id_reinf_apuracao = o.id_reinf_apuracao
            WHERE a.id_reinf_apuracao = p_id_reinf_apuracao
              AND e.tipo_evento = 'R1000' AND e.situacao_rfb = 'A'
              AND NOT pkg_reinf_apuracao.evento_excluido(e.id_reinf_evento)) THEN 0
        ELSE 1
    END
$$;
