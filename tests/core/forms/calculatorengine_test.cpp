// The calculator's arithmetic, tape and memory, and what typing into its
// display does.
#include "core/forms/calculatorengine.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

// Presses keys by their captions: digits, ".", "+", "-", "X", "/", "=", "C",
// "AC", "+/-", "MC", "MR", "M+", "M-", separated by blanks.
void PressKeys(CalculatorEngine &calc, const QString &keys)
{
    for (const QString &k : keys.split(u' ', Qt::SkipEmptyParts)) {
        if (k == "=")
            calc.Equals();
        else if (k == "+" || k == "-" || k == "X" || k == "/")
            calc.Operator(k[0]);
        else if (k == "C")
            calc.Clear();
        else if (k == "AC")
            calc.AllClear();
        else if (k == "+/-")
            calc.ToggleSign();
        else if (k == "MC")
            calc.MemoryClear();
        else if (k == "MR")
            calc.MemoryRecall();
        else if (k == "M+")
            calc.MemoryAdd();
        else if (k == "M-")
            calc.MemorySubtract();
        else
            for (QChar d : k)
                calc.Digit(d);
    }
}

class Calculator : public ::testing::Test {
protected:
    Calculator()
    {
        calc.onBeep = [this] { ++beeps; };
    }

    void press(const QString &keys) { PressKeys(calc, keys); }

    // Types text into the display as the window does on a key release.
    bool type(const QString &text)
    {
        int caret = int(text.size());
        return calc.TypeIntoDisplay(text, caret);
    }

    CalculatorEngine calc;
    int beeps = 0;
};

struct Sequence {
    const char *keys;
    const char *display;
};

class CalculatorSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(CalculatorSequence, EvaluatesLeftToRight)
{
    CalculatorEngine calc;
    int beeps = 0;
    calc.onBeep = [&beeps] { ++beeps; };
    PressKeys(calc, QString::fromUtf8(GetParam().keys));
    EXPECT_EQ(calc.Display(), QString::fromUtf8(GetParam().display)) << GetParam().keys;
    EXPECT_EQ(beeps, 0) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatorSequence,
    ::testing::Values(Sequence{"5 + 3 X 2 =", "16"}, // no precedence: (5 + 3) x 2
                      Sequence{"10 - 4 =", "6"}, Sequence{"7 / 2 =", "3.5"},
                      Sequence{"2 - 5 =", "-3"}, Sequence{"1.5 X 4 =", "6"},
                      Sequence{"0.1 + 0.2 =", "0.30000000000000004"},
                      Sequence{"5 + 3 = =", "16"}, // "=" again applies the operator again
                      Sequence{"5 + 3 = + 2 =",
                               "10"}, // an operator after "=" goes on from the result
                      Sequence{"5 + 3 = X 2 =", "16"}, Sequence{"5 +/- + 2 =", "-3"},
                      Sequence{"0 0 7", "7"}, Sequence{"0 . 5", ".5"}));

TEST_F(Calculator, StartsEmptyWithPlusPending)
{
    press("4 + 5 =");
    calc.Reset();
    EXPECT_EQ(calc.Accumulator(), 0);
    EXPECT_EQ(calc.Memory(), 0);
    EXPECT_EQ(calc.PendingOperator(), u'+');
    EXPECT_TRUE(calc.Tape().isEmpty());
    EXPECT_TRUE(calc.Display().isEmpty());
}

TEST_F(Calculator, DivisionByZeroShowsErrorAndClearsTheAccumulator)
{
    press("1 / 0 =");
    EXPECT_EQ(calc.Display(), "Error");
    EXPECT_EQ(calc.Accumulator(), 0);
    EXPECT_EQ(calc.Tape().last(), "Error *** ");
    EXPECT_EQ(beeps, 1);
}

TEST_F(Calculator, AResultTooLargeShowsErrorLikeADivisionByZero)
{
    press("99999999999999999999 X 99999999999999999999 = = = =");
    EXPECT_EQ(calc.Display(), "Error");
    EXPECT_EQ(calc.Accumulator(), 0);
    EXPECT_EQ(beeps, 1);
}

