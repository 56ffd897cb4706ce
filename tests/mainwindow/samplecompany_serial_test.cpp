// The first start against the fixture's server: an empty company list gets
// the sample company WZUNODAT001 from the shipped create scripts and demo
// files, the login is asked, and the main window opens on the sample
// company. These tests use the fixed names of the master database and the
// sample company and so hold the resource lock "master".
#include "core/db/formdb.h"
#include "core/numbering/vouchernumber.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/text/textfile.h"
#include "listings/checks/checks.h"
#include "listings/ledger/ledgeraccumulation.h"
#include "mainwindow/mainform.h"
#include "mainwindow/samplecompany.h"
#include "mainwindow/schemaupgrade.h"
#include "masterdata/companies/companylist.h"
#include "masterdata/companies/formcegek.h"
#include "masterdata/operators/formlogin.h"
#include "masterdata/settlement/settlement.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/programend.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sqltestdb.h"
#include "tests/support/testserver.h"
#include "vouchers/entry/voucherentrystart.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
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

    // The sample company built on the fixture's server through a fresh data module.
    static void BuildSample(wz::TFormDB &dm)
    {
        dm.FormCreate();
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
    // A cash voucher's VAT is payable on a receipt, deductible on a payment.
    EXPECT_EQ(wztest::Value(dm.DB1, "SELECT COUNT(*) FROM AFA2002 A JOIN BIZFEJ F ON F.EV=A.EV "
                                    "AND F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM WHERE NOT "
                                    "((F.JELLEG='KI' AND A.FL='F') OR (F.JELLEG='BE' AND "
                                    "A.FL='L') OR (F.JELLEG='PT' AND A.FL=IF(EXISTS(SELECT 1 "
                                    "FROM BIZTET T WHERE T.EV=F.EV AND T.TIPUS=F.TIPUS AND "
                                    "T.BIZSZAM=F.BIZSZAM AND T.IRANY='+'), 'F', 'L')))"),
              "0");
    EXPECT_EQ(wztest::Value(dm.DB1, "SELECT COUNT(*) FROM AFA2002"), "7");
    // The list shows the sample company's own tax number.
    EXPECT_EQ(wztest::Value(dm.DB0, "SELECT CONCAT(SORSZAM, '|', CEGNEV, '|', CEGASZ, '|', DBNAME) "
                                    "FROM CEGEK"),
              "001|Próba könyvelés|12345676241|DAT001");
    EXPECT_EQ(wz::ReadCompanyStamp("WZUNODAT001"), "11.00");
    EXPECT_EQ(wz::ProgramSettings().SampleDataCreated, "I");
}

