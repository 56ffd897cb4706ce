#include "listings/ledger/ledgeraccumulation.h"

#include "core/platform/hookcall.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/datetext.h"
#include "core/text/texthelpers.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <map>

namespace wz {

namespace {

// Accounts written by one store statement.
constexpr int kStoreBatch = 250;

// The voucher header of a line, for the posting filters.
const QString kHeaderJoin =
    QStringLiteral(" JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM");

// Every repair joins the lines to a header; driven from the lines (which
// the conditions mostly narrow down), each line meets its header by the
// header's unique key.
const QString kLinesToHeaders =
    QStringLiteral("UPDATE BIZTET T STRAIGHT_JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND "
                   "F.BIZSZAM=T.BIZSZAM");

const QString kWithoutPartner = QStringLiteral("(PAZON='' OR PAZON IS NULL)");

// Whether a line without a partner is there, in the years that `years`
// names (an SQL condition on EV).
bool PartnerlessLines(TUniSQLDatabase &db, const QString &years)
{
    return SqlHasRow(db, QStringLiteral("SELECT 1 FROM BIZTET WHERE ") + years +
                             QStringLiteral(" AND ") + kWithoutPartner +
                             QStringLiteral(" LIMIT 1"));
}

// The partner of an invoice or cash voucher onto its lines that have none,
// over all years.
void FillVoucherPartners(TUniSQLDatabase &db, const QString &workstationKey)
{
    const TWorkTable table(db, QStringLiteral("WPJAVIT"), workstationKey);
    const QString work = table.Sql();
    SqlExec(db, QStringLiteral("CREATE TABLE ") + work +
                    QStringLiteral(" (INDEX (EV, TIPUS, BIZSZAM)) SELECT EV, TIPUS, BIZSZAM, "
                                   "MAX(PAZON) AS PAZON FROM BIZTET WHERE JELLEG IN "
                                   "('KI','KJ','BE','BJ','PT') GROUP BY EV, TIPUS, BIZSZAM"));
    SqlExec(db, QStringLiteral("UPDATE BIZTET T STRAIGHT_JOIN ") + work +
                    QStringLiteral(" W ON W.EV=T.EV AND W.TIPUS=T.TIPUS AND "
                                   "W.BIZSZAM=T.BIZSZAM SET T.PAZON=W.PAZON WHERE "
                                   "T.PAZON='' OR T.PAZON IS NULL"));
}

// The currency of the settled voucher, for lines of any year that settle a
// voucher of this year.
void FillSettledCurrency(TUniSQLDatabase &db, int year)
{
    const QString y = QString::number(year);
    SqlExec(db, QStringLiteral("UPDATE BIZTET T STRAIGHT_JOIN BIZFEJ F ON F.EV=T.KAPCSBIZ_EV AND "
                               "F.TIPUS=T.KAPCSBIZ_TIP AND F.BIZSZAM=T.KAPCSBIZ_BSZ "
                               "SET T.PNZNEM=F.PENZNEM WHERE T.KAPCSBIZ_EV=") +
                    y + QStringLiteral(" AND F.EV=") + y +
                    QStringLiteral(" AND T.KAPCSBIZ_BSZ<>''"));
}

// A line of the year that meets the line's own part of an amount repair:
// without one, none of them changes anything.
QString AmountRepairDueCondition(int year, bool hufRounded)
{
    QStringList due;
    if (!hufRounded)
        due << QStringLiteral("(T.OSSZEGDEV<>T.FT AND T.OSSZEGDEV<>0 AND ABS(T.OSSZEGDEV-T.FT)<1)");
    if (year >= 2007)
        due << QStringLiteral("((T.OSSZEGDEV<>T.DEV OR T.FT<>T.DEV) AND T.DEV<>0 AND "
                              "T.TIPUS<>'AK' AND (ABS(T.OSSZEGDEV-T.DEV)>1 OR ABS(T.FT-T.DEV)>1))");
    due << QStringLiteral("((T.DEV=0)<>(T.FT=0) AND T.JELLEG<>'AK')");
    return QLatin1Char('(') + due.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

bool AmountRepairsDue(TUniSQLDatabase &db, int year, bool hufRounded)
{
    return SqlHasRow(db, QStringLiteral("SELECT 1 FROM BIZTET T WHERE T.EV=") +
                             QString::number(year) + QStringLiteral(" AND ") +
                             AmountRepairDueCondition(year, hufRounded) +
                             QStringLiteral(" LIMIT 1"));
}

// The amount repairs of the year's lines, in the order the books have
// always run them.
void RepairAmounts(TUniSQLDatabase &db, int year, bool hufRounded)
{
    const QString y = QString::number(year);
    const QString lines = kLinesToHeaders;
    const QString ofYear =
        QStringLiteral(" WHERE T.EV=") + y + QStringLiteral(" AND F.PENZNEM='HUF'");
    if (!hufRounded)
        SqlExec(db, lines + QStringLiteral(" SET T.FT=T.OSSZEGDEV") + ofYear +
                        QStringLiteral(" AND T.OSSZEGDEV<>0 AND ABS(T.OSSZEGDEV-T.FT)<1"));
    if (year >= 2007) {
        const QString unlinked = ofYear + QStringLiteral(" AND F.TIPUS<>'NY' AND "
                                                         "T.KAPCSBIZ_BSZ='' AND T.TIPUS<>'AK' AND "
                                                         "T.DEV<>0");
        SqlExec(db, lines + QStringLiteral(" SET T.OSSZEGDEV=T.DEV") + unlinked +
                        QStringLiteral(" AND ABS(T.OSSZEGDEV-T.DEV)>1"));
        SqlExec(db, lines + QStringLiteral(" SET T.FT=T.DEV") + unlinked +
                        QStringLiteral(" AND ABS(T.FT-T.DEV)>1"));
        const QString forint =
            ofYear + QStringLiteral(" AND T.PNZNEM='HUF' AND T.TIPUS<>'AK' AND T.DEV<>0");
        SqlExec(db, lines + QStringLiteral(" SET T.OSSZEGDEV=T.DEV") + forint +
                        QStringLiteral(" AND ABS(T.OSSZEGDEV-T.DEV)>1"));
        SqlExec(db, lines + QStringLiteral(" SET T.FT=T.DEV") + forint +
                        QStringLiteral(" AND ABS(T.FT-T.DEV)>1"));
    }
    const QString notAk = ofYear + QStringLiteral(" AND T.JELLEG<>'AK'");
    const QString noLink = notAk + QStringLiteral(" AND T.KAPCSBIZ_BSZ=''");
    SqlExec(db,
            lines + QStringLiteral(" SET T.DEV=T.FT") + noLink + QStringLiteral(" AND T.DEV=0"));
    SqlExec(db, lines + QStringLiteral(" SET T.FT=T.DEV") + noLink + QStringLiteral(" AND T.FT=0"));
    const QString linked = notAk + QStringLiteral(" AND T.KAPCSBIZ_BSZ<>'' AND T.PNZNEM='HUF'");
    SqlExec(db,
            lines + QStringLiteral(" SET T.DEV=T.FT") + linked + QStringLiteral(" AND T.DEV=0"));
    SqlExec(db, lines + QStringLiteral(" SET T.FT=T.DEV") + linked + QStringLiteral(" AND T.FT=0"));
}

std::vector<TGyujto> ReadChart(TUniSQLDatabase &db, int year)
{
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT GYAZON, TIPUS FROM GYUJTOK WHERE EV=:PEV ORDER BY GYAZON"),
            {{QStringLiteral("PEV"), QString::number(year)}});
    std::vector<TGyujto> accounts;
    accounts.reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next()) {
        TGyujto a;
        a.Azon = q.Fields(0).AsString().trimmed().left(8);
        a.Tipus = q.Fields(1).AsString().trimmed().left(2);
        accounts.push_back(std::move(a));
    }
    return accounts;
}

void CreateResultTable(TUniSQLDatabase &db, const QString &table, int year, const QString &currency)
{
    const QString name = QuoteSqlIdentifier(table);
    // Kept for the lists that read it after the run.
    DropWorkTable(db, table);
    QString columns =
        QStringLiteral("EV SMALLINT, GYAZON CHARACTER(8), TIPUS CHARACTER(2), GYNEV CHARACTER(60), "
                       "GYTULAJ CHARACTER(3), JELLEG CHARACTER(2), PARTNERKELL CHARACTER(1), "
                       "KLTVKELL CHARACTER(1)");
    QString copied =
        QStringLiteral("EV, GYAZON, TIPUS, GYNEV, GYTULAJ, JELLEG, PARTNERKELL, KLTVKELL");
    for (const char *side : {"TARTOZIK_", "KOVETEL_"})
        for (int m = 0; m < kPostingMonths; ++m) {
            columns += QStringLiteral(", %1%2 NUMERIC(14,2)").arg(QLatin1String(side)).arg(m);
            copied += QStringLiteral(", %1%2").arg(QLatin1String(side)).arg(m);
        }
    columns += QStringLiteral(", MERLEGSORT CHARACTER(6), MERLEGSORK CHARACTER(6), "
                              "TARTALEK CHARACTER(5), INDEX (EV, GYAZON)");
    copied += QStringLiteral(", MERLEGSORT, MERLEGSORK, TARTALEK");
    QString values = copied;
    if (!currency.isEmpty()) {
        columns += QStringLiteral(", PENZNEM CHARACTER(3)");
        copied += QStringLiteral(", PENZNEM");
        values += QStringLiteral(", ") + SqlText(currency);
    }
    SqlExec(db, QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (") + columns +
                    QStringLiteral(")"));
    SqlExec(db, QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (") + copied +
                    QStringLiteral(") SELECT ") + values +
                    QStringLiteral(" FROM GYUJTOK WHERE EV=") + QString::number(year));
}

// Sums of FT by month and account of one side, in month and code order.
using SideSums = std::map<std::pair<int, QString>, double>;

struct PostingSums {
    SideSums debit;
    SideSums credit;
    // A line of the year meets its own part of an amount repair (read only
    // by the run without a filter).
    bool amountRepairsDue = true;
    // A line of the year without a partner (read only by the run without a
    // filter).
    bool partnersMissing = true;
};

const QString kCounted = QStringLiteral("(T.HIBAJEL IS NULL OR T.HIBAJEL<>'S')");

// The sums of every line of the year, in one pass over the lines: grouped
// by month and both accounts of a line (a book has few such pairs), each
// pair's sum is added to its debit and its credit account here. The sums
// come as whole cents, so that adding them is exact and each account's sum
// is the same number the server's own sum of the account would be. The
// pass reads every line of the year, so it also tells whether a line lacks
// its partner and whether a line meets its part of an amount repair; its
// sums and counts take only the lines that count.
PostingSums SumAllPostings(TUniSQLDatabase &db, int year, bool hufRounded)
{
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT T.HO, T.KONT1, T.KONT2, SUM(IF(") + kCounted +
                QStringLiteral(", T.FT, 0))*100, SUM(IF(") + kCounted +
                QStringLiteral(", 1, 0)), MAX(T.PAZON='' OR T.PAZON IS NULL), MAX(") +
                AmountRepairDueCondition(year, hufRounded) +
                QStringLiteral(") FROM BIZTET T WHERE T.EV=") + QString::number(year) +
                QStringLiteral(" GROUP BY T.HO, T.KONT1, T.KONT2"));
    std::map<std::pair<int, QString>, double> debitCents;
    std::map<std::pair<int, QString>, double> creditCents;
    PostingSums sums;
    sums.amountRepairsDue = false;
    sums.partnersMissing = false;
    TSqlField &month = q.Fields(0);
    TSqlField &debitCode = q.Fields(1);
    TSqlField &creditCode = q.Fields(2);
    TSqlField &cents = q.Fields(3);
    TSqlField &counted = q.Fields(4);
    TSqlField &partnerless = q.Fields(5);
    TSqlField &due = q.Fields(6);
    for (q.First(); !q.Eof(); q.Next()) {
        if (partnerless.AsInteger() != 0)
            sums.partnersMissing = true;
        if (due.AsInteger() != 0)
            sums.amountRepairsDue = true;
        if (counted.AsInteger() == 0)
            continue;
        const int m = month.AsInteger();
        const double c = cents.AsFloat();
        if (const QString code = debitCode.AsString().trimmed(); !code.isEmpty())
            debitCents[{m, code}] += c;
        if (const QString code = creditCode.AsString().trimmed(); !code.isEmpty())
            creditCents[{m, code}] += c;
    }
    for (auto [side, from] : {std::pair{&sums.debit, &debitCents}, {&sums.credit, &creditCents}})
        for (const auto &[key, c] : *from)
            side->emplace_hint(side->end(), key, c / 100);
    return sums;
}

// The sums of the lines that pass `filter` (on the line T and its header F).
PostingSums SumPostings(TUniSQLDatabase &db, int year, const QString &filter,
                        const QString &amount = QStringLiteral("T.FT"))
{
    const QString from = QStringLiteral(" FROM BIZTET T LEFT") + kHeaderJoin;
    const QString where = QStringLiteral(" WHERE T.EV=") + QString::number(year) +
                          QStringLiteral(" AND (") + filter + QStringLiteral(") AND ") + kCounted;
    const QString debit = QStringLiteral("SELECT 'T', T.HO, T.KONT1, SUM(") + amount +
                          QStringLiteral("), COUNT(*)") + from + where +
                          QStringLiteral(" AND T.KONT1<>'' GROUP BY T.HO, T.KONT1");
    const QString credit = QStringLiteral("SELECT 'K', T.HO, T.KONT2, SUM(") + amount +
                           QStringLiteral("), COUNT(*)") + from + where +
                           QStringLiteral(" AND T.KONT2<>'' GROUP BY T.HO, T.KONT2");
    TUniSQLQuery q;
    SqlOpen(q, db, debit + QStringLiteral(" UNION ALL ") + credit);
    PostingSums sums;
    for (q.First(); !q.Eof(); q.Next()) {
        const bool debitSide = q.Fields(0).AsString() == QLatin1String("T");
        const QString code = q.Fields(2).AsString().trimmed();
        if (code.isEmpty() || q.Fields(4).AsInteger() == 0)
            continue;
        (debitSide ? sums.debit : sums.credit)[{q.Fields(1).AsInteger(), code}] +=
            q.Fields(3).AsFloat();
    }
    return sums;
}

// The sums of the year's lines after their repairs. Only the amount
// repairs change what the sums read. The currency fill goes first: the
// amount repairs that read a line's currency came after it anyway, and the
// one before it reads none. The partner fill changes what nothing else
// reads. Each fill and repair runs only when a line lacks what it fills or
// meets its own conditions, as otherwise it changes nothing. Without a
// filter the sums are read first, in the same pass that tells whether a
// line of the year lacks its partner or meets its part of an amount repair;
// they stand unless an amount repair was due.
PostingSums RepairAndSum(TUniSQLDatabase &db, const LedgerAccumulationRequest &request)
{
    const QString y = QString::number(request.year);
    FillSettledCurrency(db, request.year);
    if (!request.currency.isEmpty()) {
        // The currency run reads the lines of its vouchers only, by their
        // currency amounts.
        QString filter = QStringLiteral("F.PENZNEM=") + SqlText(request.currency);
        if (!request.postingFilter.isEmpty())
            filter += QStringLiteral(" AND (") + request.postingFilter + QLatin1Char(')');
        if (PartnerlessLines(db, QStringLiteral("1=1")))
            FillVoucherPartners(db, request.workstationKey);
        if (AmountRepairsDue(db, request.year, request.hufRounded))
            RepairAmounts(db, request.year, request.hufRounded);
        return SumPostings(db, request.year, filter,
                           QStringLiteral("IF(T.OSSZEGDEV<>0, T.OSSZEGDEV, T.DEV)"));
    }
    if (request.postingFilter.isEmpty()) {
        PostingSums sums = SumAllPostings(db, request.year, request.hufRounded);
        if (sums.partnersMissing || PartnerlessLines(db, QStringLiteral("EV<>") + y))
            FillVoucherPartners(db, request.workstationKey);
        if (!sums.amountRepairsDue)
            return sums;
        RepairAmounts(db, request.year, request.hufRounded);
        return SumAllPostings(db, request.year, request.hufRounded);
    }
    if (PartnerlessLines(db, QStringLiteral("1=1")))
        FillVoucherPartners(db, request.workstationKey);
    if (AmountRepairsDue(db, request.year, request.hufRounded))
        RepairAmounts(db, request.year, request.hufRounded);
    return SumPostings(db, request.year, request.postingFilter);
}

void FillSide(std::vector<TGyujto> &accounts, const QHash<QString, int> &byCode,
              const SideSums &sums, bool debitSide, const LedgerAccumulationHooks &hooks)
{
    for (const auto &[key, sum] : sums) {
        const auto &[month, code] = key;
        const auto found = byCode.constFind(code);
        if (found == byCode.constEnd()) {
            if (hooks.missingAccount)
                hooks.missingAccount(code, debitSide);
            continue;
        }
        if (month < 0 || month >= kPostingMonths)
            continue;
        TGyujto &a = accounts[*found];
        (debitSide ? a.Tartozik : a.Kovetel)[month] = sum;
    }
}

QString BucketText(double value)
{
    return QString::number(value, 'f', 2);
}

// The buckets of a batch of accounts in one UPDATE over a derived table.
QString StoreStatement(const QString &table, int year, const std::vector<TGyujto> &accounts,
                       size_t from, size_t to)
{
    QString rows;
    for (size_t i = from; i < to; ++i) {
        const TGyujto &a = accounts[i];
        rows += i == from ? QStringLiteral("SELECT ") : QStringLiteral(" UNION ALL SELECT ");
        rows += SqlText(a.Azon) + QStringLiteral(" AS C");
        for (int m = 0; m < kPostingMonths; ++m) {
            const QString n = QString::number(m);
            rows += QStringLiteral(", ") + BucketText(a.Tartozik[m]) + QStringLiteral(" AS T") + n;
            rows += QStringLiteral(", ") + BucketText(a.Kovetel[m]) + QStringLiteral(" AS K") + n;
        }
    }
    QString set;
    for (int m = 0; m < kPostingMonths; ++m) {
        const QString n = QString::number(m);
        set += (m ? QStringLiteral(", ") : QString()) + QStringLiteral("R.TARTOZIK_") + n +
               QStringLiteral("=V.T") + n + QStringLiteral(", R.KOVETEL_") + n +
               QStringLiteral("=V.K") + n;
    }
    return QStringLiteral("UPDATE ") + QuoteSqlIdentifier(table) + QStringLiteral(" R JOIN (") +
           rows + QStringLiteral(") V ON R.GYAZON=V.C SET ") + set +
           QStringLiteral(" WHERE R.EV=") + QString::number(year);
}

QString StampText()
{
    const QDateTime now = QDateTime::currentDateTime();
    return DateToText(now.date()) + QLatin1Char(' ') +
           now.time().toString(QStringLiteral("HH:mm:ss"));
}

void Store(TUniSQLDatabase &db, const QString &table, int year,
           const std::vector<TGyujto> &accounts)
{
    const QString name = QuoteSqlIdentifier(table);
    // The store statements name the result table R.
    QString lock = QStringLiteral("LOCK TABLES ") + name + QStringLiteral(" AS R WRITE");
    lock += QStringLiteral(", PKOD WRITE");
    TTableLock locked(db, lock, TableLockWait::Once());
    for (size_t from = 0; from < accounts.size(); from += kStoreBatch)
        SqlExec(db, StoreStatement(table, year, accounts, from,
                                   std::min(accounts.size(), from + kStoreBatch)));
    if (table.compare(LedgerTable, Qt::CaseInsensitive) == 0) {
        const QString y = QString::number(year);
        SqlExec(db, QStringLiteral("DELETE FROM PKOD WHERE KODTIP=':KT' AND KODAZ=':KA'"),
                {{QStringLiteral("KT"), AccumulationStampType}, {QStringLiteral("KA"), y}});
        SqlExec(db,
                QStringLiteral("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES "
                               "(':KT', ':KA', ':KM')"),
                {{QStringLiteral("KT"), AccumulationStampType},
                 {QStringLiteral("KA"), y},
                 {QStringLiteral("KM"), StampText()}});
    }
}

} // namespace

QString CurrencyLedgerTable(const QString &workstationKey)
{
    return QStringLiteral("GYUJTOKDEV") + workstationKey;
}

QString WorkNumberFilter(const QString &mask)
{
    const QString m = mask.trimmed();
    if (m.isEmpty())
        return QString();
    return QStringLiteral("T.GYAZON1 LIKE ") + SqlLikeTyped(m);
}

QString PerformanceDateFilter(const QString &dateFrom, const QString &dateTo)
{
    const QString from = dateFrom.trimmed();
    const QString to = dateTo.trimmed();
    if (from.isEmpty() && to.isEmpty())
        return QString();
    auto range = [&](const QString &column) {
        QStringList parts;
        if (const auto d = ParseDateText(from))
            parts << column + QStringLiteral(">=") + FormatSqlDate(*d);
        if (const auto d = ParseDateText(to))
            parts << column + QStringLiteral("<=") + FormatSqlDate(*d);
        return parts.isEmpty() ? QStringLiteral("1=1") : parts.join(QStringLiteral(" AND "));
    };
    const QString kinds = QStringLiteral("('BE','KI','NY','PT')");
    return QStringLiteral("((F.JELLEG IN ") + kinds + QStringLiteral(" AND ") +
           range(QStringLiteral("F.DATUM1")) + QStringLiteral(") OR (F.JELLEG NOT IN ") + kinds +
           QStringLiteral(" AND ") + range(QStringLiteral("F.DATUM2")) +
           QStringLiteral(")) AND F.HO<=12");
}

QString MissingAccountText(const QString &code)
{
    return QStringLiteral("Hibás fökönyvi számla:") + code;
}

QString MissingAccountSide(bool debitSide)
{
    return debitSide ? QStringLiteral("a \"Tartozik\" oldalon")
                     : QStringLiteral("a \"Követel\" oldalon");
}

void RollUpCollectiveAccounts(std::vector<TGyujto> &accounts)
{
    QHash<QString, size_t> collectives;
    for (size_t i = 0; i < accounts.size(); ++i)
        if (accounts[i].Tipus == CollectiveAccountType)
            collectives.insert(accounts[i].Azon, i);
    for (const TGyujto &a : accounts) {
        if (a.Tipus == CollectiveAccountType)
            continue;
        for (int length = 1; length < a.Azon.size(); ++length) {
            const auto found = collectives.constFind(a.Azon.left(length));
            if (found == collectives.constEnd())
                continue;
            TGyujto &c = accounts[*found];
            for (int m = 0; m < kPostingMonths; ++m) {
                c.Tartozik[m] += a.Tartozik[m];
                c.Kovetel[m] += a.Kovetel[m];
            }
        }
    }
}

std::vector<TGyujto> AccumulateLedger(TUniSQLDatabase &db, const LedgerAccumulationRequest &request,
                                      const LedgerAccumulationHooks &hooks)
{
    const bool inCurrency = !request.currency.isEmpty();
    const QString currencyTable = CurrencyLedgerTable(request.workstationKey);
    const QString table = !request.outTable.trimmed().isEmpty() ? request.outTable.trimmed()
                          : inCurrency                          ? currencyTable
                                                                : LedgerTable;
    // Names are checked before anything is written.
    QuoteSqlIdentifier(table);
    WorkTableName(QStringLiteral("WPJAVIT"), request.workstationKey);
    if (inCurrency) {
        QuoteSqlIdentifier(currencyTable);
        // The currency's totals never go into the forint buckets.
        if (table.compare(LedgerTable, Qt::CaseInsensitive) == 0)
            throw EDatabaseError(QStringLiteral("Hibás eredménytábla: ") + table);
    }

    CallIfSet(hooks.stepStarted, AccumulationStep::Prepare);
    if (!db.Connected())
        db.Connect();
    if (inCurrency)
        CreateResultTable(db, currencyTable, request.year, request.currency);
    std::vector<TGyujto> accounts = ReadChart(db, request.year);
    if (table.compare(LedgerTable, Qt::CaseInsensitive) != 0 &&
        table.compare(currencyTable, Qt::CaseInsensitive) != 0)
        CreateResultTable(db, table, request.year, request.currency);
    if (hooks.chartRead)
        hooks.chartRead(int(accounts.size()));
    CallIfSet(hooks.stepDone, AccumulationStep::Prepare);

    CallIfSet(hooks.stepStarted, AccumulationStep::Postings);
    QHash<QString, int> byCode;
    byCode.reserve(int(accounts.size()));
    for (int i = 0; i < int(accounts.size()); ++i)
        byCode.insert(accounts[i].Azon, i);
    const PostingSums sums = RepairAndSum(db, request);
    FillSide(accounts, byCode, sums.debit, true, hooks);
    FillSide(accounts, byCode, sums.credit, false, hooks);
    CallIfSet(hooks.stepDone, AccumulationStep::Postings);

    CallIfSet(hooks.stepStarted, AccumulationStep::Collectives);
    std::sort(accounts.begin(), accounts.end(), [](const TGyujto &a, const TGyujto &b) {
        return a.Azon.toLatin1() < b.Azon.toLatin1();
    });
    RollUpCollectiveAccounts(accounts);
    CallIfSet(hooks.stepDone, AccumulationStep::Collectives);

    CallIfSet(hooks.stepStarted, AccumulationStep::Store);
    Store(db, table, request.year, accounts);
    CallIfSet(hooks.stepDone, AccumulationStep::Store);
    return accounts;
}

QString LastAccumulationStamp(TUniSQLDatabase &db, int year)
{
    return SqlValue(db,
                    QStringLiteral("SELECT KODMEGN FROM PKOD WHERE KODTIP=':KT' AND KODAZ=':KA'"),
                    {{QStringLiteral("KT"), AccumulationStampType},
                     {QStringLiteral("KA"), QString::number(year)}})
        .value_or(QString())
        .trimmed();
}

} // namespace wz
