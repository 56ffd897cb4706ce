// The first start against the fixture's server: an empty company list gets
// the sample company WZUNODAT001 from the shipped create scripts and demo
// files, the login is asked, and the main window opens on the sample
// company. These tests use the fixed names of the master database and the
// sample company and so hold the resource lock "master".
#include "core/db/formdb.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/text/textfile.h"
#include "mainwindow/mainform.h"
#include "mainwindow/samplecompany.h"
#include "mainwindow/schemaupgrade.h"
#include "masterdata/companies/companylist.h"
#include "masterdata/companies/formcegek.h"
#include "masterdata/operators/formlogin.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/programend.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sqltestdb.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {

void CopyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

class FirstStartTest : public ::testing::Test {
protected:
    wztest::ProgramFolder prg;
    wztest::ScriptedDialogs dialogs;

    void SetUp() override
    {
        wztest::adminExec("DROP DATABASE IF EXISTS WZUNO2003; DROP DATABASE IF EXISTS WZUNODAT001");
        // The program folder as ./run.sh lays it out: the shipped data beside the program.
        CopyFolder(wztest::sourceDir() + "/shipped", prg.path());
        wz::TProgramSettings &s = wz::ProgramSettings();
        wztest::UseTestServer(s);
        s.JournalFolder = prg.path() + "TRN";
        s.CurrentYear = "2026";
        s.ProgramVersion = "11.00";
    }
    void TearDown() override
    {
        wztest::adminExec("DROP DATABASE IF EXISTS WZUNO2003; DROP DATABASE IF EXISTS WZUNODAT001");
    }

    // The sample company with its row in the company list.
    static void BuildSample(wz::TFormDB &dm)
    {
        TUniSQLTable cegek;
        wz::OpenCompanyList(dm.DB0, cegek);
        wz::TFormDemocreate form;
        wz::BuildSampleCompany(dm.DB0, dm.DB1, cegek, form);
    }
    static int Login(QDialog &d, const QString &code, const QString &password)
    {
        auto &login = static_cast<wz::TFormLogin &>(d);
        login.EditKod->setText(code);
        login.EditJelszo->setText(password);
        login.BtnOKClick();
        return login.result();
    }
};

TEST_F(FirstStartTest, EveryDemoFileFillsItsTableWithoutAComplaint)
{
    wz::TFormDB dm;
    dm.FormCreate();
    BuildSample(dm);
    EXPECT_TRUE(dialogs.asked().isEmpty()); // no CSV reader message

    EXPECT_EQ(dm.DB1.Databasename, "WZUNODAT001");
    dm.DB1.Connect();
    int tables = 0;
    const QStringList sampleTables = wz::SampleTables() << "DOLGOZO";
    for (const QString &table : sampleTables) {
        const QString file = prg.path() + "demo/" + table + ".csv";
        if (!wz::TableExists(dm.DB1, table)) {
            EXPECT_FALSE(QFile::exists(file)) << table.toStdString() << " has no table";
            continue;
        }
        ++tables;
        ASSERT_TRUE(QFile::exists(file)) << table.toStdString() << " has no demo file";
        QStringList lines;
        wz::LoadStringsFromFile(lines, file);
        EXPECT_EQ(wztest::Value(dm.DB1, "SELECT COUNT(*) FROM " + table).toInt(), lines.size())
            << table.toStdString();
    }
    EXPECT_GE(tables, 5);
    // Texts keep their accents through the code page.
    EXPECT_EQ(wztest::Value(dm.DB1, "SELECT GYNEV FROM GYUJTOK WHERE GYAZON='141'"),
              "Termelő gépek, berendezések");
    // Every posting line belongs to a voucher header and posts on an account of the chart.
    EXPECT_EQ(wztest::Value(dm.DB1, "SELECT COUNT(*) FROM BIZTET T LEFT JOIN BIZFEJ F ON "
                                    "F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM WHERE "
                                    "F.TIPUS IS NULL"),
              "0");
    EXPECT_EQ(wztest::Value(dm.DB1, "SELECT COUNT(*) FROM BIZTET T LEFT JOIN GYUJTOK G ON "
                                    "G.EV=T.EV AND (G.GYAZON=T.KONT1 OR G.GYAZON=T.KONT2) WHERE "
                                    "G.GYAZON IS NULL"),
              "0");
    // Every VAT line has the direction of its invoice: payable on an issued
    // one, deductible on a received one (the VAT statement finds no category
    // for a line without it).
    EXPECT_EQ(wztest::Value(dm.DB1, "SELECT COUNT(*) FROM AFA2002 A JOIN BIZFEJ F ON F.EV=A.EV "
                                    "AND F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM WHERE NOT "
                                    "((F.JELLEG='KI' AND A.FL='F') OR (F.JELLEG='BE' AND "
                                    "A.FL='L'))"),
              "0");
    EXPECT_EQ(wztest::Value(dm.DB1, "SELECT COUNT(*) FROM AFA2002"), "2");
    EXPECT_EQ(wztest::Value(dm.DB0, "SELECT CONCAT(SORSZAM, '|', CEGNEV, '|', CEGASZ, '|', DBNAME) "
                                    "FROM CEGEK"),
              "001|Próba könyvelés|0000000|DAT001");
    EXPECT_EQ(wz::ReadCompanyStamp("WZUNODAT001"), "11.00");
    EXPECT_EQ(wz::ProgramSettings().SampleDataCreated, "I");
}

