// What the VAT screen and its call read of the voucher's journal (BIZTIP)
// and of its header (BIZFEJ).
#pragma once

#include <QString>

#include <optional>

class TUniSQLDatabase;

namespace wz {

struct VatJournalRow {
    QString szamlazo;     // SZAMLAZO: the invoicing program's mark
    int forintositas = 0; // FORINTOSITAS: 0 voucher date, 1 or 2 VAT date
    QString jelleg;       // JELLEG: journal kind
};

// The journal of a year (sqlBiztip); empty when there is none.
std::optional<VatJournalRow> ReadVatJournalRow(TUniSQLDatabase &company, int year,
                                               const QString &journal);

// DEV2 of the voucher's header (sqlBizfejDev2); 0 when there is no header.
double ReadVoucherDev2(TUniSQLDatabase &company, int year, const QString &journal,
                       const QString &voucherNumber);

} // namespace wz
