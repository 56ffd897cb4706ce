// Check 19: the opening vouchers of a year (journal NY) against the open
// amounts of the previous year's vouchers they carry forward.
#include "listings/checks/checks.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/tablelocks.h"
#include "core/sql/worktable.h"
#include "core/text/amounttext.h"
#include "core/text/money.h"

#include <QSet>

#include <cmath>
#include <map>

namespace wz {

namespace {

// One group of WNYE: the opening lines on one side of one account kind,
// signed so that a customer's debit and a supplier's credit are positive.
QString OpeningLineGroup(const QString &side, const QString &kind, bool negate)
{
    const QString sign = negate ? QStringLiteral("-") : QString();
    return QStringLiteral("SELECT T.EV, T.TIPUS, T.BIZSZAM, F.SZOVEG2,"
                          " SUBSTRING(F.SZOVEG2,1,2) AS T4, SUBSTRING(F.SZOVEG2,4,10) AS BSZ4,"
                          " %1T.DEV AS DEV, %1T.FT AS FT, T.KONT1, T.KONT2 FROM BIZTET T"
                          " JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM"
                          " JOIN GYUJTOK G ON G.EV=T.EV AND G.GYAZON=T.%2"
                          " WHERE T.EV=:PEV AND T.TIPUS='NY' AND G.JELLEG='%3'"
                          " AND COALESCE(T.HIBAJEL,'')<>'S'")
        .arg(sign, side, kind);
}

// The three proposals over WNYE joined to last year's header.
QString ProposalQuery(const QString &work)
{
    const QString openFt = QStringLiteral("(P.FT3-P.FT4)");
    const QString openDev = QStringLiteral("(P.DEV3-P.DEV4)");
    const QString differ =
        QStringLiteral("(ABS(W.FT-%1)>0.01 OR ABS(W.DEV-%2)>0.01)").arg(openFt, openDev);
    const QString head =
        QStringLiteral("SELECT '%1' AS JAVASLAT, W.EV, W.TIPUS, W.BIZSZAM, W.T4, W.BSZ4, W.FT,"
                       " W.DEV, %2 AS JOHUF, %3 AS JODEV, W.KONT1, W.KONT2 FROM ") +
        work +
        QStringLiteral(" W JOIN BIZFEJ P ON P.EV=W.EV-1 AND P.TIPUS=W.T4 AND P.BIZSZAM=W.BSZ4"
                       " WHERE ");
    return head.arg(QStringLiteral("JAVITANI"), openFt, openDev) + differ +
           QStringLiteral(" AND (ABS%1>=0.02 OR ABS%2>=0.02)").arg(openDev, openFt) +
           QStringLiteral(" UNION ALL ") + head.arg(QStringLiteral("TOROLNI_"), openFt, openDev) +
           QStringLiteral("P.JELLEG<>'BA' AND ") + differ +
           QStringLiteral(" AND ABS%1<0.02 AND ABS%2<0.02").arg(openDev, openFt) +
           QStringLiteral(" UNION ALL ") +
           head.arg(QStringLiteral("ARFKUL."), QStringLiteral("W.FT"), QStringLiteral("W.DEV")) +
           QStringLiteral("W.DEV<0.02 AND W.FT>0.02 ORDER BY EV, TIPUS, BIZSZAM");
}

int Sign(double first, double second)
{
    const double v = first != 0 ? first : second;
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

const QStringList kOpeningTables{QStringLiteral("BIZFEJ"), QStringLiteral("BIZTET"),
                                 QStringLiteral("AFA2002")};

QString VoucherCondition(const QString &table)
{
    return table == QLatin1String("AFA2002")
               ? QStringLiteral("EV=%1 AND NAPLO=':PTIP' AND BIZSZAM=':PBIZ'")
               : QStringLiteral("EV=%1 AND TIPUS=':PTIP' AND BIZSZAM=':PBIZ'");
}

// The server assigns SET columns left to right: for the exchange of the
// two accounts the session assigns them together for this one statement.
void ExecSwappingAccounts(TUniSQLDatabase &company, const QString &update,
                          const QList<SqlParam> &key)
{
    SqlExec(company,
            QStringLiteral("SET @wz_openingmode=@@SESSION.sql_mode; SET SESSION"
                           " sql_mode=CONCAT(@@SESSION.sql_mode,',SIMULTANEOUS_ASSIGNMENT')"));
    try {
        SqlExec(company, update, key);
    } catch (...) {
        SqlExec(company, QStringLiteral("SET SESSION sql_mode=@wz_openingmode"));
        throw;
    }
    SqlExec(company, QStringLiteral("SET SESSION sql_mode=@wz_openingmode"));
}

} // namespace

QList<Check19Row> FindCheck19Rows(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    const TWorkTable table(company, QStringLiteral("WNYE"), target.workstationKey);
    const QString work = table.Sql();
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)}};
    QList<Check19Row> rows;
    SqlExec(company,
            QStringLiteral("CREATE TABLE ") + work + QStringLiteral(" AS ") +
                QStringList{OpeningLineGroup(QStringLiteral("KONT1"), QStringLiteral("V"), false),
                            OpeningLineGroup(QStringLiteral("KONT2"), QStringLiteral("V"), true),
                            OpeningLineGroup(QStringLiteral("KONT2"), QStringLiteral("SZ"), false),
                            OpeningLineGroup(QStringLiteral("KONT1"), QStringLiteral("SZ"), true)}
                    .join(QStringLiteral(" UNION ALL ")),
            params);
    TUniSQLQuery q;
    SqlOpen(q, company, ProposalQuery(work));
    for (q.First(); !q.Eof(); q.Next())
        rows << Check19Row{q.Fields(0).AsString().trimmed(),
                           q.Fields(1).AsInteger(),
                           q.Fields(2).AsString().trimmed(),
                           q.Fields(3).AsString().trimmed(),
                           q.Fields(4).AsString().trimmed(),
                           q.Fields(5).AsString().trimmed(),
                           q.Fields(6).AsFloat(),
                           q.Fields(7).AsFloat(),
                           q.Fields(8).AsFloat(),
                           q.Fields(9).AsFloat(),
                           q.Fields(10).AsString().trimmed(),
                           q.Fields(11).AsString().trimmed()};
    return rows;
}

