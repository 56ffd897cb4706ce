#include "listings/invoicelists/invoicelists.h"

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

namespace {

const QString kLineNotCancelled = QStringLiteral("(T.HIBAJEL<>'S' OR T.HIBAJEL IS NULL)");

QList<SqlParam> PeriodParams(int year, int firstMonth, int lastMonth)
{
    return {{QStringLiteral("PEV"), QString::number(year)},
            {QStringLiteral("PHOTOL"), QString::number(firstMonth)},
            {QStringLiteral("PHOIG"), QString::number(lastMonth)}};
}

// "Könyvelési év:" with the year, "hó" with the months; top of the line.
void PeriodLine(ListFrame &r, TWHeader *h, int top, const QString &after)
{
    r.Label(h, QStringLiteral("Könyvelési év:"), 4, top, 90);
    r.Field(h, QStringLiteral("KONYVEV"), 96, top, 40);
    r.Label(h, QStringLiteral("hó"), 140, top, 20);
    r.Field(h, QStringLiteral("HOTOL"), 162, top, 20);
    r.Label(h, QStringLiteral("-tól"), 184, top, 26);
    r.Field(h, QStringLiteral("HOIG"), 212, top, 20);
    r.Label(h, after, 234, top, 30);
}

void SetPeriod(ListFrame &r, int year, int firstMonth, int lastMonth)
{
    r.Set(QStringLiteral("KONYVEV"), QString::number(year));
    r.Set(QStringLiteral("HOTOL"), QString::number(firstMonth));
    r.Set(QStringLiteral("HOIG"), QString::number(lastMonth));
}

} // namespace

void WriteInvoiceList(TUniSQLDatabase &company, const InvoiceListRequest &request,
                      const ListingTarget &target, bool startPrinter)
{
    QList<SqlParam> params = PeriodParams(request.year, request.firstMonth, request.lastMonth);
    params << SqlParam{QStringLiteral("PNAPLO"), request.journal}
           << SqlParam{QStringLiteral("PDATTOL"), FormatSqlDate(request.dateFrom)}
           << SqlParam{QStringLiteral("PDATIG"), FormatSqlDate(request.dateTo)};
    // One row per invoice: its partner is the one of a line on a customer or
    // supplier account, else of the first line that names one.
    TUniSQLQuery q;
    SqlOpen(
        q, company,
        QStringLiteral(
            "SELECT F.BIZSZAM, DATE_FORMAT(F.DATUM1, '%Y.%m.%d') AS DATUM1, F.ADATOK, "
            "(SELECT P.PNEV1 FROM BIZTET T JOIN PARTNER P ON P.PAZON=T.PAZON "
            "LEFT JOIN GYUJTOK G ON G.EV=T.EV AND G.GYAZON IN (T.KONT1, T.KONT2) "
            "AND G.JELLEG IN ('V','SZ') "
            "WHERE T.EV=F.EV AND T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM AND T.PAZON<>'' AND ") +
            kLineNotCancelled +
            QStringLiteral(
                " ORDER BY G.GYAZON IS NULL, T.SORSZAM LIMIT 1) AS PNEV1, "
                "F.FT1, F.FT2-F.FT1 AS AFA, F.FT2, DATE_FORMAT(F.DATUM2, '%Y.%m.%d') AS NAP, "
                "LEFT(F.BIZSZAM, 2) AS ELO FROM BIZFEJ F WHERE F.EV=:PEV AND "
                "F.TIPUS=':PNAPLO' AND F.HO BETWEEN :PHOTOL AND :PHOIG AND F.DATUM2 BETWEEN "
                ":PDATTOL AND :PDATIG AND EXISTS (SELECT 1 FROM BIZTET T WHERE T.EV=F.EV AND "
                "T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM AND ") +
            kLineNotCancelled + QStringLiteral(") ORDER BY F.DATUM1, F.BIZSZAM"),
        params);
    for (const char *field : {"FT1", "AFA", "FT2"})
        FieldDisplays(q).SetCurrency(QString::fromLatin1(field));

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("Szamla"), QStringLiteral("Számla lista"), &source);
    r.main->DataField = QStringLiteral("NAP");
    TWHeader *h = r.Header(QStringLiteral("SZÁMLA LISTA"), 86, false);
    r.Label(h, QStringLiteral("Év:"), 4, 44, 30);
    r.Field(h, QStringLiteral("KONYVEV"), 36, 44, 40);
    r.Label(h, QStringLiteral("Napló:"), 90, 44, 40);
    r.Field(h, QStringLiteral("NAPLOJEL"), 132, 44, 30);
    const ReportColumn columns[] = {
        {"Bizszám.", "BIZSZAM", 4, 70}, {"Telj.kelte", "DATUM1", 76, 64},
        {"Fizmód", "ADATOK", 142, 40},  {"Partner", "PNEV1", 184, 170},
        {"Nettó", "FT1", 356, 84},      {"ÁFA", "AFA", 442, 84},
        {"Bruttó", "FT2", 528, 84}};
    r.Captions(h, columns, 66);

    auto *prefixes = new TWGroup(r.main);
    prefixes->setObjectName(QStringLiteral("Elotag"));
    prefixes->Datasource = &source;
    prefixes->DataField = QStringLiteral("ELO");
    r.ColumnFields(r.Detail(kListLine + 2, prefixes), columns, true);
    const struct {
        TWGroup *group;
        const char *caption;
        const char *suffix;
    } footers[] = {{prefixes, "Számla -tipus összesen:", "T"}, {r.main, "Napi összesen:", "N"}};
    for (const auto &f : footers) {
        TWFooter *footer = r.Footer(kListLine + 8, f.group);
        r.Label(footer, QString::fromUtf8(f.caption), 184, 4, 170);
        r.ColumnSums(footer, std::span(columns).subspan(4), QString::fromLatin1(f.suffix));
    }

    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(company, request.year));
    r.Set(QStringLiteral("KONYVEV"), QString::number(request.year));
    r.Set(QStringLiteral("NAPLOJEL"), request.journal);
    r.Write(target, startPrinter);
}

