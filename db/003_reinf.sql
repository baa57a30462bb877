-- Tables of the EFD-Reinf assessment.
--
-- alterado_usuario (on the tables whose rows the user may type or edit in the screens):
-- false for a row the assessment routines derived and nobody touched since; any insert,
-- update or delete made outside an assessment routine - on the row or on its children -
-- makes it true, and from then on the routines leave the row as it is.

CREATE TABLE dravo_fis.reinf_processo (
    id_reinf_processo      bigint PRIMARY KEY,
    numero_processo        text NOT NULL,
    codigo_tipo_processo   smallint NOT NULL CHECK (codigo_tipo_processo IN (1, 2)),
    codigo_autoria_da_acao smallint CHECK (codigo_autoria_da_acao IN (1, 2)),
    inicio_validade        date NOT NULL,
    fim_validade           date,
    uf_vara                char(2),
    codigo_municipio       bigint REFERENCES dravo_fin.cidade,
    id_vara                text,
    data_alteracao         timestamp NOT NULL DEFAULT localtimestamp,
    UNIQUE (codigo_tipo_processo, numero_processo)
);

CREATE TABLE dravo_fis.reinf_processo_suspensao (
    id_reinf_processo_suspensao bigint PRIMARY KEY,
    id_reinf_processo           bigint NOT NULL REFERENCES dravo_fis.reinf_processo,
    codigo_suspensao            text NOT NULL,
    codigo_indicativo_suspensao smallint NOT NULL,
    data_decisao                date NOT NULL,
    codigo_indicativo_deposito  char(1) NOT NULL DEFAULT 'N'
        CHECK (codigo_indicativo_deposito IN ('S', 'N')),
    data_alteracao              timestamp NOT NULL DEFAULT localtimestamp,
    UNIQUE (id_reinf_processo, codigo_suspensao)
);

CREATE SEQUENCE dravo_fis.sq_reinf_apuracao;
CREATE TABLE dravo_fis.reinf_apuracao (
    id_reinf_apuracao             bigint PRIMARY KEY,
    codigo_empresa                integer NOT NULL REFERENCES dravo_fis.empresa,
    data_inicial                  date NOT NULL,
    situacao                      char(2) NOT NULL DEFAULT 'AB'
        CHECK (situacao IN ('AB', 'FE', 'EV', 'PR')),
    ambiente                      smallint NOT NULL DEFAULT 0 CHECK (ambiente IN (0, 1)),
    classificacao_tributaria      text,
    indicativo_escrituracao_ecd   smallint CHECK (indicativo_escrituracao_ecd IN (0, 1)),
    indicativo_desoneracao_folha  smallint CHECK (indicativo_desoneracao_folha IN (0, 1)),
    possui_acordo_isencao_multa   smallint CHECK (possui_acordo_isencao_multa IN (0, 1)),
    situacao_pessoa_juridica      smallint CHECK (situacao_pessoa_juridica BETWEEN 0 AND 4),
    contato_nome                  text,
    contato_cpf                   text,
    contato_tel_fixo              text,
    contato_tel_celular           text,
    contato_email                 text,
    validade_inicial_contribuinte date,
    validade_final_contribuinte   date,
    validade_inicial_autorizada   date,
    validade_final_autorizada     date,
    usuario_apuracao              text,
    data_apuracao                 timestamp,
    usuario_fechamento            text,
    data_fechamento               timestamp,
    usuario_transmissao           text,
    data_transmissao              timestamp,
    usuario_alteracao             text,
    data_alteracao                timestamp,
    id_resonsavel_bloco_4000      bigint REFERENCES dravo_ven.entidade,
    tipo_apuracao                 smallint NOT NULL DEFAULT 1
);
-- One assessment per company and month.
CREATE UNIQUE INDEX reinf_apuracao_empresa_mes_uk
    ON dravo_fis.reinf_apuracao (codigo_empresa, date_trunc('month', data_inicial::timestamp));

CREATE SEQUENCE dravo_fis.sq_reinf_evento;
CREATE TABLE dravo_fis.reinf_evento (
    id_reinf_evento            bigint PRIMARY KEY,
    id_reinf_apuracao          bigint NOT NULL REFERENCES dravo_fis.reinf_apuracao ON DELETE CASCADE,
    tipo_evento                text NOT NULL CHECK (tipo_evento IN (
        'R1000', 'R1070', 'R2010', 'R2020', 'R2050', 'R2055', 'R2060', 'R2098', 'R2099',
        'R4010', 'R4020', 'R4040', 'R4080', 'R4099', 'R9000')),
    situacao_evento            char(1) NOT NULL DEFAULT 'N',
    situacao_rfb               text CHECK (situacao_rfb IN ('NE', 'P', 'A')),
    referencia                 text,
    id_reinf_evento_referencia bigint REFERENCES dravo_fis.reinf_evento,
    numero_protocolo           text,
    numero_recibo              text,
    data_transmissao           timestamp,
    mensagem                   text,
    xml_envio                  text,
    xml_retorno                text
);
CREATE INDEX reinf_evento_apuracao_tipo_ix
    ON dravo_fis.reinf_evento (id_reinf_apuracao, tipo_evento, situacao_rfb);
CREATE INDEX reinf_evento_referencia_ix
    ON dravo_fis.reinf_evento (id_reinf_evento_referencia);

CREATE TABLE dravo_fis.reinf_apuracao_processo (
    id_reinf_evento             bigint NOT NULL REFERENCES dravo_fis.reinf_evento ON DELETE CASCADE,
    id_reinf_processo_suspensao bigint NOT NULL REFERENCES dravo_fis.reinf_processo_suspensao,
    tipo_operacao               char(1) NOT NULL CHECK (tipo_operacao IN ('I', 'A')),
    PRIMARY KEY (id_reinf_evento, id_reinf_processo_suspensao)
);
CREATE INDEX reinf_apuracao_processo_suspensao_ix
    ON dravo_fis.reinf_apuracao_processo (id_reinf_processo_suspensao);
