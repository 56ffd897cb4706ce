// The main window's service items and its shutdown: the last list printed
// again, the program-folder tools, the takeover from the DOS edition, the
// stop command and the private server at the end, the printer button.
#include "core/db/formdb.h"
#include "core/db/privateserver.h"
#include "core/db/serverprocess.h"
#include "core/nav/navclient.h"
#include "core/platform/prompts.h"
#include "core/settings/stylesettings.h"
#include "mainwindow/formuzenofal.h"
#include "mainwindow/mainform.h"
#include "mainwindow/mainservices.h"
#include "masterdata/operators/formlogin.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/boardpeer.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// What a stand-in started without waiting noted, once it has run.
QStringList detachedRuns(const wztest::ProgramFolder &prg, const QString &name, int expected = 1)
{
    const QDeadlineTimer deadline(10000);
    QStringList runs = prg.standInRuns(name);
    while (runs.size() < expected && !deadline.hasExpired()) {
        QThread::msleep(20);
        runs = prg.standInRuns(name);
    }
    return runs;
}

// Counts the presses of one key that reach the controls it watches.
struct MainKeyCounter : QObject {
    explicit MainKeyCounter(int key) : key(key) {}
    int key;
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == key)
            ++count;
        return false;
    }
};

class MainServices : public ::testing::Test {
protected:
    wztest::ProgramFolder prg;
    wztest::ScriptedDialogs dialogs;

    // A private server laid out in the program folder, not yet started.
    void LayOutPrivateServer()
    {
        wz::TProgramSettings &s = wz::ProgramSettings();
        s.ServerHost = "127.0.0.1";
        s.ServerPort = wztest::FreePort();
        s.JournalFolder = prg.path() + "TRN";
        QString error;
        ASSERT_TRUE(wz::InstallPrivateServer(prg.path(), s.ServerPort, &error))
            << error.toStdString();
    }
};

TEST_F(MainServices, TheLastListGoesToTheReportPrinterAndNeverToTheProgramItNames)
{
    prg.putStandIn("pagora");
    prg.putStandIn("mas");
    const QString dir = prg.path();
    const QString line = QString("\"%1mas\" \"%1WS1/karton.xml\" \"%1sema/\" \"%1WS1/\"").arg(dir);
    wz::TMainForm form(QStringList{});

    struct Case {
        const char *what;
        bool lastRunFile, dataFile;
        bool printed;
    };
    const Case cases[] = {
        {"no last-run file", false, false, false},
        {"its data file is gone", true, false, false},
        {"both there", true, true, true},
    };
    for (const Case &c : cases) {
        QFile::remove(dir + "WS1/utolsolista.ini");
        QFile::remove(dir + "WS1/karton.xml");
        if (c.lastRunFile)
            prg.folder.put("WS1/utolsoLista.ini", line.toUtf8() + "\r\n");
        if (c.dataFile)
            prg.folder.put("WS1/karton.xml", "<REPORT></REPORT>");
        if (!c.printed)
            dialogs.ok("Jelenleg nincs nyomtatható utolsó lista");
        form.Item("Utolslistajranyomtatsa1")->trigger();
        EXPECT_EQ(dialogs.pending(), 0) << c.what;
    }
    EXPECT_EQ(prg.standInRuns("pagora"),
              QStringList{QDir::currentPath() + "|" + dir + "WS1/karton.xml " + dir + "sema/ " +
                          dir + "WS1/"});
    EXPECT_TRUE(prg.standInRuns("mas").isEmpty());
}

TEST_F(MainServices, ProgramFolderToolsStartAndCloseTheWindowOrNameTheMissingModule)
{
    struct Case {
        const char *item, *file, *arguments;
    };
    const Case cases[] = {
        {"Programinf1", "PRGINFOK", "INFO WZUNO2004.EXE"},
        {"Programments1", "prgment.bat", ""},
        {"Mentettprogramvisszallts1", "prgvissza.bat", ""},
    };
    for (const Case &c : cases) {
        {
            wz::TMainForm form(QStringList{});
            form.show();
            dialogs.ok(QString("Ehez a funkcióhoz a \"%1\" modul szükséges").arg(c.file));
            form.Item(c.item)->trigger();
            EXPECT_EQ(dialogs.pending(), 0) << c.item;
            EXPECT_TRUE(form.isVisible()) << c.item;
        }
        prg.putStandIn(c.file);
        wz::TMainForm form(QStringList{});
        form.show();
        form.Item(c.item)->trigger();
        EXPECT_FALSE(form.isVisible()) << c.item;
        EXPECT_EQ(detachedRuns(prg, c.file),
                  QStringList{QString(prg.path()).chopped(1) + "|" + c.arguments})
            << c.item;
    }
}

