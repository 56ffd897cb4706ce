// New companies through the company list with the real names: the master
// database WZUNO2003 and the company databases WZUNODAT001... These tests
// hold the resource lock "master" (cmake/WzSubsystem.cmake).
#include "core/db/formdb.h"
#include "core/settings/biginifile.h"
#include "masterdata/common/askyear.h"
#include "masterdata/companies/companylist.h"
#include "masterdata/companies/formcegadat.h"
#include "masterdata/companies/formcegek.h"
#include "masterdata/operators/formlogin.h"
#include "masterdata/operators/operatorpassword.h"
#include "masterdata/operators/operators.h"
#include "masterdata/services/masterdataservices.h"
#include "tests/masterdata/operators/operatorsfixture.h"
#include "tests/support/companydb.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/programend.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

const char *const kDrop = "DROP DATABASE IF EXISTS WZUNO2003; DROP DATABASE IF EXISTS WZUNODAT001;"
                          " DROP DATABASE IF EXISTS WZUNODAT002; DROP DATABASE IF EXISTS "
                          "WZUNODAT003";

class NewCompanyTest : public ::testing::Test, protected wztest::CompanyFolder {
protected:
    wztest::ScriptedDialogs dialogs;
    std::optional<wz::TFormDB> dm;

    void SetUp() override
    {
        wztest::adminExec(kDrop);
        for (const char *file : {"create/create1.sql", "create/creatind1.sql", "csv/gyujtok.csv",
                                 "csv/biztip.csv", "csv/gazdes.csv"}) {
            QFile shipped(wztest::sourceDir() + "/shipped/" + file);
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << file;
            folder.put(file, shipped.readAll());
        }
        dm.emplace();
        dm->FormCreate();
    }
    void TearDown() override
    {
        dm.reset();
        wztest::adminExec(kDrop);
    }

    static int count(const QString &database, const QString &table)
    {
        return wztest::ServerValue(database, "SELECT COUNT(*) FROM " + table).toInt();
    }
    QString cegek(const QString &sorszam)
    {
        return wztest::Value(dm->DB0, "SELECT CONCAT_WS('|', SORSZAM, CEGNEV, CEGASZ, DBNAME) "
                                      "FROM CEGEK WHERE SORSZAM='" +
                                          sorszam + "'");
    }
    // Insert, the name and tax number typed, F9.
    static void typeNewCompany(wz::TFormCegek &form, const QString &name, const QString &tax)
    {
        QTest::keyClick(form.Grid, Qt::Key_Insert);
        form.EditCEGNEV->insert(name);
        form.EditCEGASZ->insert(tax);
        QTest::keyClick(form.EditCEGNEV, Qt::Key_F9);
    }
};

TEST_F(NewCompanyTest, ASecondCompanyGetsItsDatabaseWithDefaultsAndChoosingItIsRemembered)
{
    wz::CreateMasterTables(dm->DB0);
    wztest::adminExec("INSERT INTO CEGEK VALUES ('001', 'Első Kft.', '11111111241', 'DAT001', '')",
                      "WZUNO2003");
    dialogs.form("FormCegek", [&](QDialog &d) {
        auto &form = static_cast<wz::TFormCegek &>(d);
        form.show();
        QTest::keyClick(form.Grid, Qt::Key_Insert);
        EXPECT_EQ(form.EditSORSZAM->text(), "002");
        EXPECT_EQ(form.EditDBNAME->text(), "DAT002");
        EXPECT_EQ(form.Mode(), wz::TFormCegek::EditMode::New);
        form.EditCEGNEV->insert("Második Kft.");
        form.EditCEGASZ->insert("22222222242");
        // The chart copy offers company 001: the default chart is asked for.
        dialogs.form("frmTukorAtv", QDialog::Rejected);
        dialogs.ok("Új adatbázis létrehozva");
        QTest::keyClick(form.EditCEGNEV, Qt::Key_F9);
        EXPECT_EQ(form.Mode(), wz::TFormCegek::EditMode::None);
        EXPECT_FALSE(form.PanelWait->isVisible());
        EXPECT_EQ(form.Cegek.FieldByName("DBNAME").AsString(), "DAT002");
        QTest::keyClick(form.Grid, Qt::Key_Return);
        return form.result();
    });
    wz::ChooseCompany();
    ASSERT_EQ(dialogs.pending(), 0);

    EXPECT_EQ(cegek("002"), "002|Második Kft.|22222222242|DAT002");
    EXPECT_EQ(count("WZUNODAT002", "GYUJTOK"), 59);
    EXPECT_EQ(count("WZUNODAT002", "BIZTIP"), 5);
    EXPECT_EQ(count("WZUNODAT002", "GAZDES"), 23);
    EXPECT_EQ(count("WZUNODAT002", "CEG"), 0);
    EXPECT_EQ(count("WZUNODAT002", "GYUJTOK WHERE TIPUS='LC' AND GYAZON='38'"), 1);
    EXPECT_EQ(count("WZUNODAT002", "BIZTIP FORCE INDEX (BIZTIPI1) WHERE AZON='KI' AND "
                                   "SZAMFORMA='KI/NNNNN'"),
              1);
    EXPECT_EQ(count("WZUNODAT002", "GAZDES WHERE TULAJ='BERLET' AND AZON='_Tétel'"), 2);

    const wz::TProgramSettings &s = wz::ProgramSettings();
    EXPECT_EQ(s.CompanyAlias, "WZUNODAT002");
    EXPECT_EQ(s.CompanyName, "Második Kft.");
    EXPECT_EQ(dm->DB1.Databasename, "WZUNODAT002");
    const wz::TBigIniFile ini(wz::UserSettingsPath());
    EXPECT_EQ(ini.ReadString("USERINI", "DATALIAS", ""), "WZUNODAT002");
    EXPECT_EQ(ini.ReadString("USERINI", "CEGNEV", ""), "Második Kft.");
    EXPECT_EQ(ini.ReadString("USERINI", "CEGADOSZ", ""), "22222222242");
    EXPECT_EQ(ini.ReadString("USERINI", "CEGCSAKHUF", ""), "0");
}

