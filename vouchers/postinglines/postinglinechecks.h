#pragma once
// What the bank and the general-journal posting lines check alike: the work
// number and the partner of a line as their fields are left, the voucher a
// line settles, and the master-data checks of a line at OK.
//
//     PostingLookups lookups(company, 2024);
//     FieldOutcome o = WorkNumberOfLineLeft(lookups, lines[3], strict);
//     QList<PostingMessage> m = CheckPostingLine(lookups, lines[3], 3, strict, vat);

#include "masterdata/postinglines/kontirrekordok.h"
#include "vouchers/postinglines/invoicepostinglines.h"
#include "vouchers/postinglines/postinglookups.h"

#include <QList>
#include <QString>

#include <optional>

class TUniSQLDatabase;

namespace wz {

// The work number trimmed into the line: unknown while strict, or not
// allowed with one of the line's accounts, refuses.
FieldOutcome WorkNumberOfLineLeft(PostingLookups &lookups, TKontirRekord &line, bool strict);

// The partner code that a typed partner text is looked up by: characters 1
// to 6 and 8 to 9 of its completed form (NormaliseBankPartner).
QString BankPartnerLookupCode(const QString &completed);

// The partner text completed ("123" -> "000123-00") into the line and looked
// up; an empty one empties the line's partner and is accepted.
FieldOutcome PartnerOfLineLeft(PostingLookups &lookups, TKontirRekord &line, const QString &typed,
                               PostingPartner *shown = nullptr);

// The settled voucher's currency and the partner of its first line (shown
// form); nothing when the voucher does not exist.
struct LinkedVoucherHead {
    QString currency;
    QString partnerCode;
};
std::optional<LinkedVoucherHead> ReadLinkedVoucherHead(TUniSQLDatabase &company, int year,
                                                       const QString &journal,
                                                       const QString &storedNumber);

// The OK checks of one line, every failure in order: the linked journal;
// accounts of a line with forints known and not collective; the work
// number known (while strict) or given when an account asks for one; the
// partner known or given when an account asks for one. The line's DEV on a
// VAT account is taken off `vat` on the debit side and added on the credit.
QList<PostingMessage> CheckPostingLine(PostingLookups &lookups, const TKontirRekord &line,
                                       int place, bool strictWorkNumbers, double &vat);

} // namespace wz
