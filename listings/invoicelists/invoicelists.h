#pragma once
// The invoice list of a journal ("Szamla"), the voucher list per journal
// ("Bizlisnaplo") and the debit and credit turnover per journal
// ("NaploForg"). Each run writes its template and data file and, when asked,
// starts the report printer on them.

#include "listings/journallists/journallists.h"
#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TUniSQLDatabase;

namespace wz {

struct InvoiceListRequest {
    int year = 0;
    int firstMonth = 0;
    int lastMonth = 14;
    QString journal;
    QDate dateFrom; // the voucher date's range
    QDate dateTo;
};
void WriteInvoiceList(TUniSQLDatabase &company, const InvoiceListRequest &request,
                      const ListingTarget &target, bool startPrinter = true);

// "MIND": every journal of the year.
inline const QString kAllJournals = QStringLiteral("MIND");

struct JournalVoucherListRequest {
    int year = 0;
    int firstMonth = 0;
    int lastMonth = 14;
    QString journal = kAllJournals;
    QDate listDate;
    QString workstationKey; // names the work table
};
void WriteJournalVoucherList(TUniSQLDatabase &company, const JournalVoucherListRequest &request,
                             const ListingTarget &target, bool startPrinter = true);
// "MIND" and the distinct journal codes of the year's vouchers, in code order.
QStringList JournalChoices(TUniSQLDatabase &company, int year);

using JournalTurnoverRequest = PeriodListRequest;
void WriteJournalTurnover(TUniSQLDatabase &company, const JournalTurnoverRequest &request,
                          const ListingTarget &target, bool startPrinter = true);

} // namespace wz
