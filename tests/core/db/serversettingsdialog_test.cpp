// The server settings dialog: locked until the login in force is typed, then
// stored (user and password scrambled) where the next start reads them.
#include "core/db/serversettingsdialog.h"
#include "core/settings/biginifile.h"
#include "core/settings/credentials.h"
#include "core/settings/stylesettings.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ServerSettingsTest : public ::testing::Test {
protected:
    wztest::DataModuleFolder prg;
    wztest::ScriptedDialogs dialogs;

    void SetUp() override
    {
        wz::TProgramSettings &s = wz::ProgramSettings();
        s.ServerHost = "Localhost";
        s.ServerPort = "3306";
        s.ServerUser = "root";
        s.ServerPassword = "titok";
        s.ServerDbDir = prg.folder.path();
    }
    QString Stored(const char *key)
    {
        const wz::TBigIniFile ini(prg.folder.file("WZUNO.INI"));
        return ini.ReadString("INI", key, "<none>");
    }
};

TEST_F(ServerSettingsTest, FieldsStayLockedUntilTheLoginInForceIsTyped)
{
    wz::TFormMySQLsetup dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "SQL beállítás");
    EXPECT_EQ(dlg.Label1->text(), "Adja meg a jelenleg beállított nevet és jeszót!");
    EXPECT_FALSE(dlg.Unlocked());
    EXPECT_FALSE(dlg.EditPort->isEnabled());
    EXPECT_EQ(dlg.EditHost->text(), "Localhost");
    EXPECT_EQ(dlg.EditPsw->echoMode(), QLineEdit::Password);

    struct Try {
        const char *user;
        const char *password;
    };
    for (const Try &t : {Try{"ROOT", "titok"}, Try{"root", "Titok"}, Try{"root", ""}}) {
        dlg.EditUser->setText(t.user);
        dlg.EditPsw->setText(t.password);
        dlg.BtnOKClick();
        EXPECT_FALSE(dlg.Unlocked()) << t.user << "/" << t.password;
        EXPECT_TRUE(dlg.isVisible());
    }
    EXPECT_FALSE(prg.folder.exists("WZUNO.INI"));

    dlg.EditUser->setText("root");
    dlg.EditPsw->setText("titok");
    QTest::keyClick(dlg.EditPsw, Qt::Key_F9);
    EXPECT_TRUE(dlg.Unlocked());
    EXPECT_EQ(dlg.Label1->text(), "Módosithatja az adatokat!");
    EXPECT_FALSE(prg.folder.exists("WZUNO.INI"));
}

TEST_F(ServerSettingsTest, SavedValuesAreScrambledAndReadBackUnchanged)
{
    prg.folder.put("MySQLUtil.ini", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nregi-gep\r\n8\r\n");
    wz::TFormMySQLsetup dlg;
    dlg.EditUser->setText("root"); // filled by the caller: unlocks on show
    dlg.EditPsw->setText("titok");
    dlg.show();
    ASSERT_TRUE(dlg.Unlocked());
    dlg.EditHost->setText("db.example");
    dlg.EditPort->setText("3307");
    dlg.EditUser->setText("konyvelo");
    dlg.EditPsw->setText("új jelszó");
    dlg.BtnOKClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    EXPECT_EQ(Stored("SRVHOST"), "db.example");
    EXPECT_EQ(Stored("SRVPORT"), "3307");
    EXPECT_EQ(Stored("SRVTYPE"), "0");
    EXPECT_EQ(Stored("SQLUTIL"), "BDEUtil.exe");
    EXPECT_EQ(Stored("SRVDBDIR"), prg.folder.path());
    EXPECT_TRUE(Stored("SRVUSER").startsWith('"'));
    EXPECT_FALSE(prg.Ini().contains("konyvelo"));
    EXPECT_FALSE(prg.Ini().contains("jelsz"));
    EXPECT_EQ(wz::UnscrambleCredential(Stored("SRVUSER")), "konyvelo");
    EXPECT_EQ(wz::UnscrambleCredential(Stored("SRVPSW")), "új jelszó");
    EXPECT_EQ(QFileInfo(prg.folder.file("WZUNO.INI")).permissions() & 0x0077, 0);
    EXPECT_EQ(wz::ProgramSettings().ServerPort, "3307");
    EXPECT_EQ(prg.folder.get("MySQLUtil.ini"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\ndb.example\r\n8\r\n");
}

TEST_F(ServerSettingsTest, AShortToolFileIsLeftAsItWas)
{
    prg.folder.put("MySQLUtil.ini", "1\r\n2\r\n3\r\n");
    wz::ProgramSettings().ServerHost = "uj-gep";
    wz::StoreServerSettings();
    EXPECT_EQ(prg.folder.get("MySQLUtil.ini"), "1\r\n2\r\n3\r\n");
}

TEST_F(ServerSettingsTest, WithoutWriteRightsOkStaysDisabled)
{
    wz::ProgramSettings().ProgramDir = prg.folder.path() + "nincs/ilyen/";
    EXPECT_FALSE(wz::ProgramFolderWritable(wz::ProgramSettings().ProgramDir));
    EXPECT_TRUE(wz::ProgramFolderWritable(prg.folder.path()));
    dialogs.ok("adminisztrátori jogokkal");
    wz::TFormMySQLsetup dlg;
    dlg.EditUser->setText("root");
    dlg.EditPsw->setText("titok");
    dlg.show();
    EXPECT_FALSE(dlg.BtnOK->isEnabled());
    dlg.BtnOKClick();
    EXPECT_FALSE(dlg.Unlocked());
}

TEST_F(ServerSettingsTest, OkCaptionFollowsTheEnterKeyModeAndEnginesMapToServerTypes)
{
    const int saved = wz::StyleSettings().CR_TAB;
    wz::StyleSettings().CR_TAB = 1;
    {
        wz::TFormMySQLsetup dlg;
        dlg.show();
        EXPECT_EQ(dlg.BtnOK->text(), "F9 Rendben");
    }
    wz::StyleSettings().CR_TAB = saved;
    for (int item = 0; item < 4; ++item)
        EXPECT_EQ(wz::EngineItemOfServerType(wz::ServerTypeOfEngineItem(item)), item);
    EXPECT_EQ(wz::ServerTypeOfEngineItem(1), 8);
    EXPECT_EQ(wz::ServerTypeOfEngineItem(3), 3);
}

} // namespace
