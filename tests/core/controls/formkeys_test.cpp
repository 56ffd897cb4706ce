// F10 and F11 on a prepared form: the calculator, and the calendar program
// or, without one, the calendar pop-up.
#include "core/forms/formnapttop.h"
#include "core/forms/formsetup.h"
#include "core/settings/stylesettings.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using wztest::ScriptedDialogs;

namespace {

class PreparedForm : public ::testing::Test {
protected:
    PreparedForm()
    {
        form.setObjectName("FormProba");
        auto *layout = new QVBoxLayout(&form);
        field = new QLineEdit(&form);
        layout->addWidget(field);
        wz::PrepareForm(&form, wz::StyleSettings().AblakSzin, wz::StyleSettings().ABetuSzin);
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        field->setFocus();
    }

    ScratchProgramDir programDir;
    QDialog form;
    QLineEdit *field = nullptr;
};

TEST_F(PreparedForm, F10OpensTheCalculator)
{
    ScriptedDialogs dialogs;
    dialogs.form("FormCalculator", QDialog::Rejected);
    QTest::keyClick(field, Qt::Key_F10);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(PreparedForm, F11WithoutACalendarProgramOpensTheCalendarOnToday)
{
    ScriptedDialogs dialogs;
    QDate shown;
    QPoint at;
    dialogs.form("FormNaptTop", [&](QDialog &d) {
        shown = dynamic_cast<wz::TFormNaptTop &>(d).CurrentDate();
        at = d.pos();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(field, Qt::Key_F11);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(shown, QDate::currentDate());
    EXPECT_EQ(at, field->mapToGlobal(QPoint(1, field->height() + 1)));
}

TEST_F(PreparedForm, F11StartsTheCalendarProgramWhenThereIsOne)
{
    QFile program(programDir.path() + "naploma");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\nexit 0\n");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    ScriptedDialogs dialogs; // no pop-up may open
    QTest::keyClick(field, Qt::Key_F11);
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

} // namespace
