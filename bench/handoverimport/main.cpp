// A hand-over file of a year (20,000 vouchers: invoices, bank statements
// whose lines settle them, general-journal vouchers; 100,000 lines, 15,000
// VAT rows, 2,000 partners) imported into an empty company through the
// import handler, parsing and the file check included, against the same
// header, line and VAT rows inserted one statement per row through the
// data layer: at most 4x. The import holds one voucher at a time; the
// largest voucher it held is printed and checked.
//
//   bench_handoverimport HOST PORT [VOUCHERS]     (bench/run.sh starts a server for it)
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "exchange/handoverformat.h"
#include "exchange/handoverimport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "support/companybench.h"

#include <cstdio>

using namespace wz;

namespace {

constexpr int kLinesPerVoucher = 5;
constexpr int kPartners = 2000;

QString Number(const char *journal, int i)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(journal)).arg(i, 6, 10, QLatin1Char('0'));
}

struct Generated {
    QStringList statements; // the same rows, one INSERT each
    int lines = 0, vatRows = 0;
};

// Every fourth voucher a bank statement settling the three invoices before
// it, every tenth a general-journal voucher, the rest invoices with a VAT row.
Generated WriteFile(const QString &path, int vouchers)
{
    Generated g;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw EMessageError(QStringLiteral("cannot write ") + path);
    f.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<FELADAS>\r\n");
    QList<QString> open;
    auto head = [&](const char *j, const QString &n, const char *kind) {
        g.statements << QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2,"
                                       " JELLEG) VALUES ('%1', 2024, '%2', 3, '2024-03-05',"
                                       " '2024-03-05', '%3')")
                            .arg(QLatin1String(j), n, QLatin1String(kind));
    };
    auto line = [&](const char *j, const QString &n, int s, const QString &t, const QString &k,
                    int amount, const QString &link) {
        ++g.lines;
        g.statements << QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV,"
                                       " KONT1, KONT2, KAPCSBIZ_EV, KAPCSBIZ_BSZ) VALUES ('%1', 2024,"
                                       " '%2', %3, 3, %4, %4, '%5', '%6', 2024, '%7')")
                            .arg(QLatin1String(j), n)
                            .arg(s)
                            .arg(amount)
                            .arg(t, k, link);
    };
    for (int v = 0; v < vouchers; ++v) {
        QByteArray out;
        if (v % 4 == 3 && open.size() >= 3) {
            const QString n = Number("B1", v);
            out += QStringLiteral("<BANK BVSZAM=\"%1\" KELTE=\"2024.03.05\" PENZNEM=\"HUF\" KEV=\"2024\""
                                  " KHO=\" 3\" KNAPLO=\"B1\" NYITO=\"0\">\r\n")
                       .arg(n)
                       .toLatin1();
            head("B1", n, "BA");
            for (int s = 1; s <= kLinesPerVoucher; ++s) {
                const QString link = s <= 3 ? open.takeFirst() : QString();
                out += QStringLiteral("<BTETEL IRANY=\"BE\" HUF=\"%1\" DEV=\"%1\" T=\"384\" K=\"311\">")
                           .arg(100 * s)
                           .toLatin1();
                if (!link.isEmpty())
                    out += QStringLiteral("<KAPCSBIZ KEV=\"2024\" KNAPLO=\"KI\" SZLASZAM=\"%1\"></KAPCSBIZ>")
                               .arg(link)
                               .toLatin1();
                out += "</BTETEL>\r\n";
                line("B1", n, s, "384", "311", 100 * s, link);
            }
            out += "</BANK>\r\n";
        } else if (v % 10 == 0) {
            const QString n = Number("VE", v);
            out += QStringLiteral("<VEGYES BIZSZAM=\"%1\" KELTE=\"2024.03.05\" PENZNEM=\"HUF\""
                                  " KEV=\"2024\" KHO=\" 3\" KNAPLO=\"VE\">\r\n")
                       .arg(n)
                       .toLatin1();
            head("VE", n, "VE");
            for (int s = 1; s <= kLinesPerVoucher; ++s) {
                out += QStringLiteral("<VTETEL HUF=\"%1\" DEV=\"%1\" T=\"529\" K=\"454\"></VTETEL>\r\n")
                           .arg(10 * s)
                           .toLatin1();
                line("VE", n, s, "529", "454", 10 * s, QString());
            }
            out += "</VEGYES>\r\n";
        } else {
            const QString n = Number("KI", v);
            open << n;
            out += QStringLiteral("<SZAMLA SZMSZAM=\"%1\" KELTE=\"2024.03.05\" PENZNEM=\"HUF\" KEV=\"2024\""
                                  " KHO=\" 3\" KNAPLO=\"KI\" TELJESITES=\"2024.03.05\">\r\n")
                       .arg(n)
                       .toLatin1();
            head("KI", n, "KI");
            for (int s = 1; s <= kLinesPerVoucher; ++s) {
                out += QStringLiteral("<SZTETEL HUF=\"%1\" DEV=\"%1\" T=\"311\" K=\"911\">")
                           .arg(100 * s)
                           .toLatin1();
                if (s == 1)
                    out += QStringLiteral("<PARTNER AZON=\"%1\" PNEV1=\"Partner %1\"></PARTNER>")
                               .arg(10000000 + v % kPartners)
                               .toLatin1();
                out += "</SZTETEL>\r\n";
                line("KI", n, s, "311", "911", 100 * s, QString());
            }
            out += "<AFA AFAALAP=\"1000\" AFAKULCS=\"27\" AFAERTEK=\"270\" IRANY=\"FIZ\"></AFA>\r\n";
            ++g.vatRows;
            g.statements << QStringLiteral("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, AFASZ,"
                                           " NETTODEV, AFADEV) VALUES (2024, 'KI', '%1', 1, '27',"
                                           " 1000, 270)")
                                .arg(n);
            out += "</SZAMLA>\r\n";
        }
        f.write(out);
    }
    f.write("</FELADAS>\r\n");
    return g;
}

double Seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

QString Stored(TUniSQLDatabase &db)
{
    return SqlValue(db, QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM BIZFEJ), '/',"
                                       " (SELECT COUNT(*) FROM BIZTET), '/', (SELECT SUM(FT) FROM"
                                       " BIZTET), '/', (SELECT COUNT(*) FROM AFA2002))"))
        .value_or(QString());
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
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("feladas.xml"));
        const Generated g = WriteFile(path, vouchers);
        std::printf("%d vouchers, %d lines, %d VAT rows, %d partners\n", vouchers, g.lines,
                    g.vatRows, kPartners);

        TUniSQLDatabase plain, imported, master;
        ConnectBenchCompany(plain, args[0], args[1].toInt(), "wzbench_hoplain", true);
        ConnectBenchCompany(imported, args[0], args[1].toInt(), "wzbench_hoimport", true);
        ConnectBenchCompany(master, args[0], args[1].toInt(), "wzbench_homaster", true);

        QElapsedTimer t;
        t.start();
        for (const QString &s : g.statements)
            SqlExec(plain, s);
        const double rows = Seconds(t);

        TFeladasImportState state;
        state.ask = [](const QString &, const QString &, const QString &, const QString &) {
            return true;
        };
        qsizetype mostLinesHeld = 0;
        state.progress = [&state, &mostLinesHeld] {
            mostLinesHeld = std::max(mostLinesHeld, state.voucher.lines.size());
        };
        t.restart();
        const HandoverFileCheck check = CheckHandoverFile(path, handover::CodePage8859);
        if (!check.ok)
            throw EMessageError(check.message);
        const bool ok = ImportHandoverFile(imported, master, path, handover::CodePage8859, state);
        const double import = Seconds(t);
        if (!ok)
            throw EMessageError(state.error);

        const QString a = Stored(plain), b = Stored(imported);
        const double ratio = import / rows;
        std::printf("rows one statement each %.2f s, import %.2f s, ratio %.2f (at most 4.00);"
                    " stored %s / %s; most lines held %lld (at most %d)\n",
                    rows, import, ratio, qPrintable(a), qPrintable(b), qlonglong(mostLinesHeld),
                    kLinesPerVoucher + 1);
        const bool pass = ratio <= 4.0 && a == b && mostLinesHeld <= kLinesPerVoucher + 1;
        std::printf("%s\n", pass ? "PASS" : "FAIL");
        return pass ? 0 : 1;
    } catch (const EMessageError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
}
