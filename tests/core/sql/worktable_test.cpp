// The work-table scope against the real server: the name is the stem and
// the workstation key, checked before anything is sent; a leftover of an
// earlier run is dropped before the table is made, and the table goes at
// the scope's end, also when an error leaves the scope.
#include "core/sql/worktable.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/tablelocks.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class WorkTable : public ::testing::Test {
protected:
    SqlTestDb t;
    bool exists(const QString &name) { return wz::TableExists(t.db, name); }
    void create(const wz::TWorkTable &w, const char *kind = "TABLE")
    {
        wz::SqlExec(t.db, QStringLiteral("CREATE %1 %2 (A int)").arg(kind, w.Sql()));
    }
};

TEST_F(WorkTable, NamesAreTheStemAndTheKeyAndNothingElse)
{
    struct Case {
        const char *stem, *key, *name; // name empty: refused
    };
    const Case cases[] = {
        {"WNYITOTT_", "GEP01", "WNYITOTT_GEP01"},
        {"wbankdupla_", "", "wbankdupla_"},
        {"WNYE", "GEP 01", ""},
        {"WNYE", "a`; DROP TABLE BIZFEJ; --", ""},
        {"W-1", "GEP01", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        if (*c.name) {
            EXPECT_EQ(wz::WorkTableName(c.stem, c.key), c.name);
            EXPECT_EQ(wz::TWorkTable(t.db, c.stem, c.key).Sql(),
                      QStringLiteral("`%1`").arg(c.name));
        } else {
            EXPECT_THROW(wz::WorkTableName(c.stem, c.key), EDatabaseError);
            EXPECT_THROW(wz::TWorkTable(t.db, c.stem, c.key), EDatabaseError);
        }
    }
    EXPECT_EQ(t.db.TableNames().size(), 0);
}

TEST_F(WorkTable, ALeftoverGoesFirstAndTheTableGoesAtTheEndAlsoOnAnError)
{
    t.exec("CREATE TABLE WNYEGEP01 (LEFTOVER int)");
    try {
        wz::TWorkTable w(t.db, "WNYE", "GEP01");
        EXPECT_FALSE(exists("WNYEGEP01"));
        create(w);
        // Another workstation's table of the same stem is not this one's.
        wz::TWorkTable other(t.db, "WNYE", "GEP02");
        create(other);
        throw EDatabaseError("a failed insert");
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), "a failed insert");
    }
    EXPECT_EQ(t.db.TableNames().size(), 0);

    // Moved out of the function that made it, the table lives on with its
    // new owner.
    auto made = [this] {
        wz::TWorkTable w(t.db, "W1365M_BIZ", "GEP01");
        create(w);
        return w;
    };
    std::optional<wz::TWorkTable> kept(made());
    EXPECT_TRUE(exists("W1365M_BIZGEP01"));
    kept.reset();
    EXPECT_FALSE(exists("W1365M_BIZGEP01"));
}

TEST_F(WorkTable, ASessionTableIsTheSessionsOwn)
{
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    {
        wz::TWorkTable mine = wz::TWorkTable::Temporary(t.db, "wceg");
        create(mine, "TEMPORARY TABLE");
        wz::SqlExec(t.db, "INSERT INTO wceg VALUES (1)");
        // Another session makes its own table of the name.
        wz::TWorkTable theirs = wz::TWorkTable::Temporary(other, "wceg");
        wz::SqlExec(other, "CREATE TEMPORARY TABLE wceg (A int)");
        EXPECT_EQ(wz::SqlInteger(t.db, "SELECT COUNT(*) FROM wceg"), 1);
        EXPECT_EQ(wz::SqlInteger(other, "SELECT COUNT(*) FROM wceg"), 0);
    }
    EXPECT_THROW(wz::SqlExec(t.db, "SELECT * FROM wceg"), EDatabaseError);
}

// Under a table lock of other tables the server refuses the drop: Drop()
// says so, the scope's end stays quiet and the next run clears the table.
TEST_F(WorkTable, ADropTheServerRefusesIsReportedOnlyWhenAskedFor)
{
    t.exec("CREATE TABLE BIZFEJ (EV int)");
    std::optional<wz::TWorkTable> w;
    w.emplace(t.db, "WPJAVIT", "GEP01");
    create(*w);
    {
        wz::TTableLock lock(t.db, "LOCK TABLES BIZFEJ WRITE");
        EXPECT_THROW(w->Drop(), EDatabaseError);
        EXPECT_NO_THROW(w.reset());
    }
    EXPECT_TRUE(exists("WPJAVITGEP01"));
    wz::TWorkTable next(t.db, "WPJAVIT", "GEP01");
    EXPECT_FALSE(exists("WPJAVITGEP01"));
}

} // namespace
