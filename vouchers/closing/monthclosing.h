#pragma once
// The month lock of a year: the code-table row PKOD with KODTIP "HO" (the
// first two characters of the code type the callers pass, "HOZAR") and
// KODAZ the year, whose KODMEGN holds one character per posting month 0 to
// 14, "I" closed and "N" open. A missing row leaves every month open.
//
//     if (IsMonthClosed(db, MonthLockCodeType, "2024", 3) == "I")
//         ShowError("Lezárt hónap!");

#include <QString>

#include <array>

class TUniSQLDatabase;

namespace wz {

inline const QString MonthLockCodeType = QStringLiteral("HOZAR");
constexpr int MonthLockMonths = 15; // posting months 0 to 14

using MonthLock = std::array<bool, MonthLockMonths>;

// The character of the month (read afresh every time): "I" closed, "N"
// open; a blank when the row is missing, the month lies outside 0 to 14 or
// beyond the stored text.
QString IsMonthClosed(TUniSQLDatabase &db, const QString &codeType, const QString &year, int month);

// The months marked closed ("I") in the year's row; none without a row.
MonthLock ReadMonthLock(TUniSQLDatabase &db, const QString &codeType, const QString &year);

// Writes the year's row (made when missing). A month that was closed and
// is now open loses the cash-basis processing of that month: the BIZTET1
// rows of the month and the AFA20021 rows whose TELJDAT falls in it; those
// tables come from another program and are skipped when absent, and a
// failure to delete never stops the storing.
void StoreMonthLock(TUniSQLDatabase &db, const QString &codeType, const QString &year,
                    const MonthLock &closed);

// Sets one month of a year's row of the kind (the first two characters of
// codeType) to the mark, "I" closed or "N" open; a missing row is made with
// every month "N" (sixteen characters). The VAT closings record their months
// this way ("A1", "A2", "AL"). Opening a month ("N") of an existing row also
// drops its cash-basis processing, as StoreMonthLock does.
void LockMonthByCode(TUniSQLDatabase &db, const QString &codeType, const QString &year, int month,
                     const QString &mark);
// The same for the months first..last of the year, written in one statement;
// nothing when last comes before first.
void LockMonthsByCode(TUniSQLDatabase &db, const QString &codeType, const QString &year,
                      int firstMonth, int lastMonth, const QString &mark);

} // namespace wz
