#pragma once
// The Receita's totals of an accepted closing (R-9011 answering the R-2099, R-9015 answering
// the R-4099) in the grouping of its return layouts, and their comparison with the ERP's own
// sums of the same month summed the same way: what the DCTFWeb will receive, checked before it
// is filed.

#include "reinf/eventos/Valor.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reinf {

// One total of the Receita: the totalizer ("R9011" or "R9015"), its group ("RTom", "RComl",
// "RAquis", "RCPRB" of R-9011; "totApurMen" of R-9015), the key within the group (the
// provider's CNPJ in RTom, the nature of income in totApurMen, "" otherwise), the revenue code
// as the answer gives it (6 characters) and the three values. Only RTom carries a base.
struct TTotalReceita {
    QString tipoTotalizador;
    QString grupo;
    QString chave;
    QString codigoReceita;
    TValor base, retido, suspenso;
    bool operator==(const TTotalReceita &) const = default;
};

// The totals found in an answer text (a consultation's whole answer or the totalizer alone).
// R-9011 (`infoTotalContrib`): each `RTom` per `cnpjPrestador` (base `vlrTotalBaseRet`, per
// `infoCRTom` the withheld `vlrCRTom` and suspended `vlrCRTomSusp`), each `RComl`, `RAquis`
// and `RCPRB` per revenue code (`vlrCR…`, `vlrCR…Susp`). R-9015 (`infoCR_CNR`): each
// `totApurMen` per `CRMen` and `natRend` (withheld `vlrCRMenDCTF` or else `vlrCRMenInf`,
// suspended `vlrCRMenSuspDCTF` or else `vlrCRMenSuspInf`). Answers of the earlier form, grouped
// by `ideEstab`, are read too: their establishments are summed. Lines of the same key are
// summed. An answer without totals gives an empty list; nothing raises.
QList<TTotalReceita> lerTotaisReceita(const QString &xmlRetorno);

// Stores the totals of the accepted closings (R2099, R4099 in situation "A") of an
// assessment from the answers kept on their event rows, replacing what was stored for those
// events before, in one transaction (joined when one is open). Returns the lines written.
int gravarTotaisReceita(double pIdReinfApuracao);

// One line of the comparison: a totalizer, group, key and revenue code with the Receita's and
// the ERP's values; `origem` the events the group totals ("R-2010", "R-2050", "R-2055",
// "R-2060", "R-4010/R-4020/R-4040/R-4080"); `temReceita` false when the Receita has no such
// line, `diferente` when any of the three values differs.
struct TComparacaoTotal {
    QString tipoTotalizador, grupo, chave, codigoReceita, origem;
    TValor receitaBase, receitaRetido, receitaSuspenso;
    TValor erpBase, erpRetido, erpSuspenso;
    bool temReceita = false;
    bool diferente = false;
};

// The comparison of a month: its lines, and the totalizers whose closing the Receita has not
// accepted (R-2099 for "R9011", R-4099 for "R9015"): their lines are left out, since there is
// nothing of the Receita's to hold them against.
struct TComparacaoTotais {
    QList<TComparacaoTotal> linhas;
    QStringList semFechamento;
    int diferencas() const;
};

// The Receita's totals of the latest accepted closings beside what the ERP declared for the
// month in the events the Receita accepted (and no R-9000 excludes), summed the Receita's way.
TComparacaoTotais compararTotaisReceita(double pIdReinfApuracao);
// Its lines only.
QList<TComparacaoTotal> compararTotais(double pIdReinfApuracao);

// The comparison as lines of text for the headless road: a title, one line per total with
// both sides and "DIFERENTE" where they differ, one line per totalizer without an accepted
// closing, and a closing line ("Totais conferem." or the count of differences).
QStringList textoComparacaoTotais(const TComparacaoTotais &comparacao);
QStringList textoComparacaoTotais(const QList<TComparacaoTotal> &linhas);

} // namespace reinf
