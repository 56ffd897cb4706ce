// The ledger accumulation into GYUJTOK (repairs included) plus the detailed
// trial balance's data file for months 0-14, the report printer not started,
// against a baseline of the same run: one hand-written GROUP BY of the year's
// debit and credit forints per account and month, fetched plainly. The same
// postings are also written as a journal of the ledger program and
// "ledger balance" is timed; both programs' totals of a few accounts are
// printed side by side.
//
//   bench_ledger HOST PORT [LINES]     (bench/run.sh starts a server for it)
//
// The generated year: 500 accounts (classes 1-9 and their two-digit groups
// collective), LINES posting lines in vouchers of ten lines, months 0-13,
// every 97th line cancelled.
#include "core/db/formdb.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "listings/ledger/ledgeraccumulation.h"
#include "listings/trialbalance/trialbalance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include "support/benchmain.h"
#include "support/ledgeryear.h"
#include "support/listingbench.h"
#include "support/plainconnection.h"

#include <mysql.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

const char *const kDatabase = "wzbench_ledger";
constexpr int kYear = 2024;

// The ledger may take at most this many times the hand-written GROUP BY.
constexpr double kTarget = 1.3;

// Sums in cents by side ('T' debit, 'K' credit), account and month.
using CellSums = std::map<std::tuple<char, QString, int>, long long>;

// Cents of an amount text as the server writes a DECIMAL ("-12.30").
long long Hundredths(const char *text)
{
    return std::llround(std::strtod(text, nullptr) * 100);
}

// Seconds of the four steps of the accumulation and of the list.
struct Breakdown {
    double steps[4] = {};
    double list = 0;
};

double AccumulateAndList(TUniSQLDatabase &db, const wz::ListingTarget &target, Breakdown &parts)
{
    QElapsedTimer timer;
    timer.start();
    wz::LedgerAccumulationRequest request;
    request.year = kYear;
    request.workstationKey = QStringLiteral("BENCH");
    QElapsedTimer step;
    wz::LedgerAccumulationHooks hooks;
    hooks.stepStarted = [&](wz::AccumulationStep) { step.start(); };
    hooks.stepDone = [&](wz::AccumulationStep s) {
        parts.steps[int(s)] = step.nsecsElapsed() / 1e9;
    };
    wz::AccumulateLedger(db, request, hooks);
    step.start();
    wz::TrialBalanceRequest list;
    list.year = kYear;
    list.firstMonth = 0;
    list.lastMonth = 14;
    list.listDate = QDate::currentDate();
    list.stamp = wz::LastAccumulationStamp(db, kYear);
    wz::TFormKivonatrep report(db);
    report.RunDetailedList(list, target, false);
    parts.list = step.nsecsElapsed() / 1e9;
    return timer.nsecsElapsed() / 1e9;
}

// The baseline: the year's debit and credit forints per account and month.
double HandWrittenGroupBy(const char *host, int port, CellSums &cells)
{
    MYSQL *h = PlainConnect(host, port, kDatabase);
    QElapsedTimer timer;
    timer.start();
    const char *sql = "SELECT 'T', KONT1, HO, SUM(FT) FROM BIZTET WHERE EV=2024 AND HIBAJEL<>'S' "
                      "GROUP BY KONT1, HO UNION ALL SELECT 'K', KONT2, HO, SUM(FT) FROM BIZTET "
                      "WHERE EV=2024 AND HIBAJEL<>'S' GROUP BY KONT2, HO";
    if (mysql_query(h, sql) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(h));
        std::exit(1);
    }
    MYSQL_RES *r = mysql_store_result(h);
    std::vector<MYSQL_ROW> rows;
    while (MYSQL_ROW row = mysql_fetch_row(r))
        rows.push_back(row);
    const double seconds = timer.nsecsElapsed() / 1e9;
    cells.clear();
    for (MYSQL_ROW row : rows)
        cells[{row[0][0], QString::fromUtf8(row[1]).trimmed(), std::atoi(row[2])}] +=
            Hundredths(row[3]);
    mysql_free_result(r);
    mysql_close(h);
    return seconds;
}

