// The data-aware amount and date fields on a table of the fixture's server:
// what they show, what typing does to the record, and what reaches the table.
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbedit.h"
#include "core/forms/formcalculator.h"
#include "core/forms/formnapttop.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "tests/support/contextmenu.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class DataAwareFields : public ::testing::Test {
protected:
    DataAwareFields()
    {
        db.exec("CREATE TABLE TETEL (ID int, FT numeric(14,2), DATUM date, NEV char(10))");
        db.exec("INSERT INTO TETEL VALUES (1, 1234.50, '2024-01-31', 'egy'), "
                "(2, -5.00, '1900-01-01', 'ketto')");
        table.SetDatabase(&db.db);
        table.Tablename = "TETEL";
        table.IndexFields = "ID";
        table.Open();
        source.SetDataSet(&table);

        auto *layout = new QVBoxLayout(&form);
        amount = new TDBFTEDit(&form);
        date = new TDBDateEdit(&form);
        next = new QLineEdit(&form);
        layout->addWidget(amount);
        layout->addWidget(date);
        layout->addWidget(next);
        amount->SetDataSource(&source);
        amount->SetDataField("FT");
        date->SetDataSource(&source);
        date->SetDataField("DATUM");
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        next->setFocus();
    }

    void enter(QWidget *field)
    {
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    void leave()
    {
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // A value read straight from the server on a connection of its own.
    QString stored(const QString &column)
    {
        return wztest::ServerValue(db.scratch.name(),
                                   "SELECT " + column + " FROM TETEL WHERE ID=1");
    }

    SqlTestDb db;
    TUniSQLTable table;
    TDataSource source;
    QWidget form;
    TDBFTEDit *amount = nullptr;
    TDBDateEdit *date = nullptr;
    QLineEdit *next = nullptr;
};

TEST_F(DataAwareFields, ShowTheCurrentRecord)
{
    EXPECT_EQ(amount->text(), "1234.5");
    EXPECT_EQ(amount->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(date->text(), "2024.01.31");
    EXPECT_TRUE(amount->isReadOnly()); // until typing puts the table into Edit
    table.Next();
    EXPECT_EQ(amount->text(), "-5");
    EXPECT_EQ(date->text(), ".."); // the empty date shows an empty mask
}

TEST_F(DataAwareFields, TypingEditsTheRecordAndLeavingWritesTheField)
{
    enter(amount);
    amount->selectAll();
    QTest::keyClicks(amount, "99,5x");
    EXPECT_EQ(table.State(), TDataSetState::Edit);
    EXPECT_EQ(amount->text(), "99.5"); // "," typed ".", the letter refused
    QSignalSpy exited(amount, &TDBEditBase::Exited);
    leave();
    EXPECT_EQ(exited.count(), 1);
    EXPECT_DOUBLE_EQ(table.FieldByName("FT").AsFloat(), 99.5);
    table.Post();
    EXPECT_EQ(stored("FT"), "99.5");
}

// A paste takes the rules of typing: it puts the table into Edit, "," is the
// decimal point and what the field refuses (the group blank) is dropped.
TEST_F(DataAwareFields, APasteTakesTheCharacterRulesOfTyping)
{
    enter(amount);
    amount->selectAll();
    QGuiApplication::clipboard()->setText("1 234,50");
    QTest::keySequence(amount, QKeySequence::Paste);
    EXPECT_EQ(table.State(), TDataSetState::Edit);
    EXPECT_EQ(amount->text(), "1234.50");

    amount->selectAll();
    QGuiApplication::clipboard()->setText("-2 000,25 Ft");
    wztest::ChooseFromTheContextMenu(amount, "Paste");
    EXPECT_EQ(amount->text(), "-2000.25");
    ScriptedDialogs dialogs; // no conversion error may come
    leave();
    table.Post();
    EXPECT_EQ(stored("FT"), "-2000.25");

    // A read-only dataset takes no paste either.
    TUniSQLQuery query;
    query.SetDatabase(&db.db);
    query.SetSQL("SELECT FT FROM TETEL WHERE ID=2");
    query.Open();
    TDataSource querySource;
    querySource.SetDataSet(&query);
    amount->SetDataSource(&querySource);
    enter(amount);
    QTest::keySequence(amount, QKeySequence::Paste);
    EXPECT_EQ(amount->text(), "-5");
}

TEST_F(DataAwareFields, PostingWithTheFocusInTheFieldKeepsWhatWasTyped)
{
    enter(amount);
    amount->selectAll();
    QTest::keyClicks(amount, "42");
    table.Post(); // F9 on the form: the field has not been left
    EXPECT_EQ(stored("FT"), "42");
    EXPECT_EQ(amount->text(), "42");
}

TEST_F(DataAwareFields, EscGivesBackTheFieldsValue)
{
    enter(amount);
    amount->selectAll();
    QTest::keyClicks(amount, "7");
    QTest::keyClick(amount, Qt::Key_Escape);
    EXPECT_EQ(amount->text(), "1234.5");
    EXPECT_EQ(amount->selectedText(), "1234.5");
}

TEST_F(DataAwareFields, CClearsAndKTakesTheCalculatorsResult)
{
    enter(amount);
    QTest::keyClick(amount, Qt::Key_C);
    EXPECT_EQ(amount->text(), "0");
    ScriptedDialogs dialogs;
    dialogs.form("FormCalculator", [](QDialog &d) {
        auto &calc = dynamic_cast<TFormCalculator &>(d);
        QTest::keyClicks(calc.Edit1, "12*3=b");
        return calc.result();
    });
    QTest::keyClick(amount, Qt::Key_K);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(amount->text(), "36");
    leave();
    table.Post();
    EXPECT_EQ(stored("FT"), "36");
}

TEST_F(DataAwareFields, AValueTheFieldRefusesKeepsTheFocus)
{
    enter(amount);
    amount->selectAll();
    QTest::keyClicks(amount, "1e");
    ScriptedDialogs dialogs;
    dialogs.ok("not a valid floating point value");
    leave();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(amount->hasFocus());
    EXPECT_DOUBLE_EQ(table.FieldByName("FT").AsFloat(), 1234.5);
}

TEST_F(DataAwareFields, AReadOnlyDatasetTakesNoTyping)
{
    TUniSQLQuery query;
    query.SetDatabase(&db.db);
    query.SetSQL("SELECT FT FROM TETEL WHERE ID=2");
    query.Open();
    TDataSource querySource;
    querySource.SetDataSet(&query);
    amount->SetDataSource(&querySource);
    EXPECT_EQ(amount->text(), "-5");
    enter(amount);
    QTest::keyClicks(amount, "8");
    QTest::keyClick(amount, Qt::Key_C);
    EXPECT_EQ(amount->text(), "-5");
}

TEST_F(DataAwareFields, DatesTypedAndCleared)
{
    enter(date);
    date->setCursorPosition(0);
    QTest::keyClicks(date, "20240229");
    leave();
    EXPECT_EQ(table.FieldByName("DATUM").AsDate(), QDate(2024, 2, 29));
    enter(date);
    date->selectAll();
    QTest::keyClick(date, Qt::Key_Backspace);
    leave();
    table.Post();
    EXPECT_EQ(stored("DATUM"), ""); // the empty date
    // Stored as 1900-01-01, not NULL.
    EXPECT_EQ(wztest::ServerValue(db.scratch.name(),
                                  "SELECT COUNT(*) FROM TETEL WHERE DATUM='1900-01-01'"),
              "2");
}

TEST_F(DataAwareFields, AnUnreadableDateKeepsTheFocusAndWritesNothing)
{
    enter(date);
    date->setCursorPosition(0);
    QTest::keyClicks(date, "20230230");
    leave();
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(table.FieldByName("DATUM").AsDate(), QDate(2024, 1, 31));
}

TEST_F(DataAwareFields, TheCalendarStartsOnTheFieldsDate)
{
    enter(date);
    QDate start;
    ScriptedDialogs dialogs;
    dialogs.form("FormNaptTop", [&](QDialog &d) {
        start = dynamic_cast<TFormNaptTop &>(d).CurrentDate();
        QTest::keyClick(&d, Qt::Key_PageDown);
        QTest::keyClick(&d, Qt::Key_Return);
        return d.result();
    });
    QTest::keyClick(date, Qt::Key_Down);
    EXPECT_EQ(start, QDate(2024, 1, 31));
    EXPECT_EQ(date->text(), "2024.03.02");
    leave();
    EXPECT_EQ(table.FieldByName("DATUM").AsDate(), QDate(2024, 3, 2));
}

TEST_F(DataAwareFields, FocusedByTheProgramTheDayIsSelected)
{
    date->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(date->selectionStart(), 8);
    EXPECT_EQ(date->selectedText(), "3");
}

} // namespace
