#pragma once
// A scratch database of the fixture's server with a TUniSQLDatabase
// connected to it.

#include "core/sql/unisqldatabase.h"
#include "tests/support/testserver.h"

#include <QString>

struct SqlTestDb {
    wztest::ScratchDatabase scratch;
    TUniSQLDatabase db;

    SqlTestDb()
    {
        Configure(db);
        db.Connect();
    }

    // Points another connection at the same database.
    void Configure(TUniSQLDatabase &other) const
    {
        const wztest::ServerAddress a = wztest::testServer();
        other.Host = a.host;
        other.Port = QString::number(a.port);
        other.User = a.user;
        other.password = a.password;
        other.Databasename = scratch.name();
    }
    void exec(const QString &sql) const { scratch.exec(sql); }
};
