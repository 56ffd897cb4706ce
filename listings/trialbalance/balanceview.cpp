#include "listings/trialbalance/balanceview.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/money.h"

namespace wz {

namespace {

void PutAmounts(std::array<QString, kMonthGridColumns> &row, double debit, double credit)
{
    const double t = ToCents(debit);
    const double k = ToCents(credit);
    row[1] = MonthGridAmount(t);
    row[2] = MonthGridAmount(k);
    if (t > k)
        row[3] = MonthGridAmount(t - k);
    else
        row[4] = MonthGridAmount(k - t);
}

} // namespace

QString MonthGridAmount(double value)
{
    return MoneyText(ToCents(value)).rightJustified(19, QLatin1Char(' '));
}

QStringList MonthGridHeadings()
{
    return {QStringLiteral("Hónap"), QStringLiteral("\"T\" forgalom"),
            QStringLiteral("\"K\"forgalom"), QStringLiteral("\"T\" egyenleg"),
            QStringLiteral("\"K\" egyenleg")};
}

std::array<std::array<QString, kMonthGridColumns>, kMonthGridRows>
MonthGridTexts(const AccountBuckets &buckets, int firstMonth, int lastMonth)
{
    std::array<std::array<QString, kMonthGridColumns>, kMonthGridRows> rows{};
    const QStringList headings = MonthGridHeadings();
    for (int c = 0; c < kMonthGridColumns; ++c)
        rows[0][c] = headings.at(c);
    for (int m = 0; m < kPostingMonths; ++m)
        rows[m + 1][0] = QString::number(m);
    rows[kMonthGridRows - 1][0] = QStringLiteral("Összesen");
    double debit = 0;
    double credit = 0;
    for (int m = std::max(firstMonth, 0); m <= std::min(lastMonth, kPostingMonths - 1); ++m) {
        PutAmounts(rows[m + 1], buckets.debit[m], buckets.credit[m]);
        debit += buckets.debit[m];
        credit += buckets.credit[m];
    }
    PutAmounts(rows[kMonthGridRows - 1], debit, credit);
    return rows;
}

QList<int> AccountPrefixParents(const QStringList &codes)
{
    QList<int> parents;
    for (int i = 0; i < codes.size(); ++i) {
        const QString code = codes.at(i).trimmed();
        int parent = i - 1;
        while (parent >= 0) {
            const QString before = codes.at(parent).trimmed();
            if (before.size() < code.size() && code.startsWith(before) && !before.isEmpty())
                break;
            --parent;
        }
        parents << parent;
    }
    return parents;
}

QList<MonthBar> NetMovementBars(const QString &code, const AccountBuckets &buckets, int firstMonth,
                                int lastMonth)
{
    const QString c = code.trimmed();
    const double sign =
        c.startsWith(QLatin1Char('4')) || c.startsWith(QLatin1Char('9')) ? -1.0 : 1.0;
    QList<MonthBar> bars;
    for (int m = std::max(firstMonth, 0); m <= std::min(lastMonth, kPostingMonths - 1); ++m)
        // + 0.0: no "-0" bar for a month without movement.
        bars << MonthBar{m, ToCents(buckets.debit[m] - buckets.credit[m]) * sign + 0.0};
    return bars;
}

AccountBuckets ReadAccountBuckets(TUniSQLDatabase &db, const QString &table, int year,
                                  const QString &code)
{
    TUniSQLQuery q;
    SqlOpen(
        q, db,
        QStringLiteral("SELECT * FROM ") + QuoteSqlIdentifier(table) +
            QStringLiteral(" WHERE EV=:PEV AND GYAZON=':PKOD'"),
        {{QStringLiteral("PKOD"), code.trimmed()}, {QStringLiteral("PEV"), QString::number(year)}});
    AccountBuckets b;
    if (q.IsEmpty())
        return b;
    for (int m = 0; m < kPostingMonths; ++m) {
        b.debit[m] = q.FieldByName(QStringLiteral("TARTOZIK_%1").arg(m)).AsFloat();
        b.credit[m] = q.FieldByName(QStringLiteral("KOVETEL_%1").arg(m)).AsFloat();
    }
    return b;
}

} // namespace wz
