// The account tree: its shape, choosing, the searches, and the display
// choice written into the program's settings file.
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "masterdata/accounts/fksztree.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

// The tree as "parent>child" texts of the codes, in display order.
QStringList Shape(QTreeWidget *tree)
{
    QStringList shape;
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if ((*it)->parent())
            shape << (*it)->parent()->text(0).section(' ', 0, 0) + '>' +
                         (*it)->text(0).section(' ', 0, 0);
    return shape;
}

TEST(AccountTree, EachCodeHangsUnderTheNearestShorterOne)
{
    struct Case {
        QStringList codes;
        QList<int> parents;
    };
    const Case cases[] = {
        {{"1", "11", "111", "12", "2"}, {-1, 0, 1, 0, -1}},
        {{"38", "381", "3811", "382", "4"}, {-1, 0, 1, 0, -1}},
        {{"1", "2", "21", "3"}, {-1, -1, 1, -1}},
        {{"11", "12", "2"}, {-1, -1, -1}},
        {{"1", "111", "12"}, {-1, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccountTreeParents(c.codes), c.parents) << c.codes.join(',').toStdString();
}

class TreeForm : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb db;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        db.accounts(2024, {"1:Befektetett eszközök", "11:Immateriális javak", "111:Vagyoni jogok",
                           "12:Ingatlanok", "2:Készletek"});
        db.accounts(2023, {"9:Régi"});
    }
};

TEST_F(TreeForm, BuildsTheYearsChartAndChoosesACode)
{
    TFormFkszTree tree(db.db);
    tree.Year = 2024;
    tree.Code = "12";
    tree.SetChooser(true);
    tree.BuildTree();
    EXPECT_EQ(tree.Tree->topLevelItem(0)->text(0), " Számlatükör");
    EXPECT_EQ(Shape(tree.Tree), QStringList({">1", "1>11", "11>111", "1>12", ">2"}));
    ASSERT_TRUE(tree.Tree->currentItem());
    EXPECT_EQ(tree.Tree->currentItem()->text(0), "12   Ingatlanok");
    EXPECT_TRUE(tree.Tree->topLevelItem(0)->isExpanded());

    tree.BtnValasztClick();
    EXPECT_EQ(tree.result(), QDialog::Accepted);
    EXPECT_EQ(tree.Code, "12");
    // The root gives an empty code.
    tree.Tree->setCurrentItem(tree.Tree->topLevelItem(0));
    tree.BtnValasztClick();
    EXPECT_EQ(tree.Code, "");
}

TEST_F(TreeForm, MaintenanceShowsWithoutChoosing)
{
    TFormFkszTree tree(db.db);
    tree.Year = 2024;
    tree.BuildTree();
    EXPECT_FALSE(tree.BtnValaszt->isEnabled());
    tree.Tree->setCurrentItem(tree.Tree->topLevelItem(0)->child(0));
    QTest::keyClick(tree.Tree, Qt::Key_F9);
    EXPECT_NE(tree.result(), QDialog::Accepted);
    EXPECT_EQ(tree.Code, "");
}

TEST_F(TreeForm, SearchesByCodeAndByText)
{
    TFormFkszTree tree(db.db);
    tree.Year = 2024;
    tree.BuildTree();
    dialogs.text("11", "Fökönyvi számla:");
    tree.BtnFokszamlaClick();
    EXPECT_EQ(tree.Tree->currentItem()->text(0), "11   Immateriális javak");
    EXPECT_EQ(dialogs.asked().last().caption, "Keresés");
    for (const char *missing : {"13", ""}) {
        dialogs.text(missing).ok("Nincs ilyen!");
        tree.BtnFokszamlaClick();
        EXPECT_EQ(tree.Tree->currentItem()->text(0), "11   Immateriális javak");
    }

    // "K&eres": inside the texts, forward or back, case by choice.
    EXPECT_TRUE(tree.FindNext("JOG", true, false));
    EXPECT_EQ(tree.Tree->currentItem()->text(0), "111   Vagyoni jogok");
    EXPECT_FALSE(tree.FindNext("JOG", true, true));
    EXPECT_TRUE(tree.FindNext("eszk", false, false));
    EXPECT_EQ(tree.Tree->currentItem()->text(0), "1   Befektetett eszközök");
    EXPECT_FALSE(tree.FindNext("Régi", true, false)); // another year
}

TEST_F(TreeForm, DisplayChoiceIsWrittenAtOnce)
{
    ProgramSettings().AccountChartMode = "TREE";
    TFormFkszTree tree(db.db);
    EXPECT_EQ(tree.ComboMegjelenes->currentIndex(), 0);
    tree.ComboMegjelenes->setCurrentIndex(1);
    EXPECT_EQ(ProgramSettings().AccountChartMode, "BROWSE");
    EXPECT_EQ(TBigIniFile(ProgramWideSettingsPath()).ReadString("INI", "FKSZMOD", ""), "BROWSE");
    tree.ComboMegjelenes->setCurrentIndex(0);
    EXPECT_EQ(TBigIniFile(ProgramWideSettingsPath()).ReadString("INI", "FKSZMOD", ""), "TREE");
}

TEST_F(TreeForm, TableButtonChoosesFromTheGrid)
{
    TFormFkszTree tree(db.db);
    tree.Year = 2024;
    tree.SetChooser(true);
    tree.BuildTree();
    dialogs.form("FormTukor", [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Kontirszám választás 2024");
        EXPECT_FALSE(d.findChild<QPushButton *>("BtnFa")->isEnabled());
        return int(QDialog::Rejected);
    });
    QTest::keyClick(tree.Tree, Qt::Key_F4); // cancelled: the tree stays
    EXPECT_NE(tree.result(), QDialog::Accepted);
    EXPECT_EQ(Shape(tree.Tree).size(), 5);
    tree.BtnTablazat->setEnabled(false); // opened from the grid: F4 does nothing
    QTest::keyClick(tree.Tree, Qt::Key_F4);
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
