#pragma once
// The ini text of an event record: "[section]" lines, "key=value" lines, comments
// starting with ";" or "#". Section and key names are case-sensitive; values are
// trimmed, UTF-8.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace reinf {

class TIniReinf {
public:
    // Raises EIniReinfException for a line that is neither a section, a key nor a
    // comment, or a key outside any section.
    static TIniReinf deTexto(const QString &texto);
    static TIniReinf deArquivo(const QString &caminho);

    bool temSecao(const QString &secao) const;
    bool tem(const QString &secao, const QString &chave) const;
    QString valor(const QString &secao, const QString &chave,
                  const QString &padrao = QString()) const;
    QStringList secoes() const { return FOrdem; }

    // What a reader did with the text, for a tool that must refuse what it did not
    // understand: the keys and sections no reader asked for ("linha 17: [nfs1]
    // vlrBrutto"), and the mandatory keys a reader looked for and did not find.
    struct TChave {
        QString secao, chave;
        int linha = 0; // 1-based; for a missing key, the line of its section (0: no section)
    };
    QList<TChave> naoLidas() const;
    void registrarAusente(const QString &secao, const QString &chave) const;
    const QList<TChave> &ausentes() const { return FAusentes; }
    // Every key with its line, in the order of the text.
    QList<TChave> chaves() const;

private:
    QHash<QString, QHash<QString, QString>> FSecoes;
    QStringList FOrdem;
    QHash<QString, int> FLinhaSecao;
    QHash<QString, QHash<QString, int>> FLinhaChave;
    mutable QSet<QString> FSecoesLidas;
    mutable QHash<QString, QSet<QString>> FChavesLidas;
    mutable QList<TChave> FAusentes;
};

} // namespace reinf
