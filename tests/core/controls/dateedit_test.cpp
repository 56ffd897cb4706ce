// The free date field on a form, offscreen: typing, leaving, the empty date.
#include "core/controls/dateedit.h"

#include "core/forms/formnapttop.h"

#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace wz;

namespace {

class DateField : public ::testing::Test {
protected:
    DateField()
    {
        auto *layout = new QVBoxLayout(&form);
        date = new TdateEdit(&form);
        next = new QLineEdit(&form);
        layout->addWidget(date);
        layout->addWidget(next);
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        date->setFocus(Qt::TabFocusReason);
    }

    void type(const QString &text)
    {
        date->setCursorPosition(0);
        QTest::keyClicks(date, text);
    }

    void leave()
    {
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    QWidget form;
    TdateEdit *date = nullptr;
    QLineEdit *next = nullptr;
};

TEST_F(DateField, TypedDigitsFillTheMask)
{
    QSignalSpy exited(date, &TdateEdit::Exited);
    type("20240131");
    EXPECT_EQ(date->text(), "2024.01.31");
    EXPECT_EQ(date->Value(), QDate(2024, 1, 31)); // follows the text at once
    leave();
    EXPECT_EQ(exited.count(), 1);
    EXPECT_EQ(date->Value(), QDate(2024, 1, 31));
}

TEST_F(DateField, LeftEmptyHoldsTheEmptyDate)
{
    date->SetValue(QDate(2024, 5, 1));
    date->clear();
    QSignalSpy exited(date, &TdateEdit::Exited);
    leave();
    EXPECT_EQ(date->Value(), QDate(1900, 1, 1));
    EXPECT_EQ(date->text(), "1900.01.01");
    EXPECT_EQ(exited.count(), 1);
}

TEST_F(DateField, AnUnreadableDateKeepsTheFocus)
{
    type("20230229");
    QSignalSpy exited(date, &TdateEdit::Exited);
    leave();
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(exited.count(), 0);
    EXPECT_EQ(date->text(), "2023.02.29"); // kept for correcting
}

// A user's click is a press and a release with the event loop between them.
// With an unreadable date the click still reaches its button (so that OK can
// say what is wrong); the field takes the cursor back afterwards.
TEST_F(DateField, AClickAwayFromAnUnreadableDateReachesItsButton)
{
    auto *ok = new QPushButton("Rendben", &form);
    form.layout()->addWidget(ok);
    ok->show();
    QSignalSpy clicked(ok, &QPushButton::clicked);
    type("20261305");
    QTest::mousePress(ok, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseRelease(ok, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return date->hasFocus(); }, 2000));
    EXPECT_EQ(date->text(), "2026.13.05");
}

TEST_F(DateField, AHalfTypedDayIsRead)
{
    type("2024013");
    leave();
    EXPECT_EQ(date->Value(), QDate(2024, 1, 3));
    EXPECT_EQ(date->text(), "2024.01.03");
}

TEST_F(DateField, EscSelectsTheTextAndKeepsIt)
{
    type("20240131");
    QTest::keyClick(date, Qt::Key_Escape);
    EXPECT_EQ(date->selectedText(), "2024.01.31");
    EXPECT_EQ(date->text(), "2024.01.31");
}

TEST_F(DateField, DownArrowOpensTheCalendarBelowTheField)
{
    date->SetValue(QDate(2024, 1, 31));
    QDate start;
    QPoint at;
    wztest::ScriptedDialogs dialogs;
    dialogs.form("FormNaptTop", [&](QDialog &d) {
        start = dynamic_cast<TFormNaptTop &>(d).CurrentDate();
        at = d.pos();
        QTest::keyClick(&d, Qt::Key_PageDown);
        QTest::keyClick(&d, Qt::Key_Return);
        return d.result();
    });
    QTest::keyClick(date, Qt::Key_Down);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(start, QDate(2024, 1, 31));
    EXPECT_EQ(at, date->mapToGlobal(QPoint(1, date->height() + 1)));
    EXPECT_EQ(date->Value(), QDate(2024, 3, 2));
    EXPECT_EQ(date->text(), "2024.03.02");
}

TEST_F(DateField, TheCalendarClosedWithEscChangesNothing)
{
    date->SetValue(QDate(2024, 1, 31));
    wztest::ScriptedDialogs dialogs;
    dialogs.form("FormNaptTop", [](QDialog &d) {
        QTest::keyClick(&d, Qt::Key_Right);
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    QTest::mouseClick(date->Button(), Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(date->Value(), QDate(2024, 1, 31));
}

TEST_F(DateField, TheButtonSitsAtTheRightEdge)
{
    const QRect b = date->Button()->geometry();
    EXPECT_EQ(b.width(), date->height());
    EXPECT_EQ(b.right(), date->width() - 1);
    EXPECT_EQ(date->Button()->focusPolicy(), Qt::NoFocus);
}

} // namespace
