#pragma once
// Moving a stored voucher to another identifier (year, journal, number):
// its header, posting lines, VAT lines and attachments, and the links of
// other vouchers' lines that settle it, in one file-journal transaction.
//
//     VoucherIdCorrection c = NormalizeVoucherIdCorrection(typed);
//     if (const auto refusal = CheckVoucherIdCorrection(db, c)) { show it; return; }
//     MoveVoucherIdentifier(db, companyAlias, c.OldKey(), c.NewKey());

#include "core/sql/voucherkey.h"

#include <QString>

#include <optional>

class TUniSQLDatabase;

namespace wz {

struct VoucherIdCorrection {
    QString oldYear, oldJournal, oldNumber;
    QString newYear, newJournal, newNumber;

    VoucherKey OldKey() const;
    VoucherKey NewKey() const;
};

// The numbers as stored: "\" becomes "/" and ";" becomes ",".
VoucherIdCorrection NormalizeVoucherIdCorrection(VoucherIdCorrection c);

// Where the cursor goes after a refusal.
enum class CorrectionField { NewYear, OldYear };

struct CorrectionRefusal {
    QString text;
    QString detail;
    CorrectionField field = CorrectionField::NewYear;
};

// The checks before a move, in order: years 1990 to 2200 and nothing empty,
// the new identifier free, the old one present, neither its month nor the
// same month of the new year closed.
std::optional<CorrectionRefusal> CheckVoucherIdCorrection(TUniSQLDatabase &db,
                                                          const VoucherIdCorrection &c);

// Moves the voucher of the company (its connection and database name) and
// recomputes the settlement of it and of the vouchers its lines settle. Runs
// in a transaction of its own (or the caller's, when one is open); a failure
// undoes every change of an own transaction and passes the EDatabaseError on.
void MoveVoucherIdentifier(TUniSQLDatabase &db, const QString &companyAlias, const VoucherKey &from,
                           const VoucherKey &to);

} // namespace wz
