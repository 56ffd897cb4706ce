// The main window around the current company, against the master database
// of the fixture's server: the company named by a command file, the switch
// refused by its marker file, the company-dependent menus, the tax-number
// refresh and the items that need the administrator right.
#include "core/db/formdb.h"
#include "core/settings/biginifile.h"
#include "core/settings/commandfile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "mainwindow/mainform.h"
#include "mainwindow/schemaupgrade.h"
#include "masterdata/common/askyear.h"
#include "masterdata/companies/companylist.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sqltestdb.h"
#include "tests/support/testserver.h"
#include "vouchers/closing/formhonyitza.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>

namespace {

const char *kDrop = "DROP DATABASE IF EXISTS WZUNO2003; DROP DATABASE IF EXISTS WZUNODAT002; "
                    "DROP DATABASE IF EXISTS WZUNODAT003";

class CompanySwitchTest : public ::testing::Test {
protected:
    wztest::ProgramFolder prg;
    wztest::ScriptedDialogs dialogs;
    std::unique_ptr<wz::TFormDB> dm;

    void SetUp() override
    {
        wztest::adminExec(kDrop);
        wz::TProgramSettings &s = wz::ProgramSettings();
        wztest::UseTestServer(s);
        s.JournalFolder = prg.path() + "TRN";
        s.CurrentYear = "2026";
        s.ProgramVersion = "11.00";
        s.CompanyAlias = "WZUNODAT002";
        dm = std::make_unique<wz::TFormDB>();
        dm->FormCreate();
        wz::CreateMasterTables(dm->DB0);
        wztest::adminExec(
            "INSERT INTO CEGEK VALUES ('002', 'Kettes Kft.', '12345678241', 'DAT002', "
            "'WS1,'), ('003', 'Hármas Bt.', '87654321113', 'DAT003', 'WS2,')",
            "WZUNO2003");
        for (const char *db : {"WZUNODAT002", "WZUNODAT003"}) {
            wztest::adminExec(QString("CREATE DATABASE ") + db);
            wztest::adminExec("CREATE TABLE CEG (EV integer, ADOSZAM char(15))", db);
        }
        wztest::adminExec("INSERT INTO CEG VALUES (2025, '12345678-2-41'), (2026, '12345679-2-41')",
                          "WZUNODAT002");
        dm->DB1.Databasename = "WZUNODAT002";
    }
    void TearDown() override
    {
        wz::cmd.Clear();
        dm.reset();
        wztest::adminExec(kDrop);
    }
    void commandFile(const QByteArray &cmdElement)
    {
        prg.folder.put("cmd.xml",
                       "<?xml version=\"1.0\"?><WZUNO><BIZ>" + cmdElement + "</BIZ></WZUNO>");
        ASSERT_TRUE(wz::cmd.Load(prg.folder.file("cmd.xml")));
    }
};

TEST_F(CompanySwitchTest, TheCommandFileNamesTheCompanyByAliasOrTaxNumber)
{
    wz::TMainForm main(QStringList{});
    commandFile("<CMD WZUNOAB=\"DAT003\"/>");
    main.SwitchCompanyFromCommandFile();
    const wz::TProgramSettings &s = wz::ProgramSettings();
    EXPECT_EQ(s.CompanyAlias, "WZUNODAT003");
    EXPECT_EQ(s.CompanyName, "Hármas Bt.");
    EXPECT_EQ(s.CompanyTaxNumber, "87654321113");
    EXPECT_EQ(main.LabelCeg->text(), "Hármas Bt.");
    EXPECT_TRUE(dm->DB1.Connected());
    EXPECT_EQ(dm->DB1.Databasename, "WZUNODAT003");
    // The workstation's own settings keep the company last chosen in the list.
    EXPECT_FALSE(prg.folder.exists("WS1/WZUNOUSER.INI"));

    commandFile("<CMD ADOSZAM=\"12345678-2-41\"/>");
    main.SwitchCompanyFromCommandFile();
    EXPECT_EQ(s.CompanyAlias, "WZUNODAT002");

    // An element naming no company is left alone.
    commandFile("<CMD wzunoab=\"DAT003\"/>");
    main.SwitchCompanyFromCommandFile();
    EXPECT_EQ(s.CompanyAlias, "WZUNODAT002");
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(CompanySwitchTest, ACompanyThatDoesNotMatchIsAskedForOnceNotAtEveryActivation)
{
    wz::TMainForm main(QStringList{});
    commandFile("<CMD WZUNOAB=\"DAT999\"/>");
    dialogs.ok("Kérem váltson a megfelelő  cég adatbázisára!");
    main.SwitchCompanyFromCommandFile();
    main.SwitchCompanyFromCommandFile();
    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(wz::ProgramSettings().CompanyAlias, "WZUNODAT002");

    wztest::adminExec("INSERT INTO CEGEK VALUES ('004', 'Másik', '12345678999', 'DAT004', '')",
                      "WZUNO2003");
    commandFile("<CMD ADOSZAM=\"12345678\"/>"); // two companies begin with these digits
    dialogs.ok("Kérem váltson a 12345678 adószámú  cég adatbázisára!");
    main.SwitchCompanyFromCommandFile();
    EXPECT_EQ(dialogs.asked().size(), 2);
}

TEST_F(CompanySwitchTest, TheCommandFileSwitchesOnlyToACompanyTheWorkstationMayUse)
{
    wz::ProgramSettings().SharedDb = true;
    wz::ProgramSettings().WorkstationKey = "WS1";
    wz::TMainForm main(QStringList{});
    commandFile("<CMD WZUNOAB=\"DAT003\"/>"); // listed for WS2 only
    dialogs.ok("megfelelő");
    main.SwitchCompanyFromCommandFile();
    EXPECT_EQ(wz::ProgramSettings().CompanyAlias, "WZUNODAT002");
}

TEST_F(CompanySwitchTest, TheMarkerFileForbidsTheSwitchAndMenusFollowTheCompany)
{
    wz::TMainForm main(QStringList{});
    prg.folder.put("WS1/nemvalthatceget.ini", "");
    dialogs.ok("nem válthat céget").ok("nem válthat céget");
    main.Item("Cgek1")->trigger();
    main.Item("TbCegvalasztas")->trigger();
    EXPECT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].lines.first(), "nem válthat céget");

