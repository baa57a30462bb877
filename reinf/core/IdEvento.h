#pragma once
// The ids of the events that leave for the Receita, unique by construction. An id
// carries the contributor's inscription, a second and a five-digit sequence; the
// database hands out the second and the sequence per contributor, under a row lock,
// so that two processes or machines never make one id twice, and a clock set back is
// noticed (the last id issued for the contributor is later than now): the id then
// keeps the last second issued with its next sequence.

#include "reinf/eventos/Tipos.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace reinf {

class TComponenteReinf;

class TIdEvento {
public:
    // A new id for an event of that inscription. Raises on a database error.
    static QString novo(const QString &pNrInsc, TtpInsc pTpInsc, TContribuinte pTipoContribuinte);
    // Gives every event loaded into the component that has no id yet a new one.
    static void atribuir(TComponenteReinf &pComponente);
    // The clock of the ids; by default the machine's local time (a test moves it).
    static std::function<QDateTime()> Relogio;
    // Whether the last id was made with a clock behind the last second issued.
    static bool UltimoComRelogioAtrasado;
};

} // namespace reinf
