// File manager: copying (asking before it replaces), editing as
// Windows-1250, a file with NUL bytes read-only, cancelled prompts, and a
// folder that cannot be removed.
#include "core/settings/programsettings.h"
#include "mainwindow/admin/formfilekezelo.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class FileManager : public ::testing::Test {
protected:
    wztest::SettingsFolder settings;
    ScriptedDialogs dialogs;
    wztest::TempFolder &dir = settings.folder;

    void SetUp() override
    {
        dir.put("bal/adat.txt", "\xe1rv\xedzt\xfbr\xf5\r\nm\xe1sodik\r\n");
        dir.put("bal/bin.dat", QByteArray("ab\0cd", 5));
        dir.put("jobb/adat.txt", "régi");
    }
    // The form with the two panes on bal/ and jobb/ and a file of the left selected.
    std::unique_ptr<TFormFileKezelo> Open(const QString &file)
    {
        auto form = std::make_unique<TFormFileKezelo>();
        form->SetFolder(form->Left, dir.file("bal"));
        form->SetFolder(form->Right, dir.file("jobb"));
        form->EnterFiles(form->Left);
        const QList<QListWidgetItem *> items = form->Left.files->findItems(file, Qt::MatchExactly);
        if (!items.isEmpty()) {
            form->Left.files->setCurrentItem(items.first());
            items.first()->setSelected(true);
        }
        return form;
    }
};

TEST_F(FileManager, CopyAsksBeforeItReplacesAndACancelledNameDoesNothing)
{
    auto form = Open("adat.txt");
    EXPECT_FALSE(form->Right.btnDelete->isEnabled());
    dialogs.cancel("Fájl név:");
    form->Copy();
    dialogs.ok("Fájl név:").no("Felülírja?");
    form->Copy();
    EXPECT_EQ(dir.get("jobb/adat.txt"), "régi");
    dialogs.ok("Fájl név:").yes("Felülírja?");
    form->Copy();
    EXPECT_EQ(dir.get("jobb/adat.txt"), dir.get("bal/adat.txt"));
    dialogs.text("masolat.txt", "Fájl név:");
    form->Copy();
    EXPECT_EQ(dir.get("jobb/masolat.txt"), dir.get("bal/adat.txt"));
    EXPECT_EQ(form->Right.files->findItems("masolat.txt", Qt::MatchExactly).size(), 1);
}

TEST_F(FileManager, EditingKeepsTheCodePageAndBinaryFilesStayReadOnly)
{
    auto form = Open("adat.txt");
    form->Edit();
    EXPECT_EQ(form->Memo->toPlainText(), "árvíztűrő\nmásodik\n");
    EXPECT_TRUE(form->BtnRendben->isEnabled());
    form->Memo->setPlainText("tűző\n");
    form->SaveEdit();
    EXPECT_EQ(dir.get("bal/adat.txt"), "t\xfbz\xf5\r\n");
    EXPECT_FALSE(form->PanelEditor->isVisibleTo(form.get()));

    auto binary = Open("bin.dat");
    binary->Edit();
    EXPECT_FALSE(binary->BtnRendben->isEnabled());
    EXPECT_TRUE(binary->Memo->isReadOnly());
    EXPECT_EQ(binary->BtnMegsem->text(), "Tovább");
    EXPECT_EQ(dir.get("bal/bin.dat"), QByteArray("ab\0cd", 5));
}

TEST_F(FileManager, FoldersAndTheCommandsWithoutASelection)
{
    auto form = Open("nincs");
    form->Info(); // nothing selected: nothing happens
    EXPECT_FALSE(form->PanelEditor->isVisibleTo(form.get()));
    dialogs.cancel("Új név:");
    form->NewFolder(form->Left);
    EXPECT_FALSE(QFileInfo::exists(dir.file("bal/ujkonyvtar")));
    dialogs.ok("Új név:");
    form->NewFolder(form->Left);
    EXPECT_TRUE(QFileInfo(dir.file("bal/ujkonyvtar")).isDir());

    // A folder with files is not removed; the pane is left at the root.
    dialogs.yes("Biztos törlni akarod?").ok("Nem sikerült a könyvtárat törölni.");
    form->RemoveFolder(form->Left);
    EXPECT_TRUE(dialogs.asked().last().text().endsWith(
        QDir::toNativeSeparators(QDir::cleanPath(dir.file("bal")))));
    EXPECT_EQ(dialogs.asked()[2].caption, "Törlés megerősítés");
    // The failure in a plain message box, under the program's title.
    EXPECT_EQ(dialogs.asked().last().caption, QGuiApplication::applicationDisplayName());
    EXPECT_TRUE(QDir(form->Left.folder).isRoot());
    EXPECT_TRUE(QFileInfo(dir.file("bal/adat.txt")).exists());
}

} // namespace
