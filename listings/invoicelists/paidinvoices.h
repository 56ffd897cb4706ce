#pragma once
// "Fizetett": the invoices of a year paid within a number of days of their
// date, per partner, with the date of the last settlement and the settling
// voucher. A shortfall of up to 3 forints counts as paid.

#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QString>

class TUniSQLDatabase;
class TUniSQLQuery;

namespace wz {

struct PaidInvoiceListRequest {
    int year = 0;
    int firstMonth = 0;
    int lastMonth = 14;
    QString partner; // stored form (8 characters); empty: every partner
    int days = 1;
    bool skipReversed = false; // "Fordított kontirozást kihagyni"
    QDate today;               // the list date
    QString workstationKey;    // kept for the form; the list needs no work table
};

// Opens the list's rows on `q`: PAZON, PNEV1, EV, TIPUS, BIZSZAM, FT1, AFA, FT2,
// DATUM2, DATUM3, MAXKDATUM, KIEGY in partner and invoice order.
void OpenPaidInvoiceList(TUniSQLQuery &q, TUniSQLDatabase &company,
                         const PaidInvoiceListRequest &request);

void WritePaidInvoiceList(TUniSQLDatabase &company, const PaidInvoiceListRequest &request,
                          const ListingTarget &target, bool startPrinter = true);

} // namespace wz
