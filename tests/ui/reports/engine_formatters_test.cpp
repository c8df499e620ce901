// The field formatters of the layouts and the name mask: one table each,
// none of them depends on the system's locale.
#include "reports/LGPDUtils.h"
#include "reports/uVisualizadorUtils.h"
#include "tiss/model/uPrestadorServico.h"

#include <QLocale>
#include <gtest/gtest.h>

// Checks the texts that the report formatters write for provider codes, money, dates, times, flags
// and document numbers, and the masking of names. Most checks pair an input with the exact text
// expected; the money and date tests also compare with what the Currency type and Qt write, to
// cover extreme values. The tests need no database or window, and one changes the default locale
// and restores it at its end.
TEST(ReportFormatters, CodigoPrestador)
{
    struct Caso {
        const char *codigo, *cpf, *cnpj, *esperado;
    };
    // The order of choice is code, CPF, CNPJ: the first row has both a code and a CPF and gives
    // the code as it is. Short numbers get zeros on the left: the ten digits 1234567890 become
    // 012.345.678-90.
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
    // This locale swaps the comma and the point. A formatter that asked for the default locale
    // would write 1,234,567.50 below and fail.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatarValor(Currency::fromScaled(123456750, 2)), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(FormatarValor(1234567.5), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(FormatarValor(Currency()), QStringLiteral("0,00"));
    EXPECT_EQ(FormatarValor(-0.5), QStringLiteral("-0,50"));
    EXPECT_EQ(FormatarData(QDate()), QStringLiteral("__/__/____"));
    // Day zero of Delphi's TDateTime, which stands for a date never filled in, so it prints like a
    // null one.
    EXPECT_EQ(FormatarData(QDate(1899, 12, 30)), QStringLiteral("__/__/____"));
    EXPECT_EQ(FormatarData(QDate(2024, 3, 7)), QStringLiteral("07/03/2024"));
    EXPECT_EQ(FormatarHora(QTime()), QStringLiteral("__:__"));
    // A valid time is written with its seconds, though the placeholder has only hours and minutes.
    EXPECT_EQ(FormatarHora(QTime(8, 5, 9)), QStringLiteral("08:05:09"));
    EXPECT_EQ(FormatarBoolean(true), QStringLiteral("S"));
    EXPECT_EQ(FormatarBoolean(false), QStringLiteral("N"));
    EXPECT_EQ(FormatarBooleanTexto(QStringLiteral("true")), QStringLiteral("S"));
    // The comparison is exact: 'True' with a capital is not taken as true.
    EXPECT_EQ(FormatarBooleanTexto(QStringLiteral("True")), QStringLiteral("N"));
    EXPECT_EQ(FormatarBooleanTexto(QString()), QStringLiteral("N"));
    EXPECT_EQ(FormatarCNPJ(QString()), QString());
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("0")), QString());
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("x1")), QString());
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("12345678000199")), QStringLiteral("12.345.678/0001-99"));
    // Filled with zeros to fourteen digits, 00000000000191, before the punctuation goes in.
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("191")), QStringLiteral("00.000.000/0001-91"));
    EXPECT_EQ(FormatarCPF(QStringLiteral("12345678909")), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(FormatarCPF(QStringLiteral("909")), QStringLiteral("000.000.009-09"));
    EXPECT_EQ(FormatarCPF(QString()), QString());
    QLocale::setDefault(before);
}

TEST(ReportFormatters, EmbaralhaNome)
{
    // Each word keeps half its letters, rounded down, and gets one asterisk for each letter
    // hidden: five letters keep two, two keep one. A blank follows every word, the last one
    // included.
    EXPECT_EQ(EmbaralhaNome(QStringLiteral("ABCDE FG HIJKL")), QStringLiteral("AB*** F* HI*** "));
    EXPECT_EQ(EmbaralhaNome(QStringLiteral("XYZ")), QStringLiteral("X** "));
    // Two blanks in a row give an empty word between them.
    EXPECT_EQ(EmbaralhaNome(QStringLiteral("AB  CD")), QStringLiteral("A*  C* "));
    // Counted in characters, not in UTF-8 bytes: É is one of four, so two are hidden.
    EXPECT_EQ(EmbaralhaNome(QStringLiteral("JOSÉ")), QStringLiteral("JO** "));
}

