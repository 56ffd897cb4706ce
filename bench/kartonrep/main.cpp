// The account card "Karton" of every account of the year, months 0-14, the
// report printer not started (statement, carry-in and period totals, the
// data file), against a baseline of the same run: the best hand-written
// query giving the same rows, fetched plainly with the client library. The
// card's rows are checked against that query's. Both sides warm,
// alternating, best of three.
//
//   bench_kartonrep HOST PORT [LINES]     (bench/run.sh starts a server for it)
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "listings/accountcard/accountcard.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "support/benchmain.h"
#include "support/ledgeryear.h"
#include "support/listingbench.h"
#include "support/plainconnection.h"

#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char *const kCardDatabase = "wzbench_kartonrep";
constexpr int kCardYear = 2024;

wz::AccountCardRequest WholeYear()
{
    wz::AccountCardRequest r;
    r.year = kCardYear;
    r.monthFrom = 0;
    r.monthTo = 14;
    r.listDate = QDate::currentDate();
    return r;
}

// The card may take at most this many times the hand-written query.
constexpr double kTarget = 1.5;

// The card's rows written by hand, the fastest found: one pass over the
// year's lines, each line met on its debit (D 1) and its credit side, the
// header and the account's name by their keys, sorted as the card is.
const char *const kCardByHand =
    "SELECT IF(S.D, T.KONT1, T.KONT2), G.GYNEV, T.EV, T.TIPUS, T.BIZSZAM, T.HO,"
    " IF(TRIM(T.KONT4) <> '', CONCAT('20', TRIM(T.KONT4)), DATE_FORMAT(F.DATUM2, '%Y.%m.%d')) AS D2,"
    " T.GYAZON1, IF(S.D, T.FT, 0), IF(S.D, 0, T.FT), T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP,"
    " IF(S.D, T.KONT2, T.KONT1), F.EBIZSZAM, T.SZOVEG, T.KAPCSBIZ_BSZ, IF(S.D, 'B', 'K'),"
    " T.SORSZAM FROM BIZTET T STRAIGHT_JOIN BIZFEJ F ON F.EV = T.EV AND F.TIPUS = T.TIPUS AND"
    " F.BIZSZAM = T.BIZSZAM STRAIGHT_JOIN (SELECT 1 AS D UNION ALL SELECT 0) S STRAIGHT_JOIN"
    " GYUJTOK G ON G.EV = T.EV AND G.GYAZON = IF(S.D, T.KONT1, T.KONT2)"
    " WHERE T.EV = 2024 AND T.HIBAJEL <> 'S' ORDER BY 1, 7, 17, 5, 18";

using Rows = std::vector<QStringList>;

// Seconds to fetch the hand-written query plainly; its rows in `rows`.
double ByHand(const char *host, int port, Rows &rows)
{
    MYSQL *h = PlainConnect(host, port, kCardDatabase);
    QElapsedTimer timer;
    timer.start();
    if (mysql_query(h, kCardByHand) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(h));
        std::exit(1);
    }
    MYSQL_RES *r = mysql_store_result(h);
    const double seconds = timer.nsecsElapsed() / 1e9;
    rows.clear();
    const unsigned n = mysql_num_fields(r);
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        QStringList texts;
        for (unsigned c = 0; c < n; ++c)
            texts << (row[c] ? QString::fromUtf8(row[c]).trimmed() : QString());
        rows.push_back(texts);
    }
    mysql_free_result(r);
    mysql_close(h);
    return seconds;
}

// The card's own rows as the listing reads them, compared with the
// hand-written query's.
bool SameRows(TUniSQLDatabase &db, const Rows &byHand)
{
    TUniSQLQuery q;
    wz::SqlOpen(q, db, wz::AccountCardStatement(WholeYear()));
    size_t i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        QStringList texts;
        for (int c = 0; c < q.FieldCount(); ++c) {
            TSqlField &f = q.Fields(c);
            texts << (f.DataType() == TFieldType::Float ? QString::number(f.AsFloat(), 'f', 2)
                                                        : f.AsString().trimmed());
        }
        QStringList expected = i < byHand.size() ? byHand[i] : QStringList();
        for (int c : {8, 9})
            if (c < expected.size())
                expected[c] = QString::number(expected[c].toDouble(), 'f', 2);
        if (texts != expected) {
            std::printf("DIFFERENT card row %zu:\n  ours    %s\n  by hand %s\n", i + 1,
                        qPrintable(texts.join(QLatin1Char('|'))),
                        qPrintable(expected.join(QLatin1Char('|'))));
            return false;
        }
    }
    if (i != byHand.size()) {
        std::printf("DIFFERENT: %zu card rows, by hand %zu\n", i, byHand.size());
        return false;
    }
    std::printf("card rows: %zu, the same as by hand\n", i);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBench(argc, argv, "LINES", 200000, [](const BenchArgs &args) {
        QTemporaryDir folder;
        const wz::ListingTarget target = BenchListingTarget(folder);
        TUniSQLDatabase db;
        OpenLedgerYear(db, args, kCardDatabase, kCardYear);

        ShortestTime ours;
        ShortestTime baseline;
        ShortestTime layer;
        Rows rows;
        // Both sides warm before the timed rounds.
        ByHand(args.host, args.port, rows);
        wz::WriteAccountCard(db, WholeYear(), target, false);
        for (int round = 0; round < kBenchRounds; ++round) {
            baseline.Keep(ByHand(args.host, args.port, rows));
            QElapsedTimer fetch;
            fetch.start();
            {
                TUniSQLQuery q;
                wz::SqlOpen(q, db, wz::AccountCardStatement(WholeYear()));
            }
            layer.Keep(fetch.nsecsElapsed() / 1e9);
            QElapsedTimer timer;
            timer.start();
            wz::WriteAccountCard(db, WholeYear(), target, false);
            ours.Keep(timer.nsecsElapsed() / 1e9);
        }
        const bool same = SameRows(db, rows);
        std::printf("account card, all accounts, months 0-14 (%zu card rows): %.3f s\n",
                    rows.size(), ours.Seconds());
        std::printf("  of which the card statement through the data layer: %.3f s\n",
                    layer.Seconds());
        std::printf("the best hand-written query of the same rows, fetched plainly: %.3f s\n",
                    baseline.Seconds());
        const double ratio = ours.Seconds() / baseline.Seconds();
        std::printf("ratio: %.2f (target <= %.2f)\n", ratio, kTarget);
        if (!same || ratio > kTarget) {
            std::printf("MISSED the target\n");
            return 1;
        }
        return 0;
    });
}
