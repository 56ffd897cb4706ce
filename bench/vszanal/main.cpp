// The customer/supplier analytics: the build and the data file of the
// voucher-total list with its ageing for account "31", months 0-12, the
// previous year included, report printer not started; against a baseline
// of one hand-written set-based query per result (list rows, ageing
// buckets) run by the mariadb client. The baseline's rows are compared with
// the data file's, row by row. Best of three each.
//
//   bench_vszanal HOST PORT     (bench/run.sh starts a server for it)
//
// The generated book: 2023 and 2024, 5,000 partners, 160,000 invoices of
// five lines each (customers on 311, suppliers on 454), 200,000 settling
// bank lines: 1,000,000 posting lines.
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/codepages.h"
#include "yearend/analytics/vszanal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/benchmain.h"
#include "support/clientscript.h"
#include "support/companybench.h"
#include "support/listingbench.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

const char *const kDatabase = "wzbench_vszanal";
constexpr int kInvoices = 160000;
constexpr int kInvoiceLines = 5 * kInvoices;
constexpr int kSettlingLines = 200000;
constexpr double kTarget = 1.5;

void Generate(TUniSQLDatabase &db)
{
    if (wz::SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM BIZTET")) ==
        kInvoiceLines + kSettlingLines)
        return;
    std::printf("generating %d invoices and %d posting lines...\n", kInvoices,
                kInvoiceLines + kSettlingLines);
    wz::SqlExec(db, QStringLiteral("DELETE FROM BIZTET; DELETE FROM BIZFEJ; DELETE FROM PARTNER; "
                                   "DELETE FROM CEG; DELETE FROM GYUJTOK"));
    wz::SqlExec(db, QStringLiteral(
                        "INSERT INTO CEG (EV, CEGNEV1) VALUES (2023, 'Bench Kft.'), (2024, 'Bench "
                        "Kft.'); INSERT INTO GYUJTOK (EV, GYAZON, GYNEV) VALUES (2023, '31', "
                        "'Vevők'), (2024, '31', 'Vevők'), (2023, '311', 'Vevők'), (2024, '311', "
                        "'Vevők'), (2023, '454', 'Szállítók'), (2024, '454', 'Szállítók')"));
    wz::SqlExec(db, QStringLiteral("INSERT INTO PARTNER (PAZON, PNEV1) SELECT LPAD(seq, 8, '0'), "
                                   "CONCAT('Partner ', LPAD(seq, 4, '0')) FROM seq_0_to_4999"));
    // Invoice i: year 2023 + i mod 2; customer (VE) when (i div 2) is even.
    const QString invoice =
        QStringLiteral(
            "SELECT seq AS i, 2023 + seq % 2 AS EV, IF((seq DIV 2) % 2 = 0, 'VE', 'SZ') AS TIPUS, "
            "LPAD(seq, 10, '0') AS BIZSZAM, 1 + seq % 12 AS HO, MAKEDATE(2023 + seq % 2, 1) + "
            "INTERVAL (seq % 330) DAY AS D FROM seq_0_to_%1")
            .arg(kInvoices - 1);
    wz::SqlExec(db,
                QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, "
                               "DATUM3, PENZNEM, JELLEG) SELECT TIPUS, EV, BIZSZAM, HO, D, D, "
                               "D + INTERVAL 30 DAY, 'HUF', IF(TIPUS='VE', 'KI', 'BE') FROM (") +
                    invoice + QStringLiteral(") I"));
    wz::SqlExec(db, QStringLiteral(
                        "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV, "
                        "PAZON, KONT1, KONT2, JELLEG, PNZNEM) SELECT IF(((seq DIV 5) DIV 2) % 2 = "
                        "0, 'VE', 'SZ'), 2023 + (seq DIV 5) % 2, LPAD(seq DIV 5, 10, '0'), seq % 5 "
                        "+ 1, 1 + (seq DIV 5) % 12, 1000 + (seq DIV 5) * 7919 % 10000, 0, 0, "
                        "LPAD((seq DIV 5) % 5000, 8, '0'), IF(((seq DIV 5) DIV 2) % 2 = 0, '311', "
                        "'511'), IF(((seq DIV 5) DIV 2) % 2 = 0, '911', '454'), IF(((seq DIV 5) "
                        "DIV 2) % 2 = 0, 'KI', 'BE'), 'HUF' FROM seq_0_to_%1")
                        .arg(kInvoiceLines - 1));
    // Settling line s pays half of invoice s mod 160,000 in a bank voucher of its year.
    wz::SqlExec(db, QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, "
                                   "DATUM3, PENZNEM, JELLEG) SELECT 'F1', 2023 + (seq % %1) % 2, "
                                   "LPAD(seq, 10, '0'), 12, MAKEDATE(2023 + (seq % %1) % 2, 340), "
                                   "MAKEDATE(2023 + (seq % %1) % 2, 340), MAKEDATE(2023 + (seq % "
                                   "%1) % 2, 340), 'HUF', 'BA' FROM seq_0_to_%2")
                        .arg(kInvoices)
                        .arg(kSettlingLines - 1));
    wz::SqlExec(db,
                QStringLiteral(
                    "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV, "
                    "PAZON, KONT1, KONT2, JELLEG, PNZNEM, KAPCSBIZ_EV, KAPCSBIZ_TIP, "
                    "KAPCSBIZ_BSZ) SELECT 'F1', 2023 + (seq % %1) % 2, LPAD(seq, 10, '0'), 1, 12, "
                    "5 * (1000 + (seq % %1) * 7919 % 10000) / 2, 0, 0, LPAD((seq % %1) % 5000, 8, "
                    "'0'), IF(((seq % %1) DIV 2) % 2 = 0, '384', '454'), IF(((seq % %1) DIV 2) % "
                    "2 = 0, '311', '384'), 'BA', 'HUF', 2023 + (seq % %1) % 2, IF(((seq % %1) DIV "
                    "2) % 2 = 0, 'VE', 'SZ'), LPAD(seq % %1, 10, '0') FROM seq_0_to_%2")
                    .arg(kInvoices)
                    .arg(kSettlingLines - 1));
}

