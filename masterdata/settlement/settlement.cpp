#include "masterdata/settlement/settlement.h"

#include "core/forms/messages.h"
#include "core/sql/sqlfield.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/voucherkey.h"
#include "core/text/money.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace wz {

namespace {

// Lines that never count: marked faulty, or entered by the cash import.
const QString kCountedLines =
    QStringLiteral(" AND COALESCE(HIBAJEL,'')<>'S' AND COALESCE(FELH,'')<>'1KIV'");

enum class AccountKind { Other, Customer, Supplier };

// Customer and supplier accounts of the chart, read once per year.
class AccountKinds {
public:
    explicit AccountKinds(TUniSQLDatabase &db) : m_db(db) {}

    AccountKind Of(int year, const QString &account)
    {
        const QString code = account.trimmed().toUpper();
        if (code.isEmpty())
            return AccountKind::Other;
        return Year(year).value(code, AccountKind::Other);
    }

private:
    const QHash<QString, AccountKind> &Year(int year)
    {
        auto it = m_years.find(year);
        if (it != m_years.end())
            return *it;
        QHash<QString, AccountKind> kinds;
        TUniSQLQuery q;
        q.SetDatabase(&m_db);
        q.SetSQL(QStringLiteral("SELECT T.GYAZON, T.JELLEG FROM GYUJTOK T WHERE T.EV=:EV"
                                " AND (T.JELLEG='V' OR T.JELLEG='SZ')"));
        q.SetParamText(QStringLiteral("EV"), QString::number(year));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString kind = q.FieldByName(QStringLiteral("JELLEG")).AsString().trimmed();
            kinds.insert(q.FieldByName(QStringLiteral("GYAZON")).AsString().trimmed().toUpper(),
                         kind.compare(QLatin1String("SZ"), Qt::CaseInsensitive) == 0
                             ? AccountKind::Supplier
                             : AccountKind::Customer);
        }
        return *m_years.insert(year, kinds);
    }

    TUniSQLDatabase &m_db;
    QHash<int, QHash<QString, AccountKind>> m_years;
};

struct Line {
    int year = 0;
    QString debit, credit, link, kind;
    double dev = 0, ft = 0;
};

VoucherKey MakeKey(int year, const QString &journal, const QString &number)
{
    return {year, journal.trimmed(), number.trimmed()};
}

// A voucher without year, journal or number is no voucher to settle.
bool IsEmptyKey(const VoucherKey &k)
{
    return k.year == 0 || k.journal.isEmpty() || k.number.isEmpty();
}

std::vector<Line> ReadLines(TUniSQLDatabase &db, const QString &sql)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(sql);
    q.Open();
    std::vector<Line> lines;
    for (q.First(); !q.Eof(); q.Next()) {
        Line l;
        l.year = q.FieldByName(QStringLiteral("EV")).AsInteger();
        l.debit = q.FieldByName(QStringLiteral("KONT1")).AsString().trimmed();
        l.credit = q.FieldByName(QStringLiteral("KONT2")).AsString().trimmed();
        l.link = q.FieldByName(QStringLiteral("KAPCSBIZ_BSZ")).AsString().trimmed();
        l.kind = q.FieldByName(QStringLiteral("JELLEG")).AsString().trimmed().toUpper();
        l.dev = q.FieldByName(QStringLiteral("DEV")).AsFloat();
        l.ft = q.FieldByName(QStringLiteral("FT")).AsFloat();
        lines.push_back(l);
    }
    return lines;
}

const QString kLineColumns =
    QStringLiteral("SELECT BIZTET.EV, BIZTET.KONT1, BIZTET.KONT2, BIZTET.KAPCSBIZ_BSZ,"
                   " BIZTET.JELLEG, BIZTET.DEV, BIZTET.FT FROM BIZTET");

