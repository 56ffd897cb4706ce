#pragma once
// A typed voucher number that exists already, found by the voucher store
// under its table lock. No window is shown while the tables are locked: on
// a duplicate the check unlocks, asks for another number, locks again with
// the store's own lock and looks again, as long as the number exists.
//
//     TTableLock lock(db, kVoucherStoreLock);
//     key.number = CheckDuplicateVoucherNumber(lock, db, key, szamforma, AskOtherNumberInDialog);
//     ... write the voucher under key
//
// Giving up ends the program with nothing of the voucher written.

#include "core/sql/tablelocks.h"
#include "core/sql/voucherkey.h"

#include <QString>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// Asks for another number, shown with "\" (the duplicate is passed as
// stored), in a field masked by the journal's SZAMFORMA; the number typed, or
// nothing when the user gives up.
using AskOtherVoucherNumber =
    std::function<std::optional<QString>(const QString &duplicate, const QString &numberMask)>;

// The free number (stored with "/"), with the store's lock held: a number is
// taken when a header, posting lines or VAT lines stand under it. `ask` is
// the caller's (the entry windows give TFormDuplabsz, formduplabsz.h) and
// must be set.
QString CheckDuplicateVoucherNumber(TTableLock &lock, TUniSQLDatabase &db, const VoucherKey &key,
                                    const QString &numberMask, const AskOtherVoucherNumber &ask);

} // namespace wz
