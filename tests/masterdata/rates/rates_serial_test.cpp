// The rates on the data module's master database WZUNO2003: the form makes
// the missing table, and the conversions of voucher entry ask into it.
#include "core/controls/currencyedit.h"
#include "core/db/formdb.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/formarfoly.h"
#include "masterdata/rates/formatszamit.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace {

class MasterRates : public ::testing::Test {
protected:
    wztest::DataModuleFolder prg;
    wztest::ScriptedDialogs dialogs;

    void SetUp() override { wztest::adminExec("DROP DATABASE IF EXISTS WZUNO2003"); }
    void TearDown() override
    {
        wz::ClearAdHocRate();
        wztest::adminExec("DROP DATABASE IF EXISTS WZUNO2003");
    }
};

TEST_F(MasterRates, FormMakesTheTableAndConversionsAskIntoIt)
{
    wz::TFormDB dm;
    dm.FormCreate();
    dialogs.form("FormArfoly", QDialog::Rejected);
    wz::ShowExchangeRates();
    EXPECT_TRUE(dm.DB0.TableNames().contains("arfolyam", Qt::CaseInsensitive));

    const QDate day(2024, 3, 15);
    dialogs.form("FormAtszamit", [](QDialog &d) {
        auto &f = dynamic_cast<wz::TFormAtszamit &>(d);
        f.EditFt->setText("390.50");
        f.BtnOK->click();
        return f.result();
    });
    EXPECT_EQ(wz::ConvertToHuf(dm.DB0, "EUR", "OTP", "E", day, 1000, wz::AskMissingRateInDialog),
              390500.0);
    EXPECT_EQ(
        wz::ConvertFromHuf(dm.DB0, "EUR", "OTP", "E", day, 390500, wz::AskMissingRateInDialog),
        1000.0);
    EXPECT_EQ(wz::ConvertToHuf(dm.DB0, "HUF", "OTP", "E", day, -1, wz::AskMissingRateInDialog),
              -1.0);
    EXPECT_EQ(dialogs.asked().size(), 2);

    // Another workstation's connection sees the stored rate.
    TUniSQLQuery q;
    TUniSQLDatabase other;
    other.Host = dm.DB0.Host;
    other.Port = dm.DB0.Port;
    other.Databasename = "WZUNO2003";
    other.Connect();
    q.SetDatabase(&other);
    q.SetSQL("SELECT BANKNEV, PENZNEM, DATUM, MENNY, FT_E FROM ARFOLYAM");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("FT_E").AsFloat(), 390.5);
    EXPECT_EQ(q.FieldByName("DATUM").AsDate(), day);
}

} // namespace
