#include "listings/journallists/journallists.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

namespace wz {

namespace {

// The restriction shared by the journal list and its two totals.
const QString kJournalLinesFrom = QStringLiteral(
    " FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM"
    " JOIN BIZTIP N ON N.EV=T.EV AND N.AZON=T.TIPUS"
    " LEFT JOIN PARTNER P ON P.PAZON=T.PAZON"
    " WHERE T.EV=:PEV AND F.HO BETWEEN :PHOTOL AND :PHOIG AND T.TIPUS=':PNAPLO'"
    " AND F.DATUM2 BETWEEN :PDATTOL AND :PDATIG AND (T.HIBAJEL<>'S' OR T.HIBAJEL IS NULL)");

} // namespace

void WriteJournalPostingList(TUniSQLDatabase &company, const JournalPostingListRequest &request,
                             const ListingTarget &target, bool startPrinter)
{
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(request.year)},
                                 {QStringLiteral("PHOTOL"), QString::number(request.firstMonth)},
                                 {QStringLiteral("PHOIG"), QString::number(request.lastMonth)},
                                 {QStringLiteral("PNAPLO"), request.journal},
                                 {QStringLiteral("PDATTOL"), FormatSqlDate(request.dateFrom)},
                                 {QStringLiteral("PDATIG"), FormatSqlDate(request.dateTo)}};
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral(
                "SELECT F.HO, IF(TRIM(T.KONT4)<>'', CONCAT('20', TRIM(T.KONT4)), "
                "DATE_FORMAT(F.DATUM2, '%Y.%m.%d')) AS DATUM2, T.BIZSZAM, F.EBIZSZAM, T.SZOVEG, "
                "P.PNEV1, T.FT, T.KONT1, T.KONT2, T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ, "
                "N.NEV, T.EV, T.TIPUS") +
                kJournalLinesFrom + QStringLiteral(" ORDER BY F.DATUM2, T.BIZSZAM, T.SORSZAM"),
            params);
    FieldDisplays(q).SetCurrency(QStringLiteral("FT"));
    const double debit =
        SqlValue(company,
                 QStringLiteral("SELECT COALESCE(SUM(T.FT),0)") + kJournalLinesFrom +
                     QStringLiteral(" AND T.KONT1<>'' AND T.KONT1 IS NOT NULL"),
                 params)
            .value_or(QString())
            .toDouble();
    const double credit =
        SqlValue(company,
                 QStringLiteral("SELECT COALESCE(SUM(T.FT),0)") + kJournalLinesFrom +
                     QStringLiteral(" AND T.KONT2<>'' AND T.KONT2 IS NOT NULL"),
                 params)
            .value_or(QString())
            .toDouble();
    const QString journalName =
        SqlValue(company, QStringLiteral("SELECT NEV FROM BIZTIP WHERE EV=:PEV AND AZON=':PNAPLO'"),
                 params)
            .value_or(QString())
            .trimmed();

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("Naplo"), QStringLiteral("Napló lista"), &source);
    TWHeader *h = r.Header(QStringLiteral("NAPLÓ LISTA"), 104);
    r.Field(h, QStringLiteral("NAPLOJEL"), 4, 44, 30);
    r.Field(h, QStringLiteral("NAPLONEV"), 36, 44, 300);
    r.Label(h, QStringLiteral("Könyvelési év:"), 4, 62, 90);
    r.Field(h, QStringLiteral("KONYVEV"), 96, 62, 40);
    r.Label(h, QStringLiteral("hó"), 140, 62, 20);
    r.Field(h, QStringLiteral("HOTOL"), 162, 62, 20);
    r.Label(h, QStringLiteral("-tól"), 184, 62, 26);
    r.Field(h, QStringLiteral("HOIG"), 212, 62, 20);
    r.Label(h, QStringLiteral("-ig   Bizkelte:"), 234, 62, 90);
    r.Field(h, QStringLiteral("DATTOL"), 326, 62, 70);
    r.Label(h, QStringLiteral("-tól"), 398, 62, 26);
    r.Field(h, QStringLiteral("DATIG"), 426, 62, 70);
    r.Label(h, QStringLiteral("-ig"), 498, 62, 20);
    struct Column {
        const char *caption;
        int left;
        int width;
    };
    const Column captions[] = {
        {"Hó", 4, 20},          {"Biz.kelte", 26, 62},    {"Biz.szam", 90, 60},
        {"EBiz.szam", 152, 70}, {"Megjegyzés", 224, 110}, {"Összeg", 336, 70},
        {"Tart.", 408, 50},     {"Köv.", 460, 50},        {"KapcsBiz.", 512, 50},
        {"Partner", 564, 52}};
    for (const Column &c : captions)
        r.Label(h, QString::fromUtf8(c.caption), c.left, 84, c.width);

    TWDetail *detail = r.Detail(2 * kListLine + 2);
    const Column items[] = {{"HO", 4, 20},
                            {"DATUM2", 26, 62},
                            {"BIZSZAM", 90, 60},
                            {"EBIZSZAM", 152, 70},
                            {"SZOVEG", 224, 110},
                            {"FT", 336, 70},
                            {"KONT1", 408, 50},
                            {"KONT2", 460, 50},
                            {"KAPCSBIZ_EV", 512, 34},
                            {"KAPCSBIZ_TIP", 548, 16},
                            {"PNEV1", 564, 52}};
    for (const Column &c : items)
        r.Field(detail, QString::fromLatin1(c.caption), c.left, 1, c.width, true);
    r.Field(detail, QStringLiteral("KAPCSBIZ_BSZ"), 512, kListLine + 1, 60, true);

    TWFooter *footer = r.Footer();
    r.Label(footer, QStringLiteral("Forgalom összesen"), 4, 4, 120);
    r.Label(footer, QStringLiteral("Tartozik:"), 200, 4, 60);
    r.Field(footer, QStringLiteral("SUMT"), 262, 4, 90);
    r.Label(footer, QStringLiteral("Követel:"), 380, 4, 60);
    r.Field(footer, QStringLiteral("SUMK"), 442, 4, 90);

    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(company, request.year));
    r.Set(QStringLiteral("TABLOKELTE"), DateDisplayText(request.listDate));
    r.Set(QStringLiteral("NAPLOJEL"), request.journal);
    r.Set(QStringLiteral("NAPLONEV"), journalName);
    r.Set(QStringLiteral("KONYVEV"), QString::number(request.year));
    r.Set(QStringLiteral("HOTOL"), QString::number(request.firstMonth));
    r.Set(QStringLiteral("HOIG"), QString::number(request.lastMonth));
    r.Set(QStringLiteral("DATTOL"), DateDisplayText(request.dateFrom));
    r.Set(QStringLiteral("DATIG"), DateDisplayText(request.dateTo));
    r.Set(QStringLiteral("SUMT"), TrialBalanceAmount(debit));
    r.Set(QStringLiteral("SUMK"), TrialBalanceAmount(credit));
    r.Write(target, startPrinter);
}

