-- Stand-alone routines of the owner dravo and the packages pkg_dravo and
-- pkg_inconsistencia_contabil.

-- The characters of a document number that count: digits, and letters (upper case) for the
-- alphanumeric CNPJ; punctuation and blanks go.
CREATE OR REPLACE FUNCTION dravo.so_numero(p_texto text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT regexp_replace(upper(p_texto), '[^0-9A-Z]', '', 'g')
$$;

-- A CNPJ as 99.999.999/9999-99, letters kept (12.ABC.345/01DE-35); an 11-character CPF as
-- 999.999.999-99; anything else is returned with only its significant characters.
CREATE OR REPLACE FUNCTION dravo.formata_cnpj(p_texto text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE length(n)
        WHEN 14 THEN substr(n, 1, 2) || '.' || substr(n, 3, 3) || '.' || substr(n, 6, 3) || '/'
                     || substr(n, 9, 4) || '-' || substr(n, 13, 2)
        WHEN 11 THEN substr(n, 1, 3) || '.' || substr(n, 4, 3) || '.' || substr(n, 7, 3) || '-'
                     || substr(n, 10, 2)
        ELSE n
    END
    FROM (SELECT dravo.so_numero(p_texto) AS n) x
$$;

-- Check digits (modulus 11) of the first 12 characters of a CNPJ; each character counts as
-- its ASCII code minus 48, so that the alphanumeric CNPJ is covered too.
CREATE OR REPLACE FUNCTION dravo.cnpj_digitos(p_base text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    WITH b AS (SELECT dravo.so_numero(p_base) AS s),
    d1 AS (
        SELECT s, CASE WHEN r < 2 THEN 0 ELSE 11 - r END AS dv
        FROM b, LATERAL (
            SELECT sum((ascii(substr(s, i, 1)) - 48) * (ARRAY[5,4,3,2,9,8,7,6,5,4,3,2])[i]) % 11 AS r
            FROM generate_series(1, 12) i) x
    ),
    d2 AS (
        SELECT s, d1.dv AS dv1, CASE WHEN r < 2 THEN 0 ELSE 11 - r END AS dv2
        FROM d1, LATERAL (
            SELECT sum((ascii(substr(s || d1.dv::text, i, 1)) - 48)
                       * (ARRAY[6,5,4,3,2,9,8,7,6,5,4,3,2])[i]) % 11 AS r
            FROM generate_series(1, 13) i) x
    )
    SELECT CASE WHEN length(s) = 12 THEN dv1::text || dv2::text END FROM d2
$$;

-- A CNPJ with or without its punctuation (dots, slash, hyphen, blanks): 12 digits or upper-case
-- letters, then 2 check digits. A lower-case letter is not a CNPJ.
CREATE OR REPLACE FUNCTION dravo.cnpj_valido(p_cnpj text) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT coalesce(n ~ '^[0-9A-Z]{12}[0-9]{2}$' AND n !~ '^(.)\1{13}$'
                    AND substr(n, 13, 2) = dravo.cnpj_digitos(substr(n, 1, 12)), false)
    FROM (SELECT regexp_replace(p_cnpj, '[./ -]', '', 'g') AS n) x
$$;

-- The root of a CNPJ: its first 8 significant characters (letters kept).
CREATE OR REPLACE FUNCTION dravo.raiz_cnpj(p_cnpj text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT substr(dravo.so_numero(p_cnpj), 1, 8)
$$;

-- Check digits of the first 9 digits of a CPF.
CREATE OR REPLACE FUNCTION dravo.cpf_digitos(p_base text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    WITH b AS (SELECT dravo.so_numero(p_base) AS s),
    d1 AS (
        SELECT s, CASE WHEN r < 2 THEN 0 ELSE 11 - r END AS dv
        FROM b, LATERAL (
            SELECT sum(substr(s, i, 1)::int * (11 - i)) % 11 AS r FROM generate_series(1, 9) i) x
    ),
    d2 AS (
        SELECT s, d1.dv AS dv1, CASE WHEN r < 2 THEN 0 ELSE 11 - r END AS dv2
        FROM d1, LATERAL (
            SELECT sum(substr(s || d1.dv::text, i, 1)::int * (12 - i)) % 11 AS r
            FROM generate_series(1, 10) i) x
    )
    SELECT CASE WHEN s ~ '^[0-9]{9}$' THEN dv1::text || dv2::text END FROM d2
$$;

CREATE OR REPLACE FUNCTION dravo.cpf_valido(p_cpf text) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT coalesce(n ~ '^[0-9]{11}$' AND n !~ '^(.)\1{10}$'
                    AND substr(n, 10, 2) = dravo.cpf_digitos(substr(n, 1, 9)), false)
    FROM (SELECT dravo.so_numero(p_cpf) AS n) x
$$;

-- Session settings of the ERP's connections: dates read and written as ISO, day before month
-- in ambiguous input, numbers independent of the server's locale.
CREATE OR REPLACE PROCEDURE dravo.set_nls_parameters()
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
    PERFORM set_config('IntervalStyle', 'postgres', false);
    PERFORM set_config('lc_numeric', 'C', false);
    PERFORM set_config('lc_monetary', 'C', false);
    PERFORM set_config('extra_float_digits', '1', false);
END
$$;

-- The company the ERP works on in this connection (a session setting; null until set).
CREATE OR REPLACE PROCEDURE pkg_dravo.set_empresa(p_empresa numeric)
    LANGUAGE plpgsql
AS $$
BEGIN
    IF p_empresa IS NULL OR p_empresa <> trunc(p_empresa) OR p_empresa < 0
       OR p_empresa > 2147483647 THEN
        RAISE EXCEPTION 'Código de empresa inválido: %', coalesce(p_empresa::text, 'nulo')
            USING ERRCODE = '22023';
    END IF;
    PERFORM set_config('pkg_dravo.empresa', p_empresa::bigint::text, false);
END
$$;

CREATE OR REPLACE FUNCTION pkg_dravo.get_empresa() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT nullif(current_setting('pkg_dravo.empresa', true), '')::integer
$$;

-- 1 when the connected user may not insert / update / delete in the screens.
CREATE OR REPLACE FUNCTION pkg_dravo.get_no_insert() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT no_insert FROM dravo.usuario_permissao WHERE usuario = current_user), 0)::integer
$$;

CREATE OR REPLACE FUNCTION pkg_dravo.get_no_update() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT no_update FROM dravo.usuario_permissao WHERE usuario = current_user), 0)::integer
$$;

CREATE OR REPLACE FUNCTION pkg_dravo.get_no_delete() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT no_delete FROM dravo.usuario_permissao WHERE usuario = current_user), 0)::integer
$$;

-- Moves the inconsistencies that the failed online accounting left pending in this session
-- into the list the screen shows.
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
    LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog
AS $$
    UPDATE dravo_fis.inconsistencia_contabilizacao_sessao
    SET pendente = false
    WHERE sessao = dravo.sessao_atual() AND pendente;
$$;

-- Forgets the pending inconsistencies of this session.
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
    LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog
AS $$
    DELETE FROM dravo_fis.inconsistencia_contabilizacao_sessao
    WHERE sessao = dravo.sessao_atual() AND pendente;
$$;
