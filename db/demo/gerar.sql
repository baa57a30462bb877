-- Demo ERP month: a contributor with a head office and two branches (one CNPJ root), its
-- suppliers, producers, customers and paying sources, and one month of movement: service
-- invoices with social-security retention (some under suspension processes), purchases from
-- rural producers, invoices of natural and legal persons with income tax and CSRF withheld,
-- sales of rural production and of activities under the CPRB, payments to unidentified
-- beneficiaries and receipts with retention. Plus the open assessment of the month.
--
-- Deterministic: every "random" choice is a hash of fixed texts (no random()), so the same
-- month and scale always give the same rows. Registers keep fixed keys and are inserted only
-- when missing; the month's movement (and the demo assessments of that month) are replaced.
--
-- psql variables: escala (1 = a small company; 100 = about 100 000 purchase items),
-- mes (YYYY-MM), caminho_certificado, cnpj_alfanumerico (1: the contributor's CNPJ root is the
-- alphanumeric 12.ABC.345, else 12.345.678); the certificate password, encrypted (reinf-xml
-- cifrar-senha), comes from the environment variable REINF_DEMO_SENHA (empty: none).

\set ON_ERROR_STOP 1
\getenv senha REINF_DEMO_SENHA

SELECT (:'escala')::integer AS escala_ok \gset
\if :{?cnpj_alfanumerico}
\else
\set cnpj_alfanumerico 0
\endif
SELECT CASE WHEN :'cnpj_alfanumerico' = '1' THEN '12ABC345' ELSE '12345678' END AS raiz_demo \gset
SELECT to_date(:'mes' || '-01', 'YYYY-MM-DD') AS inicio_mes \gset
SELECT (:'inicio_mes'::date + interval '1 month - 1 day')::date AS fim_mes,
       (extract(year FROM :'inicio_mes'::date) * 12 + extract(month FROM :'inicio_mes'::date))::bigint AS chave_mes
\gset

-- Pseudo-random helpers: a 60-bit hash of a text, a fraction in [0, 1), an integer in [a, b].
CREATE FUNCTION pg_temp.h(t text) RETURNS bigint LANGUAGE sql IMMUTABLE
AS $$ SELECT ('x' || substr(md5(t), 1, 15))::bit(60)::bigint $$;
CREATE FUNCTION pg_temp.u(t text) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT pg_temp.h(t)::numeric / 1152921504606846976 $$;
CREATE FUNCTION pg_temp.entre(t text, a integer, b integer) RETURNS integer LANGUAGE sql IMMUTABLE
AS $$ SELECT a + (pg_temp.h(t) % (b - a + 1))::integer $$;
-- A valid CNPJ of a root (8 characters) and an establishment number, formatted.
CREATE FUNCTION pg_temp.cnpj(raiz text, filial integer) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT dravo.formata_cnpj(raiz || lpad(filial::text, 4, '0')
                                 || dravo.cnpj_digitos(raiz || lpad(filial::text, 4, '0'))) $$;
-- A valid CPF from 9 digits, formatted.
CREATE FUNCTION pg_temp.cpf(base text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT dravo.formata_cnpj(base || dravo.cpf_digitos(base)) $$;
CREATE FUNCTION pg_temp.digitos(t text, n integer) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT lpad((pg_temp.h(t) % (10::numeric ^ n)::bigint)::text, n, '0') $$;

-- Sizes of the registers (fixed keys; a larger scale adds to what a smaller one made).
SELECT 20 + 10 * :escala_ok AS n_forn_pj, 5 + 2 * :escala_ok AS n_forn_pf,
       5 + 2 * :escala_ok AS n_produtores, 10 + 5 * :escala_ok AS n_clientes,
       5 + :escala_ok AS n_fontes
\gset

---------------------------------------------------------------------------- registers
INSERT INTO dravo_fin.cidade (id_cidade, nome, uf, codigo_municipio_ibge) VALUES
(1, 'São Paulo', 'SP', 3550308), (2, 'Rio de Janeiro', 'RJ', 3304557),
(3, 'Curitiba', 'PR', 4106902), (4, 'Goiânia', 'GO', 5208707),
(5, 'Campo Grande', 'MS', 5002704), (6, 'Belo Horizonte', 'MG', 3106200)
ON CONFLICT DO NOTHING;

INSERT INTO dravo_fis.pais (id_pais, nome, codigo_siscomex) VALUES
(1, 'Brasil', 105), (2, 'Estados Unidos', 249), (3, 'Argentina', 63), (4, 'Alemanha', 23)
ON CONFLICT DO NOTHING;

-- The contributor: head office (company 1) and two branches of the CNPJ root 12.345.678 (or
-- 12.ABC.345 for the alphanumeric demo; a load switches the companies to the chosen root).
INSERT INTO dravo_fis.empresa (codigo_empresa, razao_social, fantasia, cgc, inscricao_estadual, uf, id_cidade)
VALUES
(1, 'Agroindústria Demonstração Ltda', 'Agro Demo', pg_temp.cnpj(:'raiz_demo', 1), '110042490114', 'SP', 1),
(2, 'Agroindústria Demonstração Ltda - Filial Goiânia', 'Agro Demo GO', pg_temp.cnpj(:'raiz_demo', 2), '104312345', 'GO', 4),
(3, 'Agroindústria Demonstração Ltda - Filial Campo Grande', 'Agro Demo MS', pg_temp.cnpj(:'raiz_demo', 3), '283456789', 'MS', 5)
ON CONFLICT (codigo_empresa) DO UPDATE SET cgc = EXCLUDED.cgc;
INSERT INTO dravo_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial, codigo_filial, coligada) VALUES
(1, 1, 1, 1, 0), (2, 1, 2, 2, 0), (3, 1, 3, 3, 0)
ON CONFLICT DO NOTHING;

