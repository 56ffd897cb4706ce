// Balances by ledger account and work number: the months counted, the work
// number "-", cancelled lines, the workbook read back and the report handed
// to the report printer; a cancelled save dialog leaves nothing behind.
#include "optionb/analyses/formfkszmsz.h"
#include "optionb/analyses/worknumberbalance.h"

#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "tests/support/companydb.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/xlsxreader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QSpinBox>

using namespace wz;

namespace {

class WorkNumberBalances : public ::testing::Test {
protected:
    wztest::CompanyDb t;
    ScratchProgramDir programDir;

    WorkNumberBalances()
    {
        ProgramSettings().ProgramDir = programDir.path();
        ProgramSettings().WorkstationKey = "GEP1";
        t.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Teszt Kft.')");
        t.exec("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV) VALUES (2024, '5111', 'Anyag'),"
               " (2024, '4540', 'Szállítók'), (2024, '3840', 'Bank')");
        // month, debit, credit, work number, amount, cancelled mark
        const QStringList lines{"0|3840|4540||1000|", "1|5111|4540|M1|100|",
                                "6|5111|4540|-|20|",  "12|5111|4540||3|",
                                "13|5111|4540|M1|7|", "3|5111|4540|M1|5000|S",
                                "15|4540|3840||400|", "2|5111|9999|M2|60|"};
        int n = 0;
        for (const QString &l : lines) {
            const QStringList c = l.split('|');
            t.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, KONT1, KONT2,"
                           " GYAZON1, FT, HIBAJEL) VALUES ('V1', 2024, 'B%1', 1, %2, '%3', '%4',"
                           " '%5', %6, '%7')")
                       .arg(++n)
                       .arg(c[0], c[1], c[2], c[3], c[4], c[5]));
        }
    }
    QStringList balances(int first, int last)
    {
        TWorkTable work(t.db, kWorkNumberBalanceStem, "GEP1");
        FillWorkNumberBalances(t.db, work, 2024, first, last);
        TUniSQLQuery q;
        OpenWorkNumberBalances(q, t.db, work);
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << QString("%1|%2|%3|%4|%5")
                       .arg(q.FieldByName("fksz").AsString().trimmed(),
                            q.FieldByName("msz").AsString().trimmed(),
                            q.FieldByName("fksznev").AsString().trimmed(),
                            q.FieldByName("egyenleg").AsString(),
                            q.FieldByName("hotol").AsString());
        return out;
    }
    QString workTables()
    {
        return t.value("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                       "TABLE_SCHEMA=DATABASE() AND TABLE_NAME LIKE 'WFKSZ%'");
    }
};

TEST_F(WorkNumberBalances, TheMonthsRunFromTheFirstToTheLast)
{
    // January counts; "-" and no work number share a row; the cancelled
    // line and the account outside the chart count nowhere.
    EXPECT_EQ(balances(1, 12),
              (QStringList{"4540||Szállítók|23|1", "4540|M1|Szállítók|100|1", "5111||Anyag|-23|1",
                           "5111|M1|Anyag|-100|1", "5111|M2|Anyag|-60|1"}));
    EXPECT_EQ(balances(0, 15),
              (QStringList{"3840||Bank|-600|0", "4540||Szállítók|623|0", "4540|M1|Szállítók|107|0",
                           "5111||Anyag|-23|0", "5111|M1|Anyag|-107|0", "5111|M2|Anyag|-60|0"}));
    EXPECT_EQ(workTables(), "0");
}

TEST_F(WorkNumberBalances, TheFormWritesTheWorkbookAndStartsTheReport)
{
    TFormFkszMsz form(t.db);
    form.EditEv->setValue(2024);
    form.EditHoTol->setValue(1);
    form.EditHoig->setValue(12);
    const QString args = programDir.path() + "PAGORA.EXE.args";
    {
        QFile f(programDir.path() + "PAGORA.EXE");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    wztest::ScriptedDialogs dialogs;
    dialogs.form("SaveDialog1", QDialog::Rejected);
    form.BtnOKClick();
    EXPECT_EQ(workTables(), "0");
    EXPECT_FALSE(QFile::exists(args));
    EXPECT_NE(form.result(), QDialog::Accepted);

    const QString book = t.folder.path() + "fkszmsz.xlsx";
    dialogs.form("SaveDialog1", [&](QDialog &d) {
        static_cast<QFileDialog &>(d).selectFile(t.folder.path() + "fkszmsz.xls");
        return int(QDialog::Accepted);
    });
    dialogs.ok(book + " EXCEL File elkéászült");
    form.BtnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(workTables(), "0");
    const wztest::XlsxSheet sheet = wztest::ReadXlsx(book);
    EXPECT_EQ(sheet.name, "Data");
    QStringList labels;
    for (const char *ref : {"A1", "B1", "C1", "D1", "E1", "F1", "G1"})
        labels << sheet.text(ref);
    EXPECT_EQ(labels, (QStringList{"ev", "hotol", "hoig", "fksz", "msz", "fksznev", "egyenleg"}));
    EXPECT_TRUE(sheet.cell("A1")->bold);
    EXPECT_EQ(sheet.text("D2"), "4540");
    ASSERT_TRUE(sheet.cell("G2"));
    EXPECT_TRUE(sheet.cell("G2")->isNumber);
    EXPECT_EQ(sheet.cell("G2")->number, 23);
    EXPECT_EQ(sheet.cell("G4")->number, -23);
    EXPECT_TRUE(sheet.cell("A2")->isNumber);
    EXPECT_EQ(sheet.text("G7"), "");
    // Text columns by their width, the others by their kind.
    EXPECT_NEAR(sheet.widths.at(5) - sheet.widths.at(3), 52, 0.01); // char(60), char(8)
    EXPECT_NEAR(sheet.widths.at(6) - sheet.widths.at(0), 1000 / 256.0, 0.1);
    EXPECT_NEAR(sheet.widths.at(0) - sheet.widths.at(3), 4000 / 256.0 - 9, 0.1);

    const TProgramSettings &s = ProgramSettings();
    EXPECT_TRUE(QFile::exists(s.PrivateDir + "FkszMsz.xml"));
    EXPECT_TRUE(QFile::exists(s.ProgramDir + "sema/alap/FkszMsz.frm"));
    QFile a(args);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(a.readAll()), s.PrivateDir + "FkszMsz.xml\n" + s.ProgramDir +
                                                  "sema/alap/\n" + s.ProgramDir + "sema/" +
                                                  t.db.Databasename + "/\n");
}

} // namespace
