-- The CNPJ root is 8 characters that may hold letters (alphanumeric CNPJ). The index holds the
-- expression that the routines' substr(dravo.so_numero(cgc), 1, 8) becomes once the planner has
-- inlined dravo.so_numero (letters kept, upper case), so that lookups by root use it.
DROP INDEX IF EXISTS dravo_fis.empresa_raiz_cnpj_ix;
CREATE INDEX empresa_raiz_cnpj_ix
    ON dravo_fis.empresa (substr(regexp_replace(upper(cgc), '[^0-9A-Z]', '', 'g'), 1, 8));
