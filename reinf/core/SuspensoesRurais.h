#pragma once
// SQL pieces that the R-2050 builder and the comparison with the Receita's totals
// both read, so that the two count the suspended contributions the same way.

#include <QString>

namespace reinf {

// A select of the contributions an R-2050 row has suspended: the sums, as cp, rat
// and senar, over the processes of its commercialisations that suspend
// collectability (indicator 92 does not). `idReinf2050` is the SQL expression of
// the row's id (a column of the outer query); no row yields nulls.
QString sqlSuspensos2050(const QString &idReinf2050);

} // namespace reinf