INSERT INTO dravo_fis.parametro_producao_rural (codigo_empresa, aliquota_cp, aliquota_gilrat, aliquota_senar)
VALUES (1, 2.5, 0.1, 0.25)
ON CONFLICT DO NOTHING;

-- Certificate parameters of company 1: path, and the password as the loader encrypted it under
-- the installation's key (the password itself never reaches the database).
INSERT INTO dravo_nfe.parametros (codigo_empresa, caminho_certificado, senha_certificado)
VALUES (1, :'caminho_certificado', nullif(:'senha', ''))
ON CONFLICT (codigo_empresa) DO UPDATE
SET caminho_certificado = EXCLUDED.caminho_certificado, senha_certificado = EXCLUDED.senha_certificado;

INSERT INTO dravo.empresa_usuario (usuario, codigo_empresa)
SELECT current_user, codigo_empresa FROM dravo_fis.empresa WHERE codigo_empresa IN (1, 2, 3)
ON CONFLICT DO NOTHING;

INSERT INTO dravo_fis.tipo_imposto (codigo_tipo_imposto, descricao, codigo_receita, retencao_fonte) VALUES
(1, 'IRRF - Imposto de Renda Retido na Fonte', '1708', 1),
(2, 'CSRF - CSLL/COFINS/PIS-PASEP retenção agregada', '5952', 1),
(3, 'ICMS', NULL, 0),
(4, 'IRRF - Rendimentos do trabalho sem vínculo', '0588', 1)
ON CONFLICT DO NOTHING;

-- Natures of income (codes of table 01 of EFD-Reinf used by the demo).
INSERT INTO dravo_fis.natureza_rendimentos (codigo_natureza_rendimento, descricao, observacao, grupo,
    tributo, declarante, decimo_terceiro, fci, ativa) VALUES
(10002, 'Rendimento do trabalho sem vínculo empregatício', NULL, 10, 'IR', 'PF', 'N', 'N', 1),
(12052, 'Rendimentos com data de escrituração contábil', NULL, 12, 'IR', 'A', 'N', 'N', 1),
(15001, 'Importâncias pagas a pessoas jurídicas por serviços de limpeza, conservação, segurança, vigilância e locação de mão de obra', NULL, 15, 'IR, CSLL, Cofins, PP', 'PJ', 'N', 'N', 1),
(15003, 'Remuneração de serviços profissionais prestados por pessoa jurídica', NULL, 15, 'IR, Agreg', 'PJ', 'N', 'N', 1),
(17001, 'Serviços de manutenção de bens imóveis, instalações, máquinas e equipamentos', NULL, 17, 'Agreg', 'PJ', 'N', 'N', 1),
(19001, 'Pagamento a beneficiário não identificado', NULL, 19, 'IR', 'A', 'N', 'N', 1),
(20001, 'Rendimentos de serviços prestados a órgãos públicos com retenção no recebimento', NULL, 20, 'IR', 'PJ', 'N', 'N', 1),
(20002, 'Rendimentos recebidos de pessoas jurídicas com retenção no recebimento', NULL, 20, 'IR', 'PJ', 'N', 'N', 1)
ON CONFLICT DO NOTHING;
INSERT INTO dravo_fis.natureza_rendimentos_impostos (codigo_natureza_rendimento, codigo_tipo_imposto) VALUES
(10002, 4), (12052, 1), (15001, 1), (15001, 2), (15003, 1), (15003, 2), (17001, 2), (19001, 1),
(20001, 1), (20002, 1)
ON CONFLICT DO NOTHING;