TEST_F(FirstStartTest, EmptyCompanyListCreatesTheSampleAsksTheLoginAndOpensOnIt)
{
    wz::ProgramSettings().LoginMode = 0;
    wz::TFormDB dm;
    dm.FormCreate();
    wz::TMainForm main(QStringList{});
    // The company list opens at once on the new sample company; the user chooses it.
    dialogs.form("FormCegek", [](QDialog &d) {
        auto &list = static_cast<wz::TFormCegek &>(d);
        EXPECT_EQ(list.Cegek.RecordCount(), 1);
        list.SelectCompany();
        return list.result();
    });
    dialogs.form("FormLogin", [](QDialog &d) { return Login(d, "demo", "demo"); });
    main.FormActivate();
    EXPECT_EQ(dialogs.pending(), 0);

    const wz::TProgramSettings &s = wz::ProgramSettings();
    EXPECT_FALSE(main.FirstActivation);
    EXPECT_EQ(s.CompanyAlias, "WZUNODAT001");
    EXPECT_EQ(main.LabelAdatb->text(), "WZUNODAT001");
    EXPECT_EQ(main.LabelCeg->text(), "Próba könyvelés");
    EXPECT_EQ(s.CurrentUser, "DEMO");
    EXPECT_EQ(main.LabelFelhasznalo->text(), "DEMO");
    EXPECT_EQ(s.UserJournals, "MIND");
    EXPECT_TRUE(s.UserRights & wz::kRightAdministrator);
    EXPECT_EQ(s.SampleDataCreated, "I");
    EXPECT_TRUE(
        QString::fromLatin1(prg.folder.get("WZUNO.INI")).contains("PROBAKONYVELES_LETREHOZVA=I"));
    EXPECT_EQ(s.CompanyTaxNumber, "0000000"); // the sample row's, as chosen in the list
    // The company-dependent menus are on, the toolbar too.
    EXPECT_TRUE(main.Item("MnBizonylat")->isEnabled());
    EXPECT_TRUE(main.ToolBar1->isEnabled());
    // The login turned the demo password into a hash.
    EXPECT_NE(wztest::Value(dm.DB1, "SELECT PSW FROM DOLGOZO WHERE DOLGOZO='DEMO'"), "demo");

    // A later activation asks nothing and leaves the company as it is.
    main.FormActivate();
    EXPECT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(main.LabelAdatb->text(), "WZUNODAT001");
}

TEST_F(FirstStartTest, WithoutTheLoginTheOneUserHoldsEveryRight)
{
    ASSERT_EQ(wz::ProgramSettings().LoginMode, 125);
    wz::TFormDB dm;
    dm.FormCreate();
    wz::TMainForm main(QStringList{});
    dialogs.form("FormCegek", [](QDialog &d) {
        static_cast<wz::TFormCegek &>(d).SelectCompany();
        return d.result();
    });
    main.FormActivate();
    EXPECT_EQ(wz::ProgramSettings().UserRights, wz::kAllRights);
    EXPECT_FALSE(main.Item("Dolgozk1")->isEnabled());
    // An item that needs the administrator right runs: its own notice and question come.
    dialogs.ok("EZ A MÜVELET ADATVESZTÉSSEL JÁRHAT!").no("Adatbázisokat megsemmisiteni");
    main.Item("AdatbzisjraInicializls1")->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
    for (const wz::DialogRequest &r : dialogs.asked())
        EXPECT_NE(r.caption, "JOGOSULTSÁG ELLENŐRZÉSE!");
}

