// What the header hands to the posting screen: the linked-voucher flag by
// kind, the journal's template lines, the EU VAT template and the totals.
#include "core/sql/sqlhelpers.h"
#include "tests/support/companydb.h"
#include "vouchers/entry/headersteps.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

TEST(HeaderSteps, LinkedVouchersByKind)
{
    struct Case {
        QString kind;
        bool creditNote;
        bool allowed;
    };
    const QList<Case> cases = {
        {"PT", false, true}, {"BA", false, true},  {"B ", false, true},  {"VE", false, true},
        {"NY", false, true}, {"KO", false, true},  {"ZA", false, true},  {"HE", false, true},
        {"AK", false, true}, {"KI", false, false}, {"BE", false, false}, {"KI", true, true},
        {"BE", true, true},  {"NT", true, false},  {"NK", false, false}, {"B", false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinkedVouchersAllowed(c.kind, c.creditNote), c.allowed)
            << c.kind.toStdString() << " " << c.creditNote;
}

TEST(HeaderSteps, TotalsRoundTheForintsHalfToEven)
{
    struct Case {
        double gross, net, rate, ft2, ft1;
    };
    const QList<Case> cases = {
        {1270, 1000, 1, 1270, 1000},
        {10.5, 2.5, 1, 10, 2}, // halves go to the even forint
        {11.5, 3.5, 1, 12, 4},
        {100.25, 80, 390.5, 39148, 31240}, // 39147.625 and 31240
    };
    for (const Case &c : cases) {
        const VoucherTotals v = PostedVoucherTotals(c.gross, c.net, c.rate);
        EXPECT_EQ(v.DEV1, c.net);
        EXPECT_EQ(v.DEV2, c.gross);
        EXPECT_EQ(v.DEV3, c.gross);
        EXPECT_EQ(v.FT1, c.ft1) << c.net;
        EXPECT_EQ(v.FT2, c.ft2) << c.gross;
        EXPECT_EQ(v.FT3, c.ft2);
    }
}

class HeaderTemplates : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;

    void line(const QString &owner, int seq, const QString &debit, const QString &credit,
              int year = 2024)
    {
        t.exec(QString("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, SZOVEG, TARTOZIK, KOVETEL)"
                       " VALUES (%1, '%2', '_Tétel', %3, 'sor %3', '%4', '%5')")
                   .arg(year)
                   .arg(owner)
                   .arg(seq)
                   .arg(debit, credit));
    }
    static QStringList accounts(const PostingTemplate &p)
    {
        QStringList out;
        for (const EventLine &l : p.lines)
            out << l.debit + "/" + l.credit;
        return out;
    }
};

TEST_F(HeaderTemplates, TheJournalsAndTheDirectionsLinesComeTogetherInOrder)
{
    line("P1", 1, "381", "311");
    line("P1+", 2, "381", "911");
    line("P1-", 3, "529", "381");
    line("P1", 4, "381", "467");
    line("P1", 1, "999", "999", 2023); // another year
    const PostingTemplate receipt = JournalPostingTemplate(t.db, 2024, "P1", "+");
    EXPECT_EQ(accounts(receipt), (QStringList{"381/311", "381/911", "381/467"}));
    EXPECT_EQ(receipt.journalAccount, "381");
    const PostingTemplate payment = JournalPostingTemplate(t.db, 2024, "P1", "-");
    EXPECT_EQ(accounts(payment), (QStringList{"381/311", "529/381", "381/467"}));
    EXPECT_EQ(payment.journalAccount, "311");
    // Without a choice each line of the journal once.
    EXPECT_EQ(accounts(JournalPostingTemplate(t.db, 2024, "P1", "")),
              (QStringList{"381/311", "381/467"}));
    EXPECT_TRUE(JournalPostingTemplate(t.db, 2024, "P9", "+").journalAccount.isEmpty());
}

TEST_F(HeaderTemplates, OnlyTheFirstFifteenLinesAreProposed)
{
    for (int i = 1; i <= 17; ++i)
        line("K1", i, QString::number(100 + i), "911");
    const PostingTemplate p = JournalPostingTemplate(t.db, 2024, "K1", "-");
    EXPECT_EQ(p.lines.size(), 15);
    EXPECT_EQ(p.lines.last().debit, "115");
}

TEST_F(HeaderTemplates, TheEuVatTemplateIsCreatedOnceWhenMissing)
{
    const EventLine created = EuVatTemplate(t.db, 2024);
    EXPECT_EQ(created.text, "EU-n belüli beszerzés Fiz.ÁFA");
    EXPECT_EQ(created.debit + "/" + created.credit, "368/467");
    EXPECT_EQ(t.rows("SELECT TULAJ, AZON, JELLEG, SORSZAM, SZOVEG, TARTOZIK, KOVETEL FROM GAZDES"
                     " ORDER BY SORSZAM"),
              (QStringList{"|EUAFA|-|0|EU belüli besz.fiz.ÁFA||",
                           "EUAFA|_Tétel||1|EU belüli besz.fiz.ÁFA|368|467"}));
    t.exec("UPDATE GAZDES SET TARTOZIK='369' WHERE SORSZAM=1");
    const EventLine stored = EuVatTemplate(t.db, 2024);
    EXPECT_EQ(stored.text, "EU belüli besz.fiz.ÁFA");
    EXPECT_EQ(stored.debit, "369");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM GAZDES"), "2");
}

} // namespace