wz::VszAnalParams Params()
{
    wz::VszAnalParams p;
    p.account = QStringLiteral("31");
    p.previousAccount = p.account;
    p.year = 2024;
    p.previousYear = 2023;
    p.monthFrom = 0;
    p.monthTo = 12;
    p.dateFrom = QDate(1980, 1, 1);
    p.dateTo = QDate(2027, 12, 31);
    p.referenceDate = QDate(2024, 12, 31);
    p.kind = wz::VszAnalKind::VoucherTotals;
    return p;
}

// Every row a line can give the list: initiating lines of both years and
// the settling lines from 2023 on, under the voucher they settle.
const char *const kRows =
    "WITH X AS (SELECT BT.PAZON, BT.EV, BT.TIPUS AS NAPLO, BT.BIZSZAM, IF(BT.KONT1 LIKE '31%', "
    "BT.FT, 0) AS D, IF(BT.KONT2 LIKE '31%', BT.FT, 0) AS C, BF.DATUM3 AS ESDAT, BT.HO, 0 AS KEV, "
    "0 AS KHO FROM BIZTET BT JOIN BIZFEJ BF ON BF.EV=BT.EV AND BF.TIPUS=BT.TIPUS AND "
    "BF.BIZSZAM=BT.BIZSZAM WHERE BT.KAPCSBIZ_BSZ='' AND BT.HIBAJEL<>'S' AND BT.EV IN (2023, 2024) "
    "AND BT.HO BETWEEN 0 AND 12 AND (BT.KONT1 LIKE '31%' OR BT.KONT2 LIKE '31%') AND BF.DATUM3 "
    "BETWEEN '1980-01-01' AND '2027-12-31' UNION ALL SELECT BT.PAZON, BT.KAPCSBIZ_EV, "
    "BT.KAPCSBIZ_TIP, BT.KAPCSBIZ_BSZ, IF(BT.KONT1 LIKE '31%', BT.FT, 0), IF(BT.KONT2 LIKE '31%', "
    "BT.FT, 0), BKF.DATUM3, BKF.HO, BT.EV, BT.HO FROM BIZTET BT JOIN BIZFEJ BF ON BF.EV=BT.EV AND "
    "BF.TIPUS=BT.TIPUS AND BF.BIZSZAM=BT.BIZSZAM LEFT JOIN BIZFEJ BKF ON BKF.EV=BT.KAPCSBIZ_EV "
    "AND BKF.TIPUS=BT.KAPCSBIZ_TIP AND BKF.BIZSZAM=BT.KAPCSBIZ_BSZ WHERE BT.KAPCSBIZ_BSZ<>'' AND "
    "BT.HIBAJEL<>'S' AND BT.EV>=2023 AND (BT.KONT1 LIKE '31%' OR BT.KONT2 LIKE '31%')) ";

const char *const kList =
    "SELECT X.BIZSZAM, SUM(X.D), SUM(X.C), SUM(X.D)-SUM(X.C) FROM X LEFT JOIN PARTNER P ON "
    "P.PAZON=X.PAZON WHERE ((X.EV=2024 AND X.HO BETWEEN 0 AND 12) OR (X.KEV=2024 AND X.KHO "
    "BETWEEN 0 AND 12) OR X.EV=2023 OR (X.EV=2024 AND X.HO IS NULL)) AND (X.ESDAT BETWEEN "
    "'1980-01-01' AND '2027-12-31' OR X.ESDAT IS NULL) GROUP BY X.PAZON, P.PNEV1, X.EV, X.NAPLO, "
    "X.BIZSZAM ORDER BY P.PNEV1, X.PAZON, X.EV, X.NAPLO, X.BIZSZAM;\n";

const char *const kAgeing =
    "SELECT T.NAP, SUM(X.D), SUM(X.C), SUM(X.D)-SUM(X.C) FROM (SELECT 40 AS NAP, '2024-07-04' "
    "AS DATUM1, '2024-11-21' AS DATUM2 UNION ALL SELECT 180, '2024-01-01', '2024-07-04' UNION ALL "
    "SELECT 365, '1900-01-01', '2024-01-01') T JOIN X ON X.ESDAT>=T.DATUM1 AND X.ESDAT<T.DATUM2 "
    "WHERE X.ESDAT>='1980-01-01' AND X.ESDAT<'2027-12-31' GROUP BY T.NAP ORDER BY T.NAP;\n";

