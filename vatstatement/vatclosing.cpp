#include "vatstatement/vatclosing.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "vouchers/closing/monthclosing.h"

namespace wz {

namespace {

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The condition on TENYLKIMUT of the bounds; half months and month ranges
// only where asked.
QString ReleasedMarks(bool withHalfMonths, bool withMonthRanges)
{
    QString where = QStringLiteral("TENYLKIMUT=':YID' OR TENYLKIMUT BETWEEN ':QFROM' AND ':QTO' "
                                   "OR TENYLKIMUT BETWEEN ':MFROM' AND ':MTO'");
    if (withHalfMonths)
        where += QStringLiteral(" OR TENYLKIMUT BETWEEN ':KFROM' AND ':KTO'");
    if (withMonthRanges)
        where += QStringLiteral(" OR TENYLKIMUT BETWEEN ':RFROM' AND ':RTO'");
    return where;
}

void ClearMarks(TUniSQLDatabase &db, const QString &table, bool withHalfMonths,
                bool withMonthRanges, const QList<SqlParam> &params)
{
    SqlExec(db,
            QStringLiteral("UPDATE ") + table + QStringLiteral(" SET TENYLKIMUT='' WHERE ") +
                ReleasedMarks(withHalfMonths, withMonthRanges),
            params);
}

QList<SqlParam> BoundParams(int year, int month)
{
    const TVatReleaseBounds b = VatReleaseBounds(year, month);
    return {
        {QStringLiteral("YID"), b.yearId},    {QStringLiteral("QFROM"), b.quarterFrom},
        {QStringLiteral("QTO"), b.quarterTo}, {QStringLiteral("MFROM"), b.monthFrom},
        {QStringLiteral("MTO"), b.monthTo},   {QStringLiteral("KFROM"), b.halfFrom},
        {QStringLiteral("KTO"), b.halfTo},    {QStringLiteral("RFROM"), b.rangeFrom},
        {QStringLiteral("RTO"), b.rangeTo},
    };
}

void RunRelease(TUniSQLDatabase &db, int year, int month, bool singleEntry)
{
    const QList<SqlParam> params = BoundParams(year, month);
    ClearMarks(db, QStringLiteral("AFA2013"), true, true, params);
    ClearMarks(db, singleEntry ? QStringLiteral("AFA20021") : QStringLiteral("AFA2002"), true,
               false, params);
    SqlExec(db, QStringLiteral("DELETE FROM AFA2013 WHERE TENYLKIMUT=''"));

    // The stored returns of the reopened periods; later years keep theirs,
    // as their closings stay.
    const QString yyyy = QString::number(year);
    try {
        SqlExec(db, QStringLiteral("DELETE FROM AFA65 WHERE datumtol>=':FROM' AND datumtol<=':TO'"),
                {{QStringLiteral("FROM"), yyyy + u'.' + TwoDigits(month) + QStringLiteral(".01")},
                 {QStringLiteral("TO"), yyyy + QStringLiteral(".12.31")}});
    } catch (const EDatabaseError &) {
        // No stored return yet (no AFA65 table): nothing to delete.
    }
}

} // namespace

TVatReleaseBounds VatReleaseBounds(int year, int month)
{
    const QString y = QString::number(year);
    const QString mm = TwoDigits(month);
    const int quarter = (month - 1) / 3 + 1;
    TVatReleaseBounds b;
    b.yearId = y;
    b.quarterFrom = y + u'N' + QString::number(quarter);
    b.quarterTo = y + QStringLiteral("N4");
    b.monthFrom = y + u'H' + mm;
    b.monthTo = y + QStringLiteral("H99");
    b.halfFrom = y + u'K' + mm + u'A';
    b.halfTo = y + QStringLiteral("K99");
    b.rangeFrom = y + mm;
    b.rangeTo = y + QStringLiteral("99");
    return b;
}

namespace {

// Runs the release under the VAT statement's run lock, in one transaction.
void ReleaseLocked(TUniSQLDatabase &db, const std::function<void()> &release)
{
    if (!db.Connected())
        db.Connect();
    TNamedRunLock lock(db, VatStatementRunName);
    if (!lock.Held())
        throw EVatRunBusy(
            QStringLiteral("Egy másik munkaállomás éppen ÁFA kimutatást készít ezen a cégen") +
            (lock.Holder().isEmpty() ? QString() : QStringLiteral(" (") + lock.Holder() + u')') +
            QStringLiteral(", az ÁFA zárlat most nem oldható fel."));
    RunInTransaction(db, release);
}

} // namespace

void ReleaseVatClosing(TUniSQLDatabase &db, int year, int month, bool singleEntry)
{
    ReleaseLocked(db, [&] { RunRelease(db, year, month, singleEntry); });
}

void LockVatClosingMonths(TUniSQLDatabase &db, const QDate &start, const QDate &end)
{
    const QString kind = start.day() == 1 && end.day() == 15   ? QStringLiteral("A1")
                         : start.day() == 16 && end.day() > 16 ? QStringLiteral("A2")
                                                               : QStringLiteral("AL");
    LockMonthsByCode(db, kind, QString::number(start.year()), start.month(), end.month(),
                     QStringLiteral("I"));
}

void ReleaseOptionAVatClosing(TUniSQLDatabase &db, int year, int month)
{
    ReleaseLocked(db, [&] {
        ClearMarks(db, QStringLiteral("AFA2002"), false, true, BoundParams(year, month));
    });
}

} // namespace wz
