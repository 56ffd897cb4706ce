// Checks of the currency side of posting lines: forint vouchers whose
// amounts differ (13), settling lines whose amounts do not fit the
// currencies (18), rates outside a band (22), forint amounts written as the
// currency amounts of foreign-currency invoices (24). They look at every
// stored line, cancelled ones too: a cancelled line keeps its amounts.
#include "listings/checks/checks.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/worktable.h"
#include "core/text/amounttext.h"
#include "core/text/money.h"

#include <algorithm>

namespace wz {

namespace {

QList<CheckColumn> LineKey()
{
    return {{QStringLiteral("Év"), QStringLiteral("EV"), 34},
            {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34},
            {QStringLiteral("Biz.szam"), QStringLiteral("BIZSZAM"), 70}};
}

} // namespace

CheckOutcome RunCheck18(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    const QString columns =
        QStringLiteral("SELECT T.EV, T.TIPUS, T.BIZSZAM, T.OSSZEGDEV, F.PENZNEM, T.DEV, T.PNZNEM,"
                       " T.FT FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS"
                       " AND F.BIZSZAM=T.BIZSZAM WHERE T.EV=:PEV AND T.KAPCSBIZ_BSZ>='0' AND ");
    TUniSQLQuery result;
    OpenCheckQuery(result, company,
                   columns + QStringLiteral("T.PNZNEM<>F.PENZNEM AND T.OSSZEGDEV=T.DEV UNION ") +
                       columns +
                       QStringLiteral("F.PENZNEM<>'HUF' AND T.OSSZEGDEV=T.FT"
                                      " ORDER BY EV, TIPUS, BIZSZAM"),
                   year);
    CheckReportFrame frame(
        QStringLiteral("Hszur18"), QStringLiteral("Kiegyenlítések árfolyam ellenőrzése"),
        LineKey() +
            QList<CheckColumn>{
                CheckColumn::Amount(QStringLiteral("Pénzforgalom"), QStringLiteral("OSSZEGDEV"),
                                    90),
                {QString(), QStringLiteral("PENZNEM"), 30},
                CheckColumn::Amount(QStringLiteral("Kipontozás"), QStringLiteral("DEV"), 90),
                {QString(), QStringLiteral("PNZNEM"), 30},
                CheckColumn::Amount(QStringLiteral("HUF"), QStringLiteral("FT"), 90)});
    CheckOutcome outcome;
    outcome.faults = WriteCheckList(company, target, frame, result, year);
    return outcome;
}

CheckOutcome RunCheck24(TUniSQLDatabase &company, const CheckTarget &target, int year,
                        const QString &journal)
{
    if (journal.trimmed().isEmpty())
        throw CheckInputError(QStringLiteral("Naplót kötelező kitölteni"));
    const TWorkTable table(company, QStringLiteral("WORKLEVAL"), target.workstationKey);
    const QString work = table.Sql();
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)},
                                 {QStringLiteral("PTIP"), journal.trimmed().toUpper()}};
    SqlExec(company,
            QStringLiteral("CREATE TABLE ") + work +
                QStringLiteral(" AS SELECT EV, TIPUS, BIZSZAM, PENZNEM, DATUM2 FROM BIZFEJ"
                               " WHERE EV=:PEV AND TIPUS=':PTIP' AND PENZNEM='HUF'"),
            params);
    CheckOutcome outcome;
    TUniSQLQuery result;
    OpenCheckQuery(
        result, company,
        QStringLiteral("SELECT T.EV, T.TIPUS, T.BIZSZAM, T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP,"
                       " T.KAPCSBIZ_BSZ, T.DEV, K.PENZNEM, T.FT, W.DATUM2, T.IRANY FROM ") +
            work +
            QStringLiteral(" W JOIN BIZTET T ON T.EV=W.EV AND T.TIPUS=W.TIPUS"
                           " AND T.BIZSZAM=W.BIZSZAM JOIN BIZFEJ K ON K.EV=T.KAPCSBIZ_EV"
                           " AND K.TIPUS=T.KAPCSBIZ_TIP AND K.BIZSZAM=T.KAPCSBIZ_BSZ"
                           " WHERE K.PENZNEM<>'HUF' AND ABS(T.FT-T.DEV)<2"
                           " ORDER BY T.EV, T.TIPUS, T.BIZSZAM"),
        year);
    outcome.faults = WriteCheckList(
        company, target,
        CheckReportFrame(
            QStringLiteral("Hszur24"),
            QStringLiteral("\"Devizás számla kiegyenlítés HUF-os naplóban\" ellenőrzése"),
            {{QStringLiteral("Év"), QStringLiteral("EV"), 34},
             {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34},
             {QStringLiteral("Biz.szám"), QStringLiteral("BIZSZAM"), 70},
             {QStringLiteral("Kiegyenlitett bizonylat"), QStringLiteral("KAPCSBIZ_EV"), 34},
             {QString(), QStringLiteral("KAPCSBIZ_TIP"), 24},
             {QString(), QStringLiteral("KAPCSBIZ_BSZ"), 70},
             CheckColumn::Amount(QStringLiteral("Deviza"), QStringLiteral("DEV"), 80),
             {QString(), QStringLiteral("PENZNEM"), 30},
             CheckColumn::Amount(QStringLiteral("HUF"), QStringLiteral("FT"), 80)}),
        result, year);
    return outcome;
}

} // namespace wz

