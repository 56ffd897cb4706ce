#pragma once
// The balances of the ledger accounts split by work number for one year and
// a range of posting months (first to last inclusive): the debit side of
// each line counts as a negative balance of its debit account, the credit
// side as a positive one of its credit account, under the line's work
// number ("-" and none are one). Cancelled lines count nowhere.

#include <QString>

#include <functional>

class TUniSQLDatabase;
class TUniSQLQuery;

namespace wz {

class TWorkTable;

inline const QString kWorkNumberBalanceStem = QStringLiteral("WFKSZ");

// Makes and fills the work table (TWorkTable of the stem and the key).
void FillWorkNumberBalances(TUniSQLDatabase &db, const TWorkTable &work, int year, int firstMonth,
                            int lastMonth);

// Opens the summed result of the filled work table: ev, hotol, hoig, fksz,
// msz, fksznev, egyenleg, ordered by year, months, account and work number.
void OpenWorkNumberBalances(TUniSQLQuery &query, TUniSQLDatabase &db, const TWorkTable &work);

// Every row of an open query into a new workbook of one sheet "Data": the
// column names in row 0 in the header format, text columns as text and the
// others as numbers, the widths by the column's kind. `step` is called once
// per row. False with the reason in `error` (an older file stays).
bool WriteQueryToXls(TUniSQLQuery &query, const QString &fileName, QString &error,
                     const std::function<void()> &step = {});

} // namespace wz
