#pragma once
// What the invoice and cash header hands to its posting-line screen: whether
// its lines may settle other vouchers, the journal's template lines, the EU
// VAT template, and the totals written back into the header.
//
//     PostingTemplate t = JournalPostingTemplate(db, 2024, "K1", "+");
//     EventLine eu = EuVatTemplate(db, 2024);   // created when missing
//     VoucherTotals v = PostedVoucherTotals(1270, 1000, 1.0);

#include "masterdata/events/economicevents.h"

#include <QList>
#include <QString>

class TUniSQLDatabase;

namespace wz {

// Lines may link vouchers for cash, bank, general-journal, opening and
// netting kinds, and for an invoice only when it is a credit note.
bool LinkedVouchersAllowed(const QString &kind, bool creditNote);

inline constexpr int kTemplateLinesProposed = 15;

struct PostingTemplate {
    QString journalAccount; // the first line's debit for "+", else its credit
    QList<EventLine> lines; // at most kTemplateLinesProposed
};

// The "_Tétel" rows owned by the journal or by the journal with the
// receipt/payment character, together in SORSZAM order. Without a
// direction the two owners are one, so each line comes once.
PostingTemplate JournalPostingTemplate(TUniSQLDatabase &db, int year, const QString &journal,
                                       const QString &direction);

// The year's "EUAFA" line; a year without it gets the standard one stored
// (the line and its event row) and returned.
EventLine EuVatTemplate(TUniSQLDatabase &db, int year);

// The header's totals from the posting screen: the currency amounts as
// they are, the forint amounts times the rate to whole forints, half to even.
struct VoucherTotals {
    double DEV1 = 0, DEV2 = 0, DEV3 = 0;
    double FT1 = 0, FT2 = 0, FT3 = 0;
};
VoucherTotals PostedVoucherTotals(double gross, double net, double rate);

} // namespace wz
