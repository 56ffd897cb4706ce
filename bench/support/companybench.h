#pragma once
// A company database of a benchmark on the bench server: created with the
// shipped schema on the first run and kept for the next, so its generated
// book is made only once; or made afresh for a benchmark that changes it.
// Database errors reach the caller.

#include "core/db/formdb.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"

#include "support/benchdatabase.h"

#include <QString>

inline void ConnectBenchCompany(TUniSQLDatabase &db, const QString &host, int port,
                                const QString &database, bool afresh = false)
{
    ConnectBenchDatabase(db, host, port, database, afresh);
    if (!wz::TableExists(db, QStringLiteral("BIZTET"))) {
        const QString scripts = QStringLiteral(WZ_SOURCE_DIR "/shipped/create/");
        wz::RunSqlScript(db, scripts + QStringLiteral("create1.sql"));
        wz::RunSqlScript(db, scripts + QStringLiteral("creatind1.sql"));
    }
}
