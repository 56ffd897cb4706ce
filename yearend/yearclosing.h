#pragma once
// The logic of the year-end closing checklist that a test can call without
// the form: the deletion of an earlier closing (months 14 and 15), the check
// of the closing journal and accounts, and the two generated transfer
// schemes EREDMZAR.atv and MERLZAR.atv.

#include <QString>
#include <QStringList>

class TUniSQLDatabase;

namespace wz {

inline const QString kClosingResultVoucher = QStringLiteral("EREDMZAR");
inline const QString kClosingBalanceVoucher = QStringLiteral("MERLZAR");

// Deletes the vouchers of months 14 and 15 of the year (their VAT lines,
// headers and posting lines) as one unit under the voucher tables' lock,
// then brings the settled totals of the vouchers their lines linked up to
// date; a failure leaves them all in place and reaches the caller. Gives
// the number of vouchers touched.
int DeleteEarlierClosing(TUniSQLDatabase &db, int year);

enum class ClosingField { None, Journal, ResultAccount, BalanceAccount };

struct ClosingCheck {
    QString message; // empty: passed
    QString detail;  // the account, shown as the second line
    ClosingField field = ClosingField::None;
};

// The input check of the two closing steps: the journal of the year, then
// the result account and the closing balance account (known, not collective).
ClosingCheck CheckClosingInput(TUniSQLDatabase &db, int year, const QString &journal,
                               const QString &resultAccount, const QString &balanceAccount);

// The lines of EREDMZAR.atv ("58-", "8-", "9-" to the result account) and
// of MERLZAR.atv ("1-" to "9-" to the closing balance account).
QStringList ResultClosingScheme(const QString &resultAccount);
QStringList BalanceClosingScheme(const QString &balanceAccount);

} // namespace wz