// The voucher's own lines, in line order.
std::vector<Line> OwnLines(TUniSQLDatabase &db, const VoucherKey &k)
{
    return ReadLines(db, kLineColumns + QStringLiteral(" WHERE ") + VoucherKeyCondition(k) +
                             kCountedLines + QStringLiteral(" ORDER BY SORSZAM"));
}

// The lines of any voucher that link it.
std::vector<Line> LinkingLines(TUniSQLDatabase &db, const VoucherKey &k)
{
    return ReadLines(db, kLineColumns + QStringLiteral(" WHERE ") +
                             VoucherKeyCondition(k, VoucherKeyColumns::Linked()) + kCountedLines);
}

// +1 / -1 / 0 of one line for the payable side: customer debit and supplier
// credit plus, supplier debit and customer credit minus. A line with partner
// accounts on both sides counts on both.
int PayableSign(AccountKinds &kinds, const Line &l)
{
    int sign = 0;
    switch (kinds.Of(l.year, l.debit)) {
    case AccountKind::Customer:
        ++sign;
        break;
    case AccountKind::Supplier:
        --sign;
        break;
    case AccountKind::Other:
        break;
    }
    switch (kinds.Of(l.year, l.credit)) {
    case AccountKind::Supplier:
        ++sign;
        break;
    case AccountKind::Customer:
        --sign;
        break;
    case AccountKind::Other:
        break;
    }
    return sign;
}

QString AmountText(double value)
{
    const QString text = QString::number(value, 'f', 2);
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

} // namespace

SettlementTotals ComputeInvoiceSettlement(TUniSQLDatabase &db, int year, const QString &journal,
                                          const QString &number)
{
    SettlementTotals t;
    const VoucherKey k = MakeKey(year, journal, number);
    if (IsEmptyKey(k))
        return t;
    AccountKinds kinds(db);
    double creditDev = 0, creditFt = 0;
    for (const Line &l : LinkingLines(db, k)) {
        // A payment of a customer invoice credits the customer.
        const int sign = -PayableSign(kinds, l);
        t.settledDev += sign * l.dev;
        t.settledFt += sign * l.ft;
        if (l.kind == QLatin1String("KJ") || l.kind == QLatin1String("BJ")) {
            creditDev += sign * l.dev;
            creditFt += sign * l.ft;
        }
    }
    for (const Line &l : OwnLines(db, k)) {
        if (!l.link.isEmpty())
            continue;
        const int sign = PayableSign(kinds, l);
        t.payableDev += sign * l.dev;
        t.payableFt += sign * l.ft;
    }
    // A credit note lowers what is payable instead of counting as payment.
    t.settledDev -= creditDev;
    t.settledFt -= creditFt;
    t.payableDev -= creditDev;
    t.payableFt -= creditFt;
    for (double *amount : {&t.payableDev, &t.payableFt, &t.settledDev, &t.settledFt})
        *amount = ToCents(*amount);
    return t;
}

void UpdateInvoiceSettlement(TUniSQLDatabase &db, int year, const QString &journal,
                             const QString &number, bool warn)
{
    const VoucherKey k = MakeKey(year, journal, number);
    if (IsEmptyKey(k))
        return;
    const SettlementTotals t = ComputeInvoiceSettlement(db, k.year, k.journal, k.number);
    SqlExec(db, QStringLiteral("UPDATE BIZFEJ SET DEV4=%1, FT4=%2, DEV3=%3, FT3=%4 WHERE ")
                        .arg(AmountText(t.settledDev), AmountText(t.settledFt),
                             AmountText(t.payableDev), AmountText(t.payableFt)) +
                    VoucherKeyCondition(k));
    if (!warn)
        return;

    TUniSQLQuery back;
    back.SetDatabase(&db);
    back.SetSQL(QStringLiteral("SELECT DEV3, DEV4, PENZNEM FROM BIZFEJ WHERE ") +
                VoucherKeyCondition(k));
    back.Open();
    if (back.IsEmpty())
        return;
    const double dev3 = back.FieldByName(QStringLiteral("DEV3")).AsFloat();
    const double dev4 = back.FieldByName(QStringLiteral("DEV4")).AsFloat();
    if (AboveCent(dev4 - dev3) && dev4 > 0) {
        ShowError(QStringLiteral("Túlfizetés a ") + QString::number(k.year) + QLatin1Char(' ') +
                      k.journal + QLatin1Char(' ') + k.number + QStringLiteral(" Bizonylatra"),
                  sqlvalue::FormatFloat(ToCents(dev4 - dev3)) + QLatin1Char(' ') +
                      back.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed());
    }
}

