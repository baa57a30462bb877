/*
 * Turns exact decimals, dates and masked text into what the screens show, and reads typed text
 * back. TDecimal holds a value as a whole number of millionths: ler and deVariant fill it, texto
 * writes it out, and the number formatter works on that text and not on doubles. formatarNumero
 * picks a section of the format, lerSecao splits it into prefix, digit pattern and suffix, and
 * aplicarSecao fits the digits in. Dates take another path: formatoDataQt rewrites the notation
 * for Qt and formatarData prints with it. TMascara translates its mask once, when built, and then
 * moves between stored value and shown text through its list of positions.
 */
#include "ui/framework/Formatos.h"

#include <QLocale>
#include <QRegularExpression>

namespace reinf::ui {

namespace {
// Must stay in step with the literal 1e6 in ler and paraDouble and with the texto(6) calls in
// formatarNumero.
constexpr int ESCALA = 6;

// Zero or a negative n gives 1. The largest power of ten an __int128 can hold is 10^38.
__int128 pot10(int n) {
    __int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Takes digits off the low end and puts them in front. Needs v >= 0, since a negative value would
// skip the loop and give an empty text; texto passes the absolute value.
QString inteiroTexto(__int128 v) {
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}
} // namespace

// Writes saida only once the whole text is accepted, so a false result leaves the caller's value
// as it was. deVariant counts on this to get zero from text that is no number.
bool TDecimal::ler(const QString &texto, TDecimal &saida) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    bool neg = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        neg = t.startsWith('-');
        t = t.mid(1);
    }
    // exponent forms ("1e-05") come from floating columns: read them as double
    if (t.contains('e', Qt::CaseInsensitive)) {
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            return false;
        saida.FValor = __int128((neg ? -d : d) * 1e6 + (d >= 0 ? 0.5 : -0.5));
        return true;
    }
    // The rightmost of the first point and the first comma is the decimal mark. Thousands
    // separators are therefore refused: "1.234,56" splits into "1.234" and "56", and the point
    // fails the digit test below.
    const qsizetype ponto = std::max(t.indexOf('.'), t.indexOf(','));
    QString inteira = ponto < 0 ? t : t.left(ponto);
    QString frac = ponto < 0 ? QString() : t.mid(ponto + 1);
    if (inteira.isEmpty() && frac.isEmpty())
        return false;
    __int128 v = 0;
    for (QChar c : inteira) {
        if (!c.isDigit())
            return false;
        // Checked after each digit, so v stays at or under 10^30 and the later scaling by 10^6
        // reaches about 10^36, well inside 128 bits.
        v = v * 10 + c.digitValue();
        if (v > pot10(30))
            return false;
    }
    // Extra zeros lose nothing, so "1.2500000" is cut to six decimals and accepted, while
    // "1.2345678" still has seven and is refused.
    while (frac.size() > ESCALA && frac.endsWith('0'))
        frac.chop(1);
    if (frac.size() > ESCALA)
        return false;
    for (QChar c : frac)
        if (!c.isDigit())
            return false;
    // The decimals are scaled by the places they lack: "1.5" gives 1 * 1000000 + 5 * 100000 =
    // 1500000.
    v = v * pot10(ESCALA) +
        (frac.isEmpty() ? 0 : frac.toLongLong() * pot10(ESCALA - int(frac.size())));
    saida.FValor = neg ? -v : v;
    return true;
}

TDecimal TDecimal::deVariant(const QVariant &v) {
    TDecimal d;
    if (v.isNull() || !v.isValid())
        return d;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        d.FValor = __int128(v.toLongLong()) * pot10(ESCALA);
        return d;
    // Fixed notation with six decimals has no exponent, so ler takes its digit-by-digit path: 0.1
    // becomes "0.100000" and then exactly 100000 millionths.
    case QMetaType::Double:
    case QMetaType::Float: {
        // shortest text that reads back as the same double, then exact
        TDecimal::ler(QString::number(v.toDouble(), 'f', ESCALA), d);
        return d;
    }
    default:
        // Text that ler refuses leaves d at zero, the same result as a null.
        TDecimal::ler(v.toString(), d);
        return d;
    }
}