    wz::ProgramSettings().CompanyAlias.clear();
    main.UpdateCompanyMenus();
    for (const char *name : {"MnBizonylat", "MnFeldolgozas", "MnIntezkedes", "Cgfggbelltsok1",
                             "MnSzerviz", "MnModulok", "rfolyamok1"})
        EXPECT_FALSE(main.Item(name)->isEnabled()) << name;
    EXPECT_FALSE(main.ToolBar1->isEnabled());
    EXPECT_TRUE(main.Item("MnBeallitasok")->isEnabled());
    wz::ProgramSettings().CompanyAlias = "WZUNODAT002";
    main.UpdateCompanyMenus();
    EXPECT_TRUE(main.Item("MnSzerviz")->isEnabled());
    EXPECT_TRUE(main.ToolBar1->isEnabled());
    // The reconciliation letters open their form.
    EXPECT_TRUE(main.Item("VELMORApegyeztetlevl1")->isEnabled());
    dialogs.form("FormVelmoraPuEgyLevel1", 0);
    main.Item("VELMORApegyeztetlevl1")->trigger();
    // The DORVA export opens its form.
    EXPECT_TRUE(main.Item("VELMORADORVAadatexport1")->isEnabled());
    dialogs.form("formVelmoraDorva", 0);
    main.Item("VELMORADORVAadatexport1")->trigger();
    EXPECT_TRUE(main.Item("Keresse1")->isEnabled());
    // After a search "Másolása" follows the remembered voucher.
    wz::RememberedVoucher() = {2024, "P1", "0007", "PT"};
    dialogs.form("FormBizKer", 0);
    main.Item("TbKereses")->trigger();
    EXPECT_TRUE(main.Item("MnMasol")->isEnabled());
    wz::RememberedVoucher() = {};
    dialogs.form("FormBizKer", 0);
    main.Item("Keresse1")->trigger();
    EXPECT_FALSE(main.Item("MnMasol")->isEnabled());
    EXPECT_TRUE(main.Item("Bevitele1")->isEnabled());
}

