// The start-up of every program: folders, workstation key, settings files
// and their write-backs.
#include "core/settings/startup.h"

#include "core/platform/instancelock.h"
#include "core/settings/credentials.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/settings/stylesettings.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace wz;
using wztest::TempFolder;

namespace {

struct FileState {
    ino_t inode = 0;
    unsigned mode = 0;
};

FileState StateOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_ino, static_cast<unsigned>(st.st_mode & 0777)};
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("WZUNO_PROGRAM_DIR", program.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }
    void TearDown() override
    {
        QDir::setCurrent(QDir::tempPath());
        qunsetenv("WZUNO_PROGRAM_DIR");
        qunsetenv("XDG_CONFIG_HOME");
    }

    bool Start(const QString &computer = QStringLiteral("pc-12"), const QStringList &arguments = {},
               const StartupHooks &hooks = {})
    {
        StartupInputs inputs;
        inputs.arguments = arguments;
        inputs.computerName = computer;
        inputs.loginName = QStringLiteral("kovacs.anna");
        inputs.now = QDateTime(QDate(2025, 3, 15), QTime(10, 20, 30));
        return RunProgramStartup(inputs, hooks);
    }

    void Script(const QString &name, const QByteArray &body) const
    {
        program.put(name, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(program.file(name),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    TempFolder program;
    TempFolder config;
};

} // namespace

TEST_F(Startup, WorkstationFolderFromTheComputerName)
{
    const struct {
        const char *computer;
        const char *folder;
    } cases[] = {{"pc-12", "pc12"}, {"7A", "LST7A"}, {"Ab", "LSTAb"}};
    for (const auto &c : cases) {
        Start(QString::fromUtf8(c.computer));
        EXPECT_EQ(ProgramSettings().WorkstationKey, c.folder);
        EXPECT_EQ(ProgramSettings().PrivateDir, program.file(QString::fromUtf8(c.folder) + "/"));
        EXPECT_TRUE(QFileInfo(program.file(c.folder)).isDir()) << c.folder;
    }
    EXPECT_EQ(ProgramSettings().ProgramDir, program.path());
    EXPECT_EQ(QDir::currentPath() + "/", program.path());
    EXPECT_EQ(ProgramSettings().JournalFolder, program.file("TRN"));
    EXPECT_EQ(ProgramSettings().LanguageDir, program.file("Language"));
    EXPECT_EQ(ProgramSettings().CurrentYear, "2025");
    EXPECT_EQ(ProgramSettings().WorkDate, QDate(2025, 3, 15));
}

TEST_F(Startup, WorkstationKeyByLoginNameRegistryValueAndTheOldProgram)
{
    program.put("WZUNO.INI", "[INI]\r\nGEPNEVKEY=WINLOGIN\r\n");
    Start();
    EXPECT_EQ(ProgramSettings().WorkstationKey, "kovacsanna");
    EXPECT_TRUE(QFileInfo(program.file("kovacsanna")).isDir());

    // A registry value: the section is the key path, the key the value name.
    program.put("WZUNO.INI", "[INI]\r\nGEPNEVKEY=Software\\Ceg\\Wzuno\\Munkahely\r\n");
    config.put("wzuno/HKEY_CURRENT_USER.ini", "[Software\\Ceg\\Wzuno]\r\nMunkahely=gep-3\r\n");
    Start();
    EXPECT_EQ(ProgramSettings().WorkstationKey, "gep3");
    config.put("wzuno/HKEY_CURRENT_USER.ini", "[Software\\Mas]\r\nMunkahely=gep-3\r\n");
    Start();
    EXPECT_EQ(ProgramSettings().WorkstationKey, "pc12"); // falls back to the computer name

    // An existing folder spelt in another case is used as it is.
    program.put("WZUNO.INI", "[INI]\r\nSRVPSW=\"!x\r\n");
    QDir().mkpath(program.file("GEP9"));
    Start(QStringLiteral("gep-9"));
    EXPECT_EQ(ProgramSettings().PrivateDir, program.file("GEP9/"));

    program.put("ZunoXX.exe", "");
    Start();
    EXPECT_EQ(ProgramSettings().PrivateDir, program.file("lst00/"));
}

TEST_F(Startup, PlainServerLoginIsScrambledWithMode0600AndTheNextStartRewritesNothing)
{
    program.put("wzuno.ini", "[INI]\r\nSRVHOST=adatgep\r\nSRVUSER=konyvelo\r\nSRVPSW=titok\r\n"
                             "KLIMIT=120\r\nERRORMSGHALT=N\r\nBACKPROC=N\r\nLOGINMOD=125\r\n"
                             "LOGENABLED=I\r\n");
    QFile::setPermissions(program.file("wzuno.ini"), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ReadGroup | QFile::ReadOther);
    Start();
    const TProgramSettings &s = ProgramSettings();
    EXPECT_EQ(s.ServerHost, "adatgep");
    EXPECT_EQ(s.ServerUser, "konyvelo");
    EXPECT_EQ(s.ServerPassword, "titok");
    EXPECT_EQ(s.PostingLineLimit, 120);
    EXPECT_EQ(s.ErrorMessageHalt, "N");
    EXPECT_FALSE(s.LogEnabled); // no login: no change log

    EXPECT_FALSE(program.exists("WZUNO.INI")); // rewritten in place, in its own spelling
    const TBigIniFile ini(program.file("wzuno.ini"));
    const QString storedPassword = ini.ReadString("INI", "SRVPSW", "");
    EXPECT_TRUE(storedPassword.startsWith('"'));
    EXPECT_FALSE(program.get("wzuno.ini").contains("titok"));
    EXPECT_FALSE(program.get("wzuno.ini").contains("konyvelo"));
    EXPECT_EQ(UnscrambleCredential(storedPassword), "titok");
    EXPECT_EQ(ini.ReadString("INI", "KLIMIT", ""), "120");
    EXPECT_EQ(ini.ReadString("INI", "LOGENABLED", ""), "I"); // kept as the file said
    EXPECT_EQ(StateOf(program.file("wzuno.ini")).mode, 0600u);

    const FileState before = StateOf(program.file("wzuno.ini"));
    const QByteArray content = program.get("wzuno.ini");
    Start();
    EXPECT_EQ(StateOf(program.file("wzuno.ini")).inode, before.inode);
    EXPECT_EQ(program.get("wzuno.ini"), content);
    EXPECT_EQ(ProgramSettings().ServerPassword, "titok");
    EXPECT_EQ(ProgramSettings().ServerUser, "konyvelo");
}

TEST_F(Startup, NewProgramWideFileGetsEveryKeyOnce)
{
    StyleSettings().CR_TAB = 1; // a user file will set it back to its default
    Start();
    const TProgramSettings &s = ProgramSettings();
    EXPECT_EQ(s.ServerHost, "Localhost");
    EXPECT_EQ(s.ServerUser, "root");
    EXPECT_EQ(s.ServerPassword, "");
    EXPECT_EQ(s.ServerPort, "3306");
    EXPECT_EQ(s.LoginMode, 125);
    EXPECT_EQ(s.PostingLineLimit, 300);
    EXPECT_EQ(s.ServerDbDir, program.path());

    const TBigIniFile ini(program.file("WZUNO.INI"));
    QStringList keys;
    ini.ReadSection("INI", keys);
    for (const char *key :
         {"LOGINMOD", "PRGALIAS", "SRVHOST", "SRVPORT", "SRVUSER", "SRVPSW", "SRVTYPE", "SRVSTART",
          "SRVSTOP", "SQLUTIL", "GEPNEVKEY", "SQLSRVELERVE", "TRANSLATE", "LOGENABLED",
          "PROBAKONYVELES_LETREHOZVA", "KLIMIT", "ERRORMSGHALT", "BACKPROC"})
        EXPECT_TRUE(keys.contains(key)) << key;
    EXPECT_EQ(UnscrambleCredential(ini.ReadString("INI", "SRVUSER", "")), "root");
    EXPECT_TRUE(ini.ReadString("INI", "SRVPSW", "").startsWith("\"!"));
    EXPECT_EQ(ini.ReadString("INI", "KLIMIT", ""), "300");
    EXPECT_EQ(ini.ReadString("STILUS", "CR_TAB", ""), "2");
    EXPECT_EQ(ini.ReadString("STILUS", "GRSZORZO", ""), "100");
    EXPECT_EQ(ini.ReadInteger("STILUS", "HibaSzin", 0), clInactiveBorder);
    EXPECT_EQ(StateOf(program.file("WZUNO.INI")).mode, 0600u);

    // The user file of a new workstation gets its company keys.
    const TBigIniFile user(program.file("pc12/WZUNOUSER.INI"));
    EXPECT_EQ(user.ReadString("USERINI", "DATALIAS", ""), "WZUNODAT001");
    EXPECT_EQ(user.ReadString("USERINI", "CEGCSAKHUF", ""), "0");
    EXPECT_TRUE(user.ReadString("USERINI", "CEGNEV", "-").isEmpty());

    // verzio.ini is made with its default.
    EXPECT_EQ(TBigIniFile(program.file("verzio.ini")).ReadString("VERZIO", "VER", ""), "1.01");
    EXPECT_DOUBLE_EQ(s.ProgramVersionNumber, 1.01);

    const FileState before = StateOf(program.file("WZUNO.INI"));
    const FileState userBefore = StateOf(program.file("pc12/WZUNOUSER.INI"));
    Start();
    EXPECT_EQ(StateOf(program.file("WZUNO.INI")).inode, before.inode);
    EXPECT_EQ(StateOf(program.file("pc12/WZUNOUSER.INI")).inode, userBefore.inode);
}

TEST_F(Startup, MissingKeysAreWrittenOneByOne)
{
    program.put("WZUNO.INI", "[INI]\r\nSRVUSER=\"y\r\nSRVPSW=\"!x\r\nKLIMIT=-4\r\n");
    Start();
    EXPECT_EQ(ProgramSettings().PostingLineLimit, 300);
    EXPECT_EQ(program.get("WZUNO.INI"),
              QByteArray("[INI]\r\nSRVUSER=\"y\r\nSRVPSW=\"!x\r\nKLIMIT=300\r\n"
                         "ERRORMSGHALT=I\r\nBACKPROC=N\r\n\r\n"));
}

TEST_F(Startup, UserAndCompanyFilesAndTheVersion)
{
    program.put("pc12/wzunouser.ini", "[USERINI]\r\nDATALIAS=WZUNODAT007\r\nCEGNEV=Pr\xF3"
                                      "ba Kft.\r\n"
                                      "CEGCSAKHUF=1\r\nEV=2023\r\n[STILUS]\r\nCR_TAB=1\r\n"
                                      "GRSZORZO=150\r\nFONTSZORZO=0\r\nHibaSzin=255\r\n"
                                      "[PRINTER]\r\nPRINTERNO=2\r\n");
    program.put("SEMA/WzunoDat007/WZUNO.INI", "[MSZ]\r\nSZIGORU=0\r\n");
    program.put("Verzio.ini", "[VERZIO]\r\nVER=03.00\r\n");
    Start(QStringLiteral("pc-12"), {"/user", "ANNA"});
    const TProgramSettings &s = ProgramSettings();
    EXPECT_EQ(s.CompanyAlias, "WZUNODAT007");
    EXPECT_EQ(s.CompanyName, QStringLiteral("Próba Kft."));
    EXPECT_TRUE(s.CompanyHufOnly);
    EXPECT_EQ(s.CurrentYear, "2023");
    EXPECT_EQ(s.CurrentUser, "ANNA");
    EXPECT_FALSE(s.StrictWorkNumbers);
    EXPECT_EQ(s.ProgramVersion, "03.00");
    EXPECT_DOUBLE_EQ(s.ProgramVersionNumber, 3.0);
    EXPECT_EQ(StyleSettings().CR_TAB, 1);
    EXPECT_DOUBLE_EQ(StyleSettings().GrSzorzo, 1.5);
    EXPECT_DOUBLE_EQ(StyleSettings().FontSzorzo, 0.0);
    EXPECT_EQ(StyleSettings().HibaSzin, 255);
    EXPECT_EQ(StyleSettings().AblakSzin, clInactiveBorder);
    EXPECT_EQ(StyleSettings().PRINTERNO, 2);
}

// Only a readable 125 switches the login off: a value that cannot be read
// keeps it on. Connection time-outs are whole seconds above 0.
TEST_F(Startup, LoginModeAndServerTimeoutsFromTheProgramWideFile)
{
    const struct {
        const char *lines;
        int loginMode;
        int connectTimeout;
        int readTimeout;
        int lockWait;
    } cases[] = {
        {"", 125, 10, 28800, 60},
        {"LOGINMOD=125\r\n", 125, 10, 28800, 60},
        {"LOGINMOD= 125\r\n", 125, 10, 28800, 60},
        {"LOGINMOD=0\r\n", 0, 10, 28800, 60},
        {"LOGINMOD=l\r\n", 1, 10, 28800, 60},
        {"LOGINMOD=12S\r\n", 1, 10, 28800, 60},
        {"LOGINMOD=\r\n", 1, 10, 28800, 60},
        {"SRVCONNTIMEOUT=3\r\nSRVREADTIMEOUT=600\r\nSRVLOCKWAIT=300\r\n", 125, 3, 600, 300},
        {"SRVCONNTIMEOUT=0\r\nSRVREADTIMEOUT=egy\r\nSRVLOCKWAIT=0\r\n", 125, 10, 28800, 60},
        {"SRVCONNTIMEOUT=-5\r\nSRVLOCKWAIT=-1\r\n", 125, 10, 28800, 60},
    };
    for (const auto &c : cases) {
        program.put("WZUNO.INI", QByteArray("[INI]\r\nKLIMIT=300\r\n") + c.lines);
        Start();
        const TProgramSettings &s = ProgramSettings();
        EXPECT_EQ(s.LoginMode, c.loginMode) << c.lines;
        EXPECT_EQ(s.ServerConnectTimeout, c.connectTimeout) << c.lines;
        EXPECT_EQ(s.ServerReadTimeout, c.readTimeout) << c.lines;
        EXPECT_EQ(s.ServerLockWaitTimeout, c.lockWait) << c.lines;
    }
}

// A working year outside 1990-2100 is refused with a message; the calendar
// year stays and the user file is left as it is.
TEST_F(Startup, AYearThatCannotBeRightIsRefused)
{
    const struct {
        const char *ev;
        const char *year; // the start's clock says 2025
        bool refused;
    } cases[] = {
        {"2023", "2023", false}, {" 1990 ", "1990", false}, {"2100", "2100", false},
        {"abcd", "2025", true},  {"0", "2025", true},       {"1989", "2025", true},
        {"2101", "2025", true},  {"20245", "2025", true},   {"", "2025", true},
    };
    for (const auto &c : cases) {
        const QByteArray file =
            QByteArray("[USERINI]\r\nDATALIAS=WZUNODAT001\r\nEV=") + c.ev + "\r\n";
        program.put("pc12/WZUNOUSER.INI", file);
        wztest::ScriptedDialogs dialogs;
        if (c.refused)
            dialogs.ok(QStringLiteral("Hibás év a WZUNOUSER.INI fájlban: EV=") +
                       QString::fromLatin1(c.ev).trimmed());
        Start();
        EXPECT_EQ(ProgramSettings().CurrentYear, c.year) << c.ev;
        EXPECT_EQ(dialogs.asked().size(), c.refused ? 1 : 0) << c.ev;
        EXPECT_EQ(program.get("pc12/WZUNOUSER.INI"), file) << c.ev;
    }
}

TEST_F(Startup, DebugLogOnlyWithDbgIni)
{
    Start();
    EXPECT_FALSE(program.exists("DBG.TXT"));
    program.put("dbg.ini", "");
    Start();
    const QList<QByteArray> lines = program.get("DBG.TXT").split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("WZUNODB initialization "));
    EXPECT_TRUE(lines[1].startsWith("WZUNODIR initialization start "));
    EXPECT_TRUE(lines[1].contains(QDate::currentDate().toString("yyyy.MM.dd").toLatin1()));
    EXPECT_TRUE(program.get("DBG.TXT").contains("WZUNODIR initialization end"));
}

