#include "listings/invoicelists/openitems.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "masterdata/listings/listframe.h"

#include <QDir>
#include <QFile>

namespace wz {

namespace {

// The customer-account amounts of a line: the debit as TARTOZIK, the credit
// as KOVETEL.
const QString kOpenItemAmounts = QStringLiteral(
    "LEFT(IF(T.KONT1 LIKE '31%', T.KONT1, T.KONT2), 1) AS FKSZ, %1.EV, %1.TIPUS, %1.BIZSZAM, "
    "%1.PENZNEM, IF(T.KONT1 LIKE '31%', T.DEV, 0) AS TARTOZIK, "
    "IF(T.KONT2 LIKE '31%', T.DEV, 0) AS KOVETEL");
const QString kOpenItemLines = QStringLiteral(
    " (T.HIBAJEL<>'S' OR T.HIBAJEL IS NULL) AND (T.KONT1 LIKE '31%' OR T.KONT2 LIKE '31%') "
    "AND T.PAZON>=':PTOL' AND T.PAZON<=':PIG'");

} // namespace

void OpenOpenItemList(TUniSQLQuery &q, TUniSQLDatabase &company,
                      const OpenItemListRequest &request)
{
    const QList<SqlParam> params{{QStringLiteral("PEVTOL"), QString::number(request.yearFrom)},
                                 {QStringLiteral("PEVIG"), QString::number(request.yearTo)},
                                 {QStringLiteral("PHATAR"), FormatSqlDate(request.dueLimit)},
                                 {QStringLiteral("PTOL"), request.partner},
                                 {QStringLiteral("PIG"), request.partner.isEmpty()
                                                             ? QStringLiteral("zzzzzzzzz")
                                                             : request.partner}};
    // Unlinked lines of invoices and openings under their own voucher.
    const QString ownLines =
        QStringLiteral("SELECT T.PAZON, ") + kOpenItemAmounts.arg(QStringLiteral("F")) +
        QStringLiteral(" FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND "
                       "F.BIZSZAM=T.BIZSZAM WHERE F.EV BETWEEN :PEVTOL AND :PEVIG AND "
                       "F.JELLEG IN ('KI','BE','NY','KJ') AND F.DATUM3<=:PHATAR AND "
                       "NOT (T.KAPCSBIZ_BSZ>'0') AND") +
        kOpenItemLines;
    // Linked lines under the voucher they settle.
    const QString linkedLines =
        QStringLiteral("SELECT T.PAZON, ") + kOpenItemAmounts.arg(QStringLiteral("L")) +
        QStringLiteral(" FROM BIZTET T JOIN BIZFEJ L ON L.EV=T.KAPCSBIZ_EV AND "
                       "L.TIPUS=T.KAPCSBIZ_TIP AND L.BIZSZAM=T.KAPCSBIZ_BSZ WHERE T.EV "
                       "BETWEEN :PEVTOL AND :PEVIG AND T.KAPCSBIZ_EV>=:PEVTOL AND "
                       "L.DATUM3<=:PHATAR AND T.KAPCSBIZ_BSZ>'0' AND") +
        kOpenItemLines;
    // The open vouchers are summed first; only they meet their header and
    // partner.
    SqlOpen(q, company,
            QStringLiteral(
                "SELECT W.PAZON, W.FKSZ, W.EV, W.TIPUS, W.BIZSZAM, W.PENZNEM, F.EBIZSZAM, "
                "DATE_FORMAT(F.DATUM1, '%Y.%m.%d') AS DATUM1, "
                "DATE_FORMAT(F.DATUM3, '%Y.%m.%d') AS DATUM3, P.PNEV1, P.IRSZ, P.VAROS, P.CIM, "
                "W.TARTOZIK, W.KOVETEL, W.NYITOTT FROM (SELECT U.PAZON, U.FKSZ, U.EV, U.TIPUS, "
                "U.BIZSZAM, U.PENZNEM, SUM(U.TARTOZIK) AS TARTOZIK, SUM(U.KOVETEL) AS KOVETEL, "
                "SUM(U.TARTOZIK)-SUM(U.KOVETEL) AS NYITOTT FROM (") +
                ownLines + QStringLiteral(" UNION ALL ") + linkedLines +
                QStringLiteral(") U GROUP BY U.PAZON, U.FKSZ, U.EV, U.TIPUS, U.BIZSZAM, U.PENZNEM "
                               "HAVING SUM(U.TARTOZIK)>SUM(U.KOVETEL)) W LEFT JOIN BIZFEJ F ON "
                               "F.EV=W.EV AND F.TIPUS=W.TIPUS AND F.BIZSZAM=W.BIZSZAM LEFT JOIN "
                               "PARTNER P ON P.PAZON=W.PAZON "
                               "ORDER BY W.PAZON, W.FKSZ, W.EV, W.TIPUS, W.BIZSZAM"),
            params);
}

bool WriteOpenItemList(TUniSQLDatabase &company, const OpenItemListRequest &request,
                       const ListingTarget &target, bool startPrinter)
{
    TUniSQLQuery q;
    OpenOpenItemList(q, company, request);
    if (q.IsEmpty())
        return false;
    FieldDisplays(q).SetCurrency(QStringLiteral("NYITOTT"));

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("Nyitott_lista"), QStringLiteral("Kintlévőség lista"), &source);
    TWHeader *h = r.Header(QStringLiteral("KINTLÉVŐSÉGEK"), 86 + kListLine, false);
    r.Field(h, QStringLiteral("EVEK"), 4, 44, 120);
    r.Label(h, QStringLiteral("Amik esedékessége nem későbbi, mint "), 130, 44, 230);
    r.Field(h, QStringLiteral("HATAR"), 362, 44, 80);
    // The partner's address goes on a line of its own under the name: in a
    // column beside the voucher a long street ran over the voucher's year.
    struct Cell {
        ReportColumn column;
        int line; // 0 or 1: the line of the caption and of the detail item
    };
    const Cell cells[] = {
        {{"Kód", "PAZON", 4, 40}, 0},        {{"Partner név", "PNEV1", 46, 200}, 0},
        {{"Irsz.", "IRSZ", 46, 30}, 1},      {{"Település", "VAROS", 78, 120}, 1},
        {{"Cím", "CIM", 200, 330}, 1},       {{"Bizonylat", "EV", 250, 24}, 0},
        {{"", "TIPUS", 276, 16}, 0},         {{"", "BIZSZAM", 294, 48}, 0},
        {{"Kelte", "DATUM1", 346, 56}, 0},   {{"Esedékes", "DATUM3", 404, 56}, 0},
        {{"Összeg", "NYITOTT", 462, 70}, 0}, {{"", "PENZNEM", 534, 20}, 0}};
    TWDetail *detail = r.Detail(2 * kListLine + 2);
    for (const Cell &c : cells) {
        const int shift = c.line * kListLine;
        if (*c.column.caption)
            r.Label(h, QString::fromUtf8(c.column.caption), c.column.left, 66 + shift,
                    c.column.width);
        r.Field(detail, QString::fromLatin1(c.column.field), c.column.left, 1 + shift,
                c.column.width, true);
    }
    r.Set(QStringLiteral("CEGNEV"), QString());
    r.Set(QStringLiteral("EVEK"),
          request.yearFrom == request.yearTo
              ? QString::number(request.yearFrom) + QStringLiteral(". év")
              : QStringLiteral("%1 - %2 év").arg(request.yearFrom).arg(request.yearTo));
    r.Set(QStringLiteral("HATAR"), DateDisplayText(request.dueLimit));
    // A template the company has shaped is kept: only its field list is new.
    r.Write(target, false,
            QFile::exists(target.programDir + QStringLiteral("sema/alap/Nyitott_lista.frm")));
    if (startPrinter)
        RunReportPrinter(target.privateDir + QStringLiteral("Nyitott_lista.xml"),
                         CompanyFolder(target.programDir, target.companyAlias),
                         target.programDir + QStringLiteral("sema/alap/"));
    return true;
}

} // namespace wz
