#pragma once
// The two marker lines that list, search and filter queries carry, so that
// their condition and their order can be replaced:
//   /* Clausula WHERE */      the condition follows (up to the ORDER BY marker)
//   /* Clausula ORDER BY */   the order follows (up to the end)

#include <QString>
#include <QStringList>

namespace reinf::ui {

inline const QString MARCA_WHERE = QStringLiteral("/* Clausula WHERE */");
inline const QString MARCA_ORDER = QStringLiteral("/* Clausula ORDER BY */");

QStringList linhasSql(const QString &sql);
// Index of the last line containing the text, -1 when none.
int ultimaLinhaCom(const QStringList &linhas, const QString &texto);
// A field name as a quoted identifier ("a""b" for a"b).
QString citarIdentificador(const QString &nome);

// A value for LIKE that matches exactly its own text: the wildcards % and _ and
// the escape character are escaped (PostgreSQL's default escape is the backslash).
QString escaparLike(const QString &valor);

// Removes the last ORDER BY marker line and what follows it, adds the WHERE
// marker when asked and missing, then the marker and "ORDER BY <"field"> [dir]".
QString aplicarOrdem(const QString &sql, const QString &campo, const QString &direcao,
                     bool adicionarWhere);

} // namespace reinf::ui
