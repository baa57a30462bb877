-- Data of the periodic events. Rows that only the assessment routines write lose their link
-- with the event (they are deleted) when the event row goes; rows the user may type or edit
-- keep living without an event (id_reinf_evento null) and get a new one at the next
-- assessment.

CREATE TABLE dravo_fis.reinf_servicos_tomados (
    id_reinf_apuracao       bigint NOT NULL REFERENCES dravo_fis.reinf_apuracao ON DELETE CASCADE,
    id_reinf_evento         bigint NOT NULL REFERENCES dravo_fis.reinf_evento ON DELETE CASCADE,
    sequencial_item_entrada bigint NOT NULL REFERENCES dravo_mat.item_entrada,
    PRIMARY KEY (id_reinf_apuracao, sequencial_item_entrada)
);
CREATE INDEX reinf_servicos_tomados_evento_ix ON dravo_fis.reinf_servicos_tomados (id_reinf_evento);
CREATE INDEX reinf_servicos_tomados_item_ix
    ON dravo_fis.reinf_servicos_tomados (sequencial_item_entrada);

CREATE SEQUENCE dravo_fis.sq_reinf_2050;
CREATE TABLE dravo_fis.reinf_2050 (
    id_reinf_2050             bigint PRIMARY KEY,
    id_reinf_apuracao         bigint NOT NULL REFERENCES dravo_fis.reinf_apuracao ON DELETE CASCADE,
    id_reinf_evento           bigint REFERENCES dravo_fis.reinf_evento ON DELETE SET NULL,
    codigo_empresa            integer NOT NULL REFERENCES dravo_fis.empresa,
    tipo_inscricao            smallint NOT NULL DEFAULT 1,
    numero_inscricao          text,
    valor_contribuicao        numeric(15,2),
    valor_contribuicao_gilrat numeric(15,2),
    valor_contribuicao_senar  numeric(15,2),
    alterado_usuario          boolean NOT NULL DEFAULT true
);
CREATE INDEX reinf_2050_apuracao_ix ON dravo_fis.reinf_2050 (id_reinf_apuracao);
CREATE INDEX reinf_2050_evento_ix ON dravo_fis.reinf_2050 (id_reinf_evento);

CREATE SEQUENCE dravo_fis.sq_reinf_2050_comercializacao;
CREATE TABLE dravo_fis.reinf_2050_comercializacao (
    id_reinf_2050_comercializacao bigint PRIMARY KEY,
    id_reinf_2050                 bigint NOT NULL REFERENCES dravo_fis.reinf_2050 ON DELETE CASCADE,
    indicativo_comercializacao    smallint NOT NULL,
    valor_receita_bruta           numeric(15,2) NOT NULL
);
CREATE INDEX reinf_2050_comercializacao_pai_ix ON dravo_fis.reinf_2050_comercializacao (id_reinf_2050);

