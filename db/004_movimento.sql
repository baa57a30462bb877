-- Movement of the ERP from which the month's events are derived: purchase invoices with
-- their items, social-security retention, suspension processes and withheld taxes; sales
-- with the rural-production commercialisation and the activities subject to the contribution
-- on gross revenue (CPRB); payments to unidentified beneficiaries and receipts on which the
-- paying source withheld income tax.

-- Purchase invoices. data_emissao decides the month of R-2010 and R-2055; data_entrada (the
-- crediting of the supplier) the month of R-4010 and R-4020.
CREATE TABLE dravo_mat.nota_entrada (
    sequencial_nota_entrada      bigint PRIMARY KEY,
    codigo_empresa               integer NOT NULL REFERENCES dravo_fis.empresa,
    codigo_fornecedor            integer NOT NULL REFERENCES dravo_mat.fornecedor,
    sequencial_categoria_entrada bigint REFERENCES dravo_mat.categoria_nota_entrada,
    especie                      text NOT NULL DEFAULT 'NFS',
    serie                        text,
    nota_entrada                 bigint NOT NULL,
    data_emissao                 date NOT NULL,
    data_entrada                 date NOT NULL,
    valor_total                  numeric(15,2) NOT NULL DEFAULT 0,
    cancelada                    smallint NOT NULL DEFAULT 0 CHECK (cancelada IN (0, 1)),
    -- rural production bought from a producer (R-2055)
    rural_ind_aquisicao          smallint CHECK (rural_ind_aquisicao BETWEEN 1 AND 7),
    rural_indopccp               char(1) CHECK (rural_indopccp IN ('S', 'N')),
    rural_valor_contribuicao     numeric(15,2),
    rural_valor_gilrat           numeric(15,2),
    rural_valor_senar            numeric(15,2),
    UNIQUE (codigo_fornecedor, especie, serie, nota_entrada)
);
CREATE INDEX nota_entrada_emissao_ix ON dravo_mat.nota_entrada (data_emissao, codigo_empresa);
CREATE INDEX nota_entrada_entrada_ix ON dravo_mat.nota_entrada (data_entrada, codigo_empresa);
CREATE INDEX nota_entrada_empresa_ix ON dravo_mat.nota_entrada (codigo_empresa);

-- Items with the social-security retention of services taken (filled by the purchase entry).
-- prev_possui_contribuicao = 1 marks an item on which the retention applies; the rates are
-- percentages.
CREATE TABLE dravo_mat.item_entrada (
    sequencial_item_entrada     bigint PRIMARY KEY,
    sequencial_nota_entrada     bigint NOT NULL REFERENCES dravo_mat.nota_entrada ON DELETE CASCADE,
    item                        integer NOT NULL,
    codigo_material             integer NOT NULL REFERENCES dravo_mat.material,
    quantidade                  numeric(15,4) NOT NULL DEFAULT 1,
    valor_total                 numeric(15,2) NOT NULL DEFAULT 0,
    prev_possui_contribuicao    smallint NOT NULL DEFAULT 0 CHECK (prev_possui_contribuicao IN (0, 1)),
    codigo_tipo_servico         integer,
    prev_base_calculo           numeric(15,2),
    prev_aliquota               numeric(7,4),
    prev_retencao_principal     numeric(15,2),
    prev_retencao_subcontratado numeric(15,2),
    prev_base_15_anos           numeric(15,2),
    prev_aliquota_15_anos       numeric(7,4),
    prev_base_20_anos           numeric(15,2),
    prev_aliquota_20_anos       numeric(7,4),
    prev_base_25_anos           numeric(15,2),
    prev_aliquota_25_anos       numeric(7,4),
    prev_retencao_adicional     numeric(15,2),
    UNIQUE (sequencial_nota_entrada, item)
);

-- Suspension processes of an item: tipo 'P' principal retention not withheld, 'A' additional
-- retention not withheld (R-2010), 'R' rural contributions not withheld (R-2055, with the
-- GILRAT and SENAR shares).
CREATE TABLE dravo_mat.item_entrada_processo (
    sequencial_item_entrada     bigint NOT NULL REFERENCES dravo_mat.item_entrada ON DELETE CASCADE,
    id_reinf_processo_suspensao bigint NOT NULL REFERENCES dravo_fis.reinf_processo_suspensao,
    tipo                        char(1) NOT NULL CHECK (tipo IN ('P', 'A', 'R')),
    valor                       numeric(15,2) NOT NULL DEFAULT 0,
    valor_gilrat                numeric(15,2),
    valor_senar                 numeric(15,2),
    PRIMARY KEY (sequencial_item_entrada, tipo, id_reinf_processo_suspensao)
);
CREATE INDEX item_entrada_processo_suspensao_ix
    ON dravo_mat.item_entrada_processo (id_reinf_processo_suspensao);

