// The year opening of a generated 2023: 200,000 posting lines, the open
// items (a tenth in EUR, each with one or two VAT lines) on a customer and
// a supplier account, 5,000 linked 2024 payments, 480 accounts closed to
// 492 and ten bank and cash accounts. Measured: the opening with the
// per-voucher and the lump-sum part, without integrity check 12. Baseline:
// a set-based script through the mariadb client writing the same rows.
#include "core/forms/dialogs.h"
#include "core/sql/sqlhelpers.h"
#include "support/benchmain.h"
#include "support/clientscript.h"
#include "support/companybench.h"
#include "yearend/yearopening.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

const char kDatabase[] = "wzbench_yearopening";
constexpr double kGoal = 2.0;

QString Sql(QString text) { return text.replace(QStringLiteral("%%"), QStringLiteral("%")); }

// Every message answered with OK.
class AnswerAll : public wz::DialogScript {
public:
    wz::DialogAnswer answer(const wz::DialogRequest &) override
    {
        wz::DialogAnswer a;
        a.button = wz::DialogButton::Ok;
        return a;
    }
};

void Generate(TUniSQLDatabase &db, int items, int lines)
{
    if (wz::SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM BIZTET WHERE EV=2023")) >= lines &&
        wz::SqlHasRow(db, QStringLiteral("SELECT 1 FROM GYUJTOK WHERE GYAZON='419'")))
        return;
    std::printf("generating %d posting lines...\n", lines);
    wz::SqlExec(db, QStringLiteral("DELETE FROM BIZTET; DELETE FROM BIZFEJ; DELETE FROM GYUJTOK;"
                                   " DELETE FROM AFA2002"));
    for (int year : {2023, 2024}) {
        const QString y = QString::number(year);
        wz::SqlExec(db, "INSERT INTO GYUJTOK (EV, GYAZON, JELLEG) VALUES (" + y + ", '311', 'V'), (" +
                            y + ", '454', 'SZ'), (" + y + ", '419', ''), (" + y + ", '491', ''), (" + y + ", '492', '')");
        wz::SqlExec(db, Sql("INSERT INTO GYUJTOK (EV, GYAZON, JELLEG) SELECT " + y +
                            ", 3811 + seq, IF(seq < 5, 'B', 'P') FROM seq_0_to_9"));
        wz::SqlExec(db, Sql("INSERT INTO GYUJTOK (EV, GYAZON) SELECT " + y +
                            ", CONCAT('2', LPAD(seq, 4, '0')) FROM seq_0_to_479"));
    }
    const QString n = QString::number(items - 1);
    // The invoices: K1 on the customer, K2 on the supplier account.
    wz::SqlExec(db, Sql("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
                        " PENZNEM, JELLEG) SELECT IF(seq %% 2, 'K2', 'K1'), 2023,"
                        " CONCAT('I', LPAD(seq, 7, '0')), 1 + seq %% 12, '2023-01-01' + INTERVAL"
                        " seq %% 360 DAY, '2023-01-01', '2023-01-01', IF(seq %% 10 = 0, 'EUR',"
                        " 'HUF'), IF(seq %% 2, 'BE', 'KI') FROM seq_0_to_" + n));
    wz::SqlExec(db, Sql("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, PAZON,"
                        " KONT1, KONT2) SELECT IF(seq %% 2, 'K2', 'K1'), 2023, CONCAT('I',"
                        " LPAD(seq, 7, '0')), 1, 1, 1000 + seq %% 500, IF(seq %% 10 = 0, (1000 +"
                        " seq %% 500) / 400, 0), CONCAT('P', seq %% 1000), IF(seq %% 2,"
                        " CONCAT('2', LPAD(seq %% 480, 4, '0')), '311'), IF(seq %% 2, '454',"
                        " CONCAT('2', LPAD(seq %% 480, 4, '0'))) FROM seq_0_to_" + n));
    wz::SqlExec(db, Sql("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, AFATIPUS) SELECT 2023,"
                        " IF(seq %% 2, 'K2', 'K1'), CONCAT('I', LPAD(seq, 7, '0')), 1, 'N27' FROM"
                        " seq_0_to_" + n));
    wz::SqlExec(db, Sql("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, AFATIPUS) SELECT 2023,"
                        " IF(seq %% 2, 'K2', 'K1'), CONCAT('I', LPAD(seq, 7, '0')), 2, 'N5' FROM"
                        " seq_0_to_" + n + " WHERE seq %% 3 = 0"));
    // Half of them paid in part in 2023, on the first bank account.
    const QString half = QString::number(items / 2 - 1);
    wz::SqlExec(db, Sql("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, PENZNEM, JELLEG) SELECT"
                        " 'B1', 2023, LPAD(seq, 6, '0'), 6, 'HUF', 'BA' FROM seq_0_to_" +
                        QString::number(items / 20)));
    wz::SqlExec(db, Sql("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, PAZON, KONT1,"
                        " KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) SELECT 'B1', 2023,"
                        " LPAD(seq DIV 10, 6, '0'), 1 + seq %% 10, 6, 300, CONCAT('P', (2 * seq)"
                        " %% 1000), '3811', '311', 2023, 'K1', CONCAT('I', LPAD(2 * seq, 7, '0'))"
                        " FROM seq_0_to_" + half));
    // The general lines that make up the year, one in ten on a bank or cash account.
    const int filler = lines - items - items / 2 - 480;
    wz::SqlExec(db, Sql("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, PENZNEM, JELLEG) SELECT"
                        " 'V1', 2023, LPAD(seq, 6, '0'), 1 + seq %% 12, 'HUF', 'VE' FROM"
                        " seq_0_to_" + QString::number(filler / 10)));
    wz::SqlExec(db, Sql("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, KONT1, KONT2)"
                        " SELECT 'V1', 2023, LPAD(seq DIV 10, 6, '0'), 1 + seq %% 10, 1, 100,"
                        " IF(seq %% 10 = 0, 3811 + (seq DIV 10) %% 10, CONCAT('2', LPAD(seq %%"
                        " 480, 4, '0'))), CONCAT('2', LPAD((seq + 7) %% 480, 4, '0')) FROM"
                        " seq_0_to_" + QString::number(filler - 1)));
    // The balance-sheet closing.
    wz::SqlExec(db, "INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, PENZNEM, JELLEG) VALUES ('MZ',"
                    " 2023, 'MERLZAR', 13, 'HUF', 'VE')");
    wz::SqlExec(db, Sql("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, KONT1, KONT2)"
                        " SELECT 'MZ', 2023, 'MERLZAR', 1 + seq, 13, 100 + seq, CONCAT('2',"
                        " LPAD(seq, 4, '0')), '492' FROM seq_0_to_479"));
    // 5,000 payments of 2024 linked to the invoices of 2023.
    wz::SqlExec(db, Sql("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, PENZNEM, JELLEG) SELECT"
                        " 'B1', 2024, LPAD(seq, 6, '0'), 1, 'HUF', 'BA' FROM seq_0_to_499"));
    wz::SqlExec(db, Sql("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, PAZON, KONT1,"
                        " KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) SELECT 'B1', 2024,"
                        " LPAD(seq DIV 10, 6, '0'), 1 + seq %% 10, 1, 100, CONCAT('P', seq %%"
                        " 1000), IF(seq %% 2, '454', '3812'), IF(seq %% 2, '3812', '311'), 2023,"
                        " IF(seq %% 2, 'K2', 'K1'), CONCAT('I', LPAD(seq, 7, '0')) FROM"
                        " seq_0_to_4999"));
    wz::SqlExec(db, QStringLiteral("ANALYZE TABLE BIZTET, BIZFEJ, AFA2002"));
}

