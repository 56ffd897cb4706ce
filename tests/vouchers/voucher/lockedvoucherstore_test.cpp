// The store of a new voucher under table locks, against the test server:
// the number is taken under the lock, the counter follows the stored
// number, and a failure leaves nothing of the voucher and the tables free.
#include "core/platform/prompts.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "masterdata/settlement/settlement.h"
#include "tests/support/companydb.h"
#include "tests/support/programend.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class LockedStore : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;
    QStringList messages;
    std::function<void(const QString &, const QString &)> savedMessage;
    bool lockedDuringWrites = true;

    LockedStore()
    {
        journal("K1", "I", "K1/0005");
        journal("K2", "N", "K2/0001");
        t.account("311", "V");
        t.account("381");
        t.account("911");
        savedMessage = platformPrompts().showMessage;
        platformPrompts().showMessage = [this](const QString &c, const QString &m) {
            messages << c + ": " + m;
        };
    }
    ~LockedStore() override { platformPrompts().showMessage = savedMessage; }

    void journal(const QString &code, const QString &automatic, const QString &next)
    {
        t.exec(QString("INSERT INTO BIZTIP (EV, AZON, JELLEG, AUTOSZAM, SZAMFORMA, KOVSZAM)"
                       " VALUES (2024, '%1', 'KI', '%2', '%1/NNNN', '%3')")
                   .arg(code, automatic, next));
    }
    QString counter(const QString &code)
    {
        return t.value("SELECT KOVSZAM FROM BIZTIP WHERE EV=2024 AND AZON='" + code + "'");
    }
    // Rows of the voucher in the three tables.
    int rowsOf(const QString &journal, const QString &number)
    {
        const QString key = "EV=2024 AND BIZSZAM='" + number + "' AND ";
        return t.value("SELECT COUNT(*) FROM BIZFEJ WHERE " + key + "TIPUS='" + journal + "'")
                   .toInt() +
               t.value("SELECT COUNT(*) FROM AFA2002 WHERE " + key + "NAPLO='" + journal + "'")
                   .toInt() +
               t.value("SELECT COUNT(*) FROM BIZTET WHERE " + key + "TIPUS='" + journal + "'")
                   .toInt();
    }

    // Every row of the voucher tables, but those under `except`.
    QStringList everything(const QString &except = QString())
    {
        const QString other = " WHERE BIZSZAM<>'" + except + "' ORDER BY 1, 2, 3";
        return t.rows("SELECT TIPUS, BIZSZAM, EV FROM BIZFEJ" + other) +
               t.rows("SELECT TIPUS, BIZSZAM, SORSZAM, FT FROM BIZTET" + other) +
               t.rows("SELECT NAPLO, BIZSZAM, SORSZAM FROM AFA2002" + other);
    }

    // Writes of an issued invoice of 1000 + 270 on the given connection.
    LockedStoreWrites invoiceWrites(TUniSQLDatabase &db, const QString &journal)
    {
        LockedStoreWrites w;
        w.header = [this, &db, journal](const QString &n) {
            lockedDuringWrites = lockedDuringWrites && db.HoldsTableLocks();
            SqlExec(db,
                    "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, JELLEG, DEV2, DEV3) VALUES (2024,"
                    " ':J', ':N', 'KI', 1270, 1270)",
                    {{"J", journal}, {"N", n}});
        };
        w.vatLines = [&db, journal](const QString &n) {
            SqlExec(db,
                    "INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM) VALUES (2024, ':J',"
                    " ':N', 1)",
                    {{"J", journal}, {"N", n}});
        };
        w.postingLines = [&db, journal](const QString &n) {
            SqlExec(db,
                    "INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, FT, DEV)"
                    " VALUES (2024, ':J', ':N', 1, '311', '911', 1000, 1000),"
                    " (2024, ':J', ':N', 2, '311', '467', 270, 270)",
                    {{"J", journal}, {"N", n}});
            return true;
        };
        return w;
    }
    static LockedStoreVoucher voucher(const QString &journal, const QString &shown,
                                      bool automaticNumbering)
    {
        LockedStoreVoucher v;
        v.key = {2024, journal, shown};
        v.automaticNumbering = automaticNumbering;
        v.kind = "KI";
        return v;
    }
    static LockedStoreVoucher automatic(const QString &shown) { return voucher("K1", shown, true); }
};

