// The form-65 return rows of the years 2002 to 2012: the form chosen by the
// period, the rounding to thousands with the difference in one row, the
// of-which bounds, the balance and its split, and the carried VAT that only a
// final listing stores.
#include "vatreturns/afakimform65.h"

#include "core/controls/currencyedit.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "vatreturns/afakimengine.h"
#include "vatstatement/carriedvatdialogs.h"

#include <gtest/gtest.h>

#include <map>

using namespace wz;

namespace {

using RowValues = std::map<int, std::pair<double, double>>; // row: base, VAT (forints)

TForm65Rows RowsOf(const RowValues &values)
{
    TForm65Rows rows(TVatListEngine::FormRowCount);
    for (const auto &[row, v] : values) {
        rows.B[size_t(row)] = v.first;
        rows.C[size_t(row)] = v.second;
    }
    return rows;
}

// The rows computed with no question asked: a credit is carried forward.
TForm65Rows Computed(const QDate &start, const QDate &end, const RowValues &values,
                     const TForm65Questions &ask = {})
{
    TForm65Rows rows = RowsOf(values);
    ComputeForm65Rows(rows, Form65VersionOf(start, end), TForm65Inputs{}, ask);
    return rows;
}

TEST(Form65Versions, ThePeriodChoosesTheForm)
{
    const struct {
        QDate start, end;
        const char *name; // empty: no form
    } cases[] = {
        {{2001, 12, 31}, {2002, 1, 31}, ""},
        {{2013, 1, 1}, {2013, 1, 31}, ""},
        {{2002, 1, 1}, {2002, 1, 31}, "2002-2003"},
        {{2003, 12, 1}, {2003, 12, 31}, "2002-2003"},
        {{2004, 4, 30}, {2004, 4, 30}, "2004 január-április"},
        {{2004, 5, 1}, {2004, 5, 31}, "2004 május-december"},
        {{2005, 1, 1}, {2005, 3, 31}, "2005"},
        {{2007, 12, 1}, {2007, 12, 31}, "2006-2007"},
        {{2008, 1, 1}, {2008, 1, 31}, "2008"},
        {{2009, 3, 1}, {2009, 6, 30}, "2009 első félév"},
        {{2009, 3, 1}, {2009, 8, 31}, "2009 második félév"},
        {{2009, 7, 1}, {2009, 7, 31}, "2009 második félév"},
        {{2010, 6, 1}, {2010, 6, 30}, "2010"},
        {{2011, 9, 1}, {2011, 9, 30}, "2011"},
        {{2012, 12, 1}, {2012, 12, 31}, "2012"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        const TForm65Version v = Form65VersionOf(c.start, c.end);
        EXPECT_EQ(v.Name, QString::fromUtf8(c.name));
        EXPECT_EQ(v.Kind == TForm65Kind::None, *c.name == 0);
    }
}

TEST(Form65Rows2012, TheRowRoundedDownMostTakesTheDifference)
{
    const TForm65Rows rows =
        Computed({2012, 3, 1}, {2012, 3, 31}, {{1, {5600, 1400}}, {2, {5600, 1400}}});
    EXPECT_EQ(rows.C[1], 2);
    EXPECT_EQ(rows.C[2], 1);
    EXPECT_EQ(rows.C[36], 3);
    EXPECT_EQ(rows.C[84], 3); // payable
}

TEST(Form65Rows2012, TheDeductibleTotalFollowsTheRoundedBalance)
{
    const TForm65Rows rows =
        Computed({2012, 3, 1}, {2012, 3, 31}, {{1, {0, 120400}}, {63, {0, 130700}}});
    EXPECT_EQ(rows.C[36], 120);
    EXPECT_EQ(rows.C[76], 130);
    EXPECT_EQ(rows.C[63], 130);
    EXPECT_EQ(rows.C[83], -10);
    EXPECT_EQ(rows.C[84], 0);
    EXPECT_EQ(rows.C[85], 0);
    EXPECT_EQ(rows.C[86], 10);
}

// Per form: of two rows rounded down alike, only the one that may take the
// difference does; its base follows where the form realigns it.
TEST(Form65Rows, EachFormHasItsRowsThatTakeTheDifference)
{
    const struct {
        const char *form;
        QDate start, end;
        int first, second, taker, total;
        bool realigned;
    } cases[] = {
        {"2012", {2012, 3, 1}, {2012, 3, 31}, 11, 21, 21, 36, true},
        {"2011", {2011, 3, 1}, {2011, 3, 31}, 11, 21, 21, 36, true},
        {"2010", {2010, 3, 1}, {2010, 3, 31}, 11, 17, 17, 33, false},
        {"2009 first half", {2009, 3, 1}, {2009, 3, 31}, 11, 17, 17, 26, false},
        {"2009 second half", {2009, 3, 1}, {2009, 8, 31}, 11, 90, 90, 26, true},
        {"2008", {2008, 3, 1}, {2008, 3, 31}, 14, 36, 36, 38, false},
        {"2006-2007", {2006, 3, 1}, {2006, 3, 31}, 14, 18, 18, 37, true},
        {"2005 late", {2005, 11, 1}, {2005, 11, 30}, 13, 16, 16, 29, true},
        {"2005 early", {2005, 3, 1}, {2005, 3, 31}, 13, 14, 13, 29, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        // Base a quarter of the VAT: rounded to none, realigned to one.
        const TForm65Rows rows =
            Computed(c.start, c.end, {{c.first, {350, 1400}}, {c.second, {350, 1400}}});
        const int other = c.taker == c.first ? c.second : c.first;
        EXPECT_EQ(rows.C[size_t(c.taker)], 2);
        EXPECT_EQ(rows.C[size_t(other)], 1);
        EXPECT_EQ(rows.C[size_t(c.total)], 3);
        EXPECT_EQ(rows.B[size_t(c.taker)], c.realigned ? 1 : 0);
        EXPECT_EQ(rows.B[size_t(other)], 0);
    }
}

TEST(Form65Rows, ARowAboveItsTotalGoesDownWhereRoundedUpMost)
{
    // 1.6 + 1.7 + 0.6 = 3.9: rounded 2 + 2 + 1 = 5 against 4; row 1 was
    // rounded up most.
    const TForm65Rows rows =
        Computed({2012, 3, 1}, {2012, 3, 31}, {{1, {0, 1600}}, {2, {0, 1700}}, {3, {0, 600}}});
    EXPECT_EQ(rows.C[1], 1);
    EXPECT_EQ(rows.C[2], 2);
    EXPECT_EQ(rows.C[3], 1);
    // Row 1 rounded up most, but a row of one thousand does not go down.
    const TForm65Rows kept =
        Computed({2012, 3, 1}, {2012, 3, 31}, {{1, {0, 600}}, {2, {0, 1650}}, {3, {0, 650}}});
    EXPECT_EQ(kept.C[1], 1);
    EXPECT_EQ(kept.C[2], 1);
    EXPECT_EQ(kept.C[3], 1);
    EXPECT_EQ(kept.C[36], 3);
}

// Per form: an of-which row above its parent is cut to it; under a negative
// parent a smaller row is raised to it from 2009 on, and left from 2005 to
// 2008. The reversed row changes sign.
TEST(Form65Rows, OfWhichRowsAndTheReversedRow)
{
    const struct {
        const char *form;
        QDate start, end;
        int row, parent, reversed;
        bool raisedUnderNegative;
    } cases[] = {
        {"2012", {2012, 3, 1}, {2012, 3, 31}, 37, 1, 87, true},
        {"2012 by row 90", {2012, 3, 1}, {2012, 3, 31}, 95, 90, 87, true},
        {"2011", {2011, 3, 1}, {2011, 3, 31}, 95, 91, 88, true},
        {"2010", {2010, 3, 1}, {2010, 3, 31}, 35, 11, 84, true},
        {"2009 row 46 by the total", {2009, 3, 1}, {2009, 3, 31}, 46, 1, 76, true},
        {"2008", {2008, 3, 1}, {2008, 3, 31}, 39, 1, 96, false},
        {"2006-2007", {2007, 3, 1}, {2007, 3, 31}, 44, 1, 85, false},
        {"2005", {2005, 3, 1}, {2005, 3, 31}, 36, 1, 74, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        const TForm65Rows cut =
            Computed(c.start, c.end,
                     {{c.parent, {5000, 1000}}, {c.row, {8000, 2000}}, {c.reversed, {3000, 3000}}});
        EXPECT_EQ(cut.B[size_t(c.row)], 5);
        EXPECT_EQ(cut.C[size_t(c.row)], 1);
        EXPECT_EQ(cut.B[size_t(c.reversed)], -3);
        EXPECT_EQ(cut.C[size_t(c.reversed)], -3);
        const TForm65Rows negative =
            Computed(c.start, c.end, {{c.parent, {-5000, -1000}}, {c.row, {-8000, -2000}}});
        EXPECT_EQ(negative.B[size_t(c.row)], c.raisedUnderNegative ? -5 : -8);
        EXPECT_EQ(negative.C[size_t(c.row)], c.raisedUnderNegative ? -1 : -2);
    }
}

TEST(Form65Rows, NetFromGrossAndThePartThatCannotBeReclaimed)
{
    const TForm65Rows gross =
        Computed({2006, 3, 1}, {2006, 3, 31}, {{83, {120000, 0}}, {84, {50000, 0}}});
    EXPECT_NEAR(gross.B[84], 100, 1e-9);

    // 10 thousand credit, 4 of which cannot be reclaimed before September
    // 2011; the dialog proposes the rest.
    const struct {
        QDate start;
        double unsettled, shown;
    } cases[] = {{{2011, 8, 1}, 4, -4}, {{2011, 9, 1}, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        double asked = -1;
        TForm65Questions ask;
        ask.reclaimed = [&](double balance, double unsettled, double toSplit) {
            EXPECT_EQ(balance, -10);
            EXPECT_EQ(toSplit, 10);
            asked = unsettled;
            return std::optional<double>(toSplit - unsettled);
        };
        const TForm65Rows rows = Computed(c.start, c.start.addMonths(1).addDays(-1),
                                          {{63, {0, 10000}}, {85, {0, 4000}}}, ask);
        EXPECT_EQ(asked, c.unsettled);
        EXPECT_EQ(rows.C[85], c.shown);
        EXPECT_EQ(rows.C[86], 10 - c.unsettled);
        EXPECT_EQ(rows.C[87], c.unsettled);
    }
    // A payable period keeps no such part.
    const TForm65Rows payable =
        Computed({2011, 8, 1}, {2011, 8, 31}, {{1, {0, 10000}}, {85, {0, 4000}}});
    EXPECT_EQ(payable.C[85], 0);
    EXPECT_EQ(payable.C[84], 10);
}

TEST(Form65Rows2004, TheFirstRowOfTheOrderTakesEachColumnsDifference)
{
    // VAT: rows 1 and 8 of 1.4 each against a total of 3, row 7 empty: row 1
    // takes it. Base: row 1 has none, so row 8 takes it.
    const TForm65Rows rows =
        Computed({2004, 6, 1}, {2004, 6, 30},
                 {{1, {0, 1400}}, {8, {1400, 1400}}, {9, {1400, 0}}, {40, {0, 700}}});
    EXPECT_EQ(rows.C[1], 2);
    EXPECT_EQ(rows.C[8], 1);
    EXPECT_EQ(rows.B[1], 0);
    EXPECT_EQ(rows.B[8], 2);
    EXPECT_EQ(rows.B[9], 1);
    EXPECT_EQ(rows.C[28], 3);
    EXPECT_EQ(rows.B[28], 3);
    // The deductible total follows the balance: 2.8 - 0.7 gives 2.
    EXPECT_EQ(rows.C[52], 1);
    EXPECT_EQ(rows.C[59], 2);
    EXPECT_EQ(rows.C[60], 2);
}

TEST(Form65Rows2004, JanuaryToAprilRoundsTheTotalsFirst)
{
    // 1.4 + 1.4 = 2.8 gives 3; deductible 0.6 + 0.6 = 1.2: 3 less 2.
    const TForm65Rows rows =
        Computed({2004, 2, 1}, {2004, 2, 29},
                 {{6, {0, 1400}}, {7, {0, 1400}}, {23, {0, 600}}, {26, {0, 600}}});
    EXPECT_EQ(rows.C[13], 3);
    EXPECT_EQ(rows.C[7], 2);
    EXPECT_EQ(rows.C[6], 1);
    EXPECT_EQ(rows.C[33], 1);
    EXPECT_EQ(rows.C[26], 0);
    EXPECT_EQ(rows.C[23], 1);
    EXPECT_EQ(rows.C[42], 2);
    EXPECT_EQ(rows.C[43], 2);
}

class AfakimForm65 : public ::testing::Test {
protected:
    AfakimForm65() : engine(company.db, company.folder.path(), company.folder.path())
    {
        company.exec("DELETE FROM PKOD WHERE KODTIP='B6'");
    }
    void period(const QDate &start, const QDate &end, TVatStatementKind kind, const RowValues &v)
    {
        engine.In.PeriodStart = start;
        engine.In.PeriodEnd = end;
        engine.In.Kind = kind;
        engine.FormBase.fill(0);
        engine.FormVat.fill(0);
        for (const auto &[row, value] : v) {
            engine.FormBase[size_t(row)] = value.first;
            engine.FormVat[size_t(row)] = value.second;
        }
    }
    QStringList stored() const
    {
        return company.rows("SELECT CONCAT(KODAZ, '|', KODMEGN) FROM PKOD WHERE KODTIP='B6' "
                            "ORDER BY KODAZ");
    }
    wztest::CompanyDb company;
    TAfakimEngine engine;
};

TEST_F(AfakimForm65, OnlyAFinalListingStoresTheCarryForward)
{
    using K = TVatStatementKind;
    const RowValues credit{{1, {0, 120400}}, {63, {0, 130700}}};
    // A final March with the split cancelled carries the whole credit forward.
    period({2012, 3, 1}, {2012, 3, 31}, K::NewFinal, credit);
    engine.Questions.carriedIn = [](double stored) { return stored; };
    engine.Questions.reclaimed = [](double, double, double) { return std::nullopt; };
    engine.ComputeForm65();
    EXPECT_EQ(engine.FormVat[86], 10);
    EXPECT_TRUE(stored().isEmpty()); // the closing stores it
    engine.StoreCarriedForward();
    EXPECT_EQ(stored(), QStringList{"20123O|            10"});

    // April proposes it as carried in.
    double proposed = -1;
    engine.Questions.carriedIn = [&](double stored) { return proposed = stored; };
    period({2012, 4, 1}, {2012, 4, 30}, K::NewInformative, {{1, {0, 30000}}});
    engine.ComputeForm65();
    EXPECT_EQ(proposed, 10);
    EXPECT_EQ(engine.FormVat[84], 20);

    // An informative re-listing of the closed March finds no lines.
    period({2012, 3, 1}, {2012, 3, 31}, K::NewInformative, {});
    engine.ComputeForm65();
    engine.StoreCarriedForward();
    EXPECT_EQ(stored(), QStringList{"20123O|            10"});

    // Repeating March asks nothing and splits as stored.
    engine.Questions.carriedIn = [](double) -> double {
        ADD_FAILURE() << "carried-in question in a repeat";
        return 0;
    };
    engine.Questions.reclaimed = [](double, double, double) -> std::optional<double> {
        ADD_FAILURE() << "split question in a repeat";
        return 0;
    };
    period({2012, 3, 1}, {2012, 3, 31}, K::Repetition, credit);
    engine.ComputeForm65();
    engine.StoreCarriedForward();
    EXPECT_EQ(engine.FormVat[85], 0);
    EXPECT_EQ(engine.FormVat[86], 10);
    EXPECT_EQ(stored(), QStringList{"20123O|            10"});
}

TEST_F(AfakimForm65, TheDialogsAskAndACancelledSplitCarriesTheCreditForward)
{
    // August 2011: a credit of 10 thousand, 4 of which cannot be reclaimed.
    period({2011, 8, 1}, {2011, 8, 31}, TVatStatementKind::NewFinal,
           {{63, {0, 10000}}, {85, {0, 4000}}});
    engine.Questions = Form65QuestionsInDialogs(nullptr);
    wztest::ScriptedDialogs dialogs;
    dialogs.form("FormHozottbekero", QDialog::Accepted);
    dialogs.form("FormVisszaigbekero", [](QDialog &d) {
        auto &split = static_cast<TFormVisszaigbekero &>(d);
        EXPECT_EQ(split.EditWTargyEgyenleg->Value(), -10);
        EXPECT_EQ(split.EditWPuNemR->Value(), 4);
        EXPECT_EQ(split.EditWVisszaig->Value(), 6);
        return int(QDialog::Rejected);
    });
    engine.ComputeForm65();
    engine.StoreCarriedForward();
    EXPECT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(engine.FormVat[86], 0);
    EXPECT_EQ(engine.FormVat[87], 10);
    EXPECT_EQ(stored(), QStringList{"20118O|            10"});
}

TEST_F(AfakimForm65, TheYears2002And2003CarryInRow32AndSplitInRows41And42)
{
    WriteCarriedVat(company.db, 7, QDate(2003, 2, 28));
    period({2003, 3, 1}, {2003, 3, 31}, TVatStatementKind::NewFinal,
           {{20, {0, 10000}}, {35, {0, 2000}}, {37, {0, 1000}}});
    double proposed = -1, unsettled = -1;
    engine.Questions.carriedIn = [&](double stored) { return proposed = stored; };
    engine.Questions.reclaimed = [&](double, double part, double) {
        unsettled = part;
        return std::optional<double>(4);
    };
    engine.ComputeForm65();
    engine.StoreCarriedForward();
    EXPECT_EQ(engine.FormVat[32], 7);
    EXPECT_EQ(proposed, 1);
    EXPECT_EQ(unsettled, 2);
    EXPECT_EQ(engine.FormVat[38], -11);
    EXPECT_EQ(engine.FormVat[41], 4);
    EXPECT_EQ(engine.FormVat[42], 7);
    EXPECT_EQ(ReadCarriedVat(company.db, QDate(2003, 3, 31)), 7);
}

TEST_F(AfakimForm65, AYearWithoutAFormKeepsTheSummedRows)
{
    for (const QDate &start : {QDate(2001, 12, 31), QDate(2013, 1, 1)}) {
        SCOPED_TRACE(start.toString(Qt::ISODate).toStdString());
        period(start, start.addDays(30), TVatStatementKind::NewFinal, {{1, {5600, 1400}}});
        wztest::ScriptedDialogs dialogs;
        dialogs.ok("Ehez az évhez nem készithető 65-ös bevallás!");
        engine.ComputeForm65();
        engine.StoreCarriedForward();
        EXPECT_EQ(engine.FormVat[1], 1400);
        EXPECT_EQ(engine.FormBase[1], 5600);
        EXPECT_TRUE(stored().isEmpty());
    }
}

} // namespace
