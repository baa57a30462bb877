/*
 * Parses ini text into hashes of sections and keys, and keeps the line each came from. Lookups
 * also record what was asked for and found, in mutable sets that change even through const
 * methods. naoLidas compares those sets with the parsed text, so it is meaningful once the readers
 * have finished. Mandatory keys that a reader misses go to a separate list through
 * registrarAusente.
 */
#include "reinf/eventos/IniReinf.h"

#include "reinf/eventos/Excecoes.h"

#include <QFile>

#include <algorithm>

namespace reinf {

TIniReinf TIniReinf::deTexto(const QString &texto) {
    TIniReinf ini;
    QString secao;
    bool emSecao = false;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        // The split is on line feeds; trimming also drops the carriage return of a CRLF ending.
        QString l = linhas[n].trimmed();
        if (n == 0 && l.startsWith(QChar(0xFEFF)))
            l.remove(0, 1);
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')) || l.startsWith(QLatin1Char('#')))
            continue;
        if (l.startsWith(QLatin1Char('['))) {
            if (!l.endsWith(QLatin1Char(']')) || l.size() < 3)
                throw EIniReinfException(
                    QStringLiteral("Linha %1 do ini: seção mal formada: %2").arg(n + 1).arg(l));
            secao = l.mid(1, l.size() - 2).trimmed();
            // A section that appears again continues the first one: its keys are merged and the
            // first line number stays.
            if (!ini.FSecoes.contains(secao)) {
                ini.FSecoes.insert(secao, {});
                ini.FOrdem.append(secao);
                ini.FLinhaSecao.insert(secao, int(n + 1));
            }
            emSecao = true;
            continue;
        }
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c". "a=" is a key
        // with an empty value, while "=b" is refused.
        if (igual <= 0)
            throw EIniReinfException(
                QStringLiteral("Linha %1 do ini: esperado chave=valor: %2").arg(n + 1).arg(l));
        if (!emSecao)
            throw EIniReinfException(
                QStringLiteral("Linha %1 do ini: chave fora de uma seção: %2").arg(n + 1).arg(l));
        const QString chave = l.left(igual).trimmed();
        // A repeated key overwrites both the value and the line number, so the last occurrence
        // wins.
        ini.FSecoes[secao].insert(chave, l.mid(igual + 1).trimmed());
        ini.FLinhaChave[secao].insert(chave, int(n + 1));
    }
    return ini;
}

TIniReinf TIniReinf::deArquivo(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EIniReinfException(QStringLiteral("Não foi possível abrir o arquivo ini %1: %2")
                                     .arg(caminho, f.errorString()));
    return deTexto(QString::fromUtf8(f.readAll()));
}

bool TIniReinf::temSecao(const QString &secao) const {
    if (!FSecoes.contains(secao))
        return false;
    // Marks the section as read even if no key is taken from it. A failed probe marks nothing, so
    // when numbered reading stops at a missing [nfs2], an existing [nfs3] stays unread and gets
    // reported.
    FSecoesLidas.insert(secao);
    return true;
}

bool TIniReinf::tem(const QString &secao, const QString &chave) const {
    const auto s = FSecoes.constFind(secao);
    if (s == FSecoes.constEnd() || !s->contains(chave))
        return false;
    FSecoesLidas.insert(secao);
    FChavesLidas[secao].insert(chave);
    return true;
}

QString TIniReinf::valor(const QString &secao, const QString &chave, const QString &padrao) const {
    const auto s = FSecoes.constFind(secao);
    if (s == FSecoes.constEnd())
        return padrao;
    if (s->contains(chave)) {
        FSecoesLidas.insert(secao);
        FChavesLidas[secao].insert(chave);
    }
    return s->value(chave, padrao);
}

QList<TIniReinf::TChave> TIniReinf::chaves() const {
    QList<TChave> r;
    for (const QString &secao : FOrdem) {
        const QHash<QString, int> &linhas = FLinhaChave.value(secao);
        for (auto it = linhas.constBegin(); it != linhas.constEnd(); ++it)
            r.append({secao, it.key(), it.value()});
    }
    // Hash iteration has no fixed order; the line numbers restore that of the text.
    std::sort(r.begin(), r.end(),
              [](const TChave &a, const TChave &b) { return a.linha < b.linha; });
    return r;
}

QList<TIniReinf::TChave> TIniReinf::naoLidas() const {
    QList<TChave> r;
    for (const QString &secao : FOrdem) {
        if (!FSecoesLidas.contains(secao)) {
            // An unread section is reported once, with an empty key, instead of key by key.
            r.append({secao, QString(), FLinhaSecao.value(secao)});
            continue;
        }
        const QSet<QString> lidas = FChavesLidas.value(secao);
        for (const TChave &c : chaves())
            if (c.secao == secao && !lidas.contains(c.chave))
                r.append(c);
    }
    std::sort(r.begin(), r.end(),
              [](const TChave &a, const TChave &b) { return a.linha < b.linha; });
    return r;
}

// The same missing key is noted once, however often readers look for it.
void TIniReinf::registrarAusente(const QString &secao, const QString &chave) const {
    for (const TChave &c : FAusentes)
        if (c.secao == secao && c.chave == chave)
            return;
    FAusentes.append({secao, chave, FLinhaSecao.value(secao)});
}

} // namespace reinf
