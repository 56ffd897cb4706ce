// The year prompt: its default from the user settings, its range, and what
// it gives back.
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "masterdata/common/askyear.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class YearPrompt : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::TempFolder folder;
    ScriptedDialogs dialogs;
    QString privateDir;

    void SetUp() override
    {
        privateDir = ProgramSettings().PrivateDir;
        ProgramSettings().PrivateDir = folder.path();
    }
    void TearDown() override { ProgramSettings().PrivateDir = privateDir; }
};

TEST_F(YearPrompt, StartsOnTheUsersYearAndOffers1900To2200)
{
    {
        TfrmEv form;
        EXPECT_EQ(form.EditEv->value(), QDate::currentDate().year());
    }
    TBigIniFile ini(UserSettingsPath());
    ini.WriteString("USERINI", "EV", "2019");
    ini.UpdateFile();
    TfrmEv form;
    EXPECT_EQ(form.windowTitle(), "Év megadása");
    EXPECT_EQ(form.Label1->text(), "Könyvelési év:");
    EXPECT_EQ(form.EditEv->value(), 2019);
    EXPECT_EQ(form.EditEv->minimum(), 1900);
    EXPECT_EQ(form.EditEv->maximum(), 2200);
    form.EditEv->setValue(2300);
    EXPECT_EQ(form.EditEv->value(), 2200);
}

TEST_F(YearPrompt, GivesTheYearOrNothing)
{
    dialogs.form("frmEv", [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Munkaszámok kezelése");
        auto &form = static_cast<TfrmEv &>(d);
        form.EditEv->findChild<QLineEdit *>()->setText("2031");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(AskYear("Munkaszámok kezelése"), "2031");
    dialogs.form("frmEv", int(QDialog::Rejected));
    EXPECT_EQ(AskYear("Cég adatok"), "");
}

} // namespace
