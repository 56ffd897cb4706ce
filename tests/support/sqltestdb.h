#pragma once
// Databases of the test's own on the fixture's server as the data layer
// reaches them, and the rows a test reads back to see what reached the
// server.

#include "core/sql/unisqldatabase.h"
#include "tests/support/testserver.h"

#include <QString>
#include <QStringList>

namespace wztest {

// Points a connection at a database of the fixture's server (not connected).
void UseTestServer(TUniSQLDatabase &db, const QString &database);

// Every row of a statement, its columns joined by `separator`.
QStringList Rows(TUniSQLDatabase &db, const QString &sql, QChar separator = QLatin1Char('|'));
// The first column of every row.
QStringList Column(TUniSQLDatabase &db, const QString &sql);
// The first column of the first row; empty when there is no row.
QString Value(TUniSQLDatabase &db, const QString &sql);

// The same readings on a connection of their own to `database`: what reached
// the server, whatever the connection under test holds.
QStringList ServerRows(const QString &database, const QString &sql,
                       QChar separator = QLatin1Char('|'));
QStringList ServerColumn(const QString &database, const QString &sql);
QString ServerValue(const QString &database, const QString &sql);

// The host part of the test's own login as the server matched it
// ("127.0.0.1"): accounts a test makes go there.
QString TestLoginHost();

// A login of the fixture's server with every right on one database and no
// other, so it may make no accounts; dropped when the object goes.
class LimitedLogin {
public:
    explicit LimitedLogin(const QString &database);
    ~LimitedLogin();
    LimitedLogin(const LimitedLogin &) = delete;
    LimitedLogin &operator=(const LimitedLogin &) = delete;

    // Points a connection at the database under this login (not connected).
    void Configure(TUniSQLDatabase &db) const;
    const QString &user() const { return m_user; }

private:
    QString m_database;
    QString m_user;
};

// The tables of a company database, as the shipped create scripts of the
// checkout make them, put into `database`. They are copied from a template
// database that the first test of a run makes from the scripts.
void CopyCompanyTables(const QString &database);

} // namespace wztest

// A scratch database of the fixture's server with a TUniSQLDatabase
// connected to it.
struct SqlTestDb {
    wztest::ScratchDatabase scratch;
    TUniSQLDatabase db;

    explicit SqlTestDb(const QString &stem = QStringLiteral("wzt")) : scratch(stem)
    {
        Configure(db);
        db.Connect();
    }

    // Points another connection at the same database.
    void Configure(TUniSQLDatabase &other) const { wztest::UseTestServer(other, scratch.name()); }
    void exec(const QString &sql) const { scratch.exec(sql); }
};
