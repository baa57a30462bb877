-- Layout version in force for a date (table dravo_fis.reinf_versao_layout): its position
-- 0 (v1_03_00) ... 6 (v2_01_02), and its text. A date before the first layout gets the first.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.buscacodigoversaoreinf(p_data date) RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT coalesce(
        (SELECT codigo FROM dravo_fis.reinf_versao_layout
         WHERE inicio_periodo <= p_data ORDER BY inicio_periodo DESC LIMIT 1),
        (SELECT codigo FROM dravo_fis.reinf_versao_layout ORDER BY inicio_periodo LIMIT 1))::integer
$$;

CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.buscaversaoreinf(p_data date) RETURNS text
    LANGUAGE sql STABLE
AS $$
    SELECT versao_texto FROM dravo_fis.reinf_versao_layout
    WHERE codigo = pkg_reinf_apuracao.buscacodigoversaoreinf(p_data)
$$;

-- The same for a moment (localtimestamp, current_timestamp): its date in the session's time
-- zone.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.buscacodigoversaoreinf(p_momento timestamptz)
    RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT pkg_reinf_apuracao.buscacodigoversaoreinf(p_momento::date)
$$;

CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.buscaversaoreinf(p_momento timestamptz) RETURNS text
    LANGUAGE sql STABLE
AS $$
    SELECT pkg_reinf_apuracao.buscaversaoreinf(p_momento::date)
$$;
