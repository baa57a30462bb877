-- An item taken into an assessment belongs to an event of that same assessment: one foreign
-- key on the pair replaces the two separate ones (and checks each row once, not twice).
ALTER TABLE dravo_fis.reinf_evento
    ADD CONSTRAINT reinf_evento_apuracao_uk UNIQUE (id_reinf_evento, id_reinf_apuracao);
ALTER TABLE dravo_fis.reinf_servicos_tomados
    DROP CONSTRAINT reinf_servicos_tomados_id_reinf_apuracao_fkey,
    DROP CONSTRAINT reinf_servicos_tomados_id_reinf_evento_fkey,
    ADD CONSTRAINT reinf_servicos_tomados_evento_fkey FOREIGN KEY (id_reinf_evento, id_reinf_apuracao)
        REFERENCES dravo_fis.reinf_evento (id_reinf_evento, id_reinf_apuracao) ON DELETE CASCADE;
