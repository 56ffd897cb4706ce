#pragma once
// The agricultural compensation listing: the gross amounts of the VAT lines
// of type MG at 7 % and 12 %, per partner ("MGPossz") or per voucher ("MGk"),
// for one year and a range of posting months. A line counts under the
// partner of its voucher's first posting line.

#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QString>

class TUniSQLDatabase;

namespace wz {

struct CompensationRequest {
    int year = 0;
    int firstMonth = 0;
    int lastMonth = 14;
    bool summary = true;
    bool onePartner = false;
    QString partner; // as shown (NNNNNN-NN); empty matches lines without partner
    QDate madeOn;    // "Készült:"
    QDate boardDate; // "Tabló Kelte:"
};

// The partner pattern of the request: "%" for every partner, else the stored code.
QString CompensationPartnerPattern(const CompensationRequest &request);
// "Kitöltött sorok száma:": the listed lines of both rates.
int CompensationRowCount(TUniSQLDatabase &company, const CompensationRequest &request);
// Writes "MGPossz" or "MGk"; returns the report name.
QString WriteCompensationList(TUniSQLDatabase &company, const CompensationRequest &request,
                              const ListingTarget &target);

} // namespace wz
