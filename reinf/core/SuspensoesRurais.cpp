/*
 * Composes the subselect of suspended R-2050 contributions by splicing the caller's SQL expression
 * into the text at the %1 marker.
 */
#include "reinf/core/SuspensoesRurais.h"

namespace reinf {

QString sqlSuspensos2050(const QString &idReinf2050) {
    // Without a group by the aggregate gives one row even when nothing is suspended, so the outer
    // query must turn null sums into zero.
    return QStringLiteral(R"(
           select sum(pp.valor_contrib_suspensa) as cp,
                  sum(pp.valor_contrib_suspensa_gilrat) as rat,
                  sum(pp.valor_contrib_suspensa_senar) as senar
             from dravo_fis.reinf_2050_comercializacao c
             join dravo_fis.reinf_2050_processo pp
               on pp.id_reinf_2050_comercializacao = c.id_reinf_2050_comercializacao
             join dravo_fis.reinf_processo_suspensao ps
               on ps.id_reinf_processo_suspensao = pp.id_reinf_processo_suspensao
            where c.id_reinf_2050 = %1
              and ps.codigo_indicativo_suspensao <> 92)")
        .arg(idReinf2050);
}

} // namespace reinf
