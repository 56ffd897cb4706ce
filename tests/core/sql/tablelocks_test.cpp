// The table locks that the layer follows: steps queued inside a locked
// section run after the UNLOCK TABLES that ends it, never inside it.
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

namespace {

class TableLocks : public ::testing::Test {
protected:
    SqlTestDb t;
    void SetUp() override { t.exec("CREATE TABLE BIZFEJ (EV int); CREATE TABLE MELLEKL (EV int)"); }
    void Run(const QString &sql) { wz::SqlExec(t.db, sql); }
};

TEST_F(TableLocks, AStepRunsAtOnceWithoutLocksAndAfterTheUnlockWithThem)
{
    QStringList seen;
    t.db.RunWhenTablesUnlocked([&] { seen << "at once"; });
    EXPECT_EQ(seen, QStringList{"at once"});

    Run("\r\n lock tables BIZFEJ write,\r\nMELLEKL write;");
    EXPECT_TRUE(t.db.HoldsTableLocks());
    t.db.RunWhenTablesUnlocked([&] {
        seen << QString("after, locked: %1").arg(t.db.HoldsTableLocks());
        // The step may lock and unlock for itself.
        Run("LOCK TABLES MELLEKL WRITE");
        Run("INSERT INTO MELLEKL VALUES (2024)");
        Run("UNLOCK TABLES");
    });
    // A second LOCK TABLES in the section keeps the step waiting.
    Run("LOCK TABLE BIZFEJ WRITE");
    Run("INSERT INTO BIZFEJ VALUES (2024)");
    EXPECT_EQ(seen.size(), 1);
    Run("unlock tables;");
    EXPECT_EQ(seen, QStringList({"at once", "after, locked: 0"}));
    EXPECT_FALSE(t.db.HoldsTableLocks());
    // Ran once only.
    Run("LOCK TABLES MELLEKL WRITE");
    Run("UNLOCK TABLES");
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(TableLocks, ARefusedLockHoldsNothingAndClosingDropsTheStep)
{
    Run("LOCK TABLES BIZFEJ WRITE");
    EXPECT_THROW(Run("LOCK TABLES NINCS WRITE"), EDatabaseError);
    EXPECT_FALSE(t.db.HoldsTableLocks());
    // The server agrees: a table outside the old lock list can be read.
    TUniSQLQuery q;
    q.SetDatabase(&t.db);
    q.SetSQL("SELECT * FROM MELLEKL");
    EXPECT_NO_THROW(q.Open());

    Run("LOCK TABLES BIZFEJ WRITE");
    bool ran = false;
    t.db.RunWhenTablesUnlocked([&] { ran = true; });
    t.db.Disconnect();
    t.db.Connect();
    EXPECT_FALSE(t.db.HoldsTableLocks());
    Run("UNLOCK TABLES");
    EXPECT_FALSE(ran);
}

// The numbering of a table takes and releases a lock of its own.
TEST_F(TableLocks, AutoNumberingLeavesNoLockBehind)
{
    t.exec("CREATE TABLE SZAMOK (SORSZAM int)");
    TUniSQLTable tab;
    tab.SetDatabase(&t.db);
    tab.Tablename = "SZAMOK";
    tab.AutoIncField = "SORSZAM";
    tab.Open();
    tab.Append();
    tab.Post();
    EXPECT_FALSE(t.db.HoldsTableLocks());
}

} // namespace

// The lock scope against a second workstation: its attempts wait a bounded
// time each and give up, the holder's unlock frees the tables at once, and
// the scope's end unlocks also when an error leaves it.
TEST_F(TableLocks, ASecondWorkstationWaitsThenGivesUpUntilTheScopeEnds)
{
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    const QString lock = "LOCK TABLES BIZFEJ WRITE, MELLEKL WRITE";
    const wz::TableLockWait twoTries{.attempts = 2, .secondsPerAttempt = 1, .betweenAttempts = {}};
    int refusals = 0;
    auto tryOther = [&](wz::TableLockWait wait) {
        wait.betweenAttempts = [&refusals] { ++refusals; };
        wz::TTableLock second(other, "LOCK TABLES BIZFEJ WRITE", wait);
        return second.Held();
    };
    const QString before = wztest::Value(other, "SELECT @@SESSION.lock_wait_timeout");

    try {
        wz::TTableLock first(t.db, lock);
        ASSERT_TRUE(first.Held());
        EXPECT_THROW(tryOther(twoTries), EDatabaseError);
        EXPECT_EQ(refusals, 2);
        EXPECT_THROW(tryOther(wz::TableLockWait::Once(1)), EDatabaseError);
        EXPECT_EQ(refusals, 2); // one statement, no second try
        EXPECT_FALSE(other.HoldsTableLocks());
        // The session's own wait is back after every attempt.
        EXPECT_EQ(wztest::Value(other, "SELECT @@SESSION.lock_wait_timeout"), before);

        // Unlocked for a window: the other workstation gets the tables.
        first.Unlock();
        EXPECT_FALSE(first.Held());
        EXPECT_TRUE(tryOther(twoTries));
        first.Relock();
        EXPECT_TRUE(first.Held());
        throw EDatabaseError("a failed write");
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), "a failed write");
    }
    EXPECT_FALSE(t.db.HoldsTableLocks());
    EXPECT_TRUE(tryOther(twoTries));
}

// A statement the server refuses outright is the caller's error, with nothing held.
TEST_F(TableLocks, ARefusedStatementReachesTheCallerWithNothingHeld)
{
    int tries = 0;
    EXPECT_THROW(
        wz::TTableLock(
            t.db, "LOCK TABLES NINCS WRITE",
            {.attempts = 3, .secondsPerAttempt = 1, .betweenAttempts = [&tries] { ++tries; }}),
        EDatabaseError);
    EXPECT_EQ(tries, 3);
    EXPECT_FALSE(t.db.HoldsTableLocks());
}