QString TDecimal::texto(int casas) const {
    casas = std::clamp(casas, 0, ESCALA);
    __int128 a = FValor < 0 ? -FValor : FValor;
    const __int128 div = pot10(ESCALA - casas);
    // With two decimals div is 10000, so 1.005 is (1005000 + 5000) / 10000 = 101, written "1.01".
    a = (a + div / 2) / div; // half away from zero
    QString s = inteiroTexto(a);
    if (casas > 0) {
        // Small values need leading zeros so that a digit stands before the point: 5 with two
        // decimals becomes "005" and then "0.05".
        while (s.size() <= casas)
            s.prepend('0');
        s.insert(s.size() - casas, '.');
    }
    // Tests the rounded a, so -0.004 with two decimals gives "0.00" and not "-0.00".
    if (FValor < 0 && a != 0)
        s.prepend('-');
    return s;
}

QString TDecimal::textoCompacto() const {
    // With six decimals the text has a point, which stops the loop before it can eat zeros of the
    // integer part: "1000.000000" ends as "1000".
    QString t = texto(ESCALA);
    while (t.endsWith('0'))
        t.chop(1);
    if (t.endsWith('.'))
        t.chop(1);
    return t;
}

namespace {

// One section of a number format: prefix literals, the number pattern, suffix.
struct Secao {
    QString antes, depois;
    int minInteiros = 0;
    // Decimals between the minimum and the maximum are shown only when they are not trailing
    // zeros.
    int minDecimais = 0, maxDecimais = 0;
    bool milhar = false;
    bool percentual = false;
};

// Walks the section through three states: before, inside and after the number. The first character
// that is no digit symbol ends the number, and whatever follows joins the suffix, even a further
// '0' or '#'.
Secao lerSecao(const QString &f) {
    Secao s;
    int i = 0;
    const int n = int(f.size());
    bool noNumero = false, depoisNumero = false, decimal = false;
    while (i < n) {
        const QChar c = f[i];
        if (c == '\'' || c == '"') {
            // A quote that is never closed takes the rest of the section as literal text.
            const int fim = int(f.indexOf(c, i + 1));
            const QString lit = f.mid(i + 1, (fim < 0 ? n : fim) - i - 1);
            (noNumero || depoisNumero ? s.depois : s.antes) += lit;
            if (noNumero) {
                depoisNumero = true;
                noNumero = false;
            }
            i = fim < 0 ? n : fim + 1;
            continue;
        }
        const bool simbolo = c == '0' || c == '#' || c == ',' || c == '.';
        if (simbolo && !depoisNumero) {
            noNumero = true;
            if (c == '.')
                decimal = true;
            else if (c == ',')
                s.milhar = true;
            else if (decimal) {
                // A '0' raises the minimum up to its own place, so "0.0#" needs one decimal and
                // allows two, and "0.#0" needs both.
                ++s.maxDecimais;
                if (c == '0')
                    s.minDecimais = s.maxDecimais;
            } else if (c == '0')
                ++s.minInteiros;
        } else {
            if (noNumero) {
                depoisNumero = true;
                noNumero = false;
            }
            if (c == '%')
                s.percentual = true;
            (depoisNumero ? s.depois : s.antes) += c;
        }
        ++i;
    }
    return s;
}

QString aplicarSecao(const Secao &s, const TDecimal &valorAbs, bool comSinal) {
    QString t = valorAbs.texto(s.maxDecimais);
    if (t.startsWith('-'))
        t = t.mid(1);
    QString inteira = t, frac;
    const qsizetype p = t.indexOf('.');
    if (p >= 0) {
        inteira = t.left(p);
        frac = t.mid(p + 1);
    }
    while (frac.size() > s.minDecimais && frac.endsWith('0'))
        frac.chop(1);
    // Without a '0' before the point a zero integer part is not shown: 0.5 with "#.##" gives ",5".
    // If no decimals are left either, the text falls back to "0" below.
    if (inteira == QLatin1String("0") && s.minInteiros == 0)
        inteira.clear();
    while (inteira.size() < s.minInteiros)
        inteira.prepend('0');
    if (s.milhar) {
        // Goes from right to left so that an inserted point does not shift the places still to
        // come: "1234567" becomes "1234.567", then "1.234.567".
        for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
            inteira.insert(i, '.');
    }
    QString num = inteira;
    if (!frac.isEmpty())
        num += ',' + frac;
    if (num.isEmpty())
        num = QStringLiteral("0");
    return (comSinal ? QStringLiteral("-") : QString()) + s.antes + num + s.depois;
}

} // namespace

