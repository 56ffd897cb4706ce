// The bonus-contract form as a program of its own: which program file it
// is, the database it works on, and the login it asks for whatever the
// command line said.
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "customerfirm/formvelmorapkieg.h"
#include "customerfirm/supplementprogram.h"
#include "masterdata/operators/formlogin.h"
#include "masterdata/operators/operators.h"
#include "tests/customerfirm/supplementdb.h"
#include "tests/support/programend.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>

using namespace wz;

namespace {

TEST(SupplementProgram, TheProgramFileNamesTheRun)
{
    EXPECT_TRUE(IsSupplementProgramFile("/opt/wzuno/velmorapkieg"));
    EXPECT_TRUE(IsSupplementProgramFile("./VelmoraPkieg.exe"));
    EXPECT_TRUE(IsSupplementProgramFile("C:/WZUNO/VELMORAPKIEG2"));
    EXPECT_FALSE(IsSupplementProgramFile("/opt/wzuno/WZuno2004"));
    EXPECT_FALSE(
        IsSupplementProgramFile("/opt/velmorapkieg/WZuno2004")); // the folder does not count
}

TEST(SupplementProgram, TheDatabaseIsTheOneOfTheSettingsFile)
{
    wztest::SupplementDb company;
    const QString ini = ProgramWideSettingsPath();
    {
        TBigIniFile settings(ini);
        settings.WriteString("ARBEVANAL", "DBDIR", " " + company.scratch.name() + " ");
    }
    TUniSQLDatabase db;
    db.TakeSettingsOf(company.db);
    db.Databasename = "WZUNOTESZT";
    UseSupplementProgramDatabase(db);
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(db.Databasename, company.scratch.name());
    EXPECT_EQ(TBigIniFile(ini).ReadString("ARBEVANAL", "DBDIR", ""), company.scratch.name());

    // Without the key: the default, written back.
    QFile::remove(ini);
    try {
        UseSupplementProgramDatabase(db);
    } catch (const EMessageError &) {
        // No such database on the test server.
    }
    EXPECT_EQ(db.Databasename, kSupplementDefaultDatabase);
    EXPECT_EQ(TBigIniFile(ini).ReadString("ARBEVANAL", "DBDIR", ""), "wzunodat011");
}

// Whoever the command line named, the form asks for the login; an operator
// without the rights 1, 2 and 4 ends the program.
TEST(SupplementProgram, TheFormAloneAsksForTheLogin)
{
    wztest::SupplementDb company;
    company.partner("00000100", "Első Optika Kft");
    QDir().mkpath(ProgramSettings().PrivateDir);
    EnsureOperatorsTable(company.db);
    company.exec("INSERT INTO DOLGOZO (DOLGOZO, MEGN, JOGOK1, JOGOK2, JOGOK3, JOGOK4) VALUES "
                 "('ADMIN2', 'Rendszergazda', 'N', 'N', 'I', 'N')");
    SetOperatorPassword(company.db, "ADMIN2", "titok");
    ProgramSettings().CurrentUser = "ADMIN"; // "/user ADMIN"
    wztest::ScriptedDialogs dialogs;
    dialogs
        .form("FormVelmorapkieg",
              [](QDialog &d) {
                  auto &form = static_cast<TFormVelmorapkieg &>(d);
                  EXPECT_EQ(form.SupplementCallerFilter, "");
                  form.FormActivate();
                  return int(QDialog::Rejected);
              })
        .form("FormLogin",
              [](QDialog &d) {
                  auto &login = static_cast<TFormLogin &>(d);
                  login.EditKod->setText("ADMIN2");
                  login.EditJelszo->setText("titok");
                  login.BtnOKClick();
                  return login.result();
              })
        .ok("Ön nem használhatja ezt a programot.");
    wztest::ThrowOnProgramEnd end;
    EXPECT_THROW(ShowSupplementProgramForm(company.db), wztest::ProgramEnded);
    EXPECT_EQ(ProgramSettings().CurrentUser, "");
}

} // namespace
