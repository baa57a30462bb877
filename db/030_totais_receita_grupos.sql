-- The Receita's totals in the grouping of its return layouts: R-9011 has no establishment
-- level (per service provider in RTom, per revenue code in RComl, RAquis and RCPRB), R-9015 is
-- per revenue code and nature of income. Each row now says its group and its key (the
-- provider's CNPJ in RTom, the nature of income in R-9015); numero_inscricao_estab stays for
-- the rows read from answers of the earlier form and is left empty otherwise.
ALTER TABLE dravo_fis.reinf_totais_receita
    ADD COLUMN grupo text NOT NULL DEFAULT '',
    ADD COLUMN chave text NOT NULL DEFAULT '';

COMMENT ON COLUMN dravo_fis.reinf_totais_receita.grupo IS
    'Group of the return event: RTom, RComl, RAquis, RCPRB (R-9011) or totApurMen (R-9015)';
COMMENT ON COLUMN dravo_fis.reinf_totais_receita.chave IS
    'Key within the group: the provider''s CNPJ (RTom) or the nature of income (totApurMen)';