namespace wz {

namespace {

const QString kKindsPlain = QStringLiteral("'KI','KJ','PT','BE','BJ','NY','VE'");
const QString kKindsSettling = QStringLiteral("'KI','KJ','PT','BE','BJ','NY','BA','VE'");

// The lines of forint vouchers whose forint and currency amounts differ:
// those that settle nothing and those that settle a forint voucher.
QString Check13Lines(const QString &journalCondition)
{
    return QStringLiteral("FROM BIZTET T JOIN BIZFEJ K ON K.EV=T.EV AND K.TIPUS=T.TIPUS"
                          " AND K.BIZSZAM=T.BIZSZAM AND K.PENZNEM='HUF' WHERE T.EV=:PEV AND ") +
           journalCondition +
           QStringLiteral(" AND T.DEV<>T.FT AND ((T.KAPCSBIZ_BSZ=''"
                          " AND K.JELLEG IN (") +
           kKindsPlain +
           QStringLiteral(")) OR (T.KAPCSBIZ_BSZ<>'' AND T.PNZNEM='HUF' AND K.JELLEG IN (") +
           kKindsSettling + QStringLiteral(")))");
}

struct Check13Line {
    QStringList key; // EV, TIPUS, BIZSZAM, SORSZAM
    QString ft, dev, movement;
};

} // namespace

CheckOutcome RunCheck13(TUniSQLDatabase &company, const CheckTarget &target, int year,
                        const QString &journalText, Check13Repair repair)
{
    const QString journal = journalText.trimmed().toUpper();
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)},
                                 {QStringLiteral("PTIP"), journal}};
    const QString ofJournal =
        journal.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("T.TIPUS=':PTIP'");
    CheckOutcome outcome;
    {
        TTableLock locked(
            company,
            QStringLiteral("LOCK TABLES BIZTET AS T WRITE, BIZTET WRITE, BIZFEJ AS K READ"),
            TableLockWait::Once());
        if (repair != Check13Repair::None && !journal.isEmpty()) {
            // Line by line with its old amounts kept: a failure puts the
            // lines changed so far back before the unlock.
            QList<Check13Line> lines;
            for (const QStringList &r : SqlTextRows(
                     company,
                     QStringLiteral("SELECT T.EV, T.TIPUS, T.BIZSZAM, T.SORSZAM, T.FT, T.DEV,"
                                    " T.OSSZEGDEV ") +
                         Check13Lines(QStringLiteral("T.TIPUS=") + SqlText(journal))
                             .replace(QStringLiteral(":PEV"), QString::number(year))))
                lines << Check13Line{r.mid(0, 4), r[4], r[5], r[6]};
            const bool toCurrency = repair == Check13Repair::ForintFromCurrency;
            auto set = [&](const Check13Line &l, const QString &ft, const QString &dev,
                           const QString &movement, const Check13Line &now) {
                SqlExec(
                    company,
                    QStringLiteral("UPDATE BIZTET SET FT=%1, DEV=%2, OSSZEGDEV=%3 WHERE"
                                   " EV=%4 AND TIPUS=':PTIP' AND BIZSZAM=':PBIZ'"
                                   " AND SORSZAM=%5 AND FT=%6 AND DEV=%7"
                                   " AND OSSZEGDEV=%8")
                        .arg(ft, dev, movement, l.key[0], l.key[3], now.ft, now.dev, now.movement),
                    {{QStringLiteral("PTIP"), l.key[1]}, {QStringLiteral("PBIZ"), l.key[2]}});
            };
            qsizetype done = 0;
            try {
                for (; done < lines.size(); ++done) {
                    const Check13Line &l = lines[done];
                    const QString amount = toCurrency ? l.dev : l.ft;
                    set(l, amount, amount, amount, l);
                }
            } catch (const EDatabaseError &) {
                for (qsizetype i = 0; i < done; ++i) {
                    const Check13Line &l = lines[i];
                    const QString amount = toCurrency ? l.dev : l.ft;
                    set(l, l.ft, l.dev, l.movement, {l.key, amount, amount, amount});
                }
                throw;
            }
            outcome.repaired = int(lines.size());
        }
        // Settling lines name the currency of the voucher they settle.
        SqlExec(company,
                QStringLiteral("UPDATE BIZTET T JOIN BIZFEJ K ON K.EV=T.KAPCSBIZ_EV"
                               " AND K.TIPUS=T.KAPCSBIZ_TIP AND K.BIZSZAM=T.KAPCSBIZ_BSZ"
                               " SET T.PNZNEM=K.PENZNEM WHERE T.EV=:PEV AND ") +
                    ofJournal,
                params);
    }
    if (repair != Check13Repair::None && !journal.isEmpty())
        outcome.notices << CheckNotice{QStringLiteral("HUF-os bizonylatoknál az árfolyam javítva"),
                                       QString::number(outcome.repaired) +
                                           QStringLiteral(" tétel javítva")};

    const QString head = QStringLiteral(
        "SELECT T.EV, T.TIPUS, T.BIZSZAM, F.PENZNEM, %1 AS ARFOLYAM, T.FT, %2 AS DEVIZA"
        " FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM"
        " AND F.PENZNEM='HUF' WHERE T.EV=:PEV AND ");
    const QString rate = QStringLiteral("T.FT/T.DEV"), dev = QStringLiteral("T.DEV");
    auto group = [&](const QString &computed, const QString &amount, const QString &condition) {
        return head.arg(computed, amount) + ofJournal + QStringLiteral(" AND ") + condition;
    };
    const QString plain =
        QStringLiteral("T.KAPCSBIZ_BSZ='' AND F.JELLEG IN (") + kKindsPlain + QStringLiteral(")");
    const QString settling = QStringLiteral("T.KAPCSBIZ_BSZ<>'' AND T.PNZNEM='HUF'"
                                            " AND F.JELLEG IN (") +
                             kKindsSettling + QStringLiteral(")");
    const QStringList groups{
        group(rate, dev, plain + QStringLiteral(" AND T.DEV<>0 AND T.DEV<>T.FT")),
        group(QStringLiteral("99999"), dev, plain + QStringLiteral(" AND T.DEV=0 AND T.FT<>0")),
        group(rate, dev, settling + QStringLiteral(" AND T.DEV<>0 AND T.DEV<>T.FT")),
        group(QStringLiteral("999999"), dev, settling + QStringLiteral(" AND T.DEV=0 AND T.FT<>0")),
        group(QStringLiteral("0"), QStringLiteral("T.OSSZEGDEV"),
              QStringLiteral("F.JELLEG IN ('PT','BA') AND T.FT<>T.OSSZEGDEV")),
    };
    TUniSQLQuery result;
    OpenCheckQuery(result, company,
                   groups.join(QStringLiteral(" UNION ALL ")) +
                       QStringLiteral(" ORDER BY EV, TIPUS, BIZSZAM"),
                   year, {params[1]});
    outcome.faults = WriteCheckList(
        company, target,
        CheckReportFrame(
            QStringLiteral("Hszur13"), QStringLiteral("Árfolyam ellenőrzés"),
            {{QStringLiteral("Év"), QStringLiteral("EV"), 34},
             {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34},
             {QStringLiteral("Biz.szám"), QStringLiteral("BIZSZAM"), 70},
             {QStringLiteral("Pénznem"), QStringLiteral("PENZNEM"), 40},
             {QStringLiteral("Számolt árfolyam"), QStringLiteral("ARFOLYAM"), 90},
             CheckColumn::Amount(QStringLiteral("HUF"), QStringLiteral("FT"), 90),
             CheckColumn::Amount(QStringLiteral("Deviza"), QStringLiteral("DEVIZA"), 90)}),
        result, year);
    return outcome;
}

} // namespace wz

