// The bank statement's line rules without a window: line operations, the
// partner completion, the reconciliation mark and the checks of OK.
#include "vouchers/postinglines/bankpostinglines.h"

#include "core/settings/programsettings.h"
#include "core/sql/unisqldatabase.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class BankLineOps : public ::testing::Test {
protected:
    TUniSQLDatabase db; // never connected: the operations work in memory
    TKontirRekordok lines{db, "WZUNOTEST"};
    int count = 0;

    BankLineOps()
    {
        for (int p = 1; p <= 10; ++p) {
            lines[p].FT = lines[p].DEV = lines[p].OSSZEGDEV = 100 * p;
            lines[p].KONT1 = "3841";
            lines[p].KONT2 = "31" + QString::number(p);
            lines[p].KAPCSBIZ_EV = "2024";
            lines[p].IRANY = "+";
        }
        count = BankLineCountOnOpening(lines);
    }
};

TEST_F(BankLineOps, CountAndCopy)
{
    EXPECT_EQ(count, 10);
    EXPECT_FALSE(CopyBankLine(lines, 1, count));
    EXPECT_EQ(count, 10);
    ASSERT_TRUE(CopyBankLine(lines, 5, count));
    EXPECT_EQ(count, 11);
    EXPECT_EQ(lines[5].KONT2, "314");
    EXPECT_EQ(lines[6].KONT2, "315");
    EXPECT_EQ(lines[11].KONT2, "3110");
}

TEST_F(BankLineOps, InsertKeepsYearAndDirection)
{
    ASSERT_TRUE(InsertBankLine(lines, 3, count));
    EXPECT_EQ(count, 11);
    EXPECT_EQ(lines[3].KAPCSBIZ_EV, "2024");
    EXPECT_EQ(lines[3].IRANY, "+");
    EXPECT_EQ(lines[3].FT, 0);
    EXPECT_TRUE(lines[3].KONT1.isEmpty());
    EXPECT_EQ(lines[4].KONT2, "313");

    int full = lines.KLIMIT();
    EXPECT_FALSE(InsertBankLine(lines, 3, full));
}

TEST_F(BankLineOps, Delete)
{
    ASSERT_TRUE(DeleteBankLine(lines, 2, count));
    EXPECT_EQ(count, 9);
    EXPECT_EQ(lines[2].KONT2, "313");
    EXPECT_FALSE(lines[lines.KLIMIT()].Used());
    int one = 1;
    EXPECT_FALSE(DeleteBankLine(lines, 1, one));
    EXPECT_EQ(one, 1);
}

TEST_F(BankLineOps, EventLaysOnlyItsOwnLines)
{
    EconomicEventRecord e;
    e.LineCount = 3;
    for (int s = 1; s <= 3; ++s) {
        e.Debit[s] = "5" + QString::number(s);
        e.Credit[s] = "454";
        e.LineText[s] = "Sablon " + QString::number(s);
    }
    LayEconomicEvent(lines, 5, e, count);
    EXPECT_EQ(lines[5].KONT1, "51");
    EXPECT_EQ(lines[7].SZOVEG, "Sablon 3");
    EXPECT_EQ(lines[8].KONT1, "3841");
    EXPECT_EQ(lines[8].KONT2, "318");
    EXPECT_EQ(count, 10);

    LayEconomicEvent(lines, 9, e, count);
    EXPECT_EQ(count, 11);
}

TEST(BankPostingRules, PartnerNormalisation)
{
    const struct {
        const char *typed, *shown;
    } cases[] = {
        {"123", "000123-00"},   {"12345-6", "012345-60"}, {"", ""},
        {"123456", "123456-00"}, {"123456-78", "123456-78"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormaliseBankPartner(c.typed), QString(c.shown)) << c.typed;
    EXPECT_EQ(PartnerCodeForStorage(NormaliseBankPartner("12345-6")), "01234560");
}

TEST(BankPostingRules, ReconciliationMarkTwiceGivesTheTextBack)
{
    const QString once = ToggleReconciliationMark("Átutalás");
    EXPECT_EQ(once, "[=]Átutalás");
    EXPECT_EQ(ToggleReconciliationMark(once), "Átutalás");
}

TEST(BankPostingRules, SiblingAccounts)
{
    const struct {
        const char *debit, *prefixes;
        bool on, flagged;
    } cases[] = {
        {"3841", "384,386", true, true},   {"3861", "384, 386", true, true},
        {"", "384,386", true, false},      {"3811", "384,386", true, false},
        {"3841", "384,386", false, false}, {"3841", "", true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BankSiblingAccount(c.debit, c.prefixes, c.on), c.flagged)
            << c.debit << " " << c.prefixes;
}

TEST(BankPostingRules, OkChecks)
{
    TUniSQLDatabase db;
    TKontirRekordok lines{db, "WZUNOTEST"};
    lines[1].FT = 1000;
    lines[1].KONT1 = "3841";
    lines[1].IRANY = "+";
    lines[2].FT = 999;
    lines[2].KONT2 = "311";
    lines[2].IRANY = "+";
    const auto unbalanced = CheckOneSidedBalance(lines, 2);
    ASSERT_TRUE(unbalanced);
    EXPECT_EQ(unbalanced->text, "Nem egyezik a Tartozik - Követel oldal!");
    lines[2].FT = 1000;
    EXPECT_FALSE(CheckOneSidedBalance(lines, 2));
    // A cent apart passes, whatever noise the binary fractions leave.
    lines[1].FT = 100.11;
    lines[2].FT = 100.10;
    EXPECT_FALSE(CheckOneSidedBalance(lines, 2));
    lines[2].FT = 100.09;
    EXPECT_TRUE(CheckOneSidedBalance(lines, 2));

    lines[3].IRANY = " ";
    EXPECT_FALSE(CheckBankDirection(lines[3], 3)); // no amount: no direction needed
    lines[3].FT = 50;
    const auto noDirection = CheckBankDirection(lines[3], 3);
    ASSERT_TRUE(noDirection);
    EXPECT_EQ(noDirection->text, "Irányt kötelező megadni!");
    EXPECT_EQ(noDirection->detail, "(3.sor)");
}

} // namespace
