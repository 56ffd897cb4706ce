// The FIFO revaluation against the real server: the uses of the credits,
// the charges' new forint amounts and the exchange-difference document, the
// list file, the refusals before anything is written, and the store as a
// whole: a write failure, a kill part-way and a second workstation.
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "optionb/fifo/fiforevaluation.h"
#include "tests/support/companydb.h"
#include "tests/support/golden.h"
#include "tests/support/killedrun.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QFile>

#include <csignal>

using namespace wz;

namespace {

struct FifoBook : wztest::CompanyDb {
    FifoBook() : CompanyDb(QStringLiteral("wzfi"))
    {
        exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'B2', 'BA', 'Deviza bank'),"
             " (2024, 'AK', 'VE', 'Árfolyam különbözet')");
        accounts(2024, {"86:Árfolyamveszteség", "96:Árfolyamnyereség", "384:Deviza számla",
                        "455:Szállító"});
        exec("UPDATE GYUJTOK SET JELLEG = 'SZ' WHERE GYAZON = '455'");
        QDir().mkpath(wz::ProgramSettings().PrivateDir);
    }
    // A bank voucher of one line: credit (debit 384) or charge (credit 384).
    void bankLine(const QString &number, const QString &date, bool credit, double ft, double dev,
                  const QString &currency = "EUR", const QString &settles = QString()) const
    {
        const int month = date.mid(5, 2).toInt();
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, PENZNEM,"
                     " JELLEG) VALUES ('B2', 2024, '%1', %2, '%3', '%3', '%3', 'EUR', 'BA')")
                 .arg(number)
                 .arg(month)
                 .arg(date));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV,"
                     " KONT1, KONT2, PNZNEM, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, JELLEG)"
                     " VALUES ('B2', 2024, '%1', 1, %2, %3, %4, %4, '%5', '%6', '%7', %8, '%9',"
                     " '%10', 'BA')")
                 .arg(number)
                 .arg(month)
                 .arg(ft, 0, 'f', 2)
                 .arg(dev, 0, 'f', 2)
                 .arg(credit ? "384" : "455", credit ? "455" : "384", currency)
                 .arg(settles.isEmpty() ? 0 : 2024)
                 .arg(settles.isEmpty() ? "" : "S1", settles));
    }
    // An EUR invoice of the supplier journal S1.
    void eurInvoice(const QString &number) const
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, FT3,"
                     " DEV3, FT4, PENZNEM, JELLEG) VALUES ('S1', 2024, '%1', 2, '2024-02-01',"
                     " '2024-02-01', '2024-02-01', 31000, 100, 999, 'EUR', 'BE')")
                 .arg(number));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1, KONT2,"
                     " PNZNEM, JELLEG) VALUES ('S1', 2024, '%1', 1, 2, 31000, 100, '52', '455',"
                     " 'EUR', 'BE')")
                 .arg(number));
    }
    // The two credits of the checks: 60.00 at 300.00 and 50.00 at 310.00.
    void twoCredits() const
    {
        bankLine("B2/001", "2024-01-10", true, 18000, 60);
        bankLine("B2/002", "2024-02-10", true, 15500, 50);
    }
    FifoParams params() const
    {
        FifoParams p;
        p.year = 2024;
        p.bankJournal = "B2";
        p.akJournal = "AK";
        p.checkDate = QDate(2024, 1, 1);
        p.user = "TESZT";
        p.companyName = "Teszt Kft.";
        p.listFile = wz::ProgramSettings().PrivateDir + "DEVAT.PRN";
        return p;
    }
    FifoOutcome run(TUniSQLDatabase *other = nullptr) const
    {
        return RunFifoRevaluation(other ? *other : const_cast<TUniSQLDatabase &>(db), params());
    }
    QStringList uses() const
    {
        return rows("SELECT BEEV, BENAPLO, BEBIZSZAM, BESORSZAM, KIBIZSZAM, DEVOSSZEG, ARFOLYAM,"
                    " IFNULL(FTOSSZEG, 'NULL') FROM kivezet2009 ORDER BY KIBIZSZAM, BEBIZSZAM");
    }
    QString ft(const QString &number) const
    {
        return rows("SELECT FT FROM BIZTET WHERE TIPUS = 'B2' AND BIZSZAM = '" + number + "'")
            .value(0);
    }
    QStringList document() const
    {
        return rows("SELECT TRIM(f.BIZSZAM), f.HO, f.DATUM1, f.JELLEG, f.FELH, t.SORSZAM, t.FT,"
                    " t.KONT1, t.KONT2, t.KAPCSBIZ_BSZ, t.SZOVEG FROM BIZFEJ f JOIN BIZTET t ON"
                    " t.EV = f.EV AND t.TIPUS = f.TIPUS AND t.BIZSZAM = f.BIZSZAM WHERE f.TIPUS ="
                    " 'AK' ORDER BY f.BIZSZAM, t.SORSZAM");
    }
    // Everything the run may write, to compare before and after.
    QStringList state() const
    {
        QStringList s = rows("SELECT TIPUS, BIZSZAM, SORSZAM, FT FROM BIZTET ORDER BY 1, 2, 3");
        s << rows("SELECT TIPUS, BIZSZAM, FT4 FROM BIZFEJ ORDER BY 1, 2");
        s << rows("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE()"
                  " AND table_name = 'kivezet2009'");
        if (s.last() == "1")
            s << uses();
        return s;
    }
};

