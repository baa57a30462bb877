-- Natures of income of NT 04/2025 (published 31/12/2025) and what comes with them:
--   10011 lawyers' court-awarded fees (honorários de sucumbência): go to the DCTFWeb also when
--         a state, the Federal District or a city is the declarant;
--   11008 income tax on labour-court income that belongs to states, the Federal District or
--         cities: not sent to the DCTFWeb, like 11007;
--   12001 profits and dividends: revenue code 1841 (Law 15.270/2025, 10 % above R$ 50 000 a
--         month from one company to one person); with tax withheld, the gross amount, the
--         taxable income (R-4010) or the base (R-4020) and the tax are required.

-- Whether the tax withheld under a nature goes to the DCTFWeb ('S') or not ('N').
ALTER TABLE dravo_fis.natureza_rendimentos
    ADD COLUMN envia_dctfweb char(1) NOT NULL DEFAULT 'S' CHECK (envia_dctfweb IN ('S', 'N'));

INSERT INTO dravo_fis.natureza_rendimentos (codigo_natureza_rendimento, descricao, observacao, grupo,
    tributo, declarante, decimo_terceiro, fci, ativa, envia_dctfweb) VALUES
(10011, 'Honorários advocatícios de sucumbência',
 'Enviada à DCTFWeb também quando o declarante é estado, Distrito Federal ou município (NT 04/2025)',
 10, 'IR', 'A', 'N', 'N', 1, 'S'),
(11008, 'Imposto de renda sobre rendimentos pagos em decorrência de decisões da Justiça do Trabalho pertencente a estados, Distrito Federal ou municípios',
 'Não enviada à DCTFWeb, como a 11007 (NT 04/2025)',
 11, 'IR', 'A', 'N', 'N', 1, 'N'),
(12001, 'Lucros e dividendos',
 'Código de receita 1841 (Lei 15.270/2025); com imposto retido, informar valor bruto, rendimento tributável ou base e IR (NT 04/2025)',
 12, 'IR', 'A', 'N', 'N', 1, 'S')
ON CONFLICT (codigo_natureza_rendimento) DO UPDATE
SET envia_dctfweb = EXCLUDED.envia_dctfweb,
    observacao = coalesce(dravo_fis.natureza_rendimentos.observacao, EXCLUDED.observacao);
UPDATE dravo_fis.natureza_rendimentos SET envia_dctfweb = 'N' WHERE codigo_natureza_rendimento = 11007;

-- The revenue code 1841 as a tax of the ERP (kept under the code 1841 when free, away from the
-- small codes an ERP numbers its own taxes with; nothing new when a tax already carries it),
-- and the link of 12001 to it.
INSERT INTO dravo_fis.tipo_imposto (codigo_tipo_imposto, descricao, codigo_receita, retencao_fonte)
SELECT CASE WHEN EXISTS (SELECT 1 FROM dravo_fis.tipo_imposto WHERE codigo_tipo_imposto = 1841)
            THEN (SELECT max(codigo_tipo_imposto) + 1 FROM dravo_fis.tipo_imposto) ELSE 1841 END,
       'IRRF - Lucros e dividendos (Lei 15.270/2025)', '1841', 1
WHERE NOT EXISTS (SELECT 1 FROM dravo_fis.tipo_imposto WHERE codigo_receita = '1841');
INSERT INTO dravo_fis.natureza_rendimentos_impostos (codigo_natureza_rendimento, codigo_tipo_imposto)
SELECT 12001, min(codigo_tipo_imposto) FROM dravo_fis.tipo_imposto WHERE codigo_receita = '1841'
ON CONFLICT DO NOTHING;

-- Dividends with tax withheld carry their gross amount, their taxable income (or base) and
-- the tax.
ALTER TABLE dravo_fis.reinf_4010 ADD CONSTRAINT reinf_4010_dividendos_ck CHECK (
    codigo_natureza_rendimento IS DISTINCT FROM 12001 OR coalesce(valor_ir, 0) = 0
    OR (coalesce(valor_bruto, 0) > 0 AND coalesce(rendimento_tributavel, 0) > 0)) NOT VALID;
ALTER TABLE dravo_fis.reinf_4020 ADD CONSTRAINT reinf_4020_dividendos_ck CHECK (
    codigo_natureza_rendimento IS DISTINCT FROM 12001 OR coalesce(valor_ir, 0) = 0
    OR (coalesce(valor_bruto, 0) > 0 AND coalesce(base_ir, 0) > 0)) NOT VALID;
INSERT INTO pkg_erro.mensagem_mapa (ordem, tipo, padrao, mensagem) VALUES
(45, 'dividendos_retencao',
 'violates check constraint "reinf_40[12]0_dividendos_ck"',
 'Lucros e dividendos (natureza 12001) com imposto retido: informe o valor bruto, o rendimento tributável (ou a base do IR) e o valor do IR.')
ON CONFLICT DO NOTHING;
