-- Functions of the owner and the packages: documents, layout versions, company and
-- permissions, error texts.
DO $$
DECLARE
    caso record;
    texto text;
BEGIN
    ASSERT dravo.so_numero('12.345.678/0001-95') = '12345678000195';
    ASSERT dravo.so_numero('12.abc.345/01de-35') = '12ABC34501DE35', 'alphanumeric CNPJ kept';
    ASSERT dravo.formata_cnpj('12345678000195') = '12.345.678/0001-95';
    ASSERT dravo.cnpj_valido('12.345.678/0001-95') AND NOT dravo.cnpj_valido('12.345.678/0001-96');
    ASSERT dravo.cnpj_valido('12.ABC.345/01DE-35'), 'published alphanumeric example';
    ASSERT dravo.cpf_valido('529.982.247-25') AND NOT dravo.cpf_valido('111.111.111-11');
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.empresa WHERE NOT dravo.cnpj_valido(cgc)), 'demo company CNPJ';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_ven.entidade WHERE cpf_cnpj IS NOT NULL
                         AND NOT CASE tipo_entidade WHEN 'J' THEN dravo.cnpj_valido(cpf_cnpj)
                                                    ELSE dravo.cpf_valido(cpf_cnpj) END), 'demo documents';
    ASSERT (SELECT count(DISTINCT substr(dravo.so_numero(cgc), 1, 8)) FROM dravo_fis.empresa) = 1, 'one CNPJ root';

    FOR caso IN SELECT * FROM (VALUES
        (DATE '2017-12-01', 0, '1.03.00'), (DATE '2018-05-01', 0, '1.03.00'), (DATE '2019-06-01', 2, '1.04.00'),
        (DATE '2023-02-28', 4, '1.05.01'), (DATE '2023-03-01', 5, '2.01.01'), (DATE '2023-08-31', 5, '2.01.01'),
        (DATE '2023-09-01', 6, '2.01.02'), (DATE '2030-01-01', 6, '2.01.02')) v (dia, codigo, versao) LOOP
        ASSERT pkg_reinf_apuracao.buscacodigoversaoreinf(caso.dia) = caso.codigo, 'version of ' || caso.dia;
        ASSERT pkg_reinf_apuracao.buscaversaoreinf(caso.dia) = caso.versao, 'version text of ' || caso.dia;
    END LOOP;
    ASSERT pkg_reinf_apuracao.buscacodigoversaoreinf(localtimestamp) = 6, 'today';

    CALL pkg_dravo.set_empresa(3);
    ASSERT pkg_dravo.get_empresa() = 3;
    BEGIN
        CALL pkg_dravo.set_empresa(1.5);
        RAISE EXCEPTION 'a fractional company accepted';
    EXCEPTION WHEN invalid_parameter_value THEN
        NULL;
    END;
    ASSERT pkg_dravo.get_no_insert() = 0 AND pkg_dravo.get_no_update() = 0 AND pkg_dravo.get_no_delete() = 0;
    INSERT INTO dravo.usuario_permissao (usuario, no_insert, no_delete) VALUES (current_user, 1, 1);
    ASSERT pkg_dravo.get_no_insert() = 1 AND pkg_dravo.get_no_update() = 0 AND pkg_dravo.get_no_delete() = 1;

    CALL dravo.set_nls_parameters();
    ASSERT current_setting('DateStyle') = 'ISO, DMY';
    ASSERT to_char(1234.5, 'FM9999D9') = '1234.5', 'numbers independent of the locale';

    -- accounting inconsistencies: pending ones move to the list, only this session's
    INSERT INTO dravo_fis.inconsistencia_pendente (codigo_empresa, chave, especie, documento, descricao_erro)
    VALUES (1, 'NF 1', 'NFE', '1', 'Conta contábil não informada');
    INSERT INTO dravo_fis.inconsistencia_contabilizacao_sessao (sessao, codigo_empresa, descricao_erro)
    VALUES ('outra sessao', 1, 'de outro');
    CALL pkg_inconsistencia_contabil.grava_inconsistencia();
    ASSERT (SELECT count(*) FROM dravo_fis.inconsistencia_contabilizacao) = 1, 'moved to the list';
    ASSERT (SELECT count(*) FROM dravo_fis.inconsistencia_pendente) = 0, 'nothing pending';
    INSERT INTO dravo_fis.inconsistencia_pendente (codigo_empresa, descricao_erro) VALUES (1, 'x');
    CALL pkg_inconsistencia_contabil.zera_inconsistencia();
    ASSERT (SELECT count(*) FROM dravo_fis.inconsistencia_pendente) = 0, 'pending cleared';
    DELETE FROM dravo_fis.inconsistencia_contabilizacao;
    ASSERT (SELECT count(*) FROM dravo_fis.inconsistencia_contabilizacao_sessao WHERE sessao = 'outra sessao') = 1,
        'another session''s rows survive';