TEST_F(CompanySwitchTest, TheTaxNumberOfTheNewestYearReachesTheListAndTheUserSettings)
{
    wz::TMainForm main(QStringList{});
    main.RefreshCompanyTaxNumber();
    EXPECT_EQ(wz::ProgramSettings().CompanyTaxNumber, "12345679241");
    EXPECT_EQ(wztest::Value(dm->DB0, "SELECT CEGASZ FROM CEGEK WHERE DBNAME='DAT002'"),
              "12345679241");
    const wz::TBigIniFile user(prg.path() + "WS1/WZUNOUSER.INI");
    EXPECT_EQ(user.ReadString("USERINI", "CEGADOSZ", ""), "12345679241");
}

TEST_F(CompanySwitchTest, DestructiveItemsNeedTheAdministratorRight)
{
    wz::TMainForm main(QStringList{});
    const char *const items[] = {"AdatbzisjraInicializls1", "DOSparancssor1", "SQL1",
                                 "Fjlkezel1", "Partnercsere1", "Alaprtelmezsek1",
                                 "Cgvisszatlts1", "Trzsvisszatlts1"};
    for (const char *item : items) {
        EXPECT_TRUE(main.Item(item)->isEnabled()) << item;
        dialogs.ok("Ezt a funkciót csak ADMIN jogosultsággal");
        main.Item(item)->trigger();
    }
    EXPECT_EQ(dialogs.asked().size(), std::size(items));
    EXPECT_EQ(dialogs.asked()[0].caption, "JOGOSULTSÁG ELLENŐRZÉSE!");
    EXPECT_EQ(wz::SqlInteger(dm->DB0,
                             "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE "
                             "UPPER(SCHEMA_NAME)=UPPER(':T')",
                             {{"T", "WZUNO2003"}}),
              1);
}

TEST_F(CompanySwitchTest, TheAttachmentMenuOpensTheListForms)
{
    wz::TMainForm main(QStringList{});
    dialogs.form("frmMelleklExcel", QDialog::Rejected).form("frmHszurMellekl", QDialog::Rejected);
    main.Item("MellkletlistaEXCEL1")->trigger();
    main.Item("Hibaszrs1")->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
    // Without the company's rules file the monthly file does nothing.
    main.Item("HaviadatfeladsCSV1")->trigger();
    EXPECT_EQ(dialogs.asked().size(), 2);
}

