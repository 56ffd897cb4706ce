#include "customerfirm/bonusyearopening.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/worktable.h"
#include "customerfirm/supplementschema.h"
#include "customerfirm/supplementstore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace wz {

namespace {

void OpeningStep(const QString &step)
{
    if (YearOpeningStepHook())
        YearOpeningStepHook()(step);
}

QString Json(const QJsonObject &object)
{
    return SqlText(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

} // namespace

std::function<void(const QString &step)> &YearOpeningStepHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

int DefaultOpeningYear(const QDate &today)
{
    return today.month() == 12 ? today.year() + 1 : today.year();
}

YearOpeningResult OpenBonusYear(TUniSQLDatabase &company, int year, const QString &workstationKey,
                                const QDate &today)
{
    if (!company.Connected())
        company.Connect();
    const TNamedRunLock run(company, kYearOpeningRun);
    if (!run.Held())
        throw EMessageError(kYearOpeningBusy);
    const int source = year - 1;
    TWorkTable partners(company, QStringLiteral("wpazon_evatvetel_"), workstationKey);
    TWorkTable copies(company, QStringLiteral("wpkieg_evatvetel_"), workstationKey);
    SqlExec(company, QStringLiteral("CREATE TABLE ") + partners.Sql() +
                         QStringLiteral(" (pazon char(8), evtol integer, evig integer)"));
    SqlExec(company,
            QStringLiteral("CREATE TABLE ") + copies.Sql() + QStringLiteral(" LIKE PKIEG"));
    const QString lock = SupplementLockStatement(company, {partners.Sql(), copies.Sql()});
    const bool logTable = lock.contains(QLatin1String("PARTLOG"));
    const QString token = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const QString emptyOfYear =
        QStringLiteral(" FROM PKIEG WHERE EVTOL=%1 AND EVIG=%1 AND ").arg(year) +
        EmptyAutomaticRecord();
    YearOpeningResult result;
    QJsonObject record;
    bool recorded = false;

    const auto write = [&] {
        RecoverSupplementRecords(company, logTable);
        record.insert(kYearOpeningRecord, year);
        QJsonArray deleted;
        for (const SupplementRow &r :
             SupplementRows(company, QStringLiteral("SELECT *") + emptyOfYear))
            deleted.append(r);
        record.insert(QStringLiteral("PKIEG"), deleted);
        SqlExec(company, QStringLiteral("INSERT INTO PKIEGFUGG (AZON, PAZON, MENTES, FELDAT) "
                                        "VALUES (%1, '', %2, NOW())")
                             .arg(SqlText(token), Json(record)));
        recorded = true;
        OpeningStep(QStringLiteral("recorded"));
        result.deleted = SqlInteger(company, QStringLiteral("SELECT COUNT(*)") + emptyOfYear);
        SqlExec(company, QStringLiteral("DELETE") + emptyOfYear);
        OpeningStep(QStringLiteral("deleted"));

        const QString p = partners.Sql();
        const QString c = copies.Sql();
        SqlExec(company, QStringLiteral("INSERT INTO ") + p +
                             QStringLiteral(" SELECT PAZON, MIN(EVTOL), MAX(EVIG) FROM PKIEG "
                                            "GROUP BY PAZON HAVING MAX(EVIG)<%1")
                                 .arg(year));
        SqlExec(company, QStringLiteral("INSERT INTO ") + c +
                             QStringLiteral(" SELECT PKIEG.* FROM PKIEG, %1 WHERE "
                                            "PKIEG.PAZON=%1.pazon AND PKIEG.EVTOL<=%2 AND "
                                            "PKIEG.EVIG>=%2")
                                 .arg(p)
                                 .arg(source));
        SqlExec(company, QStringLiteral("UPDATE ") + c +
                             QStringLiteral(" SET BSZSZAM='', EVTOL=%1, EVIG=%1, "
                                            "BSZSTATUSZ='TERVEZETT', BSZKELTE='1970-01-01', "
                                            "BSZELFOG='1970-01-01', MODUSR=%2, MODDAT=%3")
                                 .arg(QString::number(year), SqlText(kYearOpeningUser),
                                      FormatSqlDate(today)));
        QJsonArray copied;
        for (const QStringList &r :
             SqlTextRows(company, QStringLiteral("SELECT DISTINCT PAZON FROM ") + c))
            copied.append(r.value(0));
        record.insert(QStringLiteral("PARTNERS"), copied);
        SqlExec(company, QStringLiteral("UPDATE PKIEGFUGG SET MENTES=%1 WHERE AZON=%2")
                             .arg(Json(record), SqlText(token)));
        OpeningStep(QStringLiteral("copied"));
        result.copied = SqlInteger(company, QStringLiteral("SELECT COUNT(*) FROM ") + c);
        SqlExec(company, QStringLiteral("INSERT INTO PKIEG SELECT * FROM ") + c);
        OpeningStep(QStringLiteral("inserted"));
        SqlExec(company, QStringLiteral("DELETE FROM PKIEGFUGG WHERE AZON=") + SqlText(token));
    };
    const auto undo = [&] {
        if (!recorded)
            return;
        RecoverSupplementRecords(company, logTable);
    };
    WriteUnderTableLock(company, lock, write, undo);
    return result;
}

} // namespace wz
