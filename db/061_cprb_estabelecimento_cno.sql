-- An R-2060 establishment may be a construction site registered in the CNO (inscription
-- type 4): its 12-digit CNO number is what the event declares as nrInscEstab, in place of
-- the company's CNPJ.
ALTER TABLE dravo_fis.reinf_2060 ADD COLUMN numero_cno text
    CONSTRAINT reinf_2060_numero_cno_ck CHECK (numero_cno ~ '^[0-9]{12}$');
-- Rows that came before the CNO could be typed are left as they were (NOT VALID); every new
-- or changed row of type 4 carries its number.
ALTER TABLE dravo_fis.reinf_2060 ADD CONSTRAINT reinf_2060_cno_informado_ck
    CHECK (tipo_inscricao <> 4 OR numero_cno IS NOT NULL) NOT VALID;

COMMENT ON COLUMN dravo_fis.reinf_2060.numero_cno IS
    'CNO of the establishment (12 digits) when tipo_inscricao is 4; null otherwise';
