#include "reinf/seguranca/Documentos.h"

namespace reinf {

namespace {

QString semPontuacao(const QString &t) {
    QString r;
    for (QChar c : t)
        if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') &&
            c != QLatin1Char(' '))
            r.append(c.toUpper());
    return r;
}

int digitoMod11(const QString &base, int pesoInicial) {
    int soma = 0;
    int peso = pesoInicial;
    for (QChar c : base) {
        soma += (c.unicode() - 48) * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool repetido(const QString &t) {
    return t.count(t.front()) == t.size();
}

} // namespace

QString digitosCnpj(const QString &base12) {
    if (base12.size() != 12)
        return {};
    for (QChar c : base12)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return {};
    const int d1 = digitoMod11(base12, 5);
    const int d2 = digitoMod11(base12 + QString::number(d1), 6);
    return QString::number(d1) + QString::number(d2);
}

bool cnpjValido(const QString &cnpj) {
    const QString t = semPontuacao(cnpj);
    if (t.size() != 14 || repetido(t) || !t[12].isDigit() || !t[13].isDigit())
        return false;
    return digitosCnpj(t.left(12)) == t.right(2);
}

bool cpfValido(const QString &cpf) {
    const QString t = semPontuacao(cpf);
    if (t.size() != 11 || repetido(t))
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    const int d1 = digitoMod11(t.left(9), 10);
    const int d2 = digitoMod11(t.left(10), 11);
    return t.right(2) == QString::number(d1) + QString::number(d2);
}

} // namespace reinf