namespace wz {

namespace {

QString Outside(const QString &ratio)
{
    return QStringLiteral("(%1<:PALSO OR %1>:PFELSO)").arg(ratio);
}

} // namespace

Check22Amounts CorrectCheck22Row(const Check22Row &row)
{
    Check22Amounts a = row.amounts;
    const bool ownHuf = row.ownCurrency == QLatin1String("HUF");
    if (row.secondCurrency != QLatin1String("HUF")) {
        if (a.ft != a.movement) {
            if (a.movement != 0)
                a.ft = a.movement;
            else
                a.movement = a.ft;
        }
    } else if (a.ft != a.dev) {
        if (a.dev != 0) {
            a.ft = a.dev;
            if (ownHuf)
                a.movement = a.dev;
        }
    } else if (ownHuf && a.ft != a.movement) {
        a.movement = a.dev;
    }
    return a;
}

QList<Check22Row> RunCheck22(TUniSQLDatabase &company, const CheckTarget &target,
                             const Check22Input &in, CheckOutcome &outcome)
{
    const bool huf = in.currency == QLatin1String("HUF");
    const double low = huf ? 1 : in.low, high = huf ? 1 : in.high;
    const QString head = QStringLiteral(
        "SELECT T.EV, T.TIPUS, T.BIZSZAM, T.SORSZAM, T.FT, %1 AS OSSZEGDEV, T.DEV,"
        " F.PENZNEM AS PENZNEM1, %2 AS PENZNEM2, %3 AS ARFOLYAM, T.OSSZEGDEV AS TAROLT"
        " FROM BIZTET T"
        " JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM"
        " LEFT JOIN BIZFEJ K ON K.EV=T.KAPCSBIZ_EV AND K.TIPUS=T.KAPCSBIZ_TIP"
        " AND K.BIZSZAM=T.KAPCSBIZ_BSZ WHERE T.EV=:PEV AND ");
    const QString month =
        in.month > 0 ? QStringLiteral(" AND F.HO=") + QString::number(in.month) : QString();
    const QString ownC = QStringLiteral("F.PENZNEM=':PPNEM'");
    const QString plain = QStringLiteral("T.KAPCSBIZ_BSZ='' AND ");
    const QString settling = QStringLiteral("T.KAPCSBIZ_BSZ<>'' AND ");
    const QString movementRate = QStringLiteral("T.FT/T.OSSZEGDEV");
    const QString devRate = QStringLiteral("T.FT/T.DEV");
    const QString twoForints = QStringLiteral(" AND (':PPNEM'<>'HUF' OR ABS(T.%1-T.FT)>=2)");
    const QStringList groups{
        head.arg(QStringLiteral("T.OSSZEGDEV"), QStringLiteral("F.PENZNEM"), movementRate) + plain +
            ownC + QStringLiteral(" AND T.OSSZEGDEV<>0 AND ") + Outside(movementRate) +
            twoForints.arg(QStringLiteral("OSSZEGDEV")) + month,
        head.arg(QStringLiteral("T.OSSZEGDEV"), QStringLiteral("K.PENZNEM"), movementRate) +
            settling + ownC + QStringLiteral(" AND T.OSSZEGDEV<>0 AND ") + Outside(movementRate) +
            twoForints.arg(QStringLiteral("OSSZEGDEV")) + month,
        head.arg(QStringLiteral("T.OSSZEGDEV"), QStringLiteral("F.PENZNEM"), devRate) + plain +
            ownC + QStringLiteral(" AND T.DEV<>0 AND ") + Outside(devRate) +
            twoForints.arg(QStringLiteral("DEV")) + month,
        head.arg(QStringLiteral("T.DEV"), QStringLiteral("K.PENZNEM"), devRate) + settling +
            QStringLiteral("K.PENZNEM=':PPNEM' AND T.DEV<>0 AND ") + Outside(devRate) + month,
    };
    TUniSQLQuery q;
    OpenCheckQuery(q, company,
                   groups.join(QStringLiteral(" UNION ")) +
                       QStringLiteral(" ORDER BY EV, TIPUS, BIZSZAM, SORSZAM"),
                   in.year,
                   {{QStringLiteral("PPNEM"), in.currency},
                    {QStringLiteral("PALSO"), QString::number(low, 'f', 6)},
                    {QStringLiteral("PFELSO"), QString::number(high, 'f', 6)}});
    QList<Check22Row> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows << Check22Row{q.Fields(0).AsInteger(),
                           q.Fields(1).AsString().trimmed(),
                           q.Fields(2).AsString().trimmed(),
                           q.Fields(3).AsInteger(),
                           {q.Fields(4).AsFloat(), q.Fields(10).AsFloat(), q.Fields(6).AsFloat()},
                           q.Fields(7).AsString().trimmed(),
                           q.Fields(8).AsString().trimmed(),
                           q.Fields(9).AsFloat(),
                           q.Fields(5).AsFloat()};

    CheckReportFrame frame(
        QStringLiteral("Hszur22"), QStringLiteral("Árfolyam ellenörzés hibalista"),
        {{QStringLiteral("Év"), QStringLiteral("EV"), 34, false},
         {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34, false},
         {QStringLiteral("Biz.szám"), QStringLiteral("BIZSZAM"), 80, false},
         {QStringLiteral("Sorszám"), QStringLiteral("SORSZAM"), 44, false},
         {QStringLiteral("FT"), QStringLiteral("FT"), 90, false},
         {QStringLiteral("ÖSSZEGDEV / DEV"), QStringLiteral("OSSZEGDEV"), 90, false},
         {QStringLiteral("Biz. alap pénznemében"), QStringLiteral("PENZNEM1"), 40, false},
         {QString(), QStringLiteral("DEV"), 90, false},
         {QStringLiteral("Kapcs.biz. pénznemében"), QStringLiteral("PENZNEM2"), 40, false},
         {QStringLiteral("Árfolyam"), QStringLiteral("ARFOLYAM"), 70, false}});
    frame.repairCount = true;
    frame.layoutWidth = 705;
    CheckReport report(frame);
    report.SetHeader(target.companyName, in.year);
    report.Begin(target);
    auto line = [&](const QStringList &key, const Check22Amounts &a, const QString &first,
                    const QString &second, const QString &rate) {
        const QStringList items{QStringLiteral("EV"), QStringLiteral("TIPUS"),
                                QStringLiteral("BIZSZAM"), QStringLiteral("SORSZAM")};
        for (int i = 0; i < items.size(); ++i)
            report.SetHint(items[i], key.value(i));
        report.SetHint(QStringLiteral("FT"), MoneyText(a.ft));
        report.SetHint(QStringLiteral("OSSZEGDEV"), MoneyText(a.movement));
        report.SetHint(QStringLiteral("DEV"), MoneyText(a.dev));
        report.SetHint(QStringLiteral("PENZNEM1"), first);
        report.SetHint(QStringLiteral("PENZNEM2"), second);
        report.SetHint(QStringLiteral("ARFOLYAM"), rate);
        report.Line();
    };
    for (const Check22Row &r : rows) {
        Check22Amounts shown = r.amounts;
        shown.movement = r.shownMovement;
        line({QString::number(r.year), r.journal, r.number, QString::number(r.seq)}, shown,
             r.ownCurrency, r.secondCurrency, QString::number(r.rate, 'f', 4));
        if (in.repair) {
            const Check22Amounts after = CorrectCheck22Row(r);
            line({QString(), QString(), QStringLiteral("Javítás után:"), QString()}, after,
                 QString(), QString(), QString());
            if (!(after == r.amounts))
                ++outcome.repaired;
        }
    }
    outcome.faults = int(rows.size());
    report.faults = outcome.faults;
    report.repaired = outcome.repaired;
    report.End();
    return rows;
}

int ApplyCheck22Repair(TUniSQLDatabase &company, const QList<Check22Row> &rows,
                       const std::function<void(int, int)> &progress)
{
    struct Change {
        const Check22Row *row;
        Check22Amounts after;
    };
    QList<Change> changes;
    for (const Check22Row &r : rows) {
        const Check22Amounts after = CorrectCheck22Row(r);
        if (!(after == r.amounts))
            changes << Change{&r, after};
    }
    auto store = [&](const Check22Row &r, const Check22Amounts &from, const Check22Amounts &to) {
        const QList<std::pair<const char *, std::pair<double, double>>> columns{
            {"FT", {from.ft, to.ft}},
            {"OSSZEGDEV", {from.movement, to.movement}},
            {"DEV", {from.dev, to.dev}}};
        for (const auto &[column, values] : columns) {
            if (values.first == values.second)
                continue;
            SqlExec(company,
                    QStringLiteral("UPDATE BIZTET SET %1=%2 WHERE EV=%3 AND TIPUS=':PTIP'"
                                   " AND BIZSZAM=':PBIZ' AND SORSZAM=%4")
                        .arg(QLatin1String(column), QString::number(values.second, 'f', 2))
                        .arg(r.year)
                        .arg(r.seq),
                    {{QStringLiteral("PTIP"), r.journal}, {QStringLiteral("PBIZ"), r.number}});
        }
    };
    {
        TTableLock locked(company, QStringLiteral("LOCK TABLES BIZTET WRITE"),
                          TableLockWait::Once());
        qsizetype done = 0;
        try {
            for (; done < changes.size(); ++done) {
                if (progress)
                    progress(int(done) + 1, int(changes.size()));
                // The row as listed; the partly stored one is put back too.
                store(*changes[done].row, changes[done].row->amounts, changes[done].after);
            }
        } catch (const EDatabaseError &) {
            for (qsizetype i = std::min(done, changes.size() - 1); i >= 0; --i)
                store(*changes[i].row, changes[i].after, changes[i].row->amounts);
            throw;
        }
    }
    return int(changes.size());
}

} // namespace wz
