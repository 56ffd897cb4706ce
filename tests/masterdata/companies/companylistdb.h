#pragma once
// A data module whose master connection points at a scratch database, so
// that company-list tests run in parallel. The companies' databases are
// scratch databases too: "WZUNO" + DBNAME names them.

#include "core/db/formdb.h"
#include "masterdata/companies/companylist.h"
#include "tests/support/companydb.h"

namespace wztest {

struct CompanyListDb : CompanyFolder {
    ScratchDatabase master{QStringLiteral("wzmaster")};
    wz::TFormDB dm;

    CompanyListDb()
    {
        UseTestServer(dm.DB0, master.name());
        UseTestServer(dm.DB1, dm.DB1.Databasename);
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
        if (!dm.DB0.Connected())
            dm.DB0.Connect();
        return Value(dm.DB0, sql);
    }
};

} // namespace wztest
