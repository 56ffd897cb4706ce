// Shop average VAT: the computation from its inputs, and the run against
// the server: the scan, the month's voucher as one store, the earlier
// months it needs, a refused write, a kill part-way and a second workstation.
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "optionb/boltiafa/shopvat.h"
#include "tests/support/companydb.h"
#include "tests/support/killedrun.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <gtest/gtest.h>

#include <QFile>

#include <csignal>

using namespace wz;

namespace {

TEST(ShopVatComputation, SharesCapAndTobacco)
{
    struct Case {
        const char *name;
        double c0, cR, cN, cT, s, e;
        int year;
        double s0, sR, sN, vR, vN, m;
        bool capped;
    };
    const QList<Case> cases{
        {"the check", 0, 115000, 120000, 0, 1000000, 0, 2006, 0, 0.4894, 0.5106, 27702, 102120,
         129822, false},
        {"no purchases", 0, 0, 0, 0, 100000, 0, 2006, 0, 0, 1, 0, 20000, 16667, true},
        {"normal only, capped", 0, 0, 120000, 0, 1000000, 0, 2006, 0, 0, 1, 0, 200000, 166667,
         true},
        {"2005 caps at one fifth", 0, 0, 120000, 0, 1000000, 0, 2005, 0, 0, 1, 0, 200000, 200000,
         true},
        {"booked months above", 0, 0, 120000, 0, 600000, 120000, 2006, 0, 0, 1, 0, 120000, -20000,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ShopVatResult r = ComputeShopVat(c.c0, c.cR, c.cN, c.cT, c.s, c.e, 1, c.year);
        EXPECT_DOUBLE_EQ(r.s0, c.s0);
        EXPECT_DOUBLE_EQ(r.sR, c.sR);
        EXPECT_NEAR(r.sN, c.sN, 1e-9);
        EXPECT_DOUBLE_EQ(r.vR, c.vR);
        EXPECT_DOUBLE_EQ(r.vN, c.vN);
        EXPECT_DOUBLE_EQ(r.m, c.m);
        EXPECT_EQ(r.capped, c.capped);
    }
    // With a multiplier above 1 the caps of the two periods differ.
    EXPECT_DOUBLE_EQ(ComputeShopVat(0, 0, 1, 0, 1000000, 0, 1.2, 2005).m, 200000);
    EXPECT_DOUBLE_EQ(ComputeShopVat(0, 0, 1, 0, 1000000, 0, 1.2, 2006).m, 166667);
    // Tobacco: its share of the purchases lowers the payable VAT.
    const ShopVatResult t = ComputeShopVat(0, 0, 100000, 25000, 1000000, 0, 1, 2006);
    EXPECT_DOUBLE_EQ(t.t, 0.25);
    EXPECT_DOUBLE_EQ(t.r, 50000);
    EXPECT_DOUBLE_EQ(t.m, 166667 - 50000);
}

TEST(ShopVatComputation, RatesAreClassedAsNumbers)
{
    const QList<std::pair<QString, ShopVatClass>> cases{
        {"20", ShopVatClass::Normal},  {"27", ShopVatClass::Normal},  {"5", ShopVatClass::Reduced},
        {"18", ShopVatClass::Reduced}, {"15", ShopVatClass::Reduced}, {"0", ShopVatClass::Zero},
        {"AM", ShopVatClass::Zero},    {"", ShopVatClass::Zero}};
    for (const auto &[rate, cls] : cases)
        EXPECT_EQ(ShopVatRateClass(rate), cls) << rate.toStdString();
}

struct ShopBook : wztest::CompanyDb {
    ShopBook() : CompanyDb(QStringLiteral("wzba"))
    {
        exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2006, 'V1', 'VE', 'Vegyes')");
    }
    int n = 0;
    // A voucher of one line and its VAT lines ("rate:gross").
    void voucher(const QString &kind, int month, const QString &debit, const QString &credit,
                 double ft, const QStringList &vat = {})
    {
        const QString number = QString("B%1").arg(++n);
        const QString date = QString("2006-%1-10").arg(month, 2, 10, QChar('0'));
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, JELLEG,"
                     " ALL1) VALUES ('S1', 2006, '%1', %2, '%3', '%3', '%3', '%4', ' ')")
                 .arg(number)
                 .arg(month)
                 .arg(date, kind));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, KONT1, KONT2)"
                     " VALUES ('S1', 2006, '%1', 1, %2, %3, '%4', '%5')")
                 .arg(number)
                 .arg(month)
                 .arg(ft, 0, 'f', 2)
                 .arg(debit, credit));
        int line = 0;
        for (const QString &v : vat)
            exec(QString("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, AFATIPUS, AFASZ,"
                         " BRUTTOFT) VALUES (2006, 'S1', '%1', %2, 'BEA', '%3', %4)")
                     .arg(number)
                     .arg(++line)
                     .arg(v.section(':', 0, 0), v.section(':', 1)));
    }
    void theCheck()
    {
        voucher("BE", 1, "913", "454", 200000, {"15:115000", "20:120000"});
        voucher("KI", 1, "311", "261", 1000000);
    }
    ShopVatParams params(int month = 1) const
    {
        ShopVatParams p;
        p.year = 2006;
        p.month = month;
        p.textFile = folder.path() + "BOLTIAFA.TXT";
        return p;
    }
    QStringList booked() const
    {
        QStringList s = rows("SELECT BIZSZAM, HO, DATUM1, DEV2, FT2, JELLEG FROM BIZFEJ WHERE"
                             " BIZSZAM LIKE 'BLTAFA%' ORDER BY 1");
        s << rows("SELECT BIZSZAM, SORSZAM, TRIM(KONT1), TRIM(KONT2), FT FROM BIZTET WHERE BIZSZAM"
                  " LIKE 'BLTAFA%' ORDER BY 1, 2");
        s << rows("SELECT BIZSZAM, SORSZAM, AFATIPUS, AFASZ, AFAFT, FL FROM AFA2002 WHERE BIZSZAM"
                  " LIKE 'BLTAFA%' ORDER BY 1, 2");
        return s;
    }
};

