// The booking of the late-payment interest: vouchers of 100 or 101 lines,
// their header and line texts, the refusals ("Már van", recovery costs left
// in EUR), a foreign-currency invoice's line, and the store as a whole: a
// write failure, a kill part-way and a second workstation at the same time
// leave either every voucher or none.
#include "core/sql/sqlerror.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "optionb/tardex/tardexbooking.h"
#include "tests/optionb/tardex/tardexfixture.h"
#include "tests/support/killedrun.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

using namespace wz;
using tardextest::kKey;

namespace {

const TardexBookingAccounts kAccounts{0, "KKHUF1", "311", "9661", "312", "9662", "313", "9663"};

class TardexBookingTest : public ::testing::Test {
protected:
    tardextest::TardexBook book;

    void SetUp() override
    {
        // The work table as a computation leaves it, then the rows of the test.
        TardexComputation(book.db, params(), kKey).Compute();
        book.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG) VALUES (2013, 'VE', 'VE')");
    }
    static TardexParams params() { return tardextest::TardexBook::firstHalf(); }

    // `count` rows of one partner: interest only (settled or open), or with a recovery cost.
    void rows(int count, double interest, double recovery, double paid = 1000,
              const QString &invoice = "K1/001", int inEur = 0)
    {
        for (int i = 0; i < count; ++i)
            book.exec(QString("INSERT INTO %1 (ev, tipus, bizszam, pazon, pnev, orszag, esdat,"
                              " brutto, kiegy_ev, kiegy_naplo, kiegy_bizszam, kiegy_datum,"
                              " fizetve, tardex, behajtas, behajtas_eur) VALUES (2013, 'K1',"
                              " '%2', 'PART0001', 'Alfa', 'HU', '2013-03-10', 1000, 2013, 'BA',"
                              " 'B/%3', '2013.04.09', %4, %5, %6, %7)")
                          .arg(book.table(), invoice)
                          .arg(i + 1)
                          .arg(paid)
                          .arg(interest)
                          .arg(recovery)
                          .arg(inEur));
    }
    TardexBookingOutcome bookIt(TUniSQLDatabase *db = nullptr)
    {
        return BookTardex(db ? *db : book.db, params(), kKey, "VE", kAccounts, "TESZT");
    }
    QStringList vouchers()
    {
        return book.rows("SELECT TRIM(f.BIZSZAM), f.HO, f.DATUM1, f.DATUM3, f.JELLEG,"
                         " (SELECT COUNT(*) FROM BIZTET t WHERE t.EV = f.EV AND t.TIPUS ="
                         " f.TIPUS AND t.BIZSZAM = f.BIZSZAM) FROM BIZFEJ f WHERE f.BIZSZAM LIKE"
                         " 'KK%' ORDER BY f.BIZSZAM");
    }
    int kkLines()
    {
        return book.value("SELECT COUNT(*) FROM BIZTET WHERE BIZSZAM LIKE 'KK%'").toInt();
    }
};

TEST_F(TardexBookingTest, VouchersOfAHundredLines)
{
    rows(150, 822, 0);
    const TardexBookingOutcome out = bookIt();
    EXPECT_TRUE(out.stored);
    EXPECT_EQ(out.message, " KKHUF1_1, KKHUF1_2 bizonylat tárolva");
    EXPECT_EQ(vouchers(), QStringList({"KKHUF1_1|6|2013.06.30|2013.06.30|VE|100",
                                       "KKHUF1_2|6|2013.06.30|2013.06.30|VE|50"}));
    EXPECT_EQ(book.rows("SELECT SORSZAM, FT, DEV, OSSZEGDEV, PAZON, KAPCSBIZ_EV, KAPCSBIZ_TIP,"
                        " KAPCSBIZ_BSZ, KONT1, KONT2, SZOVEG, PNZNEM FROM BIZTET WHERE BIZSZAM ="
                        " 'KKHUF1_2' AND SORSZAM IN (1, 50) ORDER BY SORSZAM"),
              QStringList({"1|822|822|822|PART0001|2013|K1|K1/001|311|9661|KKAM 2013 BA"
                           " B/101|HUF",
                           "50|822|822|822|PART0001|2013|K1|K1/001|311|9661|KKAM 2013 BA"
                           " B/150|HUF"}));
    EXPECT_EQ(book.value("SELECT SZOVEG1 FROM BIZFEJ WHERE BIZSZAM = 'KKHUF1_1'"),
              "Késedelmi kamat és behajtási átalány");
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");

    // Booked once: the second run is refused and writes nothing.
    const TardexBookingOutcome again = bookIt();
    EXPECT_FALSE(again.stored);
    EXPECT_EQ(again.message, "Már van KKHUF1 bizonylat.");
    EXPECT_EQ(again.detail, "Újra könyveléshez törölni kell a meglévő bizonylatot.");
    EXPECT_EQ(kkLines(), 150);
}

TEST_F(TardexBookingTest, ARowOfTwoLinesAtLineNinetyNineMakesAHundredAndOne)
{
    rows(99, 100, 0);
    rows(1, 200, 12000, 0); // open item with its recovery cost
    rows(1, 300, 0);
    ASSERT_TRUE(bookIt().stored);
    EXPECT_EQ(vouchers(), QStringList({"KKHUF1_1|6|2013.06.30|2013.06.30|VE|101",
                                       "KKHUF1_2|6|2013.06.30|2013.06.30|VE|1"}));
    EXPECT_EQ(book.rows("SELECT SORSZAM, FT, KONT1, KONT2, SZOVEG FROM BIZTET WHERE BIZSZAM ="
                        " 'KKHUF1_1' AND SORSZAM >= 100 ORDER BY SORSZAM"),
              QStringList({"100|200|313|9663|KKAM (kintlévőséghez)",
                           "101|12000|312|9662|Behajtási átalány"}));
}