class FifoRevaluationTest : public ::testing::Test {
protected:
    FifoBook book;
};

TEST_F(FifoRevaluationTest, AnEurChargeUsesTheOldestCreditsFirstAndASecondRunChangesNothing)
{
    book.twoCredits();
    book.eurInvoice("S1/001");
    book.bankLine("B2/003", "2024-03-10", false, 31000, 100, "EUR", "S1/001");
    // A forint charge of an earlier run's document is replaced.
    book.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, PENZNEM) VALUES"
              " ('AK', 2024, 'DEVAKB211', 11, 'HUF')");
    const FifoOutcome out = book.run();
    ASSERT_TRUE(out.ran) << out.message.toStdString();
    EXPECT_EQ(out.rewritten, 1);
    EXPECT_EQ(out.errors, QStringList({"Hibalista:", ""}));
    const QStringList uses{"2024|B2|B2/001|1|B2/003|60|300|18000.00",
                           "2024|B2|B2/002|1|B2/003|40|310|12400.00"};
    EXPECT_EQ(book.uses(), uses);
    EXPECT_EQ(book.ft("B2/003"), "30400");
    EXPECT_EQ(book.value("SELECT FT4 FROM BIZFEJ WHERE BIZSZAM = 'S1/001'"), "30400");
    EXPECT_TRUE(book.document().isEmpty());
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");

    const QStringList before = book.state();
    ASSERT_TRUE(book.run().ran);
    EXPECT_EQ(book.state(), before);
}

TEST_F(FifoRevaluationTest, ForintChargesBookTheirDifferenceAndALaterCreditIsNotUsed)
{
    book.twoCredits();
    book.bankLine("B2/003", "2024-03-10", false, 30000, 100, "HUF");
    book.bankLine("B2/004", "2024-03-11", false, 3100, 10, "HUF");
    book.bankLine("B2/005", "2024-04-01", false, 3000, 10, "HUF");
    book.bankLine("B2/006", "2024-05-01", true, 3000, 10);
    const FifoOutcome out = book.run();
    ASSERT_TRUE(out.ran) << out.message.toStdString();
    EXPECT_EQ(out.differences, 3);
    EXPECT_EQ(book.document(),
              QStringList({"DEVAKB212|12|2024.12.31|VE|DEVAT|1|400|86|384|B2/003|Deviza"
                           " készlet átértékelés 1.sor",
                           "DEVAKB212|12|2024.12.31|VE|DEVAT|2|0|384|96|B2/004|Deviza"
                           " készlet átértékelés 1.sor",
                           "DEVAKB212|12|2024.12.31|VE|DEVAT|3|3000|384|96|B2/005|Deviza"
                           " készlet átértékelés 1.sor"}));
    // The April charge finds no credit before it: the May credit is not used.
    EXPECT_EQ(out.errors, QStringList({"Hibalista:", "", "Hibák száma:  1",
                                       "Nincs fedezet a terhelésre: B2 B2/005 = 10.00"}));
    EXPECT_EQ(book.rows("SELECT BENAPLO, BEBIZSZAM, BESORSZAM, DEVOSSZEG, ARFOLYAM, IFNULL(FTOSSZEG, 'NULL')"
                        " FROM kivezet2009 WHERE KIBIZSZAM = 'B2/005'"),
              QStringList{"B2|???|0|10|300|NULL"});
    // Forint charges keep their amount.
    EXPECT_EQ(book.ft("B2/003"), "30000");
}

