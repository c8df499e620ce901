// The field formatters of the layouts and the name mask: one table each,
// none of them depends on the system's locale.
#include "reports/LGPDUtils.h"
#include "reports/uVisualizadorUtils.h"
#include "tiss/model/uPrestadorServico.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(ReportFormatters, CodigoPrestador)
{
    struct Caso {
        const char *codigo, *cpf, *cnpj, *esperado;
    };
    const Caso casos[] = {
        {"12345", "11122233344", "", "12345"},
        {"", "1234567890", "", "012.345.678-90"},
        {"", "00000000000", "", "000.000.000-00"},
        // Punctuation is dropped before the zeros: the number survives.
        {"", "123.456.789-01", "", "123.456.789-01"},
        {"", "", "12345678000199", "12.345.678/0001-99"},
        {"", "", "12.345.678/0001-99", "12.345.678/0001-99"},
        {"", "", "345678000199", "00.345.678/0001-99"},
        {"", "", "", ""},
    };
    for (const Caso &c : casos) {
        TPrestadorServico p;
        p.CodigoOperadora = QString::fromUtf8(c.codigo);
        p.CPF = QString::fromUtf8(c.cpf);
        p.CNPJ = QString::fromUtf8(c.cnpj);
        EXPECT_EQ(FormatarCodigoPrestador(p), QString::fromUtf8(c.esperado)) << c.cpf << c.cnpj;
    }
}

TEST(ReportFormatters, ValuesDatesTimesAndFlagsIgnoreTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatarValor(Currency::fromScaled(123456750, 2)), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(FormatarValor(1234567.5), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(FormatarValor(Currency()), QStringLiteral("0,00"));
    EXPECT_EQ(FormatarValor(-0.5), QStringLiteral("-0,50"));
    EXPECT_EQ(FormatarData(QDate()), QStringLiteral("__/__/____"));
    EXPECT_EQ(FormatarData(QDate(1899, 12, 30)), QStringLiteral("__/__/____"));
    EXPECT_EQ(FormatarData(QDate(2024, 3, 7)), QStringLiteral("07/03/2024"));
    EXPECT_EQ(FormatarHora(QTime()), QStringLiteral("__:__"));
    EXPECT_EQ(FormatarHora(QTime(8, 5, 9)), QStringLiteral("08:05:09"));
    EXPECT_EQ(FormatarBoolean(true), QStringLiteral("S"));
    EXPECT_EQ(FormatarBoolean(false), QStringLiteral("N"));
    EXPECT_EQ(FormatarBooleanTexto(QStringLiteral("true")), QStringLiteral("S"));
    EXPECT_EQ(FormatarBooleanTexto(QStringLiteral("True")), QStringLiteral("N"));
    EXPECT_EQ(FormatarBooleanTexto(QString()), QStringLiteral("N"));
    EXPECT_EQ(FormatarCNPJ(QString()), QString());
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("0")), QString());
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("x1")), QString());
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("12345678000199")), QStringLiteral("12.345.678/0001-99"));
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("191")), QStringLiteral("00.000.000/0001-91"));
    QLocale::setDefault(before);
}

TEST(ReportFormatters, EmbaralhaNome)
{
    EXPECT_EQ(EmbaralhaNome(QStringLiteral("ABCDE FG HIJKL")), QStringLiteral("AB*** F* HI*** "));
    EXPECT_EQ(EmbaralhaNome(QStringLiteral("XYZ")), QStringLiteral("X** "));
    // Two blanks in a row give an empty word between them.
    EXPECT_EQ(EmbaralhaNome(QStringLiteral("AB  CD")), QStringLiteral("A*  C* "));
    EXPECT_EQ(EmbaralhaNome(QStringLiteral("JOSÉ")), QStringLiteral("JO** "));
}
