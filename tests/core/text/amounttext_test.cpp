// Reading and showing amounts the way the amount fields do.
#include "core/text/amounttext.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace wz;

namespace {

struct ParseCase {
    const char *text;
    std::optional<double> amount;
};

class AmountParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AmountParse, ReadsTheTypedText)
{
    const ParseCase &c = GetParam();
    const std::optional<double> got = ParseAmountText(QString::fromUtf8(c.text));
    ASSERT_EQ(got.has_value(), c.amount.has_value()) << c.text;
    if (c.amount) {
        EXPECT_DOUBLE_EQ(*got, *c.amount) << c.text;
        EXPECT_EQ(std::signbit(*got), std::signbit(*c.amount)) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AmountParse,
    ::testing::Values(ParseCase{"(1 234.50)", -1234.5}, // parentheses make it negative
                      ParseCase{"12-3", -123.0},        // a minus anywhere does too
                      ParseCase{"-1 234 567.89", -1234567.89},
                      ParseCase{"1 234.50", 1234.5}, // the display's own separators
                      ParseCase{"0.00", 0.0}, ParseCase{"5", 5.0}, ParseCase{"5.", 5.0},
                      ParseCase{".5", 0.5}, ParseCase{"1,5", 15.0}, // only "." is a decimal point
                      ParseCase{"Ft 12 abc", 12.0},                 // everything else is dropped
                      ParseCase{"", std::nullopt},                  // nothing left to read
                      ParseCase{"-", std::nullopt}, ParseCase{"()", std::nullopt},
                      ParseCase{".", std::nullopt}, ParseCase{"1.2.3", std::nullopt},
                      ParseCase{"abc", std::nullopt}));

struct FormatCase {
    double value;
    const char *picture;
    const char *text;
};

class AmountFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AmountFormat, ShowsTheValueThroughThePicture)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(FormatAmountPicture(c.value, QString::fromUtf8(c.picture)), QString::fromUtf8(c.text))
        << c.value << " " << c.picture;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AmountFormat,
    ::testing::Values(FormatCase{0, ",0.00;-,0.00", "0.00"},
                      FormatCase{1234.5, ",0.00;-,0.00", "1 234.50"},
                      FormatCase{-1234567.891, ",0.00;-,0.00", "-1 234 567.89"},
                      FormatCase{999.999, ",0.00;-,0.00", "1 000.00"}, // rounding carries over
                      FormatCase{0.5, ",0.00;-,0.00", "0.50"},
                      FormatCase{-0.001, ",0.00;-,0.00", "0.00"}, // no "-0.00"
                      FormatCase{-5, "0.00", "-5.00"},            // no negative section
                      FormatCase{1234.5, "0.00", "1234.50"},      // no grouping asked
                      FormatCase{0, "0.00;-0.00;\"nulla\"", "nulla"},
                      FormatCase{12.5, "#,##0.##", "12.5"}, FormatCase{12, "#,##0.##", "12"},
                      FormatCase{-7, "0;(0)", "(7)"}, FormatCase{1500, ",0 \"Ft\"", "1 500 Ft"}));

TEST(ShortestNumberText, WritesNoMoreDigitsThanTheNumberNeeds)
{
    EXPECT_EQ(ShortestNumberText(16), "16");
    EXPECT_EQ(ShortestNumberText(12.5), "12.5");
    EXPECT_EQ(ShortestNumberText(-3), "-3");
    EXPECT_EQ(ShortestNumberText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(ShortestNumberText(1e20), "1e+20");
    // What it writes reads back to the same number.
    for (double v : {1e20, 1e-7, 123456789.125, -0.75})
        EXPECT_EQ(ParseNumberText(ShortestNumberText(v)), v);
}

} // namespace
