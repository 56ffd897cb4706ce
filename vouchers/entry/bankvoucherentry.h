#pragma once
// The entry of bank statements: the header, the statement's posting lines
// and the VAT step in turn; a new statement stored under the voucher-table
// lock, a stored one changed or viewed through TFormBankjavmenu.
//
//     int r = BankVoucherEntry(owner, "F", "2024", "B1", QString(), true); // 1: stored
//     BankVoucherEntry(owner, "M", "2024", "B1", "B1/0005", true);
//     BankVoucherEntry(owner, "L", "2024", "B1", "B1/0005", true);
//
// The calls without connections take the data module's; a test hands its own.

#include "vouchers/voucher/lockedvoucherstore.h"

#include <QString>

class QWidget;
class TUniSQLDatabase;

namespace wz {

struct BankEntryConnections {
    TUniSQLDatabase &company;
    TUniSQLDatabase *master = nullptr; // the data module's when none
    // The store's lock wait and the duplicate-number question.
    LockedStoreOptions lock;
    AskOtherVoucherNumber askOtherNumber;
};

// Mode "F" new (the number is not used), "M" change, "L" view; any other
// mode does nothing and gives 0. "F" gives 1 when the statement was stored,
// 2 when it was cancelled or could not be stored; "M" gives 1 when the menu
// was closed, else the result of the chosen item; "L" 0 when the menu was
// closed, else the header's result.
int BankVoucherEntry(QWidget *owner, const QString &mode, const QString &year,
                     const QString &journal, const QString &number, bool proposeNumber);
int BankVoucherEntry(const BankEntryConnections &connections, QWidget *owner, const QString &mode,
                     const QString &year, const QString &journal, const QString &number,
                     bool proposeNumber);

inline const QString kBankTablesBusyText =
    QStringLiteral("A bizonylat táblái más munkahelyen foglaltak, a bizonylat nem lett tárolva!");

// The store of a new bank statement: LockedVoucherStore, except that tables
// still busy after the lock's bounded wait give an outcome with nothing
// stored and kBankTablesBusyText instead of ending the program.
LockedStoreOutcome StoreBankVoucher(TUniSQLDatabase &company, const LockedStoreVoucher &voucher,
                                    const LockedStoreWrites &writes,
                                    LockedStoreOptions options = {});

} // namespace wz
