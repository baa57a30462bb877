#pragma once
// The closing totals of the simulated Receita: what each accepted periodic event adds to the
// totals per establishment and revenue code (R-9011 for the 2000 series, R-9015 for the 4000
// series), and the blocks of the two totalizers that answer R-2099 and R-4099.
//
// Revenue codes: the Receita derives them; the simulator uses 1162 for the retention on
// services taken (R-2010), 2985 for the CPRB (R-2060), 5952 for the aggregated retention of
// R-4020, and for income tax by the nature of income: 0588 (10002), 1841 (12001, NT 04/2025),
// 1708 otherwise. Natures not sent to the DCTFWeb (11007, 11008) add nothing. Codes are
// written with the variation "01".
//
// R-2050 and R-2055 add nothing: the groups of R-9011 that would carry them (RComl, RAquis) are
// not answered, since the revenue codes the Receita gives those contributions are not among the
// facts this simulator is built on; the library leaves them out of its comparison likewise.

#include "reinf/eventos/Tipos.h"
#include "reinf/eventos/Valor.h"
#include "reinf/troca/RetornoXml.h"

#include <QList>
#include <QString>

namespace receita_sim {

struct TParcelaTotal {
    QString nrInscEstab;
    QString codigoReceita; // 6 characters
    QString cnpjPrestador; // R-2010 only
    reinf::TValor base, retido, suspenso;
};

// What one accepted event adds (empty for the kinds without totals).
QList<TParcelaTotal> parcelasDoEvento(reinf::TTipoEvento tipo, const reinf::TNoRetorno &evento);

// The content of `infoTotalContrib` after `indExistInfo` (R-9011): one `ideEstab` per
// establishment with its `RTom` (per provider, with `infoCRTom`) and `RCPRB` groups.
QString blocoTotalContrib(const QList<TParcelaTotal> &parcelas);
// The content of `infoCR_CNR` after `indExistInfo` (R-9015): one `ideEstab` per establishment
// with a `totApurMen` per revenue code.
QString blocoRetCons(const QList<TParcelaTotal> &parcelas);

// One line of text per parcel and back, for keeping them with the simulator's state.
QString parcelasParaTexto(const QList<TParcelaTotal> &parcelas);
QList<TParcelaTotal> parcelasDeTexto(const QString &texto);

} // namespace receita_sim
