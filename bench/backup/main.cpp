// Backs up and restores a company of the shipped schema (with its indexes)
// holding 1,000,000 posting lines, with 100,000 exchange rates beside it, and
// runs the plain dump and load programs on the same data in the same run.
// Prints both sides' times, the backup's processor time against the dump
// program's, and their ratios; checks every restored table against the
// original by CHECKSUM TABLE ... EXTENDED; exits non-zero on a miss.
//
//   bench_backup HOST PORT [ROWS]     (bench/run.sh starts a server for it)
//
// The backup also compresses the dump, tests the archive and copies it; the
// restore tests and unpacks it before the load. The sides alternate; each
// keeps the best of three rounds. The processor time is this process's and
// its children's (the dump and load programs), not the server's.
#include "core/platform/prompts.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "mainwindow/backup/databasebackup.h"
#include "mainwindow/backup/databaserestore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/benchrun.h"
#include "support/ledgeryear.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void FillRates(TUniSQLDatabase &master, int rates)
{
    if (wz::TableExists(master, QStringLiteral("ARFOLYAM")) &&
        wz::SqlInteger(master, QStringLiteral("SELECT COUNT(*) FROM ARFOLYAM")) == rates)
        return;
    wz::SqlExec(master,
                QStringLiteral(
                    "DROP TABLE IF EXISTS ARFOLYAM;"
                    "CREATE TABLE ARFOLYAM (BANKNEV char(10), PENZNEM char(3), DATUM date,"
                    " MENNY smallint, FT_E numeric(14,2), FT_K numeric(14,2), FT_V numeric(14,2));"
                    "INSERT INTO ARFOLYAM SELECT 'MNB', ELT(1 + seq %% 3, 'EUR', 'USD', 'CHF'),"
                    " '1990-01-01' + INTERVAL (seq div 3) DAY, 1, 0, 300 + (seq %% 1000) / 10, 0"
                    " FROM seq_0_to_%1")
                    .arg(rates - 1)
                    .replace(QStringLiteral("%%"), QStringLiteral("%")));
}

// Table name and CHECKSUM TABLE ... EXTENDED of every table of `db`.
QMap<QString, QString> Checksums(TUniSQLDatabase &db)
{
    QStringList tables;
    for (const QStringList &row : wz::SqlTextRows(db, QStringLiteral("SHOW TABLES")))
        tables << QLatin1Char('`') + row.value(0) + QLatin1Char('`');
    QMap<QString, QString> sums;
    if (tables.isEmpty())
        return sums;
    for (const QStringList &row : wz::SqlTextRows(
             db, QStringLiteral("CHECKSUM TABLE ") + tables.join(QLatin1Char(',')) +
                     QStringLiteral(" EXTENDED")))
        sums.insert(row.value(0).section(QLatin1Char('.'), 1).toUpper(), row.value(1));
    return sums;
}

bool SameTables(const char *side, const QMap<QString, QString> &original,
                const QMap<QString, QString> &copy)
{
    if (original == copy)
        return true;
    std::fprintf(stderr, "%s: the tables differ from the original's\n", side);
    for (auto it = original.cbegin(); it != original.cend(); ++it)
        if (copy.value(it.key()) != it.value())
            std::fprintf(stderr, "  %s: %s against %s\n", qPrintable(it.key()),
                         qPrintable(copy.value(it.key(), QStringLiteral("missing"))),
                         qPrintable(it.value()));
    return false;
}

// Processor seconds of this process and its waited-for children so far.
double CpuSeconds()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        total += double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                 double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

struct Measured {
    double wall = 0;
    double cpu = 0;
};

