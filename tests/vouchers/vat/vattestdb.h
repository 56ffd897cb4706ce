#pragma once
// A company database of the test's own made from the shipped create scripts,
// with a program folder and settings record to match, for the VAT lines, the
// VAT screen and its call.

#include "core/db/formdb.h"
#include "core/settings/programsettings.h"
#include "core/sql/unisqlquery.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace wztest {

struct VatTestDb {
    TempFolder folder;
    ScratchDatabase scratch{QStringLiteral("wzv")};
    TUniSQLDatabase db;

    VatTestDb()
    {
        m_programDirBefore = qgetenv("WZUNO_PROGRAM_DIR");
        qputenv("WZUNO_PROGRAM_DIR", folder.path().toLocal8Bit());
        wz::TProgramSettings &s = wz::ProgramSettings();
        s = wz::TProgramSettings();
        s.ProgramDir = folder.path();
        s.PrivateDir = folder.path() + "LSTTEST/";
        s.WorkstationKey = "LSTTEST";
        s.CompanyAlias = "WZUNOTEST";
        s.CurrentUser = "TESZT";
        Configure(db);
        db.Connect();
        const QString dir = sourceDir() + "/shipped/create/";
        EXPECT_TRUE(wz::RunSqlScript(db, dir + "create1.sql"));
        EXPECT_TRUE(wz::RunSqlScript(db, dir + "creatind1.sql"));
    }
    ~VatTestDb()
    {
        wz::ProgramSettings() = wz::TProgramSettings();
        if (m_programDirBefore.isEmpty())
            qunsetenv("WZUNO_PROGRAM_DIR");
        else
            qputenv("WZUNO_PROGRAM_DIR", m_programDirBefore);
    }

    void Configure(TUniSQLDatabase &other) const
    {
        const ServerAddress a = testServer();
        other.Host = a.host;
        other.Port = QString::number(a.port);
        other.User = a.user;
        other.password = a.password;
        other.Databasename = scratch.name();
    }

    void exec(const QString &sql) const { scratch.exec(sql); }

    QByteArray m_programDirBefore;

    // Rows of a query, columns joined by "|".
    QStringList rows(const QString &sql)
    {
        TUniSQLQuery q;
        q.SetDatabase(&db);
        q.SetSQL(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i)
                cols.append(q.Fields(i).AsString());
            out.append(cols.join('|'));
        }
        return out;
    }
    QString value(const QString &sql)
    {
        const QStringList r = rows(sql);
        return r.isEmpty() ? QString() : r.first().section('|', 0, 0);
    }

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
