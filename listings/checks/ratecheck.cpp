// Check 26: the rates the lines and VAT lines of a journal were converted
// at, against the middle rates of the rate table, and the repair that
// converts them again at the table's rate.
#include "listings/checks/checks.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/tablelocks.h"
#include "core/text/amounttext.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "masterdata/settlement/settlement.h"
#include "vouchers/vat/vatlines.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace wz {

namespace {

const QString kRateDateFormat = QStringLiteral("yyyy.MM.dd");

// Which header date the lines are converted at: the plain lines' and the
// VAT lines' (DATUM1 or DATUM2).
struct RateDates {
    QString lines, vatLines;
};

RateDates RateDatesOf(int forintositas)
{
    switch (forintositas) {
    case 0:
        return {QStringLiteral("DATUM2"), QStringLiteral("DATUM1")};
    case 1:
        return {QStringLiteral("DATUM1"), QStringLiteral("DATUM1")};
    case 2:
        return {QStringLiteral("DATUM2"), QStringLiteral("DATUM2")};
    default:
        throw CheckInputError(
            QStringLiteral("A naplónál megadott forintosításra vonatkozó beállítás ismeretlen."));
    }
}

using RateKey = std::pair<QString, QDate>; // currency, day

// FT_K / MENNY of the bank's rows in the period.
QHash<RateKey, double> TableRates(TUniSQLDatabase &master, const Check26Input &in)
{
    TUniSQLQuery q;
    SqlOpen(q, master,
            QStringLiteral("SELECT PENZNEM, DATUM, FT_K, MENNY FROM ARFOLYAM WHERE"
                           " BANKNEV=':PBANK' AND DATUM>=':PTOL' AND DATUM<=':PIG'"
                           " ORDER BY PENZNEM, DATUM"),
            {{QStringLiteral("PBANK"), in.bank},
             {QStringLiteral("PTOL"), in.from.toString(Qt::ISODate)},
             {QStringLiteral("PIG"), in.to.toString(Qt::ISODate)}});
    QHash<RateKey, double> rates;
    for (q.First(); !q.Eof(); q.Next()) {
        const double units = q.Fields(3).AsFloat();
        const RateKey key{q.Fields(0).AsString().trimmed().toUpper(), q.Fields(1).AsDate()};
        if (units != 0 && !rates.contains(key))
            rates.insert(key, q.Fields(2).AsFloat() / units);
    }
    return rates;
}

// The posting lines of the journal's foreign-currency vouchers; `vat` the
// lines on 466 or 467.
QString Check26LineQuery(const QString &dateColumn, bool vat)
{
    const QString vatLine =
        QStringLiteral("(T.KONT1 IN ('466','467') OR T.KONT2 IN ('466','467'))");
    return QStringLiteral("SELECT DISTINCT T.EV, T.TIPUS, T.BIZSZAM, T.SORSZAM, T.FT, T.DEV,"
                          " F.PENZNEM, F.%1, T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ"
                          " FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS"
                          " AND F.BIZSZAM=T.BIZSZAM WHERE T.EV=:PEV AND T.TIPUS=':PTIP'"
                          " AND F.PENZNEM<>'HUF' AND COALESCE(T.HIBAJEL,'')<>'S' AND T.DEV<>0"
                          " AND %2")
        .arg(dateColumn, vat ? vatLine : QStringLiteral("NOT ") + vatLine);
}

const QString kCheck26VatQuery = QStringLiteral(
    "SELECT DISTINCT A.EV, A.NAPLO, A.BIZSZAM, A.SORSZAM, A.NETTOFT, A.NETTODEV, F.PENZNEM,"
    " A.TELJDAT, A.AFAFT, A.BRUTTOFT, A.AFADEV, A.AFASZ, A.AFATIPUS FROM AFA2002 A"
    " JOIN BIZFEJ F ON F.EV=A.EV AND F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM"
    " WHERE A.EV=:PEV AND A.NAPLO=':PTIP' AND F.PENZNEM<>'HUF' AND A.NETTODEV<>0");

bool RatesDiffer(double computed, double table)
{
    return !BelowCent(std::abs(computed - table));
}

// The stored forint amounts of one row as they were and as the repair
// makes them, for putting them back.
struct Check26Change {
    const Check26Row *row;
    Check26Amounts before, after;
};

struct HeaderFigures {
    int year;
    QString journal, number;
    QStringList values; // DEV3, FT3, DEV4, FT4 as stored
};

} // namespace

