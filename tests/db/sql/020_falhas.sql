-- Every routine refuses an assessment that does not exist, with a clear text, and leaves
-- nothing behind.
DO $$
DECLARE
    ap bigint := (SELECT id_reinf_apuracao FROM dravo_fis.reinf_apuracao WHERE codigo_empresa = 1);
    rotina text;
    antes text;
    depois text;
    mensagem text;
BEGIN
    SELECT md5(string_agg(t::text, ',' ORDER BY t::text)) INTO antes FROM dravo_fis.reinf_evento t;
    FOREACH rotina IN ARRAY ARRAY['gerareventor1000', 'apurarprocessosjudiciais', 'apurarservicostomados',
        'gerareventor2050', 'apurarproducaorural', 'gerareventor2060', 'apurarcreditopessoafisica',
        'apurarcreditopessoajuridica', 'gerareventor4040', 'gerareventor4080', 'gerareventor2098',
        'gerareventor2099', 'gerareventor4099', 'gerareventoexclusaor2010', 'reabrirapuracao'] LOOP
        mensagem := NULL;
        BEGIN
            EXECUTE format('CALL pkg_reinf_apuracao.%I(p_id_reinf_apuracao => 987654321)', rotina);
        EXCEPTION WHEN no_data_found THEN
            mensagem := SQLERRM;
        END;
        ASSERT mensagem = 'Apuração REINF 987654321 não encontrada.', rotina || ': ' || coalesce(mensagem, 'no error');
    END LOOP;
    SELECT md5(string_agg(t::text, ',' ORDER BY t::text)) INTO depois FROM dravo_fis.reinf_evento t;
    ASSERT antes IS NOT DISTINCT FROM depois, 'a failed routine left rows behind';

    -- a failure in the middle of a derivation leaves none of its rows (one transaction)
    DELETE FROM dravo_fis.parametro_producao_rural;
    mensagem := NULL;
    BEGIN
        CALL pkg_reinf_apuracao.gerareventor2050(ap);
    EXCEPTION WHEN not_null_violation THEN
        mensagem := SQLERRM;
    END;
    ASSERT mensagem LIKE 'Não foram cadastradas as alíquotas%', coalesce(mensagem, 'no error');
    ASSERT NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_2050), 'half a derivation was left';

    -- exclusions of a kind that cannot be excluded, or of an event not authorised
    mensagem := NULL;
    BEGIN
        CALL pkg_reinf_apuracao.gerareventoexclusao(ap, 'R1000');
    EXCEPTION WHEN invalid_parameter_value THEN
        mensagem := SQLERRM;
    END;
    ASSERT mensagem LIKE 'Eventos do tipo R1000 não podem ser excluídos%', coalesce(mensagem, 'no error');
END
$$;