// The client's output rows, and its time.
QStringList RunClient(const QString &client, const BenchArgs &args, const QByteArray &script,
                      double &seconds)
{
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(client,
            {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=tcp"),
             QStringLiteral("-h"), QString::fromLatin1(args.host), QStringLiteral("-P"),
             QString::number(args.port), QStringLiteral("-u"), QStringLiteral("root"),
             QStringLiteral("--batch"), QStringLiteral("--skip-column-names"),
             QStringLiteral("--default-character-set=utf8mb4"), QString::fromLatin1(kDatabase)});
    p.write(script);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    seconds = timer.nsecsElapsed() / 1e9;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The list rows of the data file ("number<TAB>debit<TAB>credit<TAB>balance"),
// then the ageing lines ("days<TAB>..."), as the client prints them.
QStringList DataFileRows(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines =
        wz::DecodeText(f.readAll(), wz::CodePage::Windows1250).split(QStringLiteral("\r\n"));
    QStringList rows, ageing;
    QMap<QString, QString> v;
    QString band;
    auto amount = [](QString t) { return t.remove(' '); };
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("<DETAIL ID=")) ||
            line.startsWith(QLatin1String("<FOOTER ID="))) {
            band = line.section('"', 1, 1);
            v.clear();
        } else if (line == QLatin1String("</DETAIL>") && band == QLatin1String("WDETAIL1")) {
            rows << QStringList{v["WFIELD12"], amount(v["WFIELD2"]), amount(v["WFIELD3"]),
                                amount(v["WFIELD13"])}
                        .join('\t');
        } else if (line == QLatin1String("</FOOTER>") && band == QLatin1String("WFOOTER2")) {
            for (int k = 1; k <= 5 && !v[QStringLiteral("WFNAPOK%1").arg(k)].isEmpty(); ++k)
                ageing << QStringList{v[QStringLiteral("WFNAPOK%1").arg(k)].section(' ', 0, 0),
                                      amount(v[QStringLiteral("WFTULI%1%2").arg(k).arg(1)]),
                                      amount(v[QStringLiteral("WFTULI%1%2").arg(k).arg(2)]),
                                      amount(v[QStringLiteral("WFTULI%1%2").arg(k).arg(3)])}
                              .join('\t');
        } else if (const qsizetype eq = line.indexOf('='); eq > 0 && !line.startsWith('<')) {
            v.insert(line.left(eq), line.mid(eq + 1));
        }
    }
    return rows + ageing;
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
        // The time of each step of the best round.
        double steps[5] = {}, best[5] = {};
        QElapsedTimer stepTimer;
        wz::VszAnalHooks hooks;
        hooks.startPrinter = false;
        hooks.stepStarted = [&](int) { stepTimer.start(); };
        hooks.stepDone = [&](int step) { steps[step] = stepTimer.nsecsElapsed() / 1e9; };
        const QByteArray script = QByteArray(kRows) + kList + kRows + kAgeing;
        ShortestTime ours, baseline;
        QStringList expected;
        for (int round = 0; round < kBenchRounds; ++round) {
            double seconds = 0;
            expected = RunClient(client, args, script, seconds);
            baseline.Keep(seconds);
            QElapsedTimer timer;
            timer.start();
            wz::RunVszAnal(db, QStringLiteral("BENCH"), Params(), target, hooks);
            if (ours.Keep(timer.nsecsElapsed() / 1e9))
                std::copy(std::begin(steps), std::end(steps), std::begin(best));
        }
        const QStringList got = DataFileRows(target.privateDir + QStringLiteral("VszAnalBiz.xml"));
        if (got != expected) {
            std::fprintf(stderr, "the data file's %lld rows differ from the baseline's %lld\n",
                         static_cast<long long>(got.size()),
                         static_cast<long long>(expected.size()));
            for (qsizetype i = 0; i < qMin(got.size(), expected.size()); ++i)
                if (got[i] != expected[i]) {
                    std::fprintf(stderr, "row %lld: %s | %s\n", static_cast<long long>(i),
                                 qPrintable(got[i]), qPrintable(expected[i]));
                    break;
                }
            return 1;
        }
        std::printf("voucher totals with ageing, build and data file (%lld rows): %.3f s\n",
                    static_cast<long long>(got.size()), ours.Seconds());
        const QStringList labels = wz::VszAnalStepLabels();
        for (int step = 0; step < 5; ++step)
            std::printf("  %s: %.3f s\n", qPrintable(labels[step]), best[step]);
        std::printf("set-based queries through the mariadb client: %.3f s\n", baseline.Seconds());
        const double ratio = ours.Seconds() / baseline.Seconds();
        std::printf("ratio: %.2f (goal <= %.1f)\n", ratio, kTarget);
        return ratio <= kTarget ? 0 : 1;
    });
}
