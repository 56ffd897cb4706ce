// The value forms of the hand-over file: what the writer makes of a value
// and what the reader makes of a text, each as a table of cases.
#include "exchange/handoverformat.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace wz;

namespace {

TEST(HandoverFormat, WrittenValues)
{
    const struct {
        QString written, expected;
    } cases[] = {
        {QuoteXmlValue("  Kis \"Bástya\" Bt.  "), "\"Kis 'Bástya' Bt.\""},
        {QuoteXmlValue(""), "\"\""},
        {HandoverDateText(QDate(2024, 3, 5)), "2024.03.05"},
        {HandoverDateText(QDate()), "1900.01.01"},
        {HandoverYearText(2024), "2024"},
        {HandoverMonthText(3), " 3"},
        {HandoverMonthText(0), " 0"},
        {HandoverMonthText(15), "15"},
        {HandoverLineAmount(0), "          0.00"},
        {HandoverLineAmount(-5), "         -5.00"},
        {HandoverLineAmount(1234567.89), "    1234567.89"},
        {HandoverLineAmount(-0.001), "          0.00"},
        {HandoverVatAmount(0.1), "0.1"},
        {HandoverVatAmount(2700), "2700"},
        {HandoverVatAmount(-5), "-5"},
        {HandoverVatAmount(1234567.89), "1234567.89"},
        {HandoverVatAmount(1e9), "1000000000"},
        {HandoverVatAmount(0), "0"},
        {HandoverOpeningBalance(1250), " 1.25000000000000E+0003"},
        {HandoverOpeningBalance(0), " 0.00000000000000E+0000"},
        {HandoverOpeningBalance(-0.5), "-5.00000000000000E-0001"},
        {HandoverOpeningBalance(1234567.89), " 1.23456789000000E+0006"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(k.written, k.expected);
    EXPECT_EQ(HandoverOpeningBalance(-98765.43).size(), 23);
}

TEST(HandoverFormat, ReadNumbersAndDates)
{
    const struct {
        const char *text;
        std::optional<double> number;
    } numbers[] = {
        {"", 0.0},
        {"   ", 0.0},
        {"  12.50", 12.5},
        {"-5", -5.0},
        {" 1.25000000000000E+0003", 1250.0},
        {"-5.00000000000000E-0001", -0.5},
        {"1234567.89", 1234567.89},
        {".5", 0.5},
        {"12a", std::nullopt},
        {"1 234,50", std::nullopt},
        {"12,5", std::nullopt},
        {"E3", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto &k : numbers) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(ReadHandoverNumber(k.text), k.number);
        EXPECT_EQ(HandoverAmount(k.text), k.number.value_or(0.0));
    }
    EXPECT_EQ(HandoverInteger(" 3"), 3);
    EXPECT_EQ(HandoverInteger("2024"), 2024);
    EXPECT_EQ(HandoverInteger("x"), 0);

    const struct {
        const char *text;
        QDate date; // invalid: today
    } dates[] = {
        {"2024.03.05", QDate(2024, 3, 5)},
        {"2024-03-05", QDate(2024, 3, 5)},
        {"2024/12/31 10:00", QDate(2024, 12, 31)},
        {"2024.02.30", QDate()},
        {"2024.3.5", QDate()},
        {"", QDate()},
    };
    for (const auto &k : dates)
        EXPECT_EQ(ReadHandoverDate(k.text), k.date.isValid() ? k.date : QDate::currentDate())
            << k.text;
}

TEST(HandoverFormat, CodePageFromTheFirstLine)
{
    EXPECT_EQ(HandoverCodePage("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"), 8859);
    EXPECT_EQ(HandoverCodePage("<?xml version=\"1.0\" encoding=\"ISO-8859-2\" ?>"), 8859);
    EXPECT_EQ(HandoverCodePage("<!DOCTYPE FELADAS SYSTEM \"FELADAS.DTD\">"), 852);
    EXPECT_EQ(HandoverCodePage(""), 852);

    QTemporaryDir dir;
    QFile f(dir.filePath("a.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<FELADAS>\r\n<?xml encoding=\"ISO-8859-1\" ?>\r\n");
    f.close();
    // Only the first line counts.
    EXPECT_EQ(HandoverFileCodePage(f.fileName()), 852);
    EXPECT_EQ(HandoverFileCodePage(dir.filePath("nincs.xml")), 852);
}

} // namespace
