// The return's rows in thousands: balancing the rounded rows to their total,
// the of-which caps, and the carried VAT of a period end.
#include "vatstatement/form65rows.h"

#include "core/controls/currencyedit.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "vatstatement/carriedvatdialogs.h"
#include "vatstatement/vatstatementengine.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace wz;

namespace {

TEST(Form65Rounding, TwoEqualRowsShortOfTheirTotalRaiseTheFirst)
{
    TForm65Rows rows(3);
    rows.B = {0, 40000, 40000, 80000};
    rows.C = {0, 10400, 10400, 20800};
    rows.RoundAll();
    EXPECT_EQ(rows.C[1], 10);
    EXPECT_EQ(rows.C[3], 21);
    BalanceRoundedRows(rows, 3, 1, 2);
    EXPECT_EQ(rows.C[1], 11);
    EXPECT_EQ(rows.C[2], 10);
    // The base keeps its ratio of 40000 / 10400 within a thousand.
    EXPECT_EQ(rows.B[1], 40);
    EXPECT_EQ(rows.B[2], 40);
}

TEST(Form65Rounding, RowsAboveTheirTotalLowerTheLargestRoundedRow)
{
    TForm65Rows rows(3);
    rows.B = {0, 20000, 11000, 31000};
    rows.C = {0, 5600, 2600, 8000};
    rows.RoundAll(); // 6 + 3 against 8
    BalanceRoundedRows(rows, 3, 1, 2);
    EXPECT_EQ(rows.C[1], 5);
    EXPECT_EQ(rows.C[2], 3);
}

TEST(Form65Rounding, ABaseOfTheOppositeSignKeepsItsRoundedBase)
{
    TForm65Rows rows(2);
    rows.B = {0, -5000, 0};
    rows.C = {0, 10400, 11000};
    rows.RoundAll();
    BalanceRoundedRows(rows, 2, 1, 1);
    EXPECT_EQ(rows.C[1], 11);
    EXPECT_EQ(rows.B[1], -5);
}

TEST(Form65Rounding, OfWhichRowsStayWithinTheirSource)
{
    struct Case {
        double rowB, rowC, srcB, srcC, wantB, wantC;
    };
    const Case table[] = {
        {12, 5, 10, 4, 10, 4},     // above a positive source: cut to it
        {8, 3, 10, 4, 8, 3},       // below it: kept
        {-12, -5, -10, -4, -10, -4}, // below a negative source: raised to it
        {-8, -3, -10, -4, -8, -3},
    };
    for (const Case &c : table) {
        TForm65Rows rows(2);
        rows.B = {0, c.srcB, c.rowB};
        rows.C = {0, c.srcC, c.rowC};
        CapSubRow(rows, 2, 1, 0);
        EXPECT_EQ(rows.B[2], c.wantB) << c.rowB;
        EXPECT_EQ(rows.C[2], c.wantC) << c.rowB;
    }
}

TEST(Form65CarriedVat, IsKeptPerPeriodEndInItsOwnKey)
{
    EXPECT_EQ(CarriedVatKey(QDate(2020, 12, 31)), "2020<O");
    EXPECT_EQ(CarriedVatKey(QDate(2024, 3, 9)), "20243" + QString(QChar(48 + 9)));

    wztest::CompanyDb company;
    EXPECT_EQ(ReadCarriedVat(company.db, QDate(2020, 12, 31)), 0);
    WriteCarriedVat(company.db, 125, QDate(2020, 12, 31));
    WriteCarriedVat(company.db, 130, QDate(2020, 12, 31));
    EXPECT_EQ(company.rows("SELECT KODTIP, KODAZ, KODMEGN FROM PKOD"),
              QStringList{"B6|2020<O|           130"});
    EXPECT_EQ(ReadCarriedVat(company.db, QDate(2020, 12, 31)), 130);
    company.exec("UPDATE PKOD SET KODMEGN='abc'");
    EXPECT_EQ(ReadCarriedVat(company.db, QDate(2020, 12, 31)), 0);
}

TEST(Form65Split, ProposesTheSettledPartAndRefusesASplitBelowTheUnsettled)
{
    TFormVisszaigbekero split;
    split.Preset(-500, 200, 500);
    EXPECT_EQ(split.EditWVisszaig->Value(), 300);
    EXPECT_EQ(split.EditTovabbvitt->Value(), 200);
    EXPECT_TRUE(split.EditWTargyEgyenleg->isReadOnly());
    EXPECT_FALSE(split.EditWVisszaig->isReadOnly());

    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Nem jó felosztás!");
    split.EditWVisszaig->SetValue(400);
    emit split.EditWVisszaig->Exited();
    EXPECT_EQ(split.EditTovabbvitt->Value(), 100);
    EXPECT_FALSE(split.CheckSplit());
    EXPECT_EQ(split.EditWVisszaig->Value(), 0);
    EXPECT_EQ(split.EditTovabbvitt->Value(), 500);
    EXPECT_TRUE(split.CheckSplit());
}

class Form65Engine : public ::testing::Test {
protected:
    Form65Engine() : engine(company.db, company.folder.path(), company.folder.path())
    {
        engine.In.PeriodStart = QDate(2024, 3, 1);
        engine.In.PeriodEnd = QDate(2024, 3, 31);
        engine.In.Kind = TVatStatementKind::NewInformative;
    }
    wztest::CompanyDb company;
    TVatStatementEngine engine;
};

// A period of 2014 whose deductible VAT exceeds the payable one: 3 against
// 14 thousand, with 4 thousand carried forward from February.
class Form65Credit : public Form65Engine {
protected:
    Form65Credit()
    {
        // The rows of 2014 are the program's own.
        engine.In.PeriodStart = QDate(2014, 3, 1);
        engine.In.PeriodEnd = QDate(2014, 3, 31);
        setUpCredit();
    }
    void setUpCredit()
    {
        engine.FormBase.fill(0);
        engine.FormVat.fill(0);
        engine.FormBase[1] = 10000;
        engine.FormVat[1] = 2700;
        engine.FormBase[63] = 50000;
        engine.FormVat[63] = 13500;
        company.exec("DELETE FROM PKOD");
        company.exec("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES ('B6', '2014" +
                     QString(QChar(48 + 2)) + QChar(48 + 28) + "', '4')");
    }
    // Payable, deductible, carried in, balance, payable, reclaimed, carried forward.
    std::vector<double> balanceRows() const
    {
        std::vector<double> v;
        for (int r : {36, 76, 82, 83, 84, 85, 86})
            v.push_back(engine.FormVat[size_t(r)]);
        return v;
    }
};

TEST_F(Form65Credit, WithoutQuestionsTheStoredAmountStandsAndTheCreditIsCarriedForward)
{
    // No dialog is answered here: a window would fail the test.
    wztest::ScriptedDialogs dialogs;
    engine.ComputeForm65();
    // 3 - 14 is the rounded -10.8.
    EXPECT_EQ(balanceRows(), (std::vector<double>{3, 14, 4, -15, 0, 0, 15}));
    EXPECT_EQ(ReadCarriedVat(company.db, QDate(2014, 3, 31)), 15);
}

TEST_F(Form65Credit, TheAnswersSetTheCarriedInVatAndTheReclaimedPart)
{
    struct Case {
        const char *name;
        double carriedIn;
        std::optional<double> reclaimed;
        std::vector<double> rows;
    };
    const Case cases[] = {
        {"split", 6, 12, {3, 14, 6, -17, 0, 12, 5}},
        {"split declined", 0, std::nullopt, {3, 14, 0, -11, 0, 0, 11}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setUpCredit();
        QList<double> asked;
        engine.Questions.carriedIn = [&](double stored) {
            asked << stored;
            return c.carriedIn;
        };
        engine.Questions.reclaimed = [&](double balance, double, double toSplit) {
            asked << balance << toSplit;
            return c.reclaimed;
        };
        engine.ComputeForm65();
        // The proposal is what the period before carried forward.
        EXPECT_EQ(asked, (QList<double>{4, c.rows[3], -c.rows[3]}));
        EXPECT_EQ(balanceRows(), c.rows);
        EXPECT_EQ(ReadCarriedVat(company.db, QDate(2014, 3, 31)), c.rows[6]);
    }
}

TEST_F(Form65Credit, TheDialogsProposeTheStoredAmountAndTheSplit)
{
    engine.Questions = Form65QuestionsInDialogs(nullptr);
    wztest::ScriptedDialogs dialogs;
    dialogs.form("FormHozottbekero", [](QDialog &d) {
        auto &ask = static_cast<TFormHozottbekero &>(d);
        EXPECT_EQ(ask.EditWElozorol->Value(), 4);
        ask.EditWElozorol->SetValue(6);
        return int(QDialog::Accepted);
    });
    dialogs.form("FormVisszaigbekero", [](QDialog &d) {
        auto &split = static_cast<TFormVisszaigbekero &>(d);
        EXPECT_EQ(split.EditWTargyEgyenleg->Value(), -17);
        EXPECT_EQ(split.EditWVisszaig->Value(), 17);
        split.EditWVisszaig->SetValue(12);
        return int(QDialog::Accepted);
    });
    engine.ComputeForm65();
    EXPECT_EQ(balanceRows(), (std::vector<double>{3, 14, 6, -17, 0, 12, 5}));
}

TEST_F(Form65Engine, APeriodBefore2013IsRefusedAndMidDecember2014UsesTheFixedRows)
{
    engine.In.PeriodStart = QDate(2012, 12, 1);
    engine.FormVat[1] = 2700;
    {
        wztest::ScriptedDialogs dialogs;
        dialogs.ok("Ehhez az évhez");
        engine.ComputeForm65();
        EXPECT_EQ(engine.FormVat[1], 2700);
    }
    engine.In.PeriodStart = QDate(2014, 12, 16);
    engine.In.PeriodEnd = QDate(2015, 1, 15);
    engine.OSSZFIZ = 0; // no definition rows: the fixed ones must serve
    engine.ComputeForm65();
    EXPECT_EQ(engine.FormVat[1], 3);
    EXPECT_EQ(engine.FormVat[36], 3);
    EXPECT_EQ(engine.FormVat[84], 3);
}

} // namespace
