// Display formats, date formats, edit masks and exact sums.

#include "ui/framework/Formatos.h"

#include <gtest/gtest.h>

using namespace reinf::ui;

// Reads each value from text, formats it and compares the result, which uses "." between thousands
// and "," before the decimals whatever the format says.
TEST(Formatos, NumberFormats) {
    struct Caso {
        const char *valor, *formato, *esperado;
    };
    // A ";" separates the positive format from the negative one. Halves round away from zero, so
    // 0.005 gives 0,01 and -0.005 gives -0,01, while -0.004 becomes zero and loses its sign. "#"
    // leaves out a zero that is not needed: 0.5 gives ",5".
    const Caso casos[] = {
        {"1234567.89", ",0.00", "1.234.567,89"},
        {"-1234.5", "R$,0.00;-R$,0.00", "-R$1.234,50"},
        {"1234.5", "R$,0.00;-R$,0.00", "R$1.234,50"},
        {"0", " ,0.00;- ,0.00", " 0,00"},
        {"-0.004", ",0.00", "0,00"},
        {"0.005", ",0.00", "0,01"},
        {"-0.005", ",0.00", "-0,01"},
        {"11.5", "0.00 %", "11,50 %"},
        {"3.1", "", "3,1"},
        {"100", "#,##0", "100"},
        {"1000", "#,##0", "1.000"},
        {"0.5", "#.##", ",5"},
        {"7", "00", "07"},
        {"999999999999.99", ",0.00", "999.999.999.999,99"},
    };
    for (const Caso &c : casos) {
        TDecimal d;
        ASSERT_TRUE(TDecimal::ler(c.valor, d)) << c.valor;
        EXPECT_EQ(formatarNumero(d, c.formato).toStdString(), c.esperado)
            << c.valor << " " << c.formato;
    }
}

// 0.10 has no exact binary form, so adding it a thousand times as a double would drift. The
// decimal sum must be 100.00 to the last digit.
TEST(Formatos, DecimalSumsAreExact) {
    TDecimal soma;
    for (int i = 0; i < 1000; ++i) {
        TDecimal d;
        ASSERT_TRUE(TDecimal::ler("0.10", d));
        soma += d;
    }
    EXPECT_EQ(soma.texto(2), "100.00");
    TDecimal x;
    EXPECT_FALSE(TDecimal::ler("abc", x));
    EXPECT_FALSE(TDecimal::ler("1.2.3", x));
    // A comma is also read as the decimal separator, but texto() writes a point.
    EXPECT_TRUE(TDecimal::ler("1,25", x));
    EXPECT_EQ(x.texto(2), "1.25");
}

TEST(Formatos, DateFormats) {
    const QDateTime d(QDate(2024, 3, 7), QTime(14, 5, 9));
    EXPECT_EQ(formatarData(d, "dd/mm/yyyy hh:nn"), "07/03/2024 14:05");
    // "mm" means the month, except after the hours, where it means minutes: 05 here and not 03.
    EXPECT_EQ(formatarData(d, "dd/mm/yyyy hh:mm"), "07/03/2024 14:05");
    EXPECT_EQ(formatarData(d, "MMMM/yyyy"), "março/2024");
    EXPECT_EQ(formatarData(d, ""), "07/03/2024 14:05:09");
    EXPECT_EQ(lerDataUsuario("31/12/2024"), QDate(2024, 12, 31));
    // The day comes first and a two-digit year falls in this century.
    EXPECT_EQ(lerDataUsuario("1/2/24"), QDate(2024, 2, 1));
    EXPECT_FALSE(lerDataUsuario("31/02/2024").isValid());
    EXPECT_FALSE(lerDataUsuario("2024-01-01x").isValid());
}

// Goes both ways: the bare value gets its punctuation, and the shown text gives the bare value
// back. The "0" between the semicolons means that the punctuation is not stored.
TEST(Formatos, EditMasks) {
    struct Caso {
        const char *mascara, *valor, *texto;
    };
    const Caso casos[] = {
        {"!\\(99\\)9999-9999;0;_", "1133334444", "(11)3333-4444"},
        {"!\\(99\\)99999-9999;0;_", "11988887777", "(11)98888-7777"},
        {"000.000.000\\-00;0;_", "12345678901", "123.456.789-01"},
        {"99\\.999\\.999\\/9999\\-99;0;_", "12345678000195", "12.345.678/0001-95"},
    };
    for (const Caso &c : casos) {
        TMascara m(c.mascara);
        EXPECT_EQ(m.textoDoValor(c.valor).toStdString(), c.texto) << c.mascara;
        EXPECT_EQ(m.valorDoTexto(c.texto).toStdString(), c.valor) << c.mascara;
        EXPECT_FALSE(m.guardaLiterais());
    }
    // The two notations swap these digits: a required digit is 0 in the form's mask and 9 in Qt's.
    EXPECT_EQ(TMascara("000.000.000\\-00;0;_").mascaraQt(), "999.999.999\\-99;_");
}