class ShopVatTest : public ::testing::Test {
protected:
    ShopBook book;
};

TEST_F(ShopVatTest, TheCheckBooksTheMonthOnceAndTheNextNeedsIt)
{
    book.theCheck();
    // Month 2 before month 1 is booked: nothing is written.
    const ShopVatOutcome early = RunShopVat(book.db, book.params(2));
    EXPECT_EQ(early.message, " Nincs a(z) 01  havi ÁFA kiszámolva");
    EXPECT_TRUE(book.booked().isEmpty());
    const QStringList expected{"BLTAFA01|1|2006.01.31|129822|129822|VE",
                               "BLTAFA01|1|261|467|129822", "BLTAFA01|1|KL|xx|129822|F"};
    for (int run = 0; run < 2; ++run) {
        const ShopVatOutcome out = RunShopVat(book.db, book.params());
        ASSERT_TRUE(out.ran) << out.message.toStdString();
        EXPECT_DOUBLE_EQ(out.result.sR, 0.4894);
        EXPECT_DOUBLE_EQ(out.result.vR, 27702);
        EXPECT_DOUBLE_EQ(out.result.vN, 102120);
        EXPECT_FALSE(out.result.capped);
        EXPECT_EQ(book.booked(), expected);
    }
    QFile txt(book.params().textFile);
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(txt.readAll(), QByteArray(129, '*') + "\r\n");
    // Month 2 builds on it: takings below the booked amount book back.
    book.voucher("KI", 2, "261", "311", 400000);
    const ShopVatOutcome feb = RunShopVat(book.db, book.params(2));
    ASSERT_TRUE(feb.ran) << feb.message.toStdString();
    EXPECT_DOUBLE_EQ(feb.e, 129822);
    EXPECT_LT(feb.result.m, 0);
    EXPECT_EQ(book.rows("SELECT TRIM(KONT1), TRIM(KONT2) FROM BIZTET WHERE BIZSZAM = 'BLTAFA02'"),
              QStringList{"467|261"});
}

