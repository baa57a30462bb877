-- An assessment whose events went to the Receita is never deleted: deleting it would drop,
-- through the cascade to reinf_evento, the receipts, protocols and signed XML of events that
-- the Receita keeps, and a new assessment of the month would send them again under new ids.
-- The rule holds for every path (the screens, the automation entry, plain SQL): an
-- assessment with any event accepted ("A"), processing ("P") or sent without a known answer
-- (envio_pendente) refuses the delete. What the Receita holds is changed by reopening the
-- month and asking for the exclusion of its events (R-9000), which keeps their receipts.
-- Only the database administrator (a superuser, who could drop the trigger anyway) may still
-- delete such an assessment: test and demo bases are laid anew that way.
CREATE FUNCTION dravo_fis.reinf_apuracao_antes_excluir() RETURNS trigger
    LANGUAGE plpgsql
AS $$
DECLARE
    v_eventos bigint;
BEGIN
    IF (SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = current_user) THEN
        RETURN OLD;
    END IF;
    SELECT count(*) INTO v_eventos FROM dravo_fis.reinf_evento e
    WHERE e.id_reinf_apuracao = OLD.id_reinf_apuracao
      AND (e.situacao_rfb IN ('A', 'P') OR e.envio_pendente);
    IF v_eventos > 0 THEN
        RAISE EXCEPTION 'A apuração REINF % tem % evento(s) enviado(s) à Receita e não pode ser excluída.',
                        OLD.id_reinf_apuracao, v_eventos
            USING ERRCODE = 'P0001',
                  HINT = 'Reabra a apuração e peça a exclusão dos eventos na Receita (R-9000).';
    END IF;
    RETURN OLD;
END
$$;

CREATE TRIGGER reinf_apuracao_antes_excluir
    BEFORE DELETE ON dravo_fis.reinf_apuracao
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.reinf_apuracao_antes_excluir();

-- The readable text of the refusal in the error dialog.
INSERT INTO pkg_erro.mensagem_mapa (ordem, tipo, padrao, mensagem) VALUES
(15, 'apuracao_enviada',
 'A apuração REINF (\d+) tem (\d+) evento\(s\) enviado\(s\) à Receita e não pode ser excluída',
 'A apuração {1} tem {2} evento(s) enviado(s) à Receita e não pode ser excluída. Para mudar o que a Receita recebeu, reabra a apuração e exclua os eventos (R-9000).');
