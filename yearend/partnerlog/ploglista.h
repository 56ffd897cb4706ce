#pragma once
// The partner change log of a period as a list: who changed which partner
// when ("UPDATED" and "INS" rows of PARTLOG; the before-images "ORIG" are
// not listed, nor the rows of deleted partners), written under the report
// name "BankTetelek".

#include "masterdata/listings/masterdatalists.h"

#include <QDate>

class TUniSQLDatabase;

namespace wz {

struct PartnerLogListRequest {
    QDate from;
    QDate to;
    QDate listDate;
};

inline const QString kPartnerLogReportName = QStringLiteral("BankTetelek");

void WritePartnerLogList(TUniSQLDatabase &company, const PartnerLogListRequest &request,
                         const ListingTarget &target);

} // namespace wz
