// The company list's logic on a master database of its own: numbering of a
// new company, the workstation filter, making a company current, dropping
// a company's database.
#include "core/settings/biginifile.h"
#include "core/sql/sqlerror.h"
#include "masterdata/companies/companylist.h"
#include "tests/masterdata/companies/companylistdb.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace {

class CompanyListTest : public ::testing::Test, protected wztest::CompanyListDb {
protected:
    wztest::ScriptedDialogs dialogs;
};

TEST_F(CompanyListTest, MasterTablesAreMadeWhenTheListCannotBeOpened)
{
    master.exec("DROP TABLE CEGEK; DROP TABLE ARFOLYAM");
    TUniSQLTable cegek;
    wz::OpenCompanyList(dm.DB0, cegek);
    EXPECT_TRUE(cegek.Active());
    EXPECT_TRUE(cegek.IsEmpty());
    EXPECT_EQ(cegek.FieldCount(), 5);
    EXPECT_NO_THROW(master.exec("SELECT BANKNEV, PENZNEM, DATUM, MENNY, FT_E, FT_K, FT_V FROM "
                                "ARFOLYAM FORCE INDEX (ARFOLYAMI1)"));
    EXPECT_NO_THROW(master.exec("SELECT * FROM CEGEK FORCE INDEX (CEGEKI1)"));
}

struct NumberCase {
    const char *name;
    QList<QPair<QString, QString>> rows; // SORSZAM, DBNAME
    const char *sorszam;
    const char *dbName;
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class NextCompanyNumberTest : public ::testing::TestWithParam<NumberCase>,
                              protected wztest::CompanyListDb {};

TEST_P(NextCompanyNumberTest, NumberAndSuffix)
{
    for (const auto &[sorszam, dbName] : GetParam().rows)
        addCompany(sorszam, "Cég " + sorszam, dbName);
    dm.DB0.Connect();
    const wz::NewCompanyNumber n = wz::NextCompanyNumber(dm.DB0);
    EXPECT_EQ(n.sorszam, GetParam().sorszam);
    EXPECT_EQ(n.dbName, GetParam().dbName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextCompanyNumberTest,
    ::testing::Values(
        NumberCase{"EmptyList", {}, "001", "DAT001"},
        NumberCase{"AfterTheLast", {{"001", "DAT001"}, {"002", "DAT002"}}, "003", "DAT003"},
        NumberCase{"SkipsSuffixesInUse", {{"001", "DAT001"}, {"002", "DAT003"}}, "004", "DAT004"},
        NumberCase{"ThousandthCompany", {{"998", "DAT998"}, {"999", "DAT999"}}, "1000", "DAT1000"},
        NumberCase{"UnreadableNumberStartsAtOne", {{"X1", "DAT001"}}, "002", "DAT002"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WorkstationListedTest, WholeKeysFollowedByAComma)
{
    struct Case {
        const char *tartalek;
        bool listed;
    };
    for (const Case &c : {Case{"AB,", true}, Case{"CD,AB,", true}, Case{"CD, AB ,", true},
                          Case{"XAB,CD,", false}, // a key is never part of another
                          Case{"AB", false},      // no comma after it
                          Case{"ABC,", false}, Case{"", false}, Case{"ab,", false}})
        EXPECT_EQ(wz::WorkstationListed(c.tartalek, "AB"), c.listed) << c.tartalek;
    EXPECT_FALSE(wz::WorkstationListed(",", ""));
}

TEST_F(CompanyListTest, TheWorkstationConditionListsOnlyItsCompanies)
{
    addCompany("001", "Egy", "DAT001", "XAB,CD,");
    addCompany("002", "Kettő", "DAT002", "CD,AB,");
    addCompany("003", "Három", "DAT003", "AB");
    addCompany("004", "Négy", "DAT\\'4", "AB,"); // a quote in the name
    dm.DB0.Connect();
    TUniSQLTable cegek;
    cegek.SetDatabase(&dm.DB0);
    cegek.Tablename = "CEGEK";
    cegek.IndexFields = "SORSZAM";
    cegek.Filter = wz::WorkstationCompanyCondition(dm.DB0, "AB");
    cegek.Filtered = true;
    cegek.Open();
    QStringList shown;
    for (cegek.First(); !cegek.Eof(); cegek.Next())
        shown << cegek.FieldByName("DBNAME").AsString();
    EXPECT_EQ(shown, QStringList({"DAT002", "DAT'4"}));
    EXPECT_EQ(wz::WorkstationCompanyCondition(dm.DB0, "ZZ"), "1=0");
}

TEST_F(CompanyListTest, ChoosingACompanyMakesItCurrentForEveryProgram)
{
    wztest::ScratchDatabase company("WZUNOT");
    const QString dbName = company.name().mid(5);
    addCompany("002", "Második Kft.", dbName);
    master.exec("ALTER TABLE CEGEK ADD CSAKHUF char(1)");
    dm.DB0.Connect();
    TUniSQLTable cegek;
    wz::OpenCompanyList(dm.DB0, cegek);

    // Without the column, and with "N" in it: not forint-only.
    wz::ProgramSettings().CompanyHufOnly = true;
    for (const char *huf : {"", "I"}) {
        master.exec(QStringLiteral("UPDATE CEGEK SET CSAKHUF='%1'").arg(huf));
        cegek.Close();
        cegek.Open();
        wz::SwitchToCompany(dm, wz::CompanyChoiceOf(cegek));
        const wz::TProgramSettings &s = wz::ProgramSettings();
        EXPECT_EQ(s.CompanyAlias, company.name());
        EXPECT_EQ(s.CompanyName, "Második Kft.");
        EXPECT_EQ(s.CompanyTaxNumber, "12345678241");
        EXPECT_EQ(s.CompanyHufOnly, QString(huf) == "I");
        EXPECT_EQ(dm.DB1.Databasename, company.name());
        const wz::TBigIniFile ini(wz::UserSettingsPath());
        EXPECT_EQ(ini.ReadString("USERINI", "DATALIAS", ""), company.name());
        EXPECT_EQ(ini.ReadString("USERINI", "CEGNEV", ""), "Második Kft.");
        EXPECT_EQ(ini.ReadString("USERINI", "CEGADOSZ", ""), "12345678241");
        EXPECT_EQ(ini.ReadString("USERINI", "CEGCSAKHUF", ""), QString(huf) == "I" ? "1" : "0");
    }
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(CompanyListTest, OnlyACompanysOwnDatabaseIsDropped)
{
    dm.DB0.Connect();
    wztest::ScratchDatabase company("WZUNOT");
    wz::DropCompanyDatabase(dm.DB0, company.name().mid(5));
    EXPECT_TRUE(wztest::DatabasesLike(company.name()).isEmpty());

    // Refused without reaching the server: no suffix, the master database
    // itself, a name that is no plain identifier.
    dm.DB0.Databasename = "WZUNO2003";
    for (const QString &bad :
         {QString(""), QString("  "), QString("2003"), QString("X`; DROP"), QString("DAT-1")})
        EXPECT_THROW(wz::DropCompanyDatabase(dm.DB0, bad), EDatabaseError) << bad.toStdString();
}

} // namespace
