-- Turns the text of a database error into a message for the user (table
-- pkg_erro.mensagem_mapa); texts that match no rule are returned unchanged.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    regra  record;
    grupos text[];
    texto  text;
BEGIN
    IF p_mensagem IS NULL THEN
        RETURN NULL;
    END IF;
    FOR regra IN SELECT padrao, mensagem FROM pkg_erro.mensagem_mapa ORDER BY ordem LOOP
        grupos := regexp_match(p_mensagem, regra.padrao, 'i');
        IF grupos IS NOT NULL THEN
            texto := regra.mensagem;
            FOR i IN 1 .. coalesce(array_length(grupos, 1), 0) LOOP
                texto := replace(texto, '{' || i || '}', coalesce(grupos[i], ''));
            END LOOP;
            RETURN texto;
        END IF;
    END LOOP;
    RETURN p_mensagem;
END
$$;
