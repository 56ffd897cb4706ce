// Padding, date texts, folder names and amounts with thousands separators.
#include "core/text/texthelpers.h"

#include <gtest/gtest.h>

using namespace wz;

TEST(TextHelpers, Padding)
{
    EXPECT_EQ(PadLeft("12", 5, u' '), "   12");
    EXPECT_EQ(PadRight("12", 5, u'*'), "12***");
    EXPECT_EQ(PadLeft("12345", 3, u' '), "12345");
    EXPECT_EQ(PadRight("12345", 3, u' '), "12345");
    EXPECT_EQ(ZeroPad(6, 42), "000042");
    EXPECT_EQ(ZeroPad(2, 1234567890123LL), "1234567890123");
}

TEST(TextHelpers, DateTexts)
{
    const struct {
        const char *typed;
        const char *normal;
    } cases[] = {
        {"20240131", "2024.01.31"},     {"2024-01-31", "2024.01.31"},
        {" 2024 01 31 ", "2024.01.31"}, {"2024/01\\31", "2024.01.31"},
        {"2024_01,31;", "2024.01.31"},  {"2024.1.31", ""},
        {"2024013112", "2024013112"},   {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeDateText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.normal))
            << c.typed;
    EXPECT_EQ(StripDateSeparators(" 2024.01:31 "), "20240131");
    EXPECT_EQ(DateToDigits(QDate(2024, 3, 5)), "20240305");
    EXPECT_EQ(DateToText(QDate(2024, 3, 5)), "2024.03.05");
}

TEST(TextHelpers, TextToDateFallsBackToNow)
{
    EXPECT_EQ(TextToDate("2024-02-29"), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(TextToDate("2024.02.29").date(), QDate(2024, 2, 29));
    for (const char *bad : {"2024.02.30", "2024.1.31", "abcd.ef.gh", "", "2024013112"}) {
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime read = TextToDate(QString::fromLatin1(bad));
        EXPECT_GE(read, before) << bad;
        EXPECT_LE(read, QDateTime::currentDateTime()) << bad;
    }
}

TEST(TextHelpers, IncludeBackslash)
{
    EXPECT_EQ(IncludeBackslash("  /data/lst  "), "/data/lst/");
    EXPECT_EQ(IncludeBackslash("/data/lst/"), "/data/lst/");
    EXPECT_EQ(IncludeBackslash("C:\\data\\"), "C:\\data\\");
    EXPECT_EQ(IncludeBackslash("   "), "");
}

TEST(TextHelpers, FormatAmountGroupsTheWholePartWhateverTheSign)
{
    const struct {
        double amount;
        const char *text;
    } cases[] = {
        {999, "999.00"},
        {1000, "1 000.00"},
        {1234567.5, "1 234 567.50"},
        {100000, "100 000.00"},
        {-1234.5, "-1 234.50"},
        {-1234567, "-1 234 567.00"},
        {-999.99, "-999.99"},
        {-100000, "-100 000.00"},
        {12345678.994, "12 345 678.99"},
        // Half a cent goes away from zero, also where the binary value lies
        // a hair below the half.
        {0.015, "0.02"},
        {1.005, "1.01"},
        {0.125, "0.13"},
        {-0.125, "-0.13"},
        {-1234.565, "-1 234.57"},
        {-0.004, "0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatAmount(c.amount), QString::fromLatin1(c.text)) << c.amount;
}