int ApplyCheck19Repair(TUniSQLDatabase &company, const QList<Check19Row> &rows,
                       const std::function<void(int)> &beforeRow)
{
    // Every opening voucher a row touches, copied before anything changes.
    QList<const Check19Row *> touched;
    QSet<QString> seen;
    for (const Check19Row &r : rows) {
        const QString key = RepairKeyText(r.year, r.journal, r.number);
        if (r.proposal != QLatin1String("ARFKUL.") && !seen.contains(key)) {
            seen.insert(key);
            touched << &r;
        }
    }
    auto keyOf = [](const Check19Row &r) {
        return QList<SqlParam>{{QStringLiteral("PTIP"), r.journal},
                               {QStringLiteral("PBIZ"), r.number}};
    };
    {
        TTableLock locked(company,
                          QStringLiteral("LOCK TABLES BIZFEJ WRITE, BIZTET WRITE, AFA2002 WRITE"),
                          TableLockWait::Once());
        // The touched vouchers as they were, by table.
        std::map<QString, TWorkTable> kept;
        auto keep = [&kept](const QString &table) { return kept.at(table).Sql(); };
        for (const QString &t : kOpeningTables) {
            kept.emplace(t, TWorkTable::Temporary(company, QStringLiteral("WNYE_KEEP_") + t));
            SqlExec(company, QStringLiteral("CREATE TEMPORARY TABLE ") + keep(t) +
                                 QStringLiteral(" AS SELECT * FROM ") + t +
                                 QStringLiteral(" WHERE 1=0"));
            for (const Check19Row *r : touched)
                SqlExec(company,
                        QStringLiteral("INSERT INTO ") + keep(t) +
                            QStringLiteral(" SELECT * FROM ") + t + QStringLiteral(" WHERE ") +
                            VoucherCondition(t).arg(r->year),
                        keyOf(*r));
        }
        QSet<QString> corrected;
        try {
            for (int i = 0; i < rows.size(); ++i) {
                if (beforeRow)
                    beforeRow(i);
                const Check19Row &r = rows[i];
                if (r.proposal == QLatin1String("TOROLNI_")) {
                    for (const QString &t : kOpeningTables)
                        SqlExec(company,
                                QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE ") +
                                    VoucherCondition(t).arg(r.year),
                                keyOf(r));
                } else if (r.proposal == QLatin1String("JAVITANI")) {
                    // An opening on the wrong side also changes sides,
                    // so the voucher passes the next run; once a voucher.
                    const QString key = RepairKeyText(r.year, r.journal, r.number);
                    const bool swap = !corrected.contains(key) &&
                                      Sign(r.ft, r.dev) * Sign(r.goodFt, r.goodDev) < 0;
                    corrected.insert(key);
                    const QString update =
                        QStringLiteral("UPDATE BIZTET SET FT=%1, DEV=%2%3 WHERE ")
                            .arg(QString::number(std::abs(r.goodFt), 'f', 2),
                                 QString::number(std::abs(r.goodDev), 'f', 2),
                                 swap ? QStringLiteral(", KONT1=KONT2, KONT2=KONT1") : QString()) +
                        VoucherCondition(QStringLiteral("BIZTET")).arg(r.year);
                    if (swap)
                        ExecSwappingAccounts(company, update, keyOf(r));
                    else
                        SqlExec(company, update, keyOf(r));
                }
            }
        } catch (const EDatabaseError &) {
            for (const QString &t : kOpeningTables) {
                for (const Check19Row *r : touched)
                    SqlExec(company,
                            QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE ") +
                                VoucherCondition(t).arg(r->year),
                            keyOf(*r));
                SqlExec(company, QStringLiteral("INSERT INTO ") + t +
                                     QStringLiteral(" SELECT * FROM ") + keep(t));
            }
            throw;
        }
    }
    return int(rows.size());
}

