// The input-VAT apportionment: the listing and the computation from their
// inputs, and the run against the real server with its voucher as one
// store: a refused write, a closed month, a kill part-way, two at once.
#include "core/settings/programsettings.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "optionb/apport/apportionment.h"
#include "tests/support/companydb.h"
#include "tests/support/killedrun.h"
#include "tests/support/scopedenv.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

using namespace wz;

namespace {

// Listing and computation from their inputs.

AfaarLine Line(int year, int month, const QString &rate, double net, double vat,
               const QString &type = QStringLiteral("AA"), bool credit = false, bool eva = false)
{
    AfaarLine l;
    l.date = QDate(year, month, 10);
    l.journal = "S1";
    l.number = QString("S%1").arg(month);
    l.year = year;
    l.month = month;
    l.account = "466";
    l.credit = credit;
    l.net = net;
    l.vat = vat;
    l.rate = rate;
    l.vatType = type;
    l.eva = eva;
    return l;
}

TEST(AfaarListing, CarryForwardRowsAndTotals)
{
    struct Case {
        const char *name;
        QList<AfaarLine> lines;
        int firstMonth;
        double net, reduced, normal; // of the carry-forward row
        int rows;
    };
    const QList<Case> cases{
        // To September 2006 only "12" is reduced, and nothing is rounded first.
        {"2006 to September",
         {Line(2006, 2, "12", 100.4, 12.4), Line(2006, 3, "15", 100.4, 15.4),
          Line(2006, 4, "20", 100.4, 20.4)},
         10,
         301,
         12,
         36,
         2},
        // From November 2006 "12" and "15" are reduced, each row rounded.
        {"2006 November",
         {Line(2006, 11, "12", 100.4, 12.4), Line(2006, 11, "15", 100.4, 15.4)},
         12,
         200,
         27,
         0,
         2},
        {"rate 0 skipped",
         {Line(2024, 1, "0", 500, 0), Line(2024, 2, "27", 100, 27)},
         3,
         100,
         0,
         27,
         2},
        {"credit side negated", {Line(2024, 1, "27", 100, 27, "AA", true)}, 2, -100, 0, -27, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AfaarListing l = BuildAfaarListing(c.lines, "466", c.firstMonth);
        ASSERT_EQ(l.rows.size(), c.rows);
        EXPECT_EQ(l.rows.first().datum1, "ÁTHOZAT");
        EXPECT_EQ(l.rows.first().bizszam, QString("1 - %1. hó").arg(c.firstMonth - 1));
        EXPECT_DOUBLE_EQ(l.rows.first().net, c.net);
        EXPECT_DOUBLE_EQ(l.rows.first().afa12, c.reduced);
        EXPECT_DOUBLE_EQ(l.rows.first().afa25, c.normal);
        EXPECT_EQ(l.rows.last().datum1, "ÖSSZESEN");
        EXPECT_DOUBLE_EQ(l.rows.last().brutto, c.net + c.reduced + c.normal);
    }
}

TEST(AfaarListing, PeriodRowsSharesAndEva)
{
    const AfaarListing l = BuildAfaarListing({Line(2024, 1, "27", 3704, 1000, "TEL"),
                                              Line(2024, 1, "27", 1000, 270, "TEL5"),
                                              Line(2024, 1, "5", 1000, 50, "AA", false, true)},
                                             "466", 1);
    ASSERT_EQ(l.rows.size(), 5);
    EXPECT_EQ(l.rows.at(0).bizszam, "");
    EXPECT_DOUBLE_EQ(l.rows.at(1).afa25, 700);
    EXPECT_DOUBLE_EQ(l.rows.at(1).net, 2593);
    EXPECT_DOUBLE_EQ(l.rows.at(2).afa25, 135);
    EXPECT_DOUBLE_EQ(l.rows.at(3).afa25, 50);
    EXPECT_EQ(l.rows.at(1).datum1, "2024.01.10");
    EXPECT_DOUBLE_EQ(l.eva, 50);
    EXPECT_DOUBLE_EQ(l.normal, 885);
}

TEST(AfaarComputation, NumberedValues)
{
    struct Case {
        const char *name;
        AfaarAmounts a;
        bool fixed;
        double multiplier;
        double ratio, computed, v6, v8, v12, v13;
    };
    const QList<Case> cases{
        {"the check",
         {800000, 200000, 100000, 0, 0, 0},
         false,
         0,
         0.8,
         0.8,
         80000,
         20000,
         20000,
         0},
        {"no revenue", {0, 0, 100000, 0, 0, 0}, false, 0, 0, 0, 0, 100000, 100000, 0},
        {"rising ratio",
         {900000, 100000, 80000, 0, 20000, 0},
         false,
         0,
         0.9,
         0.9,
         90000,
         10000,
         -10000,
         0},
        {"fixed", {800000, 200000, 100000, 0, 0, 0}, true, 0.75, 0.75, 0.8, 75000, 25000, 25000, 0},
        {"investment", {1, 1, 0, 1000, 0, 100}, false, 0, 0.5, 0.5, 0, 0, 0, 450},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AfaarComputation r = ComputeApportionment(c.a, c.fixed, c.multiplier, 270, 27);
        EXPECT_DOUBLE_EQ(r.v[5], c.ratio);
        EXPECT_DOUBLE_EQ(r.computedRatio, c.computed);
        EXPECT_DOUBLE_EQ(r.v[6], c.v6);
        EXPECT_DOUBLE_EQ(r.v[8], c.v8);
        EXPECT_DOUBLE_EQ(r.v[12], c.v12);
        EXPECT_DOUBLE_EQ(r.v[13], c.v13);
        EXPECT_DOUBLE_EQ(r.evaBase, 1000);
    }
}

TEST(AfaarParamsTest, OneCodeInBothFieldsIsListedOnce)
{
    AfaarParams p;
    p.year = 2024;
    p.lastMonth = 3;
    EXPECT_EQ(p.VatAccounts(), QStringList{"466"});
    EXPECT_EQ(p.VoucherNumber(), "AR202403");
    p.investVat = "4662";
    p.costVat = "4663";
    EXPECT_EQ(p.VatAccounts(), QStringList({"4662", "4663"}));
}

// The run against the server.

struct AfaarBook : wztest::CompanyDb {
    AfaarBook() : CompanyDb(QStringLiteral("wzaa"))
    {
        const QString source = qEnvironmentVariable("WZUNO_SOURCE_DIR");
        for (const char *f : {"afa2024e.ini", "afa2011e.ini"})
            QFile::copy(source + "/shipped/" + f, ProgramSettings().ProgramDir + "/" + f);
        exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'V1', 'VE', 'Vegyes'),"
             " (2024, 'S1', 'BE', 'Szállító')");
        accounts(2024, {"92:Belföldi árbevétel", "91:Mentes árbevétel", "466:Előzetes ÁFA",
                        "4662:Beruházás ÁFA", "867:Egyéb ráfordítás", "311:Vevő", "454:Szállító",
                        "52:Költség"});
    }
    // The VAT type files are read from the program folder.
    wztest::ScopedEnv programDir{"WZUNO_PROGRAM_DIR", ProgramSettings().ProgramDir.toUtf8()};
    int n = 0;
    void line(int month, const QString &debit, const QString &credit, double ft, bool vat = false)
    {
        const QString number = QString("S%1").arg(++n);
        const QString date = QString("2024-%1-10").arg(month, 2, 10, QChar('0'));
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, PENZNEM,"
                     " JELLEG) VALUES ('S1', 2024, '%1', %2, '%3', '%3', '%3', 'HUF', 'BE')")
                 .arg(number)
                 .arg(month)
                 .arg(date));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1, KONT2,"
                     " PNZNEM, JELLEG) VALUES ('S1', 2024, '%1', 1, %2, %3, %3, '%4', '%5', 'HUF',"
                     " 'BE')")
                 .arg(number)
                 .arg(month)
                 .arg(ft, 0, 'f', 2)
                 .arg(debit, credit));
        if (vat)
            exec(QString("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, AFATIPUS, AFASZ,"
                         " NETTOFT, AFAFT, BRUTTOFT, MEGOSZT, EVA) VALUES (2024, 'S1', '%1', 1,"
                         " 'BEA', '27', %2, %3, %4, 'I', 'N')")
                     .arg(number)
                     .arg(ft / 0.27, 0, 'f', 0)
                     .arg(ft, 0, 'f', 2)
                     .arg(ft / 0.27 + ft, 0, 'f', 0));
    }
    void theCheck()
    {
        line(1, "311", "92", 800000);
        line(2, "311", "91", 200000);
        line(3, "466", "454", 100000, true);
    }
    AfaarParams params(int first = 1, int last = 3) const
    {
        AfaarParams p;
        p.year = 2024;
        p.firstMonth = first;
        p.lastMonth = last;
        p.investVat = "4662";
        p.prefix = "AR2024";
        return p;
    }
    QStringList voucher() const
    {
        QStringList s = rows("SELECT TIPUS, BIZSZAM, HO, DATUM1, FT2, FT3, JELLEG FROM BIZFEJ WHERE"
                             " BIZSZAM LIKE 'AR%' ORDER BY 2");
        s << rows("SELECT BIZSZAM, SORSZAM, KONT1, KONT2, FT FROM BIZTET WHERE BIZSZAM LIKE 'AR%'"
                  " ORDER BY 1, 2");
        s << rows("SELECT BIZSZAM, SORSZAM, AFATIPUS, AFASZ, AFAFT, NETTOFT, TE, MEGOSZT FROM"
                  " AFA2002 WHERE BIZSZAM LIKE 'AR%' ORDER BY 1, 2");
        return s;
    }
};

