// Reading and showing dates the way the date fields do.
#include "core/text/datetext.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

struct DateCase {
    const char *text;
    QDate date; // invalid: refused
};

class DateParse : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateParse, ReadsYearMonthDay)
{
    const DateCase &c = GetParam();
    const std::optional<QDate> got = ParseDateText(QString::fromUtf8(c.text), 2026);
    if (c.date.isValid()) {
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, c.date) << c.text;
    } else {
        EXPECT_FALSE(got.has_value()) << c.text << " read as " << qPrintable(got->toString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateParse,
    ::testing::Values(
        DateCase{"2024.01.31", QDate(2024, 1, 31)}, DateCase{"2024.02.29", QDate(2024, 2, 29)},
        DateCase{"2024.01.3", QDate(2024, 1, 3)}, // half-typed day
        DateCase{"2024.1.5", QDate(2024, 1, 5)}, DateCase{" 2024 . 01 . 31 ", QDate(2024, 1, 31)},
        DateCase{"2024.01.31.", QDate(2024, 1, 31)}, DateCase{"1900.01.01", QDate(1900, 1, 1)},
        DateCase{"  24.03.15", QDate(2024, 3, 15)}, // two-digit year: near today
        DateCase{"  80.03.15", QDate(1980, 3, 15)},
        DateCase{"03.15", QDate(2026, 3, 15)}, // month and day of this year
        DateCase{"2023.02.29", QDate()},       // no such day
        DateCase{"2024.13.01", QDate()}, DateCase{"2024.00.10", QDate()},
        DateCase{"2024..", QDate()}, // the mask's empty parts
        DateCase{"2024.01.", QDate()}, DateCase{"..", QDate()}, DateCase{"", QDate()},
        DateCase{"2024-01-31", QDate()}, DateCase{"20240131", QDate()},
        DateCase{"2024.01.31x", QDate()}, DateCase{"0000.01.01", QDate()}));

TEST(DateText, ShowsTheShortDateFormat)
{
    EXPECT_EQ(DateDisplayText(QDate(2024, 1, 31)), "2024.01.31");
    EXPECT_EQ(DateDisplayText(EmptyDate()), "1900.01.01");
}

TEST(DateText, EmptyMeansOnlyBlanksAndSeparators)
{
    EXPECT_TRUE(IsEmptyDateText(""));
    EXPECT_TRUE(IsEmptyDateText(".."));
    EXPECT_TRUE(IsEmptyDateText("    .  .  "));
    EXPECT_TRUE(IsEmptyDateText("____.__.__"));
    EXPECT_FALSE(IsEmptyDateText("2024.."));
}

} // namespace