TEST_F(LockedStore, TheCounterReadUnderTheLockGivesTheNumberAndMovesOn)
{
    const LockedStoreOutcome o =
        LockedVoucherStore(t.db, automatic("K1/0005"), invoiceWrites(t.db, "K1"));
    EXPECT_TRUE(o.stored);
    EXPECT_EQ(o.number, "K1/0005");
    EXPECT_FALSE(o.renumbered);
    EXPECT_TRUE(lockedDuringWrites);
    EXPECT_FALSE(t.db.HoldsTableLocks());
    EXPECT_EQ(rowsOf("K1", "K1/0005"), 4);
    EXPECT_EQ(counter("K1"), "K1/0006");
    // The session's own wait is back.
    EXPECT_EQ(t.value("SELECT @@SESSION.lock_wait_timeout"),
              QString::number(LayerTimeouts().lockWaitSeconds));
}

// The counter names numbers that are taken (set back by hand, or left
// behind by another path that stores into the journal): the store takes the
// first free number, and whatever stands under the taken ones keeps every row.
TEST_F(LockedStore, ACounterNamingTakenNumbersGivesTheFirstFreeOne)
{
    struct Case {
        const char *name;
        std::function<void()> take;
        QString number, counter;
    };
    const QList<Case> cases = {
        {"a voucher stored before, the counter set back",
         [this] {
             ASSERT_TRUE(
                 LockedVoucherStore(t.db, automatic("K1/0005"), invoiceWrites(t.db, "K1")).stored);
             t.exec("UPDATE BIZTIP SET KOVSZAM='K1/0005' WHERE AZON='K1'");
         },
         "K1/0006", "K1/0007"},
        {"a header alone", [this] { t.voucher("K1", "K1/0005", "KI"); }, "K1/0006", "K1/0007"},
        {"posting lines without their header",
         [this] {
             t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT) VALUES (2024, 'K1',"
                    " 'K1/0005', 1, 10), (2024, 'K1', 'K1/0005', 2, 20)");
         },
         "K1/0006", "K1/0007"},
        {"VAT lines without their header",
         [this] {
             t.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM) VALUES (2024, 'K1',"
                    " 'K1/0005', 1)");
         },
         "K1/0006", "K1/0007"},
        {"two numbers in a row and one after the gap",
         [this] {
             t.voucher("K1", "K1/0005", "KI");
             t.voucher("K1", "K1/0006", "KI");
             t.voucher("K1", "K1/0008", "KI");
         },
         "K1/0007", "K1/0009"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t.exec("DELETE FROM BIZFEJ; DELETE FROM BIZTET; DELETE FROM AFA2002;"
               " UPDATE BIZTIP SET KOVSZAM='K1/0005' WHERE AZON='K1'");
        c.take();
        const QStringList before = everything();
        const LockedStoreOutcome o =
            LockedVoucherStore(t.db, automatic("K1/0005"), invoiceWrites(t.db, "K1"));
        EXPECT_TRUE(o.stored) << o.error.toStdString();
        EXPECT_EQ(o.number, c.number);
        EXPECT_TRUE(o.renumbered);
        EXPECT_EQ(rowsOf("K1", c.number), 4);
        EXPECT_EQ(everything(c.number), before);
        EXPECT_EQ(counter("K1"), c.counter);
        EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
        EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    }
}

TEST_F(LockedStore, AnEmptyCounterIsRefusedAsEmptyWithNothingWritten)
{
    t.exec("UPDATE BIZTIP SET KOVSZAM='' WHERE AZON='K1'");
    const LockedStoreOutcome o = LockedVoucherStore(t.db, automatic(""), invoiceWrites(t.db, "K1"));
    EXPECT_FALSE(o.stored);
    EXPECT_EQ(o.error, "A napló következő bizonylatszáma üres, a bizonylat nem lett tárolva!");
    EXPECT_EQ(everything(), QStringList());
    EXPECT_EQ(counter("K1"), "");
    EXPECT_FALSE(t.db.HoldsTableLocks());
}

