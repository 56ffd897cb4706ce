// The appearance settings window, offscreen.
#include "core/forms/formsetup1.h"
#include "core/forms/programprinter.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Style and program settings of the test's own, put back at the end.
class Settings {
public:
    explicit Settings(const QString &folder)
        : m_style(wz::StyleSettings()), m_program(wz::ProgramSettings())
    {
        wz::StyleSettings() = wz::TStyleSettings();
        wz::ProgramSettings().PrivateDir = folder;
    }
    ~Settings()
    {
        wz::StyleSettings() = m_style;
        wz::ProgramSettings() = m_program;
    }

private:
    wz::TStyleSettings m_style;
    wz::TProgramSettings m_program;
};

int Stored(const QString &key)
{
    const wz::TBigIniFile ini(wz::UserSettingsPath());
    return ini.ReadInteger("STILUS", key, -12345);
}

TEST(Setup1, SizeFactorsShowAndSaveAsPercent)
{
    ScratchProgramDir dir;
    Settings settings(dir.path());
    wz::StyleSettings().GrSzorzo = 1.5;
    wz::StyleSettings().FontSzorzo = 0.8;
    TSetup1 form;
    form.show();
    EXPECT_EQ(form.EditGRSZORZO->value(), 150);
    EXPECT_EQ(form.EditFONTSZORZO->value(), 80);
    form.EditFONTSZORZO->setValue(125);
    form.BtnOK->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Stored("GRSZORZO"), 150);
    EXPECT_EQ(Stored("FONTSZORZO"), 125);
    EXPECT_DOUBLE_EQ(wz::StyleSettings().FontSzorzo, 1.25);
}

TEST(Setup1, EnterModeShowsOnTheOkButton)
{
    ScratchProgramDir dir;
    Settings settings(dir.path());
    struct Case {
        int crTab;
        QString ok;
        bool next;
    };
    for (const Case &c : {Case{1, " F9 &Rendben", true}, Case{2, "&Rendben", false}}) {
        wz::StyleSettings().CR_TAB = c.crTab;
        TSetup1 form;
        form.show();
        EXPECT_EQ(form.BtnOK->text(), c.ok);
        EXPECT_EQ(form.RbNext->isChecked(), c.next);
        EXPECT_EQ(form.RbOK->isChecked(), !c.next);
    }
    // A choice takes effect at once; the OK caption follows when the group is left.
    wz::StyleSettings().CR_TAB = 2;
    TSetup1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    struct Step {
        QRadioButton *choice;
        int crTab;
        QString ok;
    };
    for (const Step &step :
         {Step{form.RbNext, 1, " F9 &Rendben"}, Step{form.RbOK, 2, " &Rendben"}}) {
        const QString before = form.BtnOK->text();
        step.choice->setFocus();
        step.choice->click();
        EXPECT_EQ(wz::StyleSettings().CR_TAB, step.crTab);
        EXPECT_EQ(form.BtnOK->text(), before);
        form.EditGRSZORZO->setFocus();
        EXPECT_EQ(form.BtnOK->text(), step.ok);
        EXPECT_EQ(wz::StyleSettings().CR_TAB, step.crTab);
    }
}

TEST(Setup1, EnterOnTheFocusedColourButtonOpensItsDialog)
{
    ScratchProgramDir dir;
    Settings settings(dir.path());
    for (const int crTab : {1, 2}) {
        wz::StyleSettings().CR_TAB = crTab;
        TSetup1 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_EQ(form.focusWidget(), form.ButtonNormal);
        wztest::ScriptedDialogs dialogs;
        dialogs.form("ColorDialog1", QDialog::Rejected);
        QTest::keyClick(form.ButtonNormal, Qt::Key_Return);
        EXPECT_EQ(dialogs.pending(), 0) << crTab;
        EXPECT_TRUE(form.isVisible()) << crTab;
    }
}

TEST(Setup1, ThePrinterChosenBecomesPrinternoUnsaved)
{
    ScratchProgramDir dir;
    Settings settings(dir.path());
    wz::StyleSettings().PRINTERNO = 57;
    TSetup1 form;
    form.show();
    wztest::ScriptedDialogs dialogs;
    dialogs.form("PrinterSetupDialog1", QDialog::Rejected);
    form.ButtonNyomtBeall->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(wz::StyleSettings().PRINTERNO, wz::ProgramPrinterIndex());
    form.BtnOK->click();
    const wz::TBigIniFile ini(wz::UserSettingsPath());
    EXPECT_EQ(ini.ReadInteger("PRINTER", "PRINTERNO", -12345), -12345);
}

TEST(Setup1, CancelKeepsAChosenColourForThisRunOnly)
{
    ScratchProgramDir dir;
    Settings settings(dir.path());
    wz::StyleSettings().NormalSzin = 0x00FFFFFF;
    {
        wz::TBigIniFile ini(wz::UserSettingsPath());
        wz::WriteStyleSettings(ini);
    }
    TSetup1 form;
    form.show();
    wztest::ScriptedDialogs dialogs;
    QString captionMeanwhile;
    dialogs.form("ColorDialog1", [&](QDialog &d) {
        captionMeanwhile = form.ButtonNormal->text();
        static_cast<QColorDialog &>(d).setCurrentColor(QColor(0x10, 0x20, 0x30));
        return int(QDialog::Accepted);
    });
    form.ButtonNormal->click();
    EXPECT_EQ(captionMeanwhile, "* Háttér szine");
    EXPECT_EQ(form.ButtonNormal->text(), "  Háttér szine");
    EXPECT_EQ(wz::StyleSettings().NormalSzin, 0x00302010);
    form.BtnCancel->click();

    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(wz::StyleSettings().NormalSzin, 0x00302010);
    EXPECT_EQ(Stored("NormalSzin"), 0x00FFFFFF);
}

} // namespace
