-- One writer per contributor and period. The Receita keeps one set of events per
-- contributor (the CNPJ root) and period, closed by one R-2099 and one R-4099, so:
--   * a contributor has one assessment per month: two companies of the ERP with the same
--     CNPJ root (head office and branches) share the assessment of the head office, and a
--     second assessment of the root and month is refused;
--   * whatever changes an assessment or its events (sending, consulting, deriving,
--     closing, reopening, releasing, deleting) holds the advisory lock of the root and
--     month. A program takes it for the whole action as a session lock (the library's
--     TTravaEnvio); every statement that writes reinf_apuracao or reinf_evento takes it
--     too, for its transaction, so that a path that forgot it (a screen, plain SQL) is
--     refused while another connection holds it, with the name of who holds it.
-- The lock is the pair (1380273750, key): 1380273750 is "RENV" in ASCII, key a
-- non-negative hash of the root and month.

CREATE FUNCTION dravo_fis.raiz_cnpj(p_cgc text) RETURNS text
    LANGUAGE sql IMMUTABLE
AS $$ SELECT upper(substr(regexp_replace(p_cgc, '[^0-9A-Za-z]', '', 'g'), 1, 8)) $$;

ALTER TABLE dravo_fis.reinf_apuracao ADD COLUMN raiz_cnpj text;
COMMENT ON COLUMN dravo_fis.reinf_apuracao.raiz_cnpj IS
    'CNPJ root of the company (kept by trigger): one assessment per root and month';

UPDATE dravo_fis.reinf_apuracao a SET raiz_cnpj = dravo_fis.raiz_cnpj(e.cgc)
FROM dravo_fis.empresa e WHERE e.codigo_empresa = a.codigo_empresa;

DO $$
DECLARE
    v_repetidas text;
BEGIN
    SELECT string_agg(format('raiz %s, %s: apurações %s', raiz_cnpj, mes, ids), '; ')
    INTO v_repetidas
    FROM (SELECT raiz_cnpj, to_char(data_inicial, 'MM/YYYY') AS mes,
                 string_agg(id_reinf_apuracao::text, ', ' ORDER BY id_reinf_apuracao) AS ids
          FROM dravo_fis.reinf_apuracao
          GROUP BY raiz_cnpj, to_char(data_inicial, 'MM/YYYY')
          HAVING count(*) > 1) r;
    IF v_repetidas IS NOT NULL THEN
        RAISE EXCEPTION 'Há mais de uma apuração do mesmo contribuinte (raiz do CNPJ) no mesmo mês '
                        '(%). A Receita aceita um só fechamento por raiz e período: deixe uma só '
                        'apuração por raiz e mês e atualize o banco de novo.', v_repetidas;
    END IF;
END
$$;

ALTER TABLE dravo_fis.reinf_apuracao ALTER COLUMN raiz_cnpj SET NOT NULL;
CREATE UNIQUE INDEX reinf_apuracao_raiz_mes_uk
    ON dravo_fis.reinf_apuracao (raiz_cnpj, date_trunc('month', data_inicial::timestamp));

-- The root follows the company; a second assessment of the root and month is refused with
-- a readable text (the unique index above holds it against two at the same time).
CREATE FUNCTION dravo_fis.reinf_apuracao_raiz() RETURNS trigger
    LANGUAGE plpgsql
AS $$
DECLARE
    v_outra bigint;
    v_empresa integer;
BEGIN
    SELECT dravo_fis.raiz_cnpj(e.cgc) INTO NEW.raiz_cnpj
    FROM dravo_fis.empresa e WHERE e.codigo_empresa = NEW.codigo_empresa;
    SELECT a.id_reinf_apuracao, a.codigo_empresa INTO v_outra, v_empresa
    FROM dravo_fis.reinf_apuracao a
    WHERE a.raiz_cnpj = NEW.raiz_cnpj
      AND date_trunc('month', a.data_inicial::timestamp)
          = date_trunc('month', NEW.data_inicial::timestamp)
      AND a.codigo_empresa <> NEW.codigo_empresa
      AND a.id_reinf_apuracao <> NEW.id_reinf_apuracao
    LIMIT 1;
    IF v_outra IS NOT NULL THEN
        RAISE EXCEPTION 'O contribuinte de raiz de CNPJ % já tem a apuração % de %, da empresa %. '
                        'A Receita recebe um só fechamento por raiz e período: apure todos os '
                        'estabelecimentos dessa raiz nessa apuração.',
            NEW.raiz_cnpj, v_outra, to_char(NEW.data_inicial, 'MM/YYYY'), v_empresa
            USING ERRCODE = '23505';
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER reinf_apuracao_raiz_tg
    BEFORE INSERT OR UPDATE ON dravo_fis.reinf_apuracao
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.reinf_apuracao_raiz();

