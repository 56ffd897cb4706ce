#pragma once
// The store of a new invoice or cash voucher under table locks: two
// workstations cannot take the same number.
//
//     LockedStoreVoucher v{.key = {2024, "K1", shownNumber}, .automaticNumbering = true, ...};
//     LockedStoreWrites w{.header = ..., .vatLines = ..., .postingLines = ...};
//     LockedStoreOutcome o = LockedVoucherStore(company, v, w);
//     if (o.stored) ... o.number is the number given under the lock
//
// Under the lock: stores of other workstations that were cut off are put
// right first (TPendingStore), then the number (the duplicate check of a
// typed number, or the journal's KOVSZAM read again and moved past every
// number that is taken), the record of the store, the header, the VAT
// lines, the posting lines, and last the journal's next number. A failure
// after the lock removes the voucher's rows, which are all its own (its
// number was free), and brings the settled totals of the invoices its lines
// link up to date while the tables are still locked, then unlocks: another
// workstation waiting for the same number never sees half a voucher, and a
// store cut off part-way is undone or completed by the next one.
// A lock that cannot be had ends the program with nothing stored.

#include "core/sql/tablelocks.h"
#include "core/sql/voucherkey.h"
#include "vouchers/numbering/duplicatenumber.h"

#include <QList>
#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

// Every table the statements under the lock use, GYUJTOK under the alias
// that the settlement statements give it, and the records of the stores.
inline const QString kVoucherStoreLock =
    QStringLiteral("LOCK TABLES BIZFEJ WRITE, BIZTIP WRITE, AFA2002 WRITE, GYUJTOK AS T WRITE,"
                   " CEG WRITE, BIZTET WRITE, BIZFUGG WRITE");

inline const QString kFatalLockText = QStringLiteral("FATÁLIS LOCK HIBA (LOCK)");

struct LockedStoreVoucher {
    VoucherKey key;                 // the number as the header showed it
    bool automaticNumbering = true; // AUTOSZAM "I"
    QString kind;                   // JELLEG of the journal
    QString numberMask;             // SZAMFORMA; starts with "?": a cash number
    // The cash number worked out again under the lock (PT, mask "?...").
    std::function<QString(const QString &counterNumber)> proposeCashNumber;
    // The duplicate-number question; must be set when the number is typed.
    AskOtherVoucherNumber askOtherNumber;
};

// The writes, each given the number taken under the lock. They raise
// EMessageError (EDatabaseError) on failure; postingLines may instead
// return false after showing its own message.
struct LockedStoreWrites {
    std::function<void(const QString &number)> header;
    std::function<void(const QString &number)> vatLines;
    std::function<bool(const QString &number)> postingLines;
    // Invoices the posting lines settle: their totals are brought back
    // when the voucher is removed again.
    QList<VoucherKey> linkedVouchers;
};

struct LockedStoreOptions {
    int lockAttempts = kLockAttempts;
    std::function<void()> betweenAttempts; // default: window events processed
    // Above 0: one lock statement waiting up to this many seconds instead of
    // the attempts; a lock not had reaches the caller as the database error,
    // with nothing written and the program going on.
    int lockOnceSeconds = 0;
};

struct LockedStoreOutcome {
    bool stored = false;
    QString number;          // the number stored
    bool renumbered = false; // automatic numbering gave another number than shown
    QString error;           // a failed write's text; empty when it showed its own
    double lockWaitSeconds = 0;
    double storeSeconds = 0; // the whole store, the wait for the lock included
};

LockedStoreOutcome LockedVoucherStore(TUniSQLDatabase &company, const LockedStoreVoucher &voucher,
                                      const LockedStoreWrites &writes,
                                      const LockedStoreOptions &options = {});

// Puts right the stores of the company that were cut off (at the start of
// the program for the company): under the voucher tables' lock when it can
// be had at once, else left to the next store.
void RecoverUnfinishedStores(TUniSQLDatabase &company);

} // namespace wz
