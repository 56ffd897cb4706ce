#pragma once
// A company database of the test's own, made from the shipped schema, with a
// program folder and settings record to match, and small helpers to put
// vouchers in and read rows back.

#include "core/db/formdb.h"
#include "core/settings/programsettings.h"
#include "core/sql/transactionjournal.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace wztest {

struct VoucherTestDb {
    // The company as the settings record names it (its folder below sema/).
    static inline const QString companyAlias = QStringLiteral("WZUNOTEST");

    TempFolder folder;
    ScratchDatabase scratch{QStringLiteral("wzc")};
    TUniSQLDatabase db;

    VoucherTestDb()
    {
        wz::TProgramSettings &s = wz::ProgramSettings();
        s = wz::TProgramSettings();
        s.ProgramDir = folder.path();
        s.PrivateDir = folder.path() + "LSTTEST/";
        s.WorkstationKey = "LSTTEST";
        s.CompanyAlias = companyAlias;
        s.CurrentUser = "TESZT";
        wz::SetTransactionJournalFolder(folder.path() + "TRN");
        Configure(db);
        db.Connect();
        const QString dir = sourceDir() + "/shipped/create/";
        EXPECT_TRUE(wz::RunSqlScript(db, dir + "create1.sql"));
        EXPECT_TRUE(wz::RunSqlScript(db, dir + "creatind1.sql"));
    }
    ~VoucherTestDb() { wz::ProgramSettings() = wz::TProgramSettings(); }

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

    // Rows of a query, columns joined by "|", trailing blanks of texts dropped.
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

    // A chart account of 2024 with its kind ("V", "SZ" or empty).
    void account(const QString &code, const QString &kind = QString(), int year = 2024)
    {
        exec(
            QString("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV, JELLEG) VALUES (%1, '%2', '%2', '%3')")
                .arg(year)
                .arg(code, kind));
    }

    // A voucher header row.
    void voucher(const QString &journal, const QString &number, const QString &kind,
                 const QString &date = "2024-03-01", const QString &currency = "HUF",
                 int year = 2024)
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, PENZNEM, JELLEG,"
                     " FELDAT, MODDAT, FELH, GEP) VALUES ('%1', %2, '%3', 3, '%5', '%5', '%6',"
                     " '%4', '2024-03-01', '2024-03-02', 'TESZT', 'A')")
                 .arg(journal)
                 .arg(year)
                 .arg(number, kind, date, currency));
    }

    // The header dataset of a voucher, positioned on its row, as the
    // voucher stores hand it to the posting-line store.
    std::unique_ptr<TUniSQLTable> header(const QString &journal, const QString &number,
                                         int year = 2024)
    {
        auto t = std::make_unique<TUniSQLTable>();
        t->SetDatabase(&db);
        t->Tablename = "BIZFEJ";
        t->Filter = QString("EV=%1 AND TIPUS='%2' AND BIZSZAM='%3'").arg(year).arg(journal, number);
        t->Filtered = true;
        t->Open();
        EXPECT_FALSE(t->IsEmpty()) << journal.toStdString() << " " << number.toStdString();
        return t;
    }
};

} // namespace wztest
