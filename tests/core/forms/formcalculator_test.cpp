// The calculator window driven by its keys and by typing, offscreen.
#include "core/forms/formcalculator.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace wz;

namespace {

class CalculatorWindow : public ::testing::Test {
protected:
    CalculatorWindow()
    {
        calc.show();
        calc.activateWindow();
        calc.Edit1->setFocus();
    }

    void click(const QString &caption)
    {
        QPushButton *key = calc.Key(caption);
        ASSERT_NE(key, nullptr) << qPrintable(caption);
        QTest::mouseClick(key, Qt::LeftButton);
    }

    TFormCalculator calc;
};

TEST_F(CalculatorWindow, KeysWorkTheTapeAndTheDisplay)
{
    for (const char *k : {"5", "+", "3", "X", "2", "="})
        click(k);
    EXPECT_EQ(calc.Edit1->text(), "16");
    EXPECT_EQ(calc.ListBox1->count(), 8);
    EXPECT_EQ(calc.ListBox1->currentRow(), 7); // the last line is selected
    EXPECT_EQ(calc.ListBox1->currentItem()->text(), "16 *** ");
}

TEST_F(CalculatorWindow, TypingIntoTheDisplay)
{
    QTest::keyClicks(calc.Edit1, "12,5");
    EXPECT_EQ(calc.Edit1->text(), "12.5");
    QTest::keyClicks(calc.Edit1, "*");
    EXPECT_EQ(calc.Edit1->text(), "");
    QTest::keyClick(calc.Edit1, Qt::Key_4);
    QTest::keyClick(calc.Edit1, Qt::Key_Return); // Enter is "="
    EXPECT_EQ(calc.Edit1->text(), "50");
    EXPECT_TRUE(calc.isVisible()); // and never the dialog's default button
}

TEST_F(CalculatorWindow, TheBKeyTakesTheResultOnlyWhenThereIsOne)
{
    click("B");
    EXPECT_TRUE(calc.isVisible());
    QTest::keyClicks(calc.Edit1, "7+8=");
    EXPECT_EQ(calc.Edit1->text(), "15");
    QTest::keyClicks(calc.Edit1, "b");
    EXPECT_FALSE(calc.isVisible());
    EXPECT_EQ(calc.result(), QDialog::Accepted);
    EXPECT_EQ(calc.ResultText(), "15");
}

TEST_F(CalculatorWindow, TheCloseKeyCancels)
{
    click("9");
    click("Bezárás");
    EXPECT_EQ(calc.result(), QDialog::Rejected);
}

TEST_F(CalculatorWindow, KeysLeaveTheFocusOnTheDisplay)
{
    for (QPushButton *b : calc.findChildren<QPushButton *>())
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << qPrintable(b->text());
    EXPECT_EQ(calc.ListBox1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(calc.windowTitle(), "Számológép");
}

} // namespace
