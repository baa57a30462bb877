-- The revenue code (6 characters, code and variation) under which the Receita totals an amount
-- of rural production in its R-9011: RComl for the contributions on production sold (R-2050),
-- RAquis for those withheld on production bought (R-2055), by the acquisition indicator. The
-- code lists are the published layout's; which amount goes under which code is not fully
-- confirmed and is kept here only (the simulator of the Receita keeps the same table in
-- apps/receita-sim/TotaisSimulador.h).
--   p_grupo      'RComl' or 'RAquis'
--   p_parcela    'CP' (contribution), 'RAT' (GILRAT) or 'SENAR'
--   p_ind_aquis  the acquisition indicator of R-2055 (1 to 7); ignored for RComl
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.codigo_receita_rural(p_grupo text, p_parcela text,
                                                                   p_ind_aquis integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN p_grupo = 'RComl' THEN
            CASE p_parcela WHEN 'CP' THEN '165701' WHEN 'RAT' THEN '164605' ELSE '121302' END
        WHEN p_parcela = 'CP' THEN '16560' || least(greatest(coalesce(p_ind_aquis, 1), 1), 4)
        WHEN p_parcela = 'RAT' THEN
            CASE least(greatest(coalesce(p_ind_aquis, 1), 1), 4)
                WHEN 1 THEN '164603' WHEN 2 THEN '164604' WHEN 3 THEN '164607' ELSE '164608' END
        WHEN p_ind_aquis IN (3, 6) THEN '121307'
        ELSE '121306'
    END
$$;