TEST_F(MainServices, TheUpdaterRunsAsACopyAndTheWindowCloses)
{
    prg.putStandIn("verfrisso");
    prg.folder.put("_verfrisso", "old copy");
    wz::TMainForm form(QStringList{});
    form.show();
    form.Item("Programfrissts1")->trigger();
    EXPECT_FALSE(form.isVisible());
    // The copy is what ran: it notes itself under the original's name.
    EXPECT_EQ(detachedRuns(prg, "verfrisso").size(), 1);
    EXPECT_EQ(prg.folder.get("_verfrisso"), prg.folder.get("verfrisso"));
}

TEST_F(MainServices, TheDosTakeoverRunsTheConverterInItsFolderThenTheCsvImport)
{
    EXPECT_EQ(wz::DosConverterArguments("C:\\ZUNO\\"), (QStringList{"C:", "\\ZUNO\\"}));
    EXPECT_EQ(wz::DosConverterArguments("/home/zuno/"), (QStringList{"REM", ""}));
    EXPECT_EQ(wz::DosConverterArguments("D:"), (QStringList{"REM", ""}));
    EXPECT_EQ(wz::DosFolder(" /home/zuno "), "/home/zuno/");

    const QString dos = prg.path() + "dos";
    QDir().mkpath(dos);
    prg.folder.put("dos/zuno2csv.bat", "old converter");
    prg.folder.put("wzuno.ini", "[INI]\r\nZUNODIR=/elozo/\r\n");
    wz::TMainForm form(QStringList{});

    // Without the converter nothing runs and the window stays.
    dialogs.text(dos, "DOS-os ZUNO Dir:");
    dialogs.ok("Ehez a funkcióhoz a \"zuno2csv.bat\" modul szükséges");
    form.Item("tvtelDOSos1")->trigger();
    EXPECT_EQ(dialogs.asked().first().defaultText, "/elozo/");
    EXPECT_TRUE(prg.folder.get("wzuno.ini").contains("ZUNODIR=" + dos.toUtf8()));

    prg.putStandIn("zuno2csv.bat");
    prg.putStandIn("WZUNOOPTA");
    dialogs.text(dos);
    dialogs.ok(
        "Database not defined!"); // the tax number refresh after the import: no database here
    form.Item("tvtelDOSos1")->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(prg.folder.get("dos/zuno2csv.bat"), prg.folder.get("zuno2csv.bat"));
    EXPECT_EQ(prg.standInRuns("zuno2csv.bat"), QStringList{dos + "|REM "});
    EXPECT_EQ(prg.standInRuns("WZUNOOPTA").size(), 1);
    EXPECT_TRUE(prg.standInRuns("WZUNOOPTA").first().endsWith("|ADATIMPCSV"));

    // A cancelled question changes nothing.
    dialogs.cancel("DOS-os ZUNO Dir:");
    form.Item("tvtelDOSos1")->trigger();
    EXPECT_EQ(prg.standInRuns("zuno2csv.bat").size(), 1);
}

TEST_F(MainServices, TheStopCommandStartsAtCloseUnlessItIsBlank)
{
    prg.putStandIn("srvstop");
    for (const char *command : {"   ", "srvstop.exe halk"}) {
        wz::ProgramSettings().ServerStopCommand = command;
        wz::TMainForm form(QStringList{});
        form.show();
        form.close();
    }
    EXPECT_EQ(detachedRuns(prg, "srvstop"), QStringList{QDir::currentPath() + "|halk"});
    // The tab last shown is what the next start opens.
    EXPECT_TRUE(prg.folder.get("WS1/WZUNOUSER.INI").contains("TABSHEET=0"));
}

