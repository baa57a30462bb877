#pragma once
// An amount of money held exactly, in cents. Amounts reach the records as
// floating-point values or as decimal text; both become whole cents at once, so
// the XML never shows a value a cent off the database's own figure.

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace reinf {

class TValor {
public:
    constexpr TValor() = default;
    // The nearest cent of `valor` (halves away from zero), read through its shortest
    // decimal form so that 0.285 is 29 cents and not 28.
    TValor(double valor); // NOLINT: implicit on purpose, the builders assign doubles
    static constexpr TValor centavos(std::int64_t c) {
        TValor v;
        v.FCentavos = c;
        return v;
    }
    // "1234.5", "1234,50", "-0.01", "1.234,56" is refused (no thousands separators).
    // Nothing when the text is not a number or has more than two decimals that are
    // not zeros.
    static std::optional<TValor> deTexto(QStringView texto);

    constexpr std::int64_t emCentavos() const { return FCentavos; }
    constexpr bool zero() const { return FCentavos == 0; }
    double toDouble() const { return static_cast<double>(FCentavos) / 100.0; }
    // "1234,50": two decimals, the separator given, no thousands separator.
    QString formatar(QChar separador = QLatin1Char(',')) const;

    constexpr TValor operator+(TValor o) const { return centavos(FCentavos + o.FCentavos); }
    constexpr TValor operator-(TValor o) const { return centavos(FCentavos - o.FCentavos); }
    TValor &operator+=(TValor o) {
        FCentavos += o.FCentavos;
        return *this;
    }
    constexpr auto operator<=>(const TValor &) const = default;

private:
    std::int64_t FCentavos = 0;
};

// `valor` with `casas` decimals (rounded half away from zero through its shortest
// decimal form) and "," as separator: formatarDecimal(12.25, 1) == "12,3".
QString formatarDecimal(double valor, int casas);

} // namespace reinf
