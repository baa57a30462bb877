-- The demo accounting office: N client companies, each its own contributor (its own CNPJ root,
-- one establishment) with its own certificate, and one month of movement each, of varied size
-- and kinds: services taken with social-security retention (R-2010), legal persons' invoices
-- with IR and CSRF withheld (R-4020), and for some natural persons' services (R-4010). Company
-- 3 of the office also pays unidentified beneficiaries (R-4040): the demo tells the simulator
-- to refuse that kind, so that one company ends with a refused event. Company 2's certificate
-- has expired; company 4's ends within 30 days (it is sent, and the report warns). Runs after gerar.sql, whose registers (suppliers, natures, materials) it uses.
--
-- Deterministic like gerar.sql. Company k is codigo_empresa 1000 + k, CNPJ root 30000000 +
-- 1013 k. psql variables: empresas (N), tamanho (average service invoices per company), mes
-- (YYYY-MM), pasta_certificados (the folder of the companies' .pfx files, named by the CNPJ's
-- digits); the encrypted certificate password comes from REINF_DEMO_SENHA.

\set ON_ERROR_STOP 1
\getenv senha REINF_DEMO_SENHA

SELECT (:'empresas')::integer AS n_empresas, (:'tamanho')::integer AS tamanho_ok \gset
SELECT to_date(:'mes' || '-01', 'YYYY-MM-DD') AS inicio_mes \gset
SELECT (:'inicio_mes'::date + interval '1 month - 1 day')::date AS fim_mes,
       (extract(year FROM :'inicio_mes'::date) * 12 + extract(month FROM :'inicio_mes'::date))::bigint AS chave_mes
\gset

CREATE FUNCTION pg_temp.h(t text) RETURNS bigint LANGUAGE sql IMMUTABLE
AS $$ SELECT ('x' || substr(md5(t), 1, 15))::bit(60)::bigint $$;
CREATE FUNCTION pg_temp.u(t text) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT pg_temp.h(t)::numeric / 1152921504606846976 $$;
CREATE FUNCTION pg_temp.cnpj(raiz text, filial integer) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT dravo.formata_cnpj(raiz || lpad(filial::text, 4, '0')
                                 || dravo.cnpj_digitos(raiz || lpad(filial::text, 4, '0'))) $$;
-- First key of company k's documents of the month (notes, payments).
CREATE FUNCTION pg_temp.base(k integer, chave bigint) RETURNS bigint LANGUAGE sql IMMUTABLE
AS $$ SELECT 1000000000000000 + k::bigint * 10000000000 + chave * 100000 $$;

SELECT count(*) AS n_forn_pj FROM dravo_mat.fornecedor WHERE codigo_fornecedor < 100000 \gset
SELECT count(*) AS n_forn_pf FROM dravo_mat.fornecedor WHERE codigo_fornecedor BETWEEN 100001 AND 199999 \gset

CREATE TEMP TABLE demo_empresa ON COMMIT DROP AS
SELECT k, 1000 + k AS codigo,
       lpad((30000000 + 1013 * k)::text, 8, '0') AS raiz,
       (ARRAY['Comércio', 'Indústria', 'Transportes', 'Construtora', 'Serviços', 'Distribuidora',
              'Agropecuária', 'Laboratório'])[1 + pg_temp.h('ramo ' || k) % 8]
       || ' ' || (ARRAY['Andrade', 'Barbosa', 'Cardoso', 'Duarte', 'Esteves', 'Ferraz', 'Gouveia',
                        'Henriques', 'Igarashi', 'Junqueira'])[1 + pg_temp.h('nome ' || k) % 10]
       || ' ' || k || ' Ltda' AS razao,
       (ARRAY['SP', 'RJ', 'PR', 'GO', 'MS', 'MG'])[1 + pg_temp.h('uf ' || k) % 6] AS uf,
       1 + (pg_temp.h('uf ' || k) % 6)::integer AS cidade,
       -- Varied sizes: from half to one and a half times the average.
       greatest(1, round(:tamanho_ok * (0.5 + pg_temp.u(:'mes' || ' tamanho ' || k))))::integer AS n_servicos,
       CASE WHEN k % 3 = 0 THEN 0 ELSE greatest(1, :tamanho_ok / 20) END AS n_pf
FROM generate_series(1, :n_empresas) k;

INSERT INTO dravo_fis.empresa (codigo_empresa, razao_social, fantasia, cgc, inscricao_estadual, uf, id_cidade)
SELECT codigo, razao, split_part(razao, ' ', 1) || ' ' || k, pg_temp.cnpj(raiz, 1), NULL, uf, cidade
FROM demo_empresa
ON CONFLICT (codigo_empresa) DO UPDATE SET razao_social = EXCLUDED.razao_social, cgc = EXCLUDED.cgc, ativa = 1;
INSERT INTO dravo_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial, codigo_filial, coligada)
SELECT codigo, codigo, codigo, 1, 0 FROM demo_empresa
ON CONFLICT DO NOTHING;
INSERT INTO dravo.empresa_usuario (usuario, codigo_empresa)
SELECT current_user, codigo FROM demo_empresa
ON CONFLICT DO NOTHING;
-- Each company's own certificate, with the one password of the demo certificates.
INSERT INTO dravo_nfe.parametros (codigo_empresa, caminho_certificado, senha_certificado)
SELECT codigo, :'pasta_certificados' || '/' || dravo.so_numero(pg_temp.cnpj(raiz, 1)) || '.pfx',
       nullif(:'senha', '')
