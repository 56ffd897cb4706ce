// A final VAT statement of March over a year of VAT lines (10,000 of them in
// March, a tenth of those cash-accounting invoices settled by two bank lines
// each): the whole run with its dialogs answered by a script and the report
// printer not started, against a baseline of the run's set-based steps (the
// net lines, the statement rows, the unpaid rows, the statement query and the
// closing update) written by hand and run through the mariadb client.
//
//   bench_vatstatement HOST PORT [LINES]     (bench/run.sh starts a server for it)
#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "vatstatement/vatstatementengine.h"
#include "vatstatement/vatstatementrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "support/benchmain.h"
#include "support/clientscript.h"
#include "support/companybench.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char *const kDatabase = "wzbench_vatstatement";

// Every question Yes, every form and message closed without a change.
class AnswerEverything : public wz::DialogScript {
public:
    wz::DialogAnswer answer(const wz::DialogRequest &request) override
    {
        wz::DialogAnswer a;
        a.button =
            request.kind == wz::DialogKind::Question ? wz::DialogButton::Yes : wz::DialogButton::Ok;
        a.result = 0;
        return a;
    }
};

QString Sql(QString text)
{
    return text.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

void Generate(TUniSQLDatabase &db, int lines)
{
    if (wz::SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM AFA2002")) == lines)
        return;
    std::printf("generating %d VAT lines...\n", lines);
    wz::SqlExec(db, QStringLiteral("DELETE FROM AFA2002; DELETE FROM BIZFEJ; DELETE FROM BIZTET; "
                                   "DROP TABLE IF EXISTS AFA2013"));
    // Voucher seq: the first tenth of the year's lines in March, the rest
    // spread over the other months; every tenth March voucher cash-accounting.
    const QString month =
        QStringLiteral("IF(seq < %1, 3, 1 + (seq % 11) + (seq % 11 >= 2))").arg(lines / 10);
    const QString date =
        QStringLiteral("MAKEDATE(2024, 1) + INTERVAL (%1 - 1) MONTH + INTERVAL (seq % 28) DAY")
            .arg(month);
    const QString cash = QStringLiteral("IF(seq < %1 AND seq % 10 = 0, 'I', 'N')").arg(lines / 10);
    wz::SqlExec(db, Sql(QStringLiteral(
                            "INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, FT1, FT2, "
                            "DEV1, DEV2, PENZNEM, JELLEG) SELECT IF(seq %% 2, 'BE', 'KI'), 2024, "
                            "LPAD(seq, 10, '0'), %1, %2, %2, 1000 + seq %% 9000, "
                            "ROUND((1000 + seq %% 9000) * 1.27), 1000 + seq %% 9000, "
                            "ROUND((1000 + seq %% 9000) * 1.27), 'HUF', IF(seq %% 2, 'BE', 'KI') "
                            "FROM seq_0_to_%3"))
                        .arg(month, date)
                        .arg(lines - 1));
    wz::SqlExec(
        db,
        Sql(QStringLiteral(
                "INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, "
                "NETTODEV, AFADEV, BRUTTODEV, PENZNEM, NETTOFT, AFAFT, BRUTTOFT, FL, ELVIKIMUT, "
                "EBIZSZAM, PENZFORGAFA) SELECT 2024, IF(seq %% 2, 'BE', 'KI'), LPAD(seq, 10, "
                "'0'), 1, DATE_FORMAT(%1, '%%Y%%m%%d'), 'N27', '27', 1000 + seq %% 9000, "
                "ROUND((1000 + seq %% 9000) * 0.27), ROUND((1000 + seq %% 9000) * 1.27), "
                "'HUF', 1000 + seq %% 9000, ROUND((1000 + seq %% 9000) * 0.27), "
                "ROUND((1000 + seq %% 9000) * 1.27), IF(seq %% 2, 'L', 'F'), "
                "DATE_FORMAT(%1, '%%Y%%m%%d'), CONCAT('SZ-', seq), %2 FROM seq_0_to_%3"))
            .arg(date, cash)
            .arg(lines - 1));
    // Two bank lines, 40 % and 60 %, settle each cash-accounting invoice in March.
    wz::SqlExec(db, Sql(QStringLiteral(
                            "INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, PENZNEM, "
                            "JELLEG) SELECT 'B1', 2024, LPAD(seq, 10, '0'), 3, '2024-03-20', "
                            "'2024-03-20', 'HUF', 'BA' FROM seq_0_to_%1 WHERE seq %% 10 = 0"))
                        .arg(lines / 10 - 1));
    for (const auto &[line, share] : {std::pair{1, "0.4"}, std::pair{2, "0.6"}})
        wz::SqlExec(
            db, Sql(QStringLiteral(
                        "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV, "
                        "KONT1, KONT2, JELLEG, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, PNZNEM) "
                        "SELECT 'B1', 2024, LPAD(seq, 10, '0'), %1, 3, ROUND((1000 + seq %% 9000) "
                        "* 1.27 * %2), ROUND((1000 + seq %% 9000) * 1.27 * %2), ROUND((1000 + seq "
                        "%% 9000) * 1.27 * %2), IF(seq %% 2, '454', '384'), IF(seq %% 2, '384', "
                        "'311'), 'BA', 2024, IF(seq %% 2, 'BE', 'KI'), LPAD(seq, 10, '0'), 'HUF' "
                        "FROM seq_0_to_%3 WHERE seq %% 10 = 0"))
                    .arg(line)
                    .arg(QLatin1String(share))
                    .arg(lines / 10 - 1));
}

void ResetClosing(TUniSQLDatabase &db)
{
    wz::SqlExec(db, QStringLiteral("DROP TABLE IF EXISTS AFA2013; DELETE FROM PKOD"));
}

// Seconds from each step label of the run to the next.
using Steps = QList<QPair<QString, double>>;

double OurRun(TUniSQLDatabase &db, const QString &programDir, const QString &privateDir,
              Steps &steps)
{
    ResetClosing(db);
    QElapsedTimer timer;
    timer.start();
    wz::TVatStatementEngine engine(db, programDir, privateDir);
    engine.In.WorkstationKey = QStringLiteral("BENCH");
    engine.In.Kind = wz::TVatStatementKind::NewFinal;
    engine.In.PeriodStart = QDate(2024, 3, 1);
    engine.In.PeriodEnd = QDate(2024, 3, 31);
    engine.In.SettlementDate = QDate(2024, 4, 20);
    engine.In.UnpaidFrom = QDate(2000, 1, 1);
    wz::TVatStatementRun run(db, engine);
    steps.clear();
    QElapsedTimer step;
    step.start();
    QString current = QStringLiteral("start");
    run.StepLabel = [&](const QString &label) {
        // The closing counts its rows in the label; one entry for all of them.
        const QString name = label.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == current)
            return;
        steps.append({current, step.nsecsElapsed() / 1e9});
        current = name;
        step.start();
    };
    if (!run.Execute()) {
        std::fprintf(stderr, "the statement run stopped\n");
        std::exit(1);
    }
    steps.append({current, step.nsecsElapsed() / 1e9});
    return timer.nsecsElapsed() / 1e9;
}

// The set-based steps of the run as one script: the net lines, the rows of
// the period and before it, the unpaid rows, the statement query and the
// closing of its vouchers.
QString BaselineScript()
{
    const QString cols = QStringLiteral(
        "EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, BRUTTODEV, NETTODEV, AFADEV, "
        "PENZNEM, BRUTTOFT, NETTOFT, AFAFT, TE, APPORT, EU, EVA, MEGOSZT, EBIZSZAM, ELVIKIMUT, "
        "TENYLKIMUT, FL, TARTALEK, PENZFORGAFA");
    const QString keys = QStringLiteral(
        "EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, PENZNEM, TE, APPORT, EU, EVA, "
        "MEGOSZT, EBIZSZAM, ELVIKIMUT, TENYLKIMUT, FL, PENZFORGAFA");
    QString s;
    s += QStringLiteral("CREATE TABLE AFA2013 LIKE AFA2002;\n");
    s += QStringLiteral("CREATE TEMPORARY TABLE W LIKE AFA2002;\n");
    s += QStringLiteral("INSERT INTO W (%1) SELECT %1 FROM AFA2002 A WHERE A.EV BETWEEN 2023 AND "
                        "2025 AND A.TELJDAT<='20240331' AND EXISTS (SELECT 1 FROM BIZFEJ F WHERE "
                        "F.EV=A.EV AND F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM AND "
                        "(A.PENZFORGAFA<>'I' OR F.JELLEG='PT'));\n")
             .arg(cols);
    QStringList shares;
    for (const char *c : {"BRUTTODEV", "NETTODEV", "AFADEV", "BRUTTOFT", "NETTOFT", "AFAFT"})
        shares << QStringLiteral("ROUND(A.%1*ABS(T.DEV)/ABS(H.DEV2))").arg(QLatin1String(c));
    s +=
        QStringLiteral("INSERT INTO W (%1) SELECT A.EV, A.NAPLO, A.BIZSZAM, A.SORSZAM, "
                       "DATE_FORMAT(F.DATUM2, '%Y%m%d'), A.AFATIPUS, A.AFASZ, %2, %3, %4, "
                       "A.PENZNEM, %5, %6, %7, A.TE, A.APPORT, A.EU, A.EVA, A.MEGOSZT, "
                       "A.EBIZSZAM, DATE_FORMAT(F.DATUM2, '%Y%m%d'), '', A.FL, A.TARTALEK, "
                       "A.PENZFORGAFA FROM AFA2002 A JOIN BIZFEJ H ON H.EV=A.EV AND "
                       "H.TIPUS=A.NAPLO AND H.BIZSZAM=A.BIZSZAM JOIN BIZTET T ON "
                       "T.KAPCSBIZ_EV=A.EV AND T.KAPCSBIZ_TIP=A.NAPLO AND T.KAPCSBIZ_BSZ=A.BIZSZAM "
                       "JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM "
                       "WHERE A.PENZFORGAFA='I' AND A.EV BETWEEN 2023 AND 2025 AND (T.KONT1 LIKE "
                       "'38%' OR T.KONT2 LIKE '38%') AND F.DATUM2<='2024-03-31' AND H.DEV2<>0;\n")
            .arg(cols, shares[0], shares[1], shares[2], shares[3], shares[4], shares[5]);
    s += QStringLiteral("INSERT INTO AFA2013 (%1, BRUTTODEV, NETTODEV, AFADEV, BRUTTOFT, NETTOFT, "
                        "AFAFT, TARTALEK) SELECT %1, SUM(BRUTTODEV), SUM(NETTODEV), SUM(AFADEV), "
                        "SUM(BRUTTOFT), SUM(NETTOFT), SUM(AFAFT), MAX(TARTALEK) FROM W GROUP BY %1 "
                        "HAVING ABS(SUM(NETTOFT))>=1 OR ABS(SUM(AFAFT))>=1;\n")
             .arg(keys);
    s += QStringLiteral("CREATE TEMPORARY TABLE TOVI (ONREV char(1), RTELJDAT char(30), AFATIPUS "
                        "char(5), FL char(1), EV smallint, NAPLO char(2), BIZSZAM char(10), "
                        "SORSZAM smallint, ELVIKIMUT char(20));\n");
    for (const auto &[onrev, cond] : {std::pair{"N", "A.TELJDAT BETWEEN '20240301' AND '20240331'"},
                                      std::pair{"I", "A.TELJDAT<'20240301'"}})
        s += QStringLiteral("INSERT INTO TOVI SELECT '%1', CONCAT(LEFT(A.TELJDAT, 6), 'H', A.FL, "
                            "A.AFATIPUS), A.AFATIPUS, A.FL, A.EV, A.NAPLO, A.BIZSZAM, A.SORSZAM, "
                            "A.ELVIKIMUT FROM AFA2013 A JOIN BIZFEJ F ON F.EV=A.EV AND "
                            "F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM WHERE F.ALL1<>'S' AND "
                            "A.TENYLKIMUT<'0' AND %2;\n")
                 .arg(QLatin1String(onrev), QLatin1String(cond));
    s += QStringLiteral("INSERT INTO TOVI SELECT 'N', 'KFA', 'KFA', 'L', A.EV, A.NAPLO, "
                        "A.BIZSZAM, A.SORSZAM, '' FROM AFA2013 A JOIN BIZFEJ F ON F.EV=A.EV AND "
                        "F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM WHERE F.ALL1<>'S' AND A.FL='L' "
                        "AND A.AFAFT>0 AND A.ELVIKIMUT BETWEEN '20000101' AND '20240331';\n");
    s += QStringLiteral("SELECT T.ONREV, T.RTELJDAT, T.EV, T.NAPLO, T.BIZSZAM, T.SORSZAM, "
                        "A.ELVIKIMUT, A.TENYLKIMUT, T.AFATIPUS, T.FL, A.TELJDAT, A.EBIZSZAM, "
                        "A.AFASZ, A.AFAFT, A.NETTOFT, F.HO, F.DATUM2, F.DEV2, F.DEV4 FROM TOVI T "
                        "JOIN AFA2013 A ON A.EV=T.EV AND A.NAPLO=T.NAPLO AND A.BIZSZAM=T.BIZSZAM "
                        "AND A.SORSZAM=T.SORSZAM AND (T.ELVIKIMUT='' OR A.ELVIKIMUT=T.ELVIKIMUT) "
                        "JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.NAPLO AND F.BIZSZAM=T.BIZSZAM "
                        "ORDER BY T.ONREV, T.FL, T.RTELJDAT, T.AFATIPUS, A.TELJDAT, T.NAPLO, "
                        "T.BIZSZAM, T.SORSZAM;\n");
    s += QStringLiteral("CREATE TEMPORARY TABLE Z (EV integer, NAPLO char(2), BIZSZAM char(10), "
                        "INDEX (EV, NAPLO, BIZSZAM));\n");
    s += QStringLiteral("INSERT INTO Z SELECT DISTINCT EV, NAPLO, BIZSZAM FROM TOVI WHERE "
                        "AFATIPUS<>'KFA';\n");
    s += QStringLiteral("UPDATE AFA2013 SET TENYLKIMUT='2024H03' WHERE TENYLKIMUT='' AND (EV, "
                        "NAPLO, BIZSZAM) IN (SELECT EV, NAPLO, BIZSZAM FROM Z);\n");
    s += QStringLiteral("DELETE FROM AFA2013 WHERE TENYLKIMUT='';\n");
    return s;
}

double Baseline(TUniSQLDatabase &db, const QString &client, const BenchArgs &args,
                const QByteArray &script)
{
    ResetClosing(db);
    return TimeClientScript(client, args.host, args.port, kDatabase, script);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBench(argc, argv, "LINES", 100000, [](const BenchArgs &args) {
        const QString client = MariadbClient();
        AnswerEverything answers;
        wz::installDialogScript(&answers);
        QTemporaryDir folder;
        const QString programDir = folder.path() + QLatin1Char('/');
        const QString privateDir = programDir + QStringLiteral("lst/");
        QDir().mkpath(privateDir);
        QDir().mkpath(programDir + QStringLiteral("sema/alap"));
        QFile::copy(QStringLiteral(WZ_SOURCE_DIR "/shipped/afa2024e.ini"),
                    programDir + QStringLiteral("afa2024e.ini"));
        const QByteArray script = BaselineScript().toUtf8();
        TUniSQLDatabase db;
        ConnectBenchCompany(db, args.host, args.port, kDatabase);
        Generate(db, args.size);

        ShortestTime run;
        ShortestTime handWritten;
        int closed = 0;
        Steps best;
        for (int round = 0; round < kBenchRounds; ++round) {
            handWritten.Keep(Baseline(db, client, args, script));
            Steps steps;
            if (run.Keep(OurRun(db, programDir, privateDir, steps)))
                best = steps;
            closed = wz::SqlInteger(
                db, QStringLiteral("SELECT COUNT(*) FROM AFA2013 WHERE TENYLKIMUT='2024H03'"));
        }
        const double ours = run.Seconds();
        const double baseline = handWritten.Seconds();
        std::printf("final statement of March (%d lines closed): %.3f s\n", closed, ours);
        for (const auto &[name, seconds] : best)
            std::printf("  %-40s %.3f\n", qPrintable(name), seconds);
        std::printf("hand-written set-based steps, mariadb client: %.3f s\n", baseline);
        std::printf("ratio: %.2f (target <= 1.5)\n", ours / baseline);
        wz::installDialogScript(nullptr);
        return 0;
    });
}
