-- Registers of the ERP that the Reinf library reads: companies and branches, cities,
-- countries, persons and companies (entities), suppliers, materials, taxes and natures of
-- income, employees, cattle suppliers, certificate parameters.

CREATE TABLE dravo_fin.cidade (
    id_cidade             bigint PRIMARY KEY,
    nome                  text NOT NULL,
    uf                    char(2) NOT NULL,
    codigo_municipio_ibge integer NOT NULL UNIQUE
);

CREATE TABLE dravo_fis.pais (
    id_pais         bigint PRIMARY KEY,
    nome            text NOT NULL,
    codigo_siscomex integer NOT NULL UNIQUE
);

-- A company is one establishment (head office or branch); the CNPJ root (the first 8
-- characters of cgc, letters of an alphanumeric CNPJ kept) ties the establishments of one
-- contributor together.
CREATE TABLE dravo_fis.empresa (
    codigo_empresa      integer PRIMARY KEY,
    razao_social        text NOT NULL,
    fantasia            text,
    cgc                 text NOT NULL,
    inscricao_estadual  text,
    uf                  char(2) NOT NULL,
    id_cidade           bigint REFERENCES dravo_fin.cidade,
    logotipo            bytea,
    ativa               smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);
CREATE UNIQUE INDEX empresa_cgc_uk ON dravo_fis.empresa (cgc);
-- The library looks establishments up by the CNPJ root.
CREATE INDEX empresa_raiz_cnpj_ix
    ON dravo_fis.empresa (substr(regexp_replace(cgc, '[^0-9A-Za-z]', '', 'g'), 1, 8));

CREATE TABLE dravo_fis.filial (
    id_filial             bigint PRIMARY KEY,
    codigo_empresa        integer NOT NULL REFERENCES dravo_fis.empresa,
    codigo_empresa_filial integer NOT NULL REFERENCES dravo_fis.empresa,
    codigo_filial         integer NOT NULL,
    coligada              smallint NOT NULL DEFAULT 0 CHECK (coligada IN (0, 1)),
    UNIQUE (codigo_empresa, codigo_empresa_filial)
);
CREATE INDEX filial_empresa_filial_ix ON dravo_fis.filial (codigo_empresa_filial);

-- Parameters of the electronic documents of a company: the A1 certificate file and its
-- password.
CREATE TABLE dravo_nfe.parametros (
    codigo_empresa      integer PRIMARY KEY REFERENCES dravo_fis.empresa,
    caminho_certificado text,
    senha_certificado   text
);

-- Persons and companies of the ERP (customers, suppliers, paying sources, employees).
CREATE TABLE dravo_ven.entidade (
    id_entidade     bigint PRIMARY KEY,
    codigo_entidade integer NOT NULL UNIQUE,
    nome            text NOT NULL,
    fantasia        text,
    tipo_entidade   char(1) NOT NULL CHECK (tipo_entidade IN ('F', 'J')),
    cpf_cnpj        text,
    uf              char(2),
    id_cidade       bigint REFERENCES dravo_fin.cidade,
    id_pais         bigint REFERENCES dravo_fis.pais,
    ativa           smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);
CREATE INDEX entidade_cpf_cnpj_ix ON dravo_ven.entidade (cpf_cnpj);

CREATE TABLE dravo_rh.funcionario (
    id_funcionario bigint PRIMARY KEY,
    id_entidade    bigint NOT NULL REFERENCES dravo_ven.entidade,
    codigo_empresa integer REFERENCES dravo_fis.empresa,
    matricula      integer NOT NULL,
    situacao       char(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'D', 'F'))
);
CREATE INDEX funcionario_entidade_ix ON dravo_rh.funcionario (id_entidade);

