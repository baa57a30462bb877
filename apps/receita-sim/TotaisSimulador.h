#pragma once
// The closing totals of the simulated Receita: what each accepted periodic event adds, and the
// blocks of the return events that carry them (R-9001 and R-9005 per event, R-9011 after an
// R-2099, R-9015 after an R-4099), in the grouping of the published return layouts: no
// establishment level in R-9011 and R-9015; R-9011 per service provider (`RTom`, with
// `infoCRTom`) and per revenue code for rural production sold (`RComl`, R-2050), rural
// production bought (`RAquis`, R-2055) and the CPRB (`RCPRB`, R-2060); R-9015 per revenue code
// and nature of income (`totApurMen`) and per revenue code (`infoTotalCR`).
//
// Revenue codes are 6 characters, code and variation, as the answers give them. Which code the
// Receita gives each amount is kept here, in one table (CodigosReceita below):
//   R-2010  116201 (retention on services taken, principal and additional);
//   R-2060  298501;
//   R-2050  165701 contribution, 164605 GILRAT, 121302 SENAR;
//   R-2055  by the acquisition indicator: contribution 165601 (1), 165602 (2), 165603 (3),
//           165604 (4 to 7); GILRAT 164603 (1), 164604 (2), 164607 (3), 164608 (4 to 7); SENAR
//           121307 for a legal-person producer (3, 6), 121306 otherwise;
//   4000    income tax by the nature of income: 058801 (10002), 184101 (12001), 170801
//           otherwise; 595201 the aggregated retention of R-4020. Natures not sent to the
//           DCTFWeb (11007, 11008) add nothing.
// The code lists are the layouts'; which amount goes under which code is not fully confirmed
// (the library's comparison uses the same table, db/rotinas/090_totais_receita_grupos.sql).

#include "reinf/eventos/Tipos.h"
#include "reinf/eventos/Valor.h"
#include "reinf/troca/RetornoXml.h"

#include <QList>
#include <QString>

namespace receita_sim {

namespace CodigosReceita {
QString retencaoServicos();                           // R-2010
QString cprb();                                       // R-2060
QString comercializacao(const char *parcela);         // R-2050: "CP", "RAT", "SENAR"
QString aquisicao(const char *parcela, int indAquis); // R-2055
QString impostoRenda(const QString &natRend);         // "" when not sent to the DCTFWeb
QString retencaoAgregada();                           // R-4020
} // namespace CodigosReceita

struct TParcelaTotal {
    QString nrInscEstab;
    QString codigoReceita; // 6 characters
    QString cnpjPrestador; // RTom
    reinf::TValor base, retido, suspenso;
    QString grupo;   // "RTom", "RComl", "RAquis", "RCPRB", "Men"
    QString natRend; // "Men"
};

// What one accepted event adds (empty for the kinds without totals).
QList<TParcelaTotal> parcelasDoEvento(reinf::TTipoEvento tipo, const reinf::TNoRetorno &evento);

// The content of `infoTotalContrib` after `indExistInfo` and `identEscritDCTF` (R-9011):
// `RTom` per provider, then `RComl`, `RAquis` and `RCPRB` per revenue code.
QString blocoTotalContrib(const QList<TParcelaTotal> &parcelas);
// The totals of one event under its `infoTotal` (R-9001): `ideEstab` with the event's group.
QString blocoTotalEvento(const QList<TParcelaTotal> &parcelas);
// The content of `infoCR_CNR` after `indExistInfo` and `identEscritDCTF` (R-9015): one
// `totApurMen` per revenue code and nature of income.
QString blocoRetCons(const QList<TParcelaTotal> &parcelas);
// The `infoTotalCR` block of R-9015: one `totApurMen` per revenue code; "" when none.
QString blocoTotalCR(const QList<TParcelaTotal> &parcelas);

// One line of text per parcel and back, for keeping them with the simulator's state (lines of
// the earlier six-field form are read too).
QString parcelasParaTexto(const QList<TParcelaTotal> &parcelas);
QList<TParcelaTotal> parcelasDeTexto(const QString &texto);

} // namespace receita_sim
