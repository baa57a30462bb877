-- R-2010: what the derivation takes, grouping, re-running, events at the Receita untouched.
DO $$
DECLARE
    ap bigint := (SELECT id_reinf_apuracao FROM dravo_fis.reinf_apuracao WHERE codigo_empresa = 1);
    mes date := (SELECT data_inicial FROM dravo_fis.reinf_apuracao WHERE codigo_empresa = 1);
    esperado bigint;
    n bigint;
    eventos_antes text;
    protegido bigint;
    linhas_protegidas bigint;
BEGIN
    CALL pkg_reinf_apuracao.apurarservicostomados(p_id_reinf_apuracao => ap);

    -- every item of the month's service invoices with a retained item, of legal persons, not
    -- cancelled, of the contributor's establishments
    SELECT count(*) INTO esperado
    FROM dravo_mat.item_entrada i
    JOIN dravo_mat.nota_entrada nt ON nt.sequencial_nota_entrada = i.sequencial_nota_entrada
    JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = nt.codigo_fornecedor
    JOIN dravo_ven.entidade en ON en.id_entidade = f.id_entidade
    WHERE date_trunc('month', nt.data_emissao) = mes AND nt.cancelada = 0 AND en.tipo_entidade = 'J'
      AND EXISTS (SELECT 1 FROM dravo_mat.item_entrada x
                  WHERE x.sequencial_nota_entrada = nt.sequencial_nota_entrada AND x.prev_possui_contribuicao = 1);
    SELECT count(*) INTO n FROM dravo_fis.reinf_servicos_tomados WHERE id_reinf_apuracao = ap;
    ASSERT esperado > 100, 'the demo month has service items: ' || esperado;
    ASSERT n = esperado, format('items taken %s, expected %s', n, esperado);

    -- no cancelled invoice, no natural person
    ASSERT NOT EXISTS (
        SELECT 1 FROM dravo_fis.reinf_servicos_tomados s
        JOIN dravo_mat.item_entrada i USING (sequencial_item_entrada)
        JOIN dravo_mat.nota_entrada nt USING (sequencial_nota_entrada)
        JOIN dravo_mat.fornecedor f USING (codigo_fornecedor)
        JOIN dravo_ven.entidade en USING (id_entidade)
        WHERE nt.cancelada = 1 OR en.tipo_entidade <> 'J'), 'cancelled or natural-person invoice taken';

    -- one event per supplier and establishment, each "NE" of kind R2010
    SELECT count(*) INTO n FROM (
        SELECT nt.codigo_fornecedor, nt.codigo_empresa, count(DISTINCT s.id_reinf_evento) AS eventos
        FROM dravo_fis.reinf_servicos_tomados s
        JOIN dravo_mat.item_entrada i USING (sequencial_item_entrada)
        JOIN dravo_mat.nota_entrada nt USING (sequencial_nota_entrada)
        WHERE s.id_reinf_apuracao = ap
        GROUP BY 1, 2 HAVING count(DISTINCT s.id_reinf_evento) <> 1) x;
    ASSERT n = 0, 'a supplier and establishment with more than one event';
    ASSERT (SELECT count(DISTINCT s.id_reinf_evento) FROM dravo_fis.reinf_servicos_tomados s WHERE s.id_reinf_apuracao = ap)
         = (SELECT count(*) FROM dravo_fis.reinf_evento WHERE id_reinf_apuracao = ap AND tipo_evento = 'R2010'),
        'events without items';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento WHERE id_reinf_apuracao = ap AND tipo_evento = 'R2010'
                         AND (situacao_rfb <> 'NE' OR situacao_evento <> 'N')), 'new events must be N / NE';
    ASSERT EXISTS (SELECT 1 FROM dravo_fis.reinf_servicos_tomados s JOIN dravo_mat.nota_entrada nt
                     ON nt.sequencial_nota_entrada = (SELECT sequencial_nota_entrada FROM dravo_mat.item_entrada
                                                      WHERE sequencial_item_entrada = s.sequencial_item_entrada)
                   WHERE nt.codigo_empresa <> 1), 'branches of the same CNPJ root belong to the assessment';

    -- running again gives the same rows
    SELECT string_agg(tipo_evento, ',' ORDER BY id_reinf_evento) INTO eventos_antes
    FROM dravo_fis.reinf_evento WHERE id_reinf_apuracao = ap;
    CALL pkg_reinf_apuracao.apurarservicostomados(p_id_reinf_apuracao => ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_servicos_tomados WHERE id_reinf_apuracao = ap) = esperado,
        're-running changed the items';
    ASSERT (SELECT string_agg(tipo_evento, ',' ORDER BY id_reinf_evento) FROM dravo_fis.reinf_evento
            WHERE id_reinf_apuracao = ap) = eventos_antes, 're-running changed the events';

    -- an authorised and a processing event keep their rows; the others are derived anew
    SELECT min(id_reinf_evento) INTO protegido FROM dravo_fis.reinf_evento
    WHERE id_reinf_apuracao = ap AND tipo_evento = 'R2010';
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = '1-23-4567'
    WHERE id_reinf_evento = protegido;
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'P', numero_protocolo = '1.2.3'
    WHERE id_reinf_evento = (SELECT max(id_reinf_evento) FROM dravo_fis.reinf_evento
                             WHERE id_reinf_apuracao = ap AND tipo_evento = 'R2010');
    SELECT count(*) INTO linhas_protegidas FROM dravo_fis.reinf_servicos_tomados WHERE id_reinf_evento = protegido;
    -- a new invoice of the authorised event's supplier and establishment waits
    INSERT INTO dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,
        data_emissao, data_entrada, valor_total)
    SELECT 9, nt.codigo_empresa, nt.codigo_fornecedor, 999999, mes, mes, 100
    FROM dravo_fis.reinf_servicos_tomados s
    JOIN dravo_mat.item_entrada i USING (sequencial_item_entrada)
    JOIN dravo_mat.nota_entrada nt USING (sequencial_nota_entrada)
    WHERE s.id_reinf_evento = protegido LIMIT 1;
    INSERT INTO dravo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, item, codigo_material,
        valor_total, prev_possui_contribuicao, codigo_tipo_servico, prev_base_calculo, prev_retencao_principal)
    VALUES (9, 9, 1, 1001, 100, 1, 100000001, 100, 11);

    CALL pkg_reinf_apuracao.apurarservicostomados(p_id_reinf_apuracao => ap);
    ASSERT (SELECT situacao_rfb || numero_recibo FROM dravo_fis.reinf_evento WHERE id_reinf_evento = protegido)
         = 'A1-23-4567', 'the authorised event was touched';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_servicos_tomados WHERE id_reinf_evento = protegido) = linhas_protegidas,
        'the rows of the authorised event changed';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE id_reinf_apuracao = ap AND tipo_evento = 'R2010'
              AND situacao_rfb = 'P') = 1, 'the processing event was touched';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_servicos_tomados WHERE sequencial_item_entrada = 9),
        'a new invoice joined a group already at the Receita';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_servicos_tomados WHERE id_reinf_apuracao = ap) = esperado,
        'the rest must be derived again in full';
END
$$;
