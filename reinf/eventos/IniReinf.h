#pragma once
// The ini text of an event record: "[section]" lines, "key=value" lines, comments
// starting with ";" or "#". Section and key names are case-sensitive; values are
// trimmed, UTF-8.

#include <QHash>
#include <QString>
#include <QStringList>

namespace reinf {

class TIniReinf {
public:
    // Raises EIniReinfException for a line that is neither a section, a key nor a
    // comment, or a key outside any section.
    static TIniReinf deTexto(const QString &texto);
    static TIniReinf deArquivo(const QString &caminho);

    bool temSecao(const QString &secao) const { return FSecoes.contains(secao); }
    bool tem(const QString &secao, const QString &chave) const;
    QString valor(const QString &secao, const QString &chave,
                  const QString &padrao = QString()) const;
    QStringList secoes() const { return FOrdem; }

private:
    QHash<QString, QHash<QString, QString>> FSecoes;
    QStringList FOrdem;
};

} // namespace reinf