// The sample company made in a working year other than the demo files'
// own: one consistent book of that year, on which every voucher kind, the
// netting and the VAT statement can be tried at once.
TEST_F(FirstStartTest, TheSampleCompanyIsOneConsistentBookOfTheWorkingYear)
{
    wz::TProgramSettings &s = wz::ProgramSettings();
    s.CurrentYear = "2031";
    wz::TFormDB dm;
    BuildSample(dm);
    s.CompanyAlias = "WZUNODAT001";
    s.CompanyName = "Próba könyvelés";
    TUniSQLDatabase &db = dm.DB1;
    db.Connect();
    const int year = 2031;
    auto value = [&db](const QString &sql) { return wztest::Value(db, sql); };

    // Every year, date, voucher number and mask moved to the working year.
    const QStringList tables = wz::SampleTables() << "DOLGOZO";
    for (const QString &table : tables)
        for (const QString &row : wztest::Rows(db, "SELECT * FROM " + table))
            EXPECT_FALSE(row.contains("2026")) << table.toStdString() << ": " << row.toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM BIZFEJ WHERE EV<>2031 OR YEAR(DATUM1)<>2031 OR "
                    "YEAR(DATUM2)<>2031 OR YEAR(DATUM3)<>2031 OR BIZSZAM NOT LIKE '%/2031'"),
              "0");
    EXPECT_EQ(wztest::Column(db, "SELECT DISTINCT SZAMFORMA FROM BIZTIP"),
              QStringList({"NNNNN/2031"}));

    // A fresh workstation proposes the working year and, for every kind, a
    // journal of that kind with its name.
    const wz::VoucherEntryUserSettings fresh(prg.path() + "WS1/none.ini");
    EXPECT_EQ(fresh.Year(s.CurrentYear), "2031");
    for (const QString kind : {"KI", "BE", "PT", "BA", "VE", "NY"}) {
        const QString journal = fresh.LastJournal(kind);
        EXPECT_EQ(value("SELECT CONCAT(JELLEG, '|', NEV<>'') FROM BIZTIP WHERE EV=2031 AND AZON='" +
                        journal + "'"),
                  kind + "|1")
            << journal.toStdString();
    }
    // Every journal is named and proposes the number after its last voucher;
    // the vouchers that carry VAT propose the 27 % of N27.
    for (const QString &j : wztest::Rows(db, "SELECT AZON, JELLEG, NEV, SZAMFORMA, KOVSZAM, "
                                             "AFATIPUS, DEFAFASZ FROM BIZTIP ORDER BY AZON")) {
        const QStringList f = j.split('|');
        SCOPED_TRACE(j.toStdString());
        EXPECT_FALSE(f[2].trimmed().isEmpty());
        const QString last = value("SELECT MAX(BIZSZAM) FROM BIZFEJ WHERE TIPUS='" + f[0] + "'");
        EXPECT_EQ(f[4], wz::IncrementVoucherNumber(last.isEmpty() ? "00000/2031" : last, f[3]));
        if (QStringList{"KI", "BE", "PT", "VE"}.contains(f[1])) {
            EXPECT_EQ(f[5] + "|" + f[6], "N27|27");
        }
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM BIZTIP WHERE JELLEG='KO'"), "1");
    // The bank journal's default lines: its bank account receives and pays.
    EXPECT_EQ(wztest::Rows(db, "SELECT TULAJ, SORSZAM, TARTOZIK, KOVETEL FROM GAZDES WHERE "
                               "AZON='_Tétel' AND TULAJ='F1+' ORDER BY SORSZAM"),
              QStringList({"F1+|1|384|", "F1+|2||384"}));
    EXPECT_EQ(value("SELECT JELLEG FROM GYUJTOK WHERE GYAZON='384'"), "B");

    // Payment codes are codes of the shipped list; cash vouchers carry its cash code.
    QStringList paymentModes;
    wz::LoadStringsFromFile(paymentModes, prg.path() + "Fizmod.ini");
    QMap<QString, QString> modes;
    for (const QString &line : paymentModes)
        modes[line.left(2)] = line.mid(3).trimmed();
    EXPECT_EQ(modes.value("03"), "Készpénz");
    for (const QString &code :
         wztest::Column(db, "SELECT DISTINCT ADATOK FROM BIZFEJ UNION SELECT FIZMOD FROM PARTNER"))
        EXPECT_TRUE(modes.contains(code)) << code.toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM BIZFEJ WHERE JELLEG='PT' AND ADATOK<>'03'"), "0");

    // Net and gross of every invoice and cash voucher as its VAT lines give them.
    EXPECT_EQ(value("SELECT COUNT(*) FROM BIZFEJ F JOIN (SELECT EV, NAPLO, BIZSZAM, "
                    "SUM(NETTODEV) N, SUM(BRUTTODEV) B FROM AFA2002 GROUP BY EV, NAPLO, BIZSZAM) A "
                    "ON A.EV=F.EV AND A.NAPLO=F.TIPUS AND A.BIZSZAM=F.BIZSZAM WHERE "
                    "ABS(F.DEV1-A.N)>0.005 OR ABS(F.DEV2-A.B)>0.005 OR ABS(F.FT1-A.N)>0.005 OR "
                    "ABS(F.FT2-A.B)>0.005"),
              "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM BIZFEJ WHERE JELLEG IN ('KI', 'BE') AND DEV2<=DEV1"),
              "0");

    // Payable and paid amounts are those the settlement works out.
    const QString settled = "SELECT TIPUS, BIZSZAM, FT3, FT4, DEV3, DEV4 FROM BIZFEJ ORDER BY "
                            "TIPUS, BIZSZAM";
    const QStringList before = wztest::Rows(db, settled);
    for (const QString &v : wztest::Rows(db, "SELECT TIPUS, BIZSZAM FROM BIZFEJ WHERE JELLEG IN "
                                             "('KI', 'BE', 'PT', 'NY')")) {
        const QStringList key = v.split('|');
        wz::UpdateInvoiceSettlement(db, year, key[0], key[1], false);
    }
    EXPECT_EQ(wztest::Rows(db, settled), before);

    // A partner with open items both ways, so that the netting has something to net.
    const QString open = "SELECT T.PAZON FROM BIZFEJ F JOIN BIZTET T ON T.EV=F.EV AND "
                         "T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM WHERE F.DEV3-F.DEV4>0.005 AND "
                         "F.JELLEG=";
    EXPECT_EQ(value("SELECT COUNT(DISTINCT PAZON) FROM (" + open + "'KI') R WHERE PAZON IN (" +
                    open + "'BE')"),
              "1");

    // The integrity checks find nothing to report.
    const wz::CheckTarget target = wz::CurrentCheckTarget();
    const struct {
        const char *check;
        std::function<wz::CheckOutcome()> run;
    } checks[] = {
        {"1", [&] { return wz::RunCheck1(db, target, year); }},
        {"3", [&] { return wz::RunCheck3(db, target, year); }},
        {"4", [&] { return wz::RunCheck4(db, target, year, false); }},
        {"6", [&] { return wz::RunCheck6(db, target, year, "F1"); }},
        {"7", [&] { return wz::RunCheck7(db, target, year, "F1"); }},
        {"8", [&] { return wz::RunCheck8(db, target, year); }},
        {"9", [&] { return wz::RunCheck9(db, target, year, true); }},
        {"10", [&] { return wz::RunCheck10(db, target, year, false); }},
        {"11", [&] { return wz::RunCheck11(db, target, year); }},
        {"13", [&] { return wz::RunCheck13(db, target, year, "", wz::Check13Repair::None); }},
        {"15", [&] { return wz::RunCheck15(db, target, year); }},
        {"16", [&] { return wz::RunCheck16(db, target, year); }},
        {"17", [&] { return wz::RunCheck17(db, target, year); }},
        {"21", [&] { return wz::RunCheck21(db, target, year, false); }},
    };
    for (const auto &c : checks)
        EXPECT_EQ(c.run().faults, 0) << "check " << c.check;
    for (const QString &journal : wztest::Column(db, "SELECT DISTINCT TIPUS FROM BIZFEJ"))
        EXPECT_EQ(wz::RunCheck5(db, target, year, journal).faults, 0) << journal.toStdString();

    // The ledger: its accumulation finds nothing to repair, and debits equal credits.
    const QString lines = "SELECT * FROM BIZTET ORDER BY TIPUS, BIZSZAM, SORSZAM";
    const QStringList linesBefore = wztest::Rows(db, lines);
    wz::LedgerAccumulationRequest request;
    request.year = year;
    request.workstationKey = "WS1";
    wz::AccumulateLedger(db, request);
    EXPECT_EQ(wztest::Rows(db, lines), linesBefore);
    QStringList debit, credit;
    for (int m = 0; m < 16; ++m) {
        debit << QString("TARTOZIK_%1").arg(m);
        credit << QString("KOVETEL_%1").arg(m);
    }
    EXPECT_EQ(value("SELECT SUM(" + debit.join('+') + ") FROM GYUJTOK WHERE TIPUS<>'LC'"),
              value("SELECT SUM(" + credit.join('+') + ") FROM GYUJTOK WHERE TIPUS<>'LC'"));
    EXPECT_NE(value("SELECT SUM(" + debit.join('+') + ") FROM GYUJTOK WHERE TIPUS<>'LC'"), "0.00");
}