// The new year as before the opening.
void Reset(TUniSQLDatabase &db)
{
    wz::SqlExec(db, QStringLiteral(
                        "DELETE FROM BIZFEJ WHERE EV=2024 AND TIPUS='NY';"
                        " DELETE FROM BIZTET WHERE EV=2024 AND TIPUS='NY';"
                        " DELETE FROM AFA2002 WHERE EV=2024 AND NAPLO='NY';"
                        " UPDATE BIZTET SET KAPCSBIZ_EV=2023, KAPCSBIZ_TIP=IF(KAPCSBIZ_BSZ REGEXP"
                        " '[13579]$', 'K2', 'K1') WHERE EV=2024 AND KAPCSBIZ_TIP='NY'"));
}

// What both runs must have written, as one digest.
QString Digest(TUniSQLDatabase &db)
{
    wz::SqlExec(db, QStringLiteral("SET SESSION group_concat_max_len=1073741824"));
    QStringList parts;
    for (const char *q :
         {"SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', BIZSZAM, FT1, FT3, FT4, SZOVEG1, SZOVEG2, PENZNEM)"
          " ORDER BY BIZSZAM)) FROM BIZFEJ WHERE EV=2024 AND TIPUS='NY'",
          "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', BIZSZAM, SORSZAM, KONT1, KONT2, FT, DEV, PAZON)"
          " ORDER BY BIZSZAM, SORSZAM)) FROM BIZTET WHERE EV=2024 AND TIPUS='NY'",
          "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', BIZSZAM, SORSZAM, AFATIPUS) ORDER BY BIZSZAM,"
          " SORSZAM)) FROM AFA2002 WHERE EV=2024 AND NAPLO='NY'",
          "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', BIZSZAM, SORSZAM, KAPCSBIZ_EV, KAPCSBIZ_TIP,"
          " KAPCSBIZ_BSZ) ORDER BY BIZSZAM, SORSZAM)) FROM BIZTET WHERE EV=2024 AND TIPUS='B1'"})
        parts << wz::SqlValue(db, QString::fromLatin1(q)).value_or(QString());
    parts << wz::SqlValue(db, "SELECT COUNT(*) FROM BIZFEJ WHERE EV=2024 AND TIPUS='NY'")
                 .value_or(QString());
    return parts.join(' ');
}

