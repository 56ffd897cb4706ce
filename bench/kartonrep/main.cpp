// The account card "Karton" of every account of the year, months 0-14, the
// report printer not started (statement, carry-in and period totals, the
// data file), against a baseline of the same run: the card statement alone,
// fetched plainly with the client library.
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

double PlainCardStatement(const char *host, int port, long *rows)
{
    MYSQL *h = PlainConnect(host, port, kCardDatabase);
    const QByteArray sql = wz::AccountCardStatement(WholeYear()).toUtf8();
    QElapsedTimer timer;
    timer.start();
    if (mysql_query(h, sql.constData()) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(h));
        std::exit(1);
    }
    MYSQL_RES *r = mysql_store_result(h);
    long count = 0;
    while (mysql_fetch_row(r))
        ++count;
    const double seconds = timer.nsecsElapsed() / 1e9;
    mysql_free_result(r);
    mysql_close(h);
    *rows = count;
    return seconds;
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
        long rows = 0;
        for (int round = 0; round < kBenchRounds; ++round) {
            baseline.Keep(PlainCardStatement(args.host, args.port, &rows));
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
        std::printf("account card, all accounts, months 0-14 (%ld card rows): %.3f s\n", rows,
                    ours.Seconds());
        std::printf("  of which the card statement through the data layer: %.3f s\n",
                    layer.Seconds());
        std::printf("card statement fetched plainly:  %.3f s\n", baseline.Seconds());
        std::printf("ratio: %.2f (target <= 2)\n", ours.Seconds() / baseline.Seconds());
        return 0;
    });
}