INSERT INTO dravo_fis.atividade_cprb (codigo_atividade, descricao, aliquota) VALUES
('10000001', 'Fabricação de produtos alimentícios (NCM 0210.1)', 1.0000),
('10000002', 'Abate e fabricação de produtos de carne', 1.0000),
('20000001', 'Serviços de tecnologia da informação', 4.5000)
ON CONFLICT DO NOTHING;
-- Their rates by period: the full rate, then the yearly reduction of the law.
CALL pkg_reinf_apuracao.aplicar_reducao_cprb('10000001');
CALL pkg_reinf_apuracao.aplicar_reducao_cprb('10000002');
CALL pkg_reinf_apuracao.aplicar_reducao_cprb('20000001');

INSERT INTO dravo_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao) VALUES
(1, 'Serviços tomados'), (2, 'Compra de produção rural'), (3, 'Serviços de pessoa física')
ON CONFLICT DO NOTHING;

-- Materials: services of the published service classification, and products.
INSERT INTO dravo_mat.material (codigo_material, descricao, tipo, codigo_tipo_servico)
SELECT 1000 + s.n, s.descricao, 'S', s.servico
FROM (VALUES (1, 'Serviço de limpeza e conservação', 100000001),
             (2, 'Serviço de vigilância', 100000002),
             (3, 'Obra de construção civil', 100000003),
             (4, 'Serviço de colheita', 100000004),
             (5, 'Manutenção de máquinas', 100000020),
             (6, 'Transporte de funcionários', 100000024),
             (7, 'Portaria e recepção', 100000025),
             (8, 'Trabalho temporário', 100000031)) s (n, descricao, servico)
ON CONFLICT DO NOTHING;
INSERT INTO dravo_mat.material (codigo_material, descricao, tipo) VALUES
(2001, 'Material de escritório', 'P'), (2002, 'Peças de reposição', 'P'),
(2003, 'Bovinos para abate', 'P'), (2004, 'Soja em grãos', 'P'),
(2005, 'Carne bovina congelada', 'P'), (2006, 'Consultoria', 'S')
ON CONFLICT DO NOTHING;

-- Entities: legal-person suppliers (1..), natural-person suppliers (100000..), rural
-- producers (200000..), customers (300000..), paying sources (400000..), employees (500000..).
INSERT INTO dravo_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, cpf_cnpj, uf, id_cidade, id_pais)
SELECT k, k, 'Prestadora de Serviços ' || k || ' Ltda', 'Prestadora ' || k, 'J',
       pg_temp.cnpj(lpad((10000000 + pg_temp.h('raiz pj ' || k) % 89999999)::text, 8, '0'), 1),
       (ARRAY['SP', 'RJ', 'PR', 'GO', 'MS', 'MG'])[1 + pg_temp.h('uf pj ' || k) % 6], 1 + pg_temp.h('uf pj ' || k) % 6, 1
FROM generate_series(1, :n_forn_pj) k
ON CONFLICT DO NOTHING;

INSERT INTO dravo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf, id_cidade, id_pais)
SELECT 100000 + k, 100000 + k,
       (ARRAY['Ana', 'Bruno', 'Carla', 'Diego', 'Elaine', 'Fábio', 'Gisele', 'Hugo'])[1 + pg_temp.h('nome pf ' || k) % 8]
       || ' ' || (ARRAY['Souza', 'Lima', 'Pereira', 'Oliveira', 'Costa', 'Almeida'])[1 + pg_temp.h('sobrenome pf ' || k) % 6]
       || ' ' || k,
       'F', pg_temp.cpf(pg_temp.digitos('cpf pf ' || k, 9)),
       CASE WHEN k % 9 = 0 THEN 'EX' ELSE 'SP' END,
       CASE WHEN k % 9 = 0 THEN NULL ELSE 1 END,
       CASE WHEN k % 9 = 0 THEN 2 ELSE 1 END
FROM generate_series(1, :n_forn_pf) k
ON CONFLICT DO NOTHING;

