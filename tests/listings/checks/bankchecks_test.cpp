// The bank and cash checks on small books: closing balances from the
// lines, the chain of balances, the direction of lines and its repair
// (read back).
#include "core/sql/sqlhelpers.h"
#include "listings/checks/checks.h"
#include "tests/listings/checks/checkbook.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class BankChecks : public ::testing::Test {
protected:
    wztest::CheckBook book;

    void SetUp() override
    {
        book.journal("B1", "BA");
        book.chart({"3840|B", "3810|P", "3890|B", "3110|V", "4540|SZ"});
    }
    void statement(const QString &number, const QString &date, const QString &opening,
                   const QString &closing)
    {
        book.head("B1", number, "BA", 2024,
                  {{"DATUM2", book.q(date)}, {"DEV1", opening}, {"DEV2", closing}});
    }
};

TEST_F(BankChecks, Check6ListsAStatementOffByMoreThanACent)
{
    for (const auto &[number, closing] :
         {std::pair{"0001", "1300.01"}, std::pair{"0002", "1300.02"}}) {
        statement(number, "2024-03-01", "1000", closing);
        book.line("B1", number, 1, "3840", "3110", 500, 2024, {{"OSSZEGDEV", "500"}});
        book.line("B1", number, 2, "4540", "3840", 200, 2024, {{"OSSZEGDEV", "200"}});
        // Money in transit does not count.
        book.line("B1", number, 3, "3890", "3110", 9, 2024, {{"OSSZEGDEV", "9"}});
    }
    // A cancelled line counts as the others do: 1000 + 300 + 200 = 1500.
    statement("0003", "2024-03-02", "1000", "1500");
    book.line("B1", "0003", 1, "3840", "3110", 300, 2024, {{"OSSZEGDEV", "300"}});
    book.line("B1", "0003", 2, "3840", "3110", 200, 2024,
              {{"OSSZEGDEV", "200"}, {"HIBAJEL", "'S'"}});
    CheckOutcome o = RunCheck6(book.db, book.target, 2024, "B1");
    EXPECT_EQ(book.values("Hszur6", "BIZSZAM"), QStringList{"0002"});
    EXPECT_EQ(book.values("Hszur6", "BEVETEL"), QStringList{"500.00"});
    EXPECT_EQ(book.values("Hszur6", "KIADAS"), QStringList{"200.00"});
    EXPECT_EQ(o.faults, 1);
    EXPECT_FALSE(TableExists(book.db, "WBANKELL" + book.target.workstationKey));

    book.journal("P1", "PT");
    EXPECT_THROW(RunCheck6(book.db, book.target, 2024, "P1"), CheckInputError);
    EXPECT_THROW(RunCheck7(book.db, book.target, 2023, "B1"), CheckInputError);
}

TEST_F(BankChecks, Check7ComparesStatementsOfADateInNumberOrder)
{
    statement("0001", "2024-03-01", "0", "100");
    statement("0003", "2024-03-05", "199.99", "300");
    statement("0002", "2024-03-05", "100", "200");
    statement("0004", "2024-03-09", "300", "400");
    CheckOutcome o = RunCheck7(book.db, book.target, 2024, "B1");
    EXPECT_EQ(book.values("Hszur7", "ELOZO"), QStringList{"0002"});
    EXPECT_EQ(book.values("Hszur7", "KOVETKEZO"), QStringList{"0003"});
    EXPECT_EQ(book.values("Hszur7", "ZARO"), QStringList{"200.00"});
    EXPECT_EQ(book.values("Hszur7", "NYITO"), QStringList{"199.99"});
    EXPECT_EQ(o.faults, 1);
}

TEST_F(BankChecks, Check21ListsAWrongDirectionOnceAndRepairsIt)
{
    auto line = [&](const QString &journal, int seq, const QString &debit, const QString &credit,
                    const QString &direction, const QString &kind) {
        book.line(journal, "0001", seq, debit, credit, 10, 2024,
                  {{"IRANY", book.q(direction)}, {"JELLEG", book.q(kind)}});
    };
    line("P1", 1, "3810", "3110", "", "PT");             // empty: listed once, '+'
    line("P1", 2, "3810", "3110", "-", "PT");            // wrong: '+'
    line("P1", 3, "4540", "3810", "-", "PT");            // right
    line("P1", 4, "3810", "3840", "", "PT");             // both sides money: ends '-'
    line("V1", 1, "3840", "4540", "", "VE");             // not a bank or cash line
    line("B1", 1, "3890", "3110", "", "BA");             // money in transit
    book.line("B2", "0001", 1, "4540", "3840", 10, 2024, // cancelled, checked as the others
              {{"IRANY", "'+'"}, {"JELLEG", "'BA'"}, {"HIBAJEL", "'S'"}});

    CheckOutcome o = RunCheck21(book.db, book.target, 2024, false);
    EXPECT_EQ(book.values("Hszur21", "HELYES"), (QStringList{"-", "+", "+", "+", "-"}));
    EXPECT_EQ(o.faults, 5);
    EXPECT_EQ(book.rows("SELECT COUNT(*) FROM BIZTET WHERE IRANY='+'"), QStringList{"1"});

    o = RunCheck21(book.db, book.target, 2024, true);
    EXPECT_EQ(book.rows("SELECT TIPUS, SORSZAM, IRANY FROM BIZTET ORDER BY TIPUS, SORSZAM"),
              (QStringList{"B1|1|", "B2|1|-", "P1|1|+", "P1|2|+", "P1|3|-", "P1|4|-", "V1|1|"}));
    // Money on both sides: the debit side stays wrong.
    EXPECT_EQ(RunCheck21(book.db, book.target, 2024, false).faults, 1);
}

} // namespace