CREATE FUNCTION dravo_fis.empresa_raiz_apuracoes() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    IF dravo_fis.raiz_cnpj(NEW.cgc) IS DISTINCT FROM dravo_fis.raiz_cnpj(OLD.cgc) THEN
        UPDATE dravo_fis.reinf_apuracao SET codigo_empresa = codigo_empresa
        WHERE codigo_empresa = NEW.codigo_empresa;
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER empresa_raiz_apuracoes_tg
    AFTER UPDATE OF cgc ON dravo_fis.empresa
    FOR EACH ROW EXECUTE FUNCTION dravo_fis.empresa_raiz_apuracoes();

-- The key of the lock of a root and month, and of an assessment (an unknown assessment: a
-- key of its own id).
CREATE FUNCTION dravo_fis.reinf_trava_chave(p_raiz_cnpj text, p_data_inicial date)
    RETURNS integer
    LANGUAGE sql IMMUTABLE
AS $$ SELECT hashtext(p_raiz_cnpj || '/' || to_char(p_data_inicial, 'YYYYMM')) & 2147483647 $$;

CREATE FUNCTION dravo_fis.reinf_trava_chave(p_id_reinf_apuracao bigint) RETURNS integer
    LANGUAGE sql STABLE
AS $$
SELECT coalesce(
    (SELECT dravo_fis.reinf_trava_chave(a.raiz_cnpj, a.data_inicial)
     FROM dravo_fis.reinf_apuracao a WHERE a.id_reinf_apuracao = p_id_reinf_apuracao),
    hashtext('apuracao/' || p_id_reinf_apuracao::text) & 2147483647)
$$;

-- The text given to a second taker of the lock: the root, the month and who holds it.
CREATE FUNCTION dravo_fis.reinf_trava_mensagem(p_id_reinf_apuracao bigint, p_raiz_cnpj text,
                                               p_data_inicial date, p_chave integer)
    RETURNS text
    LANGUAGE sql STABLE
AS $$
SELECT format('O contribuinte de raiz de CNPJ %s, período %s (apuração %s), está em uso por %s: '
              'um envio, consulta, apuração, fechamento, reabertura ou exclusão está em '
              'andamento. Aguarde o fim dessa operação e tente novamente.',
              coalesce(p_raiz_cnpj, '?'), coalesce(to_char(p_data_inicial, 'MM/YYYY'), '?'),
              p_id_reinf_apuracao,
              coalesce((SELECT format('outra conexão (usuário %s, programa %s, origem %s, '
                                      'processo %s do banco, conectado desde %s)',
                                      coalesce(s.usename::text, '?'),
                                      coalesce(nullif(s.application_name, ''), '?'),
                                      coalesce(s.client_hostname, host(s.client_addr), 'local'),
                                      l.pid,
                                      coalesce(to_char(s.backend_start, 'DD/MM/YYYY HH24:MI:SS'),
                                               '?'))
                        FROM pg_locks l LEFT JOIN pg_stat_activity s ON s.pid = l.pid
                        WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2
                          AND l.classid = 1380273750::oid AND l.objid = p_chave::oid
                          AND l.pid <> pg_backend_pid()
                        LIMIT 1), 'outra conexão'))
$$;

CREATE FUNCTION dravo_fis.reinf_trava_mensagem(p_id_reinf_apuracao bigint) RETURNS text
    LANGUAGE sql STABLE
AS $$
SELECT dravo_fis.reinf_trava_mensagem(p_id_reinf_apuracao, a.raiz_cnpj, a.data_inicial,
                                      dravo_fis.reinf_trava_chave(p_id_reinf_apuracao))
FROM (SELECT 1) u
LEFT JOIN dravo_fis.reinf_apuracao a ON a.id_reinf_apuracao = p_id_reinf_apuracao
$$;