-- Taxes of a purchase invoice (withheld IR, CSLL, Cofins, PIS/Pasep, aggregated CSRF).
CREATE TABLE dravo_mat.tributacao_entrada (
    sequencial_tributacao_entrada bigint PRIMARY KEY,
    sequencial_nota_entrada       bigint NOT NULL REFERENCES dravo_mat.nota_entrada ON DELETE CASCADE,
    codigo_tipo_imposto           integer NOT NULL REFERENCES dravo_fis.tipo_imposto,
    codigo_natureza_rendimento    integer REFERENCES dravo_fis.natureza_rendimentos,
    base_calculo                  numeric(15,2) NOT NULL DEFAULT 0,
    aliquota                      numeric(7,4),
    imposto_creditado             numeric(15,2) NOT NULL DEFAULT 0,
    UNIQUE (sequencial_nota_entrada, codigo_tipo_imposto)
);
CREATE INDEX tributacao_entrada_imposto_ix ON dravo_mat.tributacao_entrada (codigo_tipo_imposto);

-- Activities subject to the contribution on gross revenue, with the company's rate (percent).
CREATE TABLE dravo_fis.atividade_cprb (
    codigo_atividade text PRIMARY KEY,
    descricao        text NOT NULL,
    aliquota         numeric(7,4) NOT NULL
);

-- Rates of the contributions on the commercialisation of rural production by the company
-- (rural producer legal person or agroindustry), percent.
CREATE TABLE dravo_fis.parametro_producao_rural (
    codigo_empresa  integer PRIMARY KEY REFERENCES dravo_fis.empresa,
    aliquota_cp     numeric(7,4) NOT NULL,
    aliquota_gilrat numeric(7,4) NOT NULL,
    aliquota_senar  numeric(7,4) NOT NULL
);

-- Sales invoices. ind_comercializacao marks a sale of the company's rural production (code of
-- the commercialisation indicator); id_reinf_processo_suspensao a sale whose rural
-- contributions are suspended by a process; exportacao a direct export.
CREATE TABLE dravo_ven.nota_saida (
    sequencial_nota_saida       bigint PRIMARY KEY,
    codigo_empresa              integer NOT NULL REFERENCES dravo_fis.empresa,
    id_entidade                 bigint NOT NULL REFERENCES dravo_ven.entidade,
    serie                       text,
    numero                      bigint NOT NULL,
    data_emissao                date NOT NULL,
    valor_total                 numeric(15,2) NOT NULL DEFAULT 0,
    cancelada                   smallint NOT NULL DEFAULT 0 CHECK (cancelada IN (0, 1)),
    exportacao                  smallint NOT NULL DEFAULT 0 CHECK (exportacao IN (0, 1)),
    ind_comercializacao         smallint,
    id_reinf_processo_suspensao bigint REFERENCES dravo_fis.reinf_processo_suspensao,
    UNIQUE (codigo_empresa, serie, numero)
);
CREATE INDEX nota_saida_emissao_ix ON dravo_ven.nota_saida (data_emissao, codigo_empresa);

CREATE TABLE dravo_ven.item_saida (
    sequencial_item_saida  bigint PRIMARY KEY,
    sequencial_nota_saida  bigint NOT NULL REFERENCES dravo_ven.nota_saida ON DELETE CASCADE,
    item                   integer NOT NULL,
    codigo_material        integer NOT NULL REFERENCES dravo_mat.material,
    valor_total            numeric(15,2) NOT NULL DEFAULT 0,
    valor_ipi              numeric(15,2) NOT NULL DEFAULT 0,
    codigo_atividade_cprb  text REFERENCES dravo_fis.atividade_cprb,
    UNIQUE (sequencial_nota_saida, item)
);

-- Payments to beneficiaries that are not identified (R-4040).
CREATE TABLE dravo_fin.pagamento_nao_identificado (
    id_pagamento               bigint PRIMARY KEY,
    codigo_empresa             integer NOT NULL REFERENCES dravo_fis.empresa,
    data_pagamento             date NOT NULL,
    descricao                  text NOT NULL,
    codigo_natureza_rendimento integer NOT NULL REFERENCES dravo_fis.natureza_rendimentos,
    valor_liquido              numeric(15,2) NOT NULL,
    valor_base_ir              numeric(15,2) NOT NULL,
    valor_ir                   numeric(15,2) NOT NULL,
    data_escrituracao          date
);
CREATE INDEX pagamento_nao_identificado_data_ix
    ON dravo_fin.pagamento_nao_identificado (data_pagamento, codigo_empresa);

-- Receipts on which the paying source withheld income tax (R-4080).
CREATE TABLE dravo_fin.recebimento_retencao (
    id_recebimento             bigint PRIMARY KEY,
    codigo_empresa             integer NOT NULL REFERENCES dravo_fis.empresa,
    id_entidade                bigint NOT NULL REFERENCES dravo_ven.entidade,
    data_recebimento           date NOT NULL,
    codigo_natureza_rendimento integer NOT NULL REFERENCES dravo_fis.natureza_rendimentos,
    valor_bruto                numeric(15,2) NOT NULL,
    valor_base_ir              numeric(15,2) NOT NULL,
    valor_ir                   numeric(15,2) NOT NULL,
    observacao                 text
);
CREATE INDEX recebimento_retencao_data_ix
    ON dravo_fin.recebimento_retencao (data_recebimento, codigo_empresa);