Check26Amounts CorrectCheck26Row(const Check26Row &row)
{
    Check26Amounts a = row.stored;
    a.ft = ToCents(row.dev * row.tableRate);
    if (row.kind != 2)
        return a;
    if (const std::optional<double> percent = VatRateNumber(row.vatRate))
        a.vat = RoundHalfEven(a.ft * *percent / 100);
    else
        a.vat = RoundHalfEven(row.vatDev * row.tableRate);
    a.gross = ToCents(a.ft + a.vat);
    return a;
}

QList<Check26Row> FindCheck26Rows(TUniSQLDatabase &company, TUniSQLDatabase &master,
                                  const Check26Input &in)
{
    const QString journal = in.journal.trimmed().toUpper();
    if (journal.isEmpty())
        throw CheckInputError(QStringLiteral("Naplót kötelező megadni!"));
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(in.year)},
                                 {QStringLiteral("PTIP"), journal}};
    const std::optional<QString> setting = SqlValue(
        company, QStringLiteral("SELECT FORINTOSITAS FROM BIZTIP WHERE EV=:PEV AND AZON=':PTIP'"),
        params);
    if (!setting)
        throw CheckInputError(QStringLiteral("A megadott naplóhoz nem található beállítás."));
    const RateDates dates = RateDatesOf(setting->trimmed().toInt());
    const QHash<RateKey, double> rates = TableRates(master, in);

    QList<Check26Row> rows;
    auto take = [&](const QString &sql, int kind) {
        TUniSQLQuery q;
        SqlOpen(q, company, sql, params);
        for (q.First(); !q.Eof(); q.Next()) {
            Check26Row r;
            r.kind = kind;
            r.year = q.Fields(0).AsInteger();
            r.journal = q.Fields(1).AsString().trimmed();
            r.number = q.Fields(2).AsString().trimmed();
            r.seq = q.Fields(3).AsInteger();
            r.stored.ft = q.Fields(4).AsFloat();
            r.dev = q.Fields(5).AsFloat();
            r.currency = q.Fields(6).AsString().trimmed().toUpper();
            r.rateDate = kind == 2 ? QDate::fromString(q.Fields(7).AsString().trimmed(),
                                                       QStringLiteral("yyyyMMdd"))
                                   : q.Fields(7).AsDate();
            if (!r.rateDate.isValid() || r.rateDate < in.from || r.rateDate > in.to)
                continue;
            const auto rate = rates.constFind({r.currency, r.rateDate});
            if (rate == rates.constEnd())
                continue;
            r.tableRate = *rate;
            r.computedRate = RoundHalfEven(r.stored.ft / r.dev, 2);
            if (!RatesDiffer(r.computedRate, r.tableRate))
                continue;
            if (kind == 2) {
                r.stored.vat = q.Fields(8).AsFloat();
                r.stored.gross = q.Fields(9).AsFloat();
                r.vatDev = q.Fields(10).AsFloat();
                r.vatRate = q.Fields(11).AsString().trimmed();
                r.vatType = q.Fields(12).AsString();
            } else {
                r.settled = {q.Fields(8).AsInteger(), q.Fields(9).AsString().trimmed(),
                             q.Fields(10).AsString().trimmed()};
            }
            rows << r;
        }
    };
    take(Check26LineQuery(dates.lines, false), 0);
    take(Check26LineQuery(dates.vatLines, true), 1);
    take(kCheck26VatQuery, 2);
    std::stable_sort(rows.begin(), rows.end(), [](const Check26Row &a, const Check26Row &b) {
        return std::tie(a.year, a.journal, a.number, a.seq) <
               std::tie(b.year, b.journal, b.number, b.seq);
    });
    return rows;
}

