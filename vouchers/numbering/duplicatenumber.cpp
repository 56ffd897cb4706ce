#include "vouchers/numbering/duplicatenumber.h"

#include "core/platform/prompts.h"
#include "core/sql/sqlhelpers.h"
#include "masterdata/journals/journals.h"
#include "vouchers/numbering/formduplabsz.h"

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
                                    const QString &editMask, const AskOtherVoucherNumber &ask)
{
    VoucherKey current = key;
    while (VoucherExists(db, current)) {
        // Other workstations go on while the user thinks.
        lock.Unlock();
        const std::optional<QString> typed =
            ask ? ask(current.number, editMask) : AskOtherNumberInDialog(current.number, editMask);
        if (!typed)
            GiveUp();
        current.number = VoucherNumberForStorage(*typed);
        lock.Relock();
    }
    return current.number;
}

} // namespace wz
