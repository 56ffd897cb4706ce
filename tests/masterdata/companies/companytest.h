#pragma once
// A program folder of its own and a scratch company database made by the
// shipped create script, for the company data tests.

#include "core/db/formdb.h"
#include "core/settings/programsettings.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/companies/companylist.h"
#include "tests/core/sql/sqltestdb.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testserver.h"

namespace wztest {

struct CompanyFolder {
    // The company as the settings record names it (its folder below sema/).
    static inline const QString companyAlias = QStringLiteral("WZUNOTESZT");

    TempFolder folder;

    CompanyFolder()
    {
        wz::TProgramSettings &s = wz::ProgramSettings();
        s = wz::TProgramSettings();
        s.ProgramDir = folder.path();
        s.PrivateDir = folder.path() + "lst00/";
        s.JournalFolder = folder.path() + "TRN";
        s.CompanyAlias = companyAlias;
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

namespace wztest {

// A data module whose master connection points at a scratch database, so
// that company-list tests run in parallel. The companies' databases are
// scratch databases too: "WZUNO" + DBNAME names them.
struct CompanyListDb : CompanyFolder {
    ScratchDatabase master{QStringLiteral("wzmaster")};
    wz::TFormDB dm;

    CompanyListDb()
    {
        const ServerAddress a = testServer();
        for (TUniSQLDatabase *db : {&dm.DB0, &dm.DB1}) {
            db->Host = a.host;
            db->Port = QString::number(a.port);
            db->User = a.user;
            db->password = a.password;
        }
        dm.DB0.Databasename = master.name();
        wz::CreateMasterTables(dm.DB0);
    }

    // A company row; its database is made when `database` is given.
    void addCompany(const QString &sorszam, const QString &name, const QString &dbName,
                    const QString &tartalek = QString())
    {
        master.exec(QStringLiteral("INSERT INTO CEGEK VALUES ('%1', '%2', '12345678241', '%3', "
                                   "'%4')")
                        .arg(sorszam, name, dbName, tartalek));
    }
    QString masterValue(const QString &sql)
    {
        TUniSQLQuery q;
        q.SetDatabase(&dm.DB0);
        if (!dm.DB0.Connected())
            dm.DB0.Connect();
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    }
};

} // namespace wztest
