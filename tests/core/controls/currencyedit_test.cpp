// The free amount field on a form, offscreen: its keys, the calculator and
// what leaving it does.
#include "core/controls/currencyedit.h"

#include "core/forms/formcalculator.h"
#include "tests/support/contextmenu.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class AmountField : public ::testing::Test {
protected:
    AmountField()
    {
        auto *layout = new QVBoxLayout(&form);
        amount = new TCurrencyEdit(&form);
        next = new QLineEdit(&form);
        layout->addWidget(amount);
        layout->addWidget(next);
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        amount->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    void leave()
    {
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // The calculator answers with what `typed` leaves in its display and
    // closes as the "B" key does.
    static std::function<int(QDialog &)> calculatorTyping(const QString &typed)
    {
        return [typed](QDialog &d) {
            auto &calc = dynamic_cast<TFormCalculator &>(d);
            QTest::keyClicks(calc.Edit1, typed);
            QTest::keyClick(calc.Edit1, Qt::Key_B);
            return calc.result();
        };
    }

    QWidget form;
    TCurrencyEdit *amount = nullptr;
    QLineEdit *next = nullptr;
};

struct LeaveCase {
    const char *text;
    double value;
    const char *shown;
};

class AmountFieldLeaving : public AmountField, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(AmountFieldLeaving, ReadsTheTextAndShowsTheAmount)
{
    const LeaveCase &c = GetParam();
    amount->setText(QString::fromUtf8(c.text));
    QSignalSpy exited(amount, &TCurrencyEdit::Exited);
    leave();
    EXPECT_DOUBLE_EQ(amount->Value(), c.value);
    EXPECT_EQ(amount->text(), QString::fromUtf8(c.shown));
    EXPECT_FALSE(amount->HasError());
    EXPECT_EQ(exited.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AmountFieldLeaving,
                         ::testing::Values(LeaveCase{"(1 234.50)", -1234.5, "-1 234.50"},
                                           LeaveCase{"12-3", -123, "-123.00"},
                                           LeaveCase{"1234567.891", 1234567.891, "1 234 567.89"},
                                           LeaveCase{"0", 0, "0.00"},
                                           LeaveCase{".5", 0.5, "0.50"}));

TEST_F(AmountField, KeysThatReachTheText)
{
    amount->clear();
    QTest::keyClicks(amount, "1a2,5x");
    EXPECT_EQ(amount->text(), "12.5"); // "," types ".", letters are swallowed
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClicks(amount, "-");
    EXPECT_EQ(amount->text(), "12.-");
    leave();
    EXPECT_DOUBLE_EQ(amount->Value(), -12.0);
}

// A paste puts into the field what typing the same text would: the blank of
// a thousands group is dropped, "," is the decimal point.
TEST_F(AmountField, APasteTakesTheCharacterRulesOfTyping)
{
    for (const char *text : {"1 234,50", "12a3.4x", "-7,25 Ft", "1 234.567,8"}) {
        SCOPED_TRACE(text);
        amount->clear();
        QTest::keyClicks(amount, QString::fromUtf8(text));
        const QString typed = amount->text();
        amount->clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keySequence(amount, QKeySequence::Paste);
        EXPECT_EQ(amount->text(), typed);
    }

    amount->clear();
    QGuiApplication::clipboard()->setText("1 234,50");
    QTest::keySequence(amount, QKeySequence::Paste);
    ScriptedDialogs dialogs; // no "Hibás szám" may come
    leave();
    EXPECT_DOUBLE_EQ(amount->Value(), 1234.5);
    EXPECT_EQ(amount->text(), "1 234.50");

    // The context menu's "Paste" and a drop too; a read-only field takes no paste.
    amount->setFocus(Qt::TabFocusReason);
    amount->clear();
    QGuiApplication::clipboard()->setText("2 500,75");
    wztest::ChooseFromTheContextMenu(amount, "Paste");
    EXPECT_EQ(amount->text(), "2500.75");
    amount->clear();
    QMimeData dropped;
    dropped.setText("3 000,5 Ft");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(amount, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(amount, &drop);
    EXPECT_EQ(amount->text(), "3000.5");
    amount->SetValue(2500.75);
    amount->setReadOnly(true);
    QTest::keySequence(amount, QKeySequence::Paste);
    EXPECT_EQ(amount->text(), "2 500.75");
}

TEST_F(AmountField, EnteringSelectsTheWholeText)
{
    amount->SetValue(1500);
    leave();
    amount->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(amount->selectedText(), "1 500.00");
}

TEST_F(AmountField, LeftEmptyShowsHibasSzamAndKeepsThePreviousAmount)
{
    amount->SetValue(250);
    amount->clear();
    QSignalSpy exited(amount, &TCurrencyEdit::Exited);
    ScriptedDialogs dialogs;
    dialogs.ok("Hibás szám");
    leave();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "Hiba");
    EXPECT_EQ(dialogs.asked()[0].kind, DialogKind::Box);
    EXPECT_TRUE(amount->HasError());
    EXPECT_DOUBLE_EQ(amount->Value(), 250);
    EXPECT_EQ(amount->text(), "250.00");
    EXPECT_EQ(exited.count(), 0);
}

TEST_F(AmountField, ClosingTheFormReadsNothing)
{
    amount->SetValue(250);
    amount->clear();
    ScriptedDialogs dialogs; // no "Hibás szám" may come
    form.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_DOUBLE_EQ(amount->Value(), 250);
}

TEST_F(AmountField, CClearsToZeroUnlessReadOnly)
{
    amount->SetValue(99);
    QTest::keyClick(amount, Qt::Key_C);
    EXPECT_EQ(amount->text(), "0");
    EXPECT_EQ(amount->selectedText(), "0");
    QTest::keyClicks(amount, "7");
    EXPECT_EQ(amount->text(), "7");

    amount->SetValue(99);
    amount->setReadOnly(true);
    QTest::keyClick(amount, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(amount->text(), "99.00");
}

TEST_F(AmountField, KOpensTheCalculatorAndTakesItsResult)
{
    amount->SetValue(1);
    QColor during;
    ScriptedDialogs dialogs;
    dialogs.form("FormCalculator", [&](QDialog &d) {
        during = amount->palette().color(QPalette::Base);
        return calculatorTyping("7*6=")(d);
    });
    QTest::keyClick(amount, Qt::Key_K);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_DOUBLE_EQ(amount->Value(), 42);
    EXPECT_EQ(amount->text(), "42.00");
    EXPECT_EQ(during, QColor(Qt::green));
    EXPECT_NE(amount->palette().color(QPalette::Base), QColor(Qt::green));
}

TEST_F(AmountField, KWorksInAReadOnlyFieldToo)
{
    amount->setReadOnly(true);
    ScriptedDialogs dialogs;
    dialogs.form("FormCalculator", calculatorTyping("1/8="));
    QTest::keyClick(amount, Qt::Key_K, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(amount->Value(), 0.125);
    EXPECT_EQ(amount->text(), "0.13");
}

TEST_F(AmountField, ACalculatorClosedWithoutResultOrWithAnErrorChangesNothing)
{
    amount->SetValue(5);
    ScriptedDialogs dialogs;
    dialogs.form("FormCalculator", QDialog::Rejected);
    dialogs.form("FormCalculator", calculatorTyping("1/0="));
    QTest::keyClick(amount, Qt::Key_K);
    QTest::keyClick(amount, Qt::Key_K);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_DOUBLE_EQ(amount->Value(), 5);
}

TEST_F(AmountField, DisplayFormat)
{
    amount->SetValue(-1234.5);
    EXPECT_EQ(amount->text(), "-1 234.50");
    amount->SetDisplayFormat("0.000");
    EXPECT_EQ(amount->text(), "-1234.500");
    EXPECT_EQ(amount->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(amount->toolTip(), "c - törlés, k - kalkulátor");
}

} // namespace
