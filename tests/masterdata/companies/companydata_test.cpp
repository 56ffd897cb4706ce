// Company data by year: the new year's row, the checks of "&Rendben", the
// rows of one year left to one, afanyv.ini and the stored secrets.
#include "core/nav/navsecret.h"
#include "masterdata/companies/companydata.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using Field = wz::CompanyYearCheck::Field;

class CompanyDataTest : public ::testing::Test, protected wztest::CompanyDb {
protected:
    void insertYear(int year, const QString &name, const QString &extra = QString())
    {
        exec(QStringLiteral("INSERT INTO CEG (EV, CEGNEV1, ADOSZAM, VAROS, ARFBANK, ARFTIP, "
                            "AFA1Tip, AFA1TOL, AFA1IG, PENZFORGAFA, ALAKULT, TORZSTOKE, TECPSW) "
                            "VALUES (%1, '%2', '12345678-2-41', 'Pécs', 'MNB', 2, 3, 1, 12, 'I', "
                            "'2001-02-03', 3000000.50, 'régi-jelszó')%3")
                 .arg(year)
                 .arg(name, extra));
    }
};

TEST_F(CompanyDataTest, TheFirstRowOfACompanyStartsWithZeroIndexesAndNoCashBasisVat)
{
    TUniSQLTable t;
    wz::OpenCompanyYear(t, db, 2024);
    ASSERT_TRUE(t.IsEmpty());
    wz::AppendCompanyYear(t, db, 2024);
    t.Post();
    EXPECT_EQ(value("SELECT CONCAT_WS('|', EV, ARFTIP, AFA1Tip, AFA2Tip, AFA3Tip, AFA4Tip, "
                    "PENZFORGAFA) FROM CEG"),
              "2024|0|0|0|0|0|N");
}

TEST_F(CompanyDataTest, ANewYearCopiesTheNewestRowEvenWhenAnOlderYearIsOpened)
{
    insertYear(2020, "Régi Kft.");
    insertYear(2022, "Újabb Kft.");
    TUniSQLTable t;
    wz::OpenCompanyYear(t, db, 2021);
    ASSERT_TRUE(t.IsEmpty());
    wz::AppendCompanyYear(t, db, 2021);
    t.Post();
    EXPECT_EQ(value("SELECT CONCAT_WS('|', CEGNEV1, ARFBANK, ARFTIP, AFA1Tip, AFA1IG, "
                    "PENZFORGAFA, ALAKULT, TORZSTOKE, TECPSW) FROM CEG WHERE EV=2021"),
              "Újabb Kft.|MNB|2|3|12|I|2001-02-03|3000000.50|régi-jelszó");
    EXPECT_EQ(value("SELECT COUNT(*) FROM CEG"), "3");
}

