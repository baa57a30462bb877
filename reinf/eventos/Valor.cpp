/*
 * Turns amounts, given as a double or as decimal text, into integers scaled by a power of ten, and
 * back into text. Both inputs meet in one parser: a double is first printed as decimal text and
 * then rounded, while text with nonzero digits beyond the scale is refused. Working on decimal
 * digits keeps binary fractions out of the rounding.
 */
#include "reinf/eventos/Valor.h"

#include <cmath>

namespace reinf {

namespace {

// Decimal text "[-]digits[.digits]" to an integer scaled by 10^casas, rounding the
// digits beyond `casas` half away from zero. Nothing when it is not such a text.
std::optional<std::int64_t> escalar(QStringView texto, int casas, bool arredondar) {
    texto = texto.trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (texto.front() == QLatin1Char('-') || texto.front() == QLatin1Char('+')) {
        negativo = texto.front() == QLatin1Char('-');
        texto = texto.mid(1);
    }
    std::int64_t inteiro = 0;
    qsizetype i = 0;
    int digitos = 0;
    for (; i < texto.size() && texto[i].isDigit(); ++i, ++digitos) {
        // Sixteen integer digits pass and a seventeenth is refused: scaled by 100 they stay below
        // 10^18, which fits in 64 bits.
        if (digitos > 15)
            return std::nullopt;
        inteiro = inteiro * 10 + texto[i].digitValue();
    }
    std::int64_t fracao = 0;
    int lidas = 0;
    bool arredonda = false;
    if (i < texto.size() && (texto[i] == QLatin1Char('.') || texto[i] == QLatin1Char(','))) {
        ++i;
        for (; i < texto.size() && texto[i].isDigit(); ++i) {
            const int d = texto[i].digitValue();
            if (lidas < casas) {
                fracao = fracao * 10 + d;
                ++lidas;
            } else if (lidas == casas) {
                if (!arredondar && d != 0)
                    return std::nullopt;
                // The first digit beyond the scale decides alone: 0.285 with two places gives 28,
                // then 5 adds one, so 29.
                arredonda = d >= 5;
                ++lidas;
            } else if (!arredondar && d != 0) {
                return std::nullopt;
            }
            ++digitos;
        }
    }
    // Rejects leftovers and texts without digits: "1.234,56" stops at the comma, "-" has no digit.
    if (i != texto.size() || digitos == 0)
        return std::nullopt;
    // Pads a short fraction: "1234.5" with two places turns 5 into 50, so the result is 123450.
    for (int k = std::min(lidas, casas); k < casas; ++k)
        fracao *= 10;
    std::int64_t escala = 1;
    for (int k = 0; k < casas; ++k)
        escala *= 10;
    std::int64_t r = inteiro * escala + fracao + (arredonda ? 1 : 0);
    return negativo ? -r : r;
}

std::int64_t escalarDouble(double valor, int casas) {
    if (!std::isfinite(valor))
        return 0;
    // 15 significant digits give back the decimal the double was read from.
    const int inteiros = static_cast<int>(std::floor(std::log10(std::fabs(valor) + 1)));
    const QString texto = QString::number(valor, 'f', std::max(casas + 1, 14 - inteiros));
    return escalar(texto, casas, true).value_or(0);
}

QString textoEscalado(std::int64_t v, int casas, QChar separador) {
    const bool negativo = v < 0;
    // Adding one before negating keeps the smallest 64-bit integer from overflowing.
    const std::uint64_t a =
        negativo ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
    QString digitos = QString::number(a);
    if (casas > 0) {
        // Leaves a digit before the separator: 5 with two places becomes "005", then "0,05".
        if (digitos.size() <= casas)
            digitos = QString(casas + 1 - digitos.size(), QLatin1Char('0')) + digitos;
        digitos.insert(digitos.size() - casas, separador);
    }
    return negativo ? QLatin1Char('-') + digitos : digitos;
}

} // namespace

TValor::TValor(double valor) : FCentavos(escalarDouble(valor, 2)) {}

std::optional<TValor> TValor::deTexto(QStringView texto) {
    const auto c = escalar(texto, 2, false);
    if (!c)
        return std::nullopt;
    return centavos(*c);
}

QString TValor::formatar(QChar separador) const {
    return textoEscalado(FCentavos, 2, separador);
}

QString formatarDecimal(double valor, int casas) {
    return textoEscalado(escalarDouble(valor, casas), casas, QLatin1Char(','));
}

} // namespace reinf