TEST_F(LockedStore, ASecondWorkstationShowingTheSameNumberGetsTheNext)
{
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    const LockedStoreOutcome first =
        LockedVoucherStore(t.db, automatic("K1/0005"), invoiceWrites(t.db, "K1"));
    const LockedStoreOutcome second =
        LockedVoucherStore(other, automatic("K1/0005"), invoiceWrites(other, "K1"));
    EXPECT_EQ(first.number, "K1/0005");
    EXPECT_EQ(second.number, "K1/0006");
    EXPECT_TRUE(second.renumbered);
    EXPECT_EQ(rowsOf("K1", "K1/0006"), 4);
    EXPECT_EQ(counter("K1"), "K1/0007");
}

TEST_F(LockedStore, AManualNumberIsCheckedAndTheCounterFollowsIt)
{
    t.voucher("K2", "K2/0042", "KI"); // stored meanwhile elsewhere
    QStringList shown;
    LockedStoreVoucher v = voucher("K2", "K2/0042", false);
    v.askOtherNumber = [this, &shown](const QString &dup, const QString &) {
        EXPECT_FALSE(t.db.HoldsTableLocks()); // no lock across a dialog
        shown << dup;
        return std::optional<QString>("K2\\0050");
    };
    const LockedStoreOutcome o = LockedVoucherStore(t.db, v, invoiceWrites(t.db, "K2"));
    EXPECT_EQ(shown, QStringList{"K2/0042"});
    EXPECT_EQ(o.number, "K2/0050");
    EXPECT_EQ(rowsOf("K2", "K2/0050"), 4);
    EXPECT_EQ(counter("K2"), "K2/0051");
}

TEST_F(LockedStore, AWriteThatFailsLeavesNothingAndTheCounterAsItWas)
{
    struct Case {
        const char *name;
        std::function<void(LockedStoreWrites &)> spoil;
        QString error;
    };
    const QList<Case> cases = {
        {"header refused",
         [this](LockedStoreWrites &w) {
             w.header = [this](const QString &) {
                 SqlExec(t.db, "INSERT INTO BIZFEJ (NINCS) VALUES (1)");
             };
         },
         "MySQL Error"},
        {"VAT lines refused by the server",
         [this](LockedStoreWrites &w) {
             w.vatLines = [this](const QString &n) {
                 SqlExec(t.db, "INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM) VALUES (2024, 'K1', ':N')",
                         {{"N", n}});
                 SqlExec(t.db, "INSERT INTO AFA2002 (NINCS) VALUES (1)");
             };
         },
         "MySQL Error"},
        {"posting lines failed after their message",
         [this](LockedStoreWrites &w) {
             const auto lines = w.postingLines;
             w.postingLines = [lines](const QString &n) {
                 lines(n);
                 return false;
             };
         },
         ""},
        {"next number does not fit the mask",
         [this](LockedStoreWrites &) {
             t.exec("UPDATE BIZTIP SET KOVSZAM='K1/9999999', SZAMFORMA='K1/NNNNNNN'"
                    " WHERE AZON='K1'");
         },
         "?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LockedStoreWrites w = invoiceWrites(t.db, "K1");
        c.spoil(w);
        const QString before = counter("K1");
        const LockedStoreOutcome o = LockedVoucherStore(t.db, automatic(before), w);
        EXPECT_FALSE(o.stored);
        if (c.error.isEmpty()) // the write showed its own message
            EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
        else if (c.error == "?")
            EXPECT_FALSE(o.error.isEmpty());
        else
            EXPECT_TRUE(o.error.startsWith(c.error)) << o.error.toStdString();
        EXPECT_EQ(rowsOf("K1", before), 0);
        EXPECT_EQ(counter("K1"), before);
        EXPECT_FALSE(t.db.HoldsTableLocks());
        TUniSQLDatabase other; // the tables are free at once
        t.Configure(other);
        other.Connect();
        EXPECT_NO_THROW(TTableLock(other, kVoucherStoreLock, TableLockWait::Once(1)));
    }
}

TEST_F(LockedStore, ARemovedPaymentGivesItsInvoiceItsOpenAmountBack)
{
    t.voucher("K2", "K2/0001", "KI");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, FT, DEV) VALUES"
           " (2024, 'K2', 'K2/0001', 1, '311', '911', 1270, 1270)");
    UpdateInvoiceSettlement(t.db, 2024, "K2", "K2/0001", false);
    const QString settledBefore =
        t.value("SELECT DEV4 FROM BIZFEJ WHERE TIPUS='K2' AND BIZSZAM='K2/0001'");

    LockedStoreWrites w = invoiceWrites(t.db, "K1");
    w.postingLines = [this](const QString &n) {
        SqlExec(t.db,
                "INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, FT, DEV,"
                " KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES (2024, 'K1', ':N', 1, '381',"
                " '311', 400, 400, 2024, 'K2', 'K2/0001')",
                {{"N", n}});
        UpdateInvoiceSettlement(t.db, 2024, "K2", "K2/0001", false);
        EXPECT_EQ(
            t.value("SELECT DEV4 FROM BIZFEJ WHERE TIPUS='K2' AND BIZSZAM='K2/0001'").toDouble(),
            400);
        return false;
    };
    EXPECT_FALSE(LockedVoucherStore(t.db, automatic("K1/0005"), w).stored);
    EXPECT_EQ(t.value("SELECT DEV4 FROM BIZFEJ WHERE TIPUS='K2' AND BIZSZAM='K2/0001'"),
              settledBefore);
}