QString formatarNumero(const TDecimal &valor, const QString &formato) {
    if (formato.isEmpty()) {
        QString t = valor.texto(6);
        if (t.contains('.')) {
            while (t.endsWith('0'))
                t.chop(1);
            if (t.endsWith('.'))
                t.chop(1);
        }
        return t.replace('.', ',');
    }
    const QStringList secoes = formato.split(';');
    TDecimal abs = valor;
    if (valor.negativo()) {
        TDecimal menos;
        // The absolute value is made by cutting the '-' off the text. At six decimals nothing is
        // rounded away, so a negative value has that sign.
        TDecimal::ler(valor.texto(6).mid(1), menos);
        abs = menos;
    }
    if (valor.zero() && secoes.size() >= 3 && !secoes[2].isEmpty())
        return aplicarSecao(lerSecao(secoes[2]), abs, false);
    // A negative section carries its own sign, so none is added: -1234.5 with "R$,0.00;-R$,0.00"
    // gives "-R$1.234,50". An empty section falls back to the first one.
    if (valor.negativo() && secoes.size() >= 2 && !secoes[1].isEmpty())
        return aplicarSecao(lerSecao(secoes[1]), abs, false);
    const Secao s = lerSecao(secoes[0]);
    // a value that rounds to zero shows no minus sign
    const bool sinal = valor.negativo() && !TDecimal::deVariant(abs.texto(s.maxDecimais)).zero();
    return aplicarSecao(s, abs, sinal);
}

QString formatarNumero(double valor, const QString &formato) {
    return formatarNumero(TDecimal::deVariant(QVariant(valor)), formato);
}

QString formatoDataQt(const QString &formato) {
    QString out;
    const QString f = formato;
    const int n = int(f.size());
    // Tells minutes from months for 'm'. Separators leave it set, so in "hh:mm" the 'm' means
    // minutes, while in "dd/mm/yyyy" it means a month.
    bool depoisHora = false;
    int i = 0;
    // Length of the run of one letter from pos, ignoring case, so "MMMM" and "mmmm" count alike.
    auto repete = [&](int pos) {
        int k = pos;
        while (k < n && f[k].toLower() == f[pos].toLower())
            ++k;
        return k - pos;
    };
    while (i < n) {
        const QChar c = f[i].toLower();
        const int r = repete(i);
        if (c == 'd') {
            out += QString(std::min(r, 4), 'd');
            depoisHora = false;
        } else if (c == 'm') {
            if (depoisHora && r <= 2)
                out += QString(r, 'm');
            else
                out += QString(std::min(r, 4), 'M');
            depoisHora = false;
        } else if (c == 'n') {
            out += QString(std::min(r, 2), 'm');
        } else if (c == 'y') {
            out += r <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (c == 'h') {
            out += QString(std::min(r, 2), 'h');
            depoisHora = true;
        } else if (c == 's') {
            out += QString(std::min(r, 2), 's');
        } else if (c == 'z') {
            out += QString(std::min(r, 3), 'z');
        } else if (c == '\'' || c == '"') {
            const int fim = int(f.indexOf(f[i], i + 1));
            out += '\'' + f.mid(i + 1, (fim < 0 ? n : fim) - i - 1) + '\'';
            i = fim < 0 ? n : fim + 1;
            continue;
        } else {
            // Letters outside the notation are quoted, or Qt could read them as format codes.
            if (c.isLetter())
                out += '\'' + QString(r, f[i]) + '\'';
            else
                out += QString(r, f[i]);
        }
        i += r;
    }
    return out;
}

QString formatarData(const QDateTime &d, const QString &formato) {
    if (!d.isValid())
        return {};
    // A fixed locale keeps month and day names in Portuguese whatever the language of the system.
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // With no format, the time is shown only when it is not midnight.
    if (formato.isEmpty())
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return br.toString(d, formatoDataQt(formato));
}

namespace {

// A CNPJ may be alphanumeric: a mask laid out as a CNPJ (99.999.999/9999-99) takes letters or
// digits in its 12 first places, typed letters made upper case; the check digits stay digits.
QString mascaraCnpjAlfanumerica(const QString &m) {
    // Matches only when the separators are escaped in the mask, as in 99\.999\.999\/9999\-99.
    // Other masks come back unchanged.
    static const QRegularExpression cnpj(
        QStringLiteral(R"(^>?[90Aa]{2}\\\.[90Aa]{3}\\\.[90Aa]{3}\\/[90Aa]{4}\\-[90]{2}$)"));
    if (!cnpj.match(m).hasMatch())
        return m;
    QString r = QStringLiteral(">");
    int lugares = 0;
    for (int i = m.startsWith(QLatin1Char('>')) ? 1 : 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == QLatin1Char('\\')) {
            r += c;
            r += m[++i];
            continue;
        }
        // Only places are counted, not literals. A required '0' becomes a required 'A' and an
        // optional '9' an optional 'a'; the last two places are copied as they are.
        if (lugares++ < 12)
            r += (c == QLatin1Char('0') || c == QLatin1Char('A')) ? QLatin1Char('A')
                                                                  : QLatin1Char('a');
        else
            r += c;
    }
    return r;
}

} // namespace

