-- The office's month: one job per company and period, shared by every worker that runs the
-- period against this database (reinf-escritorio). A worker takes a pending job, or a job whose
-- lease has run out (its worker died), with FOR UPDATE SKIP LOCKED, renews the lease while the
-- company's road runs and records the outcome. The database is the only coordinator.
CREATE SEQUENCE dravo_fis.sq_reinf_escritorio_trabalho;
CREATE TABLE dravo_fis.reinf_escritorio_trabalho (
    id_trabalho     bigint PRIMARY KEY DEFAULT nextval('dravo_fis.sq_reinf_escritorio_trabalho'),
    codigo_empresa  integer NOT NULL REFERENCES dravo_fis.empresa,
    competencia     date NOT NULL CHECK (competencia = date_trunc('month', competencia)),
    -- PENDENTE: to be taken; EXECUTANDO: a worker holds it until lease_ate;
    -- ENVIADO: every event of the period accepted and both closings too;
    -- FALHOU: the road stopped, mensagem says why (a run with --refazer-falhas takes it again).
    situacao        text NOT NULL DEFAULT 'PENDENTE'
                    CHECK (situacao IN ('PENDENTE', 'EXECUTANDO', 'ENVIADO', 'FALHOU')),
    trabalhador     text,
    lease_ate       timestamp,
    ultimo_sinal    timestamp,
    tentativas      integer NOT NULL DEFAULT 0,
    -- A company that failed for a passing reason (the service did not answer) waits in the
    -- queue until then before it is taken again.
    retomar_apos    timestamp,
    mensagem        text,
    -- The company's outcome as the worker read it (events, totals, certificate).
    resultado       jsonb,
    inicio          timestamp,
    fim             timestamp,
    UNIQUE (codigo_empresa, competencia)
);
CREATE INDEX reinf_escritorio_trabalho_fila_ix
    ON dravo_fis.reinf_escritorio_trabalho (competencia, situacao);

GRANT SELECT, INSERT, UPDATE, DELETE ON dravo_fis.reinf_escritorio_trabalho TO dravo_user;
GRANT USAGE, SELECT ON dravo_fis.sq_reinf_escritorio_trabalho TO dravo_user;