INSERT INTO dravo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf, id_cidade, id_pais)
SELECT 200000 + k, 200000 + k,
       CASE WHEN k % 4 = 0 THEN 'Fazenda Reunidas ' || k || ' S.A.' ELSE 'Produtor Rural ' || k END,
       CASE WHEN k % 4 = 0 THEN 'J' ELSE 'F' END,
       CASE WHEN k % 4 = 0
            THEN pg_temp.cnpj(lpad((10000000 + pg_temp.h('raiz prod ' || k) % 89999999)::text, 8, '0'), 1)
            ELSE pg_temp.cpf(pg_temp.digitos('cpf prod ' || k, 9)) END,
       (ARRAY['GO', 'MS', 'MG'])[1 + k % 3], (ARRAY[4, 5, 6])[1 + k % 3], 1
FROM generate_series(1, :n_produtores) k
ON CONFLICT DO NOTHING;

INSERT INTO dravo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf, id_cidade, id_pais)
SELECT 300000 + k, 300000 + k, 'Cliente ' || k || ' Comércio de Alimentos Ltda', 'J',
       pg_temp.cnpj(lpad((10000000 + pg_temp.h('raiz cli ' || k) % 89999999)::text, 8, '0'), 1),
       'SP', 1, 1
FROM generate_series(1, :n_clientes) k
ON CONFLICT DO NOTHING;

INSERT INTO dravo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf, id_cidade, id_pais, ativa)
SELECT 400000 + k, 400000 + k, 'Fonte Pagadora ' || k || ' S.A.', 'J',
       pg_temp.cnpj(lpad((10000000 + pg_temp.h('raiz fonte ' || k) % 89999999)::text, 8, '0'), 1),
       'RJ', 2, 1, 1
FROM generate_series(1, :n_fontes) k
ON CONFLICT DO NOTHING;

INSERT INTO dravo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf, id_cidade, id_pais)
SELECT 500000 + k, 500000 + k,
       (ARRAY['Marcos', 'Paula', 'Renata', 'Sérgio', 'Tânia'])[k] || ' Responsável', 'F',
       pg_temp.cpf(pg_temp.digitos('cpf func ' || k, 9)), 'SP', 1, 1
FROM generate_series(1, 5) k
ON CONFLICT DO NOTHING;
INSERT INTO dravo_rh.funcionario (id_funcionario, id_entidade, codigo_empresa, matricula, situacao)
SELECT k, 500000 + k, 1, 1000 + k, CASE WHEN k = 5 THEN 'D' ELSE 'A' END
FROM generate_series(1, 5) k
ON CONFLICT DO NOTHING;

INSERT INTO dravo_pec.pecuarista (id_pecuarista, id_entidade, nirf)
SELECT k, 200000 + k, pg_temp.digitos('nirf ' || k, 8)
FROM generate_series(1, :n_produtores) k
ON CONFLICT DO NOTHING;

-- Suppliers: one per legal or natural person supplier and per producer.
INSERT INTO dravo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc,
    previdencia_sobre_receita_bru, produtor_rural, codigo_natureza_rendimento)
SELECT e.id_entidade, e.id_entidade, e.nome, e.cpf_cnpj,
       CASE WHEN e.id_entidade < 100000 AND pg_temp.h('cprb ' || e.id_entidade) % 5 = 0 THEN 1 ELSE 0 END,
       CASE WHEN e.id_entidade BETWEEN 200000 AND 299999 THEN 1 ELSE 0 END,
       CASE WHEN e.id_entidade < 100000 THEN (ARRAY[15001, 15003, 17001])[1 + pg_temp.h('nat ' || e.id_entidade) % 3]
            WHEN e.id_entidade < 200000 THEN 10002 END
FROM dravo_ven.entidade e
WHERE e.id_entidade < 300000
ON CONFLICT DO NOTHING;

-- Judicial and administrative processes with their suspensions.
INSERT INTO dravo_fis.reinf_processo (id_reinf_processo, numero_processo, codigo_tipo_processo,
    codigo_autoria_da_acao, inicio_validade, fim_validade, uf_vara, codigo_municipio, id_vara, data_alteracao)
