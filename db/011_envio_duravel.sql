-- A send that survives faults: before a batch leaves the machine its event row records
-- what is being sent (the batch with the signed event, the event's id and the time), with
-- the situation "P" and envio_pendente set: sent, answer not yet known. The result that
-- comes back clears the mark in the same transaction that records it; a row still marked
-- after a crash, a time-out or a lost answer is settled with the Receita (the batch
-- protocol when one was recorded, else the receipt query) before anything is sent again.
ALTER TABLE dravo_fis.reinf_evento
    ADD COLUMN envio_pendente  boolean NOT NULL DEFAULT false,
    ADD COLUMN id_evento_envio text,
    ADD COLUMN data_envio      timestamp;

COMMENT ON COLUMN dravo_fis.reinf_evento.envio_pendente IS
    'Sent, answer not yet known: settle with the Receita before sending again';
COMMENT ON COLUMN dravo_fis.reinf_evento.id_evento_envio IS
    'Id attribute of the signed event last sent (the same id is used again on a re-send)';
COMMENT ON COLUMN dravo_fis.reinf_evento.data_envio IS
    'When the last batch of this event was about to leave the machine';

-- The settling pass of an assessment looks for its rows in processing.
CREATE INDEX reinf_evento_processando_ix
    ON dravo_fis.reinf_evento (id_reinf_apuracao)
    WHERE situacao_rfb = 'P';
