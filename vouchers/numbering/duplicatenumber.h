#pragma once
// A typed voucher number that exists already, found by the voucher store
// under its table lock. No window is shown while the tables are locked: on
// a duplicate the check unlocks, asks for another number, locks again with
// the store's own lock and looks again, as long as the number exists.
//
//     TTableLock lock(db, kVoucherStoreLock);
//     key.number = CheckDuplicateVoucherNumber(lock, db, key, mask);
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
// stored); the number typed, or nothing when the user gives up.
using AskOtherVoucherNumber =
    std::function<std::optional<QString>(const QString &duplicate, const QString &editMask)>;

// The free number (stored with "/"), with the store's lock held. `ask` is
// the dialog TFormDuplabsz unless given.
QString CheckDuplicateVoucherNumber(TTableLock &lock, TUniSQLDatabase &db, const VoucherKey &key,
                                    const QString &editMask, const AskOtherVoucherNumber &ask = {});

} // namespace wz
