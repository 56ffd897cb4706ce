// The company schema upgrade against the fixture's server: the level steps
// of an old company, the repairs of every run, and that a second run changes
// nothing.
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "mainwindow/schemaupgrade.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

namespace {

// Every table's layout and rows, to compare two states of a database.
QString Snapshot(TUniSQLDatabase &db)
{
    QString text;
    QStringList tables = db.TableNames();
    tables.sort();
    for (const QString &t : tables) {
        for (const QString &column :
             wztest::Rows(db,
                          "SELECT COLUMN_NAME, CAST(COLUMN_TYPE AS CHAR(100)), IS_NULLABLE, "
                          "CAST(COLUMN_DEFAULT AS CHAR(100)) FROM information_schema.COLUMNS WHERE "
                          "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='" +
                              t + "' ORDER BY ORDINAL_POSITION",
                          ' '))
            text += column + "\n";
        QStringList rows = wztest::Rows(db, "SELECT * FROM `" + t + "`");
        rows.sort();
        text += t + ":\n" + rows.join('\n') + "\n";
    }
    return text;
}

class SchemaUpgradeTest : public ::testing::Test {
protected:
    wztest::ProgramFolder prg;
    wztest::ScriptedDialogs dialogs;
    SqlTestDb company;
    SqlTestDb master;

    void SetUp() override
    {
        wz::TProgramSettings &s = wz::ProgramSettings();
        s.CompanyAlias = "WZUNODAT007";
        s.CompanyTaxNumber = "12345678211";
        s.CurrentYear = "2024";
        s.ProgramVersion = "11.00";
        master.exec("CREATE TABLE CEGEK (SORSZAM char(4), CEGNEV char(40), CEGASZ char(11), "
                    "DBNAME char(40), TARTALEK char(20))");
        master.exec("INSERT INTO CEGEK VALUES ('007', 'Teszt Kft.', '12345678211', 'DAT007', "
                    "'WS2,WS1,')");
    }

    // An old company: the layouts before the level steps, a few rows each.
    void oldCompany()
    {
        company.exec("CREATE TABLE PARTNER (PAZON char(8), PNEV1 char(40), NEMKOLTS char(1), "
                     "MEGJ char(40))");
        company.exec("INSERT INTO PARTNER VALUES ('00000100', 'Alfa Kft.', 'N', 'megj')");
        company.exec("CREATE TABLE BIZTET (TIPUS char(2), EV integer, BIZSZAM char(10), "
                     "SORSZAM integer, JELLEG char(2), DEV numeric(14,2), OSSZEGDEV "
                     "numeric(14,2))");
        company.exec(
            "INSERT INTO BIZTET VALUES ('B1', 2023, '000001', 1, 'BA', 10, 20), "
            "('V1', 2023, '000001', 1, 'VE', 3, 4), ('K1', 2023, '000001', 1, 'KI', 5, 6)");
        company.exec("CREATE TABLE BIZTIP (EV integer, AZON char(2))");
        company.exec("INSERT INTO BIZTIP VALUES (2023, 'B1')");
        company.exec("CREATE TABLE CEG (EV integer, ADOSZAM char(13), CEGNEV1 char(40))");
        company.exec("INSERT INTO CEG VALUES (2022, '12345678-2-11', 'Régi'), "
                     "(2023, '12345678-2-11', 'Teszt Kft.')");
        company.exec("CREATE TABLE BIZFEJ (EV integer, TIPUS char(2), BIZSZAM char(10), "
                     "FT1 numeric(14,2), DEV1 numeric(14,2), EBIZSZAM char(20))");
        company.exec("INSERT INTO BIZFEJ VALUES (2023, 'E1', '000001', 3950, 10, 'X-1')");
        company.exec("CREATE TABLE AFA2002 (EV integer, NAPLO char(2), BIZSZAM char(10), "
                     "PENZNEM char(3), NETTOFT numeric(14,2), NETTODEV numeric(14,2), BRUTTOFT "
                     "numeric(14,2), BRUTTODEV numeric(14,2), AFAFT numeric(14,2), AFADEV "
                     "numeric(14,2), EBIZSZAM char(20), TENYLKIMUT char(1))");
        company.exec("INSERT INTO AFA2002 VALUES (2023, 'K1', '000001', 'HUF', 0, 100, 0, 127, "
                     "0, 27, '', 'I'), (2023, 'E1', '000001', 'EUR', 0, 10, 0, 12.7, 0, 2.7, '', "
                     "'I')");
        company.exec("CREATE TABLE MELLEKL (TOL char(20), IG char(20))");
        company.exec("INSERT INTO MELLEKL VALUES ('100', '199')");
        prg.folder.put("sema/WZUNODAT007/mellekl.ini", "[X]\r\n");
    }