CREATE SEQUENCE dravo_fis.sq_reinf_2050_processo;
CREATE TABLE dravo_fis.reinf_2050_processo (
    id_reinf_2050_processo        bigint PRIMARY KEY,
    id_reinf_2050_comercializacao bigint NOT NULL
        REFERENCES dravo_fis.reinf_2050_comercializacao ON DELETE CASCADE,
    id_reinf_processo_suspensao   bigint NOT NULL REFERENCES dravo_fis.reinf_processo_suspensao,
    valor_contrib_suspensa        numeric(15,2) NOT NULL DEFAULT 0,
    valor_contrib_suspensa_gilrat numeric(15,2) NOT NULL DEFAULT 0,
    valor_contrib_suspensa_senar  numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX reinf_2050_processo_pai_ix ON dravo_fis.reinf_2050_processo (id_reinf_2050_comercializacao);

-- tipo_inscricao of the producer: 1 CNPJ, 2 CPF (the codes of the layout).
CREATE SEQUENCE dravo_fis.sq_reinf_2055;
CREATE TABLE dravo_fis.reinf_2055 (
    id_reinf_2055     bigint PRIMARY KEY,
    id_reinf_apuracao bigint NOT NULL REFERENCES dravo_fis.reinf_apuracao ON DELETE CASCADE,
    id_reinf_evento   bigint REFERENCES dravo_fis.reinf_evento ON DELETE CASCADE,
    codigo_empresa    integer NOT NULL REFERENCES dravo_fis.empresa,
    codigo_fornecedor integer REFERENCES dravo_mat.fornecedor,
    tipo_inscricao    smallint CHECK (tipo_inscricao IN (1, 2)),
    numero_inscricao  text
);
CREATE INDEX reinf_2055_apuracao_ix ON dravo_fis.reinf_2055 (id_reinf_apuracao);
CREATE INDEX reinf_2055_evento_ix ON dravo_fis.reinf_2055 (id_reinf_evento);

CREATE SEQUENCE dravo_fis.sq_reinf_2055_aquisicao;
CREATE TABLE dravo_fis.reinf_2055_aquisicao (
    id_reinf_2055_aquisicao   bigint PRIMARY KEY DEFAULT nextval('dravo_fis.sq_reinf_2055_aquisicao'),
    id_reinf_2055             bigint NOT NULL REFERENCES dravo_fis.reinf_2055 ON DELETE CASCADE,
    ind_aquisicao             smallint NOT NULL CHECK (ind_aquisicao BETWEEN 1 AND 7),
    indopccp                  char(1),
    valor_receita_bruta       numeric(15,2),
    valor_contribuicao        numeric(15,2),
    valor_contribuicao_gilrat numeric(15,2),
    valor_contribuicao_senar  numeric(15,2)
);
CREATE INDEX reinf_2055_aquisicao_pai_ix ON dravo_fis.reinf_2055_aquisicao (id_reinf_2055);

CREATE SEQUENCE dravo_fis.sq_reinf_2055_processo;
CREATE TABLE dravo_fis.reinf_2055_processo (
    id_reinf_2055_processo        bigint PRIMARY KEY DEFAULT nextval('dravo_fis.sq_reinf_2055_processo'),
    id_reinf_2055_aquisicao       bigint NOT NULL
        REFERENCES dravo_fis.reinf_2055_aquisicao ON DELETE CASCADE,
    id_reinf_processo_suspensao   bigint NOT NULL REFERENCES dravo_fis.reinf_processo_suspensao,
    valor_contrib_suspensa        numeric(15,2),
    valor_contrib_suspensa_gilrat numeric(15,2),
    valor_contrib_suspensa_senar  numeric(15,2)
);
CREATE INDEX reinf_2055_processo_pai_ix ON dravo_fis.reinf_2055_processo (id_reinf_2055_aquisicao);

-- tipo_inscricao of the establishment: 1 CNPJ, 4 CNO.
CREATE SEQUENCE dravo_fis.sq_reinf_2060;
CREATE TABLE dravo_fis.reinf_2060 (
    id_reinf_2060     bigint PRIMARY KEY,
    id_reinf_apuracao bigint NOT NULL REFERENCES dravo_fis.reinf_apuracao ON DELETE CASCADE,
    id_reinf_evento   bigint REFERENCES dravo_fis.reinf_evento ON DELETE SET NULL,
    codigo_empresa    integer NOT NULL REFERENCES dravo_fis.empresa,
    tipo_inscricao    smallint NOT NULL DEFAULT 1 CHECK (tipo_inscricao IN (1, 4)),
    alterado_usuario  boolean NOT NULL DEFAULT true
);
CREATE INDEX reinf_2060_apuracao_ix ON dravo_fis.reinf_2060 (id_reinf_apuracao);
CREATE INDEX reinf_2060_evento_ix ON dravo_fis.reinf_2060 (id_reinf_evento);

CREATE SEQUENCE dravo_fis.sq_reinf_2060_atividade;
CREATE TABLE dravo_fis.reinf_2060_atividade (
    id_reinf_2060_atividade     bigint PRIMARY KEY,
    id_reinf_2060               bigint NOT NULL REFERENCES dravo_fis.reinf_2060 ON DELETE CASCADE,
    codigo_atividade_economica  text NOT NULL,
    valor_receita_atividade     numeric(15,2) NOT NULL,
    valor_contrib_receita_bruta numeric(15,2) NOT NULL
);
CREATE INDEX reinf_2060_atividade_pai_ix ON dravo_fis.reinf_2060_atividade (id_reinf_2060);

-- tipo_ajuste 0 reduction, 1 increase; codigo_ajuste 1 ... 11 (v_reinf_2060_ajuste);
-- data_ajuste the month of the adjustment as "yyyy-mm".
CREATE SEQUENCE dravo_fis.sq_reinf_2060_ajuste;
CREATE TABLE dravo_fis.reinf_2060_ajuste (
    id_reinf_2060_ajuste    bigint PRIMARY KEY,
    id_reinf_2060_atividade bigint NOT NULL REFERENCES dravo_fis.reinf_2060_atividade ON DELETE CASCADE,
    tipo_ajuste             smallint NOT NULL CHECK (tipo_ajuste IN (0, 1)),
    codigo_ajuste           smallint NOT NULL CHECK (codigo_ajuste BETWEEN 1 AND 11),
    valor_ajuste            numeric(15,2) NOT NULL,
    descricao_ajuste        varchar(20) NOT NULL,
    data_ajuste             char(7) NOT NULL CHECK (data_ajuste ~ '^[0-9]{4}-(0[1-9]|1[0-2])$')
);
CREATE INDEX reinf_2060_ajuste_pai_ix ON dravo_fis.reinf_2060_ajuste (id_reinf_2060_atividade);

CREATE SEQUENCE dravo_fis.sq_reinf_2060_processo;
CREATE TABLE dravo_fis.reinf_2060_processo (
    id_reinf_2060_processo      bigint PRIMARY KEY,
    id_reinf_2060_atividade     bigint NOT NULL REFERENCES dravo_fis.reinf_2060_atividade ON DELETE CASCADE,
    id_reinf_processo_suspensao bigint NOT NULL REFERENCES dravo_fis.reinf_processo_suspensao,
    valor_contribuicao_suspensa numeric(15,2) NOT NULL
);
CREATE INDEX reinf_2060_processo_pai_ix ON dravo_fis.reinf_2060_processo (id_reinf_2060_atividade);

CREATE SEQUENCE dravo_fis.sq_reinf_4010;
CREATE TABLE dravo_fis.reinf_4010 (
    id_reinf_4010              bigint PRIMARY KEY DEFAULT nextval('dravo_fis.sq_reinf_4010'),
    id_reinf_apuracao          bigint NOT NULL REFERENCES dravo_fis.reinf_apuracao ON DELETE CASCADE,
    id_reinf_evento            bigint REFERENCES dravo_fis.reinf_evento ON DELETE SET NULL,
    codigo_empresa             integer NOT NULL REFERENCES dravo_fis.empresa,
    codigo_tipo_imposto        integer NOT NULL REFERENCES dravo_fis.tipo_imposto,
    sequencial_nota_entrada    bigint NOT NULL REFERENCES dravo_mat.nota_entrada,
    data                       date NOT NULL,
    codigo_fornecedor          integer NOT NULL REFERENCES dravo_mat.fornecedor,
    codigo_natureza_rendimento integer REFERENCES dravo_fis.natureza_rendimentos,
    valor_bruto                numeric(15,2),
    rendimento_tributavel      numeric(15,2),
    valor_ir                   numeric(15,2),
    observacao                 text,
    data_encerramento          date,
    alterado_usuario           boolean NOT NULL DEFAULT true,
    UNIQUE (id_reinf_apuracao, sequencial_nota_entrada, codigo_tipo_imposto)
);
CREATE INDEX reinf_4010_evento_ix ON dravo_fis.reinf_4010 (id_reinf_evento);
CREATE INDEX reinf_4010_nota_ix ON dravo_fis.reinf_4010 (sequencial_nota_entrada);

CREATE SEQUENCE dravo_fis.sq_reinf_4020;
CREATE TABLE dravo_fis.reinf_4020 (
    id_reinf_4020              bigint PRIMARY KEY DEFAULT nextval('dravo_fis.sq_reinf_4020'),
    id_reinf_apuracao          bigint NOT NULL REFERENCES dravo_fis.reinf_apuracao ON DELETE CASCADE,
    id_reinf_evento            bigint REFERENCES dravo_fis.reinf_evento ON DELETE SET NULL,
    codigo_empresa             integer NOT NULL REFERENCES dravo_fis.empresa,
    codigo_tipo_imposto        integer NOT NULL REFERENCES dravo_fis.tipo_imposto,
    sequencial_nota_entrada    bigint NOT NULL REFERENCES dravo_mat.nota_entrada,
    data                       date NOT NULL,
    codigo_fornecedor          integer NOT NULL REFERENCES dravo_mat.fornecedor,
    codigo_natureza_rendimento integer REFERENCES dravo_fis.natureza_rendimentos,
    valor_bruto                numeric(15,2),
    base_ir                    numeric(15,2),
    valor_ir                   numeric(15,2),
    base_agregado              numeric(15,2),
    valor_agregado             numeric(15,2),
    base_csll                  numeric(15,2),
    valor_csll                 numeric(15,2),
    base_cofins                numeric(15,2),
    valor_cofins               numeric(15,2),
    base_pis_pasep             numeric(15,2),
    valor_pis_pasep            numeric(15,2),
    observacao                 text,
    data_encerramento          date,
    alterado_usuario           boolean NOT NULL DEFAULT true,
    UNIQUE (id_reinf_apuracao, sequencial_nota_entrada, codigo_tipo_imposto)
);
CREATE INDEX reinf_4020_evento_ix ON dravo_fis.reinf_4020 (id_reinf_evento);
CREATE INDEX reinf_4020_nota_ix ON dravo_fis.reinf_4020 (sequencial_nota_entrada);

CREATE SEQUENCE dravo_fis.sq_reinf_4040;
CREATE TABLE dravo_fis.reinf_4040 (
    id_reinf_4040              bigint PRIMARY KEY,
    id_reinf_apuracao          bigint NOT NULL REFERENCES dravo_fis.reinf_apuracao ON DELETE CASCADE,
    id_reinf_evento            bigint REFERENCES dravo_fis.reinf_evento ON DELETE SET NULL,
    codigo_empresa             integer NOT NULL REFERENCES dravo_fis.empresa,
    data_fato_gerador          date NOT NULL,
    descricao_pagamento        varchar(200),
    codigo_natureza_rendimento integer NOT NULL REFERENCES dravo_fis.natureza_rendimentos,
    valor_liquido              numeric(15,2),
    valor_base_ir              numeric(15,2),
    valor_ir                   numeric(15,2),
    data_encerramento          date,
    id_pagamento               bigint REFERENCES dravo_fin.pagamento_nao_identificado,
    alterado_usuario           boolean NOT NULL DEFAULT true
);
CREATE INDEX reinf_4040_apuracao_ix ON dravo_fis.reinf_4040 (id_reinf_apuracao, codigo_empresa);
CREATE INDEX reinf_4040_evento_ix ON dravo_fis.reinf_4040 (id_reinf_evento);
CREATE INDEX reinf_4040_pagamento_ix ON dravo_fis.reinf_4040 (id_pagamento);

CREATE SEQUENCE dravo_fis.sq_reinf_4080;
CREATE TABLE dravo_fis.reinf_4080 (
    id_reinf_4080              bigint PRIMARY KEY,
    id_reinf_apuracao          bigint NOT NULL REFERENCES dravo_fis.reinf_apuracao ON DELETE CASCADE,
    id_reinf_evento            bigint REFERENCES dravo_fis.reinf_evento ON DELETE SET NULL,
    codigo_empresa             integer NOT NULL REFERENCES dravo_fis.empresa,
    data_recebimento           date NOT NULL,
    id_entidade_fonte_pagadora bigint NOT NULL REFERENCES dravo_ven.entidade,
    codigo_natureza_rendimento integer NOT NULL REFERENCES dravo_fis.natureza_rendimentos,
    valor_bruto                numeric(15,2),
    valor_base_ir              numeric(15,2),
    valor_ir                   numeric(15,2),
    observacao                 varchar(200),
    id_recebimento             bigint REFERENCES dravo_fin.recebimento_retencao,
    alterado_usuario           boolean NOT NULL DEFAULT true
);
CREATE INDEX reinf_4080_apuracao_ix
    ON dravo_fis.reinf_4080 (id_reinf_apuracao, id_entidade_fonte_pagadora);
CREATE INDEX reinf_4080_evento_ix ON dravo_fis.reinf_4080 (id_reinf_evento);
CREATE INDEX reinf_4080_recebimento_ix ON dravo_fis.reinf_4080 (id_recebimento);

-- Upper-case aliases of the two sequences the screens name in upper case resolve to the
-- same objects (PostgreSQL folds unquoted names), so SQ_REINF_4040 is sq_reinf_4040.

-- Marks rows changed outside the assessment routines as the user's. The routines set the
-- transaction-local setting pkg_reinf_apuracao.derivando to 'S' while they write.
CREATE FUNCTION dravo_fis.marcar_alterado_usuario() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    IF coalesce(current_setting('pkg_reinf_apuracao.derivando', true), '') = 'S' THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        -- re-linking a row to an event is bookkeeping, not an edit
        IF (to_jsonb(NEW) - 'id_reinf_evento' - 'alterado_usuario')
           IS DISTINCT FROM (to_jsonb(OLD) - 'id_reinf_evento' - 'alterado_usuario') THEN
            NEW.alterado_usuario := true;
        END IF;
    ELSE
        NEW.alterado_usuario := true;
    END IF;
    RETURN NEW;
END
$$;

-- Children changed outside the routines make their establishment row the user's.
CREATE FUNCTION dravo_fis.marcar_pai_alterado_usuario() RETURNS trigger
    LANGUAGE plpgsql
AS $$
DECLARE
    linha jsonb := CASE WHEN TG_OP = 'DELETE' THEN to_jsonb(OLD) ELSE to_jsonb(NEW) END;
BEGIN
    IF coalesce(current_setting('pkg_reinf_apuracao.derivando', true), '') = 'S' THEN
        RETURN NULL;
    END IF;
    CASE TG_TABLE_NAME
    WHEN 'reinf_2050_comercializacao' THEN
        UPDATE dravo_fis.reinf_2050 SET alterado_usuario = true
        WHERE id_reinf_2050 = (linha ->> 'id_reinf_2050')::bigint AND NOT alterado_usuario;
    WHEN 'reinf_2050_processo' THEN
        UPDATE dravo_fis.reinf_2050 r SET alterado_usuario = true
        FROM dravo_fis.reinf_2050_comercializacao c
        WHERE c.id_reinf_2050_comercializacao = (linha ->> 'id_reinf_2050_comercializacao')::bigint
          AND r.id_reinf_2050 = c.id_reinf_2050 AND NOT r.alterado_usuario;
    WHEN 'reinf_2060_atividade' THEN
        UPDATE dravo_fis.reinf_2060 SET alterado_usuario = true
        WHERE id_reinf_2060 = (linha ->> 'id_reinf_2060')::bigint AND NOT alterado_usuario;
    WHEN 'reinf_2060_ajuste', 'reinf_2060_processo' THEN
        UPDATE dravo_fis.reinf_2060 r SET alterado_usuario = true
        FROM dravo_fis.reinf_2060_atividade a
        WHERE a.id_reinf_2060_atividade = (linha ->> 'id_reinf_2060_atividade')::bigint
          AND r.id_reinf_2060 = a.id_reinf_2060 AND NOT r.alterado_usuario;
    END CASE;
    RETURN NULL;
END
$$;

CREATE TRIGGER reinf_2050_usuario BEFORE INSERT OR UPDATE ON dravo_fis.reinf_2050
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_alterado_usuario();
CREATE TRIGGER reinf_2060_usuario BEFORE INSERT OR UPDATE ON dravo_fis.reinf_2060
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_alterado_usuario();
CREATE TRIGGER reinf_4010_usuario BEFORE INSERT OR UPDATE ON dravo_fis.reinf_4010
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_alterado_usuario();
CREATE TRIGGER reinf_4020_usuario BEFORE INSERT OR UPDATE ON dravo_fis.reinf_4020
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_alterado_usuario();
CREATE TRIGGER reinf_4040_usuario BEFORE INSERT OR UPDATE ON dravo_fis.reinf_4040
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_alterado_usuario();
CREATE TRIGGER reinf_4080_usuario BEFORE INSERT OR UPDATE ON dravo_fis.reinf_4080
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_alterado_usuario();

CREATE TRIGGER reinf_2050_comercializacao_usuario
    AFTER INSERT OR UPDATE OR DELETE ON dravo_fis.reinf_2050_comercializacao
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_pai_alterado_usuario();
CREATE TRIGGER reinf_2050_processo_usuario
    AFTER INSERT OR UPDATE OR DELETE ON dravo_fis.reinf_2050_processo
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_pai_alterado_usuario();
CREATE TRIGGER reinf_2060_atividade_usuario
    AFTER INSERT OR UPDATE OR DELETE ON dravo_fis.reinf_2060_atividade
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_pai_alterado_usuario();
CREATE TRIGGER reinf_2060_ajuste_usuario
    AFTER INSERT OR UPDATE OR DELETE ON dravo_fis.reinf_2060_ajuste
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_pai_alterado_usuario();
CREATE TRIGGER reinf_2060_processo_usuario
    AFTER INSERT OR UPDATE OR DELETE ON dravo_fis.reinf_2060_processo
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.marcar_pai_alterado_usuario();
