-- The month's documents that the derivations of "Apurar" would still take: purchases with
-- social-security retention (R-2010), rural production acquired (R-2055) and purchases with
-- income tax or contributions withheld from natural and legal persons (R-4010, R-4020) that
-- no event of the assessment covers. Closing is refused while any is left, so that nothing
-- of the month goes to the Receita undeclared. The criteria are the derivations' own: a
-- document that a derivation leaves waiting (its supplier's event went to the Receita and
-- waits for its exclusion) is not counted, so "Apurar" always empties the list.
-- One row per event kind with at least one document.
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.documentossemevento(p_id_reinf_apuracao bigint)
    RETURNS TABLE (tipo_evento text, documentos bigint)
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_ap  dravo_fis.reinf_apuracao;
    v_ini date;
    v_fim date;
BEGIN
    SELECT * INTO v_ap FROM dravo_fis.reinf_apuracao a WHERE a.id_reinf_apuracao = p_id_reinf_apuracao;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Apuração REINF % não encontrada.', p_id_reinf_apuracao
            USING ERRCODE = 'P0002';
    END IF;
    v_ini := date_trunc('month', v_ap.data_inicial)::date;
    v_fim := (v_ini + interval '1 month')::date;

    RETURN QUERY
    WITH estab AS (
        SELECT e.codigo_empresa FROM pkg_reinf_apuracao.estabelecimentos(v_ap.codigo_empresa) e
    ),
    r2010 AS (
        SELECT count(*) AS n
        FROM dravo_mat.nota_entrada n
        JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
        JOIN dravo_ven.entidade en ON en.id_entidade = f.id_entidade
        WHERE n.data_emissao >= v_ini AND n.data_emissao < v_fim
          AND n.cancelada = 0
          AND n.codigo_empresa IN (SELECT codigo_empresa FROM estab)
          AND en.tipo_entidade = 'J'
          AND EXISTS (SELECT 1 FROM dravo_mat.item_entrada ic
                      WHERE ic.sequencial_nota_entrada = n.sequencial_nota_entrada
                        AND ic.prev_possui_contribuicao = 1)
          AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_servicos_tomados s
                          JOIN dravo_mat.item_entrada i ON i.sequencial_item_entrada = s.sequencial_item_entrada
                          JOIN dravo_mat.nota_entrada x ON x.sequencial_nota_entrada = i.sequencial_nota_entrada
                          JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = s.id_reinf_evento
                          WHERE s.id_reinf_apuracao = v_ap.id_reinf_apuracao
                            AND ev.situacao_rfb IS DISTINCT FROM 'NE'
                            AND x.codigo_fornecedor = n.codigo_fornecedor
                            AND x.codigo_empresa = n.codigo_empresa)
          AND EXISTS (SELECT 1 FROM dravo_mat.item_entrada i
                      WHERE i.sequencial_nota_entrada = n.sequencial_nota_entrada
                        AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_servicos_tomados s
                                        WHERE s.sequencial_item_entrada = i.sequencial_item_entrada))
    ),
    r2055 AS (
        SELECT count(*) AS n
        FROM dravo_mat.nota_entrada n
        JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
        WHERE n.data_emissao >= v_ini AND n.data_emissao < v_fim AND n.cancelada = 0
          AND f.produtor_rural = 1 AND n.rural_ind_aquisicao IS NOT NULL
          AND n.codigo_empresa IN (SELECT codigo_empresa FROM estab)
          AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2055 r
                          WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao
                            AND r.codigo_empresa = n.codigo_empresa
                            AND r.codigo_fornecedor = n.codigo_fornecedor
                            AND r.id_reinf_evento IS NOT NULL)
    ),
    r4010 AS (
        SELECT count(DISTINCT n.sequencial_nota_entrada) AS n
        FROM dravo_mat.nota_entrada n
        JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
        JOIN dravo_ven.entidade en ON en.id_entidade = f.id_entidade AND en.tipo_entidade = 'F'
        JOIN dravo_mat.tributacao_entrada te ON te.sequencial_nota_entrada = n.sequencial_nota_entrada
        JOIN dravo_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = te.codigo_tipo_imposto
                                      AND ti.retencao_fonte = 1
                                      AND pkg_reinf_apuracao.classe_imposto(ti.descricao) = 'IR'
        WHERE n.data_entrada >= v_ini AND n.data_entrada < v_fim AND n.cancelada = 0
          AND n.codigo_empresa IN (SELECT codigo_empresa FROM estab)
          AND (te.base_calculo > 0 OR te.imposto_creditado > 0)
          AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4010 r
                          WHERE r.sequencial_nota_entrada = n.sequencial_nota_entrada
                            AND r.codigo_tipo_imposto = te.codigo_tipo_imposto
                            AND r.id_reinf_evento IS NOT NULL)
          AND n.codigo_fornecedor NOT IN (
              SELECT r.codigo_fornecedor FROM dravo_fis.reinf_4010 r
              JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = r.id_reinf_evento
              WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao AND ev.situacao_rfb IS DISTINCT FROM 'NE')
    ),
    r4020 AS (
        SELECT count(*) AS n
        FROM (
            SELECT n.sequencial_nota_entrada
            FROM dravo_mat.nota_entrada n
            JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
            JOIN dravo_ven.entidade en ON en.id_entidade = f.id_entidade AND en.tipo_entidade = 'J'
            JOIN dravo_mat.tributacao_entrada te ON te.sequencial_nota_entrada = n.sequencial_nota_entrada
            JOIN dravo_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = te.codigo_tipo_imposto
                                          AND ti.retencao_fonte = 1
            WHERE n.data_entrada >= v_ini AND n.data_entrada < v_fim AND n.cancelada = 0
              AND pkg_reinf_apuracao.classe_imposto(ti.descricao) IS NOT NULL
              AND n.codigo_empresa IN (SELECT codigo_empresa FROM estab)
              AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4020 r
                              WHERE r.sequencial_nota_entrada = n.sequencial_nota_entrada
                                AND r.id_reinf_evento IS NOT NULL)
              AND n.codigo_fornecedor NOT IN (
                  SELECT r.codigo_fornecedor FROM dravo_fis.reinf_4020 r
                  JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_evento = r.id_reinf_evento
                  WHERE r.id_reinf_apuracao = v_ap.id_reinf_apuracao
                    AND ev.situacao_rfb IS DISTINCT FROM 'NE')
            GROUP BY n.sequencial_nota_entrada
            HAVING sum(te.imposto_creditado) > 0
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
