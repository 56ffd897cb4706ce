#include "yearend/bank/banklist.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/report/wreport.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/money.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

namespace wz {

namespace {

const QString kDate = QStringLiteral("yyyy.MM.dd");
const QString kStatements = QStringLiteral(
    " WHERE F.TIPUS=':PNAPLO' AND F.DATUM2 BETWEEN :PDTOL AND :PDIG"
    " AND (F.ALL1<>'S' OR F.ALL1 IS NULL)");
const QString kNotExcluded = QStringLiteral(" AND (T.HIBAJEL<>'S' OR T.HIBAJEL IS NULL)");

QList<SqlParam> Params(const BankListRequest &r, const QString &account = QString())
{
    return {{QStringLiteral("PNAPLO"), r.journal.trimmed()},
            {QStringLiteral("PDTOL"), FormatSqlDate(r.from)},
            {QStringLiteral("PDIG"), FormatSqlDate(r.to)},
            {QStringLiteral("PEV"), QString::number(r.year)},
            {QStringLiteral("PSZLA"), account},
            {QStringLiteral("PPLUSZ"), QStringLiteral("Áthozat  +")},
            {QStringLiteral("PMINUSZ"), QStringLiteral("Áthozat  -")}};
}

TWHeader *PageHeader(ListFrame &r, const QString &id, const QString &title, int height)
{
    auto *h = new TWHeader(r.main);
    h->setObjectName(id);
    h->RepeatNewpage = true;
    h->resize(kListWidth, height);
    r.Field(h, QStringLiteral("WFCEG"), 4, 4, 300);
    auto *page = new TWPageNo(h);
    page->setObjectName(QStringLiteral("WPageNo"));
    page->setGeometry(540, 4, 40, kListLine);
    r.Label(h, title, 200, 22, 260);
    r.Field(h, QStringLiteral("WFKELTE"), 520, 22, 90);
    return h;
}

void Period(ListFrame &r, QWidget *h, int top)
{
    r.Label(h, QStringLiteral("Időszak:"), 4, top, 60);
    r.Field(h, QStringLiteral("WFIDOSZAK"), 66, top, 200);
}

void Journal(ListFrame &r, QWidget *h, int top)
{
    r.Field(h, QStringLiteral("WFNAPLO"), 300, top, 30);
    r.SumField(h, QStringLiteral("WFNAPLONEV"), QStringLiteral("BIZTIPNEV"), 332, top, 280);
}

void Items(TUniSQLDatabase &db, const BankListRequest &request, const ListingTarget &target,
           const QString &company)
{
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral(
                "SELECT T.EV, T.TIPUS, T.BIZSZAM, F.HO, F.DATUM2, F.DEV1, F.DEV2, F.PENZNEM, T.DEV,"
                " T.HIBAJEL, T.GYAZON1, T.KONT1, T.KONT2, T.SZOVEG, N.NEV AS BIZTIPNEV,"
                " T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ FROM BIZFEJ F JOIN BIZTET T"
                " ON T.EV=F.EV AND T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM"
                " LEFT JOIN BIZTIP N ON N.EV=F.EV AND N.AZON=F.TIPUS") +
                kStatements + QStringLiteral(" ORDER BY F.DATUM2, T.BIZSZAM, T.SORSZAM"),
            Params(request));
    for (const char *f : {"DEV1", "DEV2", "DEV"})
        FieldDisplays(q).SetCurrency(QString::fromLatin1(f));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("BankTetelek"), QStringLiteral("Bank lista"), &source);
    TWHeader *h = PageHeader(r, QStringLiteral("WHeader1"), QStringLiteral("BANK LISTA"), 62);
    r.Label(h, QStringLiteral(".Oldal"), 580, 4, 36);
    Period(r, h, 42);
    Journal(r, h, 42);
    TWGroup *statement = r.Group(QStringLiteral("WGroup1"), QStringLiteral("BIZSZAM"));
    TWHeader *sh = r.GroupHeader(statement, QStringLiteral("WHeader2"), 2 * kListLine + 6);
    r.Label(sh, QStringLiteral("Bizonylatszám:"), 4, 2, 80);
    r.SumField(sh, QStringLiteral("WFBIZSZAM"), QStringLiteral("BIZSZAM"), 86, 2, 70);
    r.Label(sh, QStringLiteral("Dátum:"), 160, 2, 40);
    r.SumField(sh, QStringLiteral("WFDATUM2"), QStringLiteral("DATUM2"), 202, 2, 66);
    r.Label(sh, QStringLiteral("Hó:"), 270, 2, 20);
    r.SumField(sh, QStringLiteral("WFHO"), QStringLiteral("HO"), 292, 2, 20);
    r.Label(sh, QStringLiteral("Nyitó egyenleg:"), 316, 2, 80);
    r.SumField(sh, QStringLiteral("WFDEV1"), QStringLiteral("DEV1"), 398, 2, 76);
    r.Label(sh, QStringLiteral("Záró egyenleg:"), 478, 2, 70);
    r.SumField(sh, QStringLiteral("WFDEV2"), QStringLiteral("DEV2"), 540, 2, 50);
    r.SumField(sh, QStringLiteral("WFPENZNEM"), QStringLiteral("PENZNEM"), 592, 2, 24);
    const ReportColumn columns[] = {{"Kapcs.biz.", "KAPCSBIZ_EV", 4, 34},
                                    {"", "KAPCSBIZ_TIP", 40, 20},
                                    {"", "KAPCSBIZ_BSZ", 62, 66},
                                    {"Összeg", "DEV", 130, 80},
                                    {"Hibajel", "HIBAJEL", 212, 36},
                                    {"Munkaszám", "GYAZON1", 250, 70},
                                    {"Tartozik", "KONT1", 322, 56},
                                    {"Követel", "KONT2", 380, 56},
                                    {"Szöveg", "SZOVEG", 438, 178}};
    r.Captions(sh, columns, kListLine + 4);
    TWDetail *d = r.Detail(kListLine + 2, statement);
    d->setObjectName(QStringLiteral("WDetail1"));
    r.ColumnFields(d, columns, true);
    r.Set(QStringLiteral("WFCEG"), company);
    r.Set(QStringLiteral("WFKELTE"), request.listDate.toString(kDate));
    r.Set(QStringLiteral("WFIDOSZAK"),
          request.from.toString(kDate) + QStringLiteral(" - ") + request.to.toString(kDate));
    r.Set(QStringLiteral("WFNAPLO"), request.journal.trimmed());
    r.Write(target, false);
}

