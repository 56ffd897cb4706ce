#include "vouchers/closing/monthclosing.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"

#include <optional>

namespace wz {

namespace {

QList<SqlParam> RowParams(const QString &codeType, const QString &year)
{
    return {{QStringLiteral("KODTIP"), codeType.left(2)},
            {QStringLiteral("KODAZ"), year.trimmed().left(6)}};
}

std::optional<QString> ReadMonthText(TUniSQLDatabase &db, const QString &codeType,
                                     const QString &year)
{
    return SqlValue(db,
                    QStringLiteral("SELECT KODMEGN FROM PKOD WHERE KODTIP=':KODTIP' AND "
                                   "KODAZ=':KODAZ'"),
                    RowParams(codeType, year));
}

// The cash-basis processing of one month, written by another program.
void DeleteCashBasisMonth(TUniSQLDatabase &db, const QString &year, int month)
{
    const QString from = year.trimmed() + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    const QList<SqlParam> params{{QStringLiteral("EV"), year.trimmed()},
                                 {QStringLiteral("HO"), QString::number(month)},
                                 {QStringLiteral("TOL"), from + QStringLiteral("01")},
                                 {QStringLiteral("IG"), from + QStringLiteral("31")}};
    try {
        if (TableExists(db, QStringLiteral("BIZTET1")))
            SqlExec(db, QStringLiteral("DELETE FROM BIZTET1 WHERE EV=':EV' AND HO=:HO"), params);
        if (TableExists(db, QStringLiteral("AFA20021")))
            SqlExec(db,
                    QStringLiteral("DELETE FROM AFA20021 WHERE TELJDAT BETWEEN ':TOL' AND ':IG'"),
                    params);
    } catch (const EDatabaseError &) {
        // The month's lock is stored; the processing is done again when needed.
    }
}

void WriteMonthText(TUniSQLDatabase &db, const QString &codeType, const QString &year,
                    const QString &text, bool exists)
{
    QList<SqlParam> params = RowParams(codeType, year);
    params.append({QStringLiteral("KODMEGN"), text});
    if (exists)
        SqlExec(db,
                QStringLiteral("UPDATE PKOD SET KODMEGN=':KODMEGN' WHERE KODTIP=':KODTIP' AND "
                               "KODAZ=':KODAZ'"),
                params);
    else
        SqlExec(db,
                QStringLiteral("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES (':KODTIP', "
                               "':KODAZ', ':KODMEGN')"),
                params);
}

} // namespace

QString IsMonthClosed(TUniSQLDatabase &db, const QString &codeType, const QString &year, int month)
{
    const std::optional<QString> text = ReadMonthText(db, codeType, year);
    if (!text || month < 0 || month >= MonthLockMonths || month >= text->size())
        return QStringLiteral(" ");
    return text->mid(month, 1);
}

MonthLock ReadMonthLock(TUniSQLDatabase &db, const QString &codeType, const QString &year)
{
    MonthLock closed{};
    const QString text = ReadMonthText(db, codeType, year).value_or(QString());
    for (int m = 0; m < MonthLockMonths; ++m)
        closed[m] = text.mid(m, 1) == QLatin1String("I");
    return closed;
}

void StoreMonthLock(TUniSQLDatabase &db, const QString &codeType, const QString &year,
                    const MonthLock &closed)
{
    const std::optional<QString> before = ReadMonthText(db, codeType, year);
    const MonthLock wasClosed = ReadMonthLock(db, codeType, year);
    QString text;
    for (bool c : closed)
        text.append(c ? QLatin1Char('I') : QLatin1Char('N'));
    WriteMonthText(db, codeType, year, text, before.has_value());
    for (int m = 0; m < MonthLockMonths; ++m)
        if (wasClosed[m] && !closed[m])
            DeleteCashBasisMonth(db, year, m);
}

void LockMonthByCode(TUniSQLDatabase &db, const QString &codeType, const QString &year, int month,
                     const QString &mark)
{
    LockMonthsByCode(db, codeType, year, month, month, mark);
}

void LockMonthsByCode(TUniSQLDatabase &db, const QString &codeType, const QString &year,
                      int firstMonth, int lastMonth, const QString &mark)
{
    constexpr int kVatLockMonths = 16;
    firstMonth = qMax(firstMonth, 0);
    lastMonth = qMin(lastMonth, kVatLockMonths - 1);
    if (firstMonth > lastMonth)
        return;
    const std::optional<QString> before = ReadMonthText(db, codeType, year);
    QString text = before.value_or(QString(kVatLockMonths, QLatin1Char('N')));
    if (text.size() <= lastMonth)
        text = text.leftJustified(lastMonth + 1, QLatin1Char('N'));
    for (int month = firstMonth; month <= lastMonth; ++month)
        text[month] = mark.isEmpty() ? QLatin1Char('N') : mark.at(0);
    // The months in one write: a run cut off never leaves part of them.
    WriteMonthText(db, codeType, year, text, before.has_value());
    if (before && mark == QLatin1String("N"))
        for (int month = firstMonth; month <= lastMonth; ++month)
            DeleteCashBasisMonth(db, year, month);
}

} // namespace wz