const char kScript[] = R"(
SET SESSION sql_mode='';
CREATE TEMPORARY TABLE w SELECT IF(t.KONT1 IN ('311','454'), t.KONT1, t.KONT2) AS A,
 IF(t.KAPCSBIZ_BSZ='', t.EV, t.KAPCSBIZ_EV) AS KEV, IF(t.KAPCSBIZ_BSZ='', t.TIPUS, t.KAPCSBIZ_TIP) AS KTIP,
 IF(t.KAPCSBIZ_BSZ='', t.BIZSZAM, t.KAPCSBIZ_BSZ) AS KBSZ,
 IF(t.KONT1 IN ('311','454'), t.FT, 0) AS TFT, IF(t.KONT1 IN ('311','454'), 0, t.FT) AS KFT,
 IF(t.KONT1 IN ('311','454'), t.DEV, 0) AS TDEV, IF(t.KONT1 IN ('311','454'), 0, t.DEV) AS KDEV, t.PAZON, t.GYAZON1
 FROM BIZTET t JOIN BIZFEJ h ON h.EV=t.EV AND h.TIPUS=t.TIPUS AND h.BIZSZAM=t.BIZSZAM
 WHERE t.EV=2023 AND h.HO<=13 AND t.HIBAJEL<>'S' AND ((t.KONT1 IN ('311','454') AND t.KONT2<>'492') OR (t.KONT2 IN ('311','454') AND t.KONT1<>'492'));
CREATE TEMPORARY TABLE i (INDEX (KEV, KTIP, KBSZ)) SELECT w.A, w.KEV, w.KTIP, w.KBSZ, w.PAZON, SUM(w.TFT)-SUM(w.KFT) AS F, SUM(w.TDEV)-SUM(w.KDEV) AS D,
 h.DATUM1, h.DATUM2, h.DATUM3, h.PENZNEM, h.EBIZSZAM, IF(h.EGYEBADATOK='', h.DEV2, h.EGYEBADATOK) AS EGY, MAX(w.GYAZON1) AS MSZ
 FROM w JOIN BIZFEJ h ON h.EV=w.KEV AND h.TIPUS=w.KTIP AND h.BIZSZAM=w.KBSZ GROUP BY w.A, w.KEV, w.KTIP, w.KBSZ, w.PAZON
 HAVING ABS(D) >= 0.01 OR ABS(F) >= 0.01;
INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2, DATUM3, FT1, FT2, FT3, FT4, PENZNEM, DEV1, DEV2, DEV3, DEV4,
 SZOVEG1, SZOVEG2, KONYVELENDO, ALL1, ALL2, EGYEBADATOK, FELDAT, MODDAT, JELLEG)
 SELECT 'NY', 2024, KBSZ, EBIZSZAM, 0, DATUM1, DATUM2, DATUM3, ABS(F), ABS(F), ABS(F), 0, PENZNEM, ABS(D), ABS(D), ABS(D), 0,
 'Bizonylatonkénti év nyitás', CONCAT(KTIP, ' ', KBSZ), 1, ' ', ' ', EGY, CURDATE(), CURDATE(), 'NY' FROM i;
INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV, PAZON, GYAZON1, KONT1, KONT2, JELLEG, SZOVEG, FELDAT, MODDAT)
 SELECT 'NY', 2024, KBSZ, 1, 0, ABS(F), ABS(D), ABS(D), PAZON, MSZ, IF(D >= 0 AND F > 0, A, '491'), IF(D >= 0 AND F > 0, '491', A),
 'NY', 'Bizonylatonkénti év nyitás', CURDATE(), CURDATE() FROM i;
CREATE TEMPORARY TABLE va SELECT a.* FROM AFA2002 a JOIN i ON a.EV=i.KEV AND a.NAPLO=i.KTIP AND a.BIZSZAM=i.KBSZ;
UPDATE va SET EV=2024, NAPLO='NY';
INSERT INTO AFA2002 SELECT * FROM va;
UPDATE BIZTET t JOIN i ON t.KAPCSBIZ_EV=i.KEV AND t.KAPCSBIZ_TIP=i.KTIP AND t.KAPCSBIZ_BSZ=i.KBSZ
 SET t.KAPCSBIZ_EV=2024, t.KAPCSBIZ_TIP='NY' WHERE t.EV=2024 AND t.KAPCSBIZ_BSZ<>'';
UPDATE BIZFEJ h JOIN (SELECT KAPCSBIZ_BSZ, SUM(FT) AS S FROM BIZTET WHERE EV=2024 AND KAPCSBIZ_EV=2024 AND KAPCSBIZ_TIP='NY' GROUP BY KAPCSBIZ_BSZ) x
 ON h.BIZSZAM=x.KAPCSBIZ_BSZ SET h.FT4=x.S WHERE h.EV=2024 AND h.TIPUS='NY';
INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, PENZNEM, SZOVEG1, KONYVELENDO, ALL1, ALL2, FELDAT, MODDAT, JELLEG)
 VALUES ('NY', 2024, 'EGYOSSZ', 0, '2024-01-01', '2024-01-01', '2024-01-01', 'HUF', 'Egyösszegű év nyitás', 1, ' ', ' ', CURDATE(), CURDATE(), 'NY');
INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV, KONT1, KONT2, JELLEG, SZOVEG, FELDAT, MODDAT)
 SELECT 'NY', 2024, 'EGYOSSZ', ROW_NUMBER() OVER (ORDER BY A, SIDE), 0, S, SD, SD, IF(SIDE='K', '491', A), IF(SIDE='K', A, '491'),
 'NY', 'Egyösszegű év nyitás', CURDATE(), CURDATE() FROM (SELECT A, SIDE, SUM(FT) AS S, SUM(DEV) AS SD FROM
 (SELECT IF(KONT2='492', KONT1, KONT2) AS A, IF(KONT2='492', 'K', 'T') AS SIDE, FT, DEV FROM BIZTET WHERE EV=2023 AND (KONT1='492' OR KONT2='492')) x
 WHERE A>='1' AND A<='49999999' AND A NOT IN ('311','454') AND A NOT IN (SELECT GYAZON FROM GYUJTOK WHERE EV=2023 AND JELLEG IN ('P','B'))
 GROUP BY A, SIDE) y;
UPDATE BIZTET t JOIN BIZFEJ h ON h.EV=t.EV AND h.TIPUS=t.TIPUS AND h.BIZSZAM=t.BIZSZAM SET t.OSSZEGDEV=t.FT
 WHERE t.EV=2023 AND h.PENZNEM='HUF' AND t.OSSZEGDEV=0 AND t.FT<>0 AND (t.KONT1 IN (SELECT GYAZON FROM GYUJTOK WHERE EV=2023 AND JELLEG IN ('P','B'))
 OR t.KONT2 IN (SELECT GYAZON FROM GYUJTOK WHERE EV=2023 AND JELLEG IN ('P','B')));
