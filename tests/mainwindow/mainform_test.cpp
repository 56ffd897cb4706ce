// The main window's first size: the whole toolbar shows, unless the user
// left a size of their own.
#include "core/forms/formsetup.h"
#include "core/settings/stylesettings.h"
#include "mainwindow/mainform.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScreen>
#include <QToolBar>

namespace {

class MainFormSize : public ::testing::Test {
protected:
    // Small windows and fonts on the test's screen: a toolbar wider than
    // the window's designed size, yet narrower than the screen.
    MainFormSize()
    {
        wz::StyleSettings().GrSzorzo = 0.5;
        wz::StyleSettings().FontSzorzo = 0.6;
    }
    ~MainFormSize() override { wz::StyleSettings() = wz::TStyleSettings(); }

    wztest::ProgramFolder prg;
};

TEST_F(MainFormSize, TheFirstSizeShowsTheWholeToolBarAndASavedSizeStays)
{
    int toolBar = 0;
    {
        wz::TMainForm form(QStringList{});
        toolBar = form.ToolBar1->sizeHint().width();
        ASSERT_LT(toolBar, form.screen()->availableGeometry().width());
        EXPECT_GE(form.width(), toolBar);
    }

    QWidget named;
    named.setObjectName("MainForm");
    QFile placement(wz::PlacementFile(&named));
    ASSERT_TRUE(placement.open(QIODevice::WriteOnly));
    const int saved = toolBar - 20;
    placement.write(QStringLiteral("10\n20\n%1\n400\n0\n").arg(saved).toLatin1());
    placement.close();
    wz::TMainForm form(QStringList{});
    EXPECT_EQ(form.width(), saved);
}

} // namespace