FROM demo_empresa
ON CONFLICT (codigo_empresa) DO UPDATE
SET caminho_certificado = EXCLUDED.caminho_certificado, senha_certificado = EXCLUDED.senha_certificado;

---------------------------------------------------------------------- the month, anew
DELETE FROM dravo_fis.reinf_escritorio_trabalho
WHERE codigo_empresa IN (SELECT codigo FROM demo_empresa) AND competencia = :'inicio_mes'::date;
DELETE FROM dravo_fis.reinf_apuracao
WHERE codigo_empresa IN (SELECT codigo FROM demo_empresa)
  AND data_inicial >= :'inicio_mes'::date AND data_inicial <= :'fim_mes'::date;
DELETE FROM dravo_fis.reinf_servicos_tomados s USING dravo_mat.item_entrada i, demo_empresa d
WHERE i.sequencial_item_entrada = s.sequencial_item_entrada
  AND i.sequencial_nota_entrada BETWEEN pg_temp.base(d.k, :chave_mes) AND pg_temp.base(d.k, :chave_mes) + 99999;
DELETE FROM dravo_fis.reinf_4010 r USING demo_empresa d
WHERE r.sequencial_nota_entrada BETWEEN pg_temp.base(d.k, :chave_mes) AND pg_temp.base(d.k, :chave_mes) + 99999;
DELETE FROM dravo_fis.reinf_4020 r USING demo_empresa d
WHERE r.sequencial_nota_entrada BETWEEN pg_temp.base(d.k, :chave_mes) AND pg_temp.base(d.k, :chave_mes) + 99999;
DELETE FROM dravo_fis.reinf_4040 r USING demo_empresa d
WHERE r.id_pagamento BETWEEN pg_temp.base(d.k, :chave_mes) AND pg_temp.base(d.k, :chave_mes) + 99999;
DELETE FROM dravo_mat.nota_entrada n USING demo_empresa d
WHERE n.sequencial_nota_entrada BETWEEN pg_temp.base(d.k, :chave_mes) AND pg_temp.base(d.k, :chave_mes) + 99999;
DELETE FROM dravo_fin.pagamento_nao_identificado p USING demo_empresa d
WHERE p.id_pagamento BETWEEN pg_temp.base(d.k, :chave_mes) AND pg_temp.base(d.k, :chave_mes) + 99999;

CREATE TEMP TABLE demo_nota ON COMMIT DROP AS
SELECT pg_temp.base(d.k, :chave_mes) + n AS seq, d.k, d.codigo AS empresa, n, x.tipo, x.fornecedor,
       x.itens,
       (:'inicio_mes'::date + (pg_temp.h(:'mes' || ' dia ' || d.k || '.' || n) % (:'fim_mes'::date - :'inicio_mes'::date + 1))::integer) AS emissao
FROM demo_empresa d
CROSS JOIN LATERAL (
    SELECT n, 'S' AS tipo, 1 + (pg_temp.h(:'mes' || ' forn ' || d.k || '.' || n) % :n_forn_pj)::integer AS fornecedor,
           1 + (pg_temp.h(:'mes' || ' itens ' || d.k || '.' || n) % 4)::integer AS itens
    FROM generate_series(1, d.n_servicos) n
    UNION ALL
    SELECT d.n_servicos + n, 'F', 100001 + (pg_temp.h(:'mes' || ' pf ' || d.k || '.' || n) % :n_forn_pf)::integer, 1
    FROM generate_series(1, d.n_pf) n
) x;

CREATE TEMP TABLE demo_item ON COMMIT DROP AS
SELECT d.seq * 100 + i AS seq_item, d.seq, d.k, d.n, d.tipo, i AS item,
       CASE d.tipo WHEN 'S' THEN 1001 + (pg_temp.h(:'mes' || ' mat ' || d.k || '.' || d.n || '.' || i) % 8)::integer
                   ELSE 2006 END AS material,
       round((200 + pg_temp.u(:'mes' || ' valor ' || d.k || '.' || d.n || '.' || i) * 19800)::numeric, 2) AS valor,
       CASE WHEN d.tipo = 'S' AND pg_temp.h(:'mes' || ' ret ' || d.k || '.' || d.n || '.' || i) % 10 < 7 THEN 1 ELSE 0 END AS retem
FROM demo_nota d, generate_series(1, d.itens) i;

INSERT INTO dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,
    sequencial_categoria_entrada, especie, serie, nota_entrada, data_emissao, data_entrada, valor_total, cancelada)
