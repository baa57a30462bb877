-- Rates of the contribution on gross revenue (CPRB) by period: the rate of an activity may
-- change from one month to another (Law 14.973/2024 lowers them year by year from 2025 until
-- the scheme ends). A month takes the row whose period holds its first day; an activity
-- without any row keeps the single rate of dravo_fis.atividade_cprb.
CREATE TABLE dravo_fis.atividade_cprb_aliquota (
    codigo_atividade text NOT NULL REFERENCES dravo_fis.atividade_cprb ON DELETE CASCADE,
    inicio_validade  date NOT NULL,
    fim_validade     date,
    aliquota         numeric(7,4) NOT NULL CHECK (aliquota >= 0),
    fundamento       text,
    PRIMARY KEY (codigo_atividade, inicio_validade),
    CHECK (fim_validade IS NULL OR fim_validade >= inicio_validade)
);
-- The reduction of the law as fractions of the full rate per calendar year. The figures are
-- those published in the secondary sources about the law (80 %, 60 %, 40 %; none from 2028);
-- they are data: a correction is an update of this table, not of the program.
CREATE TABLE dravo_fis.cprb_reducao_anual (
    ano      integer PRIMARY KEY,
    fracao   numeric(5,4) NOT NULL CHECK (fracao BETWEEN 0 AND 1),
    fundamento text NOT NULL
);
INSERT INTO dravo_fis.cprb_reducao_anual (ano, fracao, fundamento) VALUES
(2025, 0.8, 'Lei 14.973/2024: 80% da alíquota em 2025'),
(2026, 0.6, 'Lei 14.973/2024: 60% da alíquota em 2026'),
(2027, 0.4, 'Lei 14.973/2024: 40% da alíquota em 2027'),
(2028, 0.0, 'Lei 14.973/2024: fim da contribuição sobre a receita bruta a partir de 2028');

-- The activities already registered get the periods of the law from their full rate.
INSERT INTO dravo_fis.atividade_cprb_aliquota (codigo_atividade, inicio_validade, fim_validade,
    aliquota, fundamento)
SELECT a.codigo_atividade, DATE '2011-12-01', DATE '2024-12-31', a.aliquota, 'Alíquota integral'
FROM dravo_fis.atividade_cprb a
UNION ALL
SELECT a.codigo_atividade, make_date(r.ano, 1, 1),
       CASE WHEN r.ano < 2028 THEN make_date(r.ano, 12, 31) END,
       round(a.aliquota * r.fracao, 4), r.fundamento
FROM dravo_fis.atividade_cprb a CROSS JOIN dravo_fis.cprb_reducao_anual r;

GRANT SELECT ON dravo_fis.atividade_cprb_aliquota, dravo_fis.cprb_reducao_anual TO dravo_user;
