// The return computation of the VAT statement program's engine.
#include "vatstatement/vatstatementengine.h"

#include "core/forms/messages.h"
#include "core/sql/sqlhelpers.h"
#include "core/text/rounding.h"
#include "vatstatement/form65rows.h"

#include <cmath>

namespace wz {

namespace {

struct Form65Roles {
    int pay1, pay2, payTotal, ded1, ded2, dedTotal, last;
    int carriedIn, balance, payable, reclaimed, carriedForward, opposite, eva;
    std::vector<std::array<int, 3>> caps;
    std::vector<int> noFit, noBalance;
};

// The rows of the 2013 and 2014 returns.
Form65Roles FixedRoles()
{
    Form65Roles r{1, 35, 36, 63, 75, 76, 99, 82, 83, 84, 85, 86, 87, 80, {}, {}, {}};
    r.caps = {{37, 1, 0},   {38, 1, 35},  {39, 11, 0},  {40, 5, 7},   {41, 5, 7},  {42, 28, 0},
              {43, 1, 35},  {44, 1, 35},  {45, 1, 7},   {46, 2, 3},   {47, 3, 0},  {48, 11, 16},
              {49, 8, 0},   {50, 9, 0},   {51, 28, 0},  {52, 29, 0},  {53, 29, 0}, {54, 29, 0},
              {55, 1, 35},  {56, 2, 0},   {57, 2, 0},   {58, 3, 0},   {59, 23, 0}, {60, 24, 0},
              {61, 25, 0},  {62, 26, 0},  {77, 63, 75}, {78, 63, 75}, {79, 63, 75}, {80, 63, 75},
              {81, 70, 71}, {94, 90, 0},  {95, 90, 0}};
    return r;
}

} // namespace

void TVatStatementEngine::ComputeForm65()
{
    const QDate start = In.PeriodStart;
    if (start < QDate(2013, 1, 1)) {
        ShowError(QStringLiteral("Ehhez az évhez ezzel a programmal nem készitheto 65-ös bevallás"));
        return;
    }
    Form65Roles ro = FixedRoles();
    if (start >= QDate(2015, 1, 1)) {
        ro = Form65Roles{FIZET_1, FIZET_2, OSSZFIZ, LEVON_1, LEVON_2, OSSZLEV, UTSO,
                         HOZOTT,  TARGYIDOSZAK, FIZETENDO, VISZIG, TOVABB, TELOLEG, EVA,
                         {},      NOFIX,  NOKERKOR};
        for (const auto &k : KISSEBB)
            if (k[0] > 0)
                ro.caps.push_back(k);
    }
    const int last = std::min(ro.last, int(FormRowCount));
    auto valid = [last](int row) { return row >= 1 && row <= last; };

    TForm65Rows rows(last);
    for (int r = 1; r <= last; ++r) {
        rows.B[size_t(r)] = FormBase[size_t(r)];
        rows.C[size_t(r)] = FormVat[size_t(r)];
    }
    auto sumInto = [&rows, &valid](int total, int first, int to) {
        if (!valid(total))
            return;
        double b = 0, c = 0;
        for (int r = first; r <= to; ++r)
            if (valid(r) && r != total) {
                b += rows.B[size_t(r)];
                c += rows.C[size_t(r)];
            }
        rows.B[size_t(total)] = b;
        rows.C[size_t(total)] = c;
    };
    auto C = [&rows, &valid](int row) -> double & {
        static double none;
        none = 0;
        return valid(row) ? rows.C[size_t(row)] : none;
    };

    // 1, 2. Totals in forints and the balance in thousands.
    sumInto(ro.payTotal, ro.pay1, ro.pay2);
    sumInto(ro.dedTotal, ro.ded1, ro.ded2);
    const double diff = C(ro.payTotal) - C(ro.dedTotal);
    const double t =
        RoundThousands(diff, C(ro.payTotal) > C(ro.dedTotal) ? 0.001 : -0.001);
    // 3, 4. Every row in thousands.
    rows.RoundAll();
    for (int r : ro.noFit)
        if (valid(r))
            rows.q[size_t(r)] = 0;
    for (int r : ro.noBalance)
        if (valid(r))
            rows.d[size_t(r)] = 0;
    // 5-7. The rows add up to totals that give the rounded balance.
    if (valid(ro.payTotal))
        BalanceRoundedRows(rows, ro.payTotal, ro.pay1, std::min(ro.pay2, last));
    if (valid(ro.dedTotal) && C(ro.dedTotal) != 0)
        C(ro.dedTotal) = C(ro.payTotal) - t;
    if (valid(ro.dedTotal))
        BalanceRoundedRows(rows, ro.dedTotal, ro.ded1, std::min(ro.ded2, last));
    // 8. The EVA row.
    if (valid(ro.eva)) {
        rows.B[size_t(ro.eva)] = RoundHalfEven(EvaBase / 1000);
        rows.C[size_t(ro.eva)] = RoundHalfEven(EvaVat / 1000);
    }
    // 9, 10. Totals again, then the of-which rows.
    sumInto(ro.payTotal, ro.pay1, ro.pay2);
    sumInto(ro.dedTotal, ro.ded1, ro.ded2);
    for (const auto &cap : ro.caps)
        if (valid(cap[0]) && valid(cap[1]) && (cap[2] == 0 || valid(cap[2])))
            CapSubRow(rows, cap[0], cap[1], cap[2]);

    // 11. VAT carried in.
    C(ro.carriedIn) = ReadCarriedVat(Database(), start.addDays(-1));
    if (Questions.carriedIn)
        C(ro.carriedIn) = Questions.carriedIn(C(ro.carriedIn));
    // 12-14. The balance: payable, or reclaimed and carried forward.
    C(ro.balance) = C(ro.payTotal) - C(ro.dedTotal) - C(ro.carriedIn);
    if (C(ro.balance) >= 0) {
        C(ro.payable) = C(ro.balance);
        C(ro.reclaimed) = 0;
        C(ro.carriedForward) = 0;
    } else {
        C(ro.payable) = 0;
        const double toSplit = std::abs(C(ro.balance));
        const std::optional<double> reclaimed =
            Questions.reclaimed ? Questions.reclaimed(C(ro.balance), 0, toSplit) : std::nullopt;
        C(ro.reclaimed) = reclaimed.value_or(0);
        C(ro.carriedForward) = toSplit - C(ro.reclaimed);
    }
    WriteCarriedVat(Database(), C(ro.carriedForward), In.PeriodEnd);
    // 15. The row shown with the opposite sign.
    if (valid(ro.opposite)) {
        rows.B[size_t(ro.opposite)] = -rows.B[size_t(ro.opposite)];
        rows.C[size_t(ro.opposite)] = -rows.C[size_t(ro.opposite)];
    }
    for (int r = 1; r <= last; ++r) {
        FormBase[size_t(r)] = rows.B[size_t(r)];
        FormVat[size_t(r)] = rows.C[size_t(r)];
    }

    // 16. A final statement keeps its rows.
    if (In.Kind != TVatStatementKind::NewFinal)
        return;
    const QString from = In.PeriodStart.toString(QStringLiteral("yyyy.MM.dd"));
    const QString to = In.PeriodEnd.toString(QStringLiteral("yyyy.MM.dd"));
    SqlExec(Database(), QStringLiteral("CREATE TABLE IF NOT EXISTS AFA65 (datumtol char(10), "
                                       "datumig char(10), sorszam integer, A numeric(10), "
                                       "B numeric(10), C numeric(10))"));
    SqlExec(Database(), QStringLiteral("DELETE FROM AFA65 WHERE datumtol='%1' AND datumig='%2'")
                            .arg(from, to));
    QStringList values;
    for (int r = 1; r <= last; ++r)
        values << QStringLiteral("('%1', '%2', %3, %4, %5, %6)")
                      .arg(from, to)
                      .arg(r)
                      .arg(RowCount[size_t(r)])
                      .arg(QString::number(FormBase[size_t(r)], 'f', 0),
                           QString::number(FormVat[size_t(r)], 'f', 0));
    if (!values.isEmpty())
        SqlExec(Database(), QStringLiteral("INSERT INTO AFA65 VALUES ") + values.join(u','));
}

} // namespace wz
