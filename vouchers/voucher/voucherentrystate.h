// Values that voucher entry keeps for the whole program run: the company's
// bank for the VAT-law rate, the copy mode of the main menu's "Másolása" and
// the voucher that the voucher browser's "Megjegyez" remembered.
#pragma once

#include <QString>

namespace wz {

// BANKNEV of the company data of the voucher's year (20 characters), set by
// the voucher headers when they open a voucher; "OTP" until then.
QString &CompanyBankName();

// On only while the main menu's "Másolása" runs the entry of a new voucher.
bool &VoucherCopyMode();

// Set by the save step of the invoice, cash and bank posting lines when a
// debit account calls for the sibling program WQECS; the entry driver reads it.
bool &SiblingProgramRequested();

// The source voucher of the copy mode.
struct RememberedVoucherKey {
    int year = 0;
    QString journal;       // 2 characters
    QString voucherNumber; // 10 characters
    QString kind;          // journal kind: "KI", "BE", "PT", "BA", "VE"

    bool IsSet() const { return year != 0 && !voucherNumber.trimmed().isEmpty(); }
};
RememberedVoucherKey &RememberedVoucher();

} // namespace wz