TMascara::TMascara(const QString &mascara) {
    QStringList partes;
    // split at ';' not escaped
    QString atual;
    for (int i = 0; i < mascara.size(); ++i) {
        // The backslash stays with its character, so "\;" does not split here and is still seen as
        // an escape in the loop below.
        if (mascara[i] == '\\' && i + 1 < mascara.size()) {
            atual += mascara[i];
            atual += mascara[++i];
        } else if (mascara[i] == ';') {
            partes << atual;
            atual.clear();
        } else
            atual += mascara[i];
    }
    partes << atual;
    const QString m = mascaraCnpjAlfanumerica(partes.value(0));
    FGuardaLiterais = partes.size() < 2 || partes[1].trimmed() != QLatin1String("0");
    if (partes.size() >= 3 && !partes[2].isEmpty())
        FBranco = partes[2][0];
    // Builds two parallel results: FQt for the line edit and FPosicoes with one entry per visible
    // place. "!\(99\)9999-9999;0;_" gives "\(00\)0000-0000;_" and 13 positions. Case marks and '!'
    // take no place, so they must not enter FPosicoes.
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        switch (c.unicode()) {
        case '!':
            break;
        case '>': // the letters that follow in upper case
        case '<': // ... in lower case
            FQt += c;
            break;
        case '\\':
            if (i + 1 < m.size()) {
                const QChar lit = m[++i];
                FQt += '\\';
                FQt += lit;
                FPosicoes += lit;
            }
            break;
        // Qt uses these two digits the other way round: its '9' is required and its '0' optional.
        case '0': // required digit
            FQt += '9';
            FPosicoes += QChar(0);
            break;
        case '9': // optional digit
            FQt += '0';
            FPosicoes += QChar(0);
            break;
        case 'L':
            FQt += 'A';
            FPosicoes += QChar(0);
            break;
        case 'l':
            FQt += 'a';
            FPosicoes += QChar(0);
            break;
        case 'A':
            FQt += 'N';
            FPosicoes += QChar(0);
            break;
        case 'a':
            FQt += 'n';
            FPosicoes += QChar(0);
            break;
        case 'C':
            FQt += 'X';
            FPosicoes += QChar(0);
            break;
        case 'c':
            FQt += 'x';
            FPosicoes += QChar(0);
            break;
        case '#':
            FQt += '#';
            FPosicoes += QChar(0);
            break;
        default:
            // characters Qt would read as mask symbols are escaped
            if (QStringLiteral("AaNnXx90DdHhBb#><![]{}").contains(c))
                FQt += '\\';
            FQt += c;
            FPosicoes += c;
        }
    }
    if (!FQt.isEmpty())
        FQt += ';' + QString(FBranco);
}

// When literals are not stored, characters are matched to FPosicoes by index, so texto needs one
// character per mask position: "(11)2345-6789" gives "1123456789".
QString TMascara::valorDoTexto(const QString &texto) const {
    if (vazia())
        return texto;
    if (FGuardaLiterais) {
        QString t = texto;
        t.replace(FBranco, ' ');
        return t.trimmed();
    }
    QString v;
    for (int i = 0; i < texto.size() && i < FPosicoes.size(); ++i)
        if (FPosicoes[i].isNull() && texto[i] != FBranco && texto[i] != ' ')
            v += texto[i];
    return v;
}

QString TMascara::textoDoValor(const QString &valor) const {
    if (vazia() || FGuardaLiterais || valor.isEmpty())
        return valor;
    QString t;
    int k = 0;
    // Stops at the first place with no character left, so "112" shows as "(11)2".
    for (QChar p : FPosicoes) {
        if (p.isNull()) {
            if (k < valor.size())
                t += valor[k++];
            else
                break;
        } else
            t += p;
    }
    if (k < valor.size()) // more characters than places: show the value as it is
        return valor;
    return t;
}

QDate lerDataUsuario(const QString &texto) {
    const QString t = texto.trimmed();
    // The first pattern that fits wins. Qt reads a two-digit year as 19yy, so years before 1950
    // from those patterns move on a century: "05/03/24" gives 2024 and "05/03/75" stays 1975.
    for (const char *f : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy", "ddMMyyyy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            if (QString::fromLatin1(f).endsWith(QLatin1String("/yy")) && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

} // namespace reinf::ui
