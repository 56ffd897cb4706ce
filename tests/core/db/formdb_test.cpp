// The data module where no server answers: the help page, its buttons, and
// the private server that the install button lays out and the next start
// runs. None of these touch the fixture's master database.
#include "core/db/formdb.h"
#include "core/db/privateserver.h"
#include "core/db/serverhelppage.h"
#include "core/db/serverprocess.h"
#include "core/db/serversettingsdialog.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/programend.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>

namespace {

class NoServerTest : public ::testing::Test {
protected:
    wztest::DataModuleFolder prg;
    wztest::ScriptedDialogs dialogs;
    wztest::ThrowOnProgramEnd throwOnEnd;
    int restarts = 0;
    std::function<void(const QStringList &)> savedRestart;

    void SetUp() override
    {
        wz::ProgramSettings().ServerHost = "127.0.0.1";
        wz::ProgramSettings().ServerPort = wztest::FreePort(); // nothing listens there
        savedRestart = wz::RestartProgramHook();
        wz::RestartProgramHook() = [this](const QStringList &) { ++restarts; };
    }
    void TearDown() override { wz::RestartProgramHook() = savedRestart; }

    // Runs the data module's creation, answering its help page with `button`;
    // gives the page's text. The page ends the program whatever is chosen.
    QString HelpPage(int button, const std::function<void()> &queueAfterPage = {})
    {
        QString text;
        dialogs.form("FormDB", [&text, button](QDialog &d) {
            auto &page = static_cast<wz::TFormDBHelp &>(d);
            text = page.memUzenet->toPlainText();
            EXPECT_EQ(page.bbnTelepit->text(), "Mysql Szerver &Telepítése");
            EXPECT_EQ(page.bbnSetup->text(), "Mysql Szerver &beállítások");
            EXPECT_EQ(page.bbnExit->text(), "&Kilépés");
            EXPECT_EQ(page.windowTitle(), "ADATBÁZIS KEZELŐ");
            return button;
        });
        if (queueAfterPage)
            queueAfterPage();
        wz::TFormDB dm;
        EXPECT_THROW(dm.FormCreate(), wztest::ProgramEnded);
        EXPECT_FALSE(wz::DataModuleReady());
        return text;
    }
};

TEST_F(NoServerTest, FirstInstallationShowsTheWelcome)
{
    const QString text = HelpPage(wz::TFormDBHelp::Exit);
    EXPECT_TRUE(
        text.startsWith("ÜDVÖZÖLJÜK A WZUNO KETTŐSKÖNYVITELI PROGRAM FELHASZNÁLÓI KÖZÖTT!\n\n"
                        "A Wzuno könyvelőprogram használatához el kell végezni a  Mysql"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("SZOKÁSOS TELEPÍTÉS (JAVASOLT):"));
    EXPECT_TRUE(text.contains("MEGLÉVŐ MYSQL SZERVER HASZNÁLATA (SZAKÉRTŐ FELHASZNÁLÓKNAK):"));
    EXPECT_FALSE(text.contains(wz::ProgramSettings().ServerPort));
    EXPECT_EQ(restarts, 0);
    // No server reached: the settings file says so.
    EXPECT_TRUE(prg.Ini().contains("SQLSRVELERVE=\r\n")) << prg.Ini().toStdString();
}

TEST_F(NoServerTest, LaterStartNamesTheServerThatDidNotAnswer)
{
    wz::ProgramSettings().ServerReached = "I";
    wz::ProgramSettings().ServerUser = "konyvelo";
    const QString port = wz::ProgramSettings().ServerPort;
    const QString text = HelpPage(wz::TFormDBHelp::Exit);
    EXPECT_TRUE(text.startsWith("A program használatához szükséges Mysql adatbázis szerver "
                                "(127.0.0.1, " +
                                port +
                                ", konyvelo) jelenleg nem elérhető! \n"
                                "Ennek a következő okai lehetnek:"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("ez alapesetben: 3306"));
    EXPECT_FALSE(text.contains("ÜDVÖZÖLJÜK"));
}

TEST_F(NoServerTest, SettingsButtonOpensTheUnlockedServerSettingsAndRestarts)
{
    bool unlocked = false;
    HelpPage(wz::TFormDBHelp::Setup, [this, &unlocked] {
        dialogs.form("FormMySQLsetup", [&unlocked](QDialog &d) {
            auto &setup = static_cast<wz::TFormMySQLsetup &>(d);
            EXPECT_EQ(setup.EditUser->text(), "root");
            setup.show(); // root with an empty password is the login in force: unlocked at once
            unlocked = setup.Unlocked();
            setup.EditPort->setText("3399");
            setup.BtnOKClick();
            return setup.result();
        });
    });
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(prg.Ini().contains("SRVPORT=3399"));
}

// A server that accepts connections but never answers: the data module comes
// to the help page within the configured time-outs, and choosing a company
// of such a server (or of none) tells so and never offers to create it.
TEST_F(NoServerTest, AServerThatDoesNotAnswerEndsTheWaitAndIsNeverOfferedADatabase)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString nothing = wz::ProgramSettings().ServerPort;
    wz::TProgramSettings &s = wz::ProgramSettings();
    s.ServerPort = QString::number(silent.serverPort());
    s.ServerConnectTimeout = 1;
    s.ServerReadTimeout = 7;
    const ConnectionTimeouts saved = LayerTimeouts();
    HelpPage(wz::TFormDBHelp::Exit);
    EXPECT_EQ(LayerTimeouts().connectSeconds, 1);
    EXPECT_EQ(LayerTimeouts().readSeconds, 7);

    for (const QString &port : {s.ServerPort, nothing}) {
        wz::TFormDB dm;
        dm.DB1.Host = "127.0.0.1";
        dm.DB1.Port = port;
        dialogs.ok("Az SQL server nem érhető el.");
        dm.EnsureCompanyDatabase("WZUNODAT777");
        EXPECT_EQ(dialogs.asked().last().lines.value(1), "Ellenörizze a beállításokat!");
        EXPECT_FALSE(dm.DB1.Connected());
    }
    for (const wz::DialogRequest &r : dialogs.asked())
        EXPECT_FALSE(r.text().contains("Megpróbáljam létrehozni?"));
    SetLayerTimeouts(saved);
}

// The whole road of a fresh machine: no server, the install button lays out
// the private server, the next start runs it and creates the master database
// there; a second program finds it running and leaves it alone.
TEST_F(NoServerTest, InstallButtonLaysOutThePrivateServerThatTheNextStartRuns)
{
    HelpPage(wz::TFormDBHelp::Install);
    EXPECT_EQ(restarts, 1);
    const QString serverDir = wz::FindPrivateServerDir(prg.folder.path());
    ASSERT_EQ(serverDir, prg.folder.path() + "mysqlp/");

    qint64 pid = 0;
    {
        wz::TFormDB main;
        main.FormCreate();
        pid = main.StartedServerProcess();
        ASSERT_NE(pid, 0);
        EXPECT_TRUE(main.DB0.Connected());
        EXPECT_EQ(wz::ProgramSettings().ServerReached, "I");
        EXPECT_TRUE(wz::ServerCharsetIsHungarian(main.DB0));
        {
            wz::TFormDB option; // an option program started meanwhile
            option.FormCreate();
            EXPECT_EQ(option.StartedServerProcess(), 0);
            EXPECT_TRUE(option.DB0.Connected());
        }
        EXPECT_TRUE(wz::ProcessRunning(pid));
        EXPECT_TRUE(dialogs.asked().size() == 1); // only the help page of the first run
    }
    // The program that started the server shuts it down.
    EXPECT_FALSE(wz::ProcessRunning(pid));

    // Installing again over a server that has its data asks first; No goes
    // back to the page.
    wz::ProgramSettings().ServerPort = wztest::FreePort();
    wz::ProgramSettings().ServerReached = "I";
    dialogs.form("FormDB", wz::TFormDBHelp::Install);
    dialogs.no("már található egy előzöleg telepített");
    dialogs.form("FormDB", wz::TFormDBHelp::Exit);
    QFile::rename(serverDir + "bin/mysqld-p", serverDir + "bin/mysqld-p.off");
    wz::TFormDB again;
    EXPECT_THROW(again.FormCreate(), wztest::ProgramEnded);
    EXPECT_EQ(restarts, 1);
}

} // namespace