QStringList JournalChoices(TUniSQLDatabase &company, int year)
{
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT DISTINCT TIPUS FROM BIZFEJ WHERE EV=:PEV ORDER BY TIPUS"),
            {{QStringLiteral("PEV"), QString::number(year)}});
    QStringList choices{kAllJournals};
    for (q.First(); !q.Eof(); q.Next())
        choices << q.FieldByName(QStringLiteral("TIPUS")).AsString().trimmed();
    return choices;
}

void WriteJournalVoucherList(TUniSQLDatabase &company, const JournalVoucherListRequest &request,
                             const ListingTarget &target, bool startPrinter)
{
    // One work table per workstation: two workstations never see each
    // other's selection.
    const TWorkTable work(company, QStringLiteral("wbizlisnaplo"), request.workstationKey);
    const QString table = work.Sql();
    QList<SqlParam> params = PeriodParams(request.year, request.firstMonth, request.lastMonth);
    const QString journal = request.journal.trimmed();
    // A whole literal at a bare placeholder: a quoted one would escape it twice.
    params << SqlParam{QStringLiteral("PNAPLO"), journal.isEmpty() || journal == kAllJournals
                                                     ? QStringLiteral("'%'")
                                                     : SqlLikeWhole(journal)};
    const QString headers =
        QStringLiteral(" FROM BIZFEJ F WHERE F.EV=:PEV AND F.HO BETWEEN :PHOTOL AND :PHOIG AND "
                       "F.TIPUS LIKE :PNAPLO");
    SqlExec(company, QStringLiteral("CREATE TABLE ") + table +
                         QStringLiteral(" (ev int(11), tipus char(4), bizszam char(10), "
                                        "minsorsz int(11))"));
    SqlExec(company,
            QStringLiteral("INSERT INTO ") + table +
                QStringLiteral(" (ev, tipus, bizszam, minsorsz) SELECT F.EV, F.TIPUS, F.BIZSZAM, "
                               "MIN(T.SORSZAM) FROM BIZFEJ F JOIN BIZTET T ON T.EV=F.EV AND "
                               "T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM WHERE F.EV=:PEV AND "
                               "F.HO BETWEEN :PHOTOL AND :PHOIG AND F.TIPUS LIKE :PNAPLO "
                               "GROUP BY F.EV, F.TIPUS, F.BIZSZAM"),
            params);
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT F.EV, F.TIPUS, F.BIZSZAM, F.SZOVEG1, T.SZOVEG, "
                           "DATE_FORMAT(F.DATUM1, '%Y.%m.%d') AS DATUM1, P.PNEV1, F.EBIZSZAM, "
                           "F.DEV2, F.PENZNEM FROM ") +
                table +
                QStringLiteral(" W JOIN BIZFEJ F ON F.EV=W.ev AND F.TIPUS=W.tipus AND "
                               "F.BIZSZAM=W.bizszam JOIN BIZTET T ON T.EV=W.ev AND "
                               "T.TIPUS=W.tipus AND T.BIZSZAM=W.bizszam AND T.SORSZAM=W.minsorsz "
                               "LEFT JOIN PARTNER P ON P.PAZON=T.PAZON "
                               "ORDER BY F.TIPUS, F.BIZSZAM, F.EBIZSZAM"),
            params);
    FieldDisplays(q).SetCurrency(QStringLiteral("DEV2"));
    const int count = SqlInteger(company, QStringLiteral("SELECT COUNT(*)") + headers, params);

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("Bizlisnaplo"), QStringLiteral("Bizonylat lista naplónként"),
                &source);
    TWHeader *h = r.Header(QStringLiteral("BIZONYLATLISTA NAPLÓNKÉNT"), 86);
    PeriodLine(r, h, 44, QStringLiteral("-ig"));
    r.Label(h, QStringLiteral("Napló:"), 270, 44, 40);
    r.Field(h, QStringLiteral("NAPLOJEL"), 312, 44, 40);
    const ReportColumn columns[] = {{"Év", "EV", 4, 30},
                                    {"Napló", "TIPUS", 36, 30},
                                    {"Biz.szam", "BIZSZAM", 68, 60},
                                    {"Megjegyzés", "MEGJEGYZES", 130, 130},
                                    {"Kelte", "DATUM1", 262, 62},
                                    {"Partner", "PNEV1", 326, 100},
                                    {"EBiz.szam", "EBIZSZAM", 428, 70},
                                    {"Bruttó összeg", "DEV2", 500, 80},
                                    {"", "PENZNEM", 582, 30}};
    TWDetail *detail = r.Detail(kListLine + 2);
    // Every caption gets its label here, the empty one too.
    for (const ReportColumn &c : columns) {
        r.Label(h, QString::fromUtf8(c.caption), c.left, 66, c.width);
        r.Field(detail, QString::fromLatin1(c.field), c.left, 1, c.width,
                QLatin1String(c.field) != QLatin1String("MEGJEGYZES"));
    }
    detail->OnEnter = [&](TWBand &) {
        const QString own = q.FieldByName(QStringLiteral("SZOVEG1")).AsString().trimmed();
        r.Set(QStringLiteral("MEGJEGYZES"),
              own.isEmpty() ? q.FieldByName(QStringLiteral("SZOVEG")).AsString().trimmed() : own);
    };
    TWFooter *footer = r.Footer();
    r.Label(footer, QStringLiteral("Bizonylatok száma:"), 4, 4, 120);
    r.Field(footer, QStringLiteral("DARAB"), 126, 4, 60);
    r.Label(footer, QStringLiteral("darab"), 190, 4, 50);

    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(company, request.year));
    r.Set(QStringLiteral("TABLOKELTE"), DateDisplayText(request.listDate));
    SetPeriod(r, request.year, request.firstMonth, request.lastMonth);
    r.Set(QStringLiteral("NAPLOJEL"), journal.isEmpty() ? kAllJournals : journal);
    r.Set(QStringLiteral("DARAB"), QString::number(count));
    r.Write(target, startPrinter);
}

