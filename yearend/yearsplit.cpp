#include "yearend/yearsplit.h"

#include "core/db/formdb.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/companies/companylist.h"
#include "yearend/yearopening.h"

#include <QHash>

namespace wz {

namespace {

QStringList Present(TUniSQLDatabase &db, const QStringList &tables)
{
    QStringList present;
    for (const QString &t : tables)
        if (TableExists(db, t))
            present << t;
    return present;
}

QString LockList(const QStringList &tables, const QString &prefix = QString())
{
    QStringList parts;
    for (const QString &t : tables)
        parts << prefix + QuoteSqlIdentifier(t) + QStringLiteral(" WRITE");
    return parts.join(QStringLiteral(", "));
}

// The columns of a table in a database, in their order.
QStringList ColumnsOf(TUniSQLDatabase &db, const QString &database, const QString &table)
{
    QStringList names;
    for (const QStringList &r :
         SqlTextRows(db, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE"
                                        " TABLE_SCHEMA=%1 AND TABLE_NAME=%2 ORDER BY"
                                        " ORDINAL_POSITION")
                             .arg(SqlText(database), SqlText(table))))
        names << r.value(0);
    return names;
}

bool DatabaseExists(TUniSQLDatabase &db, const QString &name)
{
    return SqlHasRow(db, QStringLiteral("SELECT 1 FROM information_schema.SCHEMATA WHERE"
                                        " SCHEMA_NAME=%1")
                             .arg(SqlText(name)));
}

} // namespace

YearRunState DeleteYear(TUniSQLDatabase &company, int year)
{
    TNamedRunLock run(company, kYearEndRunName);
    if (!run.Held())
        return YearRunState::Refused;
    const QStringList tables = Present(
        company, {QStringLiteral("AFA2002"), QStringLiteral("AFA2013"), QStringLiteral("BIZFEJ"),
                  QStringLiteral("BIZTET"), QStringLiteral("BIZTIP")});
    TTableLock lock(company, QStringLiteral("LOCK TABLES ") + LockList(tables));
    for (const QString &t : tables)
        SqlExec(company, QStringLiteral("DELETE FROM %1 WHERE EV=%2")
                             .arg(QuoteSqlIdentifier(t))
                             .arg(year));
    return YearRunState::Done;
}

