// TUniSQLDatabase against the fixture's server.
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"
#include "tests/support/sqltestdb.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include <functional>
#include <memory>

namespace {

TEST(Connection, DefaultsOfANewConnection)
{
    TUniSQLDatabase db;
    EXPECT_EQ(db.User, "root");
    EXPECT_EQ(db.Host, "Localhost");
    EXPECT_EQ(db.Port, "3306");
    EXPECT_TRUE(db.Databasename.isEmpty());
    EXPECT_FALSE(db.Connected());
    EXPECT_FALSE(db.InTransaction());
}

TEST(Connection, WithoutADatabaseNameNothingIsOpened)
{
    SqlTestDb t;
    TUniSQLDatabase db;
    t.Configure(db);
    db.Databasename.clear();
    EXPECT_NO_THROW(db.Connect());
    EXPECT_FALSE(db.Connected());
}

TEST(Connection, ConnectsAndDisconnectsThroughConnected)
{
    SqlTestDb t;
    TUniSQLDatabase db;
    t.Configure(db);
    db.SetConnected(true);
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(wztest::Value(db, "SELECT DATABASE()"), t.scratch.name());
    db.SetConnected(false);
    EXPECT_FALSE(db.Connected());
}

TEST(Connection, PortThatIsNoNumberIsAConversionError)
{
    TUniSQLDatabase db;
    db.Databasename = "x";
    db.Port = "abc";
    EXPECT_THROW(db.Connect(), EConvertError);
    EXPECT_FALSE(db.Connected());
}

// Only a server that answers "unknown database" may be offered a new one; a
// server that refuses, is not there or does not answer in time ends the wait
// with "Az SQL server nem érhető el.", never with a frozen window.
TEST(Connection, FailuresTellAServerThatDoesNotAnswerFromOneThatSaysNo)
{
    SqlTestDb t;
    QTcpServer silent; // the system accepts its connections; it never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    struct Timeouts {
        ConnectionTimeouts saved = LayerTimeouts();
        Timeouts() { SetLayerTimeouts({1, 1}); }
        ~Timeouts() { SetLayerTimeouts(saved); }
    } shortTimeouts;

    enum class Kind { UnknownDatabase, Unreachable, Refused };
    const struct {
        const char *what;
        std::function<void(TUniSQLDatabase &)> change;
        const char *statement; // run after connecting
        Kind kind;
        const char *message;
    } cases[] = {
        {"missing database", [](TUniSQLDatabase &db) { db.Databasename = "nincs_ilyen_adatbazis"; },
         nullptr, Kind::UnknownDatabase, "MySQL Error Unknown database 'nincs_ilyen_adatbazis'"},
        {"wrong password", [](TUniSQLDatabase &db) { db.password = "nem-ez"; }, nullptr,
         Kind::Refused, "MySQL Error Access denied"},
        // "localhost" must not fall back to the local socket: the port counts.
        {"nothing on the port",
         [](TUniSQLDatabase &db) {
             db.Host = "localhost";
             db.Port = "1";
         },
         nullptr, Kind::Unreachable, "Az SQL server nem érhető el.\nMySQL Error "},
        {"no greeting",
         [&silent](TUniSQLDatabase &db) {
             db.Host = "127.0.0.1";
             db.Port = QString::number(silent.serverPort());
         },
         nullptr, Kind::Unreachable, "Az SQL server nem érhető el.\nMySQL Error "},
        {"no answer to a statement", [](TUniSQLDatabase &) {}, "SELECT SLEEP(5)", Kind::Unreachable,
         "Az SQL server nem érhető el.\nMySQL Error "},
    };
    for (const auto &c : cases) {
        TUniSQLDatabase db;
        t.Configure(db);
        c.change(db);
        try {
            db.Connect();
            if (c.statement)
                wztest::Value(db, c.statement);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().startsWith(c.message)) << c.what << ": " << e.what();
            EXPECT_EQ(dynamic_cast<const EUnknownDatabase *>(&e) != nullptr,
                      c.kind == Kind::UnknownDatabase)
                << c.what;
            EXPECT_EQ(dynamic_cast<const EServerUnreachable *>(&e) != nullptr,
                      c.kind == Kind::Unreachable)
                << c.what;
        }
        EXPECT_EQ(db.Connected(), c.statement != nullptr) << c.what;
    }
}

TEST(Connection, EngineWithoutDriverFails)
{
    SqlTestDb t;
    TUniSQLDatabase db;
    t.Configure(db);
    SetLayerEngine(8);
    EXPECT_THROW(db.Connect(), EDatabaseError);
    SetLayerEngine(0);
    EXPECT_NO_THROW(db.Connect());
}

TEST(Connection, SessionIsPermissiveAndSpeaksUtf8mb4)
{
    SqlTestDb t;
    const QString mode = wztest::Value(t.db, "SELECT @@SESSION.sql_mode");
    EXPECT_FALSE(mode.contains("STRICT")) << mode.toStdString();
    EXPECT_FALSE(mode.contains("NO_BACKSLASH_ESCAPES")) << mode.toStdString();
    EXPECT_EQ(wztest::Rows(t.db, "SHOW VARIABLES LIKE 'character_set_client'"),
              QStringList{"character_set_client|utf8mb4"});
    EXPECT_EQ(wztest::Rows(t.db, "SHOW VARIABLES LIKE 'character_set_results'"),
              QStringList{"character_set_results|utf8mb4"});

    // What the old server allowed: an over-long text is cut, not refused.
    t.exec("CREATE TABLE R (A char(3))");
    TUniSQLQuery q;
    q.SetDatabase(&t.db);
    q.SetSQL("INSERT INTO R VALUES ('abcdef')");
    EXPECT_NO_THROW(q.ExecSQL());
    EXPECT_EQ(wztest::Value(t.db, "SELECT A FROM R"), "abc");
}

TEST(Connection, TableNames)
{
    SqlTestDb t;
    t.exec("CREATE TABLE BIZFEJ (A int); CREATE TABLE partner (B int)");
    QStringList names = t.db.TableNames();
    names.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, QStringList({"bizfej", "partner"}));
}

// Every connection waits a bounded time for a lock that another session
// holds (the server's own default is a day); a wait that runs out while a
// backup or restore of the database runs says so.
TEST(Connection, ALockWaitEndsAndNamesARunningBackup)
{
    struct LockWait {
        ConnectionTimeouts saved = LayerTimeouts();
        LockWait() { SetLayerTimeouts({saved.connectSeconds, saved.readSeconds, 1}); }
        ~LockWait() { SetLayerTimeouts(saved); }
    } shortWait;
    SqlTestDb t;
    t.exec("CREATE TABLE R (A INT)");
    EXPECT_EQ(wztest::Value(t.db, "SELECT @@SESSION.lock_wait_timeout"), "1");
    TUniSQLDatabase dump; // holds the tables as the dump program does
    t.Configure(dump);
    dump.Connect();
    wz::SqlExec(dump, "LOCK TABLES R READ");

    for (const bool backupRunning : {false, true}) {
        std::unique_ptr<wz::TNamedRunLock> backup;
        if (backupRunning)
            backup = std::make_unique<wz::TNamedRunLock>(dump, wz::BackupRunName);
        try {
            wz::SqlExec(t.db, "INSERT INTO R VALUES (1)");
            ADD_FAILURE() << "the write did not wait for the lock";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains("Lock wait timeout")) << e.Message().toStdString();
            EXPECT_EQ(
                e.Message().startsWith("Az adatbázis mentése vagy visszatöltése folyamatban van"),
                backupRunning)
                << e.Message().toStdString();
        }
    }
}

} // namespace