TEST_F(Calculator, TapeKeepsTheLinesOfTheWork)
{
    press("5 + 3 X 2 =");
    // The implicit evaluation of the first operation is blanked out.
    EXPECT_EQ(calc.Tape(), QStringList({"", "", "5 +", "3 =", "8 *** ", "8 X", "2 =", "16 *** "}));
}

TEST_F(Calculator, ADisplayThatIsNoNumberOnlyBeeps)
{
    press("4 + =");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(calc.Tape().last(), " =");
    EXPECT_EQ(calc.Accumulator(), 4);
    press("+/-");
    EXPECT_EQ(calc.Display(), "-");
    press("M+");
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(calc.Memory(), 0);
}

TEST_F(Calculator, ClearKeys)
{
    press("12 + 34 C");
    EXPECT_EQ(calc.Display(), "0");
    press("5 =");
    EXPECT_EQ(calc.Display(), "17");
    press("AC");
    EXPECT_EQ(calc.Accumulator(), 0);
    EXPECT_TRUE(calc.Display().isEmpty());
}

TEST_F(Calculator, Memory)
{
    press("7 M+ C 2 M+ C 4 M-");
    EXPECT_EQ(calc.Memory(), 5);
    EXPECT_EQ(calc.Tape(), QStringList({"M+", "M+", "M-"}));
    press("AC MR");
    EXPECT_EQ(calc.Display(), "5");
    press("X 3 =");
    EXPECT_EQ(calc.Display(), "15");
    press("MC");
    EXPECT_EQ(calc.Memory(), 0);
    EXPECT_EQ(calc.Tape().last(), "MC");
}

TEST_F(Calculator, TypingACommaGivesADecimalPoint)
{
    EXPECT_FALSE(type("12,5"));
    EXPECT_EQ(calc.Display(), "12.5");
}

TEST_F(Calculator, TypedOperatorsActAsTheirKeys)
{
    type("7+");
    EXPECT_TRUE(calc.Display().isEmpty());
    EXPECT_EQ(calc.Accumulator(), 7);
    EXPECT_EQ(calc.PendingOperator(), u'+');
    type("3*");
    EXPECT_EQ(calc.PendingOperator(), u'X');
    EXPECT_EQ(calc.Accumulator(), 10);
    type("4=");
    EXPECT_EQ(calc.Display(), "40");
    type("40x");
    EXPECT_EQ(calc.PendingOperator(), u'X');
    type("2/");
    EXPECT_EQ(calc.Accumulator(), 80);
    type("8-");
    EXPECT_EQ(calc.Accumulator(), 10);
    EXPECT_EQ(calc.PendingOperator(), u'-');
}

TEST_F(Calculator, TypedTextKeepsOnlyTheNumberAndTheLastCommand)
{
    int caret = 3;
    calc.TypeIntoDisplay("1a2", caret);
    EXPECT_EQ(calc.Display(), "12");
    EXPECT_EQ(caret, 2); // no further than the text's end
    type("5+-");         // the last command counts
    EXPECT_EQ(calc.PendingOperator(), u'-');
}

TEST_F(Calculator, TypedCClearsTheDisplayAndTheAccumulator)
{
    press("9 + 4");
    type("4c12");
    EXPECT_TRUE(calc.Display().isEmpty());
    EXPECT_EQ(calc.Accumulator(), 0);
}

TEST_F(Calculator, TypingKeepsTheSignOfANegativeDisplay)
{
    press("2 - 5 =");
    ASSERT_EQ(calc.Display(), "-3");
    type("-3+");
    EXPECT_EQ(calc.Accumulator(), -3);
    type("-4=");
    EXPECT_EQ(calc.Display(), "-7");
}

TEST_F(Calculator, TypedBAsksForTheResult)
{
    EXPECT_TRUE(type("42b"));
    EXPECT_EQ(calc.Display(), "42");
    EXPECT_TRUE(calc.CanTakeResult());
    calc.AllClear();
    EXPECT_FALSE(calc.CanTakeResult());
}

} // namespace