VALUES
(1, '50012345620214036100', 2, 1, DATE '2021-06-01', NULL, 'SP', 1, '0001', TIMESTAMP '2021-06-15 10:00'),
(2, '10880723456202011', 1, 1, DATE '2020-03-01', NULL, NULL, NULL, NULL, TIMESTAMP '2020-03-10 09:00'),
(3, '00098765420224025100', 2, 1, DATE '2022-01-01', NULL, 'RJ', 2, '0102', TIMESTAMP '2022-01-20 14:30')
ON CONFLICT DO NOTHING;
INSERT INTO dravo_fis.reinf_processo_suspensao (id_reinf_processo_suspensao, id_reinf_processo,
    codigo_suspensao, codigo_indicativo_suspensao, data_decisao, codigo_indicativo_deposito, data_alteracao)
VALUES
(1, 1, '1', 1, DATE '2021-06-10', 'N', TIMESTAMP '2021-06-15 10:00'),
(2, 2, '1', 3, DATE '2020-03-05', 'S', TIMESTAMP '2020-03-10 09:00'),
(3, 3, '1', 92, DATE '2022-01-15', 'N', TIMESTAMP '2022-01-20 14:30'),
(4, 3, '2', 5, DATE '2022-01-15', 'N', TIMESTAMP '2022-01-20 14:30')
ON CONFLICT DO NOTHING;

----------------------------------------------------------------------- the month, anew
DELETE FROM dravo_fis.reinf_apuracao
WHERE codigo_empresa IN (1, 2, 3) AND data_inicial >= :'inicio_mes'::date AND data_inicial <= :'fim_mes'::date;
-- Rows of other assessments that took this month's documents (none in a pure demo base).
DELETE FROM dravo_fis.reinf_servicos_tomados s USING dravo_mat.item_entrada i
WHERE i.sequencial_item_entrada = s.sequencial_item_entrada
  AND i.sequencial_nota_entrada BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;
DELETE FROM dravo_fis.reinf_4010 WHERE sequencial_nota_entrada BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;
DELETE FROM dravo_fis.reinf_4020 WHERE sequencial_nota_entrada BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;
DELETE FROM dravo_fis.reinf_4040 WHERE id_pagamento BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;
DELETE FROM dravo_fis.reinf_4080 WHERE id_recebimento BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;
DELETE FROM dravo_mat.nota_entrada WHERE sequencial_nota_entrada BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;
DELETE FROM dravo_ven.nota_saida WHERE sequencial_nota_saida BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;
DELETE FROM dravo_fin.pagamento_nao_identificado WHERE id_pagamento BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;
DELETE FROM dravo_fin.recebimento_retencao WHERE id_recebimento BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;

-- Purchase invoices: n = 1 .. 200*escala services of legal persons, then natural persons'
-- services, then purchases from rural producers.
SELECT 200 * :escala_ok AS n_servicos, 10 * :escala_ok AS n_pf, 10 * :escala_ok AS n_rurais \gset

CREATE TEMP TABLE demo_nota ON COMMIT DROP AS
SELECT :chave_mes::bigint * 10000000 + n AS seq, n, tipo, fornecedor, empresa, itens,
       (:'inicio_mes'::date + (pg_temp.h(:'mes' || ' dia ' || n) % (:'fim_mes'::date - :'inicio_mes'::date + 1))::integer) AS emissao
FROM (
    SELECT n, 'S' AS tipo, 1 + (pg_temp.h(:'mes' || ' forn ' || n) % :n_forn_pj)::integer AS fornecedor,
           1 + (pg_temp.h(:'mes' || ' emp ' || n) % 3)::integer AS empresa,
           pg_temp.entre(:'mes' || ' itens ' || n, 1, 8) AS itens
    FROM generate_series(1, :n_servicos) n
    UNION ALL
    SELECT :n_servicos + n, 'F', 100001 + (pg_temp.h(:'mes' || ' pf ' || n) % :n_forn_pf)::integer,
           1 + (pg_temp.h(:'mes' || ' emp pf ' || n) % 3)::integer, 1
    FROM generate_series(1, :n_pf) n
    UNION ALL
    SELECT :n_servicos + :n_pf + n, 'R', 200001 + (pg_temp.h(:'mes' || ' prod ' || n) % :n_produtores)::integer,
           1 + (pg_temp.h(:'mes' || ' emp rural ' || n) % 3)::integer, 1
    FROM generate_series(1, :n_rurais) n
) x;