// The year of the demo files is moved wherever it stands as a year, and
// nowhere else.
TEST(SampleCompanyYear, TheDemoYearMovesOnlyWhereItIsAYear)
{
    EXPECT_EQ(wz::DemoDataForYear("2026;\"00001/2026\";2026.01.15;\"20260115\";\"K-2026-1\";"
                                  "12026;2026.5000;",
                                  2031),
              QByteArray("2031;\"00001/2031\";2031.01.15;\"20310115\";\"K-2031-1\";12026;"
                         "2031.5000;"));
    // So no number in the files may begin with the demo year unless it is
    // one: a year, a date (yyyy.mm.dd, yyyymmdd) or a year in a text.
    const QRegularExpression field("(\"[^\"]*\"|[^;]*);");
    const QRegularExpression allowed("^(2026|2026\\.\\d\\d\\.\\d\\d|\"2026\\d{4}\"|\"([^\"]*[^0-"
                                     "9\"])?2026([^0-9\"][^\"]*)?\")$");
    QDirIterator files(wztest::sourceDir() + "/shipped/demo", {"*.csv"}, QDir::Files);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray &line : f.readAll().split('\n'))
            for (auto m = field.globalMatch(QString::fromLatin1(line)); m.hasNext();) {
                const QString value = m.next().captured(1);
                if (QRegularExpression("(?<![0-9])2026").match(value).hasMatch()) {
                    EXPECT_TRUE(allowed.match(value).hasMatch())
                        << f.fileName().toStdString() << ": " << value.toStdString();
                }
            }
    }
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
    EXPECT_EQ(s.CompanyTaxNumber, "12345676241"); // the sample row's, as chosen in the list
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
