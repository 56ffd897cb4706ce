// The currency checks on small books: settling lines whose amounts repeat
// another currency's, and forint amounts written as currency amounts;
// cancelled lines are checked as the others are.
#include "core/sql/sqlhelpers.h"
#include "listings/checks/checks.h"
#include "tests/listings/checks/checkbook.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class CurrencyChecks : public ::testing::Test {
protected:
    wztest::CheckBook book;

    // A line of `journal`/0001 settling K1/0001 with its three amounts.
    void settling(const QString &journal, int seq, double ft, double dev, double movement,
                  const QString &settledCurrency)
    {
        book.line(journal, "0001", seq, "3840", "3110", ft, 2024,
                  {{"DEV", QString::number(dev, 'f', 2)},
                   {"OSSZEGDEV", QString::number(movement, 'f', 2)},
                   {"PNZNEM", book.q(settledCurrency)},
                   {"KAPCSBIZ_EV", "2024"},
                   {"KAPCSBIZ_TIP", "'K1'"},
                   {"KAPCSBIZ_BSZ", "'0001'"}});
    }
};

TEST_F(CurrencyChecks, Check18ListsSettlingLinesThatRepeatAnotherAmount)
{
    book.head("K1", "0001", "KI");
    book.head("B1", "0001", "BA", 2024, {{"PENZNEM", "'EUR'"}});
    book.head("B2", "0001", "BA", 2024, {{"PENZNEM", "'EUR'"}});
    book.head("B3", "0001", "BA");
    settling("B1", 1, 38000, 38000, 38000, "HUF"); // EUR movement equal to the forints
    settling("B2", 1, 38000, 38000, 100, "HUF");   // right
    settling("B3", 1, 38000, 100, 100, "EUR");     // HUF movement equal to EUR
    // A cancelled line is checked as the others are.
    book.exec("UPDATE BIZTET SET HIBAJEL='S' WHERE TIPUS='B3'");
    CheckOutcome o = RunCheck18(book.db, book.target, 2024);
    EXPECT_EQ(book.values("Hszur18", "TIPUS"), (QStringList{"B1", "B3"}));
    EXPECT_EQ(o.faults, 2);
}

TEST_F(CurrencyChecks, Check24ListsForintsWrittenAsCurrency)
{
    book.head("K1", "0001", "KI", 2024, {{"PENZNEM", "'EUR'"}});
    book.head("P1", "0001", "PT");
    settling("P1", 1, 1000, 1001.5, 1000, "EUR");
    settling("P1", 2, 1000, 3.1, 1000, "EUR");
    book.exec("UPDATE BIZTET SET HIBAJEL='S' WHERE SORSZAM=1"); // cancelled, still listed
    EXPECT_THROW(RunCheck24(book.db, book.target, 2024, " "), CheckInputError);
    CheckOutcome o = RunCheck24(book.db, book.target, 2024, "p1");
    EXPECT_EQ(book.values("Hszur24", "DEV"), QStringList{"1 001.50"});
    EXPECT_EQ(o.faults, 1);
    EXPECT_FALSE(TableExists(book.db, "WORKLEVAL" + book.target.workstationKey));
}

} // namespace

namespace {

class Check13 : public ::testing::Test {
protected:
    wztest::CheckBook book;

    void SetUp() override
    {
        book.head("K1", "0001", "KI");
        book.line("K1", "0001", 1, "3110", "9110", 1000, 2024,
                  {{"DEV", "998"}, {"OSSZEGDEV", "998"}});
        book.head("K2", "0001", "KI");
        book.line("K2", "0001", 1, "3110", "9110", 1000, 2024, {{"DEV", "0"}});
        book.head("B1", "0001", "BA");
        book.line("B1", "0001", 1, "3840", "3110", 1000, 2024,
                  {{"DEV", "0"},
                   {"OSSZEGDEV", "1000"},
                   {"PNZNEM", "'EUR'"},
                   {"KAPCSBIZ_EV", "2024"},
                   {"KAPCSBIZ_TIP", "'K2'"},
                   {"KAPCSBIZ_BSZ", "'0001'"}});
    }
    QString amounts(const QString &journal)
    {
        return book.rows("SELECT FT, DEV, OSSZEGDEV FROM BIZTET WHERE TIPUS='" + journal + "'")
            .value(0);
    }
};

TEST_F(Check13, RepairsTheJournalsLinesInTheChosenDirection)
{
    struct Case {
        Check13Repair repair;
        const char *journal;
        const char *after;
        int repaired;
    };
    const Case cases[] = {
        {Check13Repair::ForintFromCurrency, "k1", "998|998|998", 1},
        {Check13Repair::CurrencyFromForint, "K1", "1000|1000|1000", 1},
        {Check13Repair::CurrencyFromForint, "", "1000|998|998", 0},
    };
    for (const Case &c : cases) {
        // Cancelled: repaired as the other lines are.
        book.exec("UPDATE BIZTET SET FT=1000, DEV=998, OSSZEGDEV=998, HIBAJEL='S'"
                  " WHERE TIPUS='K1'");
        CheckOutcome o = RunCheck13(book.db, book.target, 2024, c.journal, c.repair);
        EXPECT_EQ(amounts("K1"), c.after) << c.journal;
        EXPECT_EQ(o.repaired, c.repaired) << c.journal;
        EXPECT_EQ(amounts("K2"), "1000|0|0") << c.journal; // another journal
    }
}

TEST_F(Check13, ListsTheRatesAndNamesTheSettledCurrency)
{
    book.exec("UPDATE BIZTET SET HIBAJEL='S' WHERE TIPUS='K2'"); // cancelled, still listed
    CheckOutcome o = RunCheck13(book.db, book.target, 2024, "", Check13Repair::None);
    EXPECT_EQ(book.values("Hszur13", "TIPUS"), (QStringList{"B1", "K1", "K2"}));
    QStringList rates = book.values("Hszur13", "ARFOLYAM");
    EXPECT_EQ(rates.value(0), "999999"); // settles a forint invoice with DEV 0
    EXPECT_TRUE(rates.value(1).startsWith("1.002")) << rates.value(1).toStdString();
    EXPECT_EQ(rates.value(2), "99999");
    EXPECT_EQ(o.faults, 3);
    EXPECT_TRUE(o.notices.isEmpty());
    // The settling line now names the invoice's currency.
    EXPECT_EQ(book.rows("SELECT PNZNEM FROM BIZTET WHERE TIPUS='B1'"), QStringList{"HUF"});
}

} // namespace

