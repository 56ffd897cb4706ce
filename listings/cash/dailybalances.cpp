#include "listings/cash/dailybalances.h"

#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "core/text/rounding.h"
#include "core/text/texthelpers.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

#include <QFont>

#include <cmath>
#include <vector>

namespace wz {

namespace {

struct BalanceDay {
    QDate date;
    double receipts = 0, payments = 0, balance = 0, movement = 0;
    int days = 0;
    bool HasMovement() const { return std::abs(receipts) >= 0.001 || std::abs(payments) >= 0.001; }
};

// Whole forints, grouped, as the currency format rounds them.
QString DailyAmount(double value)
{
    const QString text = FormatAmount(RoundHalfAway(value));
    return text.left(text.lastIndexOf(QLatin1Char('.')));
}

// Lines on one side of the cash accounts, not against the closing account.
QString CashSide(const QString &side, const QString &other, const DailyBalanceRequest &r)
{
    QStringList prefixes;
    for (const QString &account : {r.account1.trimmed(), r.account2.trimmed()})
        if (!account.isEmpty())
            prefixes << QStringLiteral("T.%1 LIKE %2").arg(side, SqlLikePrefix(account));
    return QStringLiteral("(%1) AND T.%2<>%3")
        .arg(prefixes.join(QStringLiteral(" OR ")), other, SqlText(r.closingAccount.trimmed()));
}

} // namespace

QString DailyBalanceInputError(const DailyBalanceRequest &r)
{
    if (r.account1.trimmed().isEmpty() && r.account2.trimmed().isEmpty())
        return kDailyBalanceNoAccount;
    if (r.from > r.to)
        return QStringLiteral("Az Időszak megadása hibás");
    if (r.from.year() != r.to.year())
        return QStringLiteral("Az Időszak nem nyúlhat át éven!");
    if (r.to > r.listDate)
        return QStringLiteral("A Lista kelte nem lehet kisebb mint az időszak vége");
    return QString();
}

DailyBalanceList ComputeDailyBalances(TUniSQLDatabase &company, const DailyBalanceRequest &r)
{
    const QDate first(r.from.year(), 1, 1);
    std::vector<BalanceDay> table(366);
    for (int i = 0; i < int(table.size()); ++i)
        table[i].date = first.addDays(i);

    // The period's year only: the day table holds nothing else.
    const QString lines = QStringLiteral(
        " FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM"
        " WHERE COALESCE(T.HIBAJEL,'')<>'S' AND F.DATUM2>=:PTOL AND F.DATUM2<=:PIG AND ");
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT F.DATUM2, F.JELLEG, SUM(T.FT), 0") + lines +
                CashSide(QStringLiteral("KONT1"), QStringLiteral("KONT2"), r) +
                QStringLiteral(" GROUP BY F.DATUM2, F.JELLEG UNION ALL SELECT F.DATUM2, F.JELLEG,"
                               " 0, SUM(T.FT)") +
                lines + CashSide(QStringLiteral("KONT2"), QStringLiteral("KONT1"), r) +
                QStringLiteral(" GROUP BY F.DATUM2, F.JELLEG"),
            {{QStringLiteral("PTOL"), FormatSqlDate(first)},
             {QStringLiteral("PIG"), FormatSqlDate(r.to)}});
    const int start = int(first.daysTo(r.from));
    const int end = int(first.daysTo(r.to));
    bool openedOnlyFirstDay = true; // only opening vouchers on the first day
    for (q.First(); !q.Eof(); q.Next()) {
        const int i = int(first.daysTo(q.Fields(0).AsDate()));
        if (i < 0 || i >= int(table.size()))
            continue;
        table[i].receipts += q.Fields(2).AsFloat();
        table[i].payments += q.Fields(3).AsFloat();
        if (i == start && q.Fields(1).AsString().trimmed() != QLatin1String("NY"))
            openedOnlyFirstDay = false;
    }
    double running = 0;
    for (BalanceDay &d : table) {
        running += d.receipts - d.payments;
        d.balance = running;
        d.movement = std::abs(d.receipts - d.payments);
    }
    // The balance standing before the period, for the carry-forward line.
    const double carried = start > 0 ? table[start - 1].balance : 0;
    for (int i = 0; i < int(table.size()); ++i)
        if (i < start || i > end)
            table[i] = BalanceDay{};
    double dailySum = 0;
    for (int i = start; i <= end; ++i)
        dailySum += table[i].balance;
    // Days to the end of each run of equal balances.
    for (int i = int(table.size()) - 1; i >= 0; --i)
        table[i].days = i + 1 < int(table.size()) && table[i + 1].balance == table[i].balance
                            ? table[i + 1].days + 1
                            : 1;

