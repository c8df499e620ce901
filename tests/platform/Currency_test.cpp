/*
 * Checks a fixed-point money type that holds an integer count of ten-thousandths, so 1234.5678 is
 * raw 12345678. Parsing, formatting, rescaling and multiplying are compared by raw value or exact
 * text, without floating point.
 */
#include "platform/Currency.h"

#include <gtest/gtest.h>

TEST(Currency, ParsesExactly)
{
    // exact is false when rounding to four places lost something: "0.00005" becomes raw 1, while
    // "0,333300" loses only zeros and stays exact. In "1.234.567" the repeated dot can only
    // separate thousands.
    struct Case { const char *text; int64_t raw; bool exact = true; };
    const Case cases[] = {
        {"1234.5678", 12345678}, {"1234,5678", 12345678}, {"-0,5", -5000},   {"1.234,56", 12345600},
        {"1,234.56", 12345600},  {"1.234.567", 12345670000}, {"0.00005", 1, false}, {"0.00004", 0, false},
        {"  42 ", 420000},       {"+3", 30000}, {"0,333300", 3333}, {"10,000001", 100000, false},
    };
    for (const Case &c : cases) {
        // Starts as the opposite of the expected value, so the case fails if parse leaves the flag
        // untouched.
        bool exact = !c.exact;
        const auto v = Currency::parse(QString::fromLatin1(c.text), &exact);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
        EXPECT_EQ(exact, c.exact) << c.text;
    }
    for (const char *bad : {"", "abc", "1.2.3,4,5", "12a", "-"})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Currency, FormatsAndRounds)
{
    const Currency v = Currency::fromRaw(12345678);   // 1234.5678
    EXPECT_EQ(v.toPlain(4), QStringLiteral("1234.5678"));
    EXPECT_EQ(v.toPlain(2), QStringLiteral("1234.57"));
    EXPECT_EQ(v.toBrazilian(), QStringLiteral("1.234,57"));
    // -0.0005 rounds to zero at two places, and the zero carries no minus sign.
    EXPECT_EQ(Currency::fromRaw(-5).toPlain(2), QStringLiteral("0.00"));
    EXPECT_EQ(Currency::fromRaw(-50).toPlain(2), QStringLiteral("-0.01"));   // half away from zero
    EXPECT_EQ(Currency::fromRaw(1234567890123).toBrazilian(), QStringLiteral("123.456.789,01"));
    EXPECT_EQ(Currency::fromScaled(12345, 2).raw(), 1234500);
    // 123456 at scale 5 is 1.23456, which rounds to 1.2346.
    EXPECT_EQ(Currency::fromScaled(123456, 5).raw(), 12346);
}

TEST(Currency, MultipliesQuantityByUnitValue)
{
    // 3 x 33.3333 = 99.9999, and 0.5 x 0.0001 rounds half up.
    EXPECT_EQ((Currency::fromUnits(3) * Currency::fromRaw(333333)).raw(), 999999);
    EXPECT_EQ((Currency::fromRaw(5000) * Currency::fromRaw(1)).raw(), 1);
}