TEST_F(NewCompanyTest, TheFirstCompanyOfAnEmptyServerMakesTheMasterTablesAndNeedsNoCopy)
{
    wz::TFormCegek form(*dm);
    form.OpenList();
    form.show();
    EXPECT_TRUE(form.Cegek.Active());
    wz::ProgramSettings().CompanyHufOnly = true; // the company before was forint-only
    dialogs.ok("Új adatbázis létrehozva");
    typeNewCompany(form, "Első Kft.", "11111111241");
    EXPECT_EQ(cegek("001"), "001|Első Kft.|11111111241|DAT001");
    EXPECT_EQ(count("WZUNODAT001", "GYUJTOK"), 59);
    EXPECT_EQ(wz::ProgramSettings().CompanyAlias, "WZUNODAT001"); // current at once
    EXPECT_TRUE(dm->DB1.Connected());
    // The new company does not inherit the forint-only mark.
    EXPECT_FALSE(wz::ProgramSettings().CompanyHufOnly);
    const wz::TBigIniFile ini(wz::UserSettingsPath());
    EXPECT_EQ(ini.ReadString("USERINI", "DATALIAS", ""), "WZUNODAT001");
    EXPECT_EQ(ini.ReadString("USERINI", "CEGCSAKHUF", ""), "0");
}

TEST_F(NewCompanyTest, AFailingStepIsNamedAndTheSavedRowStays)
{
    wz::TFormCegek form(*dm);
    form.OpenList();
    form.show();
    QFile::remove(folder.file("create/create1.sql"));
    dialogs.ok("Új adatbázis nem lett létrehozva ");
    typeNewCompany(form, "Első Kft.", "11111111241");
    EXPECT_EQ(dialogs.asked().last().lines.value(1), "Hiba:CREATE TABLE ");
    EXPECT_EQ(form.Mode(), wz::TFormCegek::EditMode::None);
    EXPECT_FALSE(form.PanelWait->isVisible());
    EXPECT_EQ(cegek("001"), "001|Első Kft.|11111111241|DAT001");
    EXPECT_EQ(wztest::DatabasesLike("WZUNODAT001").size(), 1);
}