TEST_F(FirstStartTest, ABlankCompanyOfTheWorkstationOpensTheCompanyListBeforeTheLogin)
{
    {
        wz::TFormDB dm;
        dm.FormCreate();
        BuildSample(dm);
    }
    const struct {
        int loginMode;
        bool chosen;
    } cases[] = {{125, true}, {0, true}, {125, false}, {0, false}};
    wz::TProgramSettings &s = wz::ProgramSettings();
    for (const auto &c : cases) {
        const std::string name = std::to_string(c.loginMode) + (c.chosen ? " chosen" : " none");
        // DATALIAS= blank in the workstation's WZUNOUSER.INI.
        s.CompanyAlias.clear();
        s.CompanyName.clear();
        s.LoginMode = c.loginMode;
        wz::TFormDB dm;
        dm.FormCreate();
        dm.DB1.Databasename = s.CompanyAlias;
        wz::TMainForm main(QStringList{});
        wztest::RecordProgramEnd end;
        const qsizetype before = dialogs.asked().size();
        if (c.chosen) {
            dialogs.form("FormCegek", [](QDialog &d) {
                static_cast<wz::TFormCegek &>(d).SelectCompany();
                return d.result();
            });
            if (c.loginMode != 125)
                dialogs.form("FormLogin", [](QDialog &d) { return Login(d, "demo", "demo"); });
        } else {
            dialogs.form("FormCegek", 0);
        }
        main.FormActivate();
        EXPECT_EQ(dialogs.pending(), 0) << name;
        // The list, then the login when one is due; no error.
        EXPECT_EQ(dialogs.asked().size() - before, c.chosen && c.loginMode != 125 ? 2 : 1) << name;
        if (c.chosen) {
            EXPECT_EQ(s.CompanyAlias, "WZUNODAT001") << name;
            EXPECT_EQ(main.LabelCeg->text(), "Próba könyvelés") << name;
        }
        // Without a company nobody can log in: the program ends.
        EXPECT_EQ(end.exitCode(),
                  !c.chosen && c.loginMode != 125 ? std::optional<int>(0) : std::nullopt)
            << name;
        if (!end.exitCode()) {
            EXPECT_EQ(main.Item("MnBizonylat")->isEnabled(), c.chosen) << name;
            EXPECT_FALSE(main.FirstActivation) << name;
        }
    }
}

TEST_F(FirstStartTest, ASampleCompanyHoldingBooksIsNeverDroppedWithoutTheQuestionAndTheRight)
{
    wz::TFormDB dm;
    dm.FormCreate();
    // Books kept in a company of that name.
    wztest::adminExec("CREATE DATABASE WZUNODAT001");
    dm.DB1.Databasename = "WZUNODAT001";
    dm.DB1.Connect();
    ASSERT_TRUE(wz::RunSqlScript(dm.DB1, prg.path() + "create/create1.sql"));
    wztest::adminExec("INSERT INTO MUNKASZA (EV, GYAZON, GYNEV) VALUES (2026, 'KEEP', 'x')",
                      "WZUNODAT001");
    dm.DB1.Disconnect();
    wz::ProgramSettings().SampleDataCreated = "N";
    dialogs.form("FormCegek", 0); // the list opens after the decision, left without a choice
    {
        wz::TMainForm main(QStringList{});
        main.FirstActivation = false; // as inside the first activation
        main.CreateSampleCompany();
    }
    EXPECT_EQ(
        wztest::Value(dm.DB0, "SELECT COUNT(*) FROM WZUNODAT001.MUNKASZA WHERE GYAZON='KEEP'"),
        "1");
    EXPECT_EQ(dialogs.asked().size(), 1);

    wz::ProgramSettings().UserRights = wz::kRightAdministrator;
    dialogs.no("A WZUNODAT001 adatbázis kreálása következik").form("FormCegek", 0);
    {
        wz::TMainForm main(QStringList{});
        main.FirstActivation = false; // as inside the first activation
        main.CreateSampleCompany();
    }
    EXPECT_EQ(
        wztest::Value(dm.DB0, "SELECT COUNT(*) FROM WZUNODAT001.MUNKASZA WHERE GYAZON='KEEP'"),
        "1");

    dialogs.yes("Ezt akarja?").form("FormCegek", 0);
    {
        wz::TMainForm main(QStringList{});
        main.FirstActivation = false; // as inside the first activation
        main.CreateSampleCompany();
    }
    EXPECT_EQ(
        wztest::Value(dm.DB0, "SELECT COUNT(*) FROM WZUNODAT001.MUNKASZA WHERE GYAZON='KEEP'"),
        "0");
}

TEST(SampleCompanyDecision, TheRulesOfTheQuestion)
{
    wztest::ScriptedDialogs dialogs;
    // An empty database loses nothing; without one only "I" asks.
    EXPECT_TRUE(wz::SampleCompanyWanted(true, false, "I", false));
    EXPECT_TRUE(wz::SampleCompanyWanted(false, false, "N", false));
    EXPECT_TRUE(wz::SampleCompanyWanted(false, false, "X", false));
    dialogs.no("Ezt akarja?");
    EXPECT_FALSE(wz::SampleCompanyWanted(false, false, "I", false));
    EXPECT_EQ(dialogs.asked().last().caption, "FIGYELEM!");
}

} // namespace
