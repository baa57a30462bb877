-- R-4010, R-4020, R-4040 and R-4080 on the demo month.
DO $$
DECLARE
    ap bigint := (SELECT id_reinf_apuracao FROM dravo_fis.reinf_apuracao WHERE codigo_empresa = 1);
    mes date := (SELECT data_inicial FROM dravo_fis.reinf_apuracao WHERE codigo_empresa = 1);
    linha bigint;
    evento bigint;
    n bigint;
BEGIN
    CALL pkg_reinf_apuracao.apurarcreditopessoafisica(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_4010) > 0, 'no R-4010 row';
    ASSERT (SELECT sum(valor_ir) FROM dravo_fis.reinf_4010)
         = (SELECT sum(te.imposto_creditado) FROM dravo_mat.tributacao_entrada te
            JOIN dravo_mat.nota_entrada nt USING (sequencial_nota_entrada)
            WHERE te.codigo_tipo_imposto = 4 AND nt.cancelada = 0 AND date_trunc('month', nt.data_entrada) = mes
              AND (te.base_calculo > 0 OR te.imposto_creditado > 0)), 'R-4010 IR differs from the invoices';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4010 r JOIN dravo_mat.fornecedor f USING (codigo_fornecedor)
                       JOIN dravo_ven.entidade e USING (id_entidade) WHERE e.tipo_entidade <> 'F'), 'R-4010 of a legal person';
    ASSERT (SELECT count(*) FROM (SELECT codigo_fornecedor FROM dravo_fis.reinf_4010
                                  GROUP BY 1 HAVING count(DISTINCT id_reinf_evento) <> 1) x) = 0,
        'one R-4010 event per beneficiary';

    CALL pkg_reinf_apuracao.apurarcreditopessoajuridica(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_4020) > 0, 'no R-4020 row';
    ASSERT (SELECT sum(coalesce(valor_ir, 0) + coalesce(valor_agregado, 0)) FROM dravo_fis.reinf_4020)
         = (SELECT sum(te.imposto_creditado) FROM dravo_mat.tributacao_entrada te
            JOIN dravo_mat.nota_entrada nt USING (sequencial_nota_entrada)
            JOIN dravo_mat.fornecedor f USING (codigo_fornecedor) JOIN dravo_ven.entidade e USING (id_entidade)
            WHERE te.codigo_tipo_imposto IN (1, 2) AND e.tipo_entidade = 'J' AND nt.cancelada = 0
              AND date_trunc('month', nt.data_entrada) = mes), 'R-4020 withholdings differ from the invoices';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4020 r
                       WHERE EXISTS (SELECT 1 FROM dravo_mat.tributacao_entrada te
                                     WHERE te.sequencial_nota_entrada = r.sequencial_nota_entrada AND te.codigo_tipo_imposto = 1)
                         AND r.codigo_tipo_imposto <> 1), 'R-4020 row of an invoice with IR must carry the IR type';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_4020) = (SELECT count(DISTINCT sequencial_nota_entrada) FROM dravo_fis.reinf_4020),
        'one R-4020 row per invoice';

    -- the user corrects a row; re-running keeps it, derives the rest again
    SELECT min(id_reinf_4020) INTO linha FROM dravo_fis.reinf_4020;
    UPDATE dravo_fis.reinf_4020 SET observacao = 'conferido', codigo_natureza_rendimento = 15003
    WHERE id_reinf_4020 = linha;
    SELECT count(*) INTO n FROM dravo_fis.reinf_4020;
    CALL pkg_reinf_apuracao.apurarcreditopessoajuridica(ap);
    ASSERT (SELECT observacao FROM dravo_fis.reinf_4020 WHERE id_reinf_4020 = linha) = 'conferido', 'user edit lost';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_4020) = n, 'R-4020 re-run changed the number of rows';
    ASSERT (SELECT count(*) FROM (SELECT codigo_fornecedor FROM dravo_fis.reinf_4020
                                  GROUP BY 1 HAVING count(DISTINCT id_reinf_evento) <> 1) x) = 0,
        'the kept row must share its beneficiary''s event';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento ev WHERE ev.tipo_evento = 'R4020'
                         AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4020 r WHERE r.id_reinf_evento = ev.id_reinf_evento)),
        'orphan R-4020 events';

    -- an authorised R-4020 keeps its rows; the beneficiary's new invoices wait
    SELECT id_reinf_evento INTO evento FROM dravo_fis.reinf_4020 WHERE id_reinf_4020 = linha;
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = coalesce(numero_recibo, '1-' || id_reinf_evento) WHERE id_reinf_evento = evento;
    UPDATE dravo_fis.reinf_4020 SET alterado_usuario = false WHERE id_reinf_evento = evento;
    SELECT count(*) INTO n FROM dravo_fis.reinf_4020 WHERE id_reinf_evento = evento;
    CALL pkg_reinf_apuracao.apurarcreditopessoajuridica(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_4020 WHERE id_reinf_evento = evento) = n, 'authorised rows touched';

    -- R-4040 and R-4080: the ERP's payments and receipts, plus what the user types
    INSERT INTO dravo_fis.reinf_4040 (id_reinf_4040, id_reinf_apuracao, codigo_empresa, data_fato_gerador,
        descricao_pagamento, codigo_natureza_rendimento, valor_liquido, valor_base_ir, valor_ir)
    VALUES (nextval('dravo_fis.sq_reinf_4040'), ap, 1, mes, 'Pago em espécie', 19001, 650, 1000, 350);
    CALL pkg_reinf_apuracao.gerareventor4040(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_4040)
         = 1 + (SELECT count(*) FROM dravo_fin.pagamento_nao_identificado WHERE date_trunc('month', data_pagamento) = mes),
        'R-4040 rows';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_4040 WHERE id_reinf_evento IS NULL), 'R-4040 row without event';
    ASSERT (SELECT count(*) FROM (SELECT codigo_empresa FROM dravo_fis.reinf_4040
                                  GROUP BY 1 HAVING count(DISTINCT id_reinf_evento) <> 1) x) = 0,
        'one R-4040 event per establishment';
    CALL pkg_reinf_apuracao.gerareventor4040(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_4040)
         = 1 + (SELECT count(*) FROM dravo_fin.pagamento_nao_identificado WHERE date_trunc('month', data_pagamento) = mes),
        'R-4040 re-run';

    CALL pkg_reinf_apuracao.gerareventor4080(ap);
    ASSERT (SELECT sum(valor_ir) FROM dravo_fis.reinf_4080)
         = (SELECT sum(valor_ir) FROM dravo_fin.recebimento_retencao WHERE date_trunc('month', data_recebimento) = mes),
        'R-4080 IR';
    ASSERT (SELECT count(*) FROM (SELECT id_entidade_fonte_pagadora FROM dravo_fis.reinf_4080
                                  GROUP BY 1 HAVING count(DISTINCT id_reinf_evento) <> 1) x) = 0,
        'one R-4080 event per paying source';
END
$$;
