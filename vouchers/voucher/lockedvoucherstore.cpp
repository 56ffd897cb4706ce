#include "vouchers/voucher/lockedvoucherstore.h"

#include "core/numbering/vouchernumber.h"
#include "core/platform/prompts.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/journals/journals.h"
#include "masterdata/voucherstore/pendingstore.h"

#include <QElapsedTimer>

#include <memory>
#include <optional>

namespace wz {

namespace {

// The program may end without unwinding: the tables are freed first.
[[noreturn]] void EndWithFatal(TTableLock *lock, const QString &caption, const QString &text)
{
    try {
        if (lock)
            lock->Unlock();
    } catch (const EDatabaseError &) {
    }
    EndProgramWithMessage(caption, text);
}

// KOVSZAM of the journal read under the lock; nothing without its row.
std::optional<QString> CounterNumber(TUniSQLDatabase &db, const VoucherKey &key)
{
    return SqlValue(db, QStringLiteral("SELECT KOVSZAM FROM BIZTIP WHERE EV=:EV AND AZON=':AZON'"),
                    {{"EV", QString::number(key.year)}, {"AZON", key.journal.trimmed()}});
}

} // namespace

LockedStoreOutcome LockedVoucherStore(TUniSQLDatabase &company, const LockedStoreVoucher &voucher,
                                      const LockedStoreWrites &writes,
                                      const LockedStoreOptions &options)
{
    LockedStoreOutcome out;
    QElapsedTimer waited;
    waited.start();
    // The duplicate-number check locks again the same way.
    std::optional<TTableLock> lock;
    if (options.lockOnceSeconds > 0) {
        lock.emplace(company, kVoucherStoreLock, TableLockWait::Once(options.lockOnceSeconds));
    } else {
        try {
            lock.emplace(
                company, kVoucherStoreLock,
                TableLockWait{options.lockAttempts, kLockWaitSeconds, options.betweenAttempts});
        } catch (const EDatabaseError &) {
            EndWithFatal(nullptr, QStringLiteral("Hiba"), kFatalLockText);
        }
    }
    out.lockWaitSeconds = waited.nsecsElapsed() / 1e9;

    VoucherKey key = voucher.key;
    key.number = key.number.trimmed();
    std::unique_ptr<TPendingStore> pending;
    bool written = false;
    try {
        RecoverPendingStores(company);
        if (!voucher.automaticNumbering) {
            // Unlocks while it asks and locks again with the same statement.
            key.number = CheckDuplicateVoucherNumber(*lock, company, key, voucher.numberMask,
                                                     voucher.askOtherNumber);
        } else {
            const std::optional<QString> counter = CounterNumber(company, key);
            if (!counter)
                EndWithFatal(&*lock, QStringLiteral("fatális hiba"),
                             QStringLiteral("Nincs meg a BIZTIP rekord"));
            QString number;
            if (voucher.numberMask.startsWith(QLatin1Char('?')) &&
                voucher.kind == QLatin1String("PT") && voucher.proposeCashNumber) {
                // A cash number of its own, which passes over the numbers taken.
                number = voucher.proposeCashNumber(counter->trimmed()).trimmed();
            } else {
                if (counter->trimmed().isEmpty())
                    throw EMessageError(kEmptyCounterText);
                // The counter may name a number stored meanwhile (set back by
                // hand, or left behind by another path): the next free one.
                number = FreeVoucherNumber(company, key.year, key.journal, *counter,
                                           JournalNumberMask(company, key.year, key.journal));
            }
            if (number != key.number) {
                key.number = number;
                out.renumbered = true;
            }
        }
        // Whatever gave the number, nothing of another voucher is ever written over.
        if (VoucherNumberStored(company, key))
            throw EMessageError(QStringLiteral("Már van ilyen bizonylat! ") + key.number);
        pending = TPendingStore::NewVoucher(
            company, key, CounterAfter(company, key.year, key.journal, key.number));
        if (writes.header)
            writes.header(key.number);
        if (writes.vatLines)
            writes.vatLines(key.number);
        written = !writes.postingLines || writes.postingLines(key.number);
        if (written) {
            pending->Written();
            // The counter last, so that a failure above leaves it alone.
            pending->Finish();
        }
    } catch (const VoucherNumberOverflow &e) {
        out.error = e.text();
        written = false;
    } catch (const EMessageError &e) {
        out.error = e.Message();
        written = false;
    }
    if (!written && pending)
        pending->Undo(writes.linkedVouchers);
    lock->Unlock();
    out.stored = written;
    out.number = key.number;
    out.storeSeconds = waited.nsecsElapsed() / 1e9;
    return out;
}

void RecoverUnfinishedStores(TUniSQLDatabase &company)
{
    std::optional<TTableLock> lock;
    try {
        lock.emplace(company, kVoucherStoreLock, TableLockWait::Once(kLockWaitSeconds));
    } catch (const EDatabaseError &) {
        return; // busy: the next store puts them right
    }
    RecoverPendingStores(company);
}

} // namespace wz