    void setStamp(const QString &stamp)
    {
        prg.folder.put("sema/WZUNODAT007/verzio.ini",
                       ("[VERZIO]\r\nVER=" + stamp + "\r\n").toLatin1());
    }
    QString stamp() { return wz::ReadCompanyStamp("WZUNODAT007"); }
    wz::SchemaUpgradeResult upgrade()
    {
        return wz::UpgradeCompanySchema(master.db, company.db, wz::ProgramSettings());
    }
    QString bankLine()
    {
        return wztest::Value(company.db,
                             "SELECT CONCAT(DEV, '/', OSSZEGDEV) FROM BIZTET WHERE JELLEG='BA'");
    }
};

TEST(SchemaStamp, NormalisedAndComparedAsText)
{
    struct Case {
        QString stamp, normal;
    } cases[] = {{"3.00", "03.00"},
                 {"", "0"},
                 {"9", "09"},
                 {"10.07", "10.07"},
                 {"12.34.56789xyz", "12.34.5678"}};
    for (const Case &c : cases)
        EXPECT_EQ(wz::NormalizeVersionStamp(c.stamp), c.normal) << c.stamp.toStdString();
    EXPECT_TRUE(wz::StampOlderThan("9.10", "10.07"));
    EXPECT_FALSE(wz::StampOlderThan("9.10", "09.10"));
    EXPECT_TRUE(wz::StampOlderThan("", "01.08"));
    EXPECT_FALSE(wz::StampOlderThan("10.07", "10.07"));
}

TEST_F(SchemaUpgradeTest, AnOldCompanyIsBroughtToTheCurrentStampAndASecondRunChangesNothing)
{
    oldCompany();
    setStamp("1.00");
    ASSERT_EQ(upgrade(), wz::SchemaUpgradeResult::Done);
    EXPECT_EQ(stamp(), "11.00");

    EXPECT_TRUE(wz::ColumnExists(company.db, "PARTNER", "EUADOSZAM"));
    EXPECT_FALSE(wz::ColumnExists(company.db, "PARTNER", "NEMKOLTS"));
    EXPECT_EQ(wztest::Value(company.db,
                            "SELECT CONCAT(EUADOSZAM, '|', penzforgafa, '|', adotipus, '|', "
                            "MEGJ) FROM PARTNER"),
              "|N||megj");
    EXPECT_EQ(
        wztest::Value(company.db,
                      "SELECT CAST(COLUMN_TYPE AS CHAR(60)) FROM information_schema.COLUMNS WHERE "
                      "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='partner' AND "
                      "COLUMN_NAME='MEGJ'"),
        "char(80)");
    // 02.12: bank and general-journal lines swapped, the invoice line not.
    EXPECT_EQ(bankLine(), "20.00/10.00");
    EXPECT_EQ(wztest::Value(company.db,
                            "SELECT CONCAT(DEV, '/', OSSZEGDEV) FROM BIZTET WHERE JELLEG='VE'"),
              "4.00/3.00");
    EXPECT_EQ(wztest::Value(company.db,
                            "SELECT CONCAT(DEV, '/', OSSZEGDEV) FROM BIZTET WHERE JELLEG='KI'"),
              "5.00/6.00");
    EXPECT_EQ(wztest::Value(company.db, "SELECT CONCAT(FORINTOSITAS, '/', AFADATUM) FROM BIZTIP"),
              "0/0");
    // The working year's company row is a copy of the newest one.
    EXPECT_EQ(wztest::Value(company.db, "SELECT CEGNEV1 FROM CEG WHERE EV=2024"), "Teszt Kft.");
    EXPECT_EQ(wztest::Value(company.db, "SELECT COUNT(*) FROM CEG"), "3");
    EXPECT_TRUE(wz::TableExists(company.db, "MSZFKSZ"));
    EXPECT_TRUE(wz::TableExists(company.db, "PKOD")); // the month lock
    EXPECT_EQ(wztest::Value(company.db, "SELECT CONCAT(STOL, '-', SIG) FROM MELLEKL"), "100-199");
    EXPECT_FALSE(wz::ColumnExists(company.db, "MELLEKL", "TOL"));
    // 10.07: forint amounts from the currency amounts.
    EXPECT_EQ(wztest::Value(company.db,
                            "SELECT CONCAT(NETTOFT, '/', BRUTTOFT, '/', AFAFT) FROM AFA2002 "
                            "WHERE PENZNEM='HUF'"),
              "100.00/127.00/27.00");
    EXPECT_EQ(wztest::Value(company.db,
                            "SELECT CONCAT(NETTOFT, '/', BRUTTOFT, '/', AFAFT) FROM AFA2002 "
                            "WHERE PENZNEM='EUR'"),
              "3950.00/5017.00/1067.00");
    EXPECT_EQ(
        wztest::Value(company.db,
                      "SELECT CAST(COLUMN_TYPE AS CHAR(60)) FROM information_schema.COLUMNS WHERE "
                      "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='afa2002' AND "
                      "COLUMN_NAME='EBIZSZAM'"),
        "char(60)");
    EXPECT_TRUE(wz::TableExists(company.db, "afa2013"));
    EXPECT_EQ(wztest::Value(company.db, "SELECT COUNT(*) FROM afa2013"), "0");
    EXPECT_EQ(
        wztest::Value(company.db, "SELECT CONCAT(COUNT(*), TECUSR, TECVAT) FROM CEG WHERE EV=2023"),
        "1");

    const QString once = Snapshot(company.db);
    ASSERT_EQ(upgrade(), wz::SchemaUpgradeResult::Done);
    EXPECT_EQ(Snapshot(company.db), once);
    EXPECT_EQ(stamp(), "11.00");
}

TEST_F(SchemaUpgradeTest, AWorkingYearThatCannotBeRightMakesNoCompanyRow)
{
    oldCompany();
    setStamp("11.00");
    for (const char *year : {"abcd", "0", "", "1989", "2101", "02024"}) {
        wz::ProgramSettings().CurrentYear = year;
        dialogs.ok(QStringLiteral("Hibás könyvelési év: ") + year);
        ASSERT_EQ(upgrade(), wz::SchemaUpgradeResult::Done) << year;
        EXPECT_EQ(wztest::Value(company.db,
                                "SELECT CAST(GROUP_CONCAT(EV ORDER BY EV) AS CHAR(40)) FROM CEG"),
                  "2022,2023")
            << year;
    }
}

TEST_F(SchemaUpgradeTest, TheSwapRunsOnceEvenWhenTheProgramVersionIsOlder)
{
    oldCompany();
    setStamp("02.00");
    wz::ProgramSettings().ProgramVersion = "1.01"; // a program folder without its verzio.ini
    upgrade();
    EXPECT_EQ(bankLine(), "20.00/10.00");
    EXPECT_EQ(stamp(), "09.10"); // the newest level step that ran
    upgrade();
    EXPECT_EQ(bankLine(), "20.00/10.00");

    // A newer stamp is never moved back.
    setStamp("12.00");
    upgrade();
    EXPECT_EQ(stamp(), "12.00");
}

TEST_F(SchemaUpgradeTest, StampLevelsDecideTheStepsThatRun)
{
    oldCompany();
    // 9.10 is 09.10: the MELLEKL step is skipped, the forint repair still runs.
    setStamp("9.10");
    upgrade();
    EXPECT_TRUE(wz::ColumnExists(company.db, "MELLEKL", "TOL"));
    EXPECT_EQ(bankLine(), "10.00/20.00");
    EXPECT_EQ(wztest::Value(company.db, "SELECT CONCAT(NETTOFT) FROM AFA2002 WHERE PENZNEM='HUF'"),
              "100.00");

    // Exactly 10.07 repairs once more; anything above leaves the amounts alone.
    company.exec("UPDATE AFA2002 SET NETTOFT=0");
    setStamp("10.07");
    upgrade();
    EXPECT_EQ(wztest::Value(company.db, "SELECT CONCAT(NETTOFT) FROM AFA2002 WHERE PENZNEM='HUF'"),
              "100.00");
    company.exec("UPDATE AFA2002 SET NETTOFT=0");
    setStamp("10.08");
    upgrade();
    EXPECT_EQ(wztest::Value(company.db, "SELECT CONCAT(NETTOFT) FROM AFA2002 WHERE PENZNEM='HUF'"),
              "0.00");

    // Without a stamp file the company counts as 03.00: the early steps are skipped.
    QFile::remove(prg.folder.file("sema/WZUNODAT007/verzio.ini"));
    EXPECT_EQ(stamp(), "03.00");
    upgrade();
    EXPECT_FALSE(wz::ColumnExists(company.db, "PARTNER", "EUADOSZAM"));
    EXPECT_EQ(stamp(), "11.00");
}

TEST_F(SchemaUpgradeTest, AnEmptyDatabaseGetsOnlyWhatNeedsNoTable)
{
    setStamp("01.00");
    ASSERT_EQ(upgrade(), wz::SchemaUpgradeResult::Done);
    EXPECT_EQ(company.db.TableNames(), (QStringList{"bizfugg", "mszfksz", "pkod"}));
    EXPECT_EQ(stamp(), "11.00");
}

// Stores that a workstation left unfinished (its session gone, its record
// still there) are put right when the company is opened: one cut off before
// its last row is undone, one whose rows all stand is completed.
TEST_F(SchemaUpgradeTest, StoresLeftUnfinishedArePutRightWhenTheCompanyOpens)
{
    wztest::CopyCompanyTables(company.scratch.name());
    company.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, AUTOSZAM, SZAMFORMA, KOVSZAM) VALUES"
                 " (2024, 'K1', 'KI', 'I', 'K1/NNNN', 'K1/0005')");
    for (const char *number : {"K1/0005", "K1/0006"}) {
        company.exec(QString("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'K1', '%1')")
                         .arg(number));
        company.exec(QString("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT) VALUES"
                             " (2024, 'K1', '%1', 1, 100)")
                         .arg(number));
    }
    // K1/0006 was cut off while writing; K1/0005 after its last row, before its counter.
    company.exec(
        "INSERT INTO BIZFUGG (ZAR, MUVELET, LEPES, TABLAZAR, EV, TIPUS, BIZSZAM, KOVSZAM)"
        " VALUES ('0123456789abcdef0123456789abcdef', 'U', 'T', 'I', 2024, 'K1', 'K1/0005',"
        " 'K1/0006'), ('fedcba9876543210fedcba9876543210', 'U', 'E', 'I', 2024, 'K1',"
        " 'K1/0006', 'K1/0007')");
    ASSERT_EQ(upgrade(), wz::SchemaUpgradeResult::Done);
    EXPECT_EQ(wztest::Rows(company.db, "SELECT BIZSZAM FROM BIZFEJ UNION ALL SELECT BIZSZAM FROM"
                                       " BIZTET"),
              (QStringList{"K1/0005", "K1/0005"}));
    EXPECT_EQ(wztest::Value(company.db, "SELECT KOVSZAM FROM BIZTIP"), "K1/0006");
    EXPECT_EQ(wztest::Value(company.db, "SELECT COUNT(*) FROM BIZFUGG"), "0");
}

