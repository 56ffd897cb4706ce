#pragma once
// A small book for option program A's listings: a company of its own with
// the year's name, accounts and helpers for voucher headers and lines, and
// readers of the listings' data files.

#include "core/text/codepages.h"
#include "masterdata/listings/masterdatalists.h"
#include "tests/support/companydb.h"
#include "tests/support/golden.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace optalisttest {

struct Line {
    Line(const char *debit, const char *credit, double amount, const char *kind = "PT",
         const char *partnerCode = "", const char *mark = "", double currency = 0,
         double linked = 0, const char *workNumber = "", const char *text = "")
        : kont1(QString::fromUtf8(debit)), kont2(QString::fromUtf8(credit)), ft(amount),
          jelleg(QString::fromUtf8(kind)), pazon(QString::fromUtf8(partnerCode)),
          hibajel(QString::fromUtf8(mark)), dev(currency), osszegdev(linked),
          gyazon1(QString::fromUtf8(workNumber)), szoveg(QString::fromUtf8(text))
    {
    }
    QString kont1, kont2;
    double ft;
    QString jelleg, pazon, hibajel;
    double dev, osszegdev;
    QString gyazon1, szoveg;
};

struct ListBook : wztest::CompanyDb {
    wz::ListingTarget target;

    ListBook()
    {
        wz::TProgramSettings &s = wz::ProgramSettings();
        s.ProgramDir = folder.path();
        s.WorkstationKey = QStringLiteral("LSTA");
        target = {folder.path(), s.PrivateDir, companyAlias};
        QDir().mkpath(s.PrivateDir);
        exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Minta Kft.')");
    }

    void header(const QString &journal, const QString &number, const QString &date,
                const QString &currency = QStringLiteral("HUF"), int month = 0,
                const QString &text = QString()) const
    {
        const QDate d = QDate::fromString(date, Qt::ISODate);
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, PENZNEM, SZOVEG1,"
                     " EBIZSZAM) VALUES ('%1', %2, '%3', %4, '%5', '%5', '%6', '%7', 'E-%3')")
                 .arg(journal)
                 .arg(d.year())
                 .arg(number)
                 .arg(month ? month : d.month())
                 .arg(date, currency, text));
    }
    void lines(const QString &journal, const QString &number, const QList<Line> &rows,
               int year = 2024) const
    {
        int sorszam = 0;
        for (const Line &l : rows)
            exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, DEV, OSSZEGDEV, "
                         "KONT1, KONT2, JELLEG, PAZON, HIBAJEL, GYAZON1, SZOVEG) VALUES ('%1', %2, "
                         "'%3', %4, %5, %6, %7, '%8', '%9', '%10', '%11', '%12', '%13', '%14')")
                     .arg(journal)
                     .arg(year)
                     .arg(number)
                     .arg(++sorszam)
                     .arg(l.ft)
                     .arg(l.dev)
                     .arg(l.osszegdev)
                     .arg(l.kont1, l.kont2, l.jelleg, l.pazon, l.hibajel, l.gyazon1, l.szoveg));
    }
    void partner(const QString &code, const QString &name, const QString &taxNumber = QString()) const
    {
        exec(QString("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1) VALUES ('%1', '%2', '%3')")
                 .arg(code, name, taxNumber));
    }

    QString dataFile(const QString &name) const { return target.privateDir + name + ".xml"; }
    QString dataText(const QString &name) const
    {
        QFile f(dataFile(name));
        return f.open(QIODevice::ReadOnly) ? wz::DecodeText(f.readAll(), wz::CodePage::Windows1250)
                                           : QString();
    }
    // The values of each band of that id, one "a|b|c" per band written.
    QStringList bands(const QString &name, const QString &bandId) const
    {
        QStringList out;
        bool inBand = false;
        QStringList values;
        for (const QString &line : dataText(name).split("\r\n")) {
            if (line.startsWith('<') && line.contains("ID=\"" + bandId + "\"")) {
                inBand = true;
                values.clear();
            } else if (inBand && line.startsWith("</")) {
                inBand = false;
                out << values.join('|');
            } else if (inBand && line.contains('=')) {
                values << line.section('=', 1);
            }
        }
        return out;
    }
    // One field's value in every band of that id.
    QStringList field(const QString &name, const QString &bandId, const QString &fieldName) const
    {
        QStringList out;
        bool inBand = false;
        for (const QString &line : dataText(name).split("\r\n")) {
            if (line.startsWith('<') && line.contains("ID=\"" + bandId + "\""))
                inBand = true;
            else if (line.startsWith("</"))
                inBand = false;
            else if (inBand && line.startsWith(fieldName + "="))
                out << line.section('=', 1);
        }
        return out;
    }
    void expectGolden(const QString &name, const QString &goldenName) const
    {
        QFile f(dataFile(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        wztest::ExpectGolden(f.readAll(), "tests/yearend/golden", goldenName + ".xml");
    }
    // A stand-in report printer that records its arguments.
    void putReportPrinter() const
    {
        QFile pagora(folder.path() + "PAGORA.EXE");
        ASSERT_TRUE(pagora.open(QIODevice::WriteOnly));
        pagora.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
        pagora.close();
        pagora.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList printerRuns() const
    {
        QFile args(folder.path() + "PAGORA.EXE.args");
        if (!args.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

} // namespace optalisttest