TEST_F(CompanyDataTest, IdenticalRowsOfAYearAreMergedWithoutAQuestion)
{
    insertYear(2024, "Egy Kft.");
    insertYear(2024, "Egy Kft.");
    insertYear(2024, "Egy Kft.");
    insertYear(2023, "Egy Kft.");
    bool asked = false;
    EXPECT_TRUE(wz::ReduceToOneCompanyYearRow(db, 2024, [&](const auto &) {
        asked = true;
        return 0;
    }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(wz::CompanyYearRowCount(db, 2024), 1);
    EXPECT_EQ(wz::CompanyYearRowCount(db, 2023), 1);
}

TEST_F(CompanyDataTest, DifferentRowsOfAYearAskWhichToKeep)
{
    insertYear(2024, "Első Kft.");
    insertYear(2024, "Második Kft.");
    insertYear(2024, "Második Kft.");
    insertYear(2024, "Harmadik Kft.");

    QList<wz::CompanyYearRowChoice> offered;
    // No choice: every row stays.
    EXPECT_FALSE(wz::ReduceToOneCompanyYearRow(db, 2024, [&](const auto &rows) {
        offered = rows;
        return -1;
    }));
    EXPECT_EQ(wz::CompanyYearRowCount(db, 2024), 4);
    ASSERT_EQ(offered.size(), 3);
    EXPECT_EQ(offered[0].description, "Első Kft., 12345678-2-41, Pécs");
    EXPECT_EQ(offered[1].copies, 2);

    EXPECT_TRUE(wz::ReduceToOneCompanyYearRow(db, 2024, [](const auto &) { return 1; }));
    EXPECT_EQ(wz::CompanyYearRowCount(db, 2024), 1);
    EXPECT_EQ(value("SELECT CEGNEV1 FROM CEG WHERE EV=2024"), "Második Kft.");
}

TEST_F(CompanyDataTest, TheQuestionKeepsTheRowAnsweredYes)
{
    wztest::ScriptedDialogs dialogs;
    dialogs.no("1. sor: Első Kft.").yes("2. sor: Második Kft.");
    const QList<wz::CompanyYearRowChoice> rows{{"Első Kft.", 1}, {"Második Kft.", 1}};
    EXPECT_EQ(wz::AskWhichCompanyYearRowToKeep(2024, rows), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "FIGYELEM!");
    EXPECT_EQ(dialogs.asked()[0].lines[0], "A(z) 2024. évhez 2 különböző cégadat sor tartozik!");
    dialogs.no().no();
    EXPECT_EQ(wz::AskWhichCompanyYearRowToKeep(2024, rows), -1);
}

TEST_F(CompanyDataTest, AMissingHufOnlyColumnIsAddedAsN)
{
    exec("ALTER TABLE CEG DROP COLUMN CSAKHUF");
    insertYear(2024, "Egy Kft.");
    EXPECT_TRUE(wz::EnsureHufOnlyColumn(db));
    EXPECT_EQ(value("SELECT CSAKHUF FROM CEG"), "N");
    EXPECT_FALSE(wz::EnsureHufOnlyColumn(db));
}

struct CheckCase {
    const char *name;
    const char *year;
    int part; // the part whose months are set
    int from;
    int to;
    bool cashBasis;
    const char *taxation;
    Field field;
    int failingPart;
    const char *text;
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

class CompanyYearCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CompanyYearCheckTest, FirstFailingCheck)
{
    const CheckCase &c = GetParam();
    wz::CompanyYearEntry e;
    e.year = c.year;
    e.monthFrom[c.part] = c.from;
    e.monthTo[c.part] = c.to;
    e.cashBasisVat = c.cashBasis;
    e.taxationKind = c.taxation;
    const wz::CompanyYearCheck r = wz::CheckCompanyYear(e);
    EXPECT_EQ(r.field, c.field);
    if (c.field != Field::None) {
        EXPECT_EQ(r.part, c.failingPart);
        EXPECT_EQ(r.text, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompanyYearCheckTest,
    ::testing::Values(
        CheckCase{"BothMonthsZeroPass", "2024", 0, 0, 0, false, "", Field::None, 0, ""},
        CheckCase{"WholeYearPasses", "2024", 0, 1, 12, false, "", Field::None, 0, ""},
        CheckCase{"Part2SevenToSix", "2024", 1, 7, 6, false, "", Field::MonthFrom, 1,
                  "A hó-ig nem lehet kisebb mint a hó-tól"},
        CheckCase{"Part4LastMonth13", "2024", 3, 1, 13, false, "", Field::MonthTo, 3,
                  "Hibás adatok a \"Hónap -ig\" -ban"},
        CheckCase{"NegativeFirstMonth", "2024", 2, -1, 0, false, "", Field::MonthFrom, 2,
                  "Hibás adatok a \"Hónap -tól\" -ban"},
        CheckCase{"SmallTaxpayer2012", "2012", 0, 0, 0, false, "Kisadózó", Field::TaxationKind, 0,
                  "Kisadózó 2013 -tól van!"},
        CheckCase{"SmallTaxpayer2013", "2013", 0, 0, 0, false, "Kisadózó", Field::None, 0, ""},
        CheckCase{"SmallBusinessTax2012", "2012", 0, 0, 0, false, "Kisvállalkozási adó",
                  Field::TaxationKind, 0, "Kisvállalkozási adó 2013 -tól van!"},
        CheckCase{"CashBasisBeforeTheTaxKind", "2012", 0, 0, 0, true, "Kisadózó",
                  Field::CashBasisVat, 0, "Pénzforgali szemléletü ÁFA 2013 -tól van!"},
        CheckCase{"CashBasis2013", "2013", 0, 0, 0, true, "", Field::None, 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CompanyDataTest, ExchangeDifferenceAccountsPerYearInTheCompanyFolder)
{
    wz::ExchangeDifferenceAccounts a = wz::ReadExchangeDifferenceAccounts(companyAlias, "2024");
    EXPECT_EQ(a.loss, "8?");
    EXPECT_EQ(a.profit, "9?");
    wz::WriteExchangeDifferenceAccounts(companyAlias, "2024", {"869", "969"});
    EXPECT_TRUE(folder.get("sema/WZUNOTESZT/afanyv.ini")
                    .contains("[2024]\r\nVESZTESEF=869\r\n"
                              "NYERESEG=969"));
    a = wz::ReadExchangeDifferenceAccounts(companyAlias, "2024");
    EXPECT_EQ(a.loss, "869");
    EXPECT_EQ(a.profit, "969");
    EXPECT_EQ(wz::ReadExchangeDifferenceAccounts(companyAlias, "2025").loss, "8?");
    EXPECT_EQ(wz::ReadExchangeDifferenceAccounts("WZUNOMASIK", "2024").loss, "8?");
}

TEST_F(CompanyDataTest, SecretsAreStoredEncryptedWithTheProgramFoldersKey)
{
    const QString stored = wz::ProtectTechnicalUserSecret("Jelszó-123");
    EXPECT_TRUE(IsProtectedNavSecret(stored));
    EXPECT_FALSE(stored.contains("Jelszó"));
    EXPECT_LE(stored.size(), 160);
    EXPECT_TRUE(folder.exists("wzunonav.key"));
    EXPECT_EQ(QFile::permissions(folder.file("wzunonav.key")) & 0x0077, 0);
    EXPECT_EQ(wz::RevealTechnicalUserSecret(stored), "Jelszó-123");
    // Clear text of an earlier version reads as it stands; empty stays empty.
    EXPECT_EQ(wz::RevealTechnicalUserSecret("regi-jelszo"), "regi-jelszo");
    EXPECT_EQ(wz::ProtectTechnicalUserSecret(""), "");
    // Another key file does not open it.
    QFile::remove(folder.file("wzunonav.key"));
    EXPECT_THROW(wz::RevealTechnicalUserSecret(stored), std::runtime_error);
}

} // namespace