void Balances(TUniSQLDatabase &db, const BankListRequest &request, const ListingTarget &target,
              const QString &company)
{
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT F.EV, F.BIZSZAM, F.DATUM2, F.PENZNEM, F.TIPUS, F.DEV1, F.DEV2,"
                           " N.NEV AS BIZTIPNEV FROM BIZFEJ F"
                           " LEFT JOIN BIZTIP N ON N.EV=F.EV AND N.AZON=F.TIPUS") +
                kStatements + QStringLiteral(" ORDER BY F.DATUM2, F.BIZSZAM"),
            Params(request));
    FieldDisplays(q).SetCurrency(QStringLiteral("DEV1"));
    FieldDisplays(q).SetCurrency(QStringLiteral("DEV2"));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("BankNyZ"), QStringLiteral("Bank lista"), &source);
    TWHeader *h = PageHeader(r, QStringLiteral("WHeader1"),
                             QStringLiteral("Banknapok nyitó/záró egyenlegei"), 82);
    r.Label(h, QStringLiteral(".Oldal"), 580, 4, 36);
    Period(r, h, 42);
    Journal(r, h, 42);
    const ReportColumn columns[] = {{"Biz.szám", "BIZSZAM", 4, 80},
                                    {"Dátum", "DATUM2", 90, 70},
                                    {"Nyitó egyenleg", "DEV1", 170, 100},
                                    {"Záró egyenleg", "DEV2", 280, 100},
                                    {"", "PENZNEM", 390, 30}};
    r.Captions(h, columns, 62);
    TWDetail *d = r.Detail(kListLine + 2);
    d->setObjectName(QStringLiteral("WDetail1"));
    r.ColumnFields(d, columns, true);
    r.Set(QStringLiteral("WFCEG"), company);
    r.Set(QStringLiteral("WFKELTE"), request.listDate.toString(kDate));
    r.Set(QStringLiteral("WFIDOSZAK"),
          request.from.toString(kDate) + QStringLiteral(" - ") + request.to.toString(kDate));
    r.Set(QStringLiteral("WFNAPLO"), request.journal.trimmed());
    r.Write(target, false);
}