// The formatters write their digits themselves: they must give what the
// money type's own texts give, over signs, rounding and digit groups.
TEST(ReportFormatters, DecimalTextsMatchTheMoneyTypesOwnTexts)
{
    // The trailing zeros cut down to a minimum, from the plain text.
    const auto cortado = [](Currency v, int minimo) {
        // With a minimum of 0, 1.5000 becomes 1,5 and 1.0000 becomes 1; with a minimum of 2 they
        // become 1,50 and 1,00.
        QString s = v.toPlain(4);
        const qsizetype ponto = s.indexOf(u'.');
        qsizetype fim = s.size();
        while (fim > ponto + 1 + minimo && s.at(fim - 1) == u'0') --fim;
        // Reached only with a minimum of 0, when every decimal was a zero and the point is left
        // alone at the end.
        if (fim == ponto + 1) --fim;
        s.truncate(fim);
        return s.replace(u'.', u',');
    };
    const int64_t brutos[] = {0, 1, 4, 5, 49, 50, 99, 100, 5000, 9999, 10000, 10049, 10050, 99995, 1234567,
                              12345678, 999999999, 1000000000, 123456789012345, INT64_MAX, INT64_MIN + 1, INT64_MIN};
    // Each value is tried with both signs. Negating INT64_MIN would overflow, which C++ leaves
    // undefined, so it is used as it is.
    for (const int64_t b : brutos)
        // INT64_MIN has no opposite.
        for (const int64_t raw : {b, b == INT64_MIN ? b : -b}) {
            const Currency v = Currency::fromRaw(raw);
            EXPECT_EQ(FormatarValor(v), v.toBrazilian(2)) << raw;
            EXPECT_EQ(TextoDecimal(v, 0, 4, false), cortado(v, 0)) << raw;
            EXPECT_EQ(TextoDecimal(v, 2, 4, false), cortado(v, 2)) << raw;
        }
    // 1234.5 without decimals goes up to 1.235: rounding halves to the even digit would give
    // 1.234.
    EXPECT_EQ(TextoDecimal(Currency::fromScaled(12345, 1), 0, 0, true), QStringLiteral("1.235"));
}

TEST(ReportFormatters, DatesAndTimesAtTheirLimits)
{
    EXPECT_EQ(FormatarData(QDate(1, 1, 1)), QStringLiteral("01/01/0001"));
    EXPECT_EQ(FormatarData(QDate(9999, 12, 31)), QStringLiteral("31/12/9999"));
    // Outside years of four digits the expected text is taken from Qt itself, not written by hand.
    EXPECT_EQ(FormatarData(QDate(10000, 1, 2)), QDate(10000, 1, 2).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(FormatarData(QDate(-5, 6, 7)), QDate(-5, 6, 7).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(FormatarHora(QTime(0, 0)), QStringLiteral("00:00:00"));
    // The milliseconds are cut off, not rounded, or this time would pass to midnight.
    EXPECT_EQ(FormatarHora(QTime(23, 59, 59, 999)), QStringLiteral("23:59:59"));
    // Without placeholders, what Qt's formatter writes for every date.
    for (const QDate d : {QDate(), QDate(1899, 12, 30), QDate(1, 1, 1), QDate(2024, 3, 7), QDate(2024, 12, 31),
                          QDate(9999, 12, 31), QDate(10000, 1, 2), QDate(-5, 6, 7)})
        EXPECT_EQ(DataDDMMAAAA(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << qPrintable(d.toString(Qt::ISODate));
}
