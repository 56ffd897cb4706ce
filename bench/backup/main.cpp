// Backs up and restores a company of 1,000,000 posting lines with 100,000
// exchange rates beside it, and runs the plain dump and load programs on the
// same data in the same run; prints both times and their ratios.
//
//   bench_backup HOST PORT [ROWS]     (bench/run.sh starts a server for it)
//
// The backup also compresses the dump, tests the archive and copies it; the
// restore tests and unpacks it before the load. Each side is the best of
// three runs.
#include "core/platform/prompts.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "mainwindow/backup/databasebackup.h"
#include "mainwindow/backup/databaserestore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/benchrun.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Point(TUniSQLDatabase &db, const char *host, int port, const QString &database)
{
    db.Host = QString::fromLatin1(host);
    db.Port = QString::number(port);
    db.Databasename = database;
}

void Fill(TUniSQLDatabase &company, TUniSQLDatabase &master, int rows)
{
    if (wz::TableExists(company, QStringLiteral("BIZTET")) &&
        wz::SqlInteger(company, QStringLiteral("SELECT COUNT(*) FROM BIZTET")) == rows)
        return;
    std::printf("generating %d posting lines and %d rates...\n", rows, rows / 10);
    wz::SqlExec(
        company,
        QStringLiteral("DROP TABLE IF EXISTS BIZTET;"
                       "CREATE TABLE BIZTET (EV int, TIPUS char(2), BIZSZAM char(10), SORSZAM int,"
                       " DATUM date, KONT1 char(8), KONT2 char(8), FT numeric(14,2),"
                       " DEV numeric(14,2), SZOVEG char(40), KEY BIZTETI1 (EV, TIPUS, BIZSZAM))"));
    wz::SqlExec(
        company,
        QStringLiteral("INSERT INTO BIZTET SELECT 2024, ELT(1 + seq %% 4, 'KI', 'BE', 'PT', 'BA'),"
                       " LPAD(seq div 20, 10, '0'), seq %% 20 + 1,"
                       " '2024-01-01' + INTERVAL (seq %% 366) DAY, CONCAT('3', seq %% 997),"
                       " CONCAT('9', seq %% 89), (seq * 7919 %% 10000000) / 100, (seq %% 5000) / 4,"
                       " CONCAT('Számla tétel árvíztűrő ', seq) FROM seq_0_to_%1")
            .arg(rows - 1)
            .replace(QStringLiteral("%%"), QStringLiteral("%")));
    wz::SqlExec(master,
                QStringLiteral(
                    "DROP TABLE IF EXISTS ARFOLYAM;"
                    "CREATE TABLE ARFOLYAM (BANKNEV char(10), PENZNEM char(3), DATUM date,"
                    " MENNY smallint, FT_E numeric(14,2), FT_K numeric(14,2), FT_V numeric(14,2));"
                    "INSERT INTO ARFOLYAM SELECT 'MNB', ELT(1 + seq %% 3, 'EUR', 'USD', 'CHF'),"
                    " '1990-01-01' + INTERVAL (seq div 3) DAY, 1, 0, 300 + (seq %% 1000) / 10, 0"
                    " FROM seq_0_to_%1")
                    .arg(rows / 10 - 1)
                    .replace(QStringLiteral("%%"), QStringLiteral("%")));
}

double Seconds(const std::function<bool()> &run)
{
    QElapsedTimer t;
    t.start();
    if (!run()) {
        std::fprintf(stderr, "a run failed\n");
        std::exit(1);
    }
    return t.nsecsElapsed() / 1e9;
}

bool RunProgram(const QString &program, const QStringList &args, const QString &in,
                const QString &out)
{
    QProcess p;
    if (!in.isEmpty())
        p.setStandardInputFile(in);
    if (!out.isEmpty())
        p.setStandardOutputFile(out, QIODevice::Truncate);
    p.start(QStandardPaths::findExecutable(program), args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchArgs args;
    if (!ReadBenchArgs(argc, argv, "ROWS", 1000000, args))
        return 2;
    const char *host = args.host;
    const int port = args.port;
    const int rows = args.size;
    try {
        TUniSQLDatabase server, company, master, restored;
        Point(server, host, port, QStringLiteral("mysql"));
        server.Connect();
        for (const char *name :
             {"wzbench_backup", "wzbench_master", "wzbench_restore", "wzbench_load"})
            wz::SqlExec(
                server,
                QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(QLatin1String(name)));
        Point(company, host, port, QStringLiteral("wzbench_backup"));
        Point(master, host, port, QStringLiteral("wzbench_master"));
        Point(restored, host, port, QStringLiteral("wzbench_restore"));
        company.Connect();
        master.Connect();
        Fill(company, master, rows);

        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QString work = wz::WorkFolderFor(folder + QStringLiteral("lst00"), company);
        const QString target = folder + QStringLiteral("mentes.zip");
        const QStringList connection{QStringLiteral("--host=") + QString::fromLatin1(host),
                                     QStringLiteral("--port=") + QString::number(port),
                                     QStringLiteral("--protocol=TCP"),
                                     QStringLiteral("--user=root")};
        ShortestTime shortest[4];
        for (int round = 0; round < kBenchRounds; ++round) {
            const double dump = Seconds([&] {
                return RunProgram(QStringLiteral("mariadb-dump"),
                                  connection + QStringList{QStringLiteral("--add-drop-table"),
                                                           QStringLiteral("wzbench_backup")},
                                  QString(), folder + QStringLiteral("plain.sql"));
            });
            const double backup = Seconds([&] {
                wz::BackupRequest r{
                    company, master, folder, work, target, {QStringLiteral("bench")}, {}};
                return wz::RunBackup(r).outcome == wz::BackupResult::Done;
            });
            const double load = Seconds([&] {
                return RunProgram(QStringLiteral("mariadb"),
                                  connection + QStringList{QStringLiteral("wzbench_load")},
                                  folder + QStringLiteral("plain.sql"), QString());
            });
            const double restore = Seconds([&] {
                const QString restoreWork =
                    wz::WorkFolderFor(folder + QStringLiteral("lst00"), restored);
                if (!wz::FetchArchive(target, restoreWork))
                    return false;
                wz::RestoreRequest r{restored, master, folder, restoreWork, {}};
                wz::RestoreSteps steps;
                steps.askRates = [] { return false; };
                return wz::RunRestore(r, steps).finished;
            });
            const double now[4] = {dump, backup, load, restore};
            for (int i = 0; i < 4; ++i)
                shortest[i].Keep(now[i]);
        }
        std::printf("posting lines              %d, rates %d\n", rows, rows / 10);
        std::printf("mariadb-dump               %.3f s\n", shortest[0].Seconds());
        std::printf("backup (dump, zip, test)   %.3f s\n", shortest[1].Seconds());
        std::printf("backup ratio               %.2fx (target at most 2.00x)\n",
                    shortest[1].Seconds() / shortest[0].Seconds());
        std::printf("mariadb load               %.3f s\n", shortest[2].Seconds());
        std::printf("restore (test, unzip, load) %.3f s\n", shortest[3].Seconds());
        std::printf("restore ratio              %.2fx (target at most 1.50x)\n",
                    shortest[3].Seconds() / shortest[2].Seconds());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