void WriteVoucherList(TUniSQLDatabase &company, const VoucherListRequest &request,
                      const ListingTarget &target, bool startPrinter)
{
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(request.year)},
                                 {QStringLiteral("PHOTOL"), QString::number(request.firstMonth)},
                                 {QStringLiteral("PHOIG"), QString::number(request.lastMonth)}};
    const QString where =
        QStringLiteral(" FROM BIZFEJ WHERE EV=:PEV AND HO BETWEEN :PHOTOL AND :PHOIG");
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT EV, TIPUS, BIZSZAM, SZOVEG1, DATE_FORMAT(DATUM1, '%Y.%m.%d') "
                           "AS DATUM1") +
                where + QStringLiteral(" ORDER BY TIPUS, BIZSZAM"),
            params);
    const int count = SqlInteger(company, QStringLiteral("SELECT COUNT(*)") + where, params);

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("Bizlis"), QStringLiteral("Bizonylat lista"), &source);
    TWHeader *h = r.Header(QStringLiteral("BIZONYLAT LISTA"), 86);
    r.Label(h, QStringLiteral("Könyvelési év:"), 4, 44, 90);
    r.Field(h, QStringLiteral("KONYVEV"), 96, 44, 40);
    r.Label(h, QStringLiteral("hó"), 140, 44, 20);
    r.Field(h, QStringLiteral("HOTOL"), 162, 44, 20);
    r.Label(h, QStringLiteral("-tól"), 184, 44, 26);
    r.Field(h, QStringLiteral("HOIG"), 212, 44, 20);
    r.Label(h, QStringLiteral("-ig"), 234, 44, 20);
    r.Label(h, QStringLiteral("Év"), 4, 66, 40);
    r.Label(h, QStringLiteral("Napló"), 46, 66, 40);
    r.Label(h, QStringLiteral("Biz.szam"), 88, 66, 80);
    r.Label(h, QStringLiteral("Megjegyzés"), 170, 66, 300);
    r.Label(h, QStringLiteral("Bizonylat Kelte"), 480, 66, 100);

    TWDetail *detail = r.Detail(kListLine + 2);
    r.Field(detail, QStringLiteral("EV"), 4, 1, 40, true);
    r.Field(detail, QStringLiteral("TIPUS"), 46, 1, 40, true);
    r.Field(detail, QStringLiteral("BIZSZAM"), 88, 1, 80, true);
    r.Field(detail, QStringLiteral("SZOVEG"), 170, 1, 300);
    r.Field(detail, QStringLiteral("DATUM1"), 480, 1, 100, true);
    // A header without text takes the text of its first posting line.
    detail->OnEnter = [&](TWBand &) {
        QString text = q.FieldByName(QStringLiteral("SZOVEG1")).AsString().trimmed();
        if (text.isEmpty())
            text =
                SqlValue(company,
                         QStringLiteral("SELECT SZOVEG FROM BIZTET WHERE EV=:PEV AND "
                                        "TIPUS=':PTIP' AND BIZSZAM=':PBSZ' ORDER BY SORSZAM "
                                        "LIMIT 1"),
                         {{QStringLiteral("PEV"), q.FieldByName(QStringLiteral("EV")).AsString()},
                          {QStringLiteral("PTIP"), q.FieldByName(QStringLiteral("TIPUS")).AsString()},
                          {QStringLiteral("PBSZ"),
                           q.FieldByName(QStringLiteral("BIZSZAM")).AsString()}})
                    .value_or(QString())
                    .trimmed();
        r.Set(QStringLiteral("SZOVEG"), text);
    };

    TWFooter *footer = r.Footer();
    r.Label(footer, QStringLiteral("Bizonylatok száma:"), 4, 4, 120);
    r.Field(footer, QStringLiteral("DARAB"), 126, 4, 60);
    r.Label(footer, QStringLiteral("darab"), 190, 4, 50);

    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(company, request.year));
    r.Set(QStringLiteral("TABLOKELTE"), DateDisplayText(request.listDate));
    r.Set(QStringLiteral("KONYVEV"), QString::number(request.year));
    r.Set(QStringLiteral("HOTOL"), QString::number(request.firstMonth));
    r.Set(QStringLiteral("HOIG"), QString::number(request.lastMonth));
    r.Set(QStringLiteral("DARAB"), QString::number(count));
    r.Write(target, startPrinter);
}

} // namespace wz