// The operator who creates a company is its first operator, so the next
// start's login lets them in; and the login offers the company list, so a
// company that knows nobody is left for another one.
TEST_F(NewCompanyTest, TheCreatorLogsInToTheNewCompanyAndTheLoginOffersTheList)
{
    wz::CreateMasterTables(dm->DB0);
    wztest::adminExec("INSERT INTO CEGEK VALUES ('001', 'Első Kft.', '11111111241', 'DAT001', '')",
                      "WZUNO2003");
    wztest::adminExec("CREATE DATABASE WZUNODAT001");
    dm->DB1.Databasename = "WZUNODAT001";
    dm->DB1.Connect();
    wz::PrepareOperatorsForLogin(dm->DB1); // as the start-up's login does
    wztest::adminExec("INSERT INTO DOLGOZO (DOLGOZO, MEGN, PSW, JOGOK1, JOGOK2, JOGOK3, JOGOK4, "
                      "JOGOK5, JOGOK6, NAPLOJOGOK) VALUES ('KISS', 'Kiss Anna', '" +
                          wz::HashOperatorPassword("titok", wztest::kFixtureHashIterations) +
                          "', 'I', 'N', 'N', 'I', 'N', 'N', 'K1,B1')",
                      "WZUNODAT001");
    wz::TProgramSettings &s = wz::ProgramSettings();
    s.LoginMode = 1;
    s.CurrentUser = "KISS";
    s.CompanyAlias = "WZUNODAT001";
    QDir().mkpath(s.PrivateDir);

    {
        wz::TFormCegek form(*dm);
        form.OpenList();
        form.show();
        dialogs.form("frmTukorAtv", QDialog::Rejected).ok("Új adatbázis létrehozva");
        typeNewCompany(form, "Második Kft.", "22222222242");
    }
    ASSERT_EQ(dm->DB1.Databasename, "WZUNODAT002");
    const auto creator = wz::CheckOperatorLogin(dm->DB1, "KISS", "titok", "");
    ASSERT_TRUE(creator);
    EXPECT_EQ(creator->rights, QStringList({"I", "N", "N", "I", "N", "N"}));
    EXPECT_EQ(wz::LoadJournalRights(dm->DB1, "KISS"), "K1,B1");
    EXPECT_EQ(wz::OperatorCount(dm->DB1), 1);

    // A company without operators: the login refuses, the list leads away.
    wztest::adminExec("INSERT INTO CEGEK VALUES ('003', 'Harmadik Kft.', '33333333243', "
                      "'DAT003', '')",
                      "WZUNO2003");
    wztest::adminExec("CREATE DATABASE WZUNODAT003");
    dm->DB1.Disconnect();
    dm->DB1.Databasename = "WZUNODAT003";
    s.CompanyAlias = "WZUNODAT003";
    dm->DB1.Connect();
    wz::PrepareOperatorsForLogin(dm->DB1);
    wz::InstallMasterDataServices(); // as the programs do: the login reaches the list
    wz::TFormLogin login(dm->DB1);
    login.show();
    login.EditKod->setText("KISS");
    login.EditJelszo->setText("titok");
    dialogs.ok("Hibás kód vagy jelszó");
    login.BtnOK->click();
    EXPECT_NE(login.result(), QDialog::Accepted);
    dialogs.form("FormCegek", [](QDialog &d) {
        auto &list = static_cast<wz::TFormCegek &>(d);
        EXPECT_FALSE(list.BtnFelvitel->isEnabled()); // nobody is logged in yet
        list.QuickSearch("E");
        list.SelectCompany();
        return list.result();
    });
    QTest::mouseClick(login.BtnCegek, Qt::LeftButton);
    EXPECT_EQ(dm->DB1.Databasename, "WZUNODAT001");
    EXPECT_EQ(login.EditJelszo->text(), "");
    login.EditJelszo->setText("titok");
    login.BtnOK->click();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(s.CompanyAlias, "WZUNODAT001");
    EXPECT_EQ(wz::TBigIniFile(wz::UserSettingsPath()).ReadString("USERINI", "DATALIAS", ""),
              "WZUNODAT001");
}

TEST_F(NewCompanyTest, ADatabaseTheServerRefusesIsMadeByOtherMeansOrEndsTheProgram)
{
    wz::TFormCegek form(*dm);
    form.OpenList();
    form.show();
    // Already there: the server refuses to create it.
    wztest::adminExec("CREATE DATABASE WZUNODAT001");
    dialogs.yes("CREATE DATABASESE WZUNODAT001 nem sikerült.").ok("Új adatbázis létrehozva");
    typeNewCompany(form, "Első Kft.", "11111111241");
    const wz::DialogRequest &q = dialogs.asked()[0];
    EXPECT_EQ(q.lines, QStringList({"Hozza létre a(z) \"WZUNODAT001\" adatbázist más eszközzel!",
                                    "Ha az adatbázist létrehozta kattintson az \"IGen\" gombra",
                                    "egyébként a \"Nem\" gombra"}));
    EXPECT_EQ(count("WZUNODAT001", "BIZTIP"), 5);

    wztest::adminExec("CREATE DATABASE WZUNODAT002");
    wztest::ThrowOnProgramEnd ends;
    form.CreateCompany();
    form.EditCEGNEV->insert("Második Kft.");
    dialogs.no("CREATE DATABASESE WZUNODAT002 nem sikerült.");
    EXPECT_THROW(form.ConfirmEdit(), wztest::ProgramEnded);
    EXPECT_EQ(count("WZUNODAT002", "information_schema.TABLES WHERE TABLE_SCHEMA='WZUNODAT002'"),
              0);
}

} // namespace

namespace {

TEST_F(NewCompanyTest, CompanyDataAsksTheYearFirst)
{
    wztest::adminExec("CREATE DATABASE WZUNODAT003");
    dm->DB1.Databasename = "WZUNODAT003";
    dm->DB1.Connect();
    ASSERT_TRUE(wz::RunSqlScript(dm->DB1, folder.file("create/create1.sql")));
    dm->DB1.Disconnect();

    dialogs.form("frmEv", int(QDialog::Rejected));
    wz::ShowCompanyData();
    EXPECT_EQ(dialogs.asked().size(), 1);

    dialogs.form("frmEv", [](QDialog &d) {
        static_cast<wz::TfrmEv &>(d).EditEv->setValue(2025);
        return int(QDialog::Accepted);
    });
    dialogs.form("FormCegadat", [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Cég adatok 2025");
        return int(QDialog::Rejected);
    });
    wz::ShowCompanyData();
    EXPECT_EQ(dialogs.asked().size(), 3);
    EXPECT_EQ(dialogs.asked()[0].caption, "Cég adatok");
    EXPECT_TRUE(dm->DB1.Connected()); // connected when needed
}

} // namespace