TEST_F(SchemaUpgradeTest, AWorkstationNotListedMayNotUseTheCompany)
{
    wz::ProgramSettings().SharedDb = true;
    wz::ProgramSettings().WorkstationKey = "WS10";
    setStamp("05.00");
    bool refused = false;
    wz::SchemaUpgradeHooks hooks;
    hooks.refused = [&] { refused = true; };
    dialogs.ok("Ön nem használhatja ezt az adatbázist!");
    EXPECT_EQ(wz::UpgradeCompanySchema(master.db, company.db, wz::ProgramSettings(), hooks),
              wz::SchemaUpgradeResult::Refused);
    EXPECT_TRUE(refused);
    EXPECT_EQ(stamp(), "05.00");
    EXPECT_TRUE(company.db.TableNames().isEmpty());

    wz::ProgramSettings().WorkstationKey = "WS1";
    EXPECT_EQ(wz::UpgradeCompanySchema(master.db, company.db, wz::ProgramSettings(), hooks),
              wz::SchemaUpgradeResult::Done);
}

// Partner codes become unique in a company made before the index was; one
// whose partners already share codes is told which, and is not refused.
TEST_F(SchemaUpgradeTest, PartnerCodesBecomeUniqueUnlessTheyAreSharedAlready)
{
    auto unique = [&] {
        return wztest::Value(company.db,
                             "SELECT MIN(NON_UNIQUE) FROM information_schema.STATISTICS "
                             "WHERE TABLE_SCHEMA=DATABASE() AND INDEX_NAME='PARTNERI1'");
    };
    company.exec("CREATE TABLE PARTNER (PAZON char(8), PNEV1 char(40), MEGJ char(80))");
    company.exec("CREATE INDEX PARTNERI1 ON PARTNER (PAZON)");
    company.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('00000100', 'A'), ('00000100', "
                 "'B'), ('00000200', 'C'), ('00000300', 'D'), ('00000300', 'E'), ('00000300', "
                 "'F'), (NULL, 'G'), (NULL, 'H')");
    setStamp("11.00");
    dialogs.ok("Több partnernek azonos a kódja: 000001-00 (2), 000003-00 (3)");
    EXPECT_EQ(upgrade(), wz::SchemaUpgradeResult::Done);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(unique(), "1");
    EXPECT_EQ(wztest::Value(company.db, "SELECT COUNT(*) FROM PARTNER"), "8");

    company.exec("UPDATE PARTNER SET PAZON=CASE PNEV1 WHEN 'B' THEN '00000101' WHEN 'E' THEN "
                 "'00000301' WHEN 'F' THEN '00000302' ELSE PAZON END");
    ASSERT_EQ(wztest::Value(company.db, "SELECT COUNT(DISTINCT PAZON) FROM PARTNER"), "6");
    EXPECT_EQ(upgrade(), wz::SchemaUpgradeResult::Done);
    EXPECT_EQ(unique(), "0");
    EXPECT_EQ(upgrade(), wz::SchemaUpgradeResult::Done); // unique already: nothing to do
    EXPECT_EQ(unique(), "0");
    EXPECT_EQ(dialogs.asked().size(), 1);
}