class ApportionmentTest : public ::testing::Test {
protected:
    AfaarBook book;
};

TEST_F(ApportionmentTest, TheCheckBooksOnceAndALaterMonthReadsItBack)
{
    book.theCheck();
    // Both VAT accounts: carry-forward, lines and total of each.
    QStringList reported;
    QString table;
    const AfaarReport report = [&](const AfaarOutcome &, const QString &t) {
        table = t;
        reported << book.value("SELECT COUNT(*) FROM " + t);
    };
    const AfaarOutcome out = RunApportionment(book.db, book.params(), report);
    ASSERT_TRUE(out.ran) << out.message.toStdString();
    EXPECT_DOUBLE_EQ(out.computation.v[5], 0.8);
    EXPECT_DOUBLE_EQ(out.computation.v[6], 80000);
    EXPECT_DOUBLE_EQ(out.computation.v[8], 20000);
    EXPECT_DOUBLE_EQ(out.computation.v[12], 20000);
    EXPECT_TRUE(out.booked);
    EXPECT_EQ(reported, QStringList{"5"});
    EXPECT_EQ(table, "artmp100");
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema ="
                         " DATABASE() AND table_name = 'artmp100'"),
              "0");
    EXPECT_EQ(book.voucher(),
              QStringList({"V1|AR202403|3|2024.03.31|20000|20000|VE", "AR202403|0|867|466|20000",
                           "AR202403|0|AA|xx|-20000|-74074|N|I"}));
    const AfaarOutcome again = RunApportionment(book.db, book.params(), report);
    EXPECT_FALSE(again.ran);
    EXPECT_EQ(again.message, "\"2024 V1 AR202403\" bizonylat már létezik!");
    EXPECT_EQ(again.field, AfaarField::Prefix);
    const AfaarOutcome april = RunApportionment(book.db, book.params(4, 4), report);
    ASSERT_TRUE(april.ran) << april.message.toStdString();
    EXPECT_DOUBLE_EQ(april.computation.v[10], 20000);
    EXPECT_DOUBLE_EQ(april.computation.v[12], 0);
    EXPECT_FALSE(april.booked);
    EXPECT_EQ(reported, QStringList({"5", "4"}));
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFEJ WHERE BIZSZAM LIKE 'AR%'"), "1");
}

