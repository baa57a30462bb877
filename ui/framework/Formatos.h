#pragma once
// Display formats and edit masks of fields, in the notation the screens are
// written in: number formats with sections "pos;neg;zero" (",0.00", "R$,0.00;-R$,0.00",
// "0.00 %"), date formats ("dd/mm/yyyy hh:nn", "MMMM/yyyy") and edit masks
// ("!\(99\)9999-9999;0;_": mask, whether literals are stored, blank character).
// Numbers are shown in the Brazilian convention (1.234,56).

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace reinf::ui {

// An exact decimal: a 128-bit integer scaled by 10^6. Money and rates read from
// numeric columns are added without any rounding.
class TDecimal {
public:
    TDecimal() = default;
    // Accepts "1234.56", "-0.5", "1,5" (comma as decimal point); false when not a
    // number or when more than six decimals would be lost.
    static bool ler(const QString &texto, TDecimal &saida);
    static TDecimal deVariant(const QVariant &v); // null → 0
    TDecimal &operator+=(const TDecimal &o) {
        FValor += o.FValor;
        return *this;
    }
    bool operator==(const TDecimal &o) const { return FValor == o.FValor; }
    double paraDouble() const { return double(FValor) / 1e6; }
    // Plain text with the given decimals, rounded half away from zero.
    QString texto(int casas) const;
    // Plain text without trailing zeros after the point ("1000.05", "3").
    QString textoCompacto() const;
    bool negativo() const { return FValor < 0; }
    bool zero() const { return FValor == 0; }

private:
    __int128 FValor = 0;
};

// FormatFloat-like: '0' and '#' digit places, ',' anywhere before the point asks
// for thousands separators, '.' the decimal point, other characters (quoted
// with ' or " too) are literals. An empty format gives the plain number.
QString formatarNumero(const TDecimal &valor, const QString &formato);
QString formatarNumero(double valor, const QString &formato);

// The date notation of the screens turned into Qt's: d dd ddd dddd, m mm mmm mmmm
// (months; after h/hh they are minutes), n nn (minutes), yy yyyy, h hh, s ss.
QString formatoDataQt(const QString &formato);
QString formatarData(const QDateTime &d, const QString &formato);

// An edit mask. A mask laid out as a CNPJ (99.999.999/9999-99) takes letters in its 12 first
// places, upper case, since a CNPJ may be alphanumeric.
class TMascara {
public:
    TMascara() = default;
    explicit TMascara(const QString &mascara);
    bool vazia() const { return FPosicoes.isEmpty(); }
    // The mask in QLineEdit::setInputMask notation.
    QString mascaraQt() const { return FQt; }
    bool guardaLiterais() const { return FGuardaLiterais; }
    // The value kept in the field for a text shown with the mask.
    QString valorDoTexto(const QString &texto) const;
    // The text shown for a stored value (digits only or with literals).
    QString textoDoValor(const QString &valor) const;

private:
    QString FQt;
    QString FPosicoes; // one char per position: '\0' placeholder, else the literal
    bool FGuardaLiterais = true;
    QChar FBranco = QLatin1Char('_');
};

// Reading of a date typed by the user in dd/mm/yyyy (also d/m/yy); invalid when
// it cannot be read.
QDate lerDataUsuario(const QString &texto);

} // namespace reinf::ui
