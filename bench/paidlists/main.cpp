// The paid-invoice list ("Fizetett", 30 days) and the open-item list
// ("Nyitott_lista") of a year, data files written, report printer not
// started, against a baseline of the very statements they send: recorded
// once from the server's general log and run as one script by the mariadb
// client, its result rows discarded. Best of three each.
//
//   bench_paidlists HOST PORT     (bench/run.sh starts a server for it)
//
// The generated year: 5,000 partners, 100,000 invoices, 150,000 settling
// bank lines (the first half of the invoices paid in two halves, the second
// half paid half).
#include "core/db/formdb.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "listings/invoicelists/openitems.h"
#include "listings/invoicelists/paidinvoices.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "support/benchmain.h"
#include "support/clientscript.h"
#include "support/companybench.h"
#include "support/listingbench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const kDatabase = "wzbench_paidlists";
constexpr int kInvoices = 100000;
constexpr int kSettlingLines = 150000;

// The amount of invoice `i` (even, so that it halves exactly).
const char *const kAmount = "(2000 + ((%1) * 7919 %% 100000) * 2)";

QString Sql(QString text)
{
    return text.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// "%%" of the texts stands for the server's modulo; made "%" once the
// values are in.
void ExecBench(TUniSQLDatabase &db, const QString &text)
{
    wz::SqlExec(db, Sql(text));
}

void Generate(TUniSQLDatabase &db)
{
    if (wz::SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM BIZTET")) ==
        kInvoices + kSettlingLines)
        return;
    std::printf("generating %d invoices and %d settling lines...\n", kInvoices, kSettlingLines);
    wz::SqlExec(db, QStringLiteral("DELETE FROM BIZTET; DELETE FROM BIZFEJ; DELETE FROM PARTNER"));
    wz::SqlExec(db, QStringLiteral("INSERT INTO PARTNER (PAZON, PNEV1) SELECT LPAD(seq, 8, '0'), "
                                   "CONCAT('Partner ', seq) FROM seq_0_to_4999"));
    const QString amount = QString::fromLatin1(kAmount).arg(QStringLiteral("seq"));
    ExecBench(db,
              QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, "
                             "PENZNEM, JELLEG, FT1, FT2, FT3, FT4, DEV1, DEV2, DEV3, DEV4) SELECT "
                             "'K1', 2024, LPAD(seq, 10, '0'), 1 + seq %% 12, '2024-01-01' + "
                             "INTERVAL (seq %% 360) DAY, '2024-01-01' + INTERVAL (seq %% 360) DAY, "
                             "'2024-01-09' + INTERVAL (seq %% 360) DAY, 'HUF', 'KI', ROUND(%1 / "
                             "1.27), %1, %1, IF(seq < %2, %1, %1 / 2), ROUND(%1 / 1.27), %1, %1, "
                             "IF(seq < %2, %1, %1 / 2) FROM seq_0_to_%3")
                  .arg(amount)
                  .arg(kSettlingLines - kInvoices)
                  .arg(kInvoices - 1));
    ExecBench(db,
              QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, "
                             "OSSZEGDEV, PAZON, KONT1, KONT2, JELLEG, PNZNEM) SELECT 'K1', 2024, "
                             "LPAD(seq, 10, '0'), 1, 1 + seq %% 12, %1, %1, %1, "
                             "LPAD(seq %% 5000, 8, '0'), '311', '911', 'KI', 'HUF' FROM "
                             "seq_0_to_%2")
                  .arg(amount)
                  .arg(kInvoices - 1));
    const QString paid = QString::fromLatin1(kAmount).arg(QStringLiteral("seq %% 100000"));
    ExecBench(db,
              QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM2, PENZNEM, JELLEG) "
                             "SELECT 'B1', 2024, LPAD(seq, 10, '0'), 1 + (seq DIV 30) %% 12, "
                             "'2024-01-05' + INTERVAL (seq %% 365) DAY, 'HUF', 'BA' FROM "
                             "seq_0_to_%1")
                  .arg(kSettlingLines / 10 - 1));
    ExecBench(db,
              QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, "
                             "OSSZEGDEV, PAZON, KONT1, KONT2, JELLEG, PNZNEM, KAPCSBIZ_EV, "
                             "KAPCSBIZ_TIP, KAPCSBIZ_BSZ) SELECT 'B1', 2024, LPAD(seq DIV 10, 10, "
                             "'0'), seq %% 10 + 1, 1 + (seq DIV 300) %% 12, %1 / 2, %1 / 2, %1 / "
                             "2, LPAD(seq %% 100000 %% 5000, 8, '0'), '384', '311', 'BA', 'HUF', "
                             "2024, 'K1', LPAD(seq %% 100000, 10, '0') FROM seq_0_to_%2")
                  .arg(paid)
                  .arg(kSettlingLines - 1));
}

