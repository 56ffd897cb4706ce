// "SQL beállítások" of the main window restarts the program. The private
// server that this program started stays up for the new program, which finds
// it answering and starts none of its own.
#include "core/db/formdb.h"
#include "core/db/privateserver.h"
#include "core/db/serverprocess.h"
#include "mainwindow/mainform.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>

namespace {

TEST(ServerSettingsRestart, ThePrivateServerIsLeftRunningForTheNewProgram)
{
    wztest::ProgramFolder prg;
    wztest::ScriptedDialogs dialogs;
    wz::TProgramSettings &s = wz::ProgramSettings();
    s.ServerHost = QStringLiteral("127.0.0.1");
    s.ServerPort = wztest::FreePort();
    s.JournalFolder = prg.path() + "TRN";
    QString error;
    ASSERT_TRUE(wz::InstallPrivateServer(prg.path(), s.ServerPort, &error)) << error.toStdString();

    const auto savedRestart = wz::RestartProgramHook();
    QList<QStringList> restarts;
    wz::RestartProgramHook() = [&restarts](const QStringList &arguments) {
        restarts.append(arguments);
    };
    qint64 pid = 0;
    {
        auto dm = std::make_unique<wz::TFormDB>();
        dm->FormCreate();
        pid = dm->StartedServerProcess();
        ASSERT_NE(pid, 0);
        wz::TMainForm main(QStringList{QStringLiteral("/CMD:munka.xml")});
        dialogs.form("FormMySQLsetup", QDialog::Rejected); // Esc in the settings
        main.Item("SQLbelltsok1")->trigger();
        // Started again without the command file it has acted on.
        ASSERT_EQ(restarts.size(), 1);
        EXPECT_TRUE(restarts.first().isEmpty());
        dm.reset(); // this program ends
    }
    EXPECT_TRUE(wz::ProcessRunning(pid));
    {
        wz::TFormDB next;
        next.FormCreate();
        EXPECT_EQ(next.StartedServerProcess(), 0);
        EXPECT_TRUE(next.DB0.Connected());
    }
    wz::StopPrivateServer(pid);
    wz::RestartProgramHook() = savedRestart;
}

} // namespace
