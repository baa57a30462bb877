-- A closing goes to the Receita after every event of its period that it closes: for the
-- R-2099, the contributor's table events (R-1000, R-1070), the 2000-series periodic events,
-- the reopening R-2098 and the exclusions R-9000; for the R-4099, the 4000-series events
-- and the exclusions. Each of those rows of the assessment must be
-- accepted ("A") or excluded by an accepted R-9000, whatever its id (a row derived after the
-- closing, in a month reopened here, counts too). An R-4099 sent as the reopening of the
-- 4000 series (fechRet 1) waits for nothing. The first send of a closing and the re-send of a
-- closing left in doubt both ask this one rule.
CREATE FUNCTION dravo_fis.reinf_fechamento_liberado(p_id_reinf_evento bigint) RETURNS boolean
    LANGUAGE sql STABLE
AS $$
SELECT CASE
    WHEN f.tipo_evento = 'R4099' AND coalesce(f.xml_envio, '') ~ '<fechRet>\s*1\s*<' THEN true
    ELSE NOT EXISTS (
        SELECT 1 FROM dravo_fis.reinf_evento r
        WHERE r.id_reinf_apuracao = f.id_reinf_apuracao
          AND r.id_reinf_evento <> f.id_reinf_evento
          AND r.situacao_rfb IS DISTINCT FROM 'A'
          AND r.tipo_evento = ANY (CASE f.tipo_evento
              WHEN 'R2099' THEN ARRAY['R1000', 'R1070', 'R2010', 'R2020', 'R2050', 'R2055',
                                      'R2060', 'R2098', 'R9000']
              ELSE ARRAY['R4010', 'R4020', 'R4040', 'R4080', 'R9000'] END)
          AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento x
                          WHERE x.tipo_evento = 'R9000' AND x.situacao_rfb = 'A'
                            AND x.id_reinf_evento_referencia = r.id_reinf_evento))
    END
FROM dravo_fis.reinf_evento f
WHERE f.id_reinf_evento = p_id_reinf_evento AND f.tipo_evento IN ('R2099', 'R4099')
$$;
