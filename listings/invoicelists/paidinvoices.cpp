#include "listings/invoicelists/paidinvoices.h"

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

// The list in one statement: no work table is written, and each step works
// on the rows the one before it left.
QString PaidInvoiceListStatement(bool skipReversed)
{
    // Settling lines credit a customer account; a debit there is a reversed
    // posting, left out when asked.
    const QString side = skipReversed
                             ? QStringLiteral("T.KONT2 LIKE '31%'")
                             : QStringLiteral("(T.KONT2 LIKE '31%' OR T.KONT1 LIKE '31%')");
    // The settlements: each settling line of an invoice of the period with
    // the date of its own voucher (the list date when that has no header).
    const QString settlements = QStringLiteral(
        "SELECT F.EV AS ev, F.TIPUS AS tipus, F.BIZSZAM AS bizszam, F.FT1 AS ft1, F.FT2 AS ft2, "
        "F.DATUM2 AS datum2, F.DATUM3 AS datum3, T.FT AS kft, IFNULL(K.DATUM2, CAST(:PMA AS DATE)) AS kdatum, "
        "RTRIM(LEFT(CONCAT(T.EV, ' ', T.TIPUS, ' ', T.BIZSZAM), 20)) AS kevtipbsz "
        "FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.KAPCSBIZ_EV AND F.TIPUS=T.KAPCSBIZ_TIP AND "
        "F.BIZSZAM=T.KAPCSBIZ_BSZ LEFT JOIN BIZFEJ K ON K.EV=T.EV AND K.TIPUS=T.TIPUS AND "
        "K.BIZSZAM=T.BIZSZAM WHERE F.EV=:PEV AND F.HO BETWEEN :PHOTOL AND :PHOIG AND "
        "F.ALL1<>'S' AND F.FT4>=F.FT3-3 AND (T.HIBAJEL<>'S' OR T.HIBAJEL IS NULL) AND ") + side;
    // The invoices settled within the days: the last settlement's date and,
    // of the settlements of that date, the greatest voucher (the date put
    // before it, so that one maximum finds both). An invoice's own columns
    // are the same on each of its settlements.
    const QString paid =
        QStringLiteral("SELECT S.ev, S.tipus, S.bizszam, MAX(S.ft1) AS ft1, S.ft2, S.datum2, "
                       "MAX(S.datum3) AS datum3, MAX(S.kdatum) AS MAXKDATUM, "
                       "SUBSTRING(MAX(CONCAT(S.kdatum, S.kevtipbsz)), 11) AS KIEGY FROM (") +
        settlements +
        QStringLiteral(") S WHERE S.kdatum<=DATE_ADD(S.datum2, INTERVAL :PNAP DAY) GROUP BY "
                       "S.ev, S.tipus, S.bizszam, S.ft2, S.datum2 HAVING SUM(S.kft)>=S.ft2-3");
    // The invoice's partner: the least of its lines' partners.
    const QString withPartner =
        QStringLiteral("SELECT G.*, COALESCE((SELECT MIN(T.PAZON) FROM BIZTET T WHERE "
                       "T.EV=G.ev AND T.TIPUS=G.tipus AND T.BIZSZAM=G.bizszam AND "
                       "T.PAZON<>''), '') AS pazon FROM (") +
        paid + QStringLiteral(") G");
    return QStringLiteral("SELECT W.pazon AS PAZON, P.PNEV1, W.ev AS EV, W.tipus AS TIPUS, "
                          "W.bizszam AS BIZSZAM, W.ft1 AS FT1, W.ft2-W.ft1 AS AFA, W.ft2 AS FT2, "
                          "DATE_FORMAT(W.datum2, '%Y.%m.%d') AS DATUM2, "
                          "DATE_FORMAT(W.datum3, '%Y.%m.%d') AS DATUM3, "
                          "DATE_FORMAT(W.MAXKDATUM, '%Y.%m.%d') AS MAXKDATUM, W.KIEGY FROM (") +
           withPartner +
           QStringLiteral(") W JOIN PARTNER P ON P.PAZON=W.pazon WHERE "
                          "(':PPARTNER'='' OR W.pazon=':PPARTNER') "
                          "ORDER BY W.pazon, W.ev, W.tipus, W.bizszam");
}

} // namespace

void OpenPaidInvoiceList(TUniSQLQuery &q, TUniSQLDatabase &company,
                         const PaidInvoiceListRequest &request)
{
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(request.year)},
                                 {QStringLiteral("PHOTOL"), QString::number(request.firstMonth)},
                                 {QStringLiteral("PHOIG"), QString::number(request.lastMonth)},
                                 {QStringLiteral("PNAP"), QString::number(request.days)},
                                 {QStringLiteral("PMA"), FormatSqlDate(request.today)},
                                 {QStringLiteral("PPARTNER"), request.partner}};
    SqlOpen(q, company, PaidInvoiceListStatement(request.skipReversed), params);
}

void WritePaidInvoiceList(TUniSQLDatabase &company, const PaidInvoiceListRequest &request,
                          const ListingTarget &target, bool startPrinter)
{
    TUniSQLQuery q;
    OpenPaidInvoiceList(q, company, request);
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
