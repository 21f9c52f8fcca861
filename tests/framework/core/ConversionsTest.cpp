/*
 * Checks the fw conversion helpers against tables of cases. RealToInt and ValInt turn reals into
 * ints, Val reads the number a text begins with, Str writes ints and reals as short text, Format
 * writes a value by a digit pattern with the locale's decimal mark, and CDbl reads text with
 * either mark. Each table is walked in a loop that streams the case's input into the failure
 * message, so a failing row names itself.
 */
#include "framework/core/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using fw::RealToInt;

// Truncation drops the fraction toward zero, so 250.5 gives 250 and -250.5 gives -250. Anything
// past the int range, infinities included, clamps to its nearest end, and NaN gives 0. The lowest
// int is written -2147483647 - 1 because 2147483648 is not an int literal before its minus
// applies.
TEST(RealToInt, TruncatesTowardZeroAndSaturates)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        int expected;
    } cases[] = {
        {0.0, 0},
        {250.5, 250},
        {-250.5, -250},
        {0.999999, 0},
        {-0.999999, 0},
        {47.99, 47},
        {2147483647.0, 2147483647},
        {2147483648.5, 2147483647},
        {1e300, 2147483647},
        {inf, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {-1e300, -2147483647 - 1},
        {-inf, -2147483647 - 1},
        {std::nan(""), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RealToInt(c.value), c.expected) << c.value;
}

// Val skips leading spaces and reads only as far as the text still forms a number, so "  42abc"
// gives 42 and "135,00000" stops at the comma with 135. Text with no leading number, including the
// words inf and nan, gives 0, while an exponent too large for a double gives infinity.
TEST(Val, TakesTheNumberTheTextBeginsWith)
{
    const struct
    {
        const char *text;
        double expected;
    } cases[] = {
        {"5", 5},       {"  42abc", 42},
        {"-17", -17},   {"+3", 3},
        {"2.75", 2.75}, {".5", 0.5},
        {"1e3", 1000},  {"135,00000", 135},
        {"", 0},        {"abc", 0},
        {"inf", 0},     {"nan", 0},
        {"-", 0},       {"1e999", std::numeric_limits<double>::infinity()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Each text holds far more digits than a double keeps, so only digits and exponent taken together
// decide the result. For example, "0." then 400 zeros then "1e400" is 1e-401 times 1e400, which is
// 0.1, while the same digits without the exponent underflow to 0.
TEST(Val, TellsATinyNumberFromAHugeOneByItsMagnitude)
{
    const double inf = std::numeric_limits<double>::infinity();
    const QString zeros(400, QLatin1Char('0'));
    const struct
    {
        QString text;
        double expected;
    } cases[] = {
        {"0." + zeros + "1", 0},
        {"1" + zeros + "e-1", inf},
        {"-1" + zeros, -inf},
        {"-0." + zeros + "1", -0.0},
        {"0.0001e400", inf},
        {"1000e-400", 0},
        {"1" + zeros + "e-800", 0},
        {"0." + zeros + "1e800", inf},
        {"1e-999", 0},
        {"1e99999999999999999999999", inf},
        {"1e-99999999999999999999999", 0},
        {"0e99999999999999999999999", 0},
        {"0." + zeros + "1e400", 0.1},
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const auto &c : cases) {
        EXPECT_EQ(fw::Val(c.text), c.expected) << c.text.toStdString();
        // EXPECT_EQ counts -0.0 equal to 0.0, so the sign bit is compared on its own to show that
        // an underflowing negative text keeps its minus.
        EXPECT_EQ(std::signbit(fw::Val(c.text)), std::signbit(c.expected)) << c.text.toStdString();
        // The same text with a comma in place of the point must read the same through CDbl under
        // an English locale, whose own mark is a point.
        EXPECT_EQ(fw::CDbl(QString(c.text).replace('.', ','), english), c.expected)
            << c.text.toStdString();
    }
}

TEST(Val, IntegerTargetsTruncateAndSaturate)
{
    EXPECT_EQ(fw::ValInt(QStringLiteral("2.7")), 2);
    EXPECT_EQ(fw::ValInt(QStringLiteral("-2.7")), -2);
    EXPECT_EQ(fw::ValInt(QStringLiteral("99999999999")), 2147483647);
    EXPECT_EQ(fw::ValInt(QStringLiteral("x")), 0);
}

TEST(Str, WritesPlainDecimal)
{
    EXPECT_EQ(fw::Str(0), QStringLiteral("0"));
    EXPECT_EQ(fw::Str(-42), QStringLiteral("-42"));
    EXPECT_EQ(fw::Str(1234567), QStringLiteral("1234567"));
}

TEST(Str, WritesARealInItsShortestForm)
{
    EXPECT_EQ(fw::Str(15.0), QStringLiteral("15"));
    EXPECT_EQ(fw::Str(-2147483648.0), QStringLiteral("-2147483648"));
    EXPECT_EQ(fw::Str(-2.5), QStringLiteral("-2.5"));
    EXPECT_EQ(fw::Str(0.1), QStringLiteral("0.1"));
    // Only a round trip is pinned for 1e21: its text must read back through Val as exactly the
    // same double.
    EXPECT_EQ(fw::Val(fw::Str(1e21)), 1e21);
}

// A '0' after the mark always writes a digit and a '#' writes one only when needed. So 2.0 gives
// "2.0" under "-###.0##" but "2" under "#.##", and 0.5 under "###.00000" has no leading zero.
// Extra digits round, as -1.23456 becomes -1.235. A pattern ending in 'e' writes one digit before
// the mark and a signed, unpadded exponent.
TEST(Format, WritesThePatternWithTheLocalesDecimalMark)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale french(QLocale::French, QLocale::France);
    const struct
    {
        double value;
        const char *pattern;
        const QLocale *locale;
        const char *expected;
    } cases[] = {
        {135.0, "###.00000", &english, "135.00000"},
        {135.0, "###.00000", &french, "135,00000"},
        {12345.678901, "###.00000", &english, "12345.67890"},
        {0.5, "###.00000", &english, ".50000"},
        {0.5, "0.00", &english, "0.50"},
        {-2.25, "###.00000", &french, "-2,25000"},
        {7.0, "###", &english, "7"},
        // '#' decimals only when needed; '-' is the sign's place.
        {1.75, "-###.0##", &english, "1.75"},
        {2.0, "-###.0##", &english, "2.0"},
        {0.25, "-###.0##", &french, ",25"},
        {-1.23456, "-###.0##", &english, "-1.235"},
        {2.0, "#.##", &english, "2"},
        // Scientific notation.
        {1.0, "-#.000000e", &english, "1.000000e+0"},
        {0.5, "-#.000000e", &french, "5,000000e-1"},
        {-123456789.0, "-#.000000e", &english, "-1.234568e+8"},
        {0.0, "-#.000000e", &english, "0.000000e+0"},
        {1e-300, "-#.000000e", &english, "1.000000e-300"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::Format(c.value, QString::fromUtf8(c.pattern), *c.locale),
                  QString::fromUtf8(c.expected))
            << c.value << ' ' << c.pattern;
}

// Locales whose decimal mark is neither a point nor a comma still get a point. Patterns hundreds
// of characters long are followed digit for digit, and the smallest subnormal still formats with
// six decimals.
TEST(Format, WritesAPointOrACommaWhateverTheLengthOfTheText)
{
    const QString manyZeros(400, QLatin1Char('0'));
    const struct
    {
        double value;
        QString pattern;
        QLocale locale;
        QString expected;
    } cases[] = {
        // A decimal mark other than a point or a comma gives a point.
        {1.75, "-###.0##", QLocale(QLocale::Arabic, QLocale::Egypt), "1.75"},
        {1.75, "-###.0##", QLocale(QLocale::Persian, QLocale::Iran), "1.75"},
        {0.5, "-#.000000e", QLocale(QLocale::Arabic, QLocale::Egypt), "5.000000e-1"},
        {1.75, "-###.0##", QLocale(QLocale::German, QLocale::Germany), "1,75"},
        {1.75, "-###.0##", QLocale::c(), "1.75"},
        // Texts of any length.
        {0.5, "0." + manyZeros, QLocale::c(), "0.5" + manyZeros.mid(1)},
        {0.5, "#." + QString(1000, '#'), QLocale::c(), ".5"},
        {-1.0, "-#." + manyZeros + "e", QLocale::c(), "-1." + manyZeros + "e+0"},
        {5e-324, "-#.000000e", QLocale::c(), "4.940656e-324"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::Format(c.value, c.pattern, c.locale), c.expected)
            << c.value << ' ' << c.pattern.left(20).toStdString() << ' '
            << c.locale.name().toStdString();
}

// Both marks are read whatever the locale, even the C locale. "-,5e1" is -0.5 times 10, giving -5,
// and empty text gives 0.
TEST(CDbl, ReadsEitherDecimalMark)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale french(QLocale::French, QLocale::France);
    for (const QLocale *locale : {&english, &french}) {
        EXPECT_DOUBLE_EQ(fw::CDbl(QStringLiteral("135.00000"), *locale), 135.0);
        EXPECT_DOUBLE_EQ(fw::CDbl(QStringLiteral("135,50000"), *locale), 135.5);
        EXPECT_DOUBLE_EQ(fw::CDbl(QStringLiteral(""), *locale), 0.0);
        EXPECT_DOUBLE_EQ(fw::CDbl(QStringLiteral("2,5"), *locale), 2.5);
        EXPECT_DOUBLE_EQ(fw::CDbl(QStringLiteral("-,5e1"), *locale), -5.0);
    }
    EXPECT_DOUBLE_EQ(fw::CDbl(QStringLiteral("2,5"), QLocale::c()), 2.5);
    // Formatting with five decimals and reading back under French must give back exactly the
    // value, since it has no more than five decimals.
    EXPECT_EQ(fw::CDbl(fw::Format(98.76543, QStringLiteral("###.00000"), french), french),
              98.76543);
}