namespace {

class Check22 : public ::testing::Test {
protected:
    wztest::CheckBook book;

    // A line settling nothing in a voucher of `currency`: FT, OSSZEGDEV, DEV.
    void line(const QString &journal, const QString &currency, double ft, double movement,
              double dev)
    {
        book.head(journal, "0001", "VE", 2024, {{"PENZNEM", book.q(currency)}});
        book.line(journal, "0001", 1, "5110", "4540", ft, 2024,
                  {{"OSSZEGDEV", QString::number(movement, 'f', 2)},
                   {"DEV", QString::number(dev, 'f', 2)}});
    }
    QStringList listed(const QString &currency, double low, double high, bool repair = false)
    {
        CheckOutcome o;
        QStringList journals;
        for (const Check22Row &r :
             RunCheck22(book.db, book.target, {2024, currency, low, high, 0, repair}, o))
            journals << r.journal;
        return journals;
    }
};

TEST_F(Check22, ListsRatiosOutsideTheBand)
{
    line("H1", "HUF", 1000, 1001.5, 1000); // within 2 forints
    line("H2", "HUF", 1000, 1002, 1000);
    line("H3", "HUF", 1000, 1000, 990);
    line("H4", "HUF", 990, 990, 1000);
    book.exec("UPDATE BIZTET SET HIBAJEL='S' WHERE TIPUS='H3'"); // cancelled, still listed
    EXPECT_EQ(listed("HUF", 0, 0), (QStringList{"H2", "H3", "H4"}));

    line("E1", "EUR", 24999, 100, 100);
    line("E2", "EUR", 25000, 100, 100);
    line("E3", "EUR", 24999, 100, 0); // judged by OSSZEGDEV only
    EXPECT_EQ(listed("EUR", 250, 450), (QStringList{"E1", "E3"}));
}

TEST_F(Check22, TheRepairStoresWhatThePreviewShows)
{
    line("H2", "HUF", 1000, 1002, 1000);
    line("H3", "HUF", 1000, 1000, 990);
    CheckOutcome o;
    const QList<Check22Row> rows =
        RunCheck22(book.db, book.target, {2024, "HUF", 1, 1, 0, true}, o);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(o.repaired, 2);
    EXPECT_EQ(book.values("Hszur22", "BIZSZAM"),
              (QStringList{"0001", "Javítás után:", "0001", "Javítás után:"}));
    EXPECT_EQ(book.values("Hszur22", "FT"),
              (QStringList{"1 000.00", "1 000.00", "1 000.00", "990.00"}));
    EXPECT_EQ(book.values("Hszur22", "OSSZEGDEV"),
              (QStringList{"1 002.00", "1 000.00", "1 000.00", "990.00"}));
    EXPECT_EQ(book.rows("SELECT COUNT(*) FROM BIZTET WHERE FT<>DEV OR FT<>OSSZEGDEV"),
              QStringList{"2"}); // nothing stored yet

    EXPECT_EQ(ApplyCheck22Repair(book.db, rows), 2);
    EXPECT_EQ(book.rows("SELECT TIPUS, FT, OSSZEGDEV, DEV FROM BIZTET ORDER BY TIPUS"),
              (QStringList{"H2|1000|1000|1000", "H3|990|990|990"}));
    EXPECT_TRUE(listed("HUF", 1, 1).isEmpty());
}

TEST_F(Check22, ASettlingForintLineGetsItsMovementRepairedToo)
{
    // A forint bank line settling a forint invoice: listed by the settled
    // voucher's currency, the OSSZEGDEV column showing DEV.
    book.head("K1", "0001", "KI");
    book.head("B1", "0001", "BA");
    book.line("B1", "0001", 1, "3840", "3110", 1000, 2024,
              {{"OSSZEGDEV", "1000"},
               {"DEV", "990"},
               {"PNZNEM", "'HUF'"},
               {"KAPCSBIZ_EV", "2024"},
               {"KAPCSBIZ_TIP", "'K1'"},
               {"KAPCSBIZ_BSZ", "'0001'"}});
    CheckOutcome o;
    const QList<Check22Row> rows =
        RunCheck22(book.db, book.target, {2024, "HUF", 1, 1, 0, true}, o);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(book.values("Hszur22", "OSSZEGDEV"), (QStringList{"990.00", "990.00"}));
    EXPECT_EQ(book.values("Hszur22", "FT"), (QStringList{"1 000.00", "990.00"}));
    EXPECT_EQ(ApplyCheck22Repair(book.db, rows), 1);
    EXPECT_EQ(book.rows("SELECT FT, OSSZEGDEV, DEV FROM BIZTET"), QStringList{"990|990|990"});
    EXPECT_TRUE(listed("HUF", 1, 1).isEmpty());
}

} // namespace