TEST_F(ApportionmentTest, RisingRatioBooksBackAndOneCodeCountsOnce)
{
    book.theCheck();
    ASSERT_TRUE(RunApportionment(book.db, book.params()).booked);
    book.line(4, "311", "92", 1000000);
    AfaarParams p = book.params(4, 4);
    p.investVat = "466";
    const AfaarOutcome out = RunApportionment(book.db, p);
    ASSERT_TRUE(out.ran) << out.message.toStdString();
    // 100 000 of VAT once, not twice; the ratio is now 0.9.
    EXPECT_DOUBLE_EQ(out.computation.v[3], 100000);
    EXPECT_DOUBLE_EQ(out.computation.v[4], 0);
    EXPECT_DOUBLE_EQ(out.computation.v[12], -10000);
    EXPECT_EQ(book.rows("SELECT KONT1, KONT2, FT FROM BIZTET WHERE BIZSZAM = 'AR202404'"),
              QStringList{"466|867|10000"});
    EXPECT_EQ(book.rows("SELECT AFAFT FROM AFA2002 WHERE BIZSZAM = 'AR202404'"),
              QStringList{"10000"});
}

TEST_F(ApportionmentTest, NormalRateByDate)
{
    EXPECT_DOUBLE_EQ(NormalVatRate(QDate(2024, 3, 31)), 27);
    EXPECT_DOUBLE_EQ(NormalVatRate(QDate(2011, 12, 31)), 25);
    EXPECT_DOUBLE_EQ(NormalVatRate(QDate(2007, 1, 31)), 20);
    EXPECT_DOUBLE_EQ(NormalVatRate(QDate(2005, 1, 31)), 25);
}

