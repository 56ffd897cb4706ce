#include "vouchers/numbering/duplicatenumber.h"

#include "core/platform/prompts.h"
#include "core/sql/sqlhelpers.h"
#include "masterdata/journals/journals.h"
#include "masterdata/voucherstore/pendingstore.h"

#include <cstdlib>

namespace wz {

namespace {

[[noreturn]] void GiveUp()
{
    if (const auto &end = platformPrompts().endProgram)
        end(0);
    std::exit(0);
}

} // namespace

QString CheckDuplicateVoucherNumber(TTableLock &lock, TUniSQLDatabase &db, const VoucherKey &key,
                                    const QString &numberMask, const AskOtherVoucherNumber &ask)
{
    VoucherKey current = key;
    // Lines or VAT lines left under a number take it as much as a header does.
    while (VoucherNumberStored(db, current)) {
        // Other workstations go on while the user thinks.
        lock.Unlock();
        const std::optional<QString> typed = ask(current.number, numberMask);
        if (!typed)
            GiveUp();
        current.number = VoucherNumberForStorage(*typed).trimmed();
        lock.Relock();
        // A store cut off while the tables were free is put right first.
        RecoverPendingStores(db);
    }
    return current.number;
}

} // namespace wz