CREATE TEMPORARY TABLE b SELECT g.GYAZON AS A, g.JELLEG AS K,
 ROUND(SUM(IF(t.KONT1=g.GYAZON, t.FT, -t.FT))) AS F, SUM(IF(t.KONT1=g.GYAZON, t.OSSZEGDEV, -t.OSSZEGDEV)) AS D
 FROM GYUJTOK g JOIN BIZTET t ON t.EV=2023 AND (t.KONT1=g.GYAZON OR t.KONT2=g.GYAZON) AND t.KONT1<>'492' AND t.KONT2<>'492' AND t.HIBAJEL<>'S'
 WHERE g.EV=2023 AND g.JELLEG IN ('P','B') GROUP BY g.GYAZON, g.JELLEG;
INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, FT1, FT2, FT3, FT4, PENZNEM, DEV1, DEV2, DEV3, DEV4, SZOVEG1, KONYVELENDO, ALL1, ALL2, FELDAT, MODDAT, JELLEG)
 SELECT 'NY', 2024, CONCAT(K, A), 0, '2024-01-01', '2024-01-01', '2024-01-01', F, F, 0, 0, 'HUF', D, D, 0, 0, 'Bank, pénztár év nyitás', 1, ' ', ' ', CURDATE(), CURDATE(), 'NY' FROM b;
INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV, KONT1, KONT2, JELLEG, SZOVEG, FELDAT, MODDAT)
 SELECT 'NY', 2024, CONCAT(K, A), 1, 0, ABS(F), ABS(D), ABS(D), IF(F >= 0 AND D >= 0, A, '491'), IF(F >= 0 AND D >= 0, '491', A),
 'NY', 'Bank, pénztár év nyitás', CURDATE(), CURDATE() FROM b;
)";

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBench(argc, argv, "OPEN_ITEMS", 20000, [](const BenchArgs &args) {
        AnswerAll answers;
        wz::installDialogScript(&answers);
        TUniSQLDatabase db;
        ConnectBenchCompany(db, args.host, args.port, kDatabase);
        Generate(db, args.size, 10 * args.size);
        const QString client = MariadbClient();

        wz::YearOpeningRequest r;
        r.previousYear = 2023;
        r.newYear = 2024;
        r.perVoucherAccounts = {QStringLiteral("311"), QStringLiteral("454")};
        r.perVoucher = r.lumpSum = true;
        r.workstationKey = QStringLiteral("BENCH");
        ShortestTime opening, baseline;
        QString ours, theirs;
        for (int round = 0; round < kBenchRounds; ++round) {
            Reset(db);
            baseline.Keep(TimeClientScript(client, args.host, args.port, kDatabase,
                                           QByteArray(kScript)));
            theirs = Digest(db);
            Reset(db);
            QElapsedTimer timer;
            timer.start();
            wz::YearOpeningCalls calls;
            if (qEnvironmentVariableIsSet("WZ_BENCH_PHASES")) {
                calls.stepStarted = [&timer](wz::OpeningStep s) {
                    std::printf("  step %d starts at %.3f s\n", int(s), timer.nsecsElapsed() / 1e9);
                };
                calls.accountDone = [&timer](int i) {
                    std::printf("  account %d done at %.3f s\n", i, timer.nsecsElapsed() / 1e9);
                };
                calls.stepDone = [&timer](wz::OpeningStep s) {
                    std::printf("  step %d done at %.3f s\n", int(s), timer.nsecsElapsed() / 1e9);
                };
            }
            const wz::YearOpeningOutcome o = wz::TYearOpening(db, r, calls).Run();
            opening.Keep(timer.nsecsElapsed() / 1e9);
            if (!o.success) {
                std::fprintf(stderr, "the opening failed: %s\n", qPrintable(o.error));
                return 1;
            }
            ours = Digest(db);
        }
        const double ratio = opening.Seconds() / baseline.Seconds();
        std::printf("open items                     %d\n", args.size);
        std::printf("year opening                   %.3f s\n", opening.Seconds());
        std::printf("set-based client script        %.3f s\n", baseline.Seconds());
        std::printf("ratio                          %.2f (goal <= %.1f)\n", ratio, kGoal);
        if (ours != theirs) {
            std::printf("the rows differ:\n  opening  %s\n  baseline %s\n", qPrintable(ours),
                        qPrintable(theirs));
            return 1;
        }
        return ratio <= kGoal ? 0 : 1;
    });
}