TEST_F(CompanySwitchTest, TheImportItemsOpenTheirForms)
{
    wz::TMainForm main(QStringList{});
    dialogs.form("FormSAPimport", QDialog::Rejected).form("frmSzamlazz", QDialog::Rejected);
    EXPECT_TRUE(main.Item("SAPIIadatimport1")->isEnabled());
    main.Item("SAPIIadatimport1")->trigger();
    // Hidden until the company's szamlazz.ini turns up; shown, it opens the import.
    main.Item("Szamlazzimport1")->setVisible(true);
    EXPECT_TRUE(main.Item("Szamlazzimport1")->isEnabled());
    main.Item("Szamlazzimport1")->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(CompanySwitchTest, TheLedgerItemsOpenTheAccumulationAndTheTrialBalance)
{
    wz::TMainForm main(QStringList{});
    int year = 0;
    dialogs
        .form("FormHalmoz",
              [&](QDialog &d) {
                  year = d.findChild<QSpinBox *>("EditEv")->value();
                  return int(QDialog::Rejected);
              })
        .form("FormKivonat", QDialog::Rejected);
    main.Item("Gyjtkhalmozsa1")->trigger();
    main.Item("Fkvnyvikivonat1")->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(year, QDate::currentDate().year());
}

TEST_F(CompanySwitchTest, TheCreditNoteItemOpensItsFormOnTheCompany)
{
    wz::TMainForm main(QStringList{});
    EXPECT_TRUE(main.Item("Jvrsa1")->isEnabled());
    dialogs.form("FormJovair", [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Jóváírás új jóváíró bizonylat felvitelével");
        return 5;
    });
    main.Item("Jvrsa1")->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(CompanySwitchTest, TheOnlineInvoiceImportWarnsFirstThenOpensItsForm)
{
    wz::TMainForm main(QStringList{});
    EXPECT_TRUE(main.Item("NAVOnlineSzmla1")->isEnabled());
    dialogs.ok("Cég mentés").form("frmNAVImport", QDialog::Rejected);
    main.Item("NAVOnlineSzmla1")->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.asked()[0].caption, "FIGYELEM!");
}

TEST_F(CompanySwitchTest, TheMonthItemsAskTheYearAndStoreTheMonthsOfTheCompany)
{
    wztest::adminExec("CREATE TABLE PKOD (KODTIP char(2), KODAZ char(6), KODMEGN char(60))",
                      "WZUNODAT002");
    wz::TMainForm main(QStringList{});
    // Month 4 closed by the first item and opened again by the second.
    for (const auto &[item, caption, stored] :
         {std::tuple{"Hzrs1", "Hónap zárás", "NNNNINNNNNNNNNN"},
          std::tuple{"Hnyits1", "Hónap nyitás", "NNNNNNNNNNNNNNN"}}) {
        EXPECT_TRUE(main.Item(item)->isEnabled()) << item;
        dialogs.form("frmEv", [caption](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), caption);
            static_cast<wz::TfrmEv &>(d).EditEv->setValue(2025);
            return int(QDialog::Accepted);
        });
        dialogs.form("FormHonyitza", [caption](QDialog &d) {
            auto &f = static_cast<wz::TFormHonyitza &>(d);
            EXPECT_EQ(f.windowTitle(), caption);
            f.Months[4]->click();
            f.BtnOK->click();
            return f.result();
        });
        main.Item(item)->trigger();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(wz::SqlValue(dm->DB1, "SELECT KODMEGN FROM PKOD WHERE KODTIP='HO' AND "
                                        "KODAZ='2025'")
                      .value_or("no row"),
                  stored);
    }
}

} // namespace

namespace {

TEST_F(CompanySwitchTest, TheTechnicalItemsOpenBackupRestoreReorganisationAndUsers)
{
    wz::TMainForm main(QStringList{});
    wz::ProgramSettings().UserRights = wz::kAllRights; // the restores need the administrator
    // A restore that is not finished is not followed by the reorganisation.
    dialogs.form("SaveDialog", QDialog::Rejected)
        .form("SaveDialog", QDialog::Rejected)
        .form("OpenDialog", QDialog::Rejected)
        .form("OpenDialog", QDialog::Rejected)
        .form("Tfrmbackup2", QDialog::Rejected)
        .form("FormUjrasz", QDialog::Accepted)
        .form("FormUserek", QDialog::Rejected);
    for (const char *item : {"Cgments1", "TbMentes", "Cgvisszatlts1", "Trzsvisszatlts1",
                             "Cgmentskldse1", "jraszervezs1", "Felhasznlk1"}) {
        // The users' item is hidden, and a hidden action counts as disabled.
        EXPECT_TRUE(main.Item(item)->isEnabled() || !main.Item(item)->isVisible()) << item;
        main.Item(item)->trigger();
    }
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.asked().size(), 7);
    EXPECT_TRUE(wz::TableExists(dm->DB0, "FELHASZN"));
}

} // namespace
