// The payable and paid checks: overpaid invoices (11) and the settlement
// amounts of the headers against the posting lines (12).
#include "listings/checks/settlementcheck.h"

#include "core/sql/tablelocks.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "core/text/texthelpers.h"
#include "masterdata/settlement/settlement.h"

#include <cmath>
#include <optional>

namespace wz {

namespace {

// The invoices whose settlement the headers keep.
const QString kSettledKinds = QStringLiteral("('KI','KJ','BE','BJ','NY')");

const QString kSettlementRepairLock =
    QStringLiteral("LOCK TABLES BIZFEJ WRITE, BIZTET WRITE, GYUJTOK AS T READ");

// One side of the summaries: the debit side over KONT1, the credit side
// over KONT2. %1 the side, %2 its account column, %3 the key columns
// (%8 as grouped), %4 the voucher join, %5 the further conditions, %6 the
// year of the chart, %7 the kinds.
const QString kSummarySide = QStringLiteral(
    "SELECT %3, T.KAPCSBIZ_TIP, G.JELLEG, '%1' AS TK, SUM(T.DEV) AS OSSZ, SUM(T.FT) AS OSSZHUF"
    " FROM BIZTET T JOIN BIZFEJ F ON %4"
    " JOIN GYUJTOK G ON G.EV=%6 AND G.GYAZON=T.%2"
    " WHERE COALESCE(T.HIBAJEL,'')<>'S' AND COALESCE(F.ALL1,'')<>'S' AND F.JELLEG IN %7"
    " AND G.JELLEG IN ('V','SZ') AND %5"
    " GROUP BY %8, T.KAPCSBIZ_TIP, G.JELLEG");

QString Summary(const QString &keys, const QString &grouped, const QString &join,
                const QString &where, const QString &chartYear)
{
    auto side = [&](const char *tk, const char *account) {
        return QString(kSummarySide)
            .replace(QStringLiteral("%1"), QLatin1String(tk))
            .replace(QStringLiteral("%2"), QLatin1String(account))
            .replace(QStringLiteral("%3"), keys)
            .replace(QStringLiteral("%4"), join)
            .replace(QStringLiteral("%5"), where)
            .replace(QStringLiteral("%6"), chartYear)
            .replace(QStringLiteral("%7"), kSettledKinds)
            .replace(QStringLiteral("%8"), grouped);
    };
    return side("T", "KONT1") + QStringLiteral(" UNION ALL ") + side("K", "KONT2") +
           QStringLiteral(" ORDER BY TIPUS, BIZSZAM, KAPCSBIZ_TIP, JELLEG");
}

// The voucher's own lines and the lines that link it, of the year.
QString PayableSummary()
{
    return Summary(QStringLiteral("T.TIPUS, T.BIZSZAM"), QStringLiteral("T.TIPUS, T.BIZSZAM"),
                   QStringLiteral("F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM"),
                   QStringLiteral("T.EV=:PEV"), QStringLiteral("T.EV"));
}

// The lines of any year that settle an invoice of the year, up to the cut-off.
QString SettlementSummary()
{
    return Summary(QStringLiteral("T.KAPCSBIZ_TIP AS TIPUS, T.KAPCSBIZ_BSZ AS BIZSZAM"),
                   QStringLiteral("T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ"),
                   QStringLiteral("F.EV=T.KAPCSBIZ_EV AND F.TIPUS=T.KAPCSBIZ_TIP"
                                  " AND F.BIZSZAM=T.KAPCSBIZ_BSZ"),
                   QStringLiteral("T.KAPCSBIZ_EV=:PEV AND (T.EV<:PKEV OR (T.EV=:PKEV AND"
                                  " T.HO<=:PKHO))"),
                   QStringLiteral(":PEV"));
}

// The credit notes' lines that link an invoice of the year, signed as they
// lower its payable and paid amounts, by the invoice's trimmed key.
QHash<QPair<QString, QString>, SideSums> CreditNotes(TUniSQLDatabase &company, int year)
{
    TUniSQLQuery q;
    OpenCheckQuery(
        q, company,
        QStringLiteral(
            "SELECT T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ, T.DEV, T.FT, G1.JELLEG AS J1, G2.JELLEG AS J2"
            " FROM BIZTET T LEFT JOIN GYUJTOK G1 ON G1.EV=T.EV AND G1.GYAZON=T.KONT1"
            " LEFT JOIN GYUJTOK G2 ON G2.EV=T.EV AND G2.GYAZON=T.KONT2"
            " WHERE T.KAPCSBIZ_EV=:PEV AND T.JELLEG IN ('KJ','BJ')"
            " AND COALESCE(T.HIBAJEL,'')<>'S' AND COALESCE(T.FELH,'')<>'1KIV'"),
        year);
    QHash<QPair<QString, QString>, SideSums> notes;
    auto kind = [](TSqlField &f) { return f.AsString().trimmed().toUpper(); };
    for (q.First(); !q.Eof(); q.Next()) {
        // A credit on a customer or a debit on a supplier lowers it.
        int sign = 0;
        const QString debit = kind(q.Fields(4));
        const QString credit = kind(q.Fields(5));
        if (debit == QLatin1String("V"))
            --sign;
        else if (debit == QLatin1String("SZ"))
            ++sign;
        if (credit == QLatin1String("V"))
            ++sign;
        else if (credit == QLatin1String("SZ"))
            --sign;
        SideSums &s = notes[{q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()}];
        s.dev += sign * q.Fields(2).AsFloat();
        s.ft += sign * q.Fields(3).AsFloat();
    }
    return notes;
}

struct Computed {
    double payable = 0;
    double paid = 0;
};

// What a kind may post, own or linked: the one allowed (side, account kind).
struct AllowedPosting {
    bool credit;
    bool supplier;
};
std::optional<AllowedPosting> AllowedFor(const QString &kind)
{
    if (kind == QLatin1String("KI"))
        return AllowedPosting{false, false};
    if (kind == QLatin1String("KJ"))
        return AllowedPosting{true, false};
    if (kind == QLatin1String("BE"))
        return AllowedPosting{true, true};
    if (kind == QLatin1String("BJ"))
        return AllowedPosting{false, true};
    return std::nullopt;
}

bool UnusualPosting(const Tosszegzo &payable, const AllowedPosting &allowed)
{
    for (int credit = 0; credit < 2; ++credit)
        for (int supplier = 0; supplier < 2; ++supplier)
            for (int linked = 0; linked < 2; ++linked) {
                if (bool(credit) == allowed.credit && bool(supplier) == allowed.supplier)
                    continue;
                if (!IsZeroAmount(payable.Sum(credit, supplier, linked).dev))
                    return true;
            }
    return false;
}

double Difference(double a, double b)
{
    return ToCents(std::fabs(a - b));
}

// Payable and paid both less than a tenth from the header: not listed.
constexpr double kHeaderSlack = 0.1;

QString Plain(double amount)
{
    return QString::number(ToCents(amount), 'f', 2);
}

} // namespace

Check12Statements Check12StatementsFor(const Check12Options &options)
{
    const QList<SqlParam> params{{QStringLiteral("PKEV"), QString::number(options.cutoffYear)},
                                 {QStringLiteral("PKHO"), QString::number(options.cutoffMonth)},
                                 {QStringLiteral("PEV"), QString::number(options.year)}};
    return {FillPlaceholders(PayableSummary(), params),
            FillPlaceholders(SettlementSummary(), params),
            FillPlaceholders(
                QStringLiteral("SELECT EV, TIPUS, BIZSZAM, EBIZSZAM, DATUM2, DEV3, DEV4, FT3, FT4,"
                               " PENZNEM, JELLEG FROM BIZFEJ WHERE EV=:PEV"
                               " AND COALESCE(ALL1,'')<>'S' AND JELLEG IN ") +
                    kSettledKinds + QStringLiteral(" ORDER BY TIPUS, BIZSZAM"),
                params)};
}

Tosszegzo::Tosszegzo(Tunisqldataset &dataset, const QString &keyField1, const QString &keyField2)
{
    dataset.Open();
    TSqlField &key1 = dataset.FieldByName(keyField1);
    TSqlField &key2 = dataset.FieldByName(keyField2);
    TSqlField &linked = dataset.FieldByName(QStringLiteral("KAPCSBIZ_TIP"));
    TSqlField &kind = dataset.FieldByName(QStringLiteral("JELLEG"));
    TSqlField &side = dataset.FieldByName(QStringLiteral("TK"));
    TSqlField &dev = dataset.FieldByName(QStringLiteral("OSSZ"));
    TSqlField &ft = dataset.FieldByName(QStringLiteral("OSSZHUF"));
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        Totals &t = vouchers[{key1.AsString(), key2.AsString()}];
        SideSums &s = t[Index(side.AsString().trimmed().toUpper() == QLatin1String("K"),
                              kind.AsString().trimmed().toUpper() == QLatin1String("SZ"),
                              !linked.AsString().trimmed().isEmpty())];
        s.dev += dev.AsFloat();
        s.ft += ft.AsFloat();
    }
    dataset.First();
}

