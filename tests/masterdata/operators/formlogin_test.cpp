// The login form offscreen: typed code and password, the new password, the
// remembered code of Login.ini and leaving the program.
#include "masterdata/operators/formlogin.h"

#include "masterdata/operators/loginfile.h"
#include "masterdata/operators/startuplogin.h"
#include "tests/masterdata/operators/operatorsfixture.h"
#include "tests/support/programend.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

const QDateTime kNow(QDate(2025, 3, 14), QTime(10, 0));

class LoginForm : public OperatorsFixture {
protected:
    LoginForm()
    {
        TwoOperators();
        form = std::make_unique<TFormLogin>(t.db);
        form->Now = [] { return kNow; };
    }
    void Open()
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Types into the field and leaves it, as a user would.
    void Type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    QString LoginIni() const { return privateDir.path() + "/Login.ini"; }

    ScriptedDialogs dialogs;
    std::unique_ptr<TFormLogin> form;
};

TEST_F(LoginForm, ALowerCaseCodeWithTheRightPasswordLogsIn)
{
    Open();
    Type(form->EditKod, "kiss");
    EXPECT_EQ(form->EditKod->text(), "KISS"); // upper-cased on leaving
    Type(form->EditJelszo, "titok");
    QTest::keyClick(form->EditJelszo, Qt::Key_F9);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->Code(), "KISS");
    EXPECT_EQ(form->Rights(), QStringList({"I", "N", "N", "N", "N", "N"}));
    EXPECT_EQ(ProgramSettings().UserRights, 1u);
    EXPECT_EQ(RecentLoginCode(LoginIni(), kNow.addSecs(60)), "KISS");
    QFile f(LoginIni());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("TIME=2025.03.14 10:00"));
}

TEST_F(LoginForm, AWrongPasswordIsRefusedAndTheFormStays)
{
    dialogs.ok("Hibás kód vagy jelszó");
    Open();
    Type(form->EditKod, "KISS");
    Type(form->EditJelszo, "nem-ez");
    form->BtnOK->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(ProgramSettings().UserRights, 0u);
    EXPECT_FALSE(QFile::exists(LoginIni()));
    EXPECT_EQ(dialogs.asked().value(0).caption, "Üzenet");
    EXPECT_TRUE(form->EditKod->hasFocus());
}

TEST_F(LoginForm, ANewPasswordIsStoredOnlyWhenTyped)
{
    dialogs.ok("Új jelszót meg kell adni!").ok("Jelszó módosítva.");
    Open();
    Type(form->EditKod, "KISS");
    Type(form->EditJelszo, "titok");
    QTest::mouseClick(form->LabelJelszoValtoztatas, Qt::LeftButton);
    ASSERT_TRUE(form->EditUjJelszo->isVisible());
    form->BtnOK->click();
    EXPECT_TRUE(form->isVisible()); // still open, though the rights are set already
    EXPECT_EQ(ProgramSettings().UserRights, 1u);
    Type(form->EditUjJelszo, "uj-titok");
    form->BtnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(CheckOperatorLogin(t.db, "KISS", "uj-titok", ""));
    EXPECT_FALSE(CheckOperatorLogin(t.db, "KISS", "titok", ""));
}

TEST_F(LoginForm, TheLastCodeIsOfferedForTwoHours)
{
    const struct {
        int minutesAgo;
        const char *offered;
    } cases[] = {{119, "NAGY"}, {120, ""}, {-5, ""}};
    for (const auto &c : cases) {
        WriteLoginFile(LoginIni(), "NAGY", kNow.addSecs(-60 * c.minutesAgo));
        TFormLogin login(t.db);
        login.Now = [] { return kNow; };
        login.EditJelszo->setText("maradt");
        login.FormActivate();
        EXPECT_EQ(login.EditKod->text(), c.offered) << c.minutesAgo;
        if (*c.offered) {
            EXPECT_EQ(login.EditJelszo->text(), "");
        }
    }
}

// Closing the program while the code field has the focus: the field loses
// it as the form goes, and nothing of the form may run then.
TEST_F(LoginForm, NothingRunsWhenTheFormGoesWhileTheCodeFieldHasTheFocus)
{
    Open();
    form->EditKod->setFocus();
    QTest::keyClicks(form->EditKod, "kiss");
    ASSERT_TRUE(form->EditKod->hasFocus());
    QSignalSpy changed(form->EditKod, &QLineEdit::textChanged);
    form.reset();
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(LoginForm, LeavingDeletesLoginIniAndEndsTheProgram)
{
    WriteLoginFile(LoginIni(), "KISS", kNow);
    wztest::RecordProgramEnd ends;
    Open();
    QTest::keyClick(form->EditKod, Qt::Key_Escape);
    EXPECT_EQ(ends.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(LoginIni()));
}

// ---------------------------------------------------------------- start-up

class StartupLogin : public OperatorsFixture {
protected:
    StartupLogin() { TwoOperators(); }
    // The login form answered with this code and password.
    void Answer(const QString &code, const QString &password)
    {
        dialogs.form("FormLogin", [code, password](QDialog &d) {
            auto &f = static_cast<TFormLogin &>(d);
            f.EditKod->setText(code);
            f.EditJelszo->setText(password);
            f.BtnOK->click();
            return d.result();
        });
    }
    ScriptedDialogs dialogs;
};

TEST_F(StartupLogin, ABookkeeperBecomesTheCurrentUserWithTheirJournals)
{
    ProgramSettings().CurrentUser = "NAGY"; // as "/user NAGY" on the command line
    Answer("kiss", "titok");
    EXPECT_TRUE(RunStartupLogin(t.db));
    EXPECT_EQ(ProgramSettings().CurrentUser, "KISS");
    EXPECT_EQ(ProgramSettings().UserRights, 1u);
    EXPECT_EQ(ProgramSettings().UserJournals, "K1,B1");
    EXPECT_TRUE(IsJournalAllowed("b1"));
    EXPECT_FALSE(IsJournalAllowed("P1"));
}

TEST_F(StartupLogin, WithoutTheBookkeeperRightTheProgramEnds)
{
    AddOperator("VEZETO", "Vezető Vera", "v", "NNNINN", "MIND");
    Answer("VEZETO", "v");
    dialogs.ok("Ezt a programot csak a könyvelők használhatják!");
    wztest::ThrowOnProgramEnd ends;
    EXPECT_THROW(RunStartupLogin(t.db), wztest::ProgramEnded);
}

TEST_F(StartupLogin, TheCommandLineUserIsNoLogin)
{
    ProgramSettings().CurrentUser = "KISS";
    dialogs.form("FormLogin", QDialog::Rejected);
    wztest::ThrowOnProgramEnd ends;
    EXPECT_THROW(RunStartupLogin(t.db), wztest::ProgramEnded);
    EXPECT_EQ(ProgramSettings().CurrentUser, "");
    EXPECT_EQ(ProgramSettings().UserRights, 0u);
}

TEST_F(StartupLogin, NoLoginWhenTheLoginModeIs125)
{
    ProgramSettings().LoginMode = 125;
    ProgramSettings().CurrentUser = "KISS";
    EXPECT_FALSE(RunStartupLogin(t.db));
    EXPECT_EQ(ProgramSettings().CurrentUser, "KISS");
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

} // namespace
