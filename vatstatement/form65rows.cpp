#include "vatstatement/form65rows.h"

#include "core/sql/sqlhelpers.h"
#include "core/text/rounding.h"

#include <cmath>

namespace wz {

double RoundThousands(double forints, double nudge)
{
    return RoundHalfEven(forints / 1000 + nudge);
}

void TForm65Rows::RoundAll()
{
    for (int r = 1; r <= Rows(); ++r) {
        const size_t i = size_t(r);
        q[i] = C[i] == 0 ? 1 : B[i] / C[i];
        d[i] = RoundThousands(C[i]) - C[i] / 1000;
        B[i] = RoundThousands(B[i]);
        C[i] = RoundThousands(C[i]);
    }
}

void FitBaseToVat(TForm65Rows &rows, int row)
{
    const size_t i = size_t(row);
    const double q = rows.q[i];
    if (!(q > 0))
        return;
    while (rows.B[i] / q - rows.C[i] >= 1)
        rows.B[i] -= 1;
    while (rows.B[i] / q - rows.C[i] <= -1)
        rows.B[i] += 1;
}

namespace {

// A row's rounding error d, in thousands: beyond a hundredth the rounding
// took it down or up.
bool RoundedDown(double d)
{
    return d < -0.01;
}

bool RoundedUp(double d)
{
    return d > 0.01;
}

// The rows are whole thousands: a base up to a hundredth is none.
bool NoPositiveBase(double b)
{
    return b <= 0.01;
}

// The row with the largest positive VAT whose rounding moved it; 0 if none.
int LargestRoundedRow(const TForm65Rows &rows, int first, int last)
{
    int best = 0;
    for (int r = first; r <= last; ++r) {
        const size_t i = size_t(r);
        if (rows.C[i] > 0 && rows.d[i] != 0 && (best == 0 || rows.C[i] > rows.C[size_t(best)]))
            best = r;
    }
    return best;
}

} // namespace

void BalanceRoundedRows(TForm65Rows &rows, int total, int first, int last)
{
    double sum = 0;
    for (int r = first; r <= last; ++r)
        sum += rows.C[size_t(r)];
    const double a = rows.C[size_t(total)] - sum;
    if (a > 0.001) {
        auto pick = [&](auto qualifies) {
            int best = 0;
            for (int r = first; r <= last; ++r) {
                const double d = rows.d[size_t(r)];
                if (qualifies(d) && (best == 0 || d + 1 < rows.d[size_t(best)] + 1))
                    best = r;
            }
            return best;
        };
        int row = pick(RoundedDown);
        if (row == 0)
            row = pick(RoundedUp);
        if (row == 0)
            row = LargestRoundedRow(rows, first, last);
        if (row == 0)
            return;
        rows.C[size_t(row)] += 1;
        FitBaseToVat(rows, row);
    } else if (a < -0.001) {
        const int row = LargestRoundedRow(rows, first, last);
        if (row == 0 || std::abs(rows.C[size_t(row)]) <= 1)
            return;
        rows.C[size_t(row)] -= 1;
        FitBaseToVat(rows, row);
    }
}

void CapSubRow(TForm65Rows &rows, int row, int first, int last)
{
    double b = 0, c = 0;
    if (last <= first) {
        b = rows.B[size_t(first)];
        c = rows.C[size_t(first)];
    } else {
        for (int r = first; r <= last; ++r) {
            b += rows.B[size_t(r)];
            c += rows.C[size_t(r)];
        }
    }
    const size_t i = size_t(row);
    if (NoPositiveBase(b)) {
        rows.B[i] = std::max(rows.B[i], b);
        rows.C[i] = std::max(rows.C[i], c);
    } else {
        rows.B[i] = std::min(rows.B[i], b);
        rows.C[i] = std::min(rows.C[i], c);
    }
}

QString CarriedVatKey(const QDate &date)
{
    return QString::number(date.year()) + QChar(48 + date.month()) + QChar(48 + date.day());
}

double ReadCarriedVat(TUniSQLDatabase &db, const QDate &date)
{
    const std::optional<QString> text =
        SqlValue(db, QStringLiteral("SELECT KODMEGN FROM PKOD WHERE KODTIP='B6' AND KODAZ=':KEY'"),
                 {{QStringLiteral("KEY"), CarriedVatKey(date)}});
    bool ok = false;
    const double amount = text ? text->trimmed().toDouble(&ok) : 0;
    return ok ? amount : 0;
}

void WriteCarriedVat(TUniSQLDatabase &db, double amount, const QDate &date)
{
    const QString key = CarriedVatKey(date);
    const QString text = QString::number(amount, 'f', 0).rightJustified(14, u' ');
    const QList<SqlParam> params{{QStringLiteral("KEY"), key}, {QStringLiteral("AMOUNT"), text}};
    if (SqlHasRow(db, QStringLiteral("SELECT 1 FROM PKOD WHERE KODTIP='B6' AND KODAZ=':KEY'"),
                  params))
        SqlExec(db, QStringLiteral("UPDATE PKOD SET KODMEGN=':AMOUNT' WHERE KODTIP='B6' AND "
                                   "KODAZ=':KEY'"),
                params);
    else
        SqlExec(db, QStringLiteral("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES ('B6', "
                                   "':KEY', ':AMOUNT')"),
                params);
}

} // namespace wz
