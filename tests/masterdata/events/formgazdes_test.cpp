// The economic-event browser, editor and tree driven offscreen: what reaches
// GAZDES, the split inside the main menu's transaction, and what the
// chooser hands to a posting form.
#include "core/browser/datasetmodel.h"
#include "masterdata/common/askyear.h"
#include "masterdata/events/economicevents.h"
#include "masterdata/events/formgazdes.h"
#include "masterdata/events/formgazdes1.h"
#include "masterdata/events/formgazdestree.h"
#include "tests/masterdata/events/eventsbook.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class EventForms : public ::testing::Test, protected EventsBook {
protected:
    ScratchProgramDir programDir;
    ScriptedDialogs dialogs;

    std::unique_ptr<TFormGazdes> Browser(bool chooser = false)
    {
        auto form = std::make_unique<TFormGazdes>(t.db, 2024, chooser);
        form->OpenTop();
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->Grid->setFocus();
        return form;
    }
    // Puts the browser's cursor on the row with the id.
    static void Select(TFormGazdes &form, const QString &id)
    {
        for (int r = 0; r < form.Model->rowCount(); ++r) {
            form.Grid->selectRow(r);
            EventRow row;
            if (form.CurrentRow(row) && row.id == id)
                return;
        }
        ADD_FAILURE() << "no row " << id.toStdString();
    }
    static void Type(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        e->insert(text);
    }
    void AnswerYear(int year)
    {
        dialogs.form("frmEv", [year](QDialog &d) {
            dynamic_cast<TfrmEv &>(d).EditEv->setValue(year);
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(EventForms, LinesTypedOnRows015AreStoredAsLines1To3)
{
    Leaf("", "0009", {});
    auto form = Browser();
    dialogs.form("Formgazdes1", [this](QDialog &d) {
        auto &editor = dynamic_cast<TFormgazdes1 &>(d);
        EXPECT_EQ(editor.EditAzon->text(), "0010"); // the next number after 0009
        Type(editor.EditNev, "Anyagvásárlás");
        Type(editor.Lines[0][0], "Anyag");
        Type(editor.Lines[0][1], "211");
        Type(editor.Lines[0][2], "454");
        Type(editor.Lines[0][3], "N");
        Type(editor.Lines[1][0], "ÁFA");
        Type(editor.Lines[1][1], "466");
        Type(editor.Lines[1][3], "A");
        Type(editor.Lines[3][3], "B"); // only an amount kind: not stored
        Type(editor.Lines[5][2], "454");
        QTest::keyClick(editor.Lines[5][2], Qt::Key_F9);
        return editor.result();
    });
    QTest::keyClick(form->Grid, Qt::Key_Insert);
    EXPECT_EQ(Rows("AZON='0010'"), QStringList{"|0010|-|0|Anyagvásárlás|||"});
    EXPECT_EQ(Rows("TULAJ='0010'"),
              (QStringList{"0010|_Tétel||1|Anyag|211|454|N", "0010|_Tétel||2|ÁFA|466||A",
                           "0010|_Tétel||3|||454|"}));
    EXPECT_EQ(form->Model->rowCount(), 2);
    // The work table is gone with the editor.
    EXPECT_FALSE(t.db.TableNames().contains(TFormgazdes1::WorkTableName(), Qt::CaseInsensitive));
}

TEST_F(EventForms, ANewIdMustBeFreeAndTheEditorStaysOpenUntilItIs)
{
    Leaf("", "12", {{"x", "1", "2", ""}});
    auto form = Browser();
    dialogs.form("Formgazdes1", [this](QDialog &d) {
        auto &editor = dynamic_cast<TFormgazdes1 &>(d);
        EXPECT_EQ(editor.EditAzon->text(), "13");
        Type(editor.EditAzon, "12");
        dialogs.ok("Már van ilyen Gazdasági esemény ebben az évben!");
        editor.BtnOKClick();
        EXPECT_EQ(editor.result(), 0);
        EXPECT_EQ(editor.focusWidget(), editor.EditAzon);
        Type(editor.EditAzon, "");
        dialogs.ok("Az Azonosító nem lehet üres!");
        editor.BtnOKClick();
        Type(editor.EditAzon, "a1");
        QTest::keyClicks(editor.EditAzon, "b"); // typed text is upper case
        EXPECT_EQ(editor.EditAzon->text(), "A1B");
        editor.BtnOKClick();
        return editor.result();
    });
    QTest::mouseClick(form->BtnBeszuras, Qt::LeftButton);
    EXPECT_EQ(Rows("AZON='A1B'"), QStringList{"|A1B|-|0||||"});
}

TEST_F(EventForms, AStoreTheServerRefusesKeepsTheEditorOpen)
{
    t.exec("CREATE TRIGGER refuse BEFORE INSERT ON GAZDES FOR EACH ROW"
           " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nem lehet'");
    TFormgazdes1 editor(events);
    editor.SetupNew("", "1");
    Type(editor.EditNev, "Valami");
    Type(editor.Lines[0][0], "sor");
    dialogs.ok("nem lehet");
    editor.BtnOKClick();
    EXPECT_EQ(editor.result(), 0);
    EXPECT_EQ(editor.Lines[0][0]->text(), "sor");
}

TEST_F(EventForms, EditorLineKeys)
{
    TFormgazdes1 editor(events);
    editor.SetupNew("", "1");
    editor.SetLineValues({{"a", "", "", ""}, {"b", "", "", ""}, {"c", "", "", ""}});
    editor.Lines[70][0]->setText("utolsó");
    editor.show();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.Lines[1][2]->setFocus();
    QTest::keyClick(editor.Lines[1][2], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), editor.Lines[2][0]);
    QTest::keyClick(editor.Lines[2][0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), editor.Lines[1][0]);
    QTest::keyClick(editor.Lines[1][0], Qt::Key_Insert); // b and c move down, 70 is dropped
    EXPECT_EQ(editor.Lines[1][0]->text(), "");
    EXPECT_EQ(editor.Lines[2][0]->text(), "b");
    EXPECT_EQ(editor.Lines[3][0]->text(), "c");
    EXPECT_EQ(editor.Lines[70][0]->text(), "");
    editor.Lines[70][0]->setText("utolsó");
    QTest::keyClick(editor.Lines[1][0], Qt::Key_F8); // back up, 70 empty
    EXPECT_EQ(editor.Lines[1][0]->text(), "b");
    EXPECT_EQ(editor.Lines[69][0]->text(), "utolsó");
    EXPECT_EQ(editor.Lines[70][0]->text(), "");
    editor.reject();
}

// The main menu runs the browser inside one transaction: a split whose
// first sub-event is cancelled gets its lines back; a saved one stays.
TEST_F(EventForms, ASplitCancelledInTheMenusTransactionBringsTheLinesBack)
{
    Leaf("", "12", {{"a", "1", "2", "N"}, {"b", "3", "4", "A"}});
    const QStringList before = Rows("TULAJ='12' OR AZON='12'");

    AnswerYear(2024);
    dialogs.form("FormGazdes", [this](QDialog &d) {
        auto &form = dynamic_cast<TFormGazdes &>(d);
        EXPECT_EQ(form.windowTitle(), "Gazdasági események 2024");
        Select(form, "12");
        EXPECT_EQ(form.BtnOK->text(), "Választ");
        EXPECT_FALSE(form.BtnOK->isEnabled()); // not a chooser
        dialogs.yes("FIGYELEM! Az alábontással");
        dialogs.form("Formgazdes1", [](QDialog &e) {
            auto &editor = dynamic_cast<TFormgazdes1 &>(e);
            EXPECT_EQ(editor.EditAzon->text(), "1201");
            return int(QDialog::Rejected);
        });
        form.BtnAlabontClick();
        EXPECT_TRUE(t.db.InTransaction());
        return int(QDialog::Rejected);
    });
    RunEconomicEventsMenu(t.db);
    EXPECT_FALSE(t.db.InTransaction());
    EXPECT_EQ(Rows("TULAJ='12' OR AZON='12'"), before);

    // Saved this time: 12 becomes a node with one sub-event and no lines.
    AnswerYear(2024);
    dialogs.form("FormGazdes", [this](QDialog &d) {
        auto &form = dynamic_cast<TFormGazdes &>(d);
        Select(form, "12");
        dialogs.yes("FIGYELEM! Az alábontással");
        dialogs.form("Formgazdes1", [](QDialog &e) {
            auto &editor = dynamic_cast<TFormgazdes1 &>(e);
            Type(editor.EditNev, "Al-esemény");
            Type(editor.Lines[0][0], "c");
            editor.BtnOKClick();
            return editor.result();
        });
        form.BtnAlabontClick();
        Select(form, "12");
        EXPECT_EQ(form.BtnOK->text(), "Megnyit");
        EXPECT_FALSE(form.BtnTorles->isEnabled());
        return int(QDialog::Rejected);
    });
    RunEconomicEventsMenu(t.db);
    EXPECT_EQ(Rows("TULAJ='12' OR AZON='12'"),
              (QStringList{"|12|+|0|Esemény 12|||", "12|1201|-|0|Al-esemény|||"}));
    EXPECT_EQ(Rows("TULAJ='1201'"), QStringList{"1201|_Tétel||1|c|||"});
}

// Opened from a posting form the browser runs outside any transaction: the
// split brings its own, so a cancel still gets the lines back.
TEST_F(EventForms, ASplitCancelledOutsideATransactionBringsTheLinesBack)
{
    Leaf("", "12", {{"a", "1", "2", "N"}, {"b", "3", "4", "A"}});
    const QStringList before = Rows("TULAJ='12' OR AZON='12'");
    auto form = Browser(true);
    ASSERT_FALSE(t.db.InTransaction());
    for (const bool save : {false, true}) {
        Select(*form, "12");
        dialogs.yes("FIGYELEM! Az alábontással");
        dialogs.form("Formgazdes1", [save](QDialog &e) {
            auto &editor = dynamic_cast<TFormgazdes1 &>(e);
            if (!save)
                return int(QDialog::Rejected);
            Type(editor.EditNev, "Al-esemény");
            Type(editor.Lines[0][0], "c");
            editor.BtnOKClick();
            return editor.result();
        });
        form->BtnAlabontClick();
        EXPECT_FALSE(t.db.InTransaction()) << save;
        if (!save) {
            EXPECT_EQ(Rows("TULAJ='12' OR AZON='12'"), before);
        }
    }
    EXPECT_EQ(Rows("TULAJ='12' OR AZON='12'"),
              (QStringList{"|12|+|0|Esemény 12|||", "12|1201|-|0|Al-esemény|||"}));
    EXPECT_EQ(Rows("TULAJ='1201'"), QStringList{"1201|_Tétel||1|c|||"});
}

TEST_F(EventForms, OpeningNodesGoingBackChangingAndDeleting)
{
    Leaf("", "A", {});
    events.Split("A");
    Leaf("A", "A01", {{"x", "1", "2", "N"}});
    auto form = Browser();
    Select(*form, "A");
    QTest::keyClick(form->Grid, Qt::Key_Return); // "Megnyit"
    EXPECT_EQ(form->Owner(), "A");
    ASSERT_EQ(form->ListPath->count(), 1);
    EXPECT_EQ(form->ListPath->item(0)->text(), "A   Esemény A");
    EXPECT_EQ(form->Model->rowCount(), 1);

    // F4 on the leaf: its lines come up and a change is stored.
    dialogs.form("Formgazdes1", [](QDialog &d) {
        auto &editor = dynamic_cast<TFormgazdes1 &>(d);
        EXPECT_TRUE(editor.EditAzon->isReadOnly());
        EXPECT_EQ(editor.Lines[0][0]->text(), "x");
        EXPECT_EQ(editor.Lines[0][3]->text(), "N");
        Type(editor.EditNev, "Új név");
        Type(editor.Lines[1][0], "y");
        editor.BtnOKClick();
        return editor.result();
    });
    QTest::keyClick(form->Grid, Qt::Key_F4);
    EXPECT_EQ(Rows("AZON='A01'"), QStringList{"A|A01|-|0|Új név|||"});
    EXPECT_EQ(Rows("TULAJ='A01'").size(), 2);

    // Deleting the only sub-event makes A a leaf again.
    dialogs.yes("Törölni akarja");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.asked().last().caption, "Biztos?");
    EXPECT_TRUE(Rows("AZON='A01' OR TULAJ='A01'").isEmpty());
    EXPECT_EQ(Rows("AZON='A'"), QStringList{"|A|-|0|Esemény A|||"});

    QTest::keyClick(form->Grid, Qt::Key_Escape); // back to the top
    EXPECT_EQ(form->Owner(), "");
    EXPECT_EQ(form->ListPath->count(), 0);
    EXPECT_TRUE(form->isVisible());
    QTest::keyClick(form->Grid, Qt::Key_Escape); // and out
    EXPECT_FALSE(form->isVisible());
}

TEST_F(EventForms, TheBrowsersTreeIsOnlyLookedAtWithoutItsTableButton)
{
    Leaf("", "A", {});
    auto form = Browser();
    dialogs.form("FormGazdesTree", [](QDialog &d) {
        auto &tree = dynamic_cast<TFormGazdesTree &>(d);
        EXPECT_FALSE(tree.BtnTablazat->isEnabled());
        EXPECT_TRUE(tree.BtnValaszt->isEnabled());
        tree.BuildTree();
        tree.BtnValasztClick();
        return tree.result();
    });
    form->BtnFa->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Owner(), "");
}

