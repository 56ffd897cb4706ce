#pragma once
// The posting run of netting: writes the netting voucher of the request
// file with one posting line per selected item of the item file, under the
// voucher stores' table lock.
//
//     NettingPostOutcome o = PostNettingVoucher(company, master, privateFolder, programFolder);
//     if (!o.stored) show o.error (when not empty)
//     else if (o.renumbered) "Bizonylat rögzitve" / "Bizszam=" + o.number
//
// The forint amounts are worked out before the lock (a missing rate is
// asked first). Under the lock a voucher that was new at collection (the
// request's result 0) takes its number: the journal's KOVSZAM with
// automatic numbering (past every number taken; an empty one is refused),
// the typed one otherwise, refused when such a voucher exists by now; a
// voucher the collection found is replaced and keeps its number (its save
// lock held, its rows recorded first). Every write is checked: a failure
// puts back what stood before the run (the replaced voucher whole, the
// settled totals, the counter untouched) while the tables are still
// locked, and reports the error; a run cut off part-way is put right by the
// next store (TPendingStore). The journal's next number is written last,
// then kompenz.ini after the unlock, and the request file gets the number
// stored. Overpayment warnings come after the unlock.

#include "core/sql/tablelocks.h"
#include "masterdata/rates/currencyconversion.h"

#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

struct NettingPostOptions {
    int lockAttempts = kLockAttempts;
    std::function<void()> betweenAttempts;
    AskMissingRate askRate; // a rate the table lacks
};

struct NettingPostOutcome {
    bool stored = false;
    QString number;          // the number stored
    bool renumbered = false; // automatic numbering gave another number than proposed
    bool duplicate = false;  // a typed new number was taken meanwhile
    QString error;           // why nothing was stored; empty when a dialog said it
};

NettingPostOutcome PostNettingVoucher(TUniSQLDatabase &company, TUniSQLDatabase &master,
                                      const QString &privateFolder, const QString &programFolder,
                                      const NettingPostOptions &options = {});

} // namespace wz