TEST_F(LockedStore, ALockHeldElsewhereEndsTheProgramWithNothingStored)
{
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    SqlExec(other, "LOCK TABLES BIZFEJ WRITE");
    wztest::ThrowOnProgramEnd ends;
    int repaints = 0;
    LockedStoreOptions opts{.lockAttempts = 2, .betweenAttempts = [&repaints] { ++repaints; }};
    EXPECT_THROW(LockedVoucherStore(t.db, automatic("K1/0005"), invoiceWrites(t.db, "K1"), opts),
                 wztest::ProgramEnded);
    SqlExec(other, "UNLOCK TABLES");
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(messages, QStringList{"Hiba: FATÁLIS LOCK HIBA (LOCK)"});
    EXPECT_FALSE(t.db.HoldsTableLocks());
    EXPECT_EQ(rowsOf("K1", "K1/0005"), 0);
    EXPECT_EQ(counter("K1"), "K1/0005");
}

TEST_F(LockedStore, AJournalWithoutItsRowEndsTheProgram)
{
    wztest::ThrowOnProgramEnd ends;
    LockedStoreVoucher v = automatic("K9/0001");
    v.key.journal = "K9";
    EXPECT_THROW(LockedVoucherStore(t.db, v, invoiceWrites(t.db, "K9")), wztest::ProgramEnded);
    EXPECT_EQ(messages, QStringList{"fatális hiba: Nincs meg a BIZTIP rekord"});
    EXPECT_FALSE(t.db.HoldsTableLocks());
    EXPECT_EQ(rowsOf("K9", "K9/0001"), 0);
}

TEST_F(LockedStore, ACashNumberIsWorkedOutAgainUnderTheLock)
{
    LockedStoreVoucher v = automatic("K1/0005");
    v.kind = "PT";
    v.numberMask = "?K1/9999";
    v.proposeCashNumber = [this](const QString &counterNumber) {
        EXPECT_TRUE(t.db.HoldsTableLocks());
        EXPECT_EQ(counterNumber, "K1/0005");
        return QString("BK1/0005");
    };
    EXPECT_EQ(LockedVoucherStore(t.db, v, invoiceWrites(t.db, "K1")).number, "BK1/0005");
}

} // namespace
