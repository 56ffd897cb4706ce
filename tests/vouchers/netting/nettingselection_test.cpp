// The selection rules of the netting form over an item list.
#include "vouchers/netting/nettingselection.h"

#include "tests/vouchers/netting/nettingitems.h"

#include <gtest/gtest.h>

using namespace wz;
using nettingtest::SelectionItem;

TEST(NettingSelection, ProposalCutsTheLargerSideFromItsLatestItems)
{
    // In due-date order: receivable 1000, payable 800, receivable 300.
    std::vector<NettingItem> items{SelectionItem("K1/1", 1000, "", "311"),
                                   SelectionItem("S1/1", 800, "454", ""),
                                   SelectionItem("K1/2", 300, "", "311")};
    ProposeSelection(items);
    EXPECT_TRUE(items[0].selected);
    EXPECT_DOUBLE_EQ(items[0].netted, 800);
    EXPECT_TRUE(items[1].selected);
    EXPECT_DOUBLE_EQ(items[1].netted, 800);
    EXPECT_FALSE(items[2].selected);
    const NettingTotals t = ComputeNettingTotals(items);
    EXPECT_DOUBLE_EQ(t.debit, 800);
    EXPECT_DOUBLE_EQ(t.credit, 800);
    EXPECT_DOUBLE_EQ(t.remainingReceivable, 200);
}

TEST(NettingSelection, BalanceItemOfUnequalSides)
{
    std::vector<NettingItem> items{SelectionItem("S1/1", 800, "454", ""),
                                   SelectionItem("K1/1", 600, "", "311")};
    const NettingBalance b = ComputeNettingBalance(items);
    EXPECT_DOUBLE_EQ(b.amount, 200);
    EXPECT_EQ(b.firstDebitAccount, "454");
    const NettingItem balance = BalanceItem(b.amount, b.firstDebitAccount);
    EXPECT_EQ(balance.year, 0);
    EXPECT_DOUBLE_EQ(balance.netted, 200);
    EXPECT_EQ(balance.creditAccount, "454");
    EXPECT_TRUE(balance.debitAccount.isEmpty());
    // "T=K" on the receivable row closes the gap instead.
    BalanceNettingRow(items, 1);
    EXPECT_DOUBLE_EQ(items[1].netted, 800);
}

TEST(NettingSelection, NettedRoundedBeforeTheCheck)
{
    struct Case {
        double netted, open;
        double rounded;
        bool refused;
    } cases[] = {{100.005, 100.00, 100.00, false},
                 {100.015, 100.01, 100.02, true},
                 {100.015, 100.02, 100.02, false}};
    for (const Case &c : cases) {
        std::vector<NettingItem> items{SelectionItem("K1/1", c.open, "", "311")};
        items[0].netted = c.netted;
        const std::optional<int> row = RoundAndCheckNetted(items);
        EXPECT_DOUBLE_EQ(items[0].netted, c.rounded) << c.netted;
        EXPECT_EQ(row.has_value(), c.refused) << c.netted;
    }
}