TEST_F(Startup, ServerStartCommandRunsWithoutAShell)
{
    Script("srvstart", "printf '%s|' \"$@\" > \"$(dirname \"$0\")/started\"");
    program.put("WZUNO.INI", "[INI]\r\nSRVSTART=SRVSTART.EXE --port=3307 \"a b\";x\r\n");
    Start();
    EXPECT_EQ(program.get("started"), "--port=3307|a b;x|");
}

TEST_F(Startup, DataModuleOnlyWithTheHelpFile)
{
    int made = 0;
    QString alias;
    StartupHooks hooks{[&] { ++made; }, [&](const QString &a) { alias = a; }};
    Start(QStringLiteral("pc-12"), {}, hooks);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(alias.isEmpty());
    program.put("WZUNO.HLP", "");
    Start(QStringLiteral("pc-12"), {}, hooks);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(alias, "WZUNODAT001");
}

TEST_F(Startup, ASecondCopyStopsBeforeTheSettingsAndTheDataModule)
{
    program.put("WZUNO.HLP", "");
    InstanceLock first(QStringLiteral("WzunoOptA"));
    InstanceLock second(QStringLiteral("WzunoOptA"));
    int made = 0;
    StartupHooks hooks{
        [&] { ++made; }, {}, [&] { return first.TryLock(ProgramSettings().PrivateDir); }};
    EXPECT_TRUE(Start(QStringLiteral("pc-12"), {}, hooks));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(program.exists("pc12/WzunoOptA.lock"));

    QFile::remove(program.file("WZUNO.INI"));
    hooks.privateFolderReady = [&] { return second.TryLock(ProgramSettings().PrivateDir); };
    EXPECT_FALSE(Start(QStringLiteral("pc-12"), {}, hooks));
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(program.exists("WZUNO.INI")); // the settings were not read
    // Another workstation has a lock of its own; the first copy's end frees this one.
    InstanceLock other(QStringLiteral("WzunoOptA"));
    hooks.privateFolderReady = [&] { return other.TryLock(ProgramSettings().PrivateDir); };
    EXPECT_TRUE(Start(QStringLiteral("pc-13"), {}, hooks));
    first.Release();
    EXPECT_TRUE(second.TryLock(program.path() + "pc12/"));
}

TEST_F(Startup, RunAndWaitByExitCode)
{
    Start();
    Script("jo", "exit 0");
    Script("rossz", "exit 3");
    EXPECT_TRUE(RunAndWait(QStringLiteral("jo.exe")));
    EXPECT_FALSE(RunAndWait(QStringLiteral("ROSSZ.EXE")));
    EXPECT_FALSE(RunAndWait(QStringLiteral("nincs.exe")));
    EXPECT_FALSE(RunAndWait(QString()));
}
