// The supplement's rows in the partner change log: one row per supplement
// record with one time text, the partner's columns blank, "INS" for a
// partner never logged, nothing while logging is off.
#include "core/sql/sqlhelpers.h"
#include "customerfirm/supplementlog.h"
#include "tests/customerfirm/supplementdb.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class SupplementLog : public ::testing::Test {
protected:
    wztest::SupplementDb company;

    void SetUp() override
    {
        company.partner("00000100", "Első Optika Kft");
        company.record("00000100", 2020, 2022, {"MEGYE='02'", "MODDAT='2022-05-01'"});
        company.record("00000100", 2023, 2024, {"KORZET='3'", "ERTEKH1=1500", "BSZ2=2.5"});
        company.record("00000100", 2025, 2026, {"TARTALEK1='00000200'"});
    }
    QStringList log() const
    {
        return company.raw("SELECT `USER`, `TIME`, STATUS, PAZON, PNEV1, HATIDO, FELDAT, MODDAT, "
                           "KORZET, KIEGMEGYE, ERTEKH1, BSZ2, KIEGMODDAT, TARTALEK1, EVTOL, EVIG "
                           "FROM PARTLOG ORDER BY STATUS DESC, EVTOL");
    }
};

TEST_F(SupplementLog, EveryRecordOfThePartnerIsLoggedWithOneTime)
{
    // Never logged before: the first save's rows are "INS".
    ASSERT_TRUE(
        WritePkiegLog(company.db, true, "KOVACS", "2024.03.01 10:15", "UPDATED", "00000100"));
    EXPECT_EQ(log(),
              (QStringList{"KOVACS|2024.03.01 10:15|INS|00000100||0|1900-01-01|1900-01-01|<null>|"
                           "02|<null>|<null>|2022-05-01|<null>|2020|2022",
                           "KOVACS|2024.03.01 10:15|INS|00000100||0|1900-01-01|1900-01-01|3|"
                           "<null>|1500.00|2.5|<null>|<null>|2023|2024",
                           "KOVACS|2024.03.01 10:15|INS|00000100||0|1900-01-01|1900-01-01|<null>|"
                           "<null>|<null>|<null>|<null>|00000200|2025|2026"}));
    // An edit: the rows before it, then after its save.
    ASSERT_TRUE(
        WritePkiegLog(company.db, true, "KOVACSNE_HOSSZU", "2024.03.01 10:16", "ORIG", "00000100"));
    ASSERT_TRUE(WritePkiegLog(company.db, true, "KOVACSNE_HOSSZU", "2024.03.01 10:17", "UPDATED",
                              "00000100"));
    EXPECT_EQ(company.raw("SELECT STATUS, `USER`, `TIME`, COUNT(*) FROM PARTLOG GROUP BY STATUS, "
                          "`USER`, `TIME` ORDER BY `TIME`"),
              (QStringList{"INS|KOVACS|2024.03.01 10:15|3", "ORIG|KOVACSNE|2024.03.01 10:16|3",
                           "UPDATED|KOVACSNE|2024.03.01 10:17|3"}));
}

TEST_F(SupplementLog, NothingIsWrittenWhileLoggingIsOff)
{
    ASSERT_TRUE(WritePkiegLog(company.db, false, "KOVACS", "2024.03.01 10:15", "ORIG", "00000100"));
    EXPECT_FALSE(TableExists(company.db, "PARTLOG"));
}

TEST_F(SupplementLog, AnInsertTheTableRefusesIsReported)
{
    company.exec("CREATE TABLE PARTLOG (`USER` char(8), `TIME` char(16), STATUS char(8), PAZON "
                 "char(8), MEGJ char(80), PENZFORGAFA char(1), ADOTIPUS char(20))");
    EXPECT_FALSE(WritePkiegLog(company.db, true, "KOVACS", "2024.03.01 10:15", "ORIG", "00000100"));
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM PARTLOG"), "0");
}

} // namespace