bool Tosszegzo::SumVoucher(const QString &journal, const QString &number)
{
    const auto it = vouchers.constFind({journal, number});
    if (it == vouchers.constEnd()) {
        current = Totals{};
        return false;
    }
    current = *it;
    return true;
}

CheckOutcome RunCheck11(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    TUniSQLQuery result;
    OpenCheckQuery(result, company,
                   QStringLiteral("SELECT EV, TIPUS, BIZSZAM, DEV4, DEV3, JELLEG FROM BIZFEJ"
                                  " WHERE EV=:PEV AND JELLEG IN ('KI','BE','KJ','BJ')"
                                  " AND DEV4>DEV3 AND DEV4>0.01 ORDER BY EV, TIPUS, BIZSZAM"),
                   year);
    CheckOutcome outcome;
    outcome.faults = WriteCheckList(
        company, target,
        CheckReportFrame(
            QStringLiteral("Hszur11"), QStringLiteral("Számla likvuditáció (túlfizetés)"),
            QList<CheckColumn>{
                {QStringLiteral("Év"), QStringLiteral("EV"), 34},
                {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34},
                {QStringLiteral("Biz.szam"), QStringLiteral("BIZSZAM"), 70},
                CheckColumn::Amount(QStringLiteral("Fizetve"), QStringLiteral("DEV4"), 90),
                CheckColumn::Amount(QStringLiteral("Fizetendő"), QStringLiteral("DEV3"), 90),
                {QStringLiteral("Jelleg"), QStringLiteral("JELLEG"), 40}}),
        result, year);
    return outcome;
}

