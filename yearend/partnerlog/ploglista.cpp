#include "yearend/partnerlog/ploglista.h"

#include "core/dbcontrols/datasource.h"
#include "core/report/wreport.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

namespace wz {

void WritePartnerLogList(TUniSQLDatabase &company, const PartnerLogListRequest &request,
                         const ListingTarget &target)
{
    const QString dateText = QStringLiteral("yyyy.MM.dd");
    // A company whose partners were never logged has an empty log.
    const bool logged = TableExists(company, QStringLiteral("PARTLOG"));
    TUniSQLQuery q;
    // The stamps are texts beginning with the date: the day after the last
    // one bounds the range, so its changes up to 23:59 are in.
    const QString listed = QStringLiteral(
        "SELECT L.`TIME` AS `TIME`, L.`USER` AS `USER`, L.STATUS AS STATUS, L.PAZON AS PAZON,"
        " P.PNEV1 AS PNEV1 FROM PARTLOG L JOIN PARTNER P ON P.PAZON=L.PAZON"
        " WHERE L.STATUS<>'ORIG' AND L.`TIME`>=':PTOL' AND L.`TIME`<':PIG' ORDER BY L.`TIME`");
    const QString empty = QStringLiteral("SELECT '' AS `TIME`, '' AS `USER`, '' AS STATUS, PAZON,"
                                         " PNEV1 FROM PARTNER WHERE 1=0");
    SqlOpen(q, company, logged ? listed : empty,
            {{QStringLiteral("PTOL"), request.from.toString(dateText)},
             {QStringLiteral("PIG"), request.to.addDays(1).toString(dateText)}});
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(kPartnerLogReportName, QStringLiteral("Partner változás napló"), &source);
    TWHeader *h = r.Header(QStringLiteral("PARTNER VÁLTOZÁS NAPLÓ"), 84, true,
                           QStringLiteral(".Oldal"));
    r.Label(h, QStringLiteral("Időszak:"), 4, 44, 60);
    r.Field(h, QStringLiteral("IDOSZAK"), 66, 44, 200);
    const ReportColumn columns[] = {{"Időpont", "TIME", 4, 110},
                                    {"Felhasználó", "USER", 116, 80},
                                    {"Müvelet", "STATUS", 198, 70},
                                    {"Partner", "PAZON", 270, 70},
                                    {"", "PNEV1", 342, 270}};
    r.Captions(h, columns, 64);
    TWDetail *d = r.Detail(kListLine + 2);
    r.ColumnFields(d, columns, true);
    r.Set(QStringLiteral("CEGNEV"),
          TrialBalanceCompanyName(company, request.from.year()));
    r.Set(QStringLiteral("TABLOKELTE"), request.listDate.toString(dateText));
    r.Set(QStringLiteral("IDOSZAK"), request.from.toString(dateText) + QStringLiteral(" - ") +
                                         request.to.toString(dateText));
    r.Write(target, false);
}

} // namespace wz
