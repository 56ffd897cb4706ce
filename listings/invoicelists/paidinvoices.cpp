#include "listings/invoicelists/paidinvoices.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/datetext.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

namespace wz {

void WritePaidInvoiceList(TUniSQLDatabase &company, const PaidInvoiceListRequest &request,
                          const ListingTarget &target, bool startPrinter)
{
    const TWorkTable settlementTable(company, QStringLiteral("wfizetett"), request.workstationKey);
    const TWorkTable invoiceTable(company, QStringLiteral("wfizetett2"), request.workstationKey);
    const QString settlements = settlementTable.Sql();
    const QString invoices = invoiceTable.Sql();
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(request.year)},
                                 {QStringLiteral("PHOTOL"), QString::number(request.firstMonth)},
                                 {QStringLiteral("PHOIG"), QString::number(request.lastMonth)},
                                 {QStringLiteral("PNAP"), QString::number(request.days)},
                                 {QStringLiteral("PMA"), FormatSqlDate(request.today)},
                                 {QStringLiteral("PPARTNER"), request.partner}};
    SqlExec(company,
            QStringLiteral("CREATE TABLE ") + settlements +
                QStringLiteral(" (ev int(11), tipus char(2), bizszam char(10), ft1 numeric(14,2), "
                               "ft2 numeric(14,2), datum2 date, datum3 date, kev int(11), "
                               "ktipus char(2), kbizszam char(10), kft numeric(14,2), kdatum date, "
                               "kevtipbsz char(20), INDEX (ev, tipus, bizszam, kdatum))"));
    // Settling lines credit a customer account; a debit there is a reversed
    // posting, left out when asked.
    const QString side = request.skipReversed
                             ? QStringLiteral("T.KONT2 LIKE '31%'")
                             : QStringLiteral("(T.KONT2 LIKE '31%' OR T.KONT1 LIKE '31%')");
    SqlExec(company,
            QStringLiteral("INSERT INTO ") + settlements +
                QStringLiteral(
                    " SELECT F.EV, F.TIPUS, F.BIZSZAM, F.FT1, F.FT2, F.DATUM2, F.DATUM3, T.EV, "
                    "T.TIPUS, T.BIZSZAM, T.FT, :PMA, CONCAT(T.EV, ' ', T.TIPUS, ' ', T.BIZSZAM) "
                    "FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.KAPCSBIZ_EV AND F.TIPUS=T.KAPCSBIZ_TIP "
                    "AND F.BIZSZAM=T.KAPCSBIZ_BSZ WHERE F.EV=:PEV AND F.HO BETWEEN :PHOTOL AND "
                    ":PHOIG AND F.ALL1<>'S' AND F.FT4>=F.FT3-3 AND (T.HIBAJEL<>'S' OR T.HIBAJEL "
                    "IS NULL) AND ") +
                side,
            params);
    SqlExec(company, QStringLiteral("UPDATE ") + settlements +
                         QStringLiteral(" W JOIN BIZFEJ K ON K.EV=W.kev AND K.TIPUS=W.ktipus AND "
                                        "K.BIZSZAM=W.kbizszam SET W.kdatum=K.DATUM2"));
    SqlExec(company,
            QStringLiteral("CREATE TABLE ") + invoices +
                QStringLiteral(" (ev int(11), tipus char(2), bizszam char(10), ft1 numeric(14,2), "
                               "ft2 numeric(14,2), datum2 date, MAXKDATUM date, "
                               "SUMKFT numeric(14,2), pazon char(8))"));
    SqlExec(company,
            QStringLiteral("INSERT INTO ") + invoices +
                QStringLiteral(" SELECT ev, tipus, bizszam, ft1, ft2, datum2, MAX(kdatum), "
                               "SUM(kft), '' FROM ") +
                settlements +
                QStringLiteral(" WHERE kdatum<=DATE_ADD(datum2, INTERVAL :PNAP DAY) GROUP BY ev, "
                               "tipus, bizszam, ft1, ft2, datum2 HAVING SUM(kft)>=ft2-3"),
            params);
    SqlExec(company,
            QStringLiteral("UPDATE ") + invoices +
                QStringLiteral(" W SET W.pazon=COALESCE((SELECT MIN(T.PAZON) FROM BIZTET T "
                               "WHERE T.EV=W.ev AND T.TIPUS=W.tipus AND "
                               "T.BIZSZAM=W.bizszam AND T.PAZON<>''), '')"));

    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT W.pazon AS PAZON, P.PNEV1, W.ev AS EV, W.tipus AS TIPUS, "
                           "W.bizszam AS BIZSZAM, F.FT1, F.FT2-F.FT1 AS AFA, F.FT2, "
                           "DATE_FORMAT(F.DATUM2, '%Y.%m.%d') AS DATUM2, "
                           "DATE_FORMAT(F.DATUM3, '%Y.%m.%d') AS DATUM3, "
                           "DATE_FORMAT(W.MAXKDATUM, '%Y.%m.%d') AS MAXKDATUM, (SELECT "
                           "MAX(S.kevtipbsz) FROM ") +
                settlements +
                QStringLiteral(" S WHERE S.ev=W.ev AND S.tipus=W.tipus AND S.bizszam=W.bizszam "
                               "AND S.kdatum=W.MAXKDATUM) AS KIEGY FROM ") +
                invoices +
                QStringLiteral(" W JOIN PARTNER P ON P.PAZON=W.pazon JOIN BIZFEJ F ON F.EV=W.ev "
                               "AND F.TIPUS=W.tipus AND F.BIZSZAM=W.bizszam WHERE "
                               "(':PPARTNER'='' OR W.pazon=':PPARTNER') "
                               "ORDER BY W.pazon, W.ev, W.tipus, W.bizszam"),
            params);
    for (const char *field : {"FT1", "AFA", "FT2"})
        FieldDisplays(q).SetCurrency(QString::fromLatin1(field));

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("Fizetett"), QStringLiteral("Kifizetett számlák lista"), &source);
    TWHeader *h = r.Header(QString(), 104, false, QStringLiteral(". oldal"));
    r.Field(h, QStringLiteral("NAPOK"), 180, 22, 30);
    r.Label(h, QStringLiteral("napon belüli kiegyenlítések"), 212, 22, 220);
    r.Label(h, QStringLiteral("Év:"), 4, 44, 24);
    r.Field(h, QStringLiteral("KONYVEV"), 30, 44, 40);
    r.Label(h, QStringLiteral("Hó:"), 80, 44, 24);
    r.Field(h, QStringLiteral("HOTOL"), 106, 44, 20);
    r.Label(h, QStringLiteral("-tól"), 128, 44, 26);
    r.Field(h, QStringLiteral("HOIG"), 156, 44, 20);
    r.Label(h, QStringLiteral("-ig"), 178, 44, 20);
    r.Field(h, QStringLiteral("MAI"), 440, 44, 90);
    r.Field(h, QStringLiteral("FORDKONT"), 220, 44, 200);
    r.Label(h, QStringLiteral("S Z Á M L A"), 150, 66, 150);
    r.Label(h, QStringLiteral("K I E G Y E N L Í T É S"), 470, 66, 146);
    const ReportColumn columns[] = {{"Napló", "TIPUS", 4, 30},
                                    {"Számla", "BIZSZAM", 36, 60},
                                    {"Kelte", "DATUM2", 98, 62},
                                    {"Esedékessége", "DATUM3", 162, 70},
                                    {"Nettó", "FT1", 234, 76},
                                    {"ÁFA", "AFA", 312, 70},
                                    {"Bruttó", "FT2", 384, 80},
                                    {"Dátuma", "MAXKDATUM", 466, 62},
                                    {"Kiegyenlítő bizonylat", "KIEGY", 530, 86}};
    r.Captions(h, columns, 84);

    auto *partners = new TWGroup(r.main);
    partners->setObjectName(QStringLiteral("Partner"));
    partners->Datasource = &source;
    partners->DataField = QStringLiteral("PAZON");
    auto *partnerHeader = new TWHeader(partners);
    partnerHeader->setObjectName(QStringLiteral("PartnerFej"));
    partnerHeader->RepeatNewpage = false;
    partnerHeader->resize(kListWidth, kListLine + 4);
    r.Field(partnerHeader, QStringLiteral("PAZON"), 4, 2, 70, true);
    r.Field(partnerHeader, QStringLiteral("PNEV1"), 76, 2, 300, true);
    r.ColumnFields(r.Detail(kListLine + 2, partners), columns, true);
    TWFooter *footer = r.Footer(kListLine + 8, partners);
    r.Label(footer, QStringLiteral("Partner összesen:"), 98, 4, 130);
    r.ColumnSums(footer, std::span(columns).subspan(4, 3), QStringLiteral("P"));

    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(company, request.year));
    r.Set(QStringLiteral("NAPOK"), QString::number(request.days));
    r.Set(QStringLiteral("KONYVEV"), QString::number(request.year));
    r.Set(QStringLiteral("HOTOL"), QString::number(request.firstMonth));
    r.Set(QStringLiteral("HOIG"), QString::number(request.lastMonth));
    r.Set(QStringLiteral("MAI"), DateDisplayText(request.today));
    r.Set(QStringLiteral("FORDKONT"),
          request.skipReversed ? QStringLiteral("Fordított kontirozást kihagyni!") : QString());
    r.Write(target, startPrinter);
}

} // namespace wz