Measured Measure(const std::function<bool()> &run)
{
    const double cpu = CpuSeconds();
    QElapsedTimer t;
    t.start();
    if (!run()) {
        std::fprintf(stderr, "a run failed\n");
        std::exit(1);
    }
    return {t.nsecsElapsed() / 1e9, CpuSeconds() - cpu};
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
        TUniSQLDatabase company, master, restored, loaded;
        OpenLedgerYear(company, args, "wzbench_backup", 2024);
        ConnectBenchDatabase(master, QString::fromLatin1(host), port,
                             QStringLiteral("wzbench_master"));
        ConnectBenchDatabase(restored, QString::fromLatin1(host), port,
                             QStringLiteral("wzbench_restore"));
        ConnectBenchDatabase(loaded, QString::fromLatin1(host), port,
                             QStringLiteral("wzbench_load"));
        FillRates(master, rows / 10);
        const QMap<QString, QString> original = Checksums(company);

        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QString work = wz::WorkFolderFor(folder + QStringLiteral("lst00"), company);
        const QString target = folder + QStringLiteral("mentes.zip");
        const QStringList connection{QStringLiteral("--host=") + QString::fromLatin1(host),
                                     QStringLiteral("--port=") + QString::number(port),
                                     QStringLiteral("--protocol=TCP"),
                                     QStringLiteral("--user=root")};
        ShortestTime shortest[4];
        double cpu[2] = {0, 0}; // of the dump's and the backup's best rounds
        for (int round = 0; round < kBenchRounds; ++round) {
            const Measured dump = Measure([&] {
                return RunProgram(QStringLiteral("mariadb-dump"),
                                  connection + QStringList{QStringLiteral("--add-drop-table"),
                                                           QStringLiteral("wzbench_backup")},
                                  QString(), folder + QStringLiteral("plain.sql"));
            });
            const Measured backup = Measure([&] {
                wz::BackupRequest r{
                    company, master, folder, work, target, {QStringLiteral("bench")}, {}};
                return wz::RunBackup(r).outcome == wz::BackupResult::Done;
            });
            const Measured load = Measure([&] {
                return RunProgram(QStringLiteral("mariadb"),
                                  connection + QStringList{QStringLiteral("wzbench_load")},
                                  folder + QStringLiteral("plain.sql"), QString());
            });
            const Measured restore = Measure([&] {
                const QString restoreWork =
                    wz::WorkFolderFor(folder + QStringLiteral("lst00"), restored);
                if (!wz::FetchArchive(target, restoreWork))
                    return false;
                wz::RestoreRequest r{restored, master, folder, restoreWork, {}};
                wz::RestoreSteps steps;
                steps.askRates = [] { return false; };
                return wz::RunRestore(r, steps).finished;
            });
            std::printf("round %d: dump %.2f s (%.2f s cpu), backup %.2f s (%.2f s cpu), "
                        "load %.2f s, restore %.2f s\n",
                        round + 1, dump.wall, dump.cpu, backup.wall, backup.cpu, load.wall,
                        restore.wall);
            std::fflush(stdout);
            if (shortest[0].Keep(dump.wall))
                cpu[0] = dump.cpu;
            if (shortest[1].Keep(backup.wall))
                cpu[1] = backup.cpu;
            shortest[2].Keep(load.wall);
            shortest[3].Keep(restore.wall);
        }
        const bool same = SameTables("restore", original, Checksums(restored)) &
                          SameTables("plain load", original, Checksums(loaded));
        const double wallRatio = shortest[1].Seconds() / shortest[0].Seconds();
        const double cpuRatio = cpu[1] / cpu[0];
        const double restoreRatio = shortest[3].Seconds() / shortest[2].Seconds();
        std::printf("posting lines              %d, rates %d, tables %lld\n", rows, rows / 10,
                    static_cast<long long>(original.size()));
        std::printf("mariadb-dump               %.3f s, cpu %.3f s\n", shortest[0].Seconds(),
                    cpu[0]);
        std::printf("backup (dump, zip, test)   %.3f s, cpu %.3f s\n", shortest[1].Seconds(),
                    cpu[1]);
        std::printf("backup ratio               %.2fx (target at most 1.50x)\n", wallRatio);
        std::printf("backup cpu ratio           %.2fx (target at most 3.00x)\n", cpuRatio);
        std::printf("mariadb load               %.3f s\n", shortest[2].Seconds());
        std::printf("restore (test, unzip, load) %.3f s\n", shortest[3].Seconds());
        std::printf("restore ratio              %.2fx (target at most 1.10x)\n", restoreRatio);
        std::printf("restored tables            %s\n",
                    same ? "same checksums as the original" : "DIFFER");
        const bool met = wallRatio <= 1.5 && cpuRatio <= 3.0 && restoreRatio <= 1.1;
        if (!met)
            std::printf("MISSED a target\n");
        return same && met ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
