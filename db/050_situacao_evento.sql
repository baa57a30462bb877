-- The situation of an event with the Receita follows rules that no writer may break,
-- whatever program writes the row:
--   an event accepted by the Receita ("A") carries its receipt (a closing of the 1.x
--   exchange, whose acceptance comes with its protocol only, carries the protocol), and
--   that receipt never changes (events are born "not sent": the rule holds every
--   update; rows accepted without a receipt before this rule, or loaded as history, are
--   left as they are);
--   an accepted event never leaves "A" unless an accepted exclusion (R-9000) names it;
--   an event in processing or sent without a known answer ("P") keeps the id it was
--   sent with: it is settled under that id, never built again under another one.
CREATE FUNCTION dravo_fis.reinf_evento_situacao() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    IF NEW.situacao_rfb = 'A' AND coalesce(btrim(NEW.numero_recibo), '') = ''
       AND (OLD.situacao_rfb IS DISTINCT FROM 'A' OR OLD.numero_recibo IS NOT NULL)
       AND NOT (NEW.tipo_evento IN ('R2099', 'R4099')
                AND coalesce(btrim(NEW.numero_protocolo), '') <> '') THEN
        RAISE EXCEPTION 'O evento % não pode ser registrado como aceito pela Receita sem o número '
                        'do recibo.', NEW.id_reinf_evento
            USING ERRCODE = '23514';
    END IF;
    IF OLD.situacao_rfb = 'A' THEN
        IF NEW.situacao_rfb IS DISTINCT FROM 'A'
           AND NOT EXISTS (SELECT 1 FROM dravo_fis.reinf_evento x
                           WHERE x.id_reinf_evento_referencia = OLD.id_reinf_evento
                             AND x.tipo_evento = 'R9000' AND x.situacao_rfb = 'A') THEN
            RAISE EXCEPTION 'O evento % foi aceito pela Receita (recibo %) e só deixa de valer por '
                            'uma exclusão (R-9000) aceita.',
                OLD.id_reinf_evento, coalesce(OLD.numero_recibo, OLD.numero_protocolo)
                USING ERRCODE = '23514';
        END IF;
        IF NEW.situacao_rfb = 'A' AND OLD.numero_recibo IS NOT NULL
           AND NEW.numero_recibo IS DISTINCT FROM OLD.numero_recibo THEN
            RAISE EXCEPTION 'O recibo % do evento % aceito pela Receita não pode ser trocado.',
                OLD.numero_recibo, OLD.id_reinf_evento
                USING ERRCODE = '23514';
        END IF;
    END IF;
    IF OLD.situacao_rfb IN ('P', 'A') AND OLD.id_evento_envio IS NOT NULL
       AND NEW.id_evento_envio IS DISTINCT FROM OLD.id_evento_envio THEN
        RAISE EXCEPTION 'O evento % foi enviado à Receita com o identificador %: ele é conferido '
                        'com esse identificador e nunca gerado de novo com outro.',
            OLD.id_reinf_evento, OLD.id_evento_envio
            USING ERRCODE = '23514';
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER reinf_evento_situacao_tg
    BEFORE UPDATE ON dravo_fis.reinf_evento
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.reinf_evento_situacao();