CheckOutcome RunCheck12(TUniSQLDatabase &company, const CheckTarget &target,
                        const Check12Options &options, const Check12Calls &calls)
{
    auto nextStep = [&] {
        if (calls.nextStep)
            calls.nextStep();
    };
    const int year = options.year;

    const Check12Statements statements = Check12StatementsFor(options);
    auto open = [&company](TUniSQLQuery &q, const QString &sql) {
        q.SetDatabase(&company);
        q.SetSQL(sql);
        q.Open();
    };

    TUniSQLQuery payableRows;
    open(payableRows, statements.payable);
    Tosszegzo payable(payableRows, QStringLiteral("TIPUS"), QStringLiteral("BIZSZAM"));
    nextStep();

    TUniSQLQuery paidRows;
    open(paidRows, statements.settled);
    Tosszegzo paid(paidRows, QStringLiteral("TIPUS"), QStringLiteral("BIZSZAM"));
    const auto creditNotes = CreditNotes(company, year);
    nextStep();

    TUniSQLQuery list;
    open(list, statements.vouchers);
    const int total = list.RecordCount();
    nextStep();
    nextStep();
    QString bar;
    if (calls.setBar)
        calls.setBar(bar);

    CheckReportFrame frame(
        QStringLiteral("Hszur12"),
        QStringLiteral("A számolt likvidáció egyenlő a a biz.fejben tárolt értékkel?"),
        QList<CheckColumn>{
            {QStringLiteral("Év"), QStringLiteral("EV"), 30},
            {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 30},
            {QStringLiteral("Biz.szam"), QStringLiteral("BIZSZAM"), 60},
            {QStringLiteral("EBizszam"), QStringLiteral("EBIZSZAM"), 60},
            {QStringLiteral("Bizonylat Kelte"), QStringLiteral("DATUM2"), 56},
            {QStringLiteral("Biz.fej fizetendő"), QStringLiteral("DEV3"), 60},
            {QStringLiteral("Biz.fej fizetett"), QStringLiteral("DEV4"), 60},
            {QString(), QStringLiteral("PENZNEM"), 26},
            {QStringLiteral("Számolt fizetendő"), QStringLiteral("SZFIZETENDO"), 60, false},
            {QStringLiteral("Számolt fizetett"), QStringLiteral("SZFIZETETT"), 60, false},
            {QStringLiteral("Hiba megnevezése"), QStringLiteral("HIBA"), 150, false}});
    frame.repairCount = true;
    frame.countUnit.clear(); // the counts carry " DB"
    frame.layoutWidth = 705;
    CheckReport report(frame, &list);
    report.SetHeader(target.companyName, year);
    report.faultSuffix = QStringLiteral(" DB");
    report.repairedSuffix = QStringLiteral(" DB");
    report.Begin(target);

    CheckOutcome outcome;
    auto faultLine = [&](const QString &fault, const QString &payableText,
                         const QString &paidText) {
        report.SetHint(QStringLiteral("SZFIZETENDO"), payableText);
        report.SetHint(QStringLiteral("SZFIZETETT"), paidText);
        report.SetHint(QStringLiteral("HIBA"), fault);
        report.Line();
        ++outcome.faults;
    };

    TSqlField &fJournal = list.FieldByName(QStringLiteral("TIPUS"));
    TSqlField &fNumber = list.FieldByName(QStringLiteral("BIZSZAM"));
    TSqlField &fKind = list.FieldByName(QStringLiteral("JELLEG"));
    int done = 0;
    for (list.First(); !list.Eof(); list.Next()) {
        ++done;
        while (bar.size() < RoundHalfEven(20.0 * done / total))
            bar += QLatin1Char('*');
        if (calls.setBar)
            calls.setBar(bar);

        const QString journal = fJournal.AsString();
        const QString number = fNumber.AsString();
        const QString kind = fKind.AsString().trimmed().toUpper();

        payable.SumVoucher(journal, number);
        auto p = [&](bool credit, bool supplier, bool linked) {
            return payable.Sum(credit, supplier, linked);
        };
        Computed dev, ft;
        // (dV - dVl) - (cV - cVl) + (cS - cSl) - (dS - dSl)
        dev.payable = (p(0, 0, 0).dev - p(0, 0, 1).dev) - (p(1, 0, 0).dev - p(1, 0, 1).dev) +
                      (p(1, 1, 0).dev - p(1, 1, 1).dev) - (p(0, 1, 0).dev - p(0, 1, 1).dev);
        ft.payable = (p(0, 0, 0).ft - p(0, 0, 1).ft) - (p(1, 0, 0).ft - p(1, 0, 1).ft) +
                     (p(1, 1, 0).ft - p(1, 1, 1).ft) - (p(0, 1, 0).ft - p(0, 1, 1).ft);

        paid.SumVoucher(journal, number);
        auto s = [&](bool credit, bool supplier) { return paid.Sum(credit, supplier, true); };
        // cVl - dVl + dSl - cSl
        dev.paid = s(1, 0).dev - s(0, 0).dev + s(0, 1).dev - s(1, 1).dev;
        ft.paid = s(1, 0).ft - s(0, 0).ft + s(0, 1).ft - s(1, 1).ft;

        const auto note = creditNotes.constFind({journal.trimmed(), number.trimmed()});
        if (note != creditNotes.constEnd()) {
            dev.payable -= note->dev;
            dev.paid -= note->dev;
            ft.payable -= note->ft;
            ft.paid -= note->ft;
        }

        if (options.accountCheck) {
            const std::optional<AllowedPosting> allowed = AllowedFor(kind);
            if (allowed && UnusualPosting(payable, *allowed))
                faultLine(kUnusualPosting, QString(), QString());
        }

        double devPayable =
            Difference(dev.payable, list.FieldByName(QStringLiteral("DEV3")).AsFloat());
        double devPaid = Difference(dev.paid, list.FieldByName(QStringLiteral("DEV4")).AsFloat());
        double ftPayable =
            Difference(ft.payable, list.FieldByName(QStringLiteral("FT3")).AsFloat());
        double ftPaid = Difference(ft.paid, list.FieldByName(QStringLiteral("FT4")).AsFloat());
        if (devPayable < kHeaderSlack && devPaid < kHeaderSlack)
            devPayable = devPaid = 0;
        if (ftPayable < kHeaderSlack && ftPaid < kHeaderSlack)
            ftPayable = ftPaid = 0;
        if (kind == QLatin1String("KJ") || kind == QLatin1String("BJ"))
            devPayable = devPaid = ftPayable = ftPaid = 0;

        const QString currency = list.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed();
        if (AboveCent(devPayable))
            faultLine(QStringLiteral("Elt. a fizetendő összegben: ") + FormatAmount(devPayable) +
                          QLatin1Char(' ') + currency,
                      Plain(dev.payable), Plain(dev.paid));
        if (AboveCent(devPaid))
            faultLine(QStringLiteral("Elt. a fizetett összegben: ") + FormatAmount(devPaid) +
                          QLatin1Char(' ') + currency,
                      Plain(dev.payable), Plain(dev.paid));

        if (options.repair && (AboveCent(devPayable) || AboveCent(devPaid) ||
                               AboveCent(ftPayable) || AboveCent(ftPaid))) {
            const int voucherYear = list.FieldByName(QStringLiteral("EV")).AsInteger();
            {
                TTableLock locked(company, kSettlementRepairLock, TableLockWait::Once());
                UpdateInvoiceSettlement(company, voucherYear, journal, number, false);
            }
            ++outcome.repaired;
        }
    }
    report.faults = outcome.faults;
    report.repaired = outcome.repaired;
    report.End();
    return outcome;
}

} // namespace wz
