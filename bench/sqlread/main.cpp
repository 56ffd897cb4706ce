// Reads 1,000,000 rows of a BIZTET-like table (10 columns: texts, dates,
// amounts) through Tunisqldataset and through a plain client-library fetch
// in the same run, and prints both times and the memory each took.
//
//   bench_sqlread HOST PORT [ROWS]     (bench/run.sh starts a server for it)
//
// Both sides store the whole result on the client and turn every column into
// the value a program uses (QString, int, double, QDate); the layer reads its
// fields by name, as the forms and listings do.
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include "support/benchdatabase.h"
#include "support/benchrun.h"
#include "support/plainconnection.h"

#include <mysql.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const kDatabase = "wzbench_sqlread";
// The layer may take at most this many times the plain fetch.
constexpr double kTarget = 1.10;

// Resident memory of the process in KiB.
long ResidentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

int Count(TUniSQLDatabase &db)
{
    if (!wz::TableExists(db, QStringLiteral("BIZTET")))
        return -1;
    return wz::SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM BIZTET"));
}

void Fill(TUniSQLDatabase &db, int rows)
{
    if (Count(db) == rows)
        return;
    std::printf("generating %d rows...\n", rows);
    wz::SqlExec(db, QStringLiteral(
                        "DROP TABLE IF EXISTS BIZTET;"
                        "CREATE TABLE BIZTET (EV int, TIPUS char(2), BIZSZAM char(10), SORSZAM int,"
                        " DATUM date, KONT1 char(8), KONT2 char(8), FT numeric(14,2),"
                        " DEV numeric(14,2), SZOVEG char(40))"));
    wz::SqlExec(
        db,
        QStringLiteral("INSERT INTO BIZTET SELECT 2024, ELT(1 + seq %% 4, 'KI', 'BE', 'PT', 'BA'),"
                       " LPAD(seq div 20, 10, '0'), seq %% 20 + 1,"
                       " '2024-01-01' + INTERVAL (seq %% 366) DAY, CONCAT('3', seq %% 997),"
                       " CONCAT('9', seq %% 89), (seq * 7919 %% 10000000) / 100, (seq %% 5000) / 4,"
                       " CONCAT('Számla tétel árvíztűrő ', seq)"
                       " FROM seq_0_to_%1")
            .arg(rows - 1)
            .replace(QStringLiteral("%%"), QStringLiteral("%")));
}

struct Sums {
    double amounts = 0;
    long long ints = 0;
    long long textChars = 0;
    long long days = 0;
    bool operator==(const Sums &o) const
    {
        return amounts == o.amounts && ints == o.ints && textChars == o.textChars && days == o.days;
    }
};

struct Run {
    double seconds = 0;
    long memoryKiB = 0;
    Sums sums;
};

Run ThroughLayer(TUniSQLDatabase &db)
{
    Run run;
    const long before = ResidentKiB();
    QElapsedTimer timer;
    timer.start();
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT * FROM BIZTET"));
    q.Open();
    run.memoryKiB = ResidentKiB() - before;
    for (q.First(); !q.Eof(); q.Next()) {
        run.sums.ints += q.FieldByName(QStringLiteral("EV")).AsInteger();
        run.sums.textChars += q.FieldByName(QStringLiteral("TIPUS")).AsString().size();
        run.sums.textChars += q.FieldByName(QStringLiteral("BIZSZAM")).AsString().size();
        run.sums.ints += q.FieldByName(QStringLiteral("SORSZAM")).AsInteger();
        run.sums.days += q.FieldByName(QStringLiteral("DATUM")).AsDate().toJulianDay();
        run.sums.textChars += q.FieldByName(QStringLiteral("KONT1")).AsString().size();
        run.sums.textChars += q.FieldByName(QStringLiteral("KONT2")).AsString().size();
        run.sums.amounts += q.FieldByName(QStringLiteral("FT")).AsFloat();
        run.sums.amounts += q.FieldByName(QStringLiteral("DEV")).AsFloat();
        run.sums.textChars += q.FieldByName(QStringLiteral("SZOVEG")).AsString().size();
    }
    run.seconds = timer.nsecsElapsed() / 1e9;
    return run;
}

int ToInt(const char *s, unsigned long n)
{
    int v = 0;
    std::from_chars(s, s + n, v);
    return v;
}

double ToDouble(const char *s, unsigned long n)
{
    double v = 0;
    std::from_chars(s, s + n, v);
    return v;
}

QDate ToDate(const char *s)
{
    return QDate(ToInt(s, 4), ToInt(s + 5, 2), ToInt(s + 8, 2));
}

Run PlainFetch(const char *host, int port)
{
    Run run;
    MYSQL *h = PlainConnect(host, port, kDatabase);
    const long before = ResidentKiB();
    QElapsedTimer timer;
    timer.start();
    if (mysql_query(h, "SELECT * FROM BIZTET") != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(h));
        std::exit(1);
    }
    MYSQL_RES *r = mysql_store_result(h);
    run.memoryKiB = ResidentKiB() - before;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        const unsigned long *len = mysql_fetch_lengths(r);
        run.sums.ints += ToInt(row[0], len[0]);
        run.sums.textChars += QString::fromUtf8(row[1], len[1]).size();
        run.sums.textChars += QString::fromUtf8(row[2], len[2]).size();
        run.sums.ints += ToInt(row[3], len[3]);
        run.sums.days += ToDate(row[4]).toJulianDay();
        run.sums.textChars += QString::fromUtf8(row[5], len[5]).size();
        run.sums.textChars += QString::fromUtf8(row[6], len[6]).size();
        run.sums.amounts += ToDouble(row[7], len[7]);
        run.sums.amounts += ToDouble(row[8], len[8]);
        run.sums.textChars += QString::fromUtf8(row[9], len[9]).size();
    }
    run.seconds = timer.nsecsElapsed() / 1e9;
    mysql_free_result(r);
    mysql_close(h);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchArgs args;
    if (!ReadBenchArgs(argc, argv, "ROWS", 1000000, args))
        return 2;
    const int rows = args.size;
    try {
        TUniSQLDatabase db;
        ConnectBenchDatabase(db, args.host, args.port, kDatabase);
        Fill(db, rows);

        Run best[2];
        ShortestTime shortest[2];
        for (int round = 0; round < kBenchRounds; ++round) {
            const Run plain = PlainFetch(args.host, args.port);
            const Run layer = ThroughLayer(db);
            if (!(plain.sums == layer.sums)) {
                std::fprintf(stderr, "the two reads disagree\n");
                return 1;
            }
            if (shortest[0].Keep(plain.seconds))
                best[0] = plain;
            if (shortest[1].Keep(layer.seconds))
                best[1] = layer;
        }
        std::printf("rows read                  %d\n", rows);
        std::printf("plain client-library fetch %.3f s, result %ld MiB\n", best[0].seconds,
                    best[0].memoryKiB / 1024);
        std::printf("Tunisqldataset             %.3f s, result %ld MiB\n", best[1].seconds,
                    best[1].memoryKiB / 1024);
        const double ratio = best[1].seconds / best[0].seconds;
        std::printf("ratio                      %.2fx (target at most %.2fx)\n", ratio,
                    kTarget);
        if (ratio > kTarget) {
            std::printf("MISSED the target\n");
            return 1;
        }
    } catch (const EMessageError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