bool AverageRate(TUniSQLDatabase &db, const BankListRequest &request, const ListingTarget &target,
                 const QString &company)
{
    const std::optional<QString> found = SqlValue(
        db, QStringLiteral("SELECT KOVETEL FROM GAZDES WHERE EV=:PEV AND TULAJ=':PTULAJ'"),
        {{QStringLiteral("PEV"), QString::number(request.year)},
         {QStringLiteral("PTULAJ"), request.journal.trimmed() + QLatin1Char('-')}});
    // Without a payment template no line matches; the report is still made.
    const QString account = found ? found->trimmed() : QStringLiteral("??");
    const QString lines =
        QStringLiteral(" FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS"
                       " AND F.BIZSZAM=T.BIZSZAM WHERE (F.ALL1<>'S' OR F.ALL1 IS NULL)") +
        kNotExcluded;
    const QString carried = QStringLiteral(" AND F.DATUM2<:PDTOL GROUP BY F.PENZNEM");
    const QString range =
        QStringLiteral(" AND T.EV=:PEV AND F.DATUM2 BETWEEN :PDTOL AND :PDIG");
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT EV, TIPUS, BIZSZAM, SORSZAM, DATUM2, CAST(FT AS DECIMAL(16,2)) AS FT,"
                           " CAST(OSSZEGDEV AS DECIMAL(16,2)) AS OSSZEGDEV, PENZNEM FROM ("
                           "SELECT 1 AS G, :PEV AS EV, '--' AS TIPUS, ':PPLUSZ' AS BIZSZAM,"
                           " 0 AS SORSZAM, CAST(:PDTOL AS DATE) AS DATUM2, SUM(T.FT) AS FT,"
                           " SUM(T.OSSZEGDEV) AS OSSZEGDEV, F.PENZNEM AS PENZNEM") +
                lines + QStringLiteral(" AND T.KONT1=':PSZLA'") + carried +
                QStringLiteral(" UNION ALL SELECT 2, :PEV, '--', ':PMINUSZ', 0, :PDTOL, -SUM(T.FT),"
                               " -SUM(T.OSSZEGDEV), F.PENZNEM") +
                lines + QStringLiteral(" AND T.KONT2=':PSZLA'") + carried +
                QStringLiteral(" UNION ALL SELECT 3, T.EV, T.TIPUS, T.BIZSZAM, T.SORSZAM, F.DATUM2,"
                               " IF(T.KONT1=':PSZLA', T.FT, -T.FT),"
                               " IF(T.KONT1=':PSZLA', T.OSSZEGDEV, -T.OSSZEGDEV), F.PENZNEM") +
                lines + range + QStringLiteral(" AND (T.KONT1=':PSZLA' OR T.KONT2=':PSZLA')") +
                QStringLiteral(") R ORDER BY G, DATUM2, EV, TIPUS, BIZSZAM, SORSZAM"),
            Params(request, account));
    FieldDisplays(q).SetCurrency(QStringLiteral("FT"));
    FieldDisplays(q).SetCurrency(QStringLiteral("OSSZEGDEV"));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("Atlagarf"), QStringLiteral("Átlagárfolyam levezetés"), &source);
    TWHeader *h = PageHeader(r, QStringLiteral("WHeader3"), QStringLiteral("ÁTLAGÁRFOLYAM LEVEZETÉS"), 82);
    r.Label(h, QStringLiteral("oldal"), 580, 4, 36);
    r.Field(h, QStringLiteral("WFALCIM"), 4, 42, 500);
    const ReportColumn captions[] = {{"Bizonylat", "", 4, 100},  {"Tétel sorszám", "", 106, 40},
                                     {"Dátum", "", 148, 60},     {"Összeg", "", 210, 140},
                                     {"Egyenleg", "", 352, 180}, {"Árfolyam", "", 540, 70}};
    r.Captions(h, captions, 62);
    TWDetail *d = r.Detail(2 * kListLine + 2);
    d->setObjectName(QStringLiteral("WDetail3"));
    const ReportColumn bound[] = {{"", "EV", 4, 30},       {"", "TIPUS", 36, 16},
                                  {"", "BIZSZAM", 54, 50}, {"", "SORSZAM", 106, 40},
                                  {"", "DATUM2", 148, 60}, {"", "FT", 210, 100},
                                  {"", "OSSZEGDEV", 210, 100}, {"", "PENZNEM", 312, 30}};
    r.ColumnFields(d, bound, true);
    r.Field(d, QStringLiteral("WFFTGONGY"), 352, 1, 100);
    r.Field(d, QStringLiteral("WFDEVGONGY"), 352, kListLine + 1, 100);
    r.Field(d, QStringLiteral("WFARF"), 540, 1, 70);
    r.Set(QStringLiteral("WFCEG"), company);
    r.Set(QStringLiteral("WFKELTE"), request.listDate.toString(kDate));
    r.Set(QStringLiteral("WFALCIM"), request.from.toString(kDate) + QStringLiteral(" - ") +
                                         request.to.toString(kDate) +
                                         QStringLiteral("  Fökönyvi számla:") + account);
    double forints = 0;
    double currency = 0;
    d->OnEnter = [&](TWBand &) {
        const double ft = q.FieldByName(QStringLiteral("FT")).AsFloat();
        const double dev = q.FieldByName(QStringLiteral("OSSZEGDEV")).AsFloat();
        forints = ToCents(forints + ft);
        currency = ToCents(currency + dev);
        const QString penznem = q.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed();
        r.Set(QStringLiteral("WFFTGONGY"), MoneyText(forints) + QStringLiteral(" HUF"));
        r.Set(QStringLiteral("WFDEVGONGY"), MoneyText(currency) + QLatin1Char(' ') + penznem);
        r.Set(QStringLiteral("WFARF"), BankRateText(ft, dev));
    };
    r.Write(target, false);
    return found.has_value();
}

} // namespace

QString BankRateText(double forints, double currency)
{
    if (IsZeroAmount(currency))
        return QStringLiteral("???");
    return QString::number(forints / currency, 'f', 4).rightJustified(10);
}

BankListResult WriteBankList(TUniSQLDatabase &company, const BankListRequest &request,
                             const ListingTarget &target)
{
    const QString name = TrialBalanceCompanyName(company, request.year);
    BankListResult result;
    switch (request.kind) {
    case BankListKind::Items:
        Items(company, request, target, name);
        result.reportName = QStringLiteral("BankTetelek");
        break;
    case BankListKind::Balances:
        Balances(company, request, target, name);
        result.reportName = QStringLiteral("BankNyZ");
        break;
    case BankListKind::AverageRate:
        result.accountMissing = !AverageRate(company, request, target, name);
        result.reportName = QStringLiteral("Atlagarf");
        break;
    }
    return result;
}

} // namespace wz
