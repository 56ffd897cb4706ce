// The money rules at their edges: exact halves, the cent itself, negative
// zero, binary noise and amounts of a thousand thousand million.
#include "core/text/money.h"

#include "tests/support/sourcetree.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

TEST(Money, ToCentsRoundsHalvesToTheEvenCent)
{
    const struct {
        double value, cents;
    } cases[] = {
        {0.005, 0},
        {-0.005, 0},
        {0.015, 0.02},
        {-0.015, -0.02},
        {0.025, 0.02},
        {0.0049, 0},
        {0.0051, 0.01},
        {2.675, 2.68},           // held a hair below the half
        {0.1 + 0.2, 0.3},        // 0.30000000000000004
        {1000 - 1000.01, -0.01}, // -0.00999999999999091
        {-0.0, 0},
        {-0.001, 0},
        {1e12 + 0.005, 1000000000000.01}, // held 0.0000049 above the half
        {-(1e12 + 0.015), -1000000000000.02},
        {999999999999.994, 999999999999.99},
    };
    for (const auto &c : cases) {
        const double got = wz::ToCents(c.value);
        EXPECT_EQ(got, c.cents) << std::fixed << c.value;
        EXPECT_FALSE(got == 0 && std::signbit(got)) << "-0 from " << c.value;
    }
}

TEST(Money, ZeroIsWhatRoundsToZeroCents)
{
    const struct {
        double value;
        bool zero;
    } cases[] = {
        {0, true},
        {-0.0, true},
        {0.005, true},
        {-0.005, true},
        {0.0051, false},
        {-0.0051, false},
        {0.015, false},
        {0.1 + 0.2 - 0.3, true},
        {0.3 - 0.1 - 0.2, true},
        {1e12 + 0.005, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wz::IsZeroAmount(c.value), c.zero) << std::fixed << c.value;
}

TEST(Money, ACentComparesAsACentWhateverTheNoise)
{
    const struct {
        double value;
        bool within, below, above;
    } cases[] = {
        {0, true, true, false},
        {-0.0, true, true, false},
        {0.005, true, true, false},
        {0.0099, true, true, false},
        {0.01, true, false, false},
        {1000.01 - 1000, true, false, false},            // 0.00999999999999091
        {0.07 - 0.06, true, false, false},               // 0.010000000000000009
        {12345678.91 - 12345678.90, true, false, false}, // 0.00999999977648258
        {0.011, false, false, true},
        {0.015, false, false, true},
        {-0.01, true, true, false},
        {-0.011, false, true, false},
        {-5, false, true, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(wz::WithinCent(c.value), c.within) << std::fixed << c.value;
        EXPECT_EQ(wz::BelowCent(c.value), c.below) << std::fixed << c.value;
        EXPECT_EQ(wz::AboveCent(c.value), c.above) << std::fixed << c.value;
    }
}

TEST(Money, TwoAmountsWithinACent)
{
    const struct {
        double a, b;
        bool within;
    } cases[] = {
        {1000.01, 1000, true},       {1000, 1000.01, true},
        {1000.02, 1000, false},      {1300.01, 1000 + 500 - 200, true},
        {0.1 + 0.2, 0.31, true},     {1e12 + 0.005, 1e12, true},
        {1e12 + 0.015, 1e12, false}, {-(1e12 + 0.005), -1e12, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wz::WithinCent(c.a, c.b), c.within) << std::fixed << c.a << " " << c.b;
}

TEST(Money, AmountTexts)
{
    // FormatAmount, the same text, has the grouping and the ordinary halves.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {-0.0, "0.00"},        {-0.004, "0.00"},
        {0.0049, "0.00"},      {0.005, "0.01"},
        {-0.005, "-0.01"},     {0.1 + 0.2, "0.30"},
        {999.999, "1 000.00"}, {1e12 + 0.005, "1 000 000 000 000.01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wz::MoneyText(c.value), QString::fromUtf8(c.text)) << std::fixed << c.value;
}

// Every rounding to cents and every amount text is the one of the money
// header: a second Cents() or Money() elsewhere, however named in front,
// would bring back a second meaning of a cent.
TEST(Money, NoOtherFileDefinesCentsOrMoney)
{
    const QRegularExpression definition(
        QStringLiteral(R"(\b(\w*(?:cents|money))\s*(?:\([^()]*\)\s*(?:const\s*)?\{|=\s*\[))"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList own{QStringLiteral("core/text/money.h"),
                          QStringLiteral("core/text/money.cpp")};
    QStringList found, ownFound;
    for (const wztest::SourceFile &file : wztest::ProjectSources())
        for (auto m = definition.globalMatch(file.text); m.hasNext();)
            (own.contains(file.path) ? ownFound : found)
                << file.path + QLatin1Char(' ') + m.next().captured(1);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    // The search finds what it looks for: the header's own definitions.
    EXPECT_TRUE(ownFound.contains(QStringLiteral("core/text/money.cpp ToCents")))
        << ownFound.join(QLatin1Char('\n')).toStdString();
}
