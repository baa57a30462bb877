/*
 * Edits query text as a list of lines, finding the place to change by its marker comments. The
 * order is replaced by cutting the text at the last ORDER BY marker and appending a new tail. The
 * other helpers quote names and escape values for such queries.
 */
#include "ui/framework/Marcadores.h"

namespace reinf::ui {

QStringList linhasSql(const QString &sql) {
    QString s = sql;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList l = s.split('\n');
    // Only one trailing empty line goes: "a\n" gives one line, "a\n\n" gives "a" and an empty one.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

int ultimaLinhaCom(const QStringList &linhas, const QString &texto) {
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(texto, Qt::CaseInsensitive))
            return i;
    return -1;
}

QString citarIdentificador(const QString &nome) {
    QString n = nome;
    n.replace('"', QStringLiteral("\"\""));
    return '"' + n + '"';
}

QString escaparLike(const QString &valor) {
    QString v = valor;
    // The backslash goes first, or those added for % and _ would be doubled.
    v.replace('\\', QStringLiteral("\\\\"));
    v.replace('%', QStringLiteral("\\%"));
    v.replace('_', QStringLiteral("\\_"));
    return v;
}

QString aplicarOrdem(const QString &sql, const QString &campo, const QString &direcao,
                     bool adicionarWhere) {
    QStringList l = linhasSql(sql);
    const int ordem = ultimaLinhaCom(l, MARCA_ORDER);
    if (ordem >= 0)
        l = l.mid(0, ordem);
    if (adicionarWhere && ultimaLinhaCom(l, MARCA_WHERE) < 0)
        l << MARCA_WHERE;
    l << MARCA_ORDER;
    QString linha = QStringLiteral("ORDER BY ") + citarIdentificador(campo);
    if (!direcao.isEmpty())
        linha += ' ' + direcao;
    l << linha;
    return l.join('\n');
}

} // namespace reinf::ui