TEST_F(FifoRevaluationTest, TheListFileMatchesItsGoldenCopy)
{
    book.twoCredits();
    book.bankLine("B2/003", "2024-03-10", false, 31000, 100, "EUR", "S1/001");
    book.bankLine("B2/004", "2024-04-10", false, 3000, 10, "HUF");
    book.bankLine("B2/006", "2024-05-01", true, 3000, 10);
    ASSERT_TRUE(book.run().ran);
    QFile actual(book.params().listFile);
    ASSERT_TRUE(actual.open(QIODevice::ReadOnly));
    wztest::ExpectGolden(actual.readAll(), "tests/optionb/fifo/golden", "DEVAT.PRN");
}

// Each refusal comes before anything is written.
TEST_F(FifoRevaluationTest, RefusalsWriteNothing)
{
    book.twoCredits();
    book.bankLine("B2/003", "2024-03-10", false, 31000, 100);
    MonthLock closed{};
    closed[3] = true;
    StoreMonthLock(book.db, MonthLockCodeType, "2024", closed);
    struct Case {
        const char *name;
        std::function<void(FifoParams &)> change;
        QString message;
        FifoField field;
    };
    const QList<Case> cases{
        {"closed month", [](FifoParams &) {}, "3.-ik hónap le van zárva!", FifoField::Month},
        {"unknown bank journal", [](FifoParams &p) { p.bankJournal = "XX"; },
         "XX\n2024.-ik évben nincs ilyen napló!", FifoField::BankJournal},
        {"unknown loss account", [](FifoParams &p) { p.lossAccount = "869"; },
         "869\n2024.-ik évben nincs ilyen kontírszám!", FifoField::LossAccount},
        {"period", [](FifoParams &p) { p.firstMonth = 5, p.lastMonth = 4; }, "Hibás időszak!",
         FifoField::LastMonth},
    };
    const QStringList before = book.state();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FifoParams p = book.params();
        c.change(p);
        const FifoOutcome out = RunFifoRevaluation(book.db, p);
        EXPECT_FALSE(out.ran);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.field, c.field);
        EXPECT_EQ(book.state(), before);
    }
    // Another workstation running.
    StoreMonthLock(book.db, MonthLockCodeType, "2024", MonthLock{});
    TUniSQLDatabase other;
    wztest::UseTestServer(other, book.scratch.name());
    other.Connect();
    {
        TNamedRunLock held(other, kFifoRunName);
        ASSERT_TRUE(held.Held());
        const FifoOutcome out = book.run();
        EXPECT_FALSE(out.ran);
        EXPECT_EQ(out.message, kFifoBusyText);
        EXPECT_EQ(book.state(), before);
    }
    EXPECT_TRUE(book.run().ran);
}

TEST_F(FifoRevaluationTest, AWriteFailureLeavesTheEarlierRun)
{
    book.twoCredits();
    book.bankLine("B2/003", "2024-03-10", false, 30000, 100, "EUR");
    book.bankLine("B2/004", "2024-03-11", false, 3000, 10, "EUR");
    book.bankLine("B2/005", "2024-03-12", false, 2000, 10, "HUF");
    ASSERT_TRUE(book.run().ran);
    // The book changes after the first run: the next one would rewrite.
    book.exec("UPDATE BIZTET SET FT = 18600, FELH = 'X' WHERE BIZSZAM = 'B2/001'");
    const QStringList before = book.state();
    const QStringList document = book.document();
    ASSERT_EQ(document.size(), 1);
    int lines = 0;
    PendingStoreStepHook() = [&](const QString &step) {
        if (step == "line" && ++lines == 1)
            throw EDatabaseError("injected");
    };
    const FifoOutcome out = book.run();
    PendingStoreStepHook() = nullptr;
    EXPECT_FALSE(out.ran);
    EXPECT_NE(out.message.indexOf("injected"), -1);
    EXPECT_EQ(book.state(), before);
    EXPECT_EQ(book.document(), document);
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    EXPECT_TRUE(book.run().ran);
    EXPECT_EQ(book.ft("B2/003"), "31000");
}

