// A year of 100,000 posting lines over 20,000 vouchers, one partner holding
// 5,000 open invoices. Measured in the same run:
//   (1) opening the record files and 1,000 positioned reads of a voucher's
//       lines (greater-or-equal, then next while the voucher lasts) against
//       the same lines read by 1,000 keyed queries: at most 2x, and the rows
//       a record file holds at a time stay bounded whatever the table's size;
//   (2) the collection run for that partner against its open-item query
//       alone: at most 3x.
//
//   bench_netting HOST PORT [VOUCHERS]     (bench/run.sh starts a server for it)
#include "core/db/formdb.h"
#include "core/sql/isfile.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "vouchers/netting/nettingengine.h"
#include "vouchers/netting/nettingworkfiles.h"
#include "vouchers/records/voucherrecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "support/companybench.h"

#include <cstdio>

using namespace wz;

namespace {

const QString kBenchDatabase = QStringLiteral("wzbench_netting");
const QString kBenchPartner = QStringLiteral("10000101");
constexpr int kLinesPerVoucher = 5;
constexpr int kOpenInvoices = 5000;
constexpr int kReads = 1000;

QString Number(int i)
{
    return QStringLiteral("K1/%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Vouchers 0 .. kOpenInvoices-1 are the partner's customer invoices (each
// paid in part by one line of a bank voucher among the others); the rest
// belong to other partners.
void Fill(TUniSQLDatabase &db, int vouchers)
{
    std::printf("generating %d vouchers, %d lines...\n", vouchers, vouchers * kLinesPerVoucher);
    SqlExec(db, QStringLiteral("INSERT INTO BIZTIP (EV, AZON, JELLEG, AUTOSZAM, SZAMFORMA, KOVSZAM)"
                               " VALUES (2024, 'KO', 'KO', 'I', 'KO/NNNN', 'KO/0001')"));
    SqlExec(db,
            QStringLiteral("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('10000101', 'Partner')"));
    QStringList heads, lines;
    auto flush = [&] {
        if (!heads.isEmpty())
            SqlExec(db, QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2,"
                                       " DATUM3, PENZNEM, JELLEG, DEV3) VALUES ") +
                            heads.join(QLatin1Char(',')));
        if (!lines.isEmpty())
            SqlExec(db,
                    QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV,"
                                   " PAZON, KONT1, KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ)"
                                   " VALUES ") +
                        lines.join(QLatin1Char(',')));
        heads.clear();
        lines.clear();
    };
    QRandomGenerator random(42);
    for (int v = 0; v < vouchers; ++v) {
        const bool own = v < kOpenInvoices;
        const QString partner =
            own ? kBenchPartner : QStringLiteral("2%1").arg(v % 997, 7, 10, QLatin1Char('0'));
        const int month = 1 + v % 12;
        heads << QStringLiteral("('K1', 2024, '%1', %2, '2024-%3-01', '2024-%3-01', '2024-%3-20',"
                                " 'HUF', 'KI', 1000)")
                     .arg(Number(v))
                     .arg(month)
                     .arg(month, 2, 10, QLatin1Char('0'));
        for (int l = 1; l <= kLinesPerVoucher; ++l) {
            QString debit = QStringLiteral("911"), credit = QStringLiteral("467");
            int amount = 100 + int(random.bounded(900));
            QString linked = QStringLiteral("0, '', ''");
            if (l == 1) {
                debit = QStringLiteral("311");
                credit = QStringLiteral("911");
                amount = 1000;
            } else if (l == 2 && v >= kOpenInvoices && v < 2 * kOpenInvoices) {
                // A part payment of one of the partner's invoices.
                debit = QStringLiteral("384");
                credit = QStringLiteral("311");
                amount = 300;
                linked = QStringLiteral("2024, 'K1', '%1'").arg(Number(v - kOpenInvoices));
            }
            const QString linePartner =
                linked.startsWith(QLatin1String("2024")) ? kBenchPartner : partner;
            lines << QStringLiteral("('K1', 2024, '%1', %2, %3, %4, %4, '%5', '%6', '%7', %8)")
                         .arg(Number(v))
                         .arg(l)
                         .arg(month)
                         .arg(amount)
                         .arg(linePartner, debit, credit, linked);
        }
        if (heads.size() == 500)
            flush();
    }
    flush();
}

double Seconds(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s HOST PORT [VOUCHERS]\n", argv[0]);
        return 2;
    }
    const int vouchers = args.size() > 2 ? args[2].toInt() : 20000;
    try {
        TUniSQLDatabase db;
        ConnectBenchCompany(db, args[0], args[1].toInt(), kBenchDatabase, true);
        Fill(db, vouchers);

        QRandomGenerator random(7);
        QList<int> picks;
        for (int i = 0; i < kReads; ++i)
            picks << int(random.bounded(vouchers));

        // (1a) keyed queries through the data layer.
        QElapsedTimer t;
        t.start();
        long keyedLines = 0;
        for (int v : picks) {
            TUniSQLQuery q;
            SqlOpen(q, db,
                    QStringLiteral("SELECT * FROM BIZTET WHERE EV=2024 AND TIPUS='K1' AND"
                                   " BIZSZAM=':N' ORDER BY SORSZAM"),
                    {{"N", Number(v)}});
            for (q.First(); !q.Eof(); q.Next())
                keyedLines += q.FieldByName(QStringLiteral("SORSZAM")).AsInteger() > 0;
        }
        const double keyed = Seconds(t);

        // (1b) the record files.
        t.restart();
        long recordLines = 0;
        int mostRowsHeld = 0;
        {
            VoucherRecordFiles files;
            OpenVoucherRecordFiles(files, db);
            is_File &h = *files.header;
            for (int v : picks) {
                h.SetText("TIPUS", QStringLiteral("K1"));
                h.SetInteger("EV", 2024);
                h.SetText("BIZSZAM", Number(v));
                FindFirstVoucherLine(files);
                while (IsStatus && LineBelongsToHeader(files)) {
                    ++recordLines;
                    mostRowsHeld = std::max(mostRowsHeld, files.lines->RecordCount());
                    GetNextIs(files.lines);
                }
            }
            CloseAllIs();
        }
        const double records = Seconds(t);
        const double readRatio = records / keyed;
        std::printf(
            "(1) %d voucher reads: keyed queries %.3f s (%ld lines), record files %.3f s"
            " (%ld lines), ratio %.2f (at most 2.00); most rows held by a record file: %d\n",
            kReads, keyed, keyedLines, records, recordLines, readRatio, mostRowsHeld);

        // (2) the open-item query alone, then the whole collection run.
        QTemporaryDir folder;
        const QString privateFolder = folder.path() + QLatin1Char('/');
        NettingRequest request;
        request.year = 2024;
        request.month = 12;
        request.journal = QStringLiteral("KO");
        request.number = QStringLiteral("KO/0001");
        request.date = QStringLiteral("2024.12.31");
        request.partner = kBenchPartner;
        request.currency = QStringLiteral("HUF");
        request.monthLimit = QStringLiteral("12");
        request.accounts = QStringLiteral("31,45");
        request.dueFrom = QStringLiteral("1990.01.01");
        request.dueTo = QStringLiteral("2100.12.31");
        t.restart();
        Tunisqldataset q;
        q.SetDatabase(&db);
        q.SetStatement(QStringLiteral(
            "select distinct bt.* from biztet bt inner join bizfej bf on bf.ev=bt.ev and"
            " bf.tipus=bt.tipus and bf.bizszam=bt.bizszam where bt.PAZON='10000101' and"
            " coalesce(bt.HIBAJEL,'')<>'S' and bt.EV>=0 and (bt.KONT1 like '31%' or bt.KONT2 like"
            " '31%' or bt.KONT1 like '45%' or bt.KONT2 like '45%') and ((bf.DATUM3 between"
            " '1990.01.01' and '2100.12.31') or (bf.JELLEG in ('AK','BA','KO','VE') and"
            " bf.DATUM3>='1990.01.01')) and (bt.HO<=12 or bt.EV<2024)"));
        q.Open();
        long queryRows = 0;
        for (q.First(); !q.Eof(); q.Next())
            queryRows += q.FieldByName(QStringLiteral("DEV")).AsFloat() != 0;
        q.Close();
        const double query = Seconds(t);

        t.restart();
        WriteNettingRequest(privateFolder, request);
        RunNettingCollection(db, privateFolder);
        const std::vector<NettingItem> items = ReadNettingItems(privateFolder);
        const double collection = Seconds(t);
        const double collectRatio = collection / query;
        std::printf(
            "(2) open-item query alone %.3f s (%ld rows), collection run %.3f s (%zu items),"
            " ratio %.2f (at most 3.00)\n",
            query, queryRows, collection, items.size(), collectRatio);

        SqlExec(db, QStringLiteral("DROP DATABASE ") + kBenchDatabase);
        const bool ok = readRatio <= 2.0 && collectRatio <= 3.0 && mostRowsHeld <= 1024 &&
                        int(items.size()) == kOpenInvoices && recordLines == keyedLines;
        return ok ? 0 : 1;
    } catch (const EMessageError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    } catch (const NettingFileError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