-- Takes the lock of a root and month for the transaction, or raises with the name of who
-- holds it. A connection that holds it as a session lock takes it again.
CREATE FUNCTION dravo_fis.reinf_reservar(p_id_reinf_apuracao bigint, p_raiz_cnpj text,
                                         p_data_inicial date)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_chave integer := CASE WHEN p_raiz_cnpj IS NULL
                            THEN dravo_fis.reinf_trava_chave(p_id_reinf_apuracao)
                            ELSE dravo_fis.reinf_trava_chave(p_raiz_cnpj, p_data_inicial) END;
BEGIN
    IF NOT pg_try_advisory_xact_lock(1380273750, v_chave) THEN
        RAISE EXCEPTION '%', dravo_fis.reinf_trava_mensagem(p_id_reinf_apuracao, p_raiz_cnpj,
                                                             p_data_inicial, v_chave)
            USING ERRCODE = '55P03';
    END IF;
END
$$;

CREATE FUNCTION dravo_fis.reinf_reservar_apuracao(p_id_reinf_apuracao bigint) RETURNS void
    LANGUAGE sql
AS $$
SELECT dravo_fis.reinf_reservar(p_id_reinf_apuracao, a.raiz_cnpj, a.data_inicial)
FROM (SELECT 1) u
LEFT JOIN dravo_fis.reinf_apuracao a ON a.id_reinf_apuracao = p_id_reinf_apuracao
$$;

-- Every statement that writes assessments or events holds the lock of each root and month
-- it touches (an assessment's row carries its own; an event's is its assessment's).
CREATE FUNCTION dravo_fis.reinf_reservar_linhas() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_TABLE_NAME = 'reinf_apuracao' THEN
        IF TG_OP IN ('INSERT', 'UPDATE') THEN
            PERFORM dravo_fis.reinf_reservar(x.id_reinf_apuracao, x.raiz_cnpj, x.data_inicial)
            FROM (SELECT DISTINCT id_reinf_apuracao, raiz_cnpj, data_inicial FROM novos) x;
        END IF;
        IF TG_OP IN ('DELETE', 'UPDATE') THEN
            PERFORM dravo_fis.reinf_reservar(x.id_reinf_apuracao, x.raiz_cnpj, x.data_inicial)
            FROM (SELECT DISTINCT id_reinf_apuracao, raiz_cnpj, data_inicial FROM antigos) x;
        END IF;
    ELSE
        IF TG_OP IN ('INSERT', 'UPDATE') THEN
            PERFORM dravo_fis.reinf_reservar_apuracao(x.id_reinf_apuracao)
            FROM (SELECT DISTINCT id_reinf_apuracao FROM novos) x;
        END IF;
        IF TG_OP = 'DELETE' THEN
            PERFORM dravo_fis.reinf_reservar_apuracao(x.id_reinf_apuracao)
            FROM (SELECT DISTINCT id_reinf_apuracao FROM antigos) x;
        END IF;
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER reinf_apuracao_reserva_ins_tg AFTER INSERT ON dravo_fis.reinf_apuracao
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION dravo_fis.reinf_reservar_linhas();
CREATE TRIGGER reinf_apuracao_reserva_upd_tg AFTER UPDATE ON dravo_fis.reinf_apuracao
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION dravo_fis.reinf_reservar_linhas();
CREATE TRIGGER reinf_apuracao_reserva_del_tg AFTER DELETE ON dravo_fis.reinf_apuracao
    REFERENCING OLD TABLE AS antigos
    FOR EACH STATEMENT EXECUTE FUNCTION dravo_fis.reinf_reservar_linhas();
CREATE TRIGGER reinf_evento_reserva_ins_tg AFTER INSERT ON dravo_fis.reinf_evento
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION dravo_fis.reinf_reservar_linhas();
CREATE TRIGGER reinf_evento_reserva_upd_tg AFTER UPDATE ON dravo_fis.reinf_evento
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION dravo_fis.reinf_reservar_linhas();
CREATE TRIGGER reinf_evento_reserva_del_tg AFTER DELETE ON dravo_fis.reinf_evento
    REFERENCING OLD TABLE AS antigos
    FOR EACH STATEMENT EXECUTE FUNCTION dravo_fis.reinf_reservar_linhas();
