// Company defaults: saving the chart (with its backup) and restoring the
// chart, journals and events of one year from the default files, with the
// missing-file and bad-line cases and the workstation's own work tables.
#include "core/settings/programsettings.h"
#include "mainwindow/admin/companydefaults.h"
#include "mainwindow/admin/formalapert.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

const QByteArray kJournalFile =
    "2010;\"K1\";\"KI\";\"Kimeno szamlak\";\"N\";\"I\";\"\";\"\";\"\";0;\"HUF\";\"\";0;0;"
    "2010.01.01;2010.01.01;\"\";\"\";\r\n"
    "2010;\"P1\";\"PT\";\"Penztar\";\"N\";\"I\";\"\";\"\";\"\";0;\"HUF\";\"\";0;0;"
    "2010.01.01;2010.01.01;\"\";\"\";\r\n";

class CompanyDefaults : public ::testing::Test {
protected:
    wztest::VoucherTestDb db;
    ScriptedDialogs dialogs;

    QString Dir() const { return ProgramSettings().ProgramDir; }
    void Journal(int year, const QString &code) const
    {
        db.exec(
            QString("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (%1, '%2', 'VE', 'Régi')")
                .arg(year)
                .arg(code));
    }
    QStringList Journals() const
    {
        return db.rows("SELECT EV, AZON, NEV FROM BIZTIP ORDER BY EV, AZON");
    }
};

TEST_F(CompanyDefaults, SavedChartHasEveryYearWithoutTurnoversAndKeepsTheLastFileAsBackup)
{
    db.exec("INSERT INTO GYUJTOK (EV, GYAZON, TIPUS, GYNEV, TARTOZIK_3, KOVETEL_15, MERLEGSORT) "
            "VALUES (2024, '311', 'LF', 'Vevők', 1500, 20, 'A1'), (2023, '311', 'LF', 'Vevők', 7, "
            "0, ''), (2024, '31', 'LC', 'Követelések', 0, 0, '')");
    db.folder.put("csv/gyujtok.csv", "regi\r\n");
    dialogs.ok("Exportálva");
    EXPECT_EQ(SaveDefaultChart(db.db, Dir()), 3);
    const QByteArray first = db.folder.get("csv/gyujtok.csv");
    EXPECT_EQ(db.folder.get("csv/gyujtok.bak"), "regi\r\n");
    const QList<QByteArray> lines = first.split('\n');
    ASSERT_EQ(lines.size(), 4);
    QString zeros;
    for (int i = 0; i < 32; ++i)
        zeros += "0;";
    // Windows-1250: "ő" is 0xF5.
    EXPECT_EQ(lines[0], QByteArray("2023;\"311\";\"LF\";\"Vev\xf5k\";\"\";\"\";\"\";\"\";") +
                            zeros.toLatin1() + "\"\";\"\";\"\";\r");
    EXPECT_TRUE(lines[2].startsWith("2024;\"311\";")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(zeros.toLatin1() + "\"A1\";\"\";\"\";\r"));

    db.exec("DELETE FROM GYUJTOK WHERE EV=2023");
    dialogs.ok("Exportálva");
    EXPECT_EQ(SaveDefaultChart(db.db, Dir()), 2);
    EXPECT_EQ(db.folder.get("csv/gyujtok.bak"), first);
}

TEST_F(CompanyDefaults, RestoringJournalsReplacesExactlyTheRowsOfTheYear)
{
    Journal(2023, "K1");
    Journal(2024, "K1");
    Journal(2024, "X9");
    db.folder.put("CSV/BIZTIP.CSV", kJournalFile);
    // A work table of another workstation stays out of it.
    db.exec("CREATE TABLE WBIZTIPLSTOTHER SELECT * FROM BIZTIP");
    EXPECT_TRUE(RestoreDefaultTable(db.db, Dir(), "LSTTEST", DefaultTable::Journals, 2024));
    EXPECT_EQ(Journals(),
              QStringList({"2023|K1|Régi", "2024|K1|Kimeno szamlak", "2024|P1|Penztar"}));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM WBIZTIPLSTOTHER"), "3");
    EXPECT_EQ(db.value("SHOW TABLES LIKE 'WBIZTIPLSTTEST'"), "");
    EXPECT_FALSE(db.db.InTransaction());
}

