#pragma once
// The journal list "Naplo" (the posting lines of one journal in a year, with
// the debit and credit turnover) and the voucher list "Bizlis" (every voucher
// header of a month range and their count). Each run writes its template and
// data file and, when asked, starts the report printer on them.

#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QString>

class TUniSQLDatabase;

namespace wz {

struct JournalPostingListRequest {
    int year = 0;
    int firstMonth = 0;
    int lastMonth = 14;
    QString journal;
    QDate dateFrom; // the voucher date's range
    QDate dateTo;
    QDate listDate; // "Tabló kelte:"
};

// A list over a year's month range dated with its list date.
struct PeriodListRequest {
    int year = 0;
    int firstMonth = 0;
    int lastMonth = 14;
    QDate listDate;
};
using VoucherListRequest = PeriodListRequest;

void WriteJournalPostingList(TUniSQLDatabase &company, const JournalPostingListRequest &request,
                             const ListingTarget &target, bool startPrinter = true);
void WriteVoucherList(TUniSQLDatabase &company, const VoucherListRequest &request,
                      const ListingTarget &target, bool startPrinter = true);

} // namespace wz
