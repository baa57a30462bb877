-- The month's documents that the derivations of "Apurar" would still take: purchases with
-- social-security retention (R-2010), rural production acquired (R-2055) and purchases with
-- income tax or contributions withheld from natural and legal persons (R-4010, R-4020) that
-- no event of the assessment covers. Closing is refused while any is left, so that nothing
-- of the month goes to the Receita undeclared. The documents are read by the derivations' own
-- functions (documentos_r2010, documentos_r2055, documentos_r4010, documentos_r4020): a
-- document that a derivation leaves waiting (its supplier's event went to the Receita and
-- waits for its exclusion) is not counted, so "Apurar" always empties the list.
-- One row per event kind with at least one document.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.documentossemevento(p_id_reinf_apuracao bigint)
    RETURNS TABLE (tipo_evento text, documentos bigint)
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_ap  dravo_fis.reinf_apuracao;
BEGIN
    SELECT * INTO v_ap FROM dravo_fis.reinf_apuracao a WHERE a.id_reinf_apuracao = p_id_reinf_apuracao;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Apuração REINF % não encontrada.', p_id_reinf_apuracao
            USING ERRCODE = 'P0002';
    END IF;
    RETURN QUERY
    WITH r2010 AS (
        SELECT count(DISTINCT d.sequencial_nota_entrada) AS n
        FROM pkg_reinf_apuracao.documentos_r2010(v_ap.id_reinf_apuracao) d
        WHERE NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_servicos_tomados s
                          WHERE s.sequencial_item_entrada = d.sequencial_item_entrada)
    ),
    r2055 AS (
        SELECT count(*) AS n FROM pkg_reinf_apuracao.documentos_r2055(v_ap.id_reinf_apuracao) d
    ),
    r4010 AS (
        SELECT count(DISTINCT d.sequencial_nota_entrada) AS n
        FROM pkg_reinf_apuracao.documentos_r4010(v_ap.id_reinf_apuracao) d
        WHERE NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4010 r
                          WHERE r.sequencial_nota_entrada = d.sequencial_nota_entrada
                            AND r.codigo_tipo_imposto = d.codigo_tipo_imposto
                            AND r.id_reinf_evento IS NOT NULL)
    ),
    r4020 AS (
        SELECT count(*) AS n
        FROM (
            SELECT d.sequencial_nota_entrada
            FROM pkg_reinf_apuracao.documentos_r4020(v_ap.id_reinf_apuracao) d
            WHERE NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4020 r
                              WHERE r.sequencial_nota_entrada = d.sequencial_nota_entrada
                                AND r.id_reinf_evento IS NOT NULL)
            GROUP BY d.sequencial_nota_entrada
            HAVING sum(d.imposto_creditado) > 0
        ) x
    )
    SELECT g.tipo, g.n FROM (
        SELECT 1 AS ordem, 'R2010'::text AS tipo, (SELECT n FROM r2010) AS n
        UNION ALL SELECT 2, 'R2055', (SELECT n FROM r2055)
        UNION ALL SELECT 3, 'R4010', (SELECT n FROM r4010)
        UNION ALL SELECT 4, 'R4020', (SELECT n FROM r4020)
    ) g
    WHERE g.n > 0
    ORDER BY g.ordem;
END
$$;