CREATE TEMP TABLE demo_item ON COMMIT DROP AS
SELECT d.seq * 100 + i AS seq_item, d.seq, d.n, d.tipo, i AS item,
       CASE d.tipo WHEN 'S' THEN 1001 + (pg_temp.h(:'mes' || ' mat ' || d.n || '.' || i) % 8)::integer
                   WHEN 'F' THEN 2006 ELSE 2003 END AS material,
       round((200 + pg_temp.u(:'mes' || ' valor ' || d.n || '.' || i) * 19800)::numeric, 2) AS valor,
       CASE WHEN d.tipo = 'S' AND pg_temp.h(:'mes' || ' ret ' || d.n || '.' || i) % 10 < 7 THEN 1 ELSE 0 END AS retem,
       pg_temp.h(:'mes' || ' esp ' || d.n || '.' || i) % 20 AS especial,
       pg_temp.h(:'mes' || ' proc ' || d.n || '.' || i) % 25 AS processo
FROM demo_nota d, generate_series(1, d.itens) i;

INSERT INTO dravo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,
    sequencial_categoria_entrada, especie, serie, nota_entrada, data_emissao, data_entrada, valor_total,
    cancelada, rural_ind_aquisicao, rural_indopccp, rural_valor_contribuicao, rural_valor_gilrat, rural_valor_senar)
SELECT d.seq, d.empresa, d.fornecedor, CASE d.tipo WHEN 'S' THEN 1 WHEN 'R' THEN 2 ELSE 3 END,
       CASE d.tipo WHEN 'R' THEN 'NFP' WHEN 'F' THEN 'RPA' ELSE 'NFS' END, '1',
       :chave_mes::bigint * 100000 + d.n, d.emissao, least(d.emissao + 1, :'fim_mes'::date), t.total,
       CASE WHEN pg_temp.h(:'mes' || ' cancela ' || d.n) % 100 = 0 THEN 1 ELSE 0 END,
       CASE WHEN d.tipo = 'R' THEN CASE WHEN d.fornecedor % 4 = 0 THEN 3 ELSE 1 END END,
       CASE WHEN d.tipo = 'R' THEN CASE WHEN pg_temp.h(:'mes' || ' opc ' || d.n) % 5 = 0 THEN 'S' ELSE 'N' END END,
       CASE WHEN d.tipo = 'R' THEN round(t.total * CASE WHEN d.fornecedor % 4 = 0 THEN 0.017 ELSE 0.012 END, 2) END,
       CASE WHEN d.tipo = 'R' THEN round(t.total * 0.001, 2) END,
       CASE WHEN d.tipo = 'R' THEN round(t.total * CASE WHEN d.fornecedor % 4 = 0 THEN 0.0025 ELSE 0.002 END, 2) END
FROM demo_nota d
JOIN (SELECT seq, sum(valor) AS total FROM demo_item GROUP BY seq) t ON t.seq = d.seq;

-- Items: 70% of the service items bear the 11% retention; some under special retirement
-- (15/20/25 years: additional 4/3/2%), some with a subcontracted deduction, some under a
-- suspension process.
INSERT INTO dravo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, item, codigo_material,
    quantidade, valor_total, prev_possui_contribuicao, codigo_tipo_servico, prev_base_calculo, prev_aliquota,
    prev_retencao_principal, prev_retencao_subcontratado, prev_base_15_anos, prev_aliquota_15_anos,
    prev_base_20_anos, prev_aliquota_20_anos, prev_base_25_anos, prev_aliquota_25_anos, prev_retencao_adicional)
SELECT i.seq_item, i.seq, i.item, i.material, 1, i.valor, i.retem,
       CASE WHEN i.retem = 1 THEN m.codigo_tipo_servico END,
       CASE WHEN i.retem = 1 THEN i.valor END,
       CASE WHEN i.retem = 1 THEN 11 END,
       CASE WHEN i.retem = 1 THEN round(i.valor * 0.11, 2) END,
       CASE WHEN i.retem = 1 AND i.especial = 7 THEN round(i.valor * 0.11 * 0.3, 2) ELSE 0 END,
       CASE WHEN i.retem = 1 AND i.especial = 1 THEN i.valor END, CASE WHEN i.retem = 1 AND i.especial = 1 THEN 4 END,
       CASE WHEN i.retem = 1 AND i.especial = 2 THEN i.valor END, CASE WHEN i.retem = 1 AND i.especial = 2 THEN 3 END,
       CASE WHEN i.retem = 1 AND i.especial = 3 THEN i.valor END, CASE WHEN i.retem = 1 AND i.especial = 3 THEN 2 END,
       CASE WHEN i.retem = 1 THEN round(i.valor * CASE i.especial WHEN 1 THEN 0.04 WHEN 2 THEN 0.03
                                                                  WHEN 3 THEN 0.02 ELSE 0 END, 2) END
