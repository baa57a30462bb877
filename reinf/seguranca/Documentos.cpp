/*
 * Validates and formats CNPJ and CPF numbers. The validators strip punctuation but keep case, then
 * recompute the check digits with digitoMod11; the formatting functions go through
 * somenteCaracteresCnpj, which raises letters to upper case, and check no digits.
 */
#include "reinf/seguranca/Documentos.h"

namespace reinf {

namespace {

// The text without the punctuation of a CNPJ or CPF; letters are kept as typed, so that a
// lower-case letter stays an invalid character.
QString semPontuacao(const QString &t) {
    QString r;
    for (QChar c : t)
        if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') &&
            c != QLatin1Char(' '))
            r.append(c);
    return r;
}

bool digitoOuMaiuscula(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Weights fall from pesoInicial to 2 and restart at 9. For 112223330001 starting at 5 the sum is
// 102, 102 % 11 = 3, and the digit is 11 - 3 = 8.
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

// Needs a non-empty text because of front(); callers test the size first. Numbers such as
// 111.111.111-11 satisfy the modulus, hence this separate test.
bool repetido(const QString &t) {
    return t.count(t.front()) == t.size();
}

} // namespace

QString digitosCnpj(const QString &base12) {
    if (base12.size() != 12)
        return {};
    for (QChar c : base12)
        if (!digitoOuMaiuscula(c))
            return {};
    const int d1 = digitoMod11(base12, 5);
    // The first digit joins the base, so the start weight rises to 6: 1122233300018 sums 120,
    // remainder 10, digit 1.
    const int d2 = digitoMod11(base12 + QString::number(d1), 6);
    return QString::number(d1) + QString::number(d2);
}

bool cnpjValido(const QString &cnpj) {
    const QString t = semPontuacao(cnpj);
    if (t.size() != 14 || repetido(t) || !t[12].isDigit() || !t[13].isDigit())
        return false;
    return digitosCnpj(t.left(12)) == t.right(2);
}

QString somenteCaracteresCnpj(const QString &numero) {
    QString r;
    r.reserve(numero.size());
    for (QChar c : numero) {
        const QChar m = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? c.toUpper() : c;
        if (digitoOuMaiuscula(m))
            r.append(m);
    }
    return r;
}

QString formatarCnpj(const QString &numero) {
    const QString n = somenteCaracteresCnpj(numero);
    if (n.size() == 14)
        return n.left(2) + u'.' + n.mid(2, 3) + u'.' + n.mid(5, 3) + u'/' + n.mid(8, 4) + u'-' +
               n.mid(12, 2);
    if (n.size() == 11)
        return n.left(3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6, 3) + u'-' + n.mid(9, 2);
    return n;
}

QString raizCnpj(const QString &numero) {
    return somenteCaracteresCnpj(numero).left(8);
}

bool cpfValido(const QString &cpf) {
    const QString t = semPontuacao(cpf);
    if (t.size() != 11 || repetido(t))
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    // Starting at 10 and 11, the weights end exactly at 2 and never restart.
    const int d1 = digitoMod11(t.left(9), 10);
    const int d2 = digitoMod11(t.left(10), 11);
    return t.right(2) == QString::number(d1) + QString::number(d2);
}

} // namespace reinf