TEST_F(EventForms, TheTreeChooserAndTheBrowserChooser)
{
    Leaf("", "A", {});
    events.Split("A");
    Leaf("A", "A01", {{"x", "1", "2", "N"}, {"y", "3", "4", "A"}});
    Leaf("A", "A02", {});
    events.Split("A01"); // A01 as a node for the tree's shape
    Leaf("A01", "A0101", {{"z", "5", "6", "B"}});

    // Tree mode (the default): A0101 hangs under A01 under A.
    dialogs.form("FormGazdesTree", [this](QDialog &d) {
        auto &tree = dynamic_cast<TFormGazdesTree &>(d);
        tree.BuildTree();
        QTreeWidgetItem *root = tree.Tree->topLevelItem(0);
        EXPECT_EQ(root->text(0), " Gazdasági események");
        EXPECT_EQ(root->child(0)->text(0), "A   Esemény A");
        EXPECT_EQ(root->child(0)->child(0)->child(0)->text(0), "A0101   Esemény A0101");
        EXPECT_EQ(root->child(0)->child(1)->text(0), "A02   Esemény A02");
        dialogs.text("NINCS").ok("Nincs ilyen!");
        tree.BtnAzonositoClick();
        dialogs.text("A0101");
        tree.BtnAzonositoClick();
        tree.BtnValasztClick();
        return tree.result();
    });
    EconomicEventRecord r;
    ChooseEconomicEvent(t.db, "2024", nullptr, r);
    EXPECT_EQ(r.Name, ".");
    EXPECT_EQ(r.LineText[1], "z");
    EXPECT_EQ(r.AmountKind[1], "B");

    // The root chooses nothing.
    dialogs.form("FormGazdesTree", [](QDialog &d) {
        auto &tree = dynamic_cast<TFormGazdesTree &>(d);
        tree.BuildTree();
        tree.BtnValasztClick();
        return tree.result();
    });
    ChooseEconomicEvent(t.db, "2024", nullptr, r);
    EXPECT_EQ(r.Name, "");

    // Browser mode: the year is asked, a leaf is chosen with its name.
    ProgramSettings().EventsMode = "BROWSE";
    AnswerYear(2024);
    dialogs.form("FormGazdes", [](QDialog &d) {
        auto &form = dynamic_cast<TFormGazdes &>(d);
        Select(form, "A");
        form.BtnOKClick();
        Select(form, "A02");
        EXPECT_EQ(form.BtnOK->text(), "Választ");
        EXPECT_TRUE(form.BtnOK->isEnabled());
        form.BtnOKClick();
        return form.result();
    });
    ChooseEconomicEvent(t.db, "2024", nullptr, r);
    EXPECT_EQ(r.Name, "Esemény A02 ");
    EXPECT_EQ(r.LineText[1], "");
}

} // namespace
