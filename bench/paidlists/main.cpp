// The paid-invoice list ("Fizetett", 30 days) and the open-item list
// ("Nyitott_lista") of a year, data files written, report printer not
// started, against a baseline of the same two lists by hand-written
// set-based queries fetched plainly with the client library; the lists'
// rows are checked against the hand-written queries' rows. Both sides warm,
// alternating, best of three each.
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
#include "support/companybench.h"
#include "support/listingbench.h"
#include "support/plainconnection.h"

#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// The list may take at most this many times the hand-written queries.
constexpr double kTarget = 1.5;

wz::PaidInvoiceListRequest PaidRequest()
{
    wz::PaidInvoiceListRequest paid;
    paid.year = 2024;
    paid.days = 30;
    paid.today = QDate(2024, 12, 31);
    paid.workstationKey = QStringLiteral("BENCH");
    return paid;
}

wz::OpenItemListRequest OpenRequest()
{
    wz::OpenItemListRequest open;
    open.yearFrom = 2024;
    open.yearTo = 2024;
    open.dueLimit = QDate(2024, 12, 31);
    open.workstationKey = QStringLiteral("BENCH");
    return open;
}

double RunBoth(TUniSQLDatabase &db, const wz::ListingTarget &target)
{
    QElapsedTimer timer;
    timer.start();
    wz::WritePaidInvoiceList(db, PaidRequest(), target, false);
    wz::WriteOpenItemList(db, OpenRequest(), target, false);
    return timer.nsecsElapsed() / 1e9;
}

// The paid-invoice list by hand, set-based: the invoices of the year whose
// settling lines dated within 30 days of the invoice reach its gross amount,
// with the last such date and the greatest settling voucher of that date.
const char *const kPaidByHand =
    "SELECT I.PAZON, P.PNEV1, I.EV, I.TIPUS, I.BIZSZAM, I.FT1, I.FT2-I.FT1, I.FT2, "
    "DATE_FORMAT(I.DATUM2, '%Y.%m.%d'), DATE_FORMAT(I.DATUM3, '%Y.%m.%d'), "
    "DATE_FORMAT(I.LAST, '%Y.%m.%d'), I.KIEGY FROM ("
    " SELECT F.EV, F.TIPUS, F.BIZSZAM, F.FT1, F.FT2, F.DATUM2, F.DATUM3,"
    " MAX(IFNULL(K.DATUM2, DATE'2024-12-31')) AS LAST,"
    " SUBSTRING(MAX(CONCAT(IFNULL(K.DATUM2, DATE'2024-12-31'), T.EV, ' ', T.TIPUS, ' ',"
    " T.BIZSZAM)), 11) AS KIEGY,"
    " IFNULL((SELECT MIN(O.PAZON) FROM BIZTET O WHERE O.EV=F.EV AND O.TIPUS=F.TIPUS AND"
    " O.BIZSZAM=F.BIZSZAM AND O.PAZON<>''), '') AS PAZON"
    " FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.KAPCSBIZ_EV AND F.TIPUS=T.KAPCSBIZ_TIP AND"
    " F.BIZSZAM=T.KAPCSBIZ_BSZ LEFT JOIN BIZFEJ K ON K.EV=T.EV AND K.TIPUS=T.TIPUS AND"
    " K.BIZSZAM=T.BIZSZAM"
    " WHERE F.EV=2024 AND F.ALL1<>'S' AND F.FT4>=F.FT3-3 AND T.HIBAJEL<>'S' AND"
    " (T.KONT2 LIKE '31%' OR T.KONT1 LIKE '31%') AND"
    " IFNULL(K.DATUM2, DATE'2024-12-31')<=F.DATUM2 + INTERVAL 30 DAY"
    " GROUP BY F.EV, F.TIPUS, F.BIZSZAM HAVING SUM(T.FT)>=F.FT2-3) I"
    " JOIN PARTNER P ON P.PAZON=I.PAZON ORDER BY I.PAZON, I.EV, I.TIPUS, I.BIZSZAM";

// The open-item list by hand, in one pass over the lines: the
// customer-account lines of the year under the voucher they settle when
// linked, else under their own voucher when that is an invoice or an
// opening; vouchers due by the end of the year, summed, the open ones.
const char *const kOpenByHand =
    "SELECT O.PAZON, O.FKSZ, O.EV, O.TIPUS, O.BIZSZAM, O.PENZNEM, F.EBIZSZAM,"
    " DATE_FORMAT(F.DATUM1, '%Y.%m.%d'), DATE_FORMAT(F.DATUM3, '%Y.%m.%d'), P.PNEV1, P.IRSZ,"
    " P.VAROS, P.CIM, O.D, O.C, O.D-O.C FROM ("
    " SELECT L.PAZON, L.FKSZ, V.EV, V.TIPUS, V.BIZSZAM, V.PENZNEM, SUM(L.D) AS D,"
    " SUM(L.C) AS C FROM ("
    "  SELECT T.PAZON, LEFT(IF(T.KONT1 LIKE '31%', T.KONT1, T.KONT2), 1) AS FKSZ,"
    "  T.KAPCSBIZ_BSZ>'0' AS LINKED,"
    "  IF(T.KAPCSBIZ_BSZ>'0', T.KAPCSBIZ_EV, T.EV) AS VEV,"
    "  IF(T.KAPCSBIZ_BSZ>'0', T.KAPCSBIZ_TIP, T.TIPUS) AS VTIP,"
    "  IF(T.KAPCSBIZ_BSZ>'0', T.KAPCSBIZ_BSZ, T.BIZSZAM) AS VBSZ,"
    "  IF(T.KONT1 LIKE '31%', T.DEV, 0) AS D, IF(T.KONT2 LIKE '31%', T.DEV, 0) AS C"
    "  FROM BIZTET T WHERE T.EV=2024 AND T.HIBAJEL<>'S' AND"
    "  (T.KONT1 LIKE '31%' OR T.KONT2 LIKE '31%')) L"
    " JOIN BIZFEJ V ON V.EV=L.VEV AND V.TIPUS=L.VTIP AND V.BIZSZAM=L.VBSZ"
    " WHERE V.DATUM3<='2024-12-31' AND"
    " IF(L.LINKED, L.VEV>=2024, V.JELLEG IN ('KI','BE','NY','KJ'))"
    " GROUP BY L.PAZON, L.FKSZ, V.EV, V.TIPUS, V.BIZSZAM, V.PENZNEM HAVING SUM(L.D)>SUM(L.C)) O"
    " LEFT JOIN BIZFEJ F ON F.EV=O.EV AND F.TIPUS=O.TIPUS AND F.BIZSZAM=O.BIZSZAM"
    " LEFT JOIN PARTNER P ON P.PAZON=O.PAZON ORDER BY O.PAZON, O.FKSZ, O.EV, O.TIPUS, O.BIZSZAM";

