// The table locks that the layer follows: steps queued inside a locked
// section run after the UNLOCK TABLES that ends it, never inside it.
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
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
