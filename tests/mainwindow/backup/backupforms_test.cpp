// The backup, restore and reorganisation forms offscreen: the archive
// chosen in the file dialog, the description of an archive already there,
// the step labels, the closing messages and the forms' results.
#include "core/settings/programsettings.h"
#include "mainwindow/backup/databasebackup.h"
#include "mainwindow/backup/formbackup.h"
#include "mainwindow/backup/formrestore.h"
#include "mainwindow/backup/formujfloppy.h"
#include "mainwindow/backup/formujrasz.h"
#include "masterdata/rates/exchangeratetable.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class BackupForms : public ::testing::Test {
protected:
    wztest::CompanyDb company;
    SqlTestDb master{QStringLiteral("wzm")};
    wztest::TempFolder targets;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        CreateExchangeRateTable(master.db);
        master.exec("INSERT INTO ARFOLYAM VALUES ('MNB', 'EUR', '2024-01-02', 1, 0, 382.25, 0)");
    }
    void Choose(const char *dialog, const QString &file)
    {
        dialogs.form(dialog, [file](QDialog &d) {
            static_cast<QFileDialog &>(d).selectFile(file);
            return int(QDialog::Accepted);
        });
    }
    static bool AllStepsDone(const QList<QLabel *> &labels)
    {
        for (QLabel *l : labels)
            if (!l->text().endsWith(QStringLiteral(" \u2714")))
                return false;
        return true;
    }
};

TEST_F(BackupForms, BackupThenRestoreThroughTheForms)
{
    const QString target = targets.file("ceg.zip");
    targets.put("ceg.txt", "r\xE9gi ment\xE9s\r\n");
    Choose("SaveDialog", target);
    TFormBackup backup(company.db, master.db, "WZUNOTESZT-2024-03-01.zip",
                       {"WZUNOTESZT cég adatbázis"});
    ASSERT_TRUE(backup.Prepare());
    EXPECT_EQ(backup.Target(), target);
    EXPECT_EQ(backup.MemoArchive->toPlainText(), "régi mentés");
    EXPECT_FALSE(backup.EditDataDir->text().isEmpty());
    EXPECT_TRUE(backup.LabelVouchers->text().endsWith(" db Bizonylat"));
    dialogs.ok("Mentés elkészült.");
    QTest::mouseClick(backup.BtnStart, Qt::LeftButton);
    EXPECT_EQ(backup.result(), QDialog::Accepted);
    EXPECT_TRUE(AllStepsDone(backup.StepLabels));
    EXPECT_TRUE(targets.exists("ceg.zip"));
    EXPECT_EQ(targets.get("ceg.txt"), "WZUNOTESZT c\xE9g adatb\xE1zis\r\n");

    SqlTestDb fresh;
    Choose("OpenDialog", target);
    TFormRestore restore(fresh.db, master.db, "WZUNOTESZT", {"előtte"});
    ASSERT_TRUE(restore.Prepare());
    EXPECT_EQ(restore.MemoArchive->toPlainText(), "WZUNOTESZT cég adatbázis");
    EXPECT_EQ(restore.LabelVouchers->text(), ""); // no BIZFEJ yet
    dialogs.no("Az árfolyam adatbázis közös").ok("Visszatöltés kész.");
    QTest::mouseClick(restore.BtnStart, Qt::LeftButton);
    EXPECT_EQ(restore.result(), QDialog::Accepted);
    EXPECT_TRUE(AllStepsDone(restore.StepLabels));
    EXPECT_EQ(restore.LabelVouchers->text(), "0 db Bizonylat");
}

