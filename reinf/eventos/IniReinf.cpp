#include "reinf/eventos/IniReinf.h"

#include "reinf/eventos/Excecoes.h"

#include <QFile>

namespace reinf {

TIniReinf TIniReinf::deTexto(const QString &texto) {
    TIniReinf ini;
    QString secao;
    bool emSecao = false;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < linhas.size(); ++n) {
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
            if (!ini.FSecoes.contains(secao)) {
                ini.FSecoes.insert(secao, {});
                ini.FOrdem.append(secao);
            }
            emSecao = true;
            continue;
        }
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        if (igual <= 0)
            throw EIniReinfException(
                QStringLiteral("Linha %1 do ini: esperado chave=valor: %2").arg(n + 1).arg(l));
        if (!emSecao)
            throw EIniReinfException(
                QStringLiteral("Linha %1 do ini: chave fora de uma seção: %2").arg(n + 1).arg(l));
        ini.FSecoes[secao].insert(l.left(igual).trimmed(), l.mid(igual + 1).trimmed());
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

bool TIniReinf::tem(const QString &secao, const QString &chave) const {
    const auto s = FSecoes.constFind(secao);
    return s != FSecoes.constEnd() && s->contains(chave);
}

QString TIniReinf::valor(const QString &secao, const QString &chave, const QString &padrao) const {
    const auto s = FSecoes.constFind(secao);
    if (s == FSecoes.constEnd())
        return padrao;
    return s->value(chave, padrao);
}

} // namespace reinf
