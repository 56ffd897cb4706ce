#pragma once
// "Nyitott_lista": the open customer items of a range of years, per partner
// and voucher, whose due date is not later than a limit.

#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QString>

class TUniSQLDatabase;
class TUniSQLQuery;

namespace wz {

struct OpenItemListRequest {
    int yearFrom = 0;
    int yearTo = 0;
    QString partner; // stored form (8 characters); empty: every partner
    QDate dueLimit;  // "Csak amik esedékessége nem későbbi mint"
    QString workstationKey; // kept for the form; the list needs no work table
};

// False when nothing is open: no file is written.
// Opens the list's rows on `q`: PAZON, FKSZ, EV, TIPUS, BIZSZAM, PENZNEM,
// EBIZSZAM, DATUM1, DATUM3, PNEV1, IRSZ, VAROS, CIM, TARTOZIK, KOVETEL,
// NYITOTT, one per open voucher, in partner and voucher order.
void OpenOpenItemList(TUniSQLQuery &q, TUniSQLDatabase &company,
                      const OpenItemListRequest &request);

bool WriteOpenItemList(TUniSQLDatabase &company, const OpenItemListRequest &request,
                       const ListingTarget &target, bool startPrinter = true);

} // namespace wz
