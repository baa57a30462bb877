-- R-1000, R-1070, the closings, reopening, exclusions and releases, and the functions of the
-- detail screen.
DO $$
DECLARE
    ap bigint := (SELECT id_reinf_apuracao FROM dravo_fis.reinf_apuracao WHERE codigo_empresa = 1);
    mes date := (SELECT data_inicial FROM dravo_fis.reinf_apuracao WHERE codigo_empresa = 1);
    ap2 bigint;
    evento bigint;
    exclusao bigint;
    n bigint;
    mensagem text;
BEGIN
    -- R-1000: inclusion the first time
    ASSERT pkg_reinf_apuracao.primeiratransmissaor1000(1, ap) = 0, 'never sent yet';
    ASSERT pkg_reinf_apuracao.habilitardadoscontribuinte(1, ap) = 1, 'open assessment: data editable';
    CALL pkg_reinf_apuracao.gerareventor1000(ap);
    CALL pkg_reinf_apuracao.gerareventor1000(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE id_reinf_apuracao = ap AND tipo_evento = 'R1000') = 1,
        'one R-1000';
    -- authorised with the validity asked for: the next month needs no R-1000
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = coalesce(numero_recibo, '1-' || id_reinf_evento), data_transmissao = mes + 5
    WHERE id_reinf_apuracao = ap AND tipo_evento = 'R1000';
    UPDATE dravo_fis.reinf_apuracao SET validade_inicial_autorizada = validade_inicial_contribuinte
    WHERE id_reinf_apuracao = ap;
    ASSERT pkg_reinf_apuracao.primeiratransmissaor1000(1, ap) = 1, 'sent now';
    INSERT INTO dravo_fis.reinf_apuracao (id_reinf_apuracao, codigo_empresa, data_inicial, classificacao_tributaria,
        validade_inicial_contribuinte)
    VALUES (nextval('dravo_fis.sq_reinf_apuracao'), 1, (mes + interval '1 month')::date, '06', mes)
    RETURNING id_reinf_apuracao INTO ap2;
    CALL pkg_reinf_apuracao.gerareventor1000(ap2);
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento WHERE id_reinf_apuracao = ap2), 'nothing changed: no R-1000';
    ASSERT pkg_reinf_apuracao.habilitarvalidadecontribuinte(1, ap2) = 1, 'latest month: validity editable';
    -- a new validity asks for an alteration; a change of the data too
    UPDATE dravo_fis.reinf_apuracao SET validade_inicial_contribuinte = (mes + interval '1 month')::date
    WHERE id_reinf_apuracao = ap2;
    CALL pkg_reinf_apuracao.gerareventor1000(ap2);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE id_reinf_apuracao = ap2 AND tipo_evento = 'R1000') = 1,
        'new validity: R-1000';
    UPDATE dravo_fis.reinf_apuracao SET validade_inicial_contribuinte = mes, data_alteracao = mes + 10
    WHERE id_reinf_apuracao = ap2;
    CALL pkg_reinf_apuracao.gerareventor1000(ap2);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE id_reinf_apuracao = ap2 AND tipo_evento = 'R1000') = 1,
        'changed data: R-1000';
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'P' WHERE id_reinf_apuracao = ap2;
    ASSERT pkg_reinf_apuracao.habilitardadoscontribuinte(1, ap) = 0, 'R-1000 processing: data frozen';
    -- an R-1000 of the later month at the Receita freezes the validity of the earlier one
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = coalesce(numero_recibo, '1-' || id_reinf_evento) WHERE id_reinf_apuracao = ap2;
    ASSERT pkg_reinf_apuracao.habilitarvalidadecontribuinte(1, ap) = 0, 'earlier month: validity frozen';
    DELETE FROM dravo_fis.reinf_apuracao WHERE id_reinf_apuracao = ap2;
    -- an invalid classification is refused
    UPDATE dravo_fis.reinf_apuracao SET classificacao_tributaria = '05' WHERE id_reinf_apuracao = ap;
    BEGIN
        CALL pkg_reinf_apuracao.gerareventor1000(ap);
        RAISE EXCEPTION 'classification 05 accepted';
    EXCEPTION WHEN check_violation THEN
        NULL;
    END;
    UPDATE dravo_fis.reinf_apuracao SET classificacao_tributaria = '06' WHERE id_reinf_apuracao = ap;

    -- R-1070: the suspensions the month's data use, each declared once
    CALL pkg_reinf_apuracao.apurarservicostomados(ap);
    CALL pkg_reinf_apuracao.apurarprocessosjudiciais(ap);
    SELECT count(*) INTO n FROM dravo_fis.reinf_apuracao_processo;
    ASSERT n = (SELECT count(DISTINCT ip.id_reinf_processo_suspensao) FROM dravo_fis.reinf_servicos_tomados s
                JOIN dravo_mat.item_entrada_processo ip USING (sequencial_item_entrada)), 'R-1070 suspensions: ' || n;
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R1070') = n, 'one R-1070 per suspension';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_apuracao_processo WHERE tipo_operacao <> 'I'), 'inclusions';
    -- once authorised, only a changed process is declared again, as an alteration
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = coalesce(numero_recibo, '1-' || id_reinf_evento), data_transmissao = localtimestamp
    WHERE tipo_evento = 'R1070';
    CALL pkg_reinf_apuracao.apurarprocessosjudiciais(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R1070') = n, 'nothing new to declare';
    UPDATE dravo_fis.reinf_processo SET data_alteracao = localtimestamp + interval '1 day', fim_validade = mes
    WHERE id_reinf_processo = (SELECT id_reinf_processo FROM dravo_fis.reinf_processo_suspensao
                               WHERE id_reinf_processo_suspensao = (SELECT min(id_reinf_processo_suspensao)
                                                                    FROM dravo_fis.reinf_apuracao_processo));
    CALL pkg_reinf_apuracao.apurarprocessosjudiciais(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_apuracao_processo rap JOIN dravo_fis.reinf_evento ev USING (id_reinf_evento)
            WHERE ev.situacao_rfb = 'NE' AND rap.tipo_operacao = 'A') >= 1, 'changed process: alteration';

    -- closings: one each, replaced while not sent, none while one is processing
    CALL pkg_reinf_apuracao.gerareventor2099(ap);
    CALL pkg_reinf_apuracao.gerareventor2099(ap);
    CALL pkg_reinf_apuracao.gerareventor4099(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R2099') = 1, 'one R-2099';
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R4099') = 1, 'one R-4099';
    ASSERT pkg_reinf_apuracao.primeiraapuracaosemmovto(ap) = to_char(mes, 'YYYY-MM'), 'first month without movement';
    -- local reopening drops the closings not sent
    UPDATE dravo_fis.reinf_apuracao SET situacao = 'FE' WHERE id_reinf_apuracao = ap;
    CALL pkg_reinf_apuracao.reabrirapuracao(ap);
    ASSERT (SELECT situacao FROM dravo_fis.reinf_apuracao WHERE id_reinf_apuracao = ap) = 'AB', 'reopened';
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento WHERE tipo_evento IN ('R2099', 'R4099')), 'closings dropped';
    -- a sent assessment is not reopened locally
    UPDATE dravo_fis.reinf_apuracao SET situacao = 'EV' WHERE id_reinf_apuracao = ap;
    mensagem := NULL;
    BEGIN
        CALL pkg_reinf_apuracao.reabrirapuracao(ap);
    EXCEPTION WHEN object_not_in_prerequisite_state THEN
        mensagem := SQLERRM;
    END;
    ASSERT mensagem LIKE '%reabertura deve ser feita na Receita%', coalesce(mensagem, 'no error');
    -- R-2098 only when the month is closed at the Receita
    CALL pkg_reinf_apuracao.gerareventor2098(ap);
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R2098'), 'nothing to reopen';
    CALL pkg_reinf_apuracao.gerareventor2099(ap);
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = coalesce(numero_recibo, '1-' || id_reinf_evento) WHERE tipo_evento = 'R2099';
    CALL pkg_reinf_apuracao.gerareventor2098(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R2098' AND situacao_rfb = 'NE') = 1,
        'R-2098 after an authorised closing';
    UPDATE dravo_fis.reinf_apuracao SET situacao = 'AB' WHERE id_reinf_apuracao = ap;

    -- exclusion of the authorised R-2010 events, and the release once accepted
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = coalesce(numero_recibo, '1-' || id_reinf_evento), numero_protocolo = 'P-' || id_reinf_evento
    WHERE tipo_evento = 'R2010';
    SELECT count(*) INTO n FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R2010';
    CALL pkg_reinf_apuracao.gerareventoexclusaor2010(ap);
    CALL pkg_reinf_apuracao.gerareventoexclusaor2010(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R9000') = n, 'one R-9000 per event';
    SELECT id_reinf_evento, id_reinf_evento_referencia INTO exclusao, evento
    FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R9000' ORDER BY id_reinf_evento LIMIT 1;
    mensagem := NULL;
    BEGIN
        CALL pkg_reinf_apuracao.liberarr2010excluido(exclusao);
    EXCEPTION WHEN object_not_in_prerequisite_state THEN
        mensagem := SQLERRM;
    END;
    ASSERT mensagem LIKE '%ainda não foi autorizada%', 'release before acceptance: ' || coalesce(mensagem, 'no error');
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = coalesce(numero_recibo, '1-' || id_reinf_evento) WHERE id_reinf_evento = exclusao;
    CALL pkg_reinf_apuracao.liberarr2010excluido(exclusao);
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_servicos_tomados WHERE id_reinf_evento = evento), 'items released';
    ASSERT (SELECT situacao_rfb FROM dravo_fis.reinf_evento WHERE id_reinf_evento = evento) = 'A',
        'the excluded event stays authorised';
    -- the released items come back in a new event at the next assessment
    CALL pkg_reinf_apuracao.apurarservicostomados(ap);
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R2010' AND situacao_rfb = 'NE') = 1,
        'released items in one new event';

    -- R-2050: exclusion of one event; after the release the row gets a new event
    CALL pkg_reinf_apuracao.gerareventor2050(ap);
    SELECT min(id_reinf_evento) INTO evento FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R2050';
    mensagem := NULL;
    BEGIN
        CALL pkg_reinf_apuracao.gerareventoexclusaor2050(ap, evento);
    EXCEPTION WHEN object_not_in_prerequisite_state THEN
        mensagem := SQLERRM;
    END;
    ASSERT mensagem LIKE '%não está autorizado%', 'exclusion of an event not sent: ' || coalesce(mensagem, 'no error');
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = coalesce(numero_recibo, '1-' || id_reinf_evento) WHERE id_reinf_evento = evento;
    CALL pkg_reinf_apuracao.gerareventoexclusaor2050(ap, evento);
    SELECT id_reinf_evento INTO exclusao FROM dravo_fis.reinf_evento WHERE id_reinf_evento_referencia = evento;
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = coalesce(numero_recibo, '1-' || id_reinf_evento) WHERE id_reinf_evento = exclusao;
    CALL pkg_reinf_apuracao.liberarr2050excluido(exclusao);
    ASSERT EXISTS (SELECT 1 FROM dravo_fis.reinf_2050 WHERE id_reinf_evento IS NULL), 'R-2050 row released';
    CALL pkg_reinf_apuracao.gerareventor2050(ap);
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2050 WHERE id_reinf_evento IS NULL OR id_reinf_evento = evento),
        'the released row got a new event';
    -- the kind check of a release
    mensagem := NULL;
    BEGIN
        CALL pkg_reinf_apuracao.liberarr4010excluido(exclusao);
    EXCEPTION WHEN invalid_parameter_value THEN
        mensagem := SQLERRM;
    END;
    ASSERT mensagem LIKE '%não se refere a um evento R4010%', coalesce(mensagem, 'no error');
    -- the generic exclusion accepts the texts of the registry
    UPDATE dravo_fis.reinf_evento SET situacao_rfb = 'A', numero_recibo = coalesce(numero_recibo, '1-' || id_reinf_evento) WHERE tipo_evento = 'R2050' AND id_reinf_evento <> evento;
    CALL pkg_reinf_apuracao.gerareventoexclusao(ap, 'R-2050');
    ASSERT (SELECT count(*) FROM dravo_fis.reinf_evento e9 JOIN dravo_fis.reinf_evento ex
              ON ex.id_reinf_evento = e9.id_reinf_evento_referencia
            WHERE e9.tipo_evento = 'R9000' AND ex.tipo_evento = 'R2050')
         = (SELECT count(*) FROM dravo_fis.reinf_evento WHERE tipo_evento = 'R2050' AND situacao_rfb = 'A'),
        'every authorised R-2050 excluded once';
END
$$;