CREATE TABLE dravo_pec.pecuarista (
    id_pecuarista bigint PRIMARY KEY,
    id_entidade   bigint NOT NULL UNIQUE REFERENCES dravo_ven.entidade,
    nirf          text,
    ativo         smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

-- Tax types; retencao_fonte = 1 for the taxes withheld at source.
CREATE TABLE dravo_fis.tipo_imposto (
    codigo_tipo_imposto integer PRIMARY KEY,
    descricao           text NOT NULL,
    codigo_receita      text,
    retencao_fonte      smallint NOT NULL DEFAULT 0 CHECK (retencao_fonte IN (0, 1))
);

-- Natures of income of the 4000 series (published table 01 of EFD-Reinf).
CREATE TABLE dravo_fis.natureza_rendimentos (
    codigo_natureza_rendimento integer PRIMARY KEY,
    descricao                  text NOT NULL,
    observacao                 text,
    grupo                      integer NOT NULL,
    tributo                    text,
    declarante                 text CHECK (declarante IN ('PF', 'PJ', 'A')),
    decimo_terceiro            char(1) NOT NULL DEFAULT 'N' CHECK (decimo_terceiro IN ('S', 'N')),
    fci                        char(1) NOT NULL DEFAULT 'N' CHECK (fci IN ('S', 'N')),
    ativa                      smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);

CREATE TABLE dravo_fis.natureza_rendimentos_impostos (
    codigo_natureza_rendimento integer NOT NULL REFERENCES dravo_fis.natureza_rendimentos,
    codigo_tipo_imposto        integer NOT NULL REFERENCES dravo_fis.tipo_imposto,
    PRIMARY KEY (codigo_natureza_rendimento, codigo_tipo_imposto)
);
CREATE INDEX natureza_rendimentos_impostos_imposto_ix
    ON dravo_fis.natureza_rendimentos_impostos (codigo_tipo_imposto);

-- Suppliers. previdencia_sobre_receita_bru = 1 when the supplier pays the contribution on
-- gross revenue (CPRB); produtor_rural = 1 for rural producers whose sales bear FUNRURAL.
CREATE TABLE dravo_mat.fornecedor (
    codigo_fornecedor             integer PRIMARY KEY,
    id_entidade                   bigint NOT NULL REFERENCES dravo_ven.entidade,
    razao_social                  text NOT NULL,
    cgc                           text,
    previdencia_sobre_receita_bru smallint NOT NULL DEFAULT 0
        CHECK (previdencia_sobre_receita_bru IN (0, 1)),
    produtor_rural                smallint NOT NULL DEFAULT 0 CHECK (produtor_rural IN (0, 1)),
    codigo_natureza_rendimento    integer REFERENCES dravo_fis.natureza_rendimentos
);
CREATE INDEX fornecedor_entidade_ix ON dravo_mat.fornecedor (id_entidade);

CREATE TABLE dravo_mat.categoria_nota_entrada (
    sequencial_categoria_entrada bigint PRIMARY KEY,
    descricao                    text NOT NULL
);

-- Materials and services bought; codigo_tipo_servico is the default service type (R-2010)
-- of a service.
CREATE TABLE dravo_mat.material (
    codigo_material     integer PRIMARY KEY,
    descricao           text NOT NULL,
    tipo                char(1) NOT NULL DEFAULT 'P' CHECK (tipo IN ('P', 'S')),
    codigo_tipo_servico integer
);

-- Companies that each database user may see.
CREATE TABLE dravo.empresa_usuario (
    usuario        name NOT NULL,
    codigo_empresa integer NOT NULL REFERENCES dravo_fis.empresa ON DELETE CASCADE,
    PRIMARY KEY (usuario, codigo_empresa)
);
CREATE VIEW dravo.empresas_permitidas AS
    SELECT codigo_empresa FROM dravo.empresa_usuario WHERE usuario = current_user;

-- What each database user may not do in the screens (1 = not allowed).
CREATE TABLE dravo.usuario_permissao (
    usuario   name PRIMARY KEY,
    no_insert smallint NOT NULL DEFAULT 0 CHECK (no_insert IN (0, 1)),
    no_update smallint NOT NULL DEFAULT 0 CHECK (no_update IN (0, 1)),
    no_delete smallint NOT NULL DEFAULT 0 CHECK (no_delete IN (0, 1))
);

-- Accounting inconsistencies. The online accounting writes what it found into
-- inconsistencia_pendente before it fails with a "CTB_ONLINE" error;
-- pkg_inconsistencia_contabil.grava_inconsistencia moves them into inconsistencia_contabilizacao
-- for the screen. Both are kept per database session: each view shows and deletes only the
-- rows of the session that reads it.
CREATE TABLE dravo_fis.inconsistencia_contabilizacao_sessao (
    id_inconsistencia bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    sessao            text NOT NULL DEFAULT dravo.sessao_atual(),
    pendente          boolean NOT NULL DEFAULT true,
    codigo_empresa    integer,
    data              date NOT NULL DEFAULT current_date,
    chave             text,
    especie           text,
    documento         text,
    descricao_erro    text
);
CREATE INDEX inconsistencia_contabilizacao_sessao_ix
    ON dravo_fis.inconsistencia_contabilizacao_sessao (sessao, pendente);

CREATE VIEW dravo_fis.inconsistencia_pendente AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM dravo_fis.inconsistencia_contabilizacao_sessao
    WHERE sessao = dravo.sessao_atual() AND pendente
    WITH LOCAL CHECK OPTION;

CREATE VIEW dravo_fis.inconsistencia_contabilizacao AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM dravo_fis.inconsistencia_contabilizacao_sessao
    WHERE sessao = dravo.sessao_atual() AND NOT pendente
    WITH LOCAL CHECK OPTION;
