// The attachment rules: ranges as written, the range check that counts a
// short number from the start of the range, and the faults of the file.
#include "core/attachments/attachmentrules.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

TEST(AttachmentRules, RangesAsWritten)
{
    const struct {
        const char *text;
        bool ok;
        qint64 low, high;
    } cases[] = {
        {"1000-1999", true, 1000, 1999},
        {" 1000 - 1999 ", true, 1000, 1999},
        {"500", true, 0, 500},                     // 0 up to 500
        {"500-", true, 500, kAttachmentSerialMax}, // 500 and above
        {"-700", true, 0, 700},                    // from 0
        {"123456789012345678-999999999999999999", true, 123456789012345678LL, kAttachmentSerialMax},
        {"1x-20", false, 0, 0},
        {"10-2o", false, 0, 0},
        {"tíz", false, 0, 0},
    };
    for (const auto &c : cases) {
        AttachmentRange r;
        EXPECT_EQ(ParseAttachmentRange(c.text, r), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.low, c.low) << c.text;
            EXPECT_EQ(r.high, c.high) << c.text;
        }
    }
}

TEST(AttachmentRules, RangeCheckCountsShortNumbersFromTheStartOfTheRange)
{
    TAttachmentRules rules;
    rules.Codes = {"F", "C", "L"};
    rules.Ranges = {{1000, 1999}, {0, 500}, {500, kAttachmentSerialMax}};
    const struct {
        const char *code;
        qint64 from, to;
        bool allowed;
        qint64 maximum, storedFrom, storedTo;
    } cases[] = {
        {"F", 5, 0, true, 1999, 1005, 0}, // typed 5 is stored as 1005
        {"F", 1001, 1010, true, 1999, 1001, 1010},
        {"F", 5, 2005, false, 1999, 1005, 2005}, // above the maximum
        {"F", 1999, 1999, true, 1999, 1999, 1999},
        {"C", 0, 500, true, 500, 0, 500},
        {"C", 0, 501, false, 500, 0, 501},
        {"L", 499, 0, true, kAttachmentSerialMax, 999, 0}, // below 500: counted from 500
        {"L", 500, 900000, true, kAttachmentSerialMax, 500, 900000},
        {"X", 1, 2, false, -1, 1, 2}, // no rule for the code
        {" f ", 1, 0, true, 1999, 1001, 0},
    };
    for (const auto &c : cases) {
        qint64 from = c.from, to = c.to;
        const AttachmentRangeCheck check = CheckAttachmentRange(rules, c.code, from, to);
        EXPECT_EQ(check.allowed, c.allowed) << c.code << " " << c.from << "-" << c.to;
        EXPECT_EQ(check.maximum, c.maximum) << c.code;
        EXPECT_EQ(from, c.storedFrom) << c.code << " " << c.from;
        EXPECT_EQ(to, c.storedTo) << c.code << " " << c.to;
    }
}

TEST(AttachmentRules, TheFileAndItsFaults)
{
    wztest::TempFolder dir;
    const QString file = dir.file("mellekl.ini");
    TAttachmentRules rules;
    {
        wztest::ScriptedDialogs dialogs; // no file: nothing said
        EXPECT_FALSE(LoadAttachmentRules(rules, file));
    }

    dir.put("mellekl.ini", "[SETUP]\r\nKONTIR1=3811\r\nAZON1=1000-1999\r\nKOD1=F\r\n"
                           "KONTIR2=3812\r\nAZON2=500-\r\nKOD2=C\r\nKONTIR4=9\r\n"
                           "NAPLO1=P1\r\nNAPLO2=\r\nNAPLO3=P3\r\nKODNEV= F / C /L\r\n"
                           "WIDTH=10\r\nCSVDIR=c:\\adat\r\n");
    ASSERT_TRUE(LoadAttachmentRules(rules, file));
    EXPECT_EQ(rules.Accounts, QStringList({"3811", "3812"})); // up to the first missing
    EXPECT_EQ(rules.Journals, QStringList{"P1"});             // up to the first empty
    EXPECT_EQ(rules.OfferedCodes, QStringList({"F", "C", "L"}));
    EXPECT_EQ(rules.Separator, ",");
    EXPECT_EQ(rules.CsvDir, "c:\\adat\\");
    EXPECT_EQ(rules.Width, 10);
    ASSERT_EQ(rules.Ranges.size(), 2u);
    EXPECT_EQ(rules.Ranges[1].low, 500);
    EXPECT_EQ(MatchAttachmentRule(rules, {"911", " 3812", "3811"}), 1);
    EXPECT_EQ(MatchAttachmentRule(rules, {"", "3812 "}), 2);
    EXPECT_EQ(MatchAttachmentRule(rules, {"", "381"}), 0);

    const struct {
        const char *file;
        const char *message;
    } faults[] = {
        {"[SETUP]\r\nAZON1=1-2\r\n", "Nincs megadva kontírszám!"},
        {"[SETUP]\r\nKONTIR1=1\r\nKONTIR2=2\r\nAZON1=1-2\r\nKOD1=F\r\nKOD2=C\r\n",
         "Azonosítók száma nem egyenlő a kont.számok számával!"},
        {"[SETUP]\r\nKONTIR1=1\r\nAZON1=1-2\r\n",
         "Kódok száma nem egyenlő a kont.számok számával!"},
        {"[SETUP]\r\nKONTIR1=1\r\nAZON1=1-2x\r\nKOD1=F\r\n", "Hibás intervallum: 1-2x"},
    };
    for (const auto &f : faults) {
        dir.put("mellekl.ini", f.file);
        wztest::ScriptedDialogs dialogs;
        dialogs.ok();
        EXPECT_FALSE(LoadAttachmentRules(rules, file)) << f.message;
        ASSERT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked()[0].lines.value(0), QString::fromUtf8(f.message));
    }
}

} // namespace
