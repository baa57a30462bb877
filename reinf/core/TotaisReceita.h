#pragma once
// The Receita's totals of an accepted closing (R-9011 answering the R-2099, R-9015 answering
// the R-4099) kept per establishment and revenue code, and their comparison with the ERP's own
// sums of the same month: what the DCTFWeb will receive, checked before it is filed.

#include "reinf/eventos/Valor.h"

#include <QList>
#include <QString>

namespace reinf {

// One total of the Receita: the totalizer ("R9011" or "R9015"), the establishment's
// inscription, the revenue code as the answer gives it, and the three values.
struct TTotalReceita {
    QString tipoTotalizador;
    QString nrInscEstab;
    QString codigoReceita;
    TValor base, retido, suspenso;
    bool operator==(const TTotalReceita &) const = default;
};

// The totals found in an answer text (a consultation's whole answer or the totalizer alone).
// R-9011: per `ideEstab` (or the whole `infoTotalContrib` when it has none) the `RTom` groups
// (base `vlrTotalBaseRet`, per `infoCRTom` the withheld `VlrCRTom` and suspended
// `VlrCRTomSusp`) and the `RCPRB` groups (`CRCPRB`, `vlrCRCPRB`, `vlrCRCPRBSusp`, base
// `vlrBcCPRB`). R-9015: per `ideEstab` of `infoCR_CNR` the `totApurMen` groups (`CRMen`,
// base `vlrBaseCRMen`, withheld `vlrCRMenDCTF` or else `vlrCRMenInf`, suspended
// `vlrCRMenSuspDCTF` or else `vlrCRMenSuspInf`). Lines of one establishment and code are
// summed. An answer without totals gives an empty list; nothing raises.
QList<TTotalReceita> lerTotaisReceita(const QString &xmlRetorno);

// Stores the totals of the accepted closings (R2099, R4099 in situation "A") of an
// assessment from the answers kept on their event rows, replacing what was stored for those
// events before, in one transaction (joined when one is open). Returns the lines written.
int gravarTotaisReceita(double pIdReinfApuracao);

// One line of the comparison: a totalizer, establishment and revenue code (4 characters)
// with the Receita's and the ERP's values; `temReceita` false when the Receita has no such
// line (or no totals yet), `diferente` when any of the three values differs.
struct TComparacaoTotal {
    QString tipoTotalizador, nrInscEstab, codigoReceita;
    TValor receitaBase, receitaRetido, receitaSuspenso;
    TValor erpBase, erpRetido, erpSuspenso;
    bool temReceita = false;
    bool diferente = false;
};

// The Receita's totals of the latest accepted closings beside what the ERP declared for the
// month: the events the Receita accepted (and no R-9000 excludes), each counted under the
// establishment it was sent with, so that a month sent and accepted as it stands shows no
// difference.
QList<TComparacaoTotal> compararTotais(double pIdReinfApuracao);

// The comparison as lines of text for the headless road: a title, one line per total with
// both sides and "DIFERENTE" where they differ, and a closing count of the differences.
QStringList textoComparacaoTotais(const QList<TComparacaoTotal> &linhas);

} // namespace reinf
