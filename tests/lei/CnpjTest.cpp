// The alphanumeric CNPJ in the event component and the form framework: check digits,
// formatting, root, the event identifier and nrInsc of an alphanumeric contributor, and the
// CNPJ mask of the screens.

#include "CasosCnpj.h"
#include "reinf/eventos/ReinfEvento.h"
#include "reinf/seguranca/Documentos.h"
#include "ui/framework/Formatos.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

using namespace reinf;

namespace {

TEST(Cnpj, DigitosVerificadores) {
    for (const CasoCnpj &c : CasosCnpj)
        EXPECT_EQ(cnpjValido(QString::fromUtf8(c.numero)), c.valido)
            << c.numero << ": " << c.porque;
}

TEST(Cnpj, DigitosDaBase) {
    const struct {
        const char *base, *digitos;
    } casos[] = {{"12ABC34501DE", "35"}, {"112223330001", "81"}, {"12ABC3450001", "88"},
                 {"12abc34501de", ""},   {"12ABC34501D", ""},    {"12ABC34501D#", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(digitosCnpj(QString::fromLatin1(c.base)), QString::fromLatin1(c.digitos))
            << c.base;
}

TEST(Cnpj, FormatacaoERaiz) {
    const struct {
        const char *entrada, *formatado, *raiz;
    } casos[] = {
        {"12ABC34501DE35", "12.ABC.345/01DE-35", "12ABC345"},
        {"12.ABC.345/01DE-35", "12.ABC.345/01DE-35", "12ABC345"},
        {"11222333000181", "11.222.333/0001-81", "11222333"},
        {" 11.222.333/0001-81 ", "11.222.333/0001-81", "11222333"},
        // not a CNPJ: given back with only its significant characters
        {"123", "123", "123"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(formatarCnpj(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.formatado))
            << c.entrada;
        EXPECT_EQ(raizCnpj(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.raiz))
            << c.entrada;
    }
    // the significant characters of a document number keep its letters
    EXPECT_EQ(somenteCaracteresCnpj(QStringLiteral("12.ABC.345/01DE-35")), "12ABC34501DE35");
    EXPECT_EQ(somenteCaracteresCnpj(QStringLiteral("529.982.247-25")), "52998224725");
}

TEST(Cnpj, IdentificadorDoEventoGuardaARaizAlfanumerica) {
    const QDateTime quando(QDate(2026, 11, 30), QTime(10, 20, 30));
    const struct {
        const char *nrInsc;
        TContribuinte tipo;
        TtpInsc tpInsc;
        const char *id;
    } casos[] = {
        {"12ABC34501DE35", tcPessoaJuridica, tiCNPJ, "ID112ABC3450000002026113010203000042"},
        {"12ABC345", tcPessoaJuridica, tiCNPJ, "ID112ABC3450000002026113010203000042"},
        {"11222333000181", tcPessoaJuridica, tiCNPJ,
         "ID111222333000000202611301020300004"
         "2"},
        {"52998224725", tcPessoaFisica, tiCPF,
         "ID252998224725000202611301020300004"
         "2"},
    };
    for (const auto &c : casos) {
        const QString id =
            GerarChaveReinf(QString::fromLatin1(c.nrInsc), 42, c.tpInsc, quando, c.tipo);
        EXPECT_EQ(id, QString::fromLatin1(c.id)) << c.nrInsc;
        EXPECT_EQ(id.size(), 36) << c.nrInsc;
    }
}

// The CNPJ mask of the screens takes letters in the 12 first places (made upper case) and
// digits in the check digits, and keeps only the characters in the field.
TEST(Cnpj, MascaraDasTelas) {
    for (const char *m : {"99\\.999\\.999\\/9999\\-99;0;_", "AA\\.AAA\\.AAA\\/AAAA\\-99;0;_",
                          ">aa\\.aaa\\.aaa\\/aaaa\\-99;0;_"}) {
        SCOPED_TRACE(m);
        const ui::TMascara mascara(QString::fromLatin1(m));
        EXPECT_EQ(mascara.textoDoValor(QStringLiteral("12ABC34501DE35")), "12.ABC.345/01DE-35");
        EXPECT_EQ(mascara.textoDoValor(QStringLiteral("11222333000181")), "11.222.333/0001-81");
        EXPECT_EQ(mascara.valorDoTexto(QStringLiteral("12.ABC.345/01DE-35")), "12ABC34501DE35");
        // Qt's notation: alphanumeric places upper-cased, the last two digits only
        const QString qt = mascara.mascaraQt();
        EXPECT_TRUE(qt.startsWith(QLatin1Char('>'))) << qt.toStdString();
        EXPECT_TRUE(qt.contains(QRegularExpression(
            QStringLiteral(R"(^>[nN]{2}\\\.[nN]{3}\\\.[nN]{3}\\/[nN]{4}\\-[09]{2};_$)"))))
            << qt.toStdString();
    }
    // other masks are left as they were: digits only
    const ui::TMascara cpf(QStringLiteral("000.000.000\\-00;0;_"));
    EXPECT_FALSE(cpf.mascaraQt().contains(QLatin1Char('N')));
    const ui::TMascara fone(QStringLiteral("!\\(99\\)9999-9999;0;_"));
    EXPECT_FALSE(fone.mascaraQt().contains(QLatin1Char('N')));
}

} // namespace