using Rows = std::vector<QStringList>;

// Seconds to fetch both lists by hand with the client library; their rows
// as texts in `paid` and `open`.
double ByHand(const char *host, int port, Rows &paid, Rows &open)
{
    MYSQL *h = PlainConnect(host, port, kDatabase);
    QElapsedTimer timer;
    timer.start();
    MYSQL_RES *results[2];
    for (int i = 0; i < 2; ++i) {
        if (mysql_query(h, i == 0 ? kPaidByHand : kOpenByHand) != 0) {
            std::fprintf(stderr, "%s\n", mysql_error(h));
            std::exit(1);
        }
        results[i] = mysql_store_result(h);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    for (int i = 0; i < 2; ++i) {
        Rows &rows = i == 0 ? paid : open;
        rows.clear();
        const unsigned n = mysql_num_fields(results[i]);
        while (MYSQL_ROW row = mysql_fetch_row(results[i])) {
            QStringList r;
            for (unsigned c = 0; c < n; ++c)
                r << (row[c] ? QString::fromUtf8(row[c]).trimmed() : QString());
            rows.push_back(r);
        }
        mysql_free_result(results[i]);
    }
    mysql_close(h);
    return seconds;
}

// The rows a list reads, as the server's texts (a date as its text).
Rows ListRows(TUniSQLQuery &q)
{
    Rows rows;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList r;
        for (int c = 0; c < q.FieldCount(); ++c) {
            TSqlField &f = q.Fields(c);
            r << (f.DataType() == TFieldType::Float ? QString::number(f.AsFloat(), 'f', 2)
                                                    : f.AsString().trimmed());
        }
        rows.push_back(r);
    }
    return rows;
}

// Amounts compared as numbers with two places.
QStringList Normalized(QStringList row, const std::vector<int> &amounts)
{
    for (int c : amounts)
        row[c] = QString::number(row[c].toDouble(), 'f', 2);
    return row;
}

bool SameRows(const char *what, const Rows &ours, const Rows &byHand,
              const std::vector<int> &amounts)
{
    if (ours.size() != byHand.size()) {
        std::printf("DIFFERENT %s: %zu rows, by hand %zu\n", what, ours.size(), byHand.size());
        return false;
    }
    for (size_t i = 0; i < ours.size(); ++i) {
        const QStringList a = Normalized(ours[i], amounts);
        const QStringList b = Normalized(byHand[i], amounts);
        if (a != b) {
            std::printf("DIFFERENT %s row %zu:\n  ours    %s\n  by hand %s\n", what, i + 1,
                        qPrintable(a.join(QLatin1Char('|'))), qPrintable(b.join(QLatin1Char('|'))));
            return false;
        }
    }
    std::printf("%s: %zu rows, the same as by hand\n", what, ours.size());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBench(argc, argv, nullptr, 0, [](const BenchArgs &args) {
        QTemporaryDir folder;
        const wz::ListingTarget target = BenchListingTarget(folder);
        TUniSQLDatabase db;
        ConnectBenchCompany(db, args.host, args.port, kDatabase);
        Generate(db);
        Rows paidByHand, openByHand;
        // Both sides warm before the timed rounds.
        ByHand(args.host, args.port, paidByHand, openByHand);
        RunBoth(db, target);
        ShortestTime ours;
        ShortestTime baseline;
        for (int round = 0; round < kBenchRounds; ++round) {
            baseline.Keep(ByHand(args.host, args.port, paidByHand, openByHand));
            ours.Keep(RunBoth(db, target));
        }
        TUniSQLQuery paid;
        wz::OpenPaidInvoiceList(paid, db, PaidRequest());
        TUniSQLQuery open;
        wz::OpenOpenItemList(open, db, OpenRequest());
        const bool same = SameRows("paid-invoice list", ListRows(paid), paidByHand, {5, 6, 7}) &
                          SameRows("open-item list", ListRows(open), openByHand, {13, 14, 15});
        std::printf("paid invoices + open items, data files written: %.3f s\n", ours.Seconds());
        std::printf("the same lists by hand-written set-based queries, fetched plainly: %.3f s\n",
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
