// The form "Bolti Átlag ÁFA számítás": the year's settings, the number
// checks, December's closing stock and a run that closes the form.
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "optionb/boltiafa/formboltiafa.h"
#include "tests/support/companydb.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSpinBox>

using namespace wz;

namespace {

class FormBoltiAfa : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb book{QStringLiteral("wzfba")};
    wztest::ScriptedDialogs dialogs;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = programDir.path();
        ProgramSettings().WorkstationKey = "00";
        book.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, JELLEG)"
                  " VALUES ('S1', 2006, 'K1', 12, '2006-12-10', '2006-12-10', '2006-12-10', 'KI')");
        book.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, KONT1, KONT2) VALUES"
                  " ('S1', 2006, 'K1', 1, 12, 60000, '311', '261')");
    }
};

TEST_F(FormBoltiAfa, SettingsByYearChecksAndARun)
{
    TFormBoltiAFA f(book.db);
    EXPECT_EQ(f.EditNaplo->text(), "V1");
    EXPECT_EQ(f.EditBFSZ->text(), "913");
    EXPECT_EQ(f.EditAFAFSZ->text(), "467");
    f.UdEv->setValue(2006);
    f.UdHo->setValue(12);
    f.EditLanbda->setText("x");
    dialogs.ok("A Lambda érték nem jó!");
    f.BtnOKClick();
    EXPECT_EQ(f.result(), 0);
    f.EditLanbda->setText("1.00");
    // December needs the eleven months before it.
    for (int m = 1; m <= 11; ++m)
        book.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DEV2) VALUES ('V1', 2006,"
                          " 'BLTAFA%1', %2, 0)")
                      .arg(m, 2, 10, QChar('0'))
                      .arg(m));
    int asked = 0;
    f.AskClosingStock = [&](ShopVatParams &) {
        ++asked;
        return false;
    };
    QStringList listed;
    f.ShowListStep = [&](const QStringList &lines) { listed = lines; };
    f.BtnOKClick();
    EXPECT_EQ(asked, 1);
    ASSERT_GT(listed.size(), 3);
    EXPECT_TRUE(listed.first().contains("BOLTI ÁTLAG ÁFA SZÁMITÁS   2006 év 12.hónap"));
    EXPECT_TRUE(listed.contains("                                 FIGYELEM LIMIT TÚllÉPÉS!"));
    ASSERT_TRUE(f.LastOutcome.ran) << f.LastOutcome.message.toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(f.LastOutcome.result.m, 10000);
    EXPECT_TRUE(QFile::exists(programDir.path() + "00/BOLTIAFA.TXT"));
    TBigIniFile ini(f.SettingsFile());
    EXPECT_EQ(ini.ReadInteger("2006", "HO", 0), 12);
    // Another year reads its own section, with the defaults.
    f.UdEv->setValue(2007);
    f.EditEvExit();
    EXPECT_EQ(f.UdHo->value(), 1);
    f.UdEv->setValue(2006);
    f.EditEvExit();
    EXPECT_EQ(f.UdHo->value(), 12);
}

} // namespace