// The buckets of the leaf accounts as stored in GYUJTOK, compared cell by
// cell with the GROUP BY's sums; prints the first difference.
bool SameLeafSums(const char *host, int port, const CellSums &cells)
{
    MYSQL *h = PlainConnect(host, port, kDatabase);
    QString sql = QStringLiteral("SELECT GYAZON");
    for (const char *side : {"TARTOZIK_", "KOVETEL_"})
        for (int m = 0; m < wz::kPostingMonths; ++m)
            sql += QStringLiteral(", %1%2").arg(QLatin1String(side)).arg(m);
    sql += QStringLiteral(" FROM GYUJTOK WHERE EV=%1 AND TIPUS<>'LC'").arg(kYear);
    if (mysql_query(h, sql.toUtf8().constData()) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(h));
        std::exit(1);
    }
    MYSQL_RES *r = mysql_store_result(h);
    bool same = true;
    long compared = 0;
    std::set<std::tuple<char, QString, int>> seen;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        const QString code = QString::fromUtf8(row[0]).trimmed();
        for (int side = 0; side < 2; ++side)
            for (int m = 0; m < wz::kPostingMonths; ++m) {
                const std::tuple<char, QString, int> key{side ? 'K' : 'T', code, m};
                const auto found = cells.find(key);
                const long long expected = found == cells.end() ? 0 : found->second;
                const long long stored = Hundredths(row[1 + side * wz::kPostingMonths + m]);
                seen.insert(key);
                ++compared;
                if (stored != expected && same) {
                    std::printf("DIFFERENT: account %s side %c month %d: %lld cents stored, "
                                "%lld by the GROUP BY\n",
                                qPrintable(code), side ? 'K' : 'T', m, stored, expected);
                    same = false;
                }
            }
    }
    mysql_free_result(r);
    mysql_close(h);
    for (const auto &[key, cents] : cells)
        if (!seen.count(key) && cents != 0) {
            std::printf("DIFFERENT: the GROUP BY sums account %s, which has no bucket\n",
                        qPrintable(std::get<1>(key)));
            same = false;
            break;
        }
    std::printf("leaf buckets compared with the GROUP BY: %ld cells, %s\n", compared,
                same ? "all equal" : "NOT equal");
    return same;
}

// Account names of the journal: "3:31:3105", so that ledger rolls the
// groups and classes up as the collective accounts do.
QString LedgerAccount(const QString &code)
{
    return code.left(1) + QLatin1Char(':') + code.left(2) + QLatin1Char(':') + code;
}

