#include "yearend/worknumbers/worknumberlists.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/report/wreport.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/money.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

#include <QFont>

#include <optional>

namespace wz {

namespace {

const QString kDate = QStringLiteral("yyyy.MM.dd");

QString AccountCondition(const WorkNumberRequest &r, const QString &column)
{
    if (r.byRange && r.variant != WorkNumberVariant::PartAccounts)
        return QStringLiteral(" AND ") + column + QStringLiteral(">=':PFTOL' AND ") + column +
               QStringLiteral("<=':PFIG'");
    if (r.classes.isEmpty())
        return QString();
    QStringList digits;
    for (int c : r.classes)
        digits << QString::number(c);
    return QStringLiteral(" AND LEFT(") + column + QStringLiteral(", 1) IN (") +
           SqlTextList(digits) + QLatin1Char(')');
}

QString NumberCondition(const WorkNumberRequest &r)
{
    switch (r.condition) {
    case WorkNumberCondition::Mask:
        // The mask keeps the user's wildcards.
        return QStringLiteral(" AND T.GYAZON1 LIKE ") + SqlLikeTyped(r.mask.trimmed());
    case WorkNumberCondition::Interval:
        return QStringLiteral(" AND T.GYAZON1 BETWEEN ':PMTOL' AND ':PMIG'");
    case WorkNumberCondition::NotEmpty:
        return QStringLiteral(" AND T.GYAZON1<>'' AND T.GYAZON1<>'-'");
    case WorkNumberCondition::All:
        break;
    }
    return QString();
}

QList<SqlParam> Params(const WorkNumberRequest &r)
{
    const auto [start, length] = WorkNumberPart(r);
    return {{QStringLiteral("PEV"), QString::number(r.year)},
            {QStringLiteral("PHOTOL"), QString::number(r.firstMonth)},
            {QStringLiteral("PHOIG"), QString::number(r.lastMonth)},
            {QStringLiteral("PFTOL"), r.accountFrom.trimmed()},
            {QStringLiteral("PFIG"), r.accountTo.trimmed()},
            {QStringLiteral("PMTOL"), r.intervalFrom.trimmed()},
            {QStringLiteral("PMIG"), r.intervalTo.trimmed()},
            {QStringLiteral("PSTART"), QString::number(start)},
            {QStringLiteral("PHOSSZ"), QString::number(length)}};
}

// The two halves of the posting lines: the debit account with its amount as
// debit, the credit account with it as credit.
QString Halves(const WorkNumberRequest &r, const QString &extra)
{
    auto half = [&](const QString &column, bool debit) {
        return QStringLiteral("SELECT SUBSTRING(T.GYAZON1, :PSTART, :PHOSSZ) AS GYAZON1, ") +
               column + QStringLiteral(" AS KONT1, T.EV AS EV, T.TIPUS AS TIPUS, T.BIZSZAM AS BIZSZAM,"
                                       " F.EBIZSZAM AS EBIZSZAM, F.DATUM2 AS DATUM2, P.PNEV1 AS PNEV1,"
                                       " T.SZOVEG AS SZOVEG, ") +
               (debit ? QStringLiteral("T.FT AS TART, 0 AS KOV")
                      : QStringLiteral("0 AS TART, T.FT AS KOV")) +
               QStringLiteral(", T.PAZON AS PAZON, F.DATUM1 AS DATUM1") + extra +
               QStringLiteral(" FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS"
                              " AND F.BIZSZAM=T.BIZSZAM LEFT JOIN PARTNER P ON P.PAZON=T.PAZON"
                              " LEFT JOIN GYUJTOK G ON G.EV=T.EV AND G.GYAZON=") +
               column +
               QStringLiteral(" WHERE F.EV=:PEV AND F.HO BETWEEN :PHOTOL AND :PHOIG"
                              " AND (T.HIBAJEL<>'S' OR T.HIBAJEL IS NULL) AND ") +
               column + QStringLiteral("<>''") + AccountCondition(r, column) + NumberCondition(r);
    };
    return half(QStringLiteral("T.KONT1"), true) + QStringLiteral(" UNION ALL ") +
           half(QStringLiteral("T.KONT2"), false);
}

// The header every list repeats, its items named as the report's bands want them.
struct HeaderNames {
    const char *band, *company, *date, *year, *first, *last, *numbers, *accounts;
};

TWHeader *ListHeader(ListFrame &r, const HeaderNames &n, const QStringList &titles,
                     const WorkNumberRequest &request, const QString &company)
{
    auto *h = new TWHeader(r.main);
    h->setObjectName(QString::fromLatin1(n.band));
    h->RepeatNewpage = true;
    h->resize(kListWidth, 120);
    r.Field(h, QString::fromLatin1(n.company), 4, 4, 300);
    auto *page = new TWPageNo(h);
    page->setObjectName(QStringLiteral("WPageNo") + QString::fromLatin1(n.band).right(1));
    page->setGeometry(540, 4, 40, kListLine);
    r.Label(h, QStringLiteral(".lap"), 580, 4, 36);
    for (int i = 0; i < titles.size(); ++i)
        r.Label(h, titles.at(i), 180, 22 + i * kListLine, 300)
            ->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    r.Label(h, QStringLiteral("Tabló kelte:"), 440, 58, 80);
    r.Field(h, QString::fromLatin1(n.date), 522, 58, 90);
    r.Label(h, QStringLiteral("Könyvelési év:"), 4, 58, 80);
    r.Field(h, QString::fromLatin1(n.year), 86, 58, 40);
    r.Label(h, QStringLiteral("hó"), 130, 58, 20);
    r.Field(h, QString::fromLatin1(n.first), 152, 58, 20);
    r.Label(h, QStringLiteral("-tól"), 174, 58, 26);
    r.Field(h, QString::fromLatin1(n.last), 202, 58, 20);
    r.Label(h, QStringLiteral("-ig"), 224, 58, 20);
    r.Field(h, QString::fromLatin1(n.numbers), 4, 76, 500);
    r.Field(h, QString::fromLatin1(n.accounts), 4, 92, 500);
    r.Set(QString::fromLatin1(n.company), company);
    r.Set(QString::fromLatin1(n.date), request.listDate.toString(kDate));
    r.Set(QString::fromLatin1(n.year), QString::number(request.year));
    r.Set(QString::fromLatin1(n.first), QString::number(request.firstMonth));
    r.Set(QString::fromLatin1(n.last), QString::number(request.lastMonth));
    r.Set(QString::fromLatin1(n.numbers), WorkNumberConditionText(request));
    r.Set(QString::fromLatin1(n.accounts), AccountConditionText(request));
    return h;
}

// Debit, credit and balance items of a footer, filled from running sums.
struct Totals {
    double debit = 0, credit = 0;
    void Add(double t, double k)
    {
        debit = ToCents(debit + t);
        credit = ToCents(credit + k);
    }
};

TWFooter *TotalsFooter(ListFrame &r, TWGroup *group, const QString &id, const QString &caption,
                       const QString &balanceCaption, const Totals &totals)
{
    TWFooter *f = r.Footer(kListLine + 6, group);
    f->setObjectName(id);
    r.Label(f, caption, 4, 2, 160);
    r.Field(f, id + QStringLiteral("T"), 400, 2, 70);
    r.Field(f, id + QStringLiteral("K"), 472, 2, 70);
    if (!balanceCaption.isEmpty())
        r.Label(f, balanceCaption, 200, 2, 100);
    r.Field(f, id + QStringLiteral("E"), 300, 2, 98);
    f->OnEnter = [&r, id, &totals](TWBand &) {
        r.Set(id + QStringLiteral("T"), MoneyText(totals.debit));
        r.Set(id + QStringLiteral("K"), MoneyText(totals.credit));
        r.Set(id + QStringLiteral("E"), FooterBalanceText(totals.debit, totals.credit));
    };
    return f;
}

QString CompanyOf(TUniSQLDatabase &db, int year)
{
    return TrialBalanceCompanyName(db, year);
}

void Detailed(TUniSQLDatabase &db, const WorkNumberRequest &request, const ListingTarget &target,
              const QString &name)
{
    const bool accountFirst = request.accountFirst;
    TUniSQLQuery q;
    SqlOpen(q, db,
            Halves(request, QString()) +
                (accountFirst ? QStringLiteral(" ORDER BY 2, 1, 3, 4, 5, TART DESC, KOV DESC")
                              : QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, TART DESC, KOV DESC")),
            Params(request));
    FieldDisplays(q).SetCurrency(QStringLiteral("TART"));
    FieldDisplays(q).SetCurrency(QStringLiteral("KOV"));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(name, QStringLiteral("Munkaszám - Kontírszám lista"), &source);
    const HeaderNames workFirst{"WHeader1", "WFIELD1", "WFKELTE", "WFIELD4", "WFHOTOL",
                                "WFHOIG", "WFMSZFELT", "WFKONTFELT"};
    const HeaderNames accountsFirst{"WHeader2", "WFIELD19", "WFKELTE2", "WFIELD21", "WFHOTOL2",
                                    "WFHOIG2", "WFMSZFELT2", "WFKONTFELT2"};
    TWHeader *h = ListHeader(r, accountFirst ? accountsFirst : workFirst,
                             {accountFirst ? QStringLiteral("KONTÍRSZÁM / MUNKASZÁM  LISTA")
                                           : QStringLiteral("MUNKASZÁM / KONTÍRSZÁM LISTA")},
                             request, CompanyOf(db, request.year));
    const bool withPartner = request.variant == WorkNumberVariant::Accounts;
    QList<ReportColumn> columns;
    if (accountFirst)
        columns = {{"FKSZ", "WField27", 4, 50},       {"Munkasz.", "WField26", 56, 60},
                   {"Napló", "WField28", 118, 24},    {"Biz.szam", "WField29", 144, 56},
                   {"E.Biz.szam", "WField30", 202, 56}, {"Bizonylat kelte", "WField31", 260, 60},
                   {"Partner", "WField32", 322, 80},  {"Szöveg", "WField33", 404, 70},
                   {"Tartozik", "WFIELD34", 476, 70}, {"Követel", "WFIELD35", 548, 68}};
    else
        columns = {{"Munkasz.", "WField2", 4, 60},    {"FKSZ", "WField3", 66, 50},
                   {"Napló", "WField6", 118, 24},     {"Biz.szam", "WField7", 144, 56},
                   {"E.Biz.szam", "WField8", 202, 56}, {"Bizonylat kelte", "WField9", 260, 60},
                   {"Partner", "WField10", 322, 80},  {"Szöveg", "WField5", 404, 70},
                   {"Tartozik", "WFIELD11", 476, 70}, {"Követel", "WFIELD13", 548, 68}};
    const char *const sources[] = {accountFirst ? "KONT1" : "GYAZON1",
                                   accountFirst ? "GYAZON1" : "KONT1",
                                   "TIPUS", "BIZSZAM", "EBIZSZAM", "DATUM2", "PNEV1", "SZOVEG",
                                   "TART", "KOV"};
    r.Captions(h, columns, 104);
    TWGroup *outer = r.Group(QStringLiteral("WGroupKulso"),
                             accountFirst ? QStringLiteral("KONT1") : QStringLiteral("GYAZON1"));
    TWGroup *inner = r.Group(QStringLiteral("WGroupBelso"),
                             accountFirst ? QStringLiteral("GYAZON1") : QStringLiteral("KONT1"),
                             outer);
    TWHeader *innerHead = r.GroupHeader(inner, QStringLiteral("WHeaderBelso"), 2);
    TWHeader *outerHead = r.GroupHeader(outer, QStringLiteral("WHeaderKulso"), 2);
    TWDetail *d = r.Detail(kListLine + 2, inner);
    d->setObjectName(accountFirst ? QStringLiteral("WDetail2") : QStringLiteral("WDetail1"));
    for (int i = 0; i < columns.size(); ++i)
        r.SumField(d, QString::fromLatin1(columns[i].field), QString::fromLatin1(sources[i]),
                   columns[i].left, 1, columns[i].width);
    if (withPartner) {
        r.Label(h, QStringLiteral("Telj. kelte"), 260, 88, 60);
        r.SumField(d, accountFirst ? QStringLiteral("WFDTELJDAT2") : QStringLiteral("WFDTELJDAT1"),
                   QStringLiteral("DATUM1"), 260, kListLine, 60);
        r.SumField(d, accountFirst ? QStringLiteral("WField57") : QStringLiteral("WField58"),
                   QStringLiteral("PAZON"), 322, kListLine, 80);
        d->resize(kListWidth, 2 * kListLine + 2);
    }
    Totals innerSums, outerSums, grand;
    innerHead->OnEnter = [&](TWBand &) { innerSums = {}; };
    outerHead->OnEnter = [&](TWBand &) { outerSums = {}; };
    d->OnEnter = [&](TWBand &) {
        const double t = q.FieldByName(QStringLiteral("TART")).AsFloat();
        const double k = q.FieldByName(QStringLiteral("KOV")).AsFloat();
        innerSums.Add(t, k);
        outerSums.Add(t, k);
        grand.Add(t, k);
    };
    const QString accountCaption = QStringLiteral("Fökönyvi számla összesen ");
    const QString numberCaption = QStringLiteral("Munkaszám összesen ");
    TotalsFooter(r, inner, QStringLiteral("WFooterBelso"),
                 accountFirst ? numberCaption : accountCaption,
                 accountFirst ? QStringLiteral("Munkaszám egyenleg:") : QStringLiteral("Fksz egyenleg:"),
                 innerSums);
    TotalsFooter(r, outer, QStringLiteral("WFooterKulso"),
                 accountFirst ? accountCaption : numberCaption,
                 accountFirst ? QStringLiteral("Fksz egyenleg:") : QStringLiteral("Munkaszám egyenleg:"),
                 outerSums);
    TotalsFooter(r, nullptr, QStringLiteral("WFooterVeg"), QStringLiteral("Végösszesen"),
                 QStringLiteral("Vég egyenleg:"), grand);
    r.Write(target, false);
}

// The totals table: both halves summed per work number (or its part),
// account and the account's name.
void FillTotals(TUniSQLDatabase &db, const WorkNumberRequest &request, const TWorkTable &table)
{
    SqlExec(db, QStringLiteral("CREATE TABLE ") + table.Sql() +
                    QStringLiteral(" (GYAZON1 char(12), KONT1 char(8), TART numeric(14,2),"
                                   " KOV numeric(14,2), EV integer, GYNEV char(60))"));
    SqlExec(db,
            QStringLiteral("INSERT INTO ") + table.Sql() +
                QStringLiteral(" SELECT GYAZON1, KONT1, SUM(TART), SUM(KOV), EV, GYNEV FROM (") +
                Halves(request, QStringLiteral(", G.GYNEV AS GYNEV")) +
                QStringLiteral(") H GROUP BY GYAZON1, KONT1, EV, GYNEV"),
            Params(request));
    if (request.afterWorkTable)
        request.afterWorkTable(table.Name());
}

void TotalsList(TUniSQLDatabase &db, const WorkNumberRequest &request, const ListingTarget &target,
                const QString &name)
{
    TWorkTable table(db, QStringLiteral("TMPMSZKONTOSSZ"), request.workstationKey);
    FillTotals(db, request, table);
    const bool accountFirst = request.accountFirst;
    const bool summary = request.variant == WorkNumberVariant::Summary;
    TUniSQLQuery q;
    if (summary)
        SqlOpen(q, db,
                QStringLiteral("SELECT GYAZON1, CAST(SUM(TART) AS DECIMAL(16,2)) AS TART,"
                               " CAST(SUM(KOV) AS DECIMAL(16,2)) AS KOV, EV FROM ") +
                    table.Sql() + QStringLiteral(" GROUP BY GYAZON1, EV ORDER BY GYAZON1"));
    else
        SqlOpen(q, db,
                QStringLiteral("SELECT GYAZON1, KONT1, CAST(SUM(TART) AS DECIMAL(16,2)) AS TART,"
                               " CAST(SUM(KOV) AS DECIMAL(16,2)) AS KOV, EV, GYNEV FROM ") +
                    table.Sql() +
                    QStringLiteral(" GROUP BY GYAZON1, KONT1, EV, GYNEV ORDER BY ") +
                    (accountFirst ? QStringLiteral("2, 1") : QStringLiteral("1, 2")));
    FieldDisplays(q).SetCurrency(QStringLiteral("TART"));
    FieldDisplays(q).SetCurrency(QStringLiteral("KOV"));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(name, QStringLiteral("Munkaszám lista"), &source);
    const bool four = accountFirst && !summary;
    const HeaderNames names3{"WHeader3", "WField21", "WFKelte3", "WField22", "WFHotol3",
                             "WFHoig3", "WFMszFelt3", "WFKontFelt3"};
    const HeaderNames names4{"WHeader4", "WField45", "WFKelte4", "WField46", "WFHotol4",
                             "WFHoig4", "WFMszFelt4", "WFKontFelt4"};
    const QStringList titles =
        summary ? QStringList{QStringLiteral("ÖSSZESÍTETT MUNKASZÁM EREDMÉNY")}
                : QStringList{four ? QStringLiteral("KONTÍRSZÁM / MUNKASZÁM  LISTA")
                                   : QStringLiteral("MUNKASZÁM / KONTÍRSZÁM LISTA"),
                              QStringLiteral("Munkaszámra összesítve")};
    TWHeader *h = ListHeader(r, four ? names4 : names3, titles, request, CompanyOf(db, request.year));
    const QString suffix = four ? QStringLiteral("4") : QStringLiteral("3");
    QList<ReportColumn> columns;
    QStringList sources;
    if (summary) {
        columns = {{"Munkaszám", "WField23", 4, 100}, {"Tartozik", "WField25", 200, 100},
                   {"Követel", "WField26", 310, 100}};
        sources = {"GYAZON1", "TART", "KOV"};
    } else if (four) {
        columns = {{"Munkaszám", "WField47", 4, 80}, {"FKSZ", "WField44", 86, 60},
                   {"Tartozik", "WField48", 148, 90}, {"Követel", "WField49", 240, 90},
                   {"", "WField59", 450, 166}};
        sources = {"GYAZON1", "KONT1", "TART", "KOV", "GYNEV"};
    } else {
        columns = {{"Munkaszám", "WField23", 4, 80}, {"FKSZ", "WField24", 86, 60},
                   {"Tartozik", "WField25", 148, 90}, {"Követel", "WField26", 240, 90},
                   {"", "WField60", 450, 166}};
        sources = {"GYAZON1", "KONT1", "TART", "KOV", "GYNEV"};
    }
    r.Captions(h, columns, 104);
    r.Label(h, QStringLiteral("Egyenleg"), 340, 104, 100);
    TWGroup *group = summary ? nullptr : r.Group(QStringLiteral("WGroupMsz"), QStringLiteral("GYAZON1"));
    TWHeader *groupHead = group ? r.GroupHeader(group, QStringLiteral("WHeaderMsz"), 2) : nullptr;
    TWDetail *d = r.Detail(kListLine + 2, group);
    d->setObjectName(QStringLiteral("WDetail") + suffix);
    for (int i = 0; i < columns.size(); ++i)
        r.SumField(d, QString::fromLatin1(columns[i].field), sources.at(i), columns[i].left, 1,
                   columns[i].width);
    const QString balanceId = QStringLiteral("WFEgyenleg") + suffix;
    r.Field(d, balanceId, 340, 1, 100);
    Totals groupSums, grand;
    if (groupHead)
        groupHead->OnEnter = [&](TWBand &) { groupSums = {}; };
    d->OnEnter = [&](TWBand &) {
        const double t = q.FieldByName(QStringLiteral("TART")).AsFloat();
        const double k = q.FieldByName(QStringLiteral("KOV")).AsFloat();
        groupSums.Add(t, k);
        grand.Add(t, k);
        r.Set(balanceId, RowBalanceText(t, k));
    };
    if (group)
        TotalsFooter(r, group, QStringLiteral("WFooterMsz"), QStringLiteral("Munkaszám összesen "),
                     QString(), groupSums);
    TotalsFooter(r, nullptr, QStringLiteral("WFooterVeg"), QStringLiteral("Végösszesen"), QString(),
                 grand);
    r.Write(target, false);
}

} // namespace

std::pair<int, int> WorkNumberPart(const WorkNumberRequest &r)
{
    const bool part = r.usePart || r.variant == WorkNumberVariant::PartAccounts;
    if (!part)
        return {1, 255};
    const QString text = r.part.trimmed();
    const int from = text.left(2).toInt();
    const int to = text.right(2).toInt();
    return {qMax(1, from), qMax(1, to - from + 1)};
}

QString WorkNumberReportName(const WorkNumberRequest &r)
{
    if (r.variant == WorkNumberVariant::Summary)
        return QStringLiteral("MszKontOsszlis");
    const bool totals = r.totals && r.variant == WorkNumberVariant::Accounts;
    if (totals)
        return r.accountFirst ? QStringLiteral("KontMszOsszlis") : QStringLiteral("MszKontOsszlis");
    return r.accountFirst ? QStringLiteral("KontMszlis") : QStringLiteral("MszKontlis");
}

QString WorkNumberConditionText(const WorkNumberRequest &r)
{
    QString text;
    switch (r.condition) {
    case WorkNumberCondition::Mask:
        text = QStringLiteral("Munkaszám maszk: ") + r.mask.trimmed();
        break;
    case WorkNumberCondition::Interval:
        text = QStringLiteral("Munkaszám intervallum: ") + r.intervalFrom.trimmed() +
               QStringLiteral(" - ") + r.intervalTo.trimmed();
        break;
    case WorkNumberCondition::NotEmpty:
        text = QStringLiteral("Minden nem üres munkaszám");
        break;
    case WorkNumberCondition::All:
        text = QStringLiteral("Minden munkaszám");
        break;
    }
    if (r.variant == WorkNumberVariant::PartAccounts)
        text += QStringLiteral(", Figyelembe vett MSZ részlet: ") + r.part;
    else if (r.usePart)
        text += QStringLiteral(", Msz. részlet: ") + r.part;
    return text;
}

QString AccountConditionText(const WorkNumberRequest &r)
{
    if (r.byRange && r.variant != WorkNumberVariant::PartAccounts)
        return QStringLiteral("Fök.szla tartomány: ") + r.accountFrom.trimmed() +
               QStringLiteral(" - ") + r.accountTo.trimmed();
    if (r.classes.isEmpty())
        return QStringLiteral("Fksz.feltétel nincs");
    QStringList quoted;
    for (int c : r.classes)
        quoted << QLatin1Char('\'') + QString::number(c) + QLatin1Char('\'');
    return (r.variant == WorkNumberVariant::PartAccounts ? QStringLiteral("Számla osztályok: ")
                                                          : QStringLiteral("Fök.szla osztályok: ")) +
           quoted.join(QLatin1Char(','));
}

QString RowBalanceText(double debit, double credit)
{
    const double t = ToCents(debit), k = ToCents(credit);
    if (t >= k)
        return QStringLiteral("T ") + MoneyText(t - k).rightJustified(14);
    return QStringLiteral("K ") + MoneyText(k - t).rightJustified(14);
}

QString FooterBalanceText(double debit, double credit)
{
    const double t = ToCents(debit), k = ToCents(credit);
    if (k > t)
        return QStringLiteral("K ") + MoneyText(k - t).rightJustified(14);
    return QStringLiteral("T ") + MoneyText(t - k).rightJustified(14);
}

QString WriteWorkNumberList(TUniSQLDatabase &company, const WorkNumberRequest &request,
                            const ListingTarget &target)
{
    const QString name = WorkNumberReportName(request);
    if (request.variant == WorkNumberVariant::Summary ||
        (request.totals && request.variant == WorkNumberVariant::Accounts))
        TotalsList(company, request, target, name);
    else
        Detailed(company, request, target, name);
    return name;
}

} // namespace wz