YearSplitOutcome SplitYear(TUniSQLDatabase &company, TUniSQLDatabase &master,
                           const YearSplitRequest &request, const YearSplitCalls &calls)
{
    YearSplitOutcome out;
    auto started = [&](SplitStep s) {
        if (calls.stepStarted)
            calls.stepStarted(s);
    };
    auto done = [&](SplitStep s) {
        if (calls.stepDone)
            calls.stepDone(s);
    };
    if (!company.Connected())
        company.Connect();
    if (!master.Connected())
        master.Connect();
    TNamedRunLock run(company, kYearEndRunName);
    if (!run.Held()) {
        out.refused = true;
        return out;
    }
    QString stage = kStageAlias;
    NewCompanyNumber number;
    QString newDb;
    bool created = false, registered = false, deleting = false;
    try {
        started(SplitStep::Alias);
        number = NextCompanyNumber(master);
        newDb = CompanyDatabaseName(number.dbName);
        const QString target = QuoteSqlIdentifier(newDb);
        out.databaseName = newDb;
        done(SplitStep::Alias);

        stage = kStageCreate;
        started(SplitStep::Database);
        // No company lists the name: a database of it is what a split cut
        // off before registering left behind.
        if (DatabaseExists(master, newDb))
            SqlExec(master, QStringLiteral("DROP DATABASE ") + target);
        SqlExec(master, QStringLiteral("CREATE DATABASE ") + target);
        created = true;
        done(SplitStep::Database);

        stage = kStageTables;
        started(SplitStep::Tables);
        TUniSQLDatabase newConnection;
        newConnection.TakeSettingsOf(company);
        newConnection.Databasename = newDb;
        newConnection.Connect();
        if (!RunSqlScript(newConnection, request.programDir + QStringLiteral("create/create1.sql")))
            throw EDatabaseError(QStringLiteral("create/create1.sql"));
        const QStringList yearTables = Present(company, kSplitYearTables);
        const QStringList wholeTables = Present(company, kSplitWholeTables);
        const QStringList moved = yearTables + wholeTables;
        // Tables the scripts lack take the source's layout; the copy names
        // the columns both have, an older source's layout may differ.
        QHash<QString, QString> columns;
        for (const QString &t : moved) {
            if (!TableExists(newConnection, t))
                SqlExec(company, QStringLiteral("CREATE TABLE %1.%2 LIKE %2")
                                     .arg(target, QuoteSqlIdentifier(t)));
            QStringList both;
            const QStringList theirs = ColumnsOf(company, newDb, t);
            for (const QString &c : ColumnsOf(company, company.Databasename, t))
                if (theirs.contains(c, Qt::CaseInsensitive))
                    both << c;
            columns.insert(t, QuoteSqlIdentifiers(both));
        }
        done(SplitStep::Tables);

        stage = kStageCopy;
        started(SplitStep::Copy);
        // No store writes into the year between the copy and the deletion.
        TTableLock lock(company, QStringLiteral("LOCK TABLES ") + LockList(moved) +
                                     QStringLiteral(", ") + LockList(moved, target + '.'));
        int step = 0;
        for (const QString &t : moved) {
            const bool byYear = yearTables.contains(t);
            const QString where =
                byYear ? QStringLiteral(" WHERE EV=%1").arg(request.year) : QString();
            if (calls.copyProgress)
                calls.copyProgress(step, moved.size(), t);
            if (calls.beforeCopy)
                calls.beforeCopy(t);
            const QString q = QuoteSqlIdentifier(t);
            SqlExec(company, QStringLiteral("INSERT INTO %1.%2 (%4) SELECT %4 FROM %2%3")
                                 .arg(target, q, where, columns.value(t)));
            const int source =
                SqlInteger(company, QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(q, where));
            const int copied = SqlInteger(
                company, QStringLiteral("SELECT COUNT(*) FROM %1.%2%3").arg(target, q, where));
            if (source != copied)
                throw EDatabaseError(QStringLiteral("%1: %2 / %3").arg(t).arg(source).arg(copied));
            ++step;
        }
        if (calls.copyProgress)
            calls.copyProgress(moved.size(), moved.size(), QString());
        done(SplitStep::Copy);

        stage = kStageCegek;
        started(SplitStep::Cegek);
        {
            TTableLock cegek(master, QStringLiteral("LOCK TABLES CEGEK WRITE"));
            SqlExec(master, QStringLiteral("INSERT INTO CEGEK (SORSZAM, CEGNEV, CEGASZ, DBNAME)"
                                           " VALUES (%1, %2, %3, %4)")
                                .arg(SqlText(number.sorszam),
                                     SqlText(request.companyName.trimmed() + QLatin1Char('/') +
                                             QString::number(request.year)),
                                     SqlText(request.taxNumber.trimmed()),
                                     SqlText(number.dbName)));
            registered = true;
        }
        done(SplitStep::Cegek);

        stage = kStageDelete;
        deleting = true;
        started(SplitStep::Delete);
        step = 0;
        for (const QString &t : yearTables) {
            if (calls.deleteProgress)
                calls.deleteProgress(step++, yearTables.size(), t);
            SqlExec(company, QStringLiteral("DELETE FROM %1 WHERE EV=%2")
                                 .arg(QuoteSqlIdentifier(t))
                                 .arg(request.year));
        }
        if (calls.deleteProgress)
            calls.deleteProgress(yearTables.size(), yearTables.size(), QString());
        lock.Unlock();
        done(SplitStep::Delete);

        started(SplitStep::Indexes);
        RunSqlScript(newConnection, request.programDir + QStringLiteral("create/creatind1.sql"));
        done(SplitStep::Indexes);
        out.success = true;
    } catch (const EMessageError &e) {
        out.stage = stage;
        out.error = e.Message();
        if (!deleting) {
            // The source is as before: the new company goes again.
            try {
                ReleaseTableLocks(company);
                ReleaseTableLocks(master);
                if (registered)
                    SqlExec(master, QStringLiteral("DELETE FROM CEGEK WHERE DBNAME=%1")
                                        .arg(SqlText(number.dbName)));
                if (created)
                    DropCompanyDatabase(master, number.dbName);
            } catch (const EMessageError &) {
                // The next split drops a database no company lists.
            }
        }
    }
    return out;
}

} // namespace wz