namespace {

// Stores one row's forint amounts, found by what it holds now.
void StoreCheck26Amounts(TUniSQLDatabase &company, const Check26Row &r, const Check26Amounts &from,
                         const Check26Amounts &to)
{
    const auto n = [](double v) { return QString::number(v, 'f', 2); };
    const QList<SqlParam> key{{QStringLiteral("PTIP"), r.journal},
                              {QStringLiteral("PBIZ"), r.number},
                              {QStringLiteral("PAFATIP"), r.vatType}};
    if (r.kind != 2) {
        SqlExec(company,
                QStringLiteral("UPDATE BIZTET SET FT=%1 WHERE EV=%2 AND TIPUS=':PTIP'"
                               " AND BIZSZAM=':PBIZ' AND SORSZAM=%3 AND FT=%4")
                    .arg(n(to.ft))
                    .arg(r.year)
                    .arg(r.seq)
                    .arg(n(from.ft)),
                key);
        return;
    }
    // Imports number every VAT line of a voucher 1: the listed row is the
    // one that also holds the listed amounts and type.
    SqlExec(company,
            QStringLiteral("UPDATE AFA2002 SET NETTOFT=%1, AFAFT=%2, BRUTTOFT=%3 WHERE EV=%4"
                           " AND NAPLO=':PTIP' AND BIZSZAM=':PBIZ' AND SORSZAM=%5"
                           " AND NETTOFT=%6 AND AFAFT=%7 AND BRUTTOFT=%8 AND NETTODEV=%9"
                           " AND AFATIPUS=':PAFATIP' LIMIT 1")
                .arg(n(to.ft), n(to.vat), n(to.gross))
                .arg(r.year)
                .arg(r.seq)
                .arg(n(from.ft), n(from.vat), n(from.gross), n(r.dev)),
            key);
}

const QStringList kSettlementColumns{QStringLiteral("DEV3"), QStringLiteral("FT3"),
                                     QStringLiteral("DEV4"), QStringLiteral("FT4")};

HeaderFigures ReadHeaderFigures(TUniSQLDatabase &company, const Check26Settled &v)
{
    HeaderFigures h{v.year, v.journal, v.number, {}};
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT DEV3, FT3, DEV4, FT4 FROM BIZFEJ WHERE EV=%1 AND"
                           " TIPUS=':PTIP' AND BIZSZAM=':PBIZ'")
                .arg(v.year),
            {{QStringLiteral("PTIP"), v.journal}, {QStringLiteral("PBIZ"), v.number}});
    if (!q.Eof())
        for (int i = 0; i < kSettlementColumns.size(); ++i)
            h.values << QString::number(q.Fields(i).AsFloat(), 'f', 2);
    return h;
}

void PutHeaderFiguresBack(TUniSQLDatabase &company, const HeaderFigures &h)
{
    if (h.values.size() != kSettlementColumns.size())
        return;
    QStringList sets;
    for (int i = 0; i < kSettlementColumns.size(); ++i)
        sets << kSettlementColumns[i] + QLatin1Char('=') + h.values[i];
    SqlExec(company,
            QStringLiteral("UPDATE BIZFEJ SET %1 WHERE EV=%2 AND TIPUS=':PTIP' AND"
                           " BIZSZAM=':PBIZ'")
                .arg(sets.join(QLatin1Char(',')))
                .arg(h.year),
            {{QStringLiteral("PTIP"), h.journal}, {QStringLiteral("PBIZ"), h.number}});
}

} // namespace

int ApplyCheck26Repair(TUniSQLDatabase &company, const QList<Check26Row> &rows,
                       const std::function<void(int)> &beforeRow)
{
    QList<Check26Change> changes;
    QList<Check26Settled> vouchers; // the headers whose settlement follows
    QSet<QString> seen;
    auto addVoucher = [&](const Check26Settled &v) {
        const QString key = RepairKeyText(v.year, v.journal, v.number);
        if (v.year != 0 && !v.number.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            vouchers << v;
        }
    };
    for (const Check26Row &r : rows) {
        changes << Check26Change{&r, r.stored, CorrectCheck26Row(r)};
        if (r.kind != 2) {
            addVoucher({r.year, r.journal, r.number});
            addVoucher(r.settled);
        }
    }
    {
        TTableLock locked(
            company,
            QStringLiteral(
                "LOCK TABLES BIZFEJ WRITE, BIZTET WRITE, AFA2002 WRITE, GYUJTOK AS T READ"),
            TableLockWait::Once());
        QList<HeaderFigures> headers;
        for (const Check26Settled &v : vouchers)
            headers << ReadHeaderFigures(company, v);
        qsizetype done = 0;
        try {
            for (; done < changes.size(); ++done) {
                if (beforeRow)
                    beforeRow(int(done));
                StoreCheck26Amounts(company, *changes[done].row, changes[done].before,
                                    changes[done].after);
            }
            for (const Check26Settled &v : vouchers)
                UpdateInvoiceSettlement(company, v.year, v.journal, v.number, false);
        } catch (const EDatabaseError &) {
            for (qsizetype i = std::min(done, changes.size() - 1); i >= 0; --i)
                StoreCheck26Amounts(company, *changes[i].row, changes[i].after, changes[i].before);
            for (const HeaderFigures &h : headers)
                PutHeaderFiguresBack(company, h);
            throw;
        }
    }
    return int(changes.size());
}

