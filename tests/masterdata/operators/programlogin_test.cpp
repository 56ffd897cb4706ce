// The login of a program the main program starts: the operator handed over,
// the login form when there is none or it is refused, logins off, and the
// administrator check.
#include "masterdata/operators/programlogin.h"

#include "core/forms/messages.h"

#include "masterdata/operators/formlogin.h"
#include "masterdata/operators/operatorhandover.h"
#include "tests/masterdata/operators/operatorsfixture.h"
#include "tests/support/programend.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class StartedProgramLogin : public OperatorsFixture {
protected:
    StartedProgramLogin()
    {
        TwoOperators();
        ProgramSettings().LoginMode = 1;
    }
    // A hand-over of KISS as the main program writes it.
    QString handOver(const QDateTime &expires = QDateTime::currentDateTimeUtc().addSecs(60))
    {
        return WriteOperatorHandOver(ProgramSettings().PrivateDir,
                                     {"KISS", kRightBookkeeper, "K1,B1", expires});
    }
    static int Login(QDialog &d, const QString &code, const QString &password)
    {
        auto &login = static_cast<TFormLogin &>(d);
        login.EditKod->setText(code);
        login.EditJelszo->setText(password);
        login.BtnOKClick();
        return login.result();
    }
    ScriptedDialogs dialogs;
};

TEST_F(StartedProgramLogin, TheHandedOverOperatorWorksWithoutALogin)
{
    const QString file = handOver();
    wztest::ScopedEnv env(OperatorHandOverVariable, file.toLocal8Bit());
    EXPECT_TRUE(LoginStartedProgram(t.db, nullptr));
    EXPECT_TRUE(dialogs.asked().isEmpty());
    const TProgramSettings &s = ProgramSettings();
    EXPECT_EQ(s.CurrentUser, "KISS");
    EXPECT_EQ(s.UserRights, kRightBookkeeper);
    EXPECT_EQ(s.UserJournals, "K1,B1");
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(StartedProgramLogin, WithoutAGoodHandOverTheLoginFormAsks)
{
    const struct Case {
        const char *name;
        std::function<QString()> file;
    } cases[] = {
        {"started by hand", [] { return QString(); }},
        {"expired", [this] { return handOver(QDateTime::currentDateTimeUtc().addSecs(-1)); }},
        {"readable by others",
         [this] {
             const QString f = handOver();
             ::chmod(QFile::encodeName(f).constData(), 0640);
             return f;
         }},
        {"another user's",
         [this] {
             const QString f = handOver();
             // Only the superuser can give a file away; otherwise the case
             // is the owner test of the hand-over's own tests.
             if (::geteuid() == 0)
                 EXPECT_EQ(::chown(QFile::encodeName(f).constData(), 65534, 65534), 0);
             else
                 ::chmod(QFile::encodeName(f).constData(), 0400);
             return f;
         }},
    };
    for (const Case &c : cases) {
        ProgramSettings().CurrentUser.clear();
        const QString file = c.file();
        wztest::ScopedEnv env(OperatorHandOverVariable, file.toLocal8Bit());
        dialogs.form("FormLogin", [](QDialog &d) { return Login(d, "NAGY", "fonok"); });
        EXPECT_TRUE(LoginStartedProgram(t.db, nullptr)) << c.name;
        EXPECT_EQ(dialogs.pending(), 0) << c.name;
        EXPECT_EQ(ProgramSettings().CurrentUser, "NAGY") << c.name;
        EXPECT_TRUE(ProgramSettings().UserRights & kRightAdministrator) << c.name;
        EXPECT_FALSE(QFile::exists(file)) << c.name;
    }
}

TEST_F(StartedProgramLogin, AWrongPasswordIsRefusedAndLeavingEndsTheProgram)
{
    dialogs
        .form("FormLogin",
              [](QDialog &d) {
                  EXPECT_EQ(Login(d, "KISS", "nem-ez"), 0);
                  return Login(d, "KISS", "titok");
              })
        .ok("Hibás kód vagy jelszó");
    EXPECT_TRUE(LoginStartedProgram(t.db, nullptr));
    EXPECT_EQ(ProgramSettings().CurrentUser, "KISS");

    wztest::RecordProgramEnd end;
    dialogs.form("FormLogin", QDialog::Rejected);
    EXPECT_FALSE(LoginStartedProgram(t.db, nullptr));
    EXPECT_TRUE(end.exitCode());
}

TEST_F(StartedProgramLogin, WithLoginsOffNobodyIsAskedAndTheUserHoldsEveryRight)
{
    ProgramSettings().LoginMode = 125;
    const QString file = handOver();
    wztest::ScopedEnv env(OperatorHandOverVariable, file.toLocal8Bit());
    EXPECT_TRUE(LoginStartedProgram(t.db, nullptr));
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_EQ(ProgramSettings().UserRights, kAllRights);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(StartedProgramLogin, OnlyTheAdministratorPassesTheAdministratorCheck)
{
    ProgramSettings().UserRights = kRightBookkeeper;
    dialogs.ok("Ezt a funkciót csak ADMIN jogosultsággal rendelkező felhasználó tudja elindítani!");
    EXPECT_FALSE(RequireAdministratorRight());
    EXPECT_EQ(dialogs.asked().value(0).caption, "JOGOSULTSÁG ELLENŐRZÉSE!");
    ProgramSettings().UserRights = kRightBookkeeper | kRightAdministrator;
    EXPECT_TRUE(RequireAdministratorRight());
    EXPECT_EQ(dialogs.asked().size(), 1);
}

} // namespace
