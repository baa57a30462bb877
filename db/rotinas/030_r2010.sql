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
-- The month's R-2010 documents, as both the derivation and the closing check read them: the
-- items of the invoices issued (data_emissao) in the assessed month by a legal-person supplier
-- to an establishment of the contributor, not cancelled, with at least one item marked
-- prev_possui_contribuicao = 1. A supplier and establishment whose event of this assessment
-- went to the Receita (any situation but "NE") is left out: its new invoices wait until that
-- event is excluded and released. Items some event already holds are listed all the same; the
-- callers leave them out (reinf_servicos_tomados).
CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.documentos_r2010(p_id_reinf_apuracao bigint)
    RETURNS TABLE (sequencial_item_entrada bigint, sequencial_nota_entrada bigint,
                   codigo_fornecedor integer, codigo_empresa integer)
    LANGUAGE sql STABLE
AS $$
    -- The supplier and establishment groups whose event of this assessment went to the
    -- Receita, read once from the assessment's own items: tested for each item of the month,
    -- it read every invoice of the supplier in the database, of every company and month.
    WITH enviados AS MATERIALIZED (
        SELECT DISTINCT x.codigo_fornecedor, x.codigo_empresa
        FROM dravo_fis.reinf_servicos_tomados s
        JOIN dravo_mat.item_entrada xi ON xi.sequencial_item_entrada = s.sequencial_item_entrada
        JOIN dravo_mat.nota_entrada x ON x.sequencial_nota_entrada = xi.sequencial_nota_entrada
        WHERE s.id_reinf_apuracao = p_id_reinf_apuracao
          AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento ev
                          WHERE ev.id_reinf_evento = s.id_reinf_evento
                            AND ev.situacao_rfb = 'NE')
    )
    SELECT i.sequencial_item_entrada::bigint, n.sequencial_nota_entrada::bigint,
           n.codigo_fornecedor::integer, n.codigo_empresa::integer
    FROM dravo_fis.reinf_apuracao a
    JOIN dravo_mat.nota_entrada n
      ON n.data_emissao >= date_trunc('month', a.data_inicial)::date
     AND n.data_emissao < (date_trunc('month', a.data_inicial) + interval '1 month')::date
    -- joined, not a correlated IN: the establishments are read once, not for each
    -- invoice of the month of every company in the database
    JOIN pkg_reinf_apuracao.estabelecimentos(a.codigo_empresa) est
      ON est.codigo_empresa = n.codigo_empresa
    JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
    JOIN dravo_ven.entidade en ON en.id_entidade = f.id_entidade
    JOIN dravo_mat.item_entrada i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada
    WHERE a.id_reinf_apuracao = p_id_reinf_apuracao
      AND n.cancelada = 0
      AND en.tipo_entidade = 'J'
      AND EXISTS (SELECT 1 FROM dravo_mat.item_entrada ic
                  WHERE ic.sequencial_nota_entrada = n.sequencial_nota_entrada
                    AND ic.prev_possui_contribuicao = 1)
      AND NOT EXISTS (SELECT 1 FROM enviados x
                      WHERE x.codigo_fornecedor = n.codigo_fornecedor
                        AND x.codigo_empresa = n.codigo_empresa)
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarservicostomados(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ap    dravo_fis.reinf_apuracao;
    v_itens bigint;
BEGIN
    v_ap := pkg_reinf_apuracao.ler_apuracao(p_id_reinf_apuracao);
    CALL pkg_reinf_apuracao.iniciar_derivacao();

    DELETE FROM dravo_fis.reinf_evento ev
    WHERE ev.id_reinf_apuracao = v_ap.id_reinf_apuracao
      AND ev.tipo_evento = 'R2010' AND ev.situacao_rfb = 'NE';

    WITH itens AS MATERIALIZED (
        SELECT d.sequencial_item_entrada, d.codigo_fornecedor, d.codigo_empresa
        FROM pkg_reinf_apuracao.documentos_r2010(v_ap.id_reinf_apuracao) d
        WHERE NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_servicos_tomados s
                          WHERE s.sequencial_item_entrada = d.sequencial_item_entrada)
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
    -- otherwise scans every item for each event until then). Only when this
    -- month is a large part of what the statistics last counted: a small month
    -- among many changes no plan. ANALYZE holds its lock to the end of the
    -- transaction and conflicts with itself, so it is skipped when another
    -- assessment is doing it: that one refreshes the same statistics, and the
    -- assessments of many companies derived at once do not wait on each other.
    GET DIAGNOSTICS v_itens = ROW_COUNT;
    IF v_itens > 0 AND (SELECT c.reltuples < 0 OR v_itens * 10 > c.reltuples
                        FROM pg_class c
                        WHERE c.oid = 'dravo_fis.reinf_servicos_tomados'::regclass) THEN
        BEGIN
            LOCK TABLE dravo_fis.reinf_servicos_tomados, dravo_fis.reinf_evento
                IN SHARE UPDATE EXCLUSIVE MODE NOWAIT;
            ANALYZE dravo_fis.reinf_servicos_tomados;
            ANALYZE dravo_fis.reinf_evento;
        EXCEPTION WHEN lock_not_available THEN
            NULL;
        END;
    END IF;

    CALL pkg_reinf_apuracao.terminar_derivacao();
END
$$;