void GetInvoiceOpenBalance(TUniSQLDatabase &db, int year, const QString &journal,
                           const QString &number, QString &account, double &balance)
{
    GetInvoiceOpenBalanceAt(db, year, journal, number, account, balance, QDate(2200, 12, 31));
}

void GetInvoiceOpenBalanceAt(TUniSQLDatabase &db, int year, const QString &journal,
                             const QString &number, QString &account, double &balance,
                             const QDate &limit)
{
    const VoucherKey k = MakeKey(year, journal, number);
    AccountKinds kinds(db);
    account.clear();
    balance = 0;

    if (k.journal.compare(QLatin1String("KO"), Qt::CaseInsensitive) == 0) {
        // Netting: its own lines that link nothing, partner accounts signed;
        // the account is the last one written on them, partner account or not.
        for (const Line &l : OwnLines(db, k)) {
            if (!l.link.isEmpty())
                continue;
            balance += PayableSign(kinds, l) * l.dev;
            if (!l.debit.isEmpty())
                account = l.debit;
            if (!l.credit.isEmpty())
                account = l.credit;
        }
        if (account.startsWith(QLatin1Char('4')))
            balance = -balance;
        balance = ToCents(balance);
        return;
    }

    // The first customer or supplier account met decides; only its rows count.
    auto side = [&](int lineYear, const QString &code, double amount) {
        if (kinds.Of(lineYear, code) == AccountKind::Other)
            return;
        if (account.isEmpty())
            account = code;
        if (code.compare(account, Qt::CaseInsensitive) == 0)
            balance += amount;
    };
    for (const Line &l : OwnLines(db, k)) {
        if (!l.credit.isEmpty() || l.link.isEmpty())
            side(l.year, l.debit, l.dev);
        if (!l.debit.isEmpty() || l.link.isEmpty())
            side(l.year, l.credit, -l.dev);
    }
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(kLineColumns + QStringLiteral(", BIZFEJ WHERE ") +
             VoucherKeyCondition(k, VoucherKeyColumns::Linked().Of(QStringLiteral("BIZTET"))) +
             QStringLiteral(" AND NOT (") +
             VoucherKeyCondition(k, VoucherKeyColumns().Of(QStringLiteral("BIZTET"))) +
             QStringLiteral(") AND BIZFEJ.EV=BIZTET.EV AND BIZFEJ.TIPUS=BIZTET.TIPUS"
                            " AND BIZFEJ.BIZSZAM=BIZTET.BIZSZAM AND BIZFEJ.DATUM2<=") +
             FormatSqlDate(limit) +
             QStringLiteral(" AND COALESCE(BIZTET.HIBAJEL,'')<>'S'"
                            " AND COALESCE(BIZTET.FELH,'')<>'1KIV'"
                            " ORDER BY BIZFEJ.DATUM2, BIZTET.EV, BIZTET.TIPUS, BIZTET.BIZSZAM,"
                            " BIZTET.SORSZAM"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int lineYear = q.FieldByName(QStringLiteral("EV")).AsInteger();
        const double dev = q.FieldByName(QStringLiteral("DEV")).AsFloat();
        side(lineYear, q.FieldByName(QStringLiteral("KONT1")).AsString().trimmed(), dev);
        side(lineYear, q.FieldByName(QStringLiteral("KONT2")).AsString().trimmed(), -dev);
    }
    balance = ToCents(balance);
}

} // namespace wz
