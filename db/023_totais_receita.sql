-- The Receita's totals of an accepted closing (R-9011 of the R-2099, R-9015 of the R-4099),
-- per establishment and revenue code, as the answer stored on the closing event carries them:
-- what the DCTFWeb will receive. The library rewrites the rows of a closing event whenever it
-- reads its answer again.
CREATE SEQUENCE dravo_fis.sq_reinf_totais_receita;
CREATE TABLE dravo_fis.reinf_totais_receita (
    id_reinf_totais_receita bigint PRIMARY KEY DEFAULT nextval('dravo_fis.sq_reinf_totais_receita'),
    id_reinf_apuracao       bigint NOT NULL REFERENCES dravo_fis.reinf_apuracao ON DELETE CASCADE,
    id_reinf_evento         bigint NOT NULL REFERENCES dravo_fis.reinf_evento ON DELETE CASCADE,
    tipo_totalizador        text NOT NULL CHECK (tipo_totalizador IN ('R9011', 'R9015')),
    numero_recibo           text,
    numero_inscricao_estab  text NOT NULL DEFAULT '',
    codigo_receita          text NOT NULL,
    valor_base              numeric(15,2) NOT NULL DEFAULT 0,
    valor_retido            numeric(15,2) NOT NULL DEFAULT 0,
    valor_suspenso          numeric(15,2) NOT NULL DEFAULT 0,
    data_registro           timestamp NOT NULL DEFAULT localtimestamp
);
CREATE INDEX reinf_totais_receita_apuracao_ix ON dravo_fis.reinf_totais_receita (id_reinf_apuracao);
CREATE INDEX reinf_totais_receita_evento_ix ON dravo_fis.reinf_totais_receita (id_reinf_evento);

GRANT SELECT, INSERT, UPDATE, DELETE ON dravo_fis.reinf_totais_receita TO dravo_user;
GRANT USAGE, SELECT ON dravo_fis.sq_reinf_totais_receita TO dravo_user;