CheckOutcome RunCheck19(TUniSQLDatabase &company, const CheckTarget &target, int year, bool repair,
                        const std::function<void()> &nextStep,
                        const std::function<void(const QString &)> &step)
{
    TNamedRunLock lock(company, kOpeningCheckRun);
    if (!lock.Held())
        throw CheckInputError(kOneWorkstationOnly);
    const QList<Check19Row> rows = FindCheck19Rows(company, target, year);
    if (nextStep)
        nextStep();
    CheckOutcome outcome;
    outcome.faults = int(rows.size());
    if (repair) {
        try {
            outcome.repaired = ApplyCheck19Repair(company, rows);
        } catch (const EDatabaseError &e) {
            throw EMessageError(e.Message() + QLatin1Char('\n') + kNothingRepaired);
        }
    }
    if (nextStep)
        nextStep();

    QList<CheckColumn> columns{
        {QStringLiteral("Év"), QStringLiteral("EV"), 34, false},
        {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34, false},
        {QStringLiteral("Biz.szam"), QStringLiteral("BIZSZAM"), 70, false},
        {QStringLiteral("Hiba javitási javaslat"), QStringLiteral("JAVASLAT"), 110, false},
        {QStringLiteral("HUF"), QStringLiteral("FT"), 80, false},
        {QStringLiteral("DEV"), QStringLiteral("DEV"), 70, false},
        {QStringLiteral("Napló"), QStringLiteral("T4"), 34, false},
        {QStringLiteral("Biz.szám"), QStringLiteral("BSZ4"), 70, false},
        {QStringLiteral("HUF"), QStringLiteral("JOHUF"), 80, false},
        {QStringLiteral("DEV"), QStringLiteral("JODEV"), 70, false}};
    columns[4].group = QStringLiteral("N y i t ó  b i z o n y l a t ");
    columns[6].group = QStringLiteral("E l ő z ő  é v i   b i z  o n y l a t");
    CheckReportFrame frame(QStringLiteral("Hszur19"), QStringLiteral("Nyitás ellenörzés"), columns);
    frame.repairCount = true;
    frame.countUnit.clear();
    frame.layoutWidth = 705;
    CheckReport report(frame);
    report.faultSuffix = QStringLiteral(" DB");
    report.repairedSuffix = QStringLiteral(" DB");
    report.SetHeader(target.companyName, year);
    report.Begin(target);
    int count = 0;
    for (const Check19Row &r : rows) {
        ++count;
        if (step)
            step(QStringLiteral("%1 %2 %3 (%4)").arg(r.year).arg(r.journal, r.number).arg(count));
        const QStringList values{
            QString::number(r.year), r.journal,           r.number,      r.proposal,
            MoneyText(r.ft),         MoneyText(r.dev),    r.prevJournal, r.prevNumber,
            MoneyText(r.goodFt),     MoneyText(r.goodDev)};
        for (int i = 0; i < columns.size(); ++i)
            report.SetHint(columns[i].field, values[i]);
        report.Line();
    }
    report.faults = outcome.faults;
    report.repaired = outcome.repaired;
    report.End();
    return outcome;
}

} // namespace wz
