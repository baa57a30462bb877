-- R-2050, R-2055 and R-2060 on the demo month; the user's rows are kept.
DO $$
DECLARE
    ap bigint := (SELECT id_reinf_apuracao FROM dravo_fis.reinf_apuracao WHERE codigo_empresa = 1);
    mes date := (SELECT data_inicial FROM dravo_fis.reinf_apuracao WHERE codigo_empresa = 1);
    receita numeric;
    linha bigint;
    n bigint;
BEGIN
    CALL pkg_reinf_apuracao.gerareventor2050(ap);
    -- revenue per establishment and indicator equals the month's rural sales
    SELECT sum(valor_total) INTO receita FROM dravo_ven.nota_saida
    WHERE date_trunc('month', data_emissao) = mes AND cancelada = 0 AND ind_comercializacao IS NOT NULL;
    ASSERT (SELECT sum(valor_receita_bruta) FROM dravo_fis.reinf_2050_comercializacao) = receita,
        'R-2050 revenue differs from the sales';
    -- contribution: the rate on indicators 1 and 8 only
    ASSERT NOT EXISTS (
        SELECT 1 FROM dravo_fis.reinf_2050 r
        WHERE r.valor_contribuicao <> round(coalesce((SELECT sum(c.valor_receita_bruta)
                                                      FROM dravo_fis.reinf_2050_comercializacao c
                                                      WHERE c.id_reinf_2050 = r.id_reinf_2050
                                                        AND c.indicativo_comercializacao IN (1, 8)), 0) * 0.025, 2)),
        'R-2050 contribution is not 2.5% of indicators 1 and 8';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_2050 WHERE id_reinf_evento IS NULL) = 0, 'R-2050 row without event';
    ASSERT (SELECT count(DISTINCT id_reinf_evento) FROM dravo_fis.reinf_2050) = (SELECT count(*) FROM dravo_fis.reinf_2050),
        'one R-2050 event per row';
    ASSERT EXISTS (SELECT 1 FROM dravo_fis.reinf_2050_processo), 'a suspended sale gives a process row';

    -- the user edits one row and types another; re-running keeps both and their values
    SELECT min(id_reinf_2050) INTO linha FROM dravo_fis.reinf_2050;
    UPDATE dravo_fis.reinf_2050 SET valor_contribuicao = 1.23 WHERE id_reinf_2050 = linha;
    DELETE FROM dravo_fis.reinf_2050 WHERE id_reinf_2050 = (SELECT max(id_reinf_2050) FROM dravo_fis.reinf_2050);
    INSERT INTO dravo_fis.reinf_2050 (id_reinf_2050, id_reinf_apuracao, codigo_empresa, tipo_inscricao,
        valor_contribuicao, valor_contribuicao_gilrat, valor_contribuicao_senar)
    VALUES (nextval('dravo_fis.sq_reinf_2050'), ap, 3, 1, 10, 1, 2);
    CALL pkg_reinf_apuracao.gerareventor2050(ap);
    ASSERT (SELECT valor_contribuicao FROM dravo_fis.reinf_2050 WHERE id_reinf_2050 = linha) = 1.23,
        'the user''s edit was overwritten';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_2050 WHERE codigo_empresa = 3) = 1,
        'the establishment the user typed got a derived row as well';
    ASSERT (SELECT valor_contribuicao FROM dravo_fis.reinf_2050 WHERE codigo_empresa = 3) = 10,
        'the typed row was changed';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2050 WHERE id_reinf_evento IS NULL), 'typed row without event';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE id_reinf_apuracao = ap AND tipo_evento = 'R2050')
         = (SELECT count(*) FROM dravo_fis.reinf_2050), 'orphan R-2050 events';

    -- R-2055: one row and event per establishment and producer, sums of the invoices
    CALL pkg_reinf_apuracao.apurarproducaorural(ap);
    SELECT count(*) INTO n FROM (
        SELECT DISTINCT nt.codigo_empresa, nt.codigo_fornecedor FROM dravo_mat.nota_entrada nt
        JOIN dravo_mat.fornecedor f USING (codigo_fornecedor)
        WHERE f.produtor_rural = 1 AND nt.cancelada = 0 AND date_trunc('month', nt.data_emissao) = mes) x;
    ASSERT n > 0 AND (SELECT count(*) FROM dravo_fis.reinf_2055) = n, 'R-2055 rows per producer: ' || n;
    ASSERT (SELECT sum(valor_receita_bruta) FROM dravo_fis.reinf_2055_aquisicao)
         = (SELECT sum(nt.valor_total) FROM dravo_mat.nota_entrada nt JOIN dravo_mat.fornecedor f USING (codigo_fornecedor)
            WHERE f.produtor_rural = 1 AND nt.cancelada = 0 AND date_trunc('month', nt.data_emissao) = mes),
        'R-2055 gross value';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2055 r JOIN dravo_ven.entidade e ON e.cpf_cnpj = r.numero_inscricao
                       WHERE r.tipo_inscricao <> CASE e.tipo_entidade WHEN 'J' THEN 1 ELSE 2 END),
        'R-2055 inscription type: 1 CNPJ, 2 CPF';
    CALL pkg_reinf_apuracao.apurarproducaorural(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_2055) = n, 'R-2055 re-run doubled rows';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R2055') = n, 'R-2055 re-run doubled events';

    -- R-2060: activities, adjustments and the contribution on what remains
    CALL pkg_reinf_apuracao.gerareventor2060(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_2060_atividade) > 0, 'no CPRB activity';
    ASSERT NOT EXISTS (
        SELECT 1 FROM dravo_fis.reinf_2060_atividade a
        WHERE a.valor_contrib_receita_bruta <> round((a.valor_receita_atividade
              - coalesce((SELECT sum(valor_ajuste) FROM dravo_fis.reinf_2060_ajuste j
                          WHERE j.id_reinf_2060_atividade = a.id_reinf_2060_atividade AND j.tipo_ajuste = 0), 0))
              * 0.01, 2)), 'CPRB is 1% of revenue minus reductions';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2060_ajuste WHERE data_ajuste <> to_char(mes, 'YYYY-MM')),
        'adjustment month';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R2060')
         = (SELECT count(*) FROM dravo_fis.reinf_2060), 'one R-2060 event per row';
    -- an activity the user adds makes the establishment the user's
    INSERT INTO dravo_fis.reinf_2060_atividade (id_reinf_2060_atividade, id_reinf_2060, codigo_atividade_economica,
        valor_receita_atividade, valor_contrib_receita_bruta)
    VALUES (nextval('dravo_fis.sq_reinf_2060_atividade'), (SELECT min(id_reinf_2060) FROM dravo_fis.reinf_2060),
            '20000001', 1000, 45);
    CALL pkg_reinf_apuracao.gerareventor2060(ap);
    ASSERT EXISTS (SELECT 1 FROM dravo_fis.reinf_2060_atividade WHERE codigo_atividade_economica = '20000001'),
        'the activity the user added was lost';

    -- a contributor without payroll relief gets no derived R-2060
    DELETE FROM dravo_fis.reinf_2060 WHERE NOT alterado_usuario;
    UPDATE dravo_fis.reinf_apuracao SET indicativo_desoneracao_folha = 0 WHERE id_reinf_apuracao = ap;
    CALL pkg_reinf_apuracao.gerareventor2060(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_2060 WHERE NOT alterado_usuario) = 0, 'R-2060 without relief';
END
$$;
