#pragma once
// A company database from the shipped schema with a program folder of its
// own: the rules file of the company, vouchers with their posting lines and
// attachment rows, and a stand-in report printer that records its arguments.

#include "core/platform/paths.h"
#include "tests/support/companydb.h"
#include "tests/support/scopedenv.h"

#include <QDir>
#include <QFile>

struct AttachmentTestDb : wztest::VoucherTestDb {
    static inline const QString companyName = QStringLiteral("Minta Kft.");
    wztest::ScopedEnv programDir{"WZUNO_PROGRAM_DIR", folder.path().toLocal8Bit()};

    AttachmentTestDb()
    {
        QDir().mkpath(wz::ProgramSettings().PrivateDir);
        wz::ProgramSettings().CompanyName = companyName;
    }

    // The company's mellekl.ini ([SETUP] lines).
    void rules(const QStringList &lines)
    {
        folder.put("sema/" + companyAlias + "/mellekl.ini",
                   ("[SETUP]\r\n" + lines.join("\r\n") + "\r\n").toUtf8());
    }
    // Form code F in 1000-1999 after account 3811 in journal P1, C in 0-500 after 3812.
    void standardRules()
    {
        rules({"KONTIR1=3811", "AZON1=1000-1999", "KOD1=F", "KONTIR2=3812", "AZON2=500", "KOD2=C",
               "NAPLO1=P1"});
    }

    // A voucher header with one posting line; GYAZON1 is the work number.
    void posted(const QString &journal, const QString &number, const QString &workNumber = "-",
                const QString &kind = "PT", int month = 3, const QString &debit = "3811",
                const QString &credit = "911", const QString &date = "2024-03-05")
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2, JELLEG)"
                     " VALUES ('%1', 2024, '%2', 'K-%2', %3, '%4', '%4', '%5')")
                 .arg(journal, number)
                 .arg(month)
                 .arg(date, kind));
        line(journal, number, workNumber, kind, debit, credit);
    }
    void line(const QString &journal, const QString &number, const QString &workNumber,
              const QString &kind, const QString &debit = "3811", const QString &credit = "911",
              const QString &links = QString())
    {
        const QString link = links.isEmpty() ? QString("0,'',''") : links;
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, DEV, GYAZON1, JELLEG,"
                     " KONT1, KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES"
                     " ('%1', 2024, '%2', 1, 100, 100, '%3', '%4', '%5', '%6', %7)")
                 .arg(journal, number, workNumber, kind, debit, credit, link));
    }
    void attachment(const QString &journal, const QString &number, int row, const QString &code,
                    const QString &from, const QString &to, int year = 2024)
    {
        exec(QString("INSERT INTO MELLEKL VALUES (%1, '%2', '%3', %4, '%5', '%6', '%7')")
                 .arg(year)
                 .arg(journal, number)
                 .arg(row)
                 .arg(code, from, to));
    }

    // PAGORA.EXE in the program folder, writing its arguments beside itself.
    void standInReportPrinter()
    {
        folder.put("PAGORA.EXE",
                   "#!/bin/sh\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
        QFile::setPermissions(folder.file("PAGORA.EXE"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList printerArguments() const
    {
        return QString::fromUtf8(folder.get("PAGORA.EXE.args")).split('\n', Qt::SkipEmptyParts);
    }
};
