#pragma once
// A program folder of its own and a scratch company database made by the
// shipped create script, for the company data tests.

#include "core/db/formdb.h"
#include "core/settings/programsettings.h"
#include "core/sql/unisqlquery.h"
#include "tests/core/sql/sqltestdb.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testserver.h"

namespace wztest {

struct CompanyFolder {
    TempFolder folder;

    CompanyFolder()
    {
        wz::TProgramSettings &s = wz::ProgramSettings();
        s = wz::TProgramSettings();
        s.ProgramDir = folder.path();
        s.PrivateDir = folder.path() + "lst00/";
        s.JournalFolder = folder.path() + "TRN";
        s.CompanyAlias = "WZUNOTESZT";
        const ServerAddress a = testServer();
        s.ServerHost = a.host;
        s.ServerPort = QString::number(a.port);
        s.ServerUser = a.user;
        s.ServerPassword = a.password;
    }
    ~CompanyFolder() { wz::ProgramSettings() = wz::TProgramSettings(); }
};

// The shipped create scripts on a scratch database.
struct CompanyDb : CompanyFolder, SqlTestDb {
    CompanyDb()
    {
        wz::RunSqlScript(db, sourceDir() + "/shipped/create/create1.sql");
        wz::RunSqlScript(db, sourceDir() + "/shipped/create/creatind1.sql");
    }

    // The first column of the first row of a query.
    QString value(const QString &sql)
    {
        TUniSQLQuery q;
        q.SetDatabase(&db);
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    }
};

} // namespace wztest
