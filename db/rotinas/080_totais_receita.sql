-- The comparison of the Receita's totals with the ERP's is made by the library itself
-- (reinf/core/TotaisReceita.cpp): the ERP's side counts each accepted event under the
-- establishment it was sent with, which these routines did not. They are dropped so that
-- nobody reads the old keying, whose differences per establishment were not real.

DROP FUNCTION IF EXISTS pkg_reinf_apuracao.comparar_totais(bigint);
DROP FUNCTION IF EXISTS pkg_reinf_apuracao.totais_erp(bigint);
