// The one-statement helpers on a real connection: a statement run or refused
// by the server, a value found or not, a row there or not, a table of this
// database, of none, or of another database only.
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "tests/support/sqltestdb.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <optional>

using namespace wz;

namespace {

class SqlHelpers : public ::testing::Test {
protected:
    SqlTestDb t;
    void SetUp() override
    {
        t.exec("CREATE TABLE T (K char(8), N int)");
        t.exec("INSERT INTO T VALUES ('A', 1), ('B', 2), ('O''B\\\\', 3)");
    }
};

TEST_F(SqlHelpers, ExecRunsEveryStatementOrRaisesTheServerError)
{
    SqlExec(t.db, "UPDATE T SET N=N+10 WHERE K=':K'; DELETE FROM T WHERE K='A'", {{"K", "O'B\\"}});
    EXPECT_EQ(SqlValue(t.db, "SELECT CAST(GROUP_CONCAT(N ORDER BY N) AS CHAR(20)) FROM T"), "2,13");

    EXPECT_THROW(SqlExec(t.db, "INSERT INTO NOSUCHTABLE VALUES (1)"), EDatabaseError);
    // The first failure stops the rest.
    EXPECT_THROW(SqlExec(t.db, "DELETE FROM NOSUCHTABLE; DELETE FROM T"), EDatabaseError);
    EXPECT_EQ(SqlInteger(t.db, "SELECT COUNT(*) FROM T"), 2);
}

TEST_F(SqlHelpers, ValueIntegerAndRowOfAQuery)
{
    struct Case {
        const char *sql;
        QList<SqlParam> params;
        std::optional<QString> value; // empty: no row
        std::optional<int> integer;   // empty: the value is no number
    } cases[] = {
        {"SELECT N FROM T WHERE K=':K'", {{"K", "B"}}, "2", 2},
        // A quoted placeholder takes its value escaped.
        {"SELECT N FROM T WHERE K=':K'", {{"K", "O'B\\"}}, "3", 3},
        {"SELECT N FROM T WHERE K=':K'", {{"K", "Z"}}, std::nullopt, 0},
        {"SELECT COUNT(*) FROM T", {}, "3", 3},
        {"SELECT K FROM T ORDER BY N DESC", {}, "O'B\\", std::nullopt},
        // A NULL is a row all the same.
        {"SELECT MAX(N) FROM T WHERE N>9", {}, "0", 0},
        // The parameters are set in the order given: a name that begins a
        // longer one takes its place when it comes first.
        {"SELECT ':KEY'", {{"KEY", "x"}, {"K", "y"}}, "x", std::nullopt},
        {"SELECT ':KEY'", {{"K", "y"}, {"KEY", "x"}}, "yEY", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(SqlValue(t.db, c.sql, c.params), c.value);
        EXPECT_EQ(SqlHasRow(t.db, c.sql, c.params), c.value.has_value());
        if (c.integer) {
            EXPECT_EQ(SqlInteger(t.db, c.sql, c.params), *c.integer);
        }
    }
}

TEST_F(SqlHelpers, ReadingHelpersRaiseTheServerError)
{
    const QString bad = "SELECT NOSUCHCOLUMN FROM T";
    EXPECT_THROW(SqlValue(t.db, bad), EDatabaseError);
    EXPECT_THROW(SqlInteger(t.db, bad), EDatabaseError);
    EXPECT_THROW(SqlHasRow(t.db, bad), EDatabaseError);
}

TEST_F(SqlHelpers, TableExistsInTheConnectionsOwnDatabaseOnly)
{
    wztest::ScratchDatabase other;
    other.exec("CREATE TABLE ELSEWHERE (A int)");
    struct Case {
        const char *table;
        bool exists;
    } cases[] = {{"T", true}, {"t", true}, {"NOPE", false}, {"ELSEWHERE", false}, {"", false}};
    for (const Case &c : cases)
        EXPECT_EQ(TableExists(t.db, c.table), c.exists) << c.table;

    // A closed connection is connected first.
    t.db.Disconnect();
    EXPECT_TRUE(TableExists(t.db, "T"));
    EXPECT_TRUE(t.db.Connected());
}

} // namespace