void WriteJournal(TUniSQLDatabase &db, const QString &path)
{
    TUniSQLQuery q;
    wz::SqlOpen(q, db,
                QStringLiteral("SELECT T.BIZSZAM, T.HO, T.KONT1, T.KONT2, T.FT FROM BIZTET T "
                               "WHERE T.EV=2024 AND T.HIBAJEL<>'S' ORDER BY T.BIZSZAM, T.SORSZAM"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::exit(1);
    QTextStream out(&f);
    QString voucher;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString number = q.Fields(0).AsString();
        if (number != voucher) {
            const int month = std::clamp(q.Fields(1).AsInteger(), 1, 12);
            out << "\n2024/" << QString::number(month).rightJustified(2, QLatin1Char('0'))
                << "/01 Bizonylat " << number << '\n';
            voucher = number;
        }
        const QString ft = q.Fields(4).AsString();
        out << "    " << LedgerAccount(q.Fields(2).AsString().trimmed()) << "    " << ft << '\n';
        out << "    " << LedgerAccount(q.Fields(3).AsString().trimmed()) << "    -" << ft << '\n';
    }
}

QString RunLedger(const QString &program, const QStringList &args, double *seconds)
{
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    p.waitForFinished(-1);
    if (seconds)
        *seconds = timer.nsecsElapsed() / 1e9;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The net (debit minus credit) of an account over the year, from the buckets.
double BucketNet(TUniSQLDatabase &db, const QString &code)
{
    QStringList terms;
    for (int m = 0; m < wz::kPostingMonths; ++m)
        terms << QStringLiteral("TARTOZIK_%1-KOVETEL_%1").arg(m);
    return wz::SqlValue(db,
                        QStringLiteral("SELECT ") + terms.join(QLatin1Char('+')) +
                            QStringLiteral(" FROM GYUJTOK WHERE EV=2024 AND GYAZON=':KOD'"),
                        {{QStringLiteral("KOD"), code}})
        .value_or(QStringLiteral("0"))
        .toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBench(argc, argv, "LINES", 1000000, [](const BenchArgs &args) {
        QTemporaryDir folder;
        const wz::ListingTarget target = BenchListingTarget(folder);
        TUniSQLDatabase db;
        OpenLedgerYear(db, args, kDatabase, kYear);

        ShortestTime accumulation;
        ShortestTime groupBy;
        Breakdown best;
        CellSums cells;
        // Both sides warm before the timed rounds.
        HandWrittenGroupBy(args.host, args.port, cells);
        {
            Breakdown parts;
            AccumulateAndList(db, target, parts);
        }
        for (int round = 0; round < kBenchRounds; ++round) {
            groupBy.Keep(HandWrittenGroupBy(args.host, args.port, cells));
            Breakdown parts;
            if (accumulation.Keep(AccumulateAndList(db, target, parts)))
                best = parts;
        }
        const double ours = accumulation.Seconds();
        const double baseline = groupBy.Seconds();
        std::printf("accumulation + detailed list data file: %.3f s\n", ours);
        std::printf("  repairs and chart %.3f, sums %.3f, roll-up %.3f, store %.3f, list %.3f\n",
                    best.steps[0], best.steps[1], best.steps[2], best.steps[3], best.list);
        std::printf("hand-written GROUP BY, fetched plainly:  %.3f s\n", baseline);
        const bool same = SameLeafSums(args.host, args.port, cells);
        const double ratio = ours / baseline;
        std::printf("ratio: %.2f (target <= %.2f)\n", ratio, kTarget);
        const bool met = same && ratio <= kTarget;
        if (!met)
            std::printf("MISSED the target\n");
        const int exitCode = met ? 0 : 1;

        const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
        if (ledger.isEmpty()) {
            std::printf("ledger: not installed (Debian package ledger); skipped\n");
            return exitCode;
        }
        const QString journal = folder.path() + QStringLiteral("/book.ledger");
        WriteJournal(db, journal);
        ShortestTime ledgerBalance;
        for (int round = 0; round < kBenchRounds; ++round) {
            double s = 0;
            RunLedger(ledger, {QStringLiteral("-f"), journal, QStringLiteral("balance")}, &s);
            ledgerBalance.Keep(s);
        }
        const double ledgerSeconds = ledgerBalance.Seconds();
        std::printf("ledger balance: %.3f s; accumulation + list / ledger: %.2f\n", ledgerSeconds,
                    ours / ledgerSeconds);
        std::printf("%-8s %18s %18s\n", "account", "GYUJTOK net", "ledger balance");
        for (const QString code : {"3", "31", "3105", "9", "95", "9510"}) {
            const QString name = code.size() == 1   ? code
                                 : code.size() == 2 ? code.left(1) + ':' + code
                                                    : LedgerAccount(code);
            // The postings below a group or class, or on the account itself;
            // the first line of the tree is its total.
            const QString pattern = QLatin1Char('^') + name +
                                    (code.size() < 4 ? QStringLiteral(":") : QStringLiteral("$"));
            const QString text =
                RunLedger(ledger,
                          {QStringLiteral("-f"), journal, QStringLiteral("balance"),
                           QStringLiteral("--no-total"), pattern},
                          nullptr)
                    .trimmed();
            std::printf(
                "%-8s %18.2f %18s\n", qPrintable(code), BucketNet(db, code),
                qPrintable(text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty)));
        }
        return exitCode;
    });
}
