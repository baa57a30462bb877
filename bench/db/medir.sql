-- Times the R-2010 and R-4020 derivations on the loaded month against two plain
-- INSERT ... SELECT of the same source rows, in the same run: into the routine's own target
-- table (same keys, foreign keys and indexes: the cost of writing those rows at all) and into
-- a bare table without constraints. The setting bench.medida names the one measure to take
-- (2010_rotina, 2010_copia_destino, 2010_copia_livre and the same for 4020); run.sh runs each
-- in a transaction of its own that it rolls back, repeats them and keeps the medians.
\set ON_ERROR_STOP 1
CREATE TEMP TABLE tempo (medida text, ms numeric, linhas bigint);
CREATE TEMP TABLE copia_itens (id_reinf_apuracao bigint, id_reinf_evento bigint,
                               sequencial_item_entrada bigint);
CREATE TEMP TABLE copia_impostos (id_reinf_apuracao bigint, sequencial_nota_entrada bigint,
    codigo_tipo_imposto integer, codigo_natureza_rendimento integer, base numeric(15,2),
    valor numeric(15,2));

DO $$
DECLARE
    ap bigint := (SELECT id_reinf_apuracao FROM dravo_fis.reinf_apuracao
                  WHERE codigo_empresa = 1 ORDER BY data_inicial DESC LIMIT 1);
    mes date := (SELECT data_inicial FROM dravo_fis.reinf_apuracao WHERE id_reinf_apuracao = ap);
    t0 timestamptz;
    ev bigint;
    n bigint;
    medida text := current_setting('bench.medida');
BEGIN
    IF medida = '2010_copia_livre' THEN
    t0 := clock_timestamp();
    INSERT INTO copia_itens
    SELECT ap, 0, i.sequencial_item_entrada
    FROM dravo_mat.item_entrada i
    JOIN dravo_mat.nota_entrada nt ON nt.sequencial_nota_entrada = i.sequencial_nota_entrada
    WHERE nt.data_emissao >= mes AND nt.data_emissao < (mes + interval '1 month')::date
      AND nt.codigo_empresa IN (1, 2, 3);
    GET DIAGNOSTICS n = ROW_COUNT;
    INSERT INTO tempo VALUES ('2010_copia_livre', extract(epoch FROM clock_timestamp() - t0) * 1000, n);
    END IF;

    IF medida = '2010_copia_destino' THEN
    ev := pkg_reinf_apuracao.novo_evento(ap, 'R2010', 'bench');
    t0 := clock_timestamp();
    INSERT INTO dravo_fis.reinf_servicos_tomados (id_reinf_apuracao, id_reinf_evento, sequencial_item_entrada)
    SELECT ap, ev, i.sequencial_item_entrada
    FROM dravo_mat.item_entrada i
    JOIN dravo_mat.nota_entrada nt ON nt.sequencial_nota_entrada = i.sequencial_nota_entrada
    WHERE nt.data_emissao >= mes AND nt.data_emissao < (mes + interval '1 month')::date
      AND nt.codigo_empresa IN (1, 2, 3);
    GET DIAGNOSTICS n = ROW_COUNT;
    INSERT INTO tempo VALUES ('2010_copia_destino', extract(epoch FROM clock_timestamp() - t0) * 1000, n);
    END IF;

    IF medida = '2010_rotina' THEN
    t0 := clock_timestamp();
    CALL pkg_reinf_apuracao.apurarservicostomados(ap);
    INSERT INTO tempo VALUES ('2010_rotina', extract(epoch FROM clock_timestamp() - t0) * 1000,
        (SELECT count(*) FROM dravo_fis.reinf_servicos_tomados WHERE id_reinf_apuracao = ap));
    END IF;

    IF medida = '4020_copia_livre' THEN
    t0 := clock_timestamp();
    INSERT INTO copia_impostos
    SELECT ap, te.sequencial_nota_entrada, te.codigo_tipo_imposto, te.codigo_natureza_rendimento,
           te.base_calculo, te.imposto_creditado
    FROM dravo_mat.tributacao_entrada te
    JOIN dravo_mat.nota_entrada nt ON nt.sequencial_nota_entrada = te.sequencial_nota_entrada
    WHERE nt.data_entrada >= mes AND nt.data_entrada < (mes + interval '1 month')::date
      AND nt.codigo_empresa IN (1, 2, 3);
    GET DIAGNOSTICS n = ROW_COUNT;
    INSERT INTO tempo VALUES ('4020_copia_livre', extract(epoch FROM clock_timestamp() - t0) * 1000, n);
    END IF;

    IF medida = '4020_copia_destino' THEN
    ev := pkg_reinf_apuracao.novo_evento(ap, 'R4020', 'bench');
    t0 := clock_timestamp();
    INSERT INTO dravo_fis.reinf_4020 (id_reinf_apuracao, id_reinf_evento, codigo_empresa, codigo_tipo_imposto,
        sequencial_nota_entrada, data, codigo_fornecedor, codigo_natureza_rendimento, valor_bruto, base_ir,
        valor_ir, alterado_usuario)
    SELECT ap, ev, nt.codigo_empresa, te.codigo_tipo_imposto, te.sequencial_nota_entrada, nt.data_entrada,
           nt.codigo_fornecedor, te.codigo_natureza_rendimento, nt.valor_total, te.base_calculo,
           te.imposto_creditado, false
    FROM dravo_mat.tributacao_entrada te
    JOIN dravo_mat.nota_entrada nt ON nt.sequencial_nota_entrada = te.sequencial_nota_entrada
    WHERE nt.data_entrada >= mes AND nt.data_entrada < (mes + interval '1 month')::date
      AND nt.codigo_empresa IN (1, 2, 3);
    GET DIAGNOSTICS n = ROW_COUNT;
    INSERT INTO tempo VALUES ('4020_copia_destino', extract(epoch FROM clock_timestamp() - t0) * 1000, n);
    END IF;

    IF medida = '4020_rotina' THEN
    t0 := clock_timestamp();
    CALL pkg_reinf_apuracao.apurarcreditopessoajuridica(ap);
    INSERT INTO tempo VALUES ('4020_rotina', extract(epoch FROM clock_timestamp() - t0) * 1000,
        (SELECT count(*) FROM dravo_fis.reinf_4020 WHERE id_reinf_apuracao = ap));
    END IF;
END
$$;

SELECT medida, round(ms, 1), linhas FROM tempo;
