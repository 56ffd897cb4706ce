#pragma once
// The database of a benchmark on the bench server. Database errors reach the
// caller.

#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"

#include <QString>

// Connects `db` to `database`, created (empty) when the server has none;
// with `afresh` the last run's is dropped first.
inline void ConnectBenchDatabase(TUniSQLDatabase &db, const QString &host, int port,
                                 const QString &database, bool afresh = false)
{
    db.Host = host;
    db.Port = QString::number(port);
    db.Databasename = QStringLiteral("mysql");
    db.Connect();
    if (afresh)
        wz::SqlExec(db, QStringLiteral("DROP DATABASE IF EXISTS ") + database);
    wz::SqlExec(db, QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET latin2 "
                                   "COLLATE latin2_hungarian_ci")
                        .arg(database));
    db.Databasename = database;
    db.Connect();
}
