#include "vouchers/voucher/lockedvoucherstore.h"

#include "core/numbering/vouchernumber.h"
#include "core/platform/prompts.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/journals/journals.h"
#include "masterdata/settlement/settlement.h"

#include <QElapsedTimer>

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

// The invoices that the voucher's stored lines settle, besides the known ones.
QList<VoucherKey> LinkedOfStoredLines(TUniSQLDatabase &db, const VoucherKey &key,
                                      QList<VoucherKey> known)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT DISTINCT KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ FROM BIZTET"
                            " WHERE ") +
             VoucherKeyCondition(key));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const VoucherKey linked{q.Fields(0).AsString().trimmed().toInt(),
                                q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed()};
        if (!known.contains(linked))
            known.append(linked);
    }
    return known;
}

} // namespace

void RemoveLockedVoucher(TUniSQLDatabase &db, const VoucherKey &key, const QList<VoucherKey> &linked)
{
    const QList<VoucherKey> settled = LinkedOfStoredLines(db, key, linked);
    SqlExec(db, QStringLiteral("DELETE FROM BIZTET WHERE ") + VoucherKeyCondition(key));
    SqlExec(db, QStringLiteral("DELETE FROM AFA2002 WHERE ") +
                    VoucherKeyCondition(key, {.journal = QStringLiteral("NAPLO")}));
    SqlExec(db, QStringLiteral("DELETE FROM BIZFEJ WHERE ") + VoucherKeyCondition(key));
    for (const VoucherKey &k : settled)
        UpdateInvoiceSettlement(db, k.year, k.journal, k.number, false);
}

LockedStoreOutcome LockedVoucherStore(TUniSQLDatabase &company, const LockedStoreVoucher &voucher,
                                      const LockedStoreWrites &writes,
                                      const LockedStoreOptions &options)
{
    LockedStoreOutcome out;
    QElapsedTimer waited;
    waited.start();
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
    if (!voucher.automaticNumbering) {
        // Unlocks while it asks and locks again with the same statement.
        key.number = CheckDuplicateVoucherNumber(*lock, company, key, voucher.editMask,
                                                 voucher.askOtherNumber);
    } else {
        const std::optional<QString> counter = CounterNumber(company, key);
        if (!counter)
            EndWithFatal(&*lock, QStringLiteral("fatális hiba"),
                         QStringLiteral("Nincs meg a BIZTIP rekord"));
        const QString number = counter->trimmed();
        if (number != key.number.trimmed()) {
            key.number = number;
            out.renumbered = true;
        }
        if (voucher.numberMask.startsWith(QLatin1Char('?')) &&
            voucher.kind == QLatin1String("PT") && voucher.proposeCashNumber)
            key.number = voucher.proposeCashNumber(key.number);
    }

    bool written = false;
    try {
        if (writes.header)
            writes.header(key.number);
        if (writes.vatLines)
            writes.vatLines(key.number);
        written = !writes.postingLines || writes.postingLines(key.number);
        // Last, so that a failure above leaves the counter alone.
        if (written)
            SetNextVoucherNumber(company, key.year, key.journal, key.number);
    } catch (const VoucherNumberOverflow &e) {
        out.error = e.text();
        written = false;
    } catch (const EMessageError &e) {
        out.error = e.Message();
        written = false;
    }
    if (!written)
        RemoveLockedVoucher(company, key, writes.linkedVouchers);
    lock->Unlock();
    out.stored = written;
    out.number = key.number;
    return out;
}

} // namespace wz
