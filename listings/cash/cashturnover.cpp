#include "listings/cash/cashturnover.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"
#include "masterdata/partners/partners.h"

namespace wz {

namespace {

const QString kCashTurnoverSums = QStringLiteral(
    "SELECT T.PAZON, P.PNEV1, DATE_FORMAT(F.DATUM2, '%Y.%m.%d') AS DATUM2, T.IRANY,"
    " SUM(T.FT) AS SUMHUF FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS"
    " AND F.BIZSZAM=T.BIZSZAM LEFT JOIN PARTNER P ON P.PAZON=T.PAZON WHERE T.EV=:PEV"
    " AND F.JELLEG='PT' AND (T.KONT1 LIKE '38%' OR T.KONT2 LIKE '38%')"
    " AND COALESCE(T.HIBAJEL,'')<>'S' GROUP BY F.DATUM2, T.IRANY, T.PAZON, P.PNEV1"
    " HAVING SUM(T.FT)>=:PLIMIT ORDER BY SUMHUF, F.DATUM2 DESC");

const QString kCashTurnoverLines = QStringLiteral(
    "SELECT T.TIPUS, T.BIZSZAM, T.PAZON, T.FT, DATE_FORMAT(F.DATUM2, '%Y.%m.%d') AS DATUM2,"
    " T.IRANY, P.PNEV1, T.KONT1, T.KONT2 FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV"
    " AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM LEFT JOIN PARTNER P ON P.PAZON=T.PAZON"
    " WHERE T.PAZON=':PPAZON' AND F.JELLEG='PT' AND F.DATUM2 BETWEEN :PTOL AND :PIG"
    " AND COALESCE(T.HIBAJEL,'')<>'S' ORDER BY T.TIPUS, T.BIZSZAM, T.FT DESC");

} // namespace

QString WriteCashTurnover(TUniSQLDatabase &company, const CashTurnoverRequest &request,
                          const ListingTarget &target, bool startPrinter)
{
    TUniSQLQuery q;
    const QString company1 = TrialBalanceCompanyName(company, request.year);
    TDataSource source;
    if (!request.itemised) {
        SqlOpen(q, company, kCashTurnoverSums,
                {{QStringLiteral("PEV"), QString::number(request.year)},
                 {QStringLiteral("PLIMIT"), QString::number(request.limit, 'f', 2)}});
        FieldDisplays(q).SetCurrency(QStringLiteral("SUMHUF"));
        source.SetDataSet(&q);
        ListFrame r(QStringLiteral("KpForgalom"), QStringLiteral("KP Forgalom"), &source);
        TWHeader *h = r.Header(QStringLiteral("KP Forgalom"), 86, false, QStringLiteral(".Oldal"));
        r.Field(h, QStringLiteral("WFKelte1"), 480, 22, 100);
        r.Field(h, QStringLiteral("WField5"), 4, 44, 300);
        const ReportColumn columns[] = {{"Összeg HUF", "SUMHUF", 4, 110},
                                        {"Bizonylat kelte", "DATUM2", 120, 96},
                                        {"Irány", "IRANY", 220, 46},
                                        {"Partner kód", "PAZON", 270, 86},
                                        {"Partner neve", "PNEV1", 360, 250}};
        r.Captions(h, columns, 66);
        auto *partners = new TWGroup(r.main);
        partners->setObjectName(QStringLiteral("WGroup3"));
        partners->Datasource = &source;
        partners->DataField = QStringLiteral("PAZON");
        r.ColumnFields(r.Detail(kListLine + 2, partners), columns, true);
        r.Set(QStringLiteral("CEGNEV"), company1);
        r.Set(QStringLiteral("WFKelte1"), DateDisplayText(request.listDate));
        r.Set(QStringLiteral("WField5"),
              QString::number(request.year) + QStringLiteral(" Össeg >= ") + request.limitText);
        r.Write(target, startPrinter);
        return QStringLiteral("KpForgalom");
    }
    SqlOpen(q, company, kCashTurnoverLines,
            {{QStringLiteral("PPAZON"), request.partner},
             {QStringLiteral("PTOL"), FormatSqlDate(request.from)},
             {QStringLiteral("PIG"), FormatSqlDate(request.to)}});
    FieldDisplays(q).SetCurrency(QStringLiteral("FT"));
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("KpNapiForg"), QStringLiteral("KP napi forgalom"), &source);
    TWHeader *h = r.Header(QStringLiteral("KP napi forgalom"), 86, false, QStringLiteral(".Oldal"));
    r.Field(h, QStringLiteral("WFKelte2"), 480, 22, 100);
    r.Label(h, QStringLiteral("Időszak:"), 4, 44, 60);
    r.Field(h, QStringLiteral("WFdatum1"), 66, 44, 80);
    r.Label(h, QStringLiteral(" - "), 148, 44, 20);
    r.Field(h, QStringLiteral("WFDatum2"), 170, 44, 80);
    r.Field(h, QStringLiteral("WField6"), 260, 44, 300);
    const ReportColumn columns[] = {{"Biz.szám", "BIZSZAM", 4, 84},    {"Dátum", "DATUM2", 90, 78},
                                    {"Összeg HUF", "FT", 170, 106},    {"Napló", "TIPUS", 280, 36},
                                    {"Partner kód", "PAZON", 320, 76}, {"IRANY", "IRANY", 400, 46},
                                    {"Kont1", "KONT1", 450, 76},       {"Kont2", "KONT2", 530, 76}};
    r.Captions(h, columns, 66);
    r.ColumnFields(r.Detail(kListLine + 2), columns, true);
    r.Set(QStringLiteral("CEGNEV"), company1);
    r.Set(QStringLiteral("WFKelte2"), DateDisplayText(request.listDate));
    r.Set(QStringLiteral("WFdatum1"), DateDisplayText(request.from));
    r.Set(QStringLiteral("WFDatum2"), DateDisplayText(request.to));
    r.Set(QStringLiteral("WField6"), PartnerNameOf(company, request.partner));
    r.Write(target, startPrinter);
    return QStringLiteral("KpNapiForg");
}

} // namespace wz
