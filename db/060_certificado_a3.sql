-- A3 certificates: the company's e-CNPJ key in a token or smart card, reached through its
-- maker's PKCS#11 module. When modulo_pkcs11 is set the company signs and authenticates with
-- the token's key instead of the .pfx of caminho_certificado. The PIN is never stored.
ALTER TABLE dravo_nfe.parametros
    ADD COLUMN modulo_pkcs11     text,
    ADD COLUMN token_a3          text,
    ADD COLUMN id_chave_a3       text,
    ADD COLUMN tentativas_pin_a3 smallint NOT NULL DEFAULT 3
        CHECK (tentativas_pin_a3 BETWEEN 2 AND 99),
    ADD COLUMN erros_pin_a3      smallint NOT NULL DEFAULT 0 CHECK (erros_pin_a3 >= 0),
    ADD CONSTRAINT parametros_a3_ck
        CHECK (modulo_pkcs11 IS NULL OR (token_a3 IS NOT NULL AND id_chave_a3 ~ '^[0-9A-Fa-f]+$'));

COMMENT ON COLUMN dravo_nfe.parametros.modulo_pkcs11 IS
    'PKCS#11 module (.so) of the A3 token''s maker; null: the company uses its A1 file';
COMMENT ON COLUMN dravo_nfe.parametros.token_a3 IS 'Label or serial number of the A3 token';
COMMENT ON COLUMN dravo_nfe.parametros.id_chave_a3 IS
    'Id (hexadecimal) of the e-CNPJ key and certificate in the token';
COMMENT ON COLUMN dravo_nfe.parametros.tentativas_pin_a3 IS
    'Wrong PINs the token takes before it locks, as its maker says';
COMMENT ON COLUMN dravo_nfe.parametros.erros_pin_a3 IS
    'Wrong PINs entered by this system since the last right one';