TEST_F(TardexBookingTest, RecoveryCostsLeftInEurAreNotBooked)
{
    rows(2, 822, 0);
    rows(1, 822, 40, 1000, "K1/001", 1);
    const TardexBookingOutcome out = bookIt();
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(out.message,
              "1 sor behajtási átalánya nincs forintosítva, a könyvelés nem indítható!");
    EXPECT_TRUE(vouchers().isEmpty());
}

TEST_F(TardexBookingTest, AForeignCurrencyInvoicesLineAndItsSettledTotals)
{
    book.invoice("K1/EUR", 300000, "2013-03-10", "PART0001", 2013, "EUR", 1000);
    book.exec("UPDATE BIZFEJ SET FT4 = 999 WHERE BIZSZAM = 'K1/EUR'");
    rows(1, 3000, 0, 300000, "K1/EUR");
    ASSERT_TRUE(bookIt().stored);
    EXPECT_EQ(book.rows("SELECT FT, DEV, OSSZEGDEV, PNZNEM FROM BIZTET WHERE BIZSZAM = 'KKHUF1_1'"),
              QStringList{"3000|10|3000|EUR"});
    EXPECT_NE(book.value("SELECT FT4 FROM BIZFEJ WHERE BIZSZAM = 'K1/EUR'"), "999.00");
}

TEST_F(TardexBookingTest, AWriteFailureInTheSecondVoucherLeavesNone)
{
    rows(150, 822, 0);
    int lines = 0;
    PendingStoreStepHook() = [&](const QString &step) {
        if (step == "line" && ++lines == 120)
            throw EDatabaseError("injected");
    };
    EXPECT_THROW(bookIt(), EMessageError);
    PendingStoreStepHook() = nullptr;
    EXPECT_TRUE(vouchers().isEmpty());
    EXPECT_EQ(kkLines(), 0);
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    EXPECT_TRUE(bookIt().stored);
}

// The child books and is killed part-way; whoever takes the voucher
// tables' lock next removes every voucher of the booking, which can then
// be booked whole.
TEST_F(TardexBookingTest, ABookingKilledPartWayIsUndoneByTheNext)
{
    if (wztest::KilledRunStep() == "book") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        const QString at = wztest::KilledRunValue("AT");
        int lines = 0;
        PendingStoreStepHook() = [&](const QString &step) {
            if ((at == "written" && step == "written") || (step == "line" && ++lines == at.toInt()))
                std::raise(SIGKILL);
        };
        BookTardex(db, params(), kKey, "VE", kAccounts, "TESZT");
        return;
    }
    rows(150, 822, 0);
    for (const char *at : {"50", "120"}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(
            wztest::RunUntilKilled("TardexBookingTest.ABookingKilledPartWayIsUndoneByTheNext",
                                   "book", {{"DB", book.scratch.name()}, {"AT", at}}));
        EXPECT_GT(kkLines(), 0);
        const TardexBookingOutcome out = bookIt();
        EXPECT_TRUE(out.stored) << out.message.toStdString();
        EXPECT_EQ(kkLines(), 150);
        EXPECT_EQ(vouchers().size(), 2);
        EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
        book.exec("DELETE FROM BIZTET WHERE BIZSZAM LIKE 'KK%'");
        book.exec("DELETE FROM BIZFEJ WHERE BIZSZAM LIKE 'KK%'");
    }
    // Killed once every row stood: the next one completes it.
    ASSERT_TRUE(wztest::RunUntilKilled("TardexBookingTest.ABookingKilledPartWayIsUndoneByTheNext",
                                       "book", {{"DB", book.scratch.name()}, {"AT", "written"}}));
    EXPECT_EQ(bookIt().message, "Már van KKHUF1 bizonylat.");
    EXPECT_EQ(kkLines(), 150);
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

// Two workstations book the same half-year at once: the second waits for
// the first's lock and is refused under it; one set of vouchers stands.
TEST_F(TardexBookingTest, TwoWorkstationsAtOnceBookOnce)
{
    if (wztest::KilledRunStep() == "first") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        const QString mark = wztest::KilledRunValue("MARK");
        bool told = false;
        PendingStoreStepHook() = [&](const QString &step) {
            if (step != "line" || told)
                return;
            told = true;
            QFile f(mark);
            f.open(QIODevice::WriteOnly);
            f.close();
            QThread::msleep(1500);
        };
        const TardexBookingOutcome out = BookTardex(db, params(), kKey, "VE", kAccounts, "TESZT");
        std::exit(out.stored ? 0 : 3);
    }
    rows(150, 822, 0);
    const QString mark = book.folder.path() + "first";
    QProcess child;
    wztest::StartKilledRun(child, "TardexBookingTest.TwoWorkstationsAtOnceBookOnce", "first",
                           {{"DB", book.scratch.name()}, {"MARK", mark}});
    ASSERT_TRUE(child.waitForStarted(30000));
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(mark) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_FALSE(deadline.hasExpired());
    const TardexBookingOutcome second = bookIt();
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(second.stored);
    EXPECT_EQ(second.message, "Már van KKHUF1 bizonylat.");
    EXPECT_EQ(kkLines(), 150);
    EXPECT_EQ(vouchers().size(), 2);
}

} // namespace
