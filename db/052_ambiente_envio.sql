-- The environment (the assessment's code: 0 production, 1 homologation) an event was
-- sent to: every later consultation of the event, and a re-send of the same signed event,
-- go to that environment, whatever the assessment says by then.
ALTER TABLE dravo_fis.reinf_evento ADD COLUMN ambiente_envio smallint
    CHECK (ambiente_envio IN (0, 1));

COMMENT ON COLUMN dravo_fis.reinf_evento.ambiente_envio IS
    'Environment the event was sent to (0 production, 1 homologation); consulted there';