// The child runs and is killed at a step of the store; the next run's store
// puts the earlier one right first, and the book ends as one clean run leaves it.
TEST_F(FifoRevaluationTest, ARunKilledPartWayIsPutRightByTheNext)
{
    if (wztest::KilledRunStep() == "run") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        const QString at = wztest::KilledRunValue("AT");
        int lines = 0;
        PendingStoreStepHook() = [&](const QString &step) {
            if ((step == at) || (step == "line" && ++lines == at.toInt()))
                std::raise(SIGKILL);
        };
        RunFifoRevaluation(db, book.params());
        return;
    }
    book.twoCredits();
    book.bankLine("B2/003", "2024-03-10", false, 30000.4, 100, "EUR");
    book.bankLine("B2/004", "2024-03-11", false, 3000.6, 10, "EUR");
    book.bankLine("B2/005", "2024-03-12", false, 2000, 10, "HUF");
    ASSERT_TRUE(book.run().ran);
    const QStringList clean = book.state();
    const QStringList document = book.document();
    const QString lines = "SELECT TIPUS, BIZSZAM, SORSZAM, FT FROM BIZTET ORDER BY 1, 2, 3";
    for (const char *at : {"recorded", "1", "2", "uses", "written"}) {
        SCOPED_TRACE(at);
        book.exec("UPDATE BIZTET SET FT = 30000.4 WHERE BIZSZAM = 'B2/003'");
        book.exec("UPDATE BIZTET SET FT = 3000.6 WHERE BIZSZAM = 'B2/004'");
        const QStringList before = book.rows(lines);
        ASSERT_TRUE(wztest::RunUntilKilled(
            "FifoRevaluationTest.ARunKilledPartWayIsPutRightByTheNext", "run",
            {{"DB", book.scratch.name()}, {"AT", at}}));
        // Whoever takes the tables next puts the lines back, or completes them.
        {
            TTableLock lock(book.db, kVoucherStoreLock);
            RecoverPendingStores(book.db);
        }
        EXPECT_EQ(book.rows(lines),
                  QString(at) == "written" ? QStringList(clean.mid(0, before.size())) : before);
        // The killed session's run lock goes as soon as the server notices.
        FifoOutcome out = book.run();
        for (const QDeadlineTimer wait(10000); out.message == kFifoBusyText && !wait.hasExpired();
             out = book.run())
            QThread::msleep(50);
        ASSERT_TRUE(out.ran) << out.message.toStdString();
        EXPECT_EQ(book.state(), clean);
        EXPECT_EQ(book.document(), document);
        EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    }
}

// Two workstations at once: the second is refused while the first writes,
// and the book ends as the first run alone leaves it.
TEST_F(FifoRevaluationTest, ASecondWorkstationAtOnceIsRefused)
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
        std::exit(RunFifoRevaluation(db, book.params()).ran ? 0 : 3);
    }
    book.twoCredits();
    book.bankLine("B2/003", "2024-03-10", false, 30000.4, 100, "EUR");
    book.bankLine("B2/005", "2024-03-12", false, 2000, 10, "HUF");
    const QString mark = book.folder.path() + "first";
    QProcess child;
    wztest::StartKilledRun(child, "FifoRevaluationTest.ASecondWorkstationAtOnceIsRefused",
                           "first", {{"DB", book.scratch.name()}, {"MARK", mark}});
    ASSERT_TRUE(child.waitForStarted(30000));
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(mark) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_FALSE(deadline.hasExpired());
    const FifoOutcome second = book.run();
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(second.ran);
    EXPECT_EQ(second.message, kFifoBusyText);
    const QStringList first = book.state();
    const QStringList document = book.document();
    EXPECT_EQ(document.size(), 1);
    ASSERT_TRUE(book.run().ran);
    EXPECT_EQ(book.state(), first);
    EXPECT_EQ(book.document(), document);
}

} // namespace
