// Check 12 (payable and paid amounts of the invoice headers) over a year of
// 20,000 issued invoices, each with a revenue and a VAT line, four in five
// paid by a bank line, one in fifty credited, run without its list, against
// the three statements it reads its amounts by (the two grouped summaries and
// the voucher list) fetched plainly through the client library in the same
// run.
//
//   bench_hszur12 HOST PORT [INVOICES]     (bench/run.sh starts a server for it)
#include "core/db/formdb.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "listings/checks/settlementcheck.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "support/benchdatabase.h"
#include "support/benchmain.h"
#include "support/plainconnection.h"

#include <mysql.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char *const kDatabase = "wzbench_hszur12";
constexpr int kYear = 2024;

void RunScript(TUniSQLDatabase &db, const QString &file)
{
    if (!wz::RunSqlScript(db, QStringLiteral(WZ_SOURCE_DIR "/shipped/create/") + file)) {
        std::fprintf(stderr, "cannot run %s\n", qPrintable(file));
        std::exit(1);
    }
}

void Fill(TUniSQLDatabase &db, int invoices)
{
    if (wz::TableExists(db, QStringLiteral("BIZFEJ")) &&
        wz::SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM BIZFEJ WHERE TIPUS='K1'")) ==
            invoices)
        return;
    std::printf("generating %d invoices...\n", invoices);
    for (const char *t : {"BIZFEJ", "BIZTET", "GYUJTOK", "CEG", "BIZTIP", "MUNKASZA", "MSZFKSZ",
                          "GAZDES", "PARTNER", "AFA2002", "PKOD", "MELLEKL"})
        wz::SqlExec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(t)));
    RunScript(db, QStringLiteral("create1.sql"));
    RunScript(db, QStringLiteral("creatind1.sql"));
    const QString last = QString::number(invoices - 1);
    const QString sql = QStringLiteral(
        "INSERT INTO GYUJTOK (EV, GYAZON, JELLEG) VALUES (2024, '3110', 'V'), (2024, '4540', 'SZ'),"
        " (2024, '9110', ''), (2024, '4670', ''), (2024, '3840', '');"
        // The invoices: net 1000 + seq mod 500, VAT 27 %; payable and paid as
        // the lines give them, except every 97th, whose stored payable is off.
        "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, JELLEG, PENZNEM, DATUM2, DEV3, FT3, DEV4, FT4)"
        " SELECT 2024, 'K1', LPAD(seq, 6, '0'), 'KI', 'HUF', '2024-01-01' + INTERVAL (seq %% 360) "
        "DAY,"
        " ROUND((1000 + seq %% 500) * 1.27, 2) - IF(seq %% 50 = 0, 100, 0) - IF(seq %% 97 = 0, 1, "
        "0),"
        " ROUND((1000 + seq %% 500) * 1.27, 2) - IF(seq %% 50 = 0, 100, 0),"
        " IF(seq %% 5 = 0, 0, ROUND((1000 + seq %% 500) * 1.27, 2) - IF(seq %% 50 = 0, 100, 0)),"
        " IF(seq %% 5 = 0, 0, ROUND((1000 + seq %% 500) * 1.27, 2) - IF(seq %% 50 = 0, 100, 0))"
        " FROM seq_0_to_LAST;"
        "INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, HO, KONT1, KONT2, DEV, FT)"
        " SELECT 2024, 'K1', LPAD(seq, 6, '0'), 1, 1 + seq %% 12, '3110', '9110', 1000 + seq %% "
        "500,"
        " 1000 + seq %% 500 FROM seq_0_to_LAST;"
        "INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, HO, KONT1, KONT2, DEV, FT)"
        " SELECT 2024, 'K1', LPAD(seq, 6, '0'), 2, 1 + seq %% 12, '3110', '4670',"
        " ROUND((1000 + seq %% 500) * 0.27, 2), ROUND((1000 + seq %% 500) * 0.27, 2)"
        " FROM seq_0_to_LAST;"
        // The payments: one bank line a paid invoice, 40 to a statement.
        "INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, HO, KONT1, KONT2, DEV, FT, KAPCSBIZ_EV,"
        " KAPCSBIZ_TIP, KAPCSBIZ_BSZ, JELLEG)"
        " SELECT 2024, 'B1', LPAD(seq div 40, 6, '0'), seq %% 40 + 1, 1 + seq %% 12, '3840', "
        "'3110',"
        " ROUND((1000 + seq %% 500) * 1.27, 2) - IF(seq %% 50 = 0, 100, 0),"
        " ROUND((1000 + seq %% 500) * 1.27, 2) - IF(seq %% 50 = 0, 100, 0),"
        " 2024, 'K1', LPAD(seq, 6, '0'), 'BA' FROM seq_0_to_LAST WHERE seq %% 5 <> 0;"
        // The credit notes: 100 off every 50th invoice.
        "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, JELLEG, PENZNEM, DATUM2)"
        " SELECT 2024, 'J1', LPAD(seq, 6, '0'), 'KJ', 'HUF', '2024-12-01'"
        " FROM seq_0_to_LAST WHERE seq %% 50 = 0;"
        "INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, HO, KONT1, KONT2, DEV, FT, KAPCSBIZ_EV,"
        " KAPCSBIZ_TIP, KAPCSBIZ_BSZ, JELLEG)"
        " SELECT 2024, 'J1', LPAD(seq, 6, '0'), 1, 12, '9110', '3110', 100, 100, 2024, 'K1',"
        " LPAD(seq, 6, '0'), 'KJ' FROM seq_0_to_LAST WHERE seq %% 50 = 0");
    wz::SqlExec(db, QString(sql)
                        .replace(QStringLiteral("%%"), QStringLiteral("%"))
                        .replace(QStringLiteral("LAST"), last));
}