// Into an ordinary folder the pieces are written without a disk prompt, the
// first under the name as typed; the restore joins them.
TEST_F(BackupForms, ASplitBackupIntoAFolderAsksForNoDiskAndRestoresFromIt)
{
    Choose("SaveDialog", targets.file("ceg.spl"));
    TFormBackup backup(company.db, master.db, "x.zip", {"egy"});
    ASSERT_TRUE(backup.Prepare());
    EXPECT_FALSE(backup.RemovableTarget);
    dialogs.ok("Mentés elkészült.");
    QTest::mouseClick(backup.BtnStart, Qt::LeftButton);
    EXPECT_EQ(backup.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.asked().size(), 2);
    EXPECT_TRUE(targets.exists("ceg.spl"));
    EXPECT_EQ(targets.get("ceg.txt"), "egy\r\n");

    SqlTestDb fresh;
    Choose("OpenDialog", targets.file("ceg.spl"));
    TFormRestore restore(fresh.db, master.db, "x", {});
    ASSERT_TRUE(restore.Prepare());
    EXPECT_EQ(restore.MemoArchive->toPlainText(), "egy");
    dialogs.yes("Az árfolyam adatbázis közös").ok("Visszatöltés kész.");
    QTest::mouseClick(restore.BtnStart, Qt::LeftButton);
    EXPECT_EQ(restore.result(), QDialog::Accepted);
}