double RunBoth(TUniSQLDatabase &db, const wz::ListingTarget &target)
{
    QElapsedTimer timer;
    timer.start();
    wz::PaidInvoiceListRequest paid;
    paid.year = 2024;
    paid.days = 30;
    paid.today = QDate(2024, 12, 31);
    paid.workstationKey = QStringLiteral("BENCH");
    wz::WritePaidInvoiceList(db, paid, target, false);
    wz::OpenItemListRequest open;
    open.yearFrom = 2024;
    open.yearTo = 2024;
    open.dueLimit = QDate(2024, 12, 31);
    open.workstationKey = QStringLiteral("BENCH");
    wz::WriteOpenItemList(db, open, target, false);
    return timer.nsecsElapsed() / 1e9;
}

// The statements one run sends, from the server's general log.
QString RecordStatements(TUniSQLDatabase &db, const wz::ListingTarget &target)
{
    wz::SqlExec(db, QStringLiteral("SET GLOBAL log_output='TABLE'; TRUNCATE mysql.general_log; "
                                   "SET GLOBAL general_log=1"));
    const QString id = wz::SqlValue(db, QStringLiteral("SELECT CONNECTION_ID()")).value_or("0");
    RunBoth(db, target);
    wz::SqlExec(db, QStringLiteral("SET GLOBAL general_log=0"));
    const QList<QStringList> rows = wz::SqlTextRows(
        db, QStringLiteral("SELECT CONVERT(argument USING utf8mb4) FROM mysql.general_log WHERE "
                           "thread_id=") +
                id +
                QStringLiteral(" AND command_type='Query' AND argument NOT LIKE '%general_log%' "
                               "AND argument NOT LIKE 'SELECT CONNECTION_ID()%' ORDER BY "
                               "event_time"));
    QString script;
    for (const QStringList &r : rows)
        script += r.value(0) + QStringLiteral(";\n");
    wz::SqlExec(db, QStringLiteral("TRUNCATE mysql.general_log"));
    return script;
}

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBench(argc, argv, nullptr, 0, [](const BenchArgs &args) {
        const QString client = MariadbClient();
        QTemporaryDir folder;
        const wz::ListingTarget target = BenchListingTarget(folder);
        TUniSQLDatabase db;
        ConnectBenchCompany(db, args.host, args.port, kDatabase);
        Generate(db);
        const QString script = RecordStatements(db, target);
        const QByteArray scriptBytes = script.toUtf8();
        ShortestTime ours;
        ShortestTime baseline;
        for (int round = 0; round < kBenchRounds; ++round) {
            baseline.Keep(TimeClientScript(client, args.host, args.port, kDatabase, scriptBytes));
            ours.Keep(RunBoth(db, target));
        }
        std::printf("paid invoices + open items, data files written: %.3f s\n", ours.Seconds());
        std::printf("the same %lld statements through the mariadb client: %.3f s\n",
                    static_cast<long long>(script.count(QStringLiteral(";\n"))),
                    baseline.Seconds());
        std::printf("ratio: %.2f (target <= 1.3)\n", ours.Seconds() / baseline.Seconds());
        return 0;
    });
}