SELECT d.seq, d.empresa, d.fornecedor, CASE d.tipo WHEN 'S' THEN 1 ELSE 3 END,
       CASE d.tipo WHEN 'F' THEN 'RPA' ELSE 'NFS' END, '1',
       d.seq - 1000000000000000, d.emissao, least(d.emissao + 1, :'fim_mes'::date), t.total, 0
FROM demo_nota d
JOIN (SELECT seq, sum(valor) AS total FROM demo_item GROUP BY seq) t ON t.seq = d.seq;

INSERT INTO dravo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, item, codigo_material,
    quantidade, valor_total, prev_possui_contribuicao, codigo_tipo_servico, prev_base_calculo, prev_aliquota,
    prev_retencao_principal, prev_retencao_subcontratado, prev_retencao_adicional)
SELECT i.seq_item, i.seq, i.item, i.material, 1, i.valor, i.retem,
       CASE WHEN i.retem = 1 THEN m.codigo_tipo_servico END,
       CASE WHEN i.retem = 1 THEN i.valor END,
       CASE WHEN i.retem = 1 THEN 11 END,
       CASE WHEN i.retem = 1 THEN round(i.valor * 0.11, 2) END,
       0,
       CASE WHEN i.retem = 1 THEN 0 END
FROM demo_item i JOIN dravo_mat.material m ON m.codigo_material = i.material;

-- Half of the legal persons' invoices bear IR and CSRF; natural persons' services bear IR.
INSERT INTO dravo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
    codigo_tipo_imposto, codigo_natureza_rendimento, base_calculo, aliquota, imposto_creditado)
SELECT n.seq * 10 + t.tipo, n.seq, t.tipo, f.codigo_natureza_rendimento, nt.valor_total, t.aliquota,
       round(nt.valor_total * t.aliquota / 100, 2)
FROM demo_nota n
JOIN dravo_mat.nota_entrada nt ON nt.sequencial_nota_entrada = n.seq
JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = n.fornecedor
CROSS JOIN LATERAL (VALUES (1, CASE WHEN f.codigo_natureza_rendimento = 15001 THEN 1.0 ELSE 1.5 END),
                           (2, 4.65)) t (tipo, aliquota)
WHERE n.tipo = 'S' AND pg_temp.h(:'mes' || ' irpj ' || n.seq) % 2 = 0
  AND (t.tipo = 2 OR f.codigo_natureza_rendimento <> 17001);
INSERT INTO dravo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
    codigo_tipo_imposto, codigo_natureza_rendimento, base_calculo, aliquota, imposto_creditado)
SELECT n.seq * 10 + 4, n.seq, 4, 10002, nt.valor_total, 15, round(greatest(nt.valor_total * 0.15 - 381.44, 0), 2)
FROM demo_nota n JOIN dravo_mat.nota_entrada nt ON nt.sequencial_nota_entrada = n.seq
WHERE n.tipo = 'F';

-- Office company 3 pays unidentified beneficiaries (R-4040).
INSERT INTO dravo_fin.pagamento_nao_identificado (id_pagamento, codigo_empresa, data_pagamento, descricao,
    codigo_natureza_rendimento, valor_liquido, valor_base_ir, valor_ir, data_escrituracao)
SELECT pg_temp.base(d.k, :chave_mes) + 90000 + n, d.codigo, :'inicio_mes'::date + (n * 3) % 28,
       'Pagamento sem identificação do beneficiário nº ' || n, 19001, x.liquido,
       round(x.liquido / 0.65, 2), round(x.liquido / 0.65, 2) - x.liquido, NULL
FROM demo_empresa d CROSS JOIN generate_series(1, 2) n
CROSS JOIN LATERAL (SELECT round((500 + pg_temp.u(:'mes' || ' pni ' || d.k || '.' || n) * 9500)::numeric, 2) AS liquido) x
WHERE d.k = 3;

-- The open assessment of the month of every office company.
INSERT INTO dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial, situacao, ambiente,
    classificacao_tributaria, indicativo_escrituracao_ecd, indicativo_desoneracao_folha,
    possui_acordo_isencao_multa, situacao_pessoa_juridica, contato_nome, contato_cpf,
    contato_tel_fixo, contato_tel_celular, contato_email, validade_inicial_contribuinte,
    id_resonsavel_bloco_4000)
SELECT nextval('dravo_fis.sq_reinf_apuracao'), d.codigo, :'inicio_mes'::date, 'AB', 1, '99', 1, 0, 0, 0,
       'Marcos Responsável', r.contato_cpf, '1133334444', '11999998888',
       'fiscal' || d.k || '@escritorio-demo.com.br', :'inicio_mes'::date, 500001
FROM demo_empresa d
CROSS JOIN (SELECT contato_cpf FROM dravo_fis.reinf_apuracao WHERE codigo_empresa = 1
            ORDER BY data_inicial DESC LIMIT 1) r
ORDER BY d.k;

ANALYZE dravo_mat.nota_entrada;
ANALYZE dravo_mat.item_entrada;
ANALYZE dravo_mat.tributacao_entrada;
