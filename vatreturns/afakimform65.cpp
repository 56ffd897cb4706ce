// The form-65 return of option program A's VAT listing: the engine's summed
// rows turned into the rows of the return of the period's year. One routine
// runs every year's form, driven by the year's version record.
#include "vatreturns/afakimform65.h"

#include "core/forms/messages.h"
#include "core/text/rounding.h"
#include "vatreturns/afakimengine.h"

#include <QStringList>

#include <cmath>

namespace wz {

namespace {

// "1-10, 17, 21-25" as (first, last) pairs.
std::vector<std::pair<int, int>> Ranges(const char *text)
{
    std::vector<std::pair<int, int>> out;
    for (const QString &part : QString::fromLatin1(text).split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = part.trimmed().split(u'-');
        const int first = ends.first().toInt();
        out.emplace_back(first, ends.size() > 1 ? ends.last().toInt() : first);
    }
    return out;
}

std::vector<int> Rows(const char *text)
{
    std::vector<int> out;
    for (const auto &[first, last] : Ranges(text))
        for (int r = first; r <= last; ++r)
            out.push_back(r);
    return out;
}

// "37:1; 38:1-35; 52,53:29" as (row, first, last).
std::vector<std::array<int, 3>> Bounds(const char *text)
{
    std::vector<std::array<int, 3>> out;
    for (const QString &item : QString::fromLatin1(text).split(u';', Qt::SkipEmptyParts)) {
        const QStringList sides = item.split(u':');
        const auto parent = Ranges(sides.last().toLatin1().constData()).front();
        for (int row : Rows(sides.first().toLatin1().constData()))
            out.push_back({row, parent.first, parent.second});
    }
    return out;
}

TForm65Version Version(TForm65Kind kind, const char *name, const char *payable,
                       const char *deductible, std::array<int, 12> roles, const char *payTakers,
                       const char *dedTakers, const char *realigned, const char *bounds)
{
    TForm65Version v;
    v.Kind = kind;
    v.Name = QString::fromUtf8(name);
    v.PayableRows = Rows(payable);
    v.DeductibleRows = Rows(deductible);
    v.PayTotal = roles[0];
    v.DedTotal = roles[1];
    v.LastRounded = roles[2];
    v.Eva = roles[3];
    v.CarriedIn = roles[4];
    v.Balance = roles[5];
    v.AmountPayable = roles[6];
    v.CannotReclaim = roles[7];
    v.Reclaim = roles[8];
    v.CarriedForward = roles[9];
    v.Reversed = roles[10];
    v.NetFromGross = roles[11];
    v.PayTakers = Rows(payTakers);
    v.DedTakers = Rows(dedTakers);
    v.Realigned = Rows(realigned);
    v.Bounds = Bounds(bounds);
    return v;
}

const char *const kBounds2012 =
    "37:1; 38:1-35; 39:11; 40,41:5-7; 42:28; 43,44:1-35; 45:1-7; 46:2-3; 47:3; 48:11-16; "
    "49:8; 50:9; 51:28; 52,53,54:29; 55:1-35; 56,57:2; 58:3; 59:23; 60:24; 61:25; 62:26; "
    "77,78,79,80:63-75; 81:70-71";
// The second "43 by 26" of the 2009 list stands for 46, which had no bound.
const char *const kBounds2009 =
    "27:1-25; 28:10; 29,30:5-6; 31,32:20; 33,34:26; 35:1-6; 36:2-3; 37:3; 38:2-3; 39:10-14; "
    "40:8; 41:8-30; 42,43,44:21; 45:26; 46:26; 47:2; 48:3; 49:17; 50:18; 51:19; 65,66,68:64; "
    "69:58-59; 81,82:79";

} // namespace

TForm65Version Form65VersionOf(const QDate &start, const QDate &end)
{
    using K = TForm65Kind;
    const int y = start.year();
    if (start < QDate(2002, 1, 1) || y > 2012)
        return {};
    if (y <= 2003)
        return Version(K::Y2002, "2002-2003", "1-10", "20-28",
                       {11, 29, 50, 56, 37, 38, 39, 35, 41, 42, 40, 0}, "", "", "", "");
    if (start < QDate(2004, 5, 1))
        return Version(K::Y2004A, "2004 január-április", "1-12", "22-32",
                       {13, 33, 54, 56, 41, 42, 43, 44, 45, 46, 44, 0}, "", "", "", "");
    if (y == 2004)
        return Version(K::Y2004B, "2004 május-december", "1-27", "40-51",
                       {28, 52, 74, 56, 58, 59, 60, 61, 62, 63, 66, 0}, "", "", "", "");
    if (y == 2005) {
        const bool late = end > QDate(2005, 10, 22);
        TForm65Version v = Version(
            K::Bounded, "2005", "1-28", "47-60", {29, 61, 84, 65, 66, 67, 68, 69, 70, 71, 74, 0},
            late ? "1-12, 16-21, 27-28" : "1-28", late ? "47-51, 53, 56-60" : "47-60",
            late ? "5-8, 10-11, 16-20, 27-28, 48-51, 53, 56-60"
                 : "5-8, 10-11, 16-20, 27-28, 48-51, 53, 56-60, 13-15, 22-26, 52, 54-55",
            "30:1-8; 31:12; 32,33:5-9; 34:26-27; 35:25-27; 36:1; 37:4; 38,39:29; 40:1-9; 41:2-3; "
            "42:3; 43:2-3; 44:12-17; 45:17; 46:29; 62,63,64,65:61; 84:21-24; 83,82:79; 81:80");
        v.CutOnly = true;
        return v;
    }
    if (y <= 2007) {
        TForm65Version v = Version(
            K::Bounded, "2006-2007", "1-36", "56-70",
            {37, 71, 96, 75, 77, 78, 79, 80, 81, 82, 85, 84}, "1-13, 18-26, 35-36", "56-64, 66-70",
            "5-9, 18-25, 57-61, 66-67",
            "38:1-9; 39:13; 40,41:5-10; 42:32-34; 43:31-34; 44:1; 45:4; 46,47:37; 48:1-9; 49:2-3; "
            "50:3; 51:2-3; 52:13-21; 54:37; 55:10; 72,73,74,75:71; 76:65; 96:1; 95:26-29; "
            "94,93:90; 92:91");
        v.CutOnly = true;
        return v;
    }
    if (y == 2008) {
        TForm65Version v = Version(
            K::Bounded, "2008", "1-37", "66-81", {38, 82, 107, 86, 88, 89, 90, 91, 92, 93, 96, 95},
            "1-13, 36-37", "66-71, 73, 77-81", "5-9, 67-71, 77-78",
            "39:1-37; 40:13; 41,42:5-10; 43,44:32-34; 45:1; 46:4; 47,48:38; 49:1-9; 50:2-3; 51:3; "
            "52:2-3; 53,54:13-21; 55:38; 56:26-30; 57:8; 58,59:11; 60,61:35; 62:1-37; "
            "63,64,65:38; 83,84:82; 85:66-81; 86:82; 87:75-76; 103:102; 104,105:101; 106:26-30; "
            "107:1");
        v.CutOnly = true;
        return v;
    }
    if (y == 2009) {
        if (start < QDate(2009, 7, 1) && end < QDate(2009, 7, 1))
            return Version(K::Bounded, "2009 első félév", "1-25", "52-63",
                           {26, 64, 83, 68, 70, 71, 72, 73, 74, 75, 76, 0}, "1-10, 17, 21-25",
                           "52, 55-59, 62-63", "5-6", kBounds2009);
        return Version(K::Bounded, "2009 második félév", "1-25, 87-97", "52-63, 100-101",
                       {26, 64, 103, 68, 70, 71, 72, 73, 74, 75, 76, 0}, "1-10, 17, 21-25, 87-97",
                       "52, 55-59, 62-63, 100-101", "5-6, 87-97, 100-101", kBounds2009);
    }
    if (y == 2010)
        return Version(K::Bounded, "2010", "1-32", "59-71",
                       {33, 72, 95, 76, 78, 79, 80, 81, 82, 83, 84, 0}, "1-10, 17, 20-22, 26, 32",
                       "59-71", "5-7, 20-21, 26, 60-62, 68-69",
                       "35:11; 36:6-7; 37:5-7; 38:27; 39,40:33; 41:1-7; 42:2-3; 43:3; 44:2-3; "
                       "45:11-16; 46,47:9; 48,49,50:28; 51,52:33; 53:2; 54:3; 55:22; 56:23; "
                       "57:24; 58:25; 73,74,75,76:72; 77:66-67");
    if (y == 2011) {
        TForm65Version v = Version(K::Bounded, "2011", "1-35", "63-75",
                                   {36, 76, 99, 80, 82, 83, 84, 85, 86, 87, 88, 0},
                                   "1-10, 21-23, 35", "63-75", "5-7, 21-22, 64-66, 72-73",
                                   (QByteArray(kBounds2012) + "; 95,96:91").constData());
        // From September 2011 every credit may be reclaimed.
        v.CannotReclaimZero = start >= QDate(2011, 9, 1);
        return v;
    }
    return Version(K::Bounded, "2012", "1-35", "63-75",
                   {36, 76, 99, 80, 82, 83, 84, 0, 85, 86, 87, 0}, "1-10, 21-23, 35", "63-75",
                   "5-7, 21-22, 64-66, 72-73",
                   (QByteArray(kBounds2012) + "; 94,95:90").constData());
}

void BalanceForm65Side(TForm65Rows &rows, int total, const std::vector<int> &members)
{
    double sum = 0;
    for (int r : members)
        sum += rows.C[size_t(r)];
    const double a = rows.C[size_t(total)] - sum;
    if (std::abs(a) <= 0.001)
        return;
    auto err = [&rows](int r) { return rows.d[size_t(r)]; };
    auto vat = [&rows](int r) { return rows.C[size_t(r)]; };
    // The first row in row order that `better` prefers over all others.
    auto pick = [&members](auto qualifies, auto better) {
        int best = 0;
        for (int r : members)
            if (qualifies(r) && (best == 0 || better(r, best)))
                best = r;
        return best;
    };
    auto largestMoved = [&] {
        return pick([&](int r) { return err(r) != 0 && vat(r) > 0; },
                    [&](int r, int b) { return vat(r) > vat(b); });
    };
    int row = 0;
    if (a > 0) {
        row = pick([&](int r) { return err(r) < -0.01; },
                   [&](int r, int b) { return err(r) < err(b); });
        if (row == 0)
            row = pick([&](int r) { return err(r) > 0.01; },
                       [&](int r, int b) { return err(r) < err(b); });
        if (row == 0)
            row = largestMoved();
        if (row == 0)
            return;
        rows.C[size_t(row)] += 1;
    } else {
        row = pick([&](int r) { return err(r) > 0.01 && std::abs(vat(r)) > 1; },
                   [&](int r, int b) { return err(r) > err(b); });
        if (row == 0)
            row = pick([&](int r) { return err(r) < -0.01 && std::abs(vat(r)) > 1; },
                       [&](int r, int b) { return err(r) > err(b); });
        if (row == 0)
            row = largestMoved();
        if (row == 0 || std::abs(vat(row)) <= 1)
            return;
        rows.C[size_t(row)] -= 1;
    }
    FitBaseToVat(rows, row);
}

namespace {

// The older forms: the whole difference of a total goes to the first row
// of `order` that `takes`, the row becoming the total less the other rows
// of `against`.
void GiveDifference(std::vector<double> &col, int total, const std::vector<int> &order,
                    const std::vector<int> &against, bool positiveOnly)
{
    for (int row : order) {
        const double v = col[size_t(row)];
        if (positiveOnly ? v <= 0 : v == 0)
            continue;
        double others = 0;
        for (int r : against)
            if (r != row)
                others += col[size_t(r)];
        col[size_t(row)] = col[size_t(total)] - others;
        return;
    }
}

} // namespace

void ComputeForm65Rows(TForm65Rows &rows, const TForm65Version &v, const TForm65Inputs &in,
                       const TForm65Questions &ask, TForm65Result *result)
{
    using K = TForm65Kind;
    auto &B = rows.B;
    auto &C = rows.C;
    auto sumInto = [&](int total, const std::vector<int> &members) {
        double b = 0, c = 0;
        for (int r : members) {
            b += B[size_t(r)];
            c += C[size_t(r)];
        }
        B[size_t(total)] = b;
        C[size_t(total)] = c;
    };
    auto N = [](double x) { return RoundHalfEven(x); };

    // 1. Totals in forints.
    sumInto(v.PayTotal, v.PayableRows);
    sumInto(v.DedTotal, v.DeductibleRows);
    const double pay = C[size_t(v.PayTotal)], ded = C[size_t(v.DedTotal)];

    if (v.Kind == K::Bounded) {
        // 2. The balance in thousands.
        const double d = (pay - ded) / 1000;
        const double D = pay > ded ? N(d + 0.001) : N(d - 0.001);
        // 3, 4. Every row in thousands; the ratios and errors kept only where
        // a row may take the difference or follow it with its base.
        for (int r = 1; r <= v.LastRounded; ++r) {
            const size_t i = size_t(r);
            rows.q[i] = C[i] == 0 ? 1 : B[i] / C[i];
            rows.d[i] = N(C[i] / 1000 + 0.001) - C[i] / 1000;
            B[i] = N(B[i] / 1000 + 0.001);
            C[i] = N(C[i] / 1000 + 0.001);
        }
        std::vector<bool> takes(rows.d.size()), realigned(rows.q.size());
        for (int r : v.PayTakers)
            takes[size_t(r)] = true;
        for (int r : v.DedTakers)
            takes[size_t(r)] = true;
        for (int r : v.Realigned)
            realigned[size_t(r)] = true;
        for (size_t i = 1; i < rows.d.size(); ++i) {
            if (!takes[i])
                rows.d[i] = 0;
            if (!realigned[i])
                rows.q[i] = 0;
        }
        // 5-7.
        BalanceForm65Side(rows, v.PayTotal, v.PayableRows);
        if (C[size_t(v.DedTotal)] != 0)
            C[size_t(v.DedTotal)] = C[size_t(v.PayTotal)] - D;
        BalanceForm65Side(rows, v.DedTotal, v.DeductibleRows);
        // 8. The EVA purchases.
        B[size_t(v.Eva)] = N(in.EvaBase / 1000);
        C[size_t(v.Eva)] = N(in.EvaVat / 1000);
        // 9, 10.
        sumInto(v.PayTotal, v.PayableRows);
        sumInto(v.DedTotal, v.DeductibleRows);
        for (const auto &[row, first, last] : v.Bounds) {
            if (v.CutOnly) {
                double b = 0, c = 0;
                for (int r = first; r <= last; ++r) {
                    b += B[size_t(r)];
                    c += C[size_t(r)];
                }
                B[size_t(row)] = std::min(B[size_t(row)], b);
                C[size_t(row)] = std::min(C[size_t(row)], c);
            } else {
                CapSubRow(rows, row, first, last);
            }
        }
        if (v.NetFromGross > 0)
            B[size_t(v.NetFromGross)] = B[size_t(v.NetFromGross - 1)] * 0.8333333333333333333;
    } else if (v.Kind == K::Y2004B) {
        const double D = pay > ded ? N((pay - ded + 1) / 1000) : N((pay - ded - 1) / 1000);
        B[size_t(v.Eva)] = in.EvaBase;
        C[size_t(v.Eva)] = in.EvaVat;
        for (int r = 1; r <= v.LastRounded; ++r) {
            B[size_t(r)] = N((B[size_t(r)] + 0.001) / 1000);
            C[size_t(r)] = N((C[size_t(r)] + 0.001) / 1000);
        }
        static const std::vector<int> payOrder{7,  1,  8,  9,  27, 3,  4,  5,  6,
                                               10, 11, 12, 13, 14, 15, 16, 17, 18,
                                               19, 20, 21, 22, 23, 24, 25, 26, 2};
        static const std::vector<int> dedOrder{44, 46, 40, 41, 42, 43, 45, 47, 48, 49, 50, 51};
        for (auto *col : {&B, &C})
            GiveDifference(*col, v.PayTotal, payOrder, v.PayableRows, false);
        if (C[size_t(v.DedTotal)] != 0)
            C[size_t(v.DedTotal)] = C[size_t(v.PayTotal)] - D;
        for (auto *col : {&B, &C})
            GiveDifference(*col, v.DedTotal, dedOrder, v.DeductibleRows, false);
        sumInto(v.PayTotal, v.PayableRows);
        sumInto(v.DedTotal, v.DeductibleRows);
    } else {
        // 2002 to April 2004: the totals rounded first, the rows follow them.
        if (pay > 500 && ded > 500) {
            const double payT = N(pay / 1000 + 0.01) * 1000;
            C[size_t(v.PayTotal)] = payT;
            C[size_t(v.DedTotal)] = payT - N((pay - ded) / 1000 + 0.01) * 1000;
        }
        for (int r = 1; r <= v.LastRounded; ++r) {
            B[size_t(r)] = N((B[size_t(r)] + 0.001) / 1000);
            C[size_t(r)] = N((C[size_t(r)] + 0.001) / 1000);
        }
        const bool early = v.Kind == K::Y2002;
        const std::vector<int> payOrder =
            early ? Rows("5, 6, 3, 4, 8, 9, 10") : Rows("7, 6, 5, 4, 8, 3, 10, 11, 12");
        const std::vector<int> payAgainst = early ? Rows("3-10") : v.PayableRows;
        const std::vector<int> dedOrder =
            early ? Rows("22, 20, 21, 23-28") : Rows("26, 25, 23, 24, 27-32");
        if (C[size_t(v.PayTotal)] >= 0)
            GiveDifference(C, v.PayTotal, payOrder, payAgainst, true);
        if (C[size_t(v.DedTotal)] >= 0)
            GiveDifference(C, v.DedTotal, dedOrder, v.DeductibleRows, true);
        double b = 0;
        for (int r : v.PayableRows)
            b += B[size_t(r)];
        B[size_t(v.PayTotal)] = b;
        b = 0;
        for (int r : v.DeductibleRows)
            b += B[size_t(r)];
        B[size_t(v.DedTotal)] = b;
        B[size_t(v.Eva)] = N(in.EvaBase / 1000);
        C[size_t(v.Eva)] = N(in.EvaVat / 1000);
    }

    // The part that cannot be reclaimed of the 2004 to 2011 forms is none on a
    // payable period and shows with its sign reversed.
    const bool tableReclaim = v.CannotReclaim > 0 && (v.Kind == K::Bounded || v.Kind == K::Y2004B);
    // 11. Carried in.
    const bool repeat = in.Repeat;
    double &carriedIn = C[size_t(v.CarriedIn)];
    if (v.Kind == K::Y2002)
        C[32] = in.CarriedBefore;
    else if (v.Kind != K::Y2004A)
        carriedIn = in.CarriedBefore;
    if (!repeat && ask.carriedIn)
        carriedIn = ask.carriedIn(carriedIn);
    // 12-14. The balance.
    double &balance = C[size_t(v.Balance)];
    balance = C[size_t(v.PayTotal)] - C[size_t(v.DedTotal)] - carriedIn;
    double reclaim = 0, forward = 0;
    if (balance >= 0) {
        C[size_t(v.AmountPayable)] = balance;
        if (tableReclaim)
            B[size_t(v.CannotReclaim)] = C[size_t(v.CannotReclaim)] = 0;
    } else {
        C[size_t(v.AmountPayable)] = 0;
        if (v.CannotReclaimZero)
            B[size_t(v.CannotReclaim)] = C[size_t(v.CannotReclaim)] = 0;
        const double unsettled = v.CannotReclaim ? C[size_t(v.CannotReclaim)] : 0;
        const double toSplit = std::abs(balance);
        if (repeat) {
            forward = in.CarriedAtEnd;
            reclaim = std::max(0.0, toSplit - forward);
        } else {
            const std::optional<double> answer =
                ask.reclaimed ? ask.reclaimed(balance, unsettled, toSplit) : std::nullopt;
            reclaim = answer.value_or(0);
            forward = toSplit - reclaim;
        }
    }
    C[size_t(v.Reclaim)] = reclaim;
    C[size_t(v.CarriedForward)] = forward;
    if (result)
        result->CarriedForward = forward;
    // 16. The rows shown with the opposite sign.
    for (int r : {v.Reversed, tableReclaim ? v.CannotReclaim : 0})
        if (r > 0) {
            B[size_t(r)] = -B[size_t(r)];
            C[size_t(r)] = -C[size_t(r)];
        }
}

void TAfakimEngine::ComputeForm65()
{
    CarriedForward.reset();
    const TForm65Version v = Form65VersionOf(In.PeriodStart, In.PeriodEnd);
    if (v.Kind == TForm65Kind::None) {
        ShowError(Form65NoYearText);
        return;
    }
    TForm65Rows rows(FormRowCount);
    for (int r = 1; r <= FormRowCount; ++r) {
        rows.B[size_t(r)] = FormBase[size_t(r)];
        rows.C[size_t(r)] = FormVat[size_t(r)];
    }
    TForm65Inputs in;
    in.EvaBase = EvaBase;
    in.EvaVat = EvaVat;
    in.Repeat = In.Kind == TVatStatementKind::Repetition;
    in.CarriedBefore = ReadCarriedVat(Database(), In.PeriodStart.addDays(-1));
    if (in.Repeat)
        in.CarriedAtEnd = ReadCarriedVat(Database(), In.PeriodEnd);
    TForm65Result result;
    ComputeForm65Rows(rows, v, in, Questions, &result);
    for (int r = 1; r <= FormRowCount; ++r) {
        FormBase[size_t(r)] = rows.B[size_t(r)];
        FormVat[size_t(r)] = rows.C[size_t(r)];
    }
    // Only a final listing closes a period: an informative re-listing of a
    // closed one would store a carry-forward computed without its lines.
    if (In.Kind == TVatStatementKind::NewFinal)
        CarriedForward = result.CarriedForward;
}

void TAfakimEngine::StoreCarriedForward()
{
    if (CarriedForward)
        WriteCarriedVat(Database(), *CarriedForward, In.PeriodEnd);
}

} // namespace wz