TEST_F(ApportionmentTest, RefusalsAndFailuresWriteNothing)
{
    book.theCheck();
    // A refused VAT-line write takes the whole voucher with it.
    PendingStoreStepHook() = [](const QString &step) {
        if (step == "vatline")
            throw EDatabaseError("injected");
    };
    const AfaarOutcome failed = RunApportionment(book.db, book.params());
    PendingStoreStepHook() = nullptr;
    EXPECT_FALSE(failed.ran);
    EXPECT_EQ(failed.message, kAfaarBookingError);
    EXPECT_TRUE(book.voucher().isEmpty());
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    // A closed March refuses before anything is written.
    book.exec("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES ('HO', '2024',"
              " 'NNNINNNNNNNNNNN')");
    ASSERT_EQ(IsMonthClosed(book.db, MonthLockCodeType, "2024", 3), "I");
    const AfaarOutcome closed = RunApportionment(book.db, book.params());
    EXPECT_EQ(closed.message, "Lezárt hónap!");
    EXPECT_TRUE(book.voucher().isEmpty());
    book.exec("DELETE FROM PKOD WHERE KODTIP = 'HO'");
    // Field checks.
    AfaarParams p = book.params();
    p.journal = "X9";
    EXPECT_EQ(RunApportionment(book.db, p).field, AfaarField::Journal);
    p = book.params();
    p.expense = "999";
    const AfaarOutcome bad = RunApportionment(book.db, p);
    EXPECT_EQ(bad.message, "A megadott KONTÍRSZÁM nem megfelelő!");
    EXPECT_EQ(bad.accountField, 2);
    EXPECT_TRUE(book.voucher().isEmpty());
    EXPECT_TRUE(RunApportionment(book.db, book.params()).booked);
}

TEST_F(ApportionmentTest, ARunKilledPartWayIsUndoneByTheNext)
{
    if (wztest::KilledRunStep() == "run") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        const QString at = wztest::KilledRunValue("AT");
        PendingStoreStepHook() = [&](const QString &step) {
            if (step == at)
                std::raise(SIGKILL);
        };
        RunApportionment(db, book.params());
        return;
    }
    book.theCheck();
    for (const char *at : {"recorded", "line", "vatline", "written"}) {
        SCOPED_TRACE(at);
        book.exec("DELETE FROM BIZFEJ WHERE BIZSZAM LIKE 'AR%'");
        book.exec("DELETE FROM BIZTET WHERE BIZSZAM LIKE 'AR%'");
        book.exec("DELETE FROM AFA2002 WHERE BIZSZAM LIKE 'AR%'");
        ASSERT_TRUE(wztest::RunUntilKilled("ApportionmentTest.ARunKilledPartWayIsUndoneByTheNext",
                                           "run", {{"DB", book.scratch.name()}, {"AT", at}}));
        {
            TTableLock lock(book.db, kVoucherStoreLock);
            RecoverPendingStores(book.db);
        }
        const QStringList v = book.voucher();
        // Undone whole, or whole once every row was written.
        EXPECT_TRUE(v.isEmpty() || v.size() == 3) << v.join(" / ").toStdString();
        EXPECT_EQ(QString(at) == "written", v.size() == 3);
        EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    }
}

// Two workstations at once: the voucher is written once.
TEST_F(ApportionmentTest, TwoWorkstationsAtOnceBookOnce)
{
    if (wztest::KilledRunStep() == "first") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        const QString mark = wztest::KilledRunValue("MARK");
        PendingStoreStepHook() = [&](const QString &step) {
            if (step != "line")
                return;
            QFile f(mark);
            f.open(QIODevice::WriteOnly);
            f.close();
            QThread::msleep(1500);
        };
        std::exit(RunApportionment(db, book.params()).booked ? 0 : 3);
    }
    book.theCheck();
    const QString mark = book.folder.path() + "first";
    QProcess child;
    wztest::StartKilledRun(child, "ApportionmentTest.TwoWorkstationsAtOnceBookOnce", "first",
                           {{"DB", book.scratch.name()}, {"MARK", mark}});
    ASSERT_TRUE(child.waitForStarted(30000));
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(mark) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_FALSE(deadline.hasExpired());
    AfaarParams p = book.params();
    p.workstationKey = "01";
    const AfaarOutcome second = RunApportionment(book.db, p);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(second.booked);
    EXPECT_EQ(second.message, "\"2024 V1 AR202403\" bizonylat már létezik!");
    EXPECT_EQ(book.voucher().size(), 3);
}

} // namespace