END
$$;

-- Error texts: each rule of the mapping table met by a real error of the database (or, for a
-- lost connection, the texts libpq gives), and a text without a rule returned unchanged.
CREATE TEMP TABLE caso_erro (tipo text, comando text, esperado text) ON COMMIT DROP;
INSERT INTO caso_erro VALUES
('unica', 'INSERT INTO dravo_fis.pais VALUES (99, ''Brasil de novo'', 105)',
 'Registro duplicado: já existe um registro com os mesmos dados (restrição pais_codigo_siscomex_key).'),
('chave_estrangeira_exclusao', 'DELETE FROM dravo_fis.empresa WHERE codigo_empresa = 1',
 'O registro de empresa não pode ser excluído ou alterado porque está sendo usado em %'),
('chave_estrangeira', 'INSERT INTO dravo_fis.filial VALUES (99, 1, 999, 9, 0)',
 'O registro de filial faz referência a um registro que não existe (restrição filial_codigo_empresa_filial_fkey).'),
('nao_nulo', 'INSERT INTO dravo_fis.pais VALUES (98, NULL, 999)', 'O campo nome de pais deve ser informado.'),
('verificacao', 'UPDATE dravo_fis.reinf_apuracao SET situacao = ''XX''',
 'Valor não permitido em reinf_apuracao (regra reinf_apuracao_situacao_check).'),
('permissao', 'SET LOCAL ROLE dravo_user; SELECT count(*) FROM dravo.dravo_session_dados',
 'O usuário não tem permissão para acessar dravo_session_dados. Procure o administrador do sistema.'),
('texto_longo', 'UPDATE dravo_fis.reinf_4040 SET descricao_pagamento = repeat(''x'', 201)', NULL);
DO $$
DECLARE
    caso record;
    texto text;
BEGIN
    FOR caso IN SELECT * FROM caso_erro LOOP
        texto := NULL;
        BEGIN
            EXECUTE caso.comando;
        EXCEPTION WHEN OTHERS THEN
            texto := pkg_erro.mensagem_erro('ERROR:  ' || SQLERRM);
        END;
        IF caso.esperado IS NOT NULL THEN
            ASSERT texto LIKE caso.esperado, caso.tipo || ': ' || coalesce(texto, 'no error');
        END IF;
    END LOOP;
    -- an empty table raises nothing: the text-length rule is checked on the text itself
    ASSERT pkg_erro.mensagem_erro('ERROR:  value too long for type character varying(200)')
         = 'O texto informado é maior que o permitido (200 caracteres).';
    ASSERT pkg_erro.mensagem_erro('ERROR:  null value in column "x" violates not-null constraint')
         = 'O campo x deve ser informado.';
    ASSERT pkg_erro.mensagem_erro(E'server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally')
         LIKE 'A conexão com o banco de dados foi perdida%';
    ASSERT pkg_erro.mensagem_erro('no connection to the server') LIKE 'A conexão com o banco de dados foi perdida%';
    ASSERT pkg_erro.mensagem_erro('ERROR:  permission denied for table reinf_evento')
         = 'O usuário não tem permissão para acessar reinf_evento. Procure o administrador do sistema.';
    ASSERT pkg_erro.mensagem_erro('Apuração REINF 1 não encontrada.') = 'Apuração REINF 1 não encontrada.';
    ASSERT pkg_erro.mensagem_erro(NULL) IS NULL;
    ASSERT pkg_erro.mensagem_erro('ERROR:  new row for relation "reinf_4010" violates check constraint "reinf_4010_dividendos_ck"')
         LIKE 'Lucros e dividendos (natureza 12001) com imposto retido:%';
    ASSERT pkg_erro.mensagem_erro('ERROR:  A apuração REINF 7 tem 3 evento(s) enviado(s) à Receita e não pode ser excluída.')
         = 'A apuração 7 tem 3 evento(s) enviado(s) à Receita e não pode ser excluída. Para mudar o que a Receita recebeu, reabra a apuração e exclua os eventos (R-9000).';
    -- every rule of the table is covered here or above
    ASSERT (SELECT count(*) FROM pkg_erro.mensagem_mapa
            WHERE tipo NOT IN (SELECT tipo FROM caso_erro)
              AND tipo NOT IN ('nao_nulo_sem_tabela', 'conexao_perdida', 'dividendos_retencao',
                               'apuracao_enviada')) = 0,
           'rule without a case';
END
$$;
