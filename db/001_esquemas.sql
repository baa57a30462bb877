-- Schemas of the ERP, the schemas of the stored packages and the library's role.

CREATE SCHEMA IF NOT EXISTS dravo;
CREATE SCHEMA IF NOT EXISTS dravo_fis;
CREATE SCHEMA IF NOT EXISTS dravo_mat;
CREATE SCHEMA IF NOT EXISTS dravo_ven;
CREATE SCHEMA IF NOT EXISTS dravo_nfe;
CREATE SCHEMA IF NOT EXISTS dravo_fin;
CREATE SCHEMA IF NOT EXISTS dravo_pec;
CREATE SCHEMA IF NOT EXISTS dravo_rh;

-- One schema per stored package.
CREATE SCHEMA IF NOT EXISTS pkg_reinf_apuracao;
CREATE SCHEMA IF NOT EXISTS pkg_dravo;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

-- The role that holds what the library may do. Roles belong to the whole cluster, so it is
-- created only when missing; it cannot log in and is granted to nobody here: the
-- administrator grants it to the ERP's users (GRANT dravo_user TO some_login).
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'dravo_user') THEN
        CREATE ROLE dravo_user NOLOGIN;
    END IF;
END
$$;

-- Key of the current database session: the backend's process id and its start time, so that
-- a process id reused by a later connection never meets the rows of an earlier one.
CREATE FUNCTION dravo.sessao_atual() RETURNS text
    LANGUAGE sql STABLE PARALLEL RESTRICTED
AS $$
    SELECT pg_backend_pid()::text || '@' || to_char(backend_start, 'YYYYMMDDHH24MISSUS')
    FROM pg_stat_get_activity(pg_backend_pid())
$$;
