// The netting form's rules without its window: the checks before posting
// with their questions, a typed partner made whole, a stored voucher's head.
#include "tests/support/companydb.h"
#include "tests/vouchers/netting/nettingitems.h"
#include "vouchers/netting/nettingentry.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class NettingEntry : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;
};

TEST_F(NettingEntry, PostingIsCheckedAndTheBalanceItemAdded)
{
    // A payable of 800 against a receivable of 1000.
    std::vector<NettingItem> balanced{nettingtest::SelectionItem("S1/0001", 800, "454", ""),
                                      nettingtest::SelectionItem("K1/0001", 1000, "", "311")};
    balanced[1].netted = 800;
    std::vector<NettingItem> short600 = balanced;
    short600[1].netted = 600;
    std::vector<NettingItem> over = balanced;
    over[0].netted = 900;
    over[1].netted = 900;
    struct Case {
        const char *name;
        std::vector<NettingItem> items;
        int month;
        bool closed, viewOnly, postUnbalanced;
        QString account; // typed for the balance item
        QStringList asked;
        // "ready: " and the items as "number netted account" with the totals,
        // "refused: " and the message, field and row, or "declined".
        QString outcome;
    };
    const Case cases[] = {
        {"balanced",
         balanced,
         3,
         false,
         false,
         false,
         "",
         {},
         "ready: S1/0001 800 454, K1/0001 800 311; T 800 K 800"},
        {"month 14",
         balanced,
         14,
         false,
         false,
         false,
         "",
         {},
         "refused: Hibás a hónap adat (month)"},
        {"closed month", balanced, 3, true, false, false, "", {}, "refused: lezárt hónap! (month)"},
        {"closed month, only viewed",
         balanced,
         3,
         true,
         true,
         false,
         "",
         {},
         "ready: S1/0001 800 454, K1/0001 800 311; T 800 K 800"},
        {"unbalanced, not posted",
         short600,
         3,
         false,
         false,
         false,
         "",
         {"unbalanced"},
         "declined"},
        {"unbalanced, posted with a balance item",
         short600,
         3,
         false,
         false,
         true,
         " 466 ",
         {"unbalanced", "credit side, proposed 454"},
         "ready: S1/0001 800 454, K1/0001 600 311, - 200 466; T 800 K 600"},
        {"unbalanced, no account for the balance item",
         short600,
         3,
         false,
         false,
         true,
         "",
         {"unbalanced", "credit side, proposed 454"},
         "declined"},
        {"one side only",
         {balanced[0]},
         3,
         false,
         false,
         true,
         "",
         {"unbalanced"},
         "refused: Nem lehet 0 az összes T, összes K ! (none)"},
        {"netted above the open amount",
         over,
         3,
         false,
         false,
         false,
         "",
         {},
         "refused: \"Beszámítva\" nem lehet nagyobb az \"Összeg\"-nél! (row 0) "
         "(1.sor)\r\n\r\n900 > 800"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t.exec("DELETE FROM PKOD");
        if (c.closed)
            t.exec("INSERT INTO PKOD VALUES ('HO', '2024', 'NNNINNNNNNNNNNN')");
        QStringList asked;
        NettingPostQuestions ask;
        ask.postUnbalanced = [&] {
            asked << "unbalanced";
            return c.postUnbalanced;
        };
        ask.balanceAccount = [&](bool creditSide, const QString &proposed) {
            asked << QString(creditSide ? "credit" : "debit") + " side, proposed " + proposed;
            return c.account;
        };
        const NettingPostCheck check =
            CheckNettingPost(t.db, {c.viewOnly, " 2024", c.month, c.items}, ask);
        QString outcome = "declined";
        if (check.outcome == NettingPostCheck::Outcome::Ready) {
            QStringList items;
            for (const NettingItem &i : check.items)
                items << QString("%1 %2 %3")
                             .arg(i.number.isEmpty() ? "-" : i.number)
                             .arg(i.netted)
                             .arg(i.debitAccount + i.creditAccount);
            outcome = QString("ready: %1; T %2 K %3")
                          .arg(items.join(", "))
                          .arg(check.totals.debit)
                          .arg(check.totals.credit);
        } else if (check.outcome == NettingPostCheck::Outcome::Refused) {
            const char *fields[] = {"none", "month", "row"};
            outcome = "refused: " + check.message + " (" + fields[int(check.field)];
            if (check.field == NettingPostCheck::Field::NettedAmount)
                outcome += QString(" %1) ").arg(check.row) + check.detail;
            else
                outcome += ")";
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(NettingEntry, ATypedPartnerIsMadeWholeAndLookedUp)
{
    t.exec("INSERT INTO PARTNER (PAZON, PNEV1, PENZNEM) VALUES ('10000101', 'Győri Kft.', 'HUF'),"
           " ('00000101', 'Kis Bt.', 'EUR')");
    const std::pair<const char *, const char *> cases[] = {
        {"10000101", "100001-01 Győri Kft. HUF"},
        {" 100001-01 ", "100001-01 Győri Kft. HUF"},
        {"1-01", "000001-01 Kis Bt. EUR"},
        {"100001", "100001-00 not found"},
    };
    for (const auto &[typed, expected] : cases) {
        const NettingPartner p = FindNettingPartner(t.db, typed);
        EXPECT_EQ(p.shown + " " + (p.found ? p.name + " " + p.currency : "not found"), expected)
            << typed;
    }
}

TEST_F(NettingEntry, AStoredVoucherGivesItsDateCurrencyMonthAndPartner)
{
    t.voucher("KO", "KO/0001", "KO", "2024-03-31", "EUR");
    EXPECT_FALSE(ReadNettingVoucherHead(t.db, 2024, "KO", "KO/0001").has_value()); // no line
    t.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, PAZON) VALUES ('KO', 2024,"
           " 'KO/0001', 1, '10000101')");
    const std::optional<NettingVoucherHead> h = ReadNettingVoucherHead(t.db, 2024, "KO", "KO/0001");
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->date, QDate(2024, 3, 31));
    EXPECT_EQ(h->partner, "100001-01");
    EXPECT_EQ(h->currency, "EUR");
    EXPECT_EQ(h->month, 3);
    EXPECT_FALSE(ReadNettingVoucherHead(t.db, 2024, "KO", "KO/0002").has_value());
}

} // namespace
