-- What the Receita holds of the contributor: the codes and the contact (name, CPF, phones,
-- e-mail) that the latest authorised R-1000 of the company's contributor (CNPJ root, not
-- excluded) declared, read from the event it sent, and when it was sent. No row when no R-1000
-- was authorised (or its XML cannot be read); a contact item the event left out is null. The
-- detail screen offers "Alterar dados na Receita" when the assessment's data differ from these.
-- (Dropped first: the columns of its result grew.)
DROP FUNCTION IF EXISTS pkg_reinf_apuracao.dadosr1000autorizado(bigint, bigint);
CREATE FUNCTION pkg_reinf_apuracao.dadosr1000autorizado(
    p_codigo_empresa bigint, p_id_reinf_apuracao bigint)
    RETURNS TABLE (class_trib text, ind_escrituracao text, ind_desoneracao text,
                   ind_acordo_isen_multa text, ind_sit_pj text, data_transmissao timestamp,
                   nm_ctt text, cpf_ctt text, fone_fixo text, fone_cel text, email text)
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_xml  text;
    v_data timestamp;
    v_doc  xml;
BEGIN
    SELECT ev.xml_envio, ev.data_transmissao INTO v_xml, v_data
    FROM pkg_reinf_apuracao.apuracoes_contribuinte(
             coalesce((SELECT a.codigo_empresa FROM dravo_fis.reinf_apuracao a
                       WHERE a.id_reinf_apuracao = p_id_reinf_apuracao), p_codigo_empresa)) o
    JOIN dravo_fis.reinf_evento ev ON ev.id_reinf_apuracao = o.id_reinf_apuracao
    WHERE ev.tipo_evento = 'R1000' AND ev.situacao_rfb = 'A' AND ev.xml_envio IS NOT NULL
      AND NOT pkg_reinf_apuracao.evento_excluido(ev.id_reinf_evento)
    ORDER BY ev.data_transmissao DESC NULLS LAST, ev.id_reinf_evento DESC
    LIMIT 1;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    BEGIN
        v_doc := xmlparse(document regexp_replace(v_xml, '^\s*<\?xml[^>]*\?>', ''));
    EXCEPTION WHEN others THEN
        RETURN;
    END;
    RETURN QUERY SELECT
        (xpath('//*[local-name()="infoCadastro"]/*[local-name()="classTrib"]/text()', v_doc))[1]::text,
        (xpath('//*[local-name()="infoCadastro"]/*[local-name()="indEscrituracao"]/text()', v_doc))[1]::text,
        (xpath('//*[local-name()="infoCadastro"]/*[local-name()="indDesoneracao"]/text()', v_doc))[1]::text,
        (xpath('//*[local-name()="infoCadastro"]/*[local-name()="indAcordoIsenMulta"]/text()', v_doc))[1]::text,
        (xpath('//*[local-name()="infoCadastro"]/*[local-name()="indSitPJ"]/text()', v_doc))[1]::text,
        v_data,
        (xpath('//*[local-name()="infoCadastro"]/*[local-name()="contato"]/*[local-name()="nmCtt"]/text()', v_doc))[1]::text,
        (xpath('//*[local-name()="infoCadastro"]/*[local-name()="contato"]/*[local-name()="cpfCtt"]/text()', v_doc))[1]::text,
        (xpath('//*[local-name()="infoCadastro"]/*[local-name()="contato"]/*[local-name()="foneFixo"]/text()', v_doc))[1]::text,
        (xpath('//*[local-name()="infoCadastro"]/*[local-name()="contato"]/*[local-name()="foneCel"]/text()', v_doc))[1]::text,
        (xpath('//*[local-name()="infoCadastro"]/*[local-name()="contato"]/*[local-name()="email"]/text()', v_doc))[1]::text;
END
$$;
