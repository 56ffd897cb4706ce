#pragma once
// The customer/supplier analytics export: the open items of the accounts
// under an account code prefix for a year, per voucher, partner and
// account, with their debit and credit sums, and their CSV file
// vszanal_<prefix>.csv.

#include <QString>

class TUniSQLDatabase;
class TUniSQLQuery;

namespace wz {

// Fills the workstation's work table (wsumexport<key>, gone at the end)
// and opens `list` on the open items (the 21 fields
// of the file, in its order).
void BuildAnalyticsExport(TUniSQLDatabase &company, int year, const QString &prefix,
                          const QString &workstationKey, TUniSQLQuery &list);

// The file name the save proposes.
QString AnalyticsExportFileName(const QString &prefix);

// Writes the open list into the file (Windows-1250, through a temporary
// file renamed into place); the number of records. InOutError when it
// cannot be written; the file is then left as it was.
int SaveAnalyticsExport(TUniSQLQuery &list, const QString &fileName);

} // namespace wz