void WriteJournalTurnover(TUniSQLDatabase &company, const JournalTurnoverRequest &request,
                          const ListingTarget &target, bool startPrinter)
{
    // Every journal with turnover on either side, so a journal of credit
    // lines only keeps its line and its credits in the total.
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT SUM(IF(T.KONT1>='0', T.FT, 0)) AS TFORG, "
                           "SUM(IF(T.KONT2>='0', T.FT, 0)) AS KFORG, T.TIPUS FROM BIZTET T "
                           "WHERE T.EV=:PEV AND T.HO BETWEEN :PHOTOL AND :PHOIG AND ") +
                kLineNotCancelled +
                QStringLiteral(" AND (T.KONT1>='0' OR T.KONT2>='0') GROUP BY T.TIPUS "
                               "ORDER BY T.TIPUS"),
            PeriodParams(request.year, request.firstMonth, request.lastMonth));
    FieldDisplays(q).SetCurrency(QStringLiteral("TFORG"));
    FieldDisplays(q).SetCurrency(QStringLiteral("KFORG"));

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("NaploForg"), QStringLiteral("Napló forgalom összesítő"), &source);
    TWHeader *h = r.Header(QStringLiteral("NAPLÓ FORGALOM ÖSSZESÍTŐ"), 86);
    PeriodLine(r, h, 44, QStringLiteral("-ig   "));
    r.Label(h, QStringLiteral("Tartozik"), 4, 66, 100);
    r.Label(h, QStringLiteral("Követel"), 110, 66, 100);
    r.Label(h, QStringLiteral("Napló"), 216, 66, 40);
    TWDetail *detail = r.Detail(kListLine + 2);
    r.Field(detail, QStringLiteral("TFORG"), 4, 1, 100, true);
    r.Field(detail, QStringLiteral("KFORG"), 110, 1, 100, true);
    r.Field(detail, QStringLiteral("TIPUS"), 216, 1, 40, true);
    TWFooter *footer = r.Footer();
    r.Label(footer, QStringLiteral("Forgalom összesen"), 260, 4, 120);
    r.SumField(footer, QStringLiteral("SUMT"), QStringLiteral("TFORG"), 4, 4, 100);
    r.SumField(footer, QStringLiteral("SUMK"), QStringLiteral("KFORG"), 110, 4, 100);

    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(company, request.year));
    r.Set(QStringLiteral("TABLOKELTE"), DateDisplayText(request.listDate));
    SetPeriod(r, request.year, request.firstMonth, request.lastMonth);
    r.Write(target, startPrinter);
}

} // namespace wz
