// Partner routines on a scratch company database: the search condition, the
// deletion check, the repairs, the postcode table and the customer-firm mode.
#include "core/sql/unisqltable.h"
#include "masterdata/partners/partners.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace wz;

namespace {

void put(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class PartnerRoutines : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb company;
    wztest::ScriptedDialogs dialogs;

    void SetUp() override
    {
        company.exec("INSERT INTO PARTNER (PAZON, PNEV1, BANKSZ1_1) VALUES "
                     "('00000100','Kovács és Tsa','11700000-1'),"
                     "('00000101','kovács telephely','11700000-2'),"
                     "('00000200','50% Kft','10400000-1'),"
                     "('00000300','500 Bt','10400000-2'),"
                     "('00001000','O''Brien Ltd','1_23'),"
                     "('00010000','Nagy_Kft','123')");
    }
    QStringList Listed(const PartnerSearch &s, bool chooser)
    {
        const QString condition = PartnerSearchCondition(s, chooser);
        return company.rows("SELECT PAZON FROM PARTNER" +
                            (condition.isEmpty() ? QString() : " WHERE " + condition) +
                            " ORDER BY PAZON");
    }
};

// "%" and "_" typed into the search are the user's wildcards; quotes and
// backslashes never leave the literal.
TEST_F(PartnerRoutines, SearchMatchesTypedPrefixesWithTheirWildcards)
{
    struct Case {
        const char *name;
        PartnerSearch search;
        bool chooser;
        QStringList found;
    };
    const Case cases[] = {
        {"everything",
         {},
         false,
         {"00000100", "00000101", "00000200", "00000300", "00001000", "00010000"}},
        {"name in any case", {"KOVÁCS", "", ""}, false, {"00000100", "00000101"}},
        {"a percent is any text", {"50%", "", ""}, false, {"00000200", "00000300"}},
        {"a percent inside the name", {"%kft", "", ""}, false, {"00000200", "00010000"}},
        {"an underscore is any character", {"_agy_k", "", ""}, false, {"00010000"}},
        {"a percent escaped is a percent", {"50\\%", "", ""}, false, {"00000200"}},
        {"an apostrophe", {"O'B", "", ""}, false, {"00001000"}},
        {"a quote and a backslash stay in the text", {"x' OR 'a'='a\\", "", ""}, false, {}},
        {"bank account", {"", "104", ""}, false, {"00000200", "00000300"}},
        {"bank account with an underscore", {"", "1_3", ""}, false, {"00010000"}},
        {"code with a wildcard", {"", "", "%2"}, true, {"00000200"}},
        {"code of maintenance", {"", "", "000001-0"}, false, {"00000100", "00000101"}},
        {"code of the chooser", {"", "", "0000010"}, true, {"00000100", "00000101"}},
        {"all three", {"kov", "11700000-2", "000001-01"}, false, {"00000101"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Listed(c.search, c.chooser), c.found);
    }
    EXPECT_EQ(PartnerSearchDescription({"Kov", "", "000001-00"}, false),
              " Név : Kov és  Kódszám : 000001-00");
    EXPECT_EQ(PartnerSearchDescription({"", "117", ""}, true), " Bankszámla ~ 117");
    EXPECT_EQ(CodeWithoutDash("0001-2345678901234"), "00012345678901");
    EXPECT_EQ(CodeWithoutDash("000123-00"), "00012300");
}

TEST_F(PartnerRoutines, PostingLinesKeepTheirPartner)
{
    company.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, PAZON) VALUES "
                 "(2024, 'BE', '1', 1, '00000100')");
    EXPECT_TRUE(PartnerUsedByPostingLines(company.db, "00000100"));
    EXPECT_FALSE(PartnerUsedByPostingLines(company.db, "00000101"));
    EXPECT_FALSE(PartnerUsedByPostingLines(company.db, ""));
    EXPECT_TRUE(PartnerCodeExists(company.db, "00000101"));
    EXPECT_FALSE(PartnerCodeExists(company.db, "0000010"));
}

TEST_F(PartnerRoutines, NamesAndRepairs)
{
    for (const char *refused : {"", "0", " Kovács", "-Kft", "+1", "(x)"})
        EXPECT_FALSE(IsAcceptablePartnerName(refused)) << refused;
    for (const char *accepted : {"1", "00", "A", "Árvíz", "a"})
        EXPECT_TRUE(IsAcceptablePartnerName(accepted)) << accepted;

    company.exec("UPDATE PARTNER SET PENZFORGAFA=NULL, ADOTIPUS=NULL");
    company.exec("UPDATE PARTNER SET PENZFORGAFA='I', ADOTIPUS='EVA' WHERE PAZON='00000300'");
    RepairPartnerColumns(company.db);
    EXPECT_EQ(company.rows("SELECT DISTINCT CONCAT(PENZFORGAFA, '/', ADOTIPUS) FROM PARTNER "
                           "ORDER BY 1"),
              (QStringList{"I/EVA", "N/"}));
}

TEST_F(PartnerRoutines, PostcodeTableIsLoadedOnceFromTheFile)
{
    SqlTestDb master;
    EXPECT_FALSE(EnsurePostcodeTable(master.db)); // no file, no table
    EXPECT_EQ(TownOfPostcode(master.db, "1011"), std::nullopt);
    put(programDir.path() + "CSV/Telepules.csv",
        QByteArray("\"1011\";\"Budapest\";\r\n\"8900\";\"Zalaegerszeg\";\r\n\"7630\";\"P\xe9") +
            "cs\";\r\n");
    EXPECT_TRUE(EnsurePostcodeTable(master.db));
    EXPECT_EQ(TownOfPostcode(master.db, " 8900 "), "Zalaegerszeg");
    EXPECT_EQ(TownOfPostcode(master.db, "7630"), "Pécs");
    EXPECT_EQ(TownOfPostcode(master.db, "9999"), std::nullopt);
    EXPECT_TRUE(EnsurePostcodeTable(master.db)); // there: not loaded again
    EXPECT_EQ(wztest::Value(master.db, "SELECT COUNT(*) FROM IRSZ"), "3");
}

TEST_F(PartnerRoutines, CustomerFirmModeNeedsTheProgramAndTheContractTable)
{
    EXPECT_FALSE(CustomerFirmMode(company.db));
    company.exec("CREATE TABLE PKIEG (PAZON char(8), EVTOL integer, EVIG integer, "
                 "MANAGER char(8))");
    EXPECT_FALSE(CustomerFirmMode(company.db)); // no program
    put(programDir.path() + "VelmoraPkieg", "");
    EXPECT_TRUE(CustomerFirmMode(company.db));
    company.exec("ALTER TABLE PKIEG DROP COLUMN EVIG");
    EXPECT_FALSE(CustomerFirmMode(company.db));

    EXPECT_EQ(PartnerSupplementCondition("000123'0"), "P.PAZON='000123\\'0'");
    EXPECT_EQ(PartnerSupplementCondition("00012300"), "P.PAZON='00012300'");
}

} // namespace
