-- An event a person must look at. When the Receita answers that it already holds an event
-- (the duplicate answer) but the receipt query of the event's own id does not show it, or
-- shows it under a receipt that is not this event's, nothing tells what the Receita holds
-- under this id: nothing is recorded as accepted, the event stays in doubt ("P", its id
-- kept) and is marked here, with the reason as its message. Sends and settlements leave a
-- marked event alone (nothing is sent again, nothing rebuilt) and its closing waits; the
-- screens and the automation report show it. The person who checked it with the Receita
-- clears the mark, and the next pass settles the event by its receipt query again.
ALTER TABLE dravo_fis.reinf_evento
    ADD COLUMN conferir_pessoa boolean NOT NULL DEFAULT false;
COMMENT ON COLUMN dravo_fis.reinf_evento.conferir_pessoa IS
    'In doubt and marked for a person: the Receita''s answers contradict each other';

CREATE FUNCTION dravo_fis.reinf_evento_conferir_pessoa() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    IF NEW.conferir_pessoa AND NEW.situacao_rfb IS DISTINCT FROM 'P' THEN
        RAISE EXCEPTION 'O evento % está marcado para conferência por uma pessoa e continua em '
                        'dúvida até que a marca seja retirada.', NEW.id_reinf_evento
            USING ERRCODE = '23514';
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER reinf_evento_conferir_pessoa_tg
    BEFORE INSERT OR UPDATE ON dravo_fis.reinf_evento
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.reinf_evento_conferir_pessoa();