TEST_F(SchemaUpgradeTest, ColumnHelpersAreIdempotent)
{
    company.exec("CREATE TABLE T1 (A char(5))");
    company.exec("INSERT INTO T1 VALUES ('x'), ('y')");
    wz::AddMissingColumn(company.db, "T1", "N", "char(1)", "B");
    EXPECT_EQ(wztest::Value(company.db, "SELECT CAST(GROUP_CONCAT(B) AS CHAR(20)) FROM T1"), "N,N");
    company.exec("UPDATE T1 SET B='I'");
    wz::AddMissingColumn(company.db, "T1", "N", "char(1)", "b"); // there already: nothing
    EXPECT_EQ(wztest::Value(company.db, "SELECT CAST(GROUP_CONCAT(B) AS CHAR(20)) FROM T1"), "I,I");
    wz::EnsureColumnType(company.db, "T1", "char(60)", "A");
    EXPECT_EQ(wztest::Value(company.db, "SELECT CAST(GROUP_CONCAT(A) AS CHAR(20)) FROM T1"), "x,y");
    EXPECT_THROW(wz::EnsureColumnType(company.db, "T1", "char(60)", "NOPE"), EDatabaseError);
    // A name from data never reaches the server unchecked.
    EXPECT_THROW(wz::AddMissingColumn(company.db, "T1`; DROP TABLE T1; --", "", "int", "C"),
                 EDatabaseError);
    EXPECT_TRUE(wz::TableExists(company.db, "t1"));
}

} // namespace