FROM demo_item i JOIN dravo_mat.material m ON m.codigo_material = i.material;

INSERT INTO dravo_mat.item_entrada_processo (sequencial_item_entrada, id_reinf_processo_suspensao, tipo, valor)
SELECT i.seq_item, CASE WHEN i.processo = 0 THEN 1 ELSE 2 END, 'P', round(i.valor * 0.11, 2)
FROM demo_item i WHERE i.retem = 1 AND i.processo IN (0, 1);
INSERT INTO dravo_mat.item_entrada_processo (sequencial_item_entrada, id_reinf_processo_suspensao, tipo, valor)
SELECT i.seq_item, 4, 'A', round(i.valor * CASE i.especial WHEN 1 THEN 0.04 WHEN 2 THEN 0.03 ELSE 0.02 END, 2)
FROM demo_item i WHERE i.retem = 1 AND i.especial IN (1, 2, 3) AND i.processo = 2;
INSERT INTO dravo_mat.item_entrada_processo (sequencial_item_entrada, id_reinf_processo_suspensao, tipo,
    valor, valor_gilrat, valor_senar)
SELECT i.seq_item, 1, 'R', round(i.valor * 0.012, 2), round(i.valor * 0.001, 2), 0
FROM demo_item i WHERE i.tipo = 'R' AND i.processo < 3;

-- Withheld taxes: a third of the legal persons' invoices bear IR 1.5% (or 1% for the
-- cleaning and security services) and CSRF 4.65%; natural persons' services bear IR 15% on
-- the value above the exemption.
INSERT INTO dravo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
    codigo_tipo_imposto, codigo_natureza_rendimento, base_calculo, aliquota, imposto_creditado)
SELECT n.sequencial_nota_entrada * 10 + t.tipo, n.sequencial_nota_entrada, t.tipo,
       f.codigo_natureza_rendimento, n.valor_total, t.aliquota, round(n.valor_total * t.aliquota / 100, 2)
FROM dravo_mat.nota_entrada n
JOIN dravo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
CROSS JOIN LATERAL (VALUES (1, CASE WHEN f.codigo_natureza_rendimento = 15001 THEN 1.0 ELSE 1.5 END),
                           (2, 4.65)) t (tipo, aliquota)
WHERE n.sequencial_nota_entrada BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + :n_servicos
  AND pg_temp.h(:'mes' || ' irpj ' || n.sequencial_nota_entrada) % 3 = 0
  AND (t.tipo = 2 OR f.codigo_natureza_rendimento <> 17001);
INSERT INTO dravo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
    codigo_tipo_imposto, codigo_natureza_rendimento, base_calculo, aliquota, imposto_creditado)
SELECT n.sequencial_nota_entrada * 10 + 4, n.sequencial_nota_entrada, 4, 10002,
       n.valor_total, 15, round(greatest(n.valor_total * 0.15 - 381.44, 0), 2)
FROM dravo_mat.nota_entrada n
WHERE n.sequencial_nota_entrada BETWEEN :chave_mes::bigint * 10000000 + :n_servicos + 1
                                    AND :chave_mes::bigint * 10000000 + :n_servicos + :n_pf;

-- Sales: rural production (indicators 1, 8, 9; some under the suspension process) and
-- activities under the CPRB (some exported, some with IPI).
INSERT INTO dravo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, id_entidade, serie, numero,
    data_emissao, valor_total, cancelada, exportacao, ind_comercializacao, id_reinf_processo_suspensao)
SELECT :chave_mes::bigint * 10000000 + n, 1 + (pg_temp.h(:'mes' || ' venda emp ' || n) % 3)::integer,
       300001 + (pg_temp.h(:'mes' || ' cliente ' || n) % :n_clientes)::integer, '1', :chave_mes::bigint * 100000 + n,
       :'inicio_mes'::date + (pg_temp.h(:'mes' || ' venda dia ' || n) % (:'fim_mes'::date - :'inicio_mes'::date + 1))::integer,
       0, 0,
       CASE WHEN n % 7 = 3 THEN 1 ELSE 0 END,
       CASE WHEN n % 2 = 0 THEN CASE WHEN n % 7 = 3 THEN 9 WHEN n % 10 = 4 THEN 8 ELSE 1 END END,
       CASE WHEN n % 2 = 0 AND n % 7 <> 3 AND n % 11 = 0 THEN 2 END