TEST_F(CompanyDefaults, AMissingOrBadFileLeavesTheYearAsItWas)
{
    Journal(2024, "X9");
    db.exec("INSERT INTO GAZDES (EV, AZON, SZOVEG) VALUES (2024, 'E1', 'Régi esemény')");
    dialogs.ok("Nincs meg a CSV file!");
    EXPECT_FALSE(RestoreDefaultTable(db.db, Dir(), "LSTTEST", DefaultTable::Events, 2024));
    EXPECT_EQ(db.rows("SELECT EV, AZON FROM GAZDES"), QStringList{"2024|E1"});

    // The second line's number cannot be read: the step stops after the report.
    QByteArray bad = kJournalFile;
    bad.replace("0;\"HUF\";\"\";0;0;2010.01.01;2010.01.01;\"\";\"\";\r\n2010;\"P1\"",
                "0;\"HUF\";\"\";0;0;2010.01.01;2010.01.01;\"\";\"\";\r\nxx;\"P1\"");
    db.folder.put("CSV/BIZTIP.CSV", bad);
    dialogs.yes("Hibás");
    EXPECT_FALSE(RestoreDefaultTable(db.db, Dir(), "LSTTEST", DefaultTable::Journals, 2024));
    EXPECT_EQ(Journals(), QStringList{"2024|X9|Régi"});
}

TEST_F(CompanyDefaults, AChartOfSeveralYearsArrivesOnceFromItsNewestYear)
{
    QByteArray file;
    for (const char *account : {"2022;\"311\";\"LF\";\"Old\";", "2023;\"311\";\"LF\";\"Vevok\";",
                                "2023;\"312\";\"LF\";\"Mas\";"})
        file += QByteArray(account) + "\"\";\"\";\"\";\"\";" + QByteArray("0;").repeated(32) +
                "\"\";\"\";\"\";\r\n";
    db.folder.put("CSV/GYUJTOK.CSV", file);
    EXPECT_TRUE(RestoreDefaultTable(db.db, Dir(), "LSTTEST", DefaultTable::Chart, 2024));
    EXPECT_EQ(db.rows("SELECT EV, GYAZON, GYNEV FROM GYUJTOK ORDER BY GYAZON"),
              QStringList({"2024|311|Vevok", "2024|312|Mas"}));
}

TEST_F(CompanyDefaults, WindowAsksThenRestoresTheTickedSteps)
{
    Journal(2024, "X9");
    db.folder.put("CSV/BIZTIP.CSV", kJournalFile);
    db.folder.put("sema/alap/MERLEG.mer", "definicio");
    {
        TFormAlapert form(db.db);
        EXPECT_FALSE(form.CheckNaplok->isChecked());
        form.BtnRendbenClick(); // nothing ticked: closes without a question
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    TFormAlapert form(db.db);
    form.EditEv->setValue(2024);
    form.CheckNaplok->setChecked(true);
    form.CheckDefiniciok->setChecked(true);
    dialogs.no("Indulhat a bejelölt alapértelmezések beállítása?");
    form.BtnRendbenClick();
    EXPECT_FALSE(form.BtnRendben->isEnabled());
    EXPECT_FALSE(form.BtnMegsem->isEnabled());
    EXPECT_EQ(Journals(), QStringList{"2024|X9|Régi"});
    // With both buttons disabled F9 still asks again and Esc closes.
    form.show();
    dialogs.no("Indulhat a bejelölt alapértelmezések beállítása?");
    QTest::keyClick(form.EditEv, Qt::Key_F9);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.EditEv, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);

    TFormAlapert again(db.db);
    again.EditEv->setValue(2024);
    again.CheckNaplok->setChecked(true);
    again.CheckDefiniciok->setChecked(true);
    dialogs.yes("Indulhat");
    again.BtnRendbenClick();
    EXPECT_EQ(again.LabelStatus->text(), "KÉSZ");
    EXPECT_EQ(Journals().size(), 2);
    EXPECT_EQ(db.folder.get("sema/WZUNOTEST/MERLEG.mer"), "definicio");
}

} // namespace