    DailyBalanceList list;
    auto carryForward = [&](double balance) {
        list.lines << DailyBalanceLine{
            QStringLiteral("Áthozat"), {}, {}, DailyAmount(balance), {}, {}, {}};
    };
    int firstMoving = -1;
    for (int i = start; i <= end; ++i)
        if (table[i].HasMovement()) {
            firstMoving = i;
            break;
        }
    if (firstMoving < 0)
        carryForward(carried);
    else if (table[firstMoving].date != first)
        carryForward(table[firstMoving].balance - table[firstMoving].receipts +
                     table[firstMoving].payments);
    for (int i = start; i <= end; ++i) {
        const BalanceDay &d = table[i];
        if (!d.HasMovement())
            continue;
        if (i == start && openedOnlyFirstDay) {
            list.lines << DailyBalanceLine{
                QStringLiteral("Áthozat"), {}, {}, DailyAmount(d.balance),
                QString::number(d.days),   {}, {}};
            continue;
        }
        ++list.countedDays;
        list.movementSum += d.movement;
        list.balanceSum += d.balance;
        list.lines << DailyBalanceLine{DateDisplayText(d.date), DailyAmount(d.receipts),
                                       DailyAmount(d.payments), DailyAmount(d.balance),
                                       QString::number(d.days), QString::number(list.countedDays),
                                       DailyAmount(d.movement)};
    }
    if (list.countedDays > 0) {
        list.averageBalance = DailyAmount(list.balanceSum / list.countedDays);
        list.averageMovement = DailyAmount(list.movementSum / list.countedDays);
    }
    const bool wholeMonth =
        r.from.day() == 1 && r.to.month() == r.from.month() && r.to.day() == r.to.daysInMonth();
    list.monthAverage = wholeMonth && list.countedDays > 0
                            ? DailyAmount(dailySum / r.to.daysInMonth())
                            : QStringLiteral("---");
    return list;
}

void WriteDailyBalances(TUniSQLDatabase &company, const DailyBalanceRequest &request,
                        const DailyBalanceList &list, const ListingTarget &target)
{
    TDataSource source;
    ListFrame r(QStringLiteral("PnzNapi"), QStringLiteral("PÉNZTÁR NAPI ZÁRÓEGYENLEGEK"), &source);
    TWHeader *h =
        r.Header(QStringLiteral("PÉNZTÁR NAPI ZÁRÓEGYENLEGEK"), 104, false, QStringLiteral(".Lap"));
    r.Field(h, QStringLiteral("WFkelte"), 480, 22, 90);
    r.Field(h, QStringLiteral("WFDatumtol"), 4, 44, 80);
    r.Label(h, QStringLiteral("-tól"), 86, 44, 30);
    r.Field(h, QStringLiteral("WFDatumIg"), 120, 44, 80);
    r.Label(h, QStringLiteral("-ig"), 202, 44, 30);
    r.Label(h, QStringLiteral("Főkönyvi számla:"), 260, 44, 110);
    r.Field(h, QStringLiteral("WFKSZ"), 372, 44, 200);
    const ReportColumn columns[] = {{"", "WFDatum", 4, 76},
                                    {"Záró egyenleg", "WFEgyenleg", 82, 100},
                                    {"Napig", "WFNap", 184, 40},
                                    {"Bevétel", "WBevetel", 226, 96},
                                    {"Kiadás", "WKiadas", 324, 96},
                                    {"", "WFNO", 422, 30},
                                    {"Forgalom", "WForgalom", 454, 100}};
    r.Captions(h, columns, 84);
    r.ColumnFields(r.Detail(kListLine + 2), columns, false);
    TWFooter *f = r.Footer(4 * (kListLine + 4) + 8);
    r.Label(f, QStringLiteral("Összesen:"), 4, 4, 70);
    r.Field(f, QStringLiteral("Wforgalmasnap"), 76, 4, 40);
    r.Label(f, QStringLiteral("napon volt forgalom, ezek záró egyenlegeinek egyszerü átlaga:"), 118,
            4, 380);
    r.Field(f, QStringLiteral("WFATLAG2"), 500, 4, 100);
    r.Label(f, QStringLiteral("Összesen"), 4, 24, 70);
    r.Field(f, QStringLiteral("WFForgalom2"), 454, 24, 100);
    r.Field(f, QStringLiteral("WFEgyenleg2"), 82, 24, 100);
    r.Label(f, QStringLiteral("Napi forgalmak átlaga:"), 4, 44, 160);
    r.Field(f, QStringLiteral("WFAtlagF"), 170, 44, 100);
    r.Field(f, QStringLiteral("WFAtlagoltSzoveg"), 4, 64, 400);
    r.Field(f, QStringLiteral("WFAtlagolt"), 410, 64, 100);

    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(company, request.from.year()));
    r.Set(QStringLiteral("WFkelte"), DateDisplayText(request.listDate));
    r.Set(QStringLiteral("WFDatumtol"), DateDisplayText(request.from));
    r.Set(QStringLiteral("WFDatumIg"), DateDisplayText(request.to));
    r.Set(QStringLiteral("WFKSZ"),
          request.account1.trimmed() + QLatin1Char(' ') + request.account2.trimmed());
    r.Set(QStringLiteral("WFForgalom2"), DailyAmount(list.movementSum));
    r.Set(QStringLiteral("WFEgyenleg2"), DailyAmount(list.balanceSum));
    r.Set(QStringLiteral("Wforgalmasnap"),
          list.countedDays > 0 ? QString::number(list.countedDays) : QString());
    r.Set(QStringLiteral("WFATLAG2"), list.averageBalance);
    r.Set(QStringLiteral("WFAtlagF"), list.averageMovement);
    r.Set(QStringLiteral("WFAtlagoltSzoveg"),
          QStringLiteral("A hónap minden egyes napján fennálló napi egyenlegek átlaga: "));
    r.Set(QStringLiteral("WFAtlagolt"), list.monthAverage);
    r.WriteLines(target, int(list.lines.size()), [&](int i) {
        const DailyBalanceLine &l = list.lines[i];
        const QStringList values{l.date,     l.balance, l.days,    l.receipts,
                                 l.payments, l.number,  l.movement};
        for (int c = 0; c < values.size(); ++c)
            r.Set(QString::fromLatin1(columns[c].field), values[c]);
    });
}

} // namespace wz
