#pragma once
// A company database of the test's own made from the shipped create scripts,
// with a program folder and settings record to match, for the VAT lines, the
// VAT screen and its call.

#include "tests/support/companydb.h"
#include "tests/support/scopedenv.h"

#include <QFile>

namespace wztest {

// The voucher test database, with the program folder named in the
// environment as the VAT definition files are looked up there.
struct VatTestDb : VoucherTestDb {
    ScopedEnv programDir{"WZUNO_PROGRAM_DIR", folder.path().toLocal8Bit()};

    // A shipped VAT definition file copied into the program folder.
    void shipVatFile(const QString &name)
    {
        QFile::copy(sourceDir() + "/shipped/" + name, folder.file(name));
    }

    // A stored VAT line of a voucher (the columns not named keep their defaults).
    void vatLine(int year, const QString &journal, const QString &number, int line,
                 const QString &columns, const QString &values)
    {
        exec(QString("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, %1) VALUES (%2, '%3', "
                     "'%4', %5, %6)")
                 .arg(columns)
                 .arg(year)
                 .arg(journal, number)
                 .arg(line)
                 .arg(values));
    }
};

} // namespace wztest
