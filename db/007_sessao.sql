-- Hand-over of the host's connection parameters. The host writes its rows into
-- dravo.dravo_session on its own connection and the library reads and deletes them on the
-- same connection. The rows are kept per database session: dravo.dravo_session shows,
-- changes and deletes only the rows of the session that uses it, so one session never reads
-- or consumes another's parameters.
CREATE TABLE dravo.dravo_session_dados (
    id      bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    sessao  text NOT NULL DEFAULT dravo.sessao_atual(),
    name    text NOT NULL,
    c_value text,
    n_value numeric,
    criado  timestamp NOT NULL DEFAULT localtimestamp
);
CREATE INDEX dravo_session_dados_sessao_ix ON dravo.dravo_session_dados (sessao, name);

CREATE VIEW dravo.dravo_session AS
    SELECT name, c_value, n_value
    FROM dravo.dravo_session_dados
    WHERE sessao = dravo.sessao_atual()
    WITH LOCAL CHECK OPTION;

-- Rows left behind by sessions that ended without consuming them.
CREATE PROCEDURE dravo.limpar_sessoes_encerradas()
    LANGUAGE sql
AS $$
    DELETE FROM dravo.dravo_session_dados d
    WHERE NOT EXISTS (
        SELECT 1 FROM pg_stat_activity a
        WHERE a.pid::text || '@' || to_char(a.backend_start, 'YYYYMMDDHH24MISSUS') = d.sessao);
$$;