TEST_F(MainServices, ThePrivateServerStopsWithTheWindowOnlyWhenThisProgramStartedIt)
{
    ASSERT_NO_FATAL_FAILURE(LayOutPrivateServer());

    wz::TFormDB owner;
    owner.FormCreate();
    const qint64 pid = owner.StartedServerProcess();
    ASSERT_NE(pid, 0);
    {
        // A second program found the server running: its end leaves it.
        wz::TFormDB visitor;
        visitor.FormCreate();
        EXPECT_EQ(visitor.StartedServerProcess(), 0);
        {
            wz::TMainForm form(QStringList{});
        }
        EXPECT_TRUE(wz::ProcessRunning(pid));
    }
    owner.FormCreate(); // the data module of the program that started it again
    EXPECT_EQ(owner.StartedServerProcess(), pid);
    {
        // "MySQL restart": the server goes and so does the program.
        wz::TMainForm form(QStringList{});
        form.show();
        dialogs.yes("Mindenki lépjen ki a WZUNO-ból!");
        form.Item("MySQLrestart1")->trigger();
        EXPECT_FALSE(wz::ProcessRunning(pid));
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(QFileInfo::exists(prg.path() + "mysqlrestart.bat"));
    }
    // The next start starts it again; its window's end stops it.
    owner.FormCreate();
    const qint64 again = owner.StartedServerProcess();
    ASSERT_NE(again, 0);
    {
        wz::TMainForm form(QStringList{});
    }
    EXPECT_FALSE(wz::ProcessRunning(again));
    EXPECT_EQ(owner.StartedServerProcess(), 0);
}

TEST_F(MainServices, ClosingFromTheLoginEndsAsClosingTheWindowDoesAndStopsThePrivateServer)
{
    ASSERT_NO_FATAL_FAILURE(LayOutPrivateServer());
    prg.putStandIn("srvstop");
    wz::ProgramSettings().ServerStopCommand = "srvstop.exe vege";

    wz::TFormDB dm;
    dm.FormCreate();
    const qint64 pid = dm.StartedServerProcess();
    ASSERT_NE(pid, 0);
    const auto saved = wz::platformPrompts().endProgram;
    std::optional<int> ended;
    wz::InstallMainProgramEnd([&ended](int exitCode) { ended = exitCode; });
    {
        wz::TMainForm form(QStringList{});
        wz::TFormLogin login(dm.DB1, &form);
        login.BtnBezar->click();
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(wz::ProcessRunning(pid));
        EXPECT_FALSE(dm.DB0.Connected());
        EXPECT_EQ(detachedRuns(prg, "srvstop"), QStringList{QDir::currentPath() + "|vege"});
    }
    wz::platformPrompts().endProgram = saved;
}

TEST_F(MainServices, MySqlRestartStopsOnlyAServerThisWorkstationStarted)
{
    wz::TMainForm form(QStringList{});
    form.show();
    dialogs.ok("rendszergazdája");
    form.Item("MySQLrestart1")->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(QFileInfo::exists(prg.path() + "mysqlrestart.bat"));
}

TEST_F(MainServices, ThePrinterButtonStoresThePrinterChosen)
{
    prg.folder.put("WS1/WZUNOUSER.INI", "[USERINI]\r\nTABSHEET=2\r\n");
    wz::TMainForm form(QStringList{});
    QAction *button = form.Item("PrnSetup");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    dialogs.form("PrinterSetupDialog1", QDialog::Rejected);
    button->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
    // Whatever the answer: the printer in use is stored (-1 when the system lists none).
    const QByteArray ini = prg.folder.get("WS1/WZUNOUSER.INI");
    EXPECT_TRUE(ini.contains("[PRINTER]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QString("PRINTERNO=%1").arg(wz::StyleSettings().PRINTERNO).toUtf8()));
    EXPECT_TRUE(ini.contains("TABSHEET=2"));
    wz::StyleSettings() = wz::TStyleSettings();
}

TEST_F(MainServices, EnterActsAsF2AndTheWallTabStartsItsTimer)
{
    wz::TMainForm form(QStringList{});
    form.show();
    MainKeyCounter f2(Qt::Key_F2);
    form.BtnVerzio->setFocus();
    form.BtnVerzio->installEventFilter(&f2);
    int clicks = 0;
    QObject::connect(form.BtnVerzio, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::keyClick(form.BtnVerzio, Qt::Key_Return);
    EXPECT_EQ(f2.count, 1);
    EXPECT_EQ(clicks, 0);

    EXPECT_FALSE(form.tmrUzenofal->isActive());
    form.pgcMain->setCurrentIndex(1);
    EXPECT_TRUE(form.tmrUzenofal->isActive());
    EXPECT_EQ(form.tmrUzenofal->interval(), 250);

    // The message being written on the wall keeps its Enter.
    form.tmrUzenofalTimer();
    QPlainTextEdit *text = form.FormUzenofal->memUzenet;
    text->setFocus();
    QTest::keyClicks(text, "Sor");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "Sor");
    EXPECT_EQ(text->toPlainText(), "Sor\nSor");
    // A key with Alt that no menu took goes no further, except in the text.
    MainKeyCounter altKeys(Qt::Key_Q);
    text->installEventFilter(&altKeys);
    QTest::keyClick(text, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(altKeys.count, 1);
    form.BtnVerzio->setFocus();
    form.BtnVerzio->installEventFilter(&altKeys);
    QTest::keyClick(form.BtnVerzio, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(altKeys.count, 1);
}

TEST_F(MainServices, TheWallTabEmbedsTheWallOnceAndItsXShowsThePicture)
{
    wztest::BoardPeer peer;
    prg.folder.put("WZUNO.INI", ("[UZENOFAL]\r\nURL=" + peer.url() + "\r\n").toUtf8());
    wz::TMainForm form(QStringList{});
    form.pgcMain->setCurrentIndex(1);
    form.tmrUzenofalTimer(); // the 250 ms are up
    wz::TFormUzenofal *wall = form.FormUzenofal;
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->parentWidget(), form.pgcMain->widget(1));
    EXPECT_EQ(peer.requests().size(), 1);
    form.pgcMain->setCurrentIndex(0);
    form.pgcMain->setCurrentIndex(1);
    form.tmrUzenofalTimer();
    EXPECT_EQ(form.FormUzenofal, wall);
    EXPECT_EQ(peer.requests().size(), 2);
    QTest::mouseClick(wall->btnBezar, Qt::LeftButton);
    EXPECT_EQ(form.pgcMain->currentWidget()->objectName(), "tsHatterkep");
}

TEST_F(MainServices, ARightClickOnThePictureTakesAnotherOne)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString chosen = prg.path() + "kep.bmp";
    ASSERT_TRUE(picture.save(chosen, "BMP"));
    prg.folder.put("WS1/logoscr.bmp", "old");
    wz::TMainForm form(QStringList{});
    dialogs.form("OpenPictureDialog1", [&chosen](QDialog &d) {
        auto &files = static_cast<QFileDialog &>(d);
        EXPECT_EQ(files.nameFilters(), QStringList{"bmp fileok (*.bmp)"});
        files.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(form.Image1, Qt::RightButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(prg.folder.get("WS1/logoscr.bmp"), prg.folder.get("kep.bmp"));
    EXPECT_EQ(form.Image1->pixmap().size(), QSize(40, 30));
}

TEST_F(MainServices, PostalFileSettingsAreCopiedForTheCompanyOnce)
{
    EXPECT_EQ(wz::PostalFileSettings(prg.path(), "WZUNODAT001"), "");
    prg.folder.put("bankcsek.ini", "[BANK]\r\nSZAMLA=1\r\n");
    EXPECT_EQ(wz::PostalFileSettings(prg.path(), ""), "");
    const QString copy = wz::PostalFileSettings(prg.path(), "WZUNODAT001");
    EXPECT_EQ(copy, prg.path() + "sema/WZUNODAT001/bankcsek.ini");
    EXPECT_EQ(prg.folder.get("sema/WZUNODAT001/bankcsek.ini"), prg.folder.get("bankcsek.ini"));
    prg.folder.put("sema/WZUNODAT001/bankcsek.ini", "edited");
    EXPECT_EQ(wz::PostalFileSettings(prg.path(), "WZUNODAT001"), copy);
    EXPECT_EQ(prg.folder.get("sema/WZUNODAT001/bankcsek.ini"), "edited");
}

TEST_F(MainServices, TheDeveloperLabelSwitchesTheOnlineInvoiceEndpoint)
{
    prg.folder.put("WZUNO.INI", "[INI]\r\nFEJLESZTO=I\r\n[NAV]\r\nURL=https://eles.example/s\r\n"
                                "TESTURL=https://teszt.example/s\r\n");
    EXPECT_TRUE(wz::DeveloperMode());
    SetupNavClient();
    EXPECT_EQ(wz::CurrentNavEndpoint(), "https://eles.example/s");
    EXPECT_EQ(wz::SwitchNavEndpoint(), "https://teszt.example/s");
    EXPECT_EQ(NavClient()->endpointBase, "https://teszt.example/s");
    EXPECT_EQ(wz::SwitchNavEndpoint(), "https://eles.example/s");
}

} // namespace