// The three statements stored on the client, every value of every row read.
double PlainFetch(const char *host, int port, const wz::Check12Statements &statements, long &rows)
{
    MYSQL *h = PlainConnect(host, port, kDatabase);
    QElapsedTimer timer;
    timer.start();
    rows = 0;
    for (const QString &sql : {statements.payable, statements.settled, statements.vouchers}) {
        const QByteArray text = sql.toUtf8();
        if (mysql_real_query(h, text.constData(), text.size()) != 0) {
            std::fprintf(stderr, "%s\n", mysql_error(h));
            std::exit(1);
        }
        MYSQL_RES *r = mysql_store_result(h);
        const unsigned fields = mysql_num_fields(r);
        long characters = 0;
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            const unsigned long *len = mysql_fetch_lengths(r);
            for (unsigned i = 0; i < fields; ++i)
                characters += QString::fromUtf8(row[i], int(len[i])).size();
            ++rows;
        }
        mysql_free_result(r);
        if (characters < 0)
            std::printf("?");
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    mysql_close(h);
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBench(argc, argv, "INVOICES", 20000, [](const BenchArgs &args) {
        const int invoices = args.size;
        TUniSQLDatabase db;
        ConnectBenchDatabase(db, args.host, args.port, kDatabase);
        Fill(db, invoices);

        QTemporaryDir folder;
        const wz::CheckTarget target{folder.path() + "/", folder.path() + "/lst/",
                                     QStringLiteral("BENCH"), QStringLiteral("Bench Kft."),
                                     QStringLiteral("BENCH")};
        wz::Check12Options options;
        options.year = kYear;
        const wz::Check12Statements statements = wz::Check12StatementsFor(options);

        ShortestTime plainFetch;
        ShortestTime check12;
        long rows = 0;
        int faults = 0;
        for (int round = 0; round < kBenchRounds; ++round) {
            plainFetch.Keep(PlainFetch(args.host, args.port, statements, rows));
            QElapsedTimer timer;
            timer.start();
            faults = wz::RunCheck12(db, target, options).faults;
            check12.Keep(timer.nsecsElapsed() / 1e9);
        }
        const double plain = plainFetch.Seconds();
        const double check = check12.Seconds();
        std::printf("invoices                       %d (%ld summary and list rows, %d faults)\n",
                    invoices, rows, faults);
        std::printf("plain fetch of its statements  %.3f s\n", plain);
        std::printf("check 12 without its list      %.3f s\n", check);
        std::printf("ratio                          %.2fx (target at most 1.50x)\n", check / plain);
        return 0;
    });
}