FROM generate_series(1, 30 * :escala_ok) n;
INSERT INTO dravo_ven.item_saida (sequencial_item_saida, sequencial_nota_saida, item, codigo_material,
    valor_total, valor_ipi, codigo_atividade_cprb)
SELECT s.sequencial_nota_saida * 100 + i, s.sequencial_nota_saida, i,
       CASE WHEN s.ind_comercializacao IS NOT NULL THEN 2004 ELSE 2005 END,
       round((1000 + pg_temp.u(:'mes' || ' venda valor ' || s.sequencial_nota_saida || '.' || i) * 49000)::numeric, 2),
       CASE WHEN s.ind_comercializacao IS NULL AND i = 2 THEN 150.00 ELSE 0 END,
       CASE WHEN s.ind_comercializacao IS NULL THEN (ARRAY['10000001', '10000002'])[1 + i % 2] END
FROM dravo_ven.nota_saida s, generate_series(1, 3) i
WHERE s.sequencial_nota_saida BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;
UPDATE dravo_ven.nota_saida s SET valor_total = t.total
FROM (SELECT sequencial_nota_saida, sum(valor_total) AS total FROM dravo_ven.item_saida
      GROUP BY sequencial_nota_saida) t
WHERE t.sequencial_nota_saida = s.sequencial_nota_saida
  AND s.sequencial_nota_saida BETWEEN :chave_mes::bigint * 10000000 AND :chave_mes::bigint * 10000000 + 9999999;

-- Payments to unidentified beneficiaries (IR 35% on the grossed-up base) and receipts with
-- 1.5% withheld by the paying source.
INSERT INTO dravo_fin.pagamento_nao_identificado (id_pagamento, codigo_empresa, data_pagamento, descricao,
    codigo_natureza_rendimento, valor_liquido, valor_base_ir, valor_ir, data_escrituracao)
SELECT :chave_mes::bigint * 10000000 + n, 1 + (n % 2), :'inicio_mes'::date + (n * 3) % 28,
       'Pagamento sem identificação do beneficiário nº ' || n, 19001, x.liquido,
       round(x.liquido / 0.65, 2), round(x.liquido / 0.65, 2) - x.liquido, NULL
FROM generate_series(1, 2 + :escala_ok / 10) n
CROSS JOIN LATERAL (SELECT round((500 + pg_temp.u(:'mes' || ' pni ' || n) * 9500)::numeric, 2) AS liquido) x;
INSERT INTO dravo_fin.recebimento_retencao (id_recebimento, codigo_empresa, id_entidade, data_recebimento,
    codigo_natureza_rendimento, valor_bruto, valor_base_ir, valor_ir, observacao)
SELECT :chave_mes::bigint * 10000000 + n, 1, 400001 + (pg_temp.h(:'mes' || ' fonte ' || n) % :n_fontes)::integer,
       :'inicio_mes'::date + (n * 5) % 28, CASE WHEN n % 2 = 0 THEN 20001 ELSE 20002 END,
       x.bruto, x.bruto, round(x.bruto * 0.015, 2), 'Recebimento com retenção nº ' || n
FROM generate_series(1, 3 + :escala_ok / 5) n
CROSS JOIN LATERAL (SELECT round((2000 + pg_temp.u(:'mes' || ' rec ' || n) * 48000)::numeric, 2) AS bruto) x;

-- The open assessment of the month for company 1.
INSERT INTO dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial, situacao, ambiente,
    classificacao_tributaria, indicativo_escrituracao_ecd, indicativo_desoneracao_folha,
    possui_acordo_isencao_multa, situacao_pessoa_juridica, contato_nome, contato_cpf,
    contato_tel_fixo, contato_tel_celular, contato_email, validade_inicial_contribuinte,
    id_resonsavel_bloco_4000)
VALUES (nextval('dravo_fis.sq_reinf_apuracao'), 1, :'inicio_mes'::date, 'AB', 1, '06', 1, 1, 0, 0,
        'Marcos Responsável', dravo.so_numero(pg_temp.cpf(pg_temp.digitos('cpf func 1', 9))),
        '1133334444', '11999998888', 'fiscal@agrodemo.com.br', :'inicio_mes'::date, 500001);

ANALYZE dravo_mat.nota_entrada;
ANALYZE dravo_mat.item_entrada;
ANALYZE dravo_mat.item_entrada_processo;
ANALYZE dravo_mat.tributacao_entrada;
ANALYZE dravo_ven.nota_saida;
ANALYZE dravo_ven.item_saida;
