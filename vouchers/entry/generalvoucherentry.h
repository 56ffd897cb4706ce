#pragma once
// The entry of general-journal vouchers without a VAT header: the header,
// the posting lines and, before 2013, the VAT step in turn; a new voucher
// stored under the voucher-table lock, a stored one (also an
// exchange-difference or netting voucher) changed or viewed through
// TFormBankjavmenu.
//
//     int r = GeneralVoucherEntry(owner, "F", "2024", "V1", QString(), true); // 1: stored
//     GeneralVoucherEntry(owner, "M", "2024", "V1", "V1/0005", true);
//     GeneralVoucherEntry(owner, "L", "2024", "V1", "V1/0005", true);
//
// The calls without connections take the data module's; a test hands its own.

#include "core/sql/tablelocks.h"
#include "vouchers/numbering/duplicatenumber.h"

#include <QString>

class QWidget;
class TUniSQLDatabase;

namespace wz {

struct GeneralEntryConnections {
    TUniSQLDatabase &company;
    TUniSQLDatabase *master = nullptr; // the data module's when none
    // The store's one lock statement waits at most this long.
    int lockWaitSeconds = kLockWaitSeconds * kLockAttempts;
    // The duplicate-number question (the program gives TFormDuplabsz).
    AskOtherVoucherNumber askOtherNumber;
};

// Mode "F" new (the number is not used): the header's result, 1 when the
// voucher was stored. Modes "M" change and "L" view: the header's result
// after "Fő adatok", 0 after the other choices or a menu closed without
// one. Any other mode does nothing and gives 0.
int GeneralVoucherEntry(QWidget *owner, const QString &mode, const QString &year,
                        const QString &journal, const QString &number, bool proposeNumber);
int GeneralVoucherEntry(const GeneralEntryConnections &connections, QWidget *owner,
                        const QString &mode, const QString &year, const QString &journal,
                        const QString &number, bool proposeNumber);

} // namespace wz
