// The daily closing balances of the cash accounts: carry-forward, counted
// days, runs of equal balances, the averages, the closing account left out,
// an empty account field matching nothing, and the input checks.
#include "listings/cash/dailybalances.h"
#include "tests/listings/checks/checkbook.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class DailyBalances : public ::testing::Test {
protected:
    wztest::CheckBook book;
    int number = 0;

    void SetUp() override
    {
        move("NY", "2024-01-01", "3811", "491", 10000);
        move("PT", "2024-01-15", "3811", "9110", 5000);
        move("PT", "2024-02-05", "3811", "9110", 2000);
        move("PT", "2024-02-10", "3821", "9110", 300);
        move("PT", "2024-02-20", "5290", "3811", 1000);
        move("PT", "2024-02-25", "492", "3811", 700); // against the closing account
        move("PT", "2023-12-30", "3811", "9110", 99); // last year
    }
    void move(const QString &kind, const QString &date, const QString &debit, const QString &credit,
              double ft)
    {
        const QString n = QString::number(++number).rightJustified(4, '0');
        book.head("P1", n, kind, date.left(4).toInt(), {{"DATUM2", book.q(date)}});
        book.line("P1", n, 1, debit, credit, ft, date.left(4).toInt());
    }
    DailyBalanceRequest request(const QDate &to, const QString &second = "")
    {
        return {"3811", second, "492", QDate(2024, 2, 1), to, QDate(2024, 3, 31)};
    }
};

TEST_F(DailyBalances, AMonthWithTwoDaysOfMovement)
{
    const DailyBalanceList l = ComputeDailyBalances(book.db, request(QDate(2024, 2, 29)));
    ASSERT_EQ(l.lines.size(), 3);
    EXPECT_EQ(l.lines[0], (DailyBalanceLine{"Áthozat", "", "", "15 000", "", "", ""}));
    EXPECT_EQ(l.lines[1],
              (DailyBalanceLine{"2024.02.05", "2 000", "0", "17 000", "15", "1", "2 000"}));
    EXPECT_EQ(l.lines[2],
              (DailyBalanceLine{"2024.02.20", "0", "1 000", "16 000", "10", "2", "1 000"}));
    EXPECT_EQ(l.countedDays, 2);
    EXPECT_EQ(l.averageBalance, "16 500");
    EXPECT_EQ(l.averageMovement, "1 500");
    // (4 x 15,000 + 15 x 17,000 + 10 x 16,000) / 29
    EXPECT_EQ(l.monthAverage, "16 379");

    EXPECT_EQ(ComputeDailyBalances(book.db, request(QDate(2024, 2, 28))).monthAverage, "---");
    // The second cash account counts only when it is named.
    const DailyBalanceList both =
        ComputeDailyBalances(book.db, request(QDate(2024, 2, 29), "3821"));
    EXPECT_EQ(both.countedDays, 3);
    EXPECT_EQ(both.lines[2].balance, "17 300");
}

TEST_F(DailyBalances, APeriodWithoutMovementCarriesTheBalanceBefore)
{
    DailyBalanceRequest r = request(QDate(2024, 3, 31));
    r.from = QDate(2024, 3, 1);
    const DailyBalanceList l = ComputeDailyBalances(book.db, r);
    ASSERT_EQ(l.lines.size(), 1);
    EXPECT_EQ(l.lines[0].date, "Áthozat");
    EXPECT_EQ(l.lines[0].balance, "16 000");
    EXPECT_EQ(l.countedDays, 0);
}

TEST_F(DailyBalances, NegativeBalancesAreGroupedAndHalfForintsGoUp)
{
    move("PT", "2024-02-05", "5290", "3812", 1234567);
    move("PT", "2024-02-06", "3812", "9110", 1234570);
    DailyBalanceRequest r = request(QDate(2024, 2, 29));
    r.account1 = "3812";
    const DailyBalanceList l = ComputeDailyBalances(book.db, r);
    ASSERT_EQ(l.lines.size(), 3);
    EXPECT_EQ(l.lines[1].balance, "-1 234 567");
    EXPECT_EQ(l.lines[2].balance, "3");
    EXPECT_EQ(l.averageMovement, "1 234 569"); // 1,234,568.5
    EXPECT_EQ(l.averageBalance, "-617 282");
}

TEST_F(DailyBalances, InputChecks)
{
    struct Case {
        DailyBalanceRequest request;
        QString message;
    };
    const QList<Case> cases{
        {{"", " ", "492", QDate(2024, 1, 1), QDate(2024, 1, 31), QDate(2024, 2, 1)},
         kDailyBalanceNoAccount},
        {{"3811", "", "492", QDate(2024, 2, 1), QDate(2024, 1, 31), QDate(2024, 2, 1)},
         "Az Időszak megadása hibás"},
        {{"3811", "", "492", QDate(2023, 12, 1), QDate(2024, 1, 31), QDate(2024, 2, 1)},
         "Az Időszak nem nyúlhat át éven!"},
        {{"3811", "", "492", QDate(2024, 1, 1), QDate(2024, 1, 31), QDate(2024, 1, 30)},
         "A Lista kelte nem lehet kisebb mint az időszak vége"},
        {{"3811", "", "492", QDate(2024, 1, 1), QDate(2024, 1, 31), QDate(2024, 1, 31)}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DailyBalanceInputError(c.request), c.message) << c.message.toStdString();
}

} // namespace