CheckOutcome RunCheck26(TUniSQLDatabase &company, TUniSQLDatabase &master,
                        const CheckTarget &target, const Check26Input &in, bool repair)
{
    const QList<Check26Row> rows = FindCheck26Rows(company, master, in);
    CheckOutcome outcome;
    if (repair) {
        try {
            outcome.repaired = ApplyCheck26Repair(company, rows);
        } catch (const EDatabaseError &e) {
            throw EMessageError(e.Message() + QLatin1Char('\n') + kNothingRepaired);
        }
    }
    outcome.faults = int(rows.size());

    CheckReportFrame frame(
        QStringLiteral("Hszur26"), QStringLiteral("Árfolyam ellenörzés hibalista"),
        {{QStringLiteral("Év"), QStringLiteral("EV"), 34, false},
         {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34, false},
         {QStringLiteral("Biz.szám"), QStringLiteral("BIZSZAM"), 80, false},
         {QStringLiteral("Sorszám"), QStringLiteral("SORSZAM"), 44, false},
         {QStringLiteral("FT"), QStringLiteral("FT"), 90, false},
         {QStringLiteral("Deviza"), QStringLiteral("DEV"), 90, false},
         {QStringLiteral("Számolt árfolyam"), QStringLiteral("SZARF"), 70, false},
         {QStringLiteral("Árfolyam adatbázisből"), QStringLiteral("DBARF"), 80, false},
         {QStringLiteral("Dátum"), QStringLiteral("DATUM"), 64, false},
         {QStringLiteral("ÁFA / kontírozás"), QStringLiteral("FAJTA"), 60, false}},
        {{QString(), QStringLiteral("IDOSZAK")}});
    frame.repairCount = true;
    frame.layoutWidth = 705;
    CheckReport report(frame);
    report.SetHeader(target.companyName, in.year);
    report.SetHint(QStringLiteral("IDOSZAK"), in.from.toString(kRateDateFormat) +
                                                  QStringLiteral(" - ") +
                                                  in.to.toString(kRateDateFormat));
    report.Begin(target);
    const QStringList items{QStringLiteral("EV"),      QStringLiteral("TIPUS"),
                            QStringLiteral("BIZSZAM"), QStringLiteral("SORSZAM"),
                            QStringLiteral("FT"),      QStringLiteral("DEV"),
                            QStringLiteral("SZARF"),   QStringLiteral("DBARF"),
                            QStringLiteral("DATUM"),   QStringLiteral("FAJTA")};
    auto line = [&](const QStringList &values) {
        for (int i = 0; i < items.size(); ++i)
            report.SetHint(items[i], values.value(i));
        report.Line();
    };
    for (const Check26Row &r : rows) {
        line({QString::number(r.year), r.journal, r.number, QString::number(r.seq),
              MoneyText(r.stored.ft), MoneyText(r.dev), QString::number(r.computedRate, 'f', 2),
              QString::number(r.tableRate, 'f', 4), r.rateDate.toString(kRateDateFormat),
              r.kind == 2 ? QStringLiteral("ÁFA") : QStringLiteral("KONTÍR")});
        if (repair)
            line({QString(), QString(), QStringLiteral("Javítás után:"), QString(),
                  MoneyText(CorrectCheck26Row(r).ft)});
    }
    report.faults = outcome.faults;
    report.repaired = outcome.repaired;
    report.End();
    return outcome;
}

} // namespace wz
