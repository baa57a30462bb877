-- R-2010, services taken with social-security retention: one event per supplier and
-- establishment, holding every item of the month's service invoices on which the retention
-- applies.
--
-- The month's invoices are those issued (data_emissao) in the assessed month by a legal-person
-- supplier to an establishment of the contributor, not cancelled, with at least one item
-- marked prev_possui_contribuicao = 1; all their items go into the event (the invoice's gross
-- value is the sum of its items). An item already in an assessment is not taken again.
-- Running again drops what is still "NE" and derives it anew; a supplier and establishment
-- whose event went to the Receita ("P" or "A") keep it untouched, and new invoices of theirs
-- wait until that event is excluded (R-9000) and released.
CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarservicostomados(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap  dravo_fis.reinf_apuracao;
    v_ini date;
    v_fim date;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    CALL pkg_reinf_apuracao.iniciar_derivacao();
    v_ini := date_trunc('month', v_ap.data_inicial)::date;
    v_fim := (v_ini + interval '1 month')::date;

    DELETE FROM dravo_fis.reinf_evento ev
    WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao
      AND ev.tipo_evento = 'R2010' AND ev.situacao_rfb = 'NE';

    WITH estab AS (
        SELECT codigo_empresa FROM pkg_reinf_apuracao.estabelecimentos(v_ap.codigo_empresa)
    ),
    enviados AS (
        SELECT DISTINCT n.codigo_fornecedor, n.codigo_empresa
        FROM dravo_fis.reinf_servicos_tomados s
        JOIN dravo_mat.item_entrada i ON i.sequencial_item_entrada = s.sequencial_item_entrada
        JOIN dravo_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
        WHERE s.id_reinf_apuracao = v_ap.id_reinf_apuracao
    ),
    notas AS (
        SELECT n.sequencial_nota_entrada, n.codigo_fornecedor, n.codigo_empresa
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
          AND NOT EXISTS (SELECT 1 FROM enviados x
                          WHERE x.codigo_fornecedor = n.codigo_fornecedor
                            AND x.codigo_empresa = n.codigo_empresa)
    ),
    itens AS MATERIALIZED (
        SELECT i.sequencial_item_entrada, nt.codigo_fornecedor, nt.codigo_empresa
        FROM notas nt
        JOIN dravo_mat.item_entrada i ON i.sequencial_nota_entrada = nt.sequencial_nota_entrada
        WHERE NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_servicos_tomados s
                          WHERE s.sequencial_item_entrada = i.sequencial_item_entrada)
    ),
    grupos AS MATERIALIZED (
        SELECT g.codigo_fornecedor, g.codigo_empresa,
               nextval('dravo_fis.sq_reinf_evento') AS id_reinf_evento
        FROM (SELECT codigo_fornecedor, codigo_empresa FROM itens
              GROUP BY codigo_fornecedor, codigo_empresa
              ORDER BY codigo_fornecedor, codigo_empresa) g
    ),
    eventos AS (
        INSERT INTO dravo_fis.reinf_evento
            (id_reinf_evento, id_reinf_apuracao, tipo_evento, situacao_evento, situacao_rfb, referencia)
        SELECT g.id_reinf_evento, v_ap.id_reinf_apuracao, 'R2010', 'N', 'NE',
               'Fornecedor ' || g.codigo_fornecedor || ' - estabelecimento ' || g.codigo_empresa
        FROM grupos g
    )
    INSERT INTO dravo_fis.reinf_servicos_tomados (id_reinf_apuracao, id_reinf_evento, sequencial_item_entrada)
    SELECT v_ap.id_reinf_apuracao, g.id_reinf_evento, it.sequencial_item_entrada
    FROM itens it
    JOIN grupos g ON g.codigo_fornecedor = it.codigo_fornecedor AND g.codigo_empresa = it.codigo_empresa;

    -- The send pass queries these rows at once: give the planner their
    -- statistics now instead of when autovacuum gets to them (a large month
    -- otherwise scans every item for each event until then).
    ANALYZE dravo_fis.reinf_servicos_tomados;
    ANALYZE dravo_fis.reinf_evento;

    CALL pkg_reinf_apuracao.terminar_derivacao();
END
$$;
