#pragma once
// The rows of a query on the library's connection as text, for comparing what a
// test left in the database at a glance.

#include "host/Banco.h"

#include <QStringList>

namespace reinf::teste {

// Each row of `consulta`, its columns joined by '|'.
inline QStringList linhasDe(const QString &consulta) {
    TQuery q;
    q.setSQL(consulta);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList c;
        for (int i = 0; i < q.FieldCount(); ++i)
            c << q.Fields(i).AsString();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace reinf::teste
