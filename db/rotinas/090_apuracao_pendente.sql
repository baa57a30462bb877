-- Routines of the assessment whose bodies are still to be written: each refuses to run.

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor1000(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventor1000: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarprocessosjudiciais(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.apurarprocessosjudiciais: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarservicostomados(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.apurarservicostomados: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor2050(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventor2050: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarproducaorural(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.apurarproducaorural: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor2060(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventor2060: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarcreditopessoafisica(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.apurarcreditopessoafisica: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.apurarcreditopessoajuridica(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.apurarcreditopessoajuridica: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor4040(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventor4040: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor4080(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventor4080: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor2098(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventor2098: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor2099(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventor2099: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventor4099(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventor4099: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor2010(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventoexclusaor2010: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.reabrirapuracao(p_id_reinf_apuracao bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.reabrirapuracao: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor2050(p_id_reinf_apuracao bigint, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventoexclusaor2050: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor2055(p_id_reinf_apuracao bigint, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventoexclusaor2055: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor2060(p_id_reinf_apuracao bigint, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventoexclusaor2060: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor4010(p_id_reinf_apuracao bigint, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventoexclusaor4010: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusaor4020(p_id_reinf_apuracao bigint, p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventoexclusaor4020: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.gerareventoexclusao(p_id_reinf_apuracao bigint, p_tipo_evento text)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.gerareventoexclusao: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr2010excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.liberarr2010excluido: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr2050excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.liberarr2050excluido: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr2055excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.liberarr2055excluido: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr2060excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.liberarr2060excluido: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr4010excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.liberarr4010excluido: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr4020excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.liberarr4020excluido: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr4040excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.liberarr4040excluido: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE PROCEDURE pkg_reinf_apuracao.liberarr4080excluido(p_id_reinf_evento bigint)
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.liberarr4080excluido: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.primeiraapuracaosemmovto(p_id_reinf_apuracao bigint) RETURNS text
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.primeiraapuracaosemmovto: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.primeiratransmissaor1000(p_codigo_empresa bigint, p_id_reinf_apuracao bigint) RETURNS numeric
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.primeiratransmissaor1000: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.habilitardadoscontribuinte(p_codigo_empresa bigint, p_id_reinf_apuracao bigint) RETURNS numeric
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.habilitardadoscontribuinte: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;

CREATE OR REPLACE FUNCTION pkg_reinf_apuracao.habilitarvalidadecontribuinte(p_codigo_empresa bigint, p_id_reinf_apuracao bigint) RETURNS numeric
    LANGUAGE plpgsql
AS $$
BEGIN
    RAISE EXCEPTION 'pkg_reinf_apuracao.habilitarvalidadecontribuinte: rotina não implementada'
        USING ERRCODE = '0A000';
END
$$;