TEST_F(ShopVatTest, ScanCasesAndRefusals)
{
    // A "5" line counts as reduced, a reversed purchase lowers its class,
    // a voucher off its VAT lines is listed with the four warning lines.
    book.voucher("BE", 1, "913", "454", 91304, {"5:105000"});
    book.voucher("BE", 1, "454", "913", 16667, {"20:20000"});
    book.voucher("BE", 1, "913", "454", 50000, {"20:120000"});
    book.voucher("KI", 1, "311", "261", 1000000);
    const ShopVatOutcome out = RunShopVat(book.db, book.params());
    ASSERT_TRUE(out.ran) << out.message.toStdString();
    // reduced 105 000, normal 120 000 - 20 000 = 100 000
    EXPECT_DOUBLE_EQ(out.result.sR, 0.5122);
    const int warn = out.lines.indexOf("*** Eltér az ÁFA analitika a könyveléstől!");
    ASSERT_NE(warn, -1);
    EXPECT_EQ(out.lines.at(warn + 1), "    S1 B3");
    EXPECT_EQ(out.lines.at(warn + 2), "    Könyvelésben:50000");
    EXPECT_EQ(out.lines.at(warn + 3), "    ÁFA analitikában:100000");
    EXPECT_EQ(out.lines.count("*** Eltér az ÁFA analitika a könyveléstől!"), 1);

    ShopVatParams p = book.params();
    p.year = 2002;
    EXPECT_EQ(RunShopVat(book.db, p).message, kShopVatEarlyYearText);

    // A second workstation meanwhile is told and changes nothing.
    const QStringList before = book.booked();
    {
        TUniSQLDatabase other;
        other.TakeSettingsOf(book.db);
        other.Connect();
        TNamedRunLock held(other, kShopVatRunName);
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(RunShopVat(book.db, book.params()).message, kShopVatBusyText);
    }
    EXPECT_EQ(book.booked(), before);

    // A refused VAT-line write leaves the month as it was.
    book.exec("DELETE FROM BIZFEJ WHERE BIZSZAM LIKE 'BLTAFA%'");
    book.exec("DELETE FROM BIZTET WHERE BIZSZAM LIKE 'BLTAFA%'");
    book.exec("DELETE FROM AFA2002 WHERE BIZSZAM LIKE 'BLTAFA%'");
    PendingStoreStepHook() = [](const QString &step) {
        if (step == "vatline")
            throw EDatabaseError("injected");
    };
    const ShopVatOutcome failed = RunShopVat(book.db, book.params());
    PendingStoreStepHook() = nullptr;
    EXPECT_EQ(failed.message, "Hiba történt a lekönyveléskor!");
    EXPECT_TRUE(book.booked().isEmpty());
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

TEST_F(ShopVatTest, ClosingStockOfDecember)
{
    book.exec("UPDATE BIZTIP SET EV = 2006");
    for (int m = 1; m <= 11; ++m)
        book.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DEV2) VALUES ('V1', 2006,"
                          " 'BLTAFA%1', %2, 0)")
                      .arg(m, 2, 10, QChar('0'))
                      .arg(m));
    book.voucher("BE", 12, "913", "454", 200000, {"15:115000", "20:120000"});
    book.voucher("KI", 12, "311", "261", 1000000);
    ShopVatParams p = book.params(12);
    p.closeR = 15000;
    const ShopVatOutcome unconfirmed = RunShopVat(book.db, p);
    ASSERT_TRUE(unconfirmed.ran) << unconfirmed.message.toStdString();
    EXPECT_DOUBLE_EQ(unconfirmed.result.sR, 0.4894);
    p.closingConfirmed = true;
    const ShopVatOutcome confirmed = RunShopVat(book.db, p);
    ASSERT_TRUE(confirmed.ran);
    EXPECT_DOUBLE_EQ(confirmed.result.sR, 0.4545);
}

TEST_F(ShopVatTest, ARunKilledPartWayIsUndoneByTheNext)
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
        RunShopVat(db, book.params());
        return;
    }
    book.theCheck();
    ASSERT_TRUE(RunShopVat(book.db, book.params()).ran);
    const QStringList clean = book.booked();
    for (const char *at : {"recorded", "line", "vatline"}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(wztest::RunUntilKilled("ShopVatTest.ARunKilledPartWayIsUndoneByTheNext", "run",
                                           {{"DB", book.scratch.name()}, {"AT", at}}));
        {
            TNamedRunLock gone(book.db, kShopVatRunName, 30);
        }
        {
            TTableLock lock(book.db, kVoucherStoreLock);
            RecoverPendingStores(book.db);
        }
        // The earlier month's voucher is back whole.
        EXPECT_EQ(book.booked(), clean);
        EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    }
}

} // namespace