// On a removable disk every piece is asked for; the description goes onto
// the first disk, and a failed copy of it offers the disk form again: OK
// copies again, anything else stops without a further message.
TEST_F(BackupForms, ARemovableDiskIsAskedForAndAFailedDescriptionCopyIsOfferedAgain)
{
    for (const bool again : {true, false}) {
        wztest::TempFolder disk;
        QDir().mkpath(disk.file("ceg.txt")); // where the description goes: its copy fails
        Choose("SaveDialog", disk.file("ceg.spl"));
        TFormBackup backup(company.db, master.db, "x.zip", {"egy"});
        ASSERT_TRUE(backup.Prepare());
        backup.RemovableTarget = true;
        dialogs.ok(" Kérem a 1.Lemezt!\r\n(Összesen 1 db)").ok("Hiba a ZIPINFO másolása közben");
        if (again) {
            dialogs
                .form("FormUjfloppy",
                      [&disk](QDialog &) {
                          QDir(disk.file("ceg.txt")).removeRecursively();
                          return int(QDialog::Accepted);
                      })
                .ok("Mentés elkészült.");
        } else {
            dialogs.form("FormUjfloppy", QDialog::Rejected);
        }
        QTest::mouseClick(backup.BtnStart, Qt::LeftButton);
        EXPECT_EQ(backup.result(), again ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dialogs.asked()[1].caption, "Floppy csere");
        EXPECT_EQ(dialogs.asked()[2].caption, "FIGYELEM");
        EXPECT_EQ(disk.exists("ceg.spl"), again);
        if (again) {
            EXPECT_EQ(disk.get("ceg.txt"), "egy\r\n");
        }
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

// Pieces on a removable disk are asked for with OK preselected; a join
// stopped there says so and leaves only "&Mégsem".
TEST_F(BackupForms, ARemovableDisksPiecesAreAskedForAndAStoppedJoinIsTold)
{
    company.exec("CREATE TABLE ADAT (ID INT PRIMARY KEY, B BLOB)");
    company.exec("INSERT INTO ADAT SELECT seq, RANDOM_BYTES(1024) FROM seq_1_to_3000");
    BackupRequest r{company.db,
                    master.db,
                    ProgramSettings().ProgramDir,
                    WorkFolderFor(ProgramSettings().PrivateDir, company.db),
                    targets.file("ceg.spl"),
                    {"hármas"},
                    {}};
    ASSERT_EQ(RunBackup(r).outcome, BackupResult::Done);
    ASSERT_TRUE(targets.exists("ceg.002"));

    for (const bool goOn : {true, false}) {
        SqlTestDb fresh;
        TFormRestore restore(fresh.db, master.db, "x", {});
        restore.RemovableSource = true;
        dialogs.ok(" Kérem a 2.Lemezt!\r\n(Összesen 3 db)");
        if (goOn)
            dialogs.ok(" Kérem a 3.Lemezt!");
        else
            dialogs.cancel(" Kérem a 3.Lemezt!").ok("A darabolt mentés beolvasása megszakadt");
        restore.Fetch(targets.file("ceg.spl"));
        EXPECT_EQ(dialogs.asked().last().caption, goOn ? "Floppy csere" : "HIBA");
        EXPECT_EQ(dialogs.asked().last().buttons.size(), goOn ? 2 : 1);
        EXPECT_EQ(restore.BtnStart->isEnabled(), goOn);
        EXPECT_EQ(restore.MemoArchive->toPlainText(), goOn ? "hármas" : "");
    }
}

TEST_F(BackupForms, NoArchiveChosenOrNoneReadable)
{
    dialogs.form("SaveDialog", QDialog::Rejected);
    TFormBackup backup(company.db, master.db, "x.zip", {});
    EXPECT_FALSE(backup.Prepare());

    Choose("OpenDialog", targets.file("nincs.zip"));
    dialogs.ok("Nem sikerült a zip fájlt beolvasni.");
    TFormRestore restore(company.db, master.db, "x", {});
    EXPECT_TRUE(restore.Prepare());
    EXPECT_FALSE(restore.BtnStart->isEnabled());
    EXPECT_TRUE(restore.BtnMegsem->isEnabled());
}

TEST_F(BackupForms, ADamagedArchiveIsToldAndTheFormIsNotOk)
{
    targets.put("rossz.zip", "PK\x03\x04 nem zip");
    Choose("OpenDialog", targets.file("rossz.zip"));
    TFormRestore restore(company.db, master.db, "x", {});
    ASSERT_TRUE(restore.Prepare());
    dialogs.ok("Hiba a zip tesztelése közben");
    QTest::mouseClick(restore.BtnStart, Qt::LeftButton);
    EXPECT_EQ(restore.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs.asked().last().caption, "FIGYELEM !!!");
}

TEST_F(BackupForms, ReorganisationClosesItselfOrShowsAMissingScript)
{
    const QString create = ProgramSettings().ProgramDir + "create/";
    QDir().mkpath(create);
    QFile::copy(wztest::sourceDir() + "/shipped/create/creatind0.sql", create + "creatind0.sql");
    TFormUjrasz form(company.db, master.db);
    dialogs.ok(create + "creatind1.sql nem található!");
    form.Run();
    EXPECT_FALSE(form.StepLabels[0]->text().endsWith(QStringLiteral(" \u2714")));

    QFile::copy(wztest::sourceDir() + "/shipped/create/creatind1.sql", create + "creatind1.sql");
    form.show();
    form.Run();
    EXPECT_TRUE(form.StepLabels[3]->text().endsWith(QStringLiteral(" \u2714")));
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 3000);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(BackupForms, TheDiskFormDeletesFilesAndOnlyEmptyFolders)
{
    targets.put("disk/MENTES.SPL", "x");
    targets.put("disk/tele/a.txt", "y");
    QDir().mkpath(targets.file("disk/ures"));
    TFormUjfloppy form(targets.file("disk"));
    ASSERT_EQ(form.ListFiles->count(), 1);
    form.ListFiles->setCurrentRow(0);
    QTest::mouseClick(form.BtnTorles, Qt::LeftButton);
    EXPECT_FALSE(targets.exists("disk/MENTES.SPL"));
    EXPECT_EQ(form.ListFiles->count(), 0);

    ASSERT_EQ(form.ListFolders->count(), 2);
    form.ListFolders->setCurrentRow(0); // "tele": not empty
    dialogs.ok("Nem sikerült a törlés");
    QTest::mouseClick(form.BtnKonyvtarTorles, Qt::LeftButton);
    EXPECT_TRUE(targets.exists("disk/tele/a.txt"));
    form.ListFolders->setCurrentRow(1);
    QTest::mouseClick(form.BtnKonyvtarTorles, Qt::LeftButton);
    EXPECT_FALSE(targets.exists("disk/ures"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace
