// The operator handed over to a started program: the one-time file, what
// the started program refuses, and the file in the started program's
// environment.
#include "masterdata/operators/operatorhandover.h"

#include "core/settings/programsettings.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/scopedenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace wz;

namespace {

const QDateTime kHandOverNow(QDate(2025, 3, 14), QTime(10, 0), Qt::UTC);

OperatorHandOver HandOverOfKiss()
{
    return {"KISS", kRightBookkeeper, "K1,B1", kHandOverNow.addSecs(OperatorHandOverSeconds)};
}

int FileMode(const QString &file)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

class OperatorHandOverTest : public ::testing::Test {
protected:
    wztest::ProgramFolder prg;
    QString privateDir() const { return ProgramSettings().PrivateDir; }
    std::optional<OperatorHandOver> take(const QString &file, const QDateTime &now = kHandOverNow,
                                         uint owner = ::geteuid())
    {
        return TakeOperatorHandOver(file, privateDir(), now, owner);
    }
};

TEST_F(OperatorHandOverTest, TheFileIsPrivateAndIsTakenOnlyOnce)
{
    const QString file = WriteOperatorHandOver(privateDir(), HandOverOfKiss());
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(QFileInfo(file).absolutePath() + "/", privateDir());
    EXPECT_EQ(FileMode(file), 0600);
    // Each hand-over is a file of its own.
    const QString other = WriteOperatorHandOver(privateDir(), HandOverOfKiss());
    EXPECT_NE(other, file);

    const std::optional<OperatorHandOver> h = take(file, kHandOverNow.addSecs(59));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->user, "KISS");
    EXPECT_EQ(h->rights, kRightBookkeeper);
    EXPECT_EQ(h->journals, "K1,B1");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(take(file));
}

TEST_F(OperatorHandOverTest, RefusedFilesGiveNoOperator)
{
    const struct Case {
        const char *name;
        std::function<void(const QString &file)> spoil;
        QDateTime now;
        uint owner;
        bool deleted; // a refused hand-over file of this folder is not read again
    } cases[] = {
        {"expired", {}, kHandOverNow.addSecs(61), ::geteuid(), true},
        {"readable by others",
         [](const QString &f) { ::chmod(QFile::encodeName(f).constData(), 0644); }, kHandOverNow,
         ::geteuid(), true},
        {"another user's", {}, kHandOverNow, ::geteuid() + 1, true},
        {"no user in it",
         [](const QString &f) {
             QFile x(f);
             ASSERT_TRUE(x.open(QIODevice::WriteOnly | QIODevice::Truncate));
             x.write("RIGHTS=3\nJOURNALS=MIND\nEXPIRES=2025-03-14T10:01:00Z\n");
         },
         kHandOverNow, ::geteuid(), true},
        {"a link to a hand-over",
         [](const QString &f) {
             QFile::rename(f, f + ".real");
             QFile::link(QFileInfo(f).fileName() + ".real", f);
         },
         kHandOverNow, ::geteuid(), true},
    };
    for (const Case &c : cases) {
        const QString file = WriteOperatorHandOver(privateDir(), HandOverOfKiss());
        if (c.spoil)
            c.spoil(file);
        EXPECT_FALSE(take(file, c.now, c.owner)) << c.name;
        EXPECT_EQ(QFileInfo::exists(file) || QFileInfo(file).isSymLink(), !c.deleted) << c.name;
    }

    // A file that is not one of the private folder's hand-overs is left alone.
    prg.folder.put("elsewhere/operator-0123456789abcdef0123456789abcdef.handover", "USER=X\n");
    const QString foreign =
        prg.folder.file("elsewhere/operator-0123456789abcdef0123456789abcdef.handover");
    QFile::setPermissions(foreign, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(take(foreign));
    EXPECT_TRUE(QFile::exists(foreign));
    prg.folder.put("WS1/notes.txt", "USER=X\n");
    EXPECT_FALSE(take(prg.folder.file("WS1/notes.txt")));
    EXPECT_TRUE(prg.folder.exists("WS1/notes.txt"));
}

TEST_F(OperatorHandOverTest, TheStartedProgramFindsTheFileOnlyWhileAnOperatorIsLoggedIn)
{
    // The stand-in notes the variable, the file's mode and its user line.
    prg.folder.put("tardex", QStringLiteral("#!/bin/sh\nf=\"$%1\"\n"
                                            "echo \"$f|$(stat -c %a \"$f\" 2>/dev/null)|"
                                            "$(head -n1 \"$f\" 2>/dev/null)\" >> '%2'\n")
                                 .arg(OperatorHandOverVariable, prg.folder.file("tardex.out"))
                                 .toUtf8());
    QFile::setPermissions(prg.folder.file("tardex"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TProgramSettings &s = ProgramSettings();
    s.LoginMode = 1;
    s.CurrentUser = "NAGY";
    s.UserRights = kRightBookkeeper | kRightAdministrator;

    RunAndWaitAsOperator("tardex.exe");
    QStringList runs = prg.standInRuns("tardex");
    ASSERT_EQ(runs.size(), 1);
    const QStringList seen = runs[0].split('|');
    EXPECT_TRUE(seen[0].startsWith(privateDir() + "operator-")) << runs[0].toStdString();
    EXPECT_EQ(seen.value(1), "600");
    EXPECT_EQ(seen.value(2), "USER=NAGY");
    // The stand-in did not take it: nothing is left behind.
    EXPECT_TRUE(QDir(privateDir()).entryList({"operator-*"}, QDir::Files).isEmpty());

    // Logins off, or nobody logged in: nothing is handed over.
    for (const auto &[mode, user] : {std::pair{125, "NAGY"}, std::pair{1, ""}}) {
        s.LoginMode = mode;
        s.CurrentUser = user;
        RunAndWaitAsOperator("tardex.exe");
    }
    runs = prg.standInRuns("tardex");
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[1], "||");
    EXPECT_EQ(runs[2], "||");
}

TEST_F(OperatorHandOverTest, TheEnvironmentVariableIsTakenOnce)
{
    ProgramSettings().LoginMode = 1;
    ProgramSettings().CurrentUser = "KISS";
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString file = WriteOperatorHandOver(privateDir(), *CurrentOperatorHandOver(now));
    wztest::ScopedEnv env(OperatorHandOverVariable, file.toLocal8Bit());
    const std::optional<OperatorHandOver> h = TakeOperatorHandOverFromEnvironment(now);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->user, "KISS");
    // A program this one starts does not see it.
    EXPECT_TRUE(qEnvironmentVariableIsEmpty(OperatorHandOverVariable));
}

} // namespace
