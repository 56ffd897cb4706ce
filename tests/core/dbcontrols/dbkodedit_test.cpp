// The code field with its chooser on tables of the fixture's server: the
// name of the typed code, the chooser's list and selection, and the chosen
// code reaching the table.
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbkodedit.h"
#include "core/forms/formsetup.h"
#include "core/settings/stylesettings.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class CodeField : public ::testing::Test {
protected:
    CodeField()
    {
        db.exec("CREATE TABLE MEGYE (KOD char(2), NEV char(30))");
        db.exec("INSERT INTO MEGYE VALUES ('BP','Budapest'),('PE','Pest'),('ZA','Zala')");
        db.exec("CREATE TABLE CIM (ID int, MEGYE char(2))");
        db.exec("INSERT INTO CIM VALUES (1,'PE')");
        table.SetDatabase(&db.db);
        table.Tablename = "CIM";
        table.Open();
        source.SetDataSet(&table);
        codes.SetDatabase(&db.db);
        codes.SetSQL("SELECT KOD, NEV FROM MEGYE ORDER BY KOD");

        form.setObjectName("FormProba");
        auto *layout = new QVBoxLayout(&form);
        field = new TDBKODEdit(&form);
        label = new QLabel(&form);
        next = new QLineEdit(&form);
        layout->addWidget(field);
        layout->addWidget(label);
        layout->addWidget(next);
        field->SetDataSource(&source);
        field->SetDataField("MEGYE");
        field->KodDataSet = &codes;
        field->KodID = "KOD";
        field->KodName = "NEV";
        field->Kodnamelabel = label;
        PrepareForm(&form, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        field->setFocus();
        QCoreApplication::processEvents();
    }

    QString stored()
    {
        return wztest::ServerValue(db.scratch.name(), "SELECT MEGYE FROM CIM WHERE ID=1");
    }

    ScratchProgramDir programDir;
    SqlTestDb db;
    TUniSQLTable table;
    TUniSQLQuery codes;
    TDataSource source;
    QDialog form;
    TDBKODEdit *field = nullptr;
    QLabel *label = nullptr;
    QLineEdit *next = nullptr;
};

TEST_F(CodeField, ShowsTheNameOfAKnownCodeAndNothingForAnUnknownOne)
{
    // The lists were read on the first repaint from the closed code dataset.
    EXPECT_EQ(field->Codes(), (QStringList{"BP", "PE", "ZA"}));
    EXPECT_FALSE(codes.Active());
    EXPECT_EQ(field->CodeSize(), 2);
    EXPECT_EQ(field->NameSize(), 30);
    EXPECT_EQ(label->text(), "Pest");
    EXPECT_EQ(field->toolTip(), "Pest");

    field->selectAll();
    QTest::keyClicks(field, "bp"); // as the chooser finds it: letter case ignored
    EXPECT_EQ(label->text(), "Budapest");
    EXPECT_EQ(field->toolTip(), "Budapest");
    field->selectAll();
    QTest::keyClicks(field, "ZA");
    EXPECT_EQ(label->text(), "Zala");
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(field->toolTip(), "");
    QTest::keyClicks(field, "X");
    EXPECT_EQ(label->text(), ""); // "ZX" is allowed, it only has no name
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    table.Post();
    EXPECT_EQ(stored(), "ZX");
}

TEST_F(CodeField, ChooserSelectsTheTypedCodeWhateverItsCaseAndItsChoiceIsStored)
{
    field->selectAll();
    QTest::keyClicks(field, "bp");
    ScriptedDialogs dialogs;
    dialogs.form("FormKodval", [&](QDialog &d) {
        auto &chooser = dynamic_cast<TFormKodval &>(d);
        EXPECT_EQ(chooser.windowTitle(), "Kód választás");
        EXPECT_EQ(chooser.ListBox->count(), 3);
        EXPECT_EQ(chooser.ListBox->item(2)->text(), "ZA Zala");
        EXPECT_EQ(chooser.ListBox->currentRow(), 0); // "bp" found as "BP"
        // (2 + 30) x 5 pixels wide, at least as wide as the field; half as high.
        EXPECT_EQ(chooser.width(), std::max(160, field->width()));
        EXPECT_EQ(chooser.height(), chooser.width() / 2);
        chooser.ListBox->setCurrentRow(2);
        return int(QDialog::Accepted);
    });
    QSignalSpy closed(field, &TDBKODEdit::ButtonClicked);
    QTest::keyClick(field, Qt::Key_F2); // through the form keyboard
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(field->text(), "ZA");
    EXPECT_EQ(label->text(), "Zala");
    EXPECT_TRUE(field->hasFocus());
    table.Post();
    EXPECT_EQ(stored(), "ZA");
}

TEST_F(CodeField, UnknownCodeSelectsTheFirstAndCancelKeepsTheText)
{
    field->selectAll();
    QTest::keyClicks(field, "QQ");
    ScriptedDialogs dialogs;
    dialogs.form("FormKodval", [](QDialog &d) {
        EXPECT_EQ(dynamic_cast<TFormKodval &>(d).ListBox->currentRow(), 0);
        return int(QDialog::Rejected);
    });
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(field->text(), "QQ");
}

TEST_F(CodeField, KeysOfTheChooserWindow)
{
    wztest::RealDialogs real;
    // Down moves, Enter (released) takes the item.
    wztest::whenModal([](QWidget *w) {
        auto *chooser = dynamic_cast<TFormKodval *>(w);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->focusWidget(), chooser->ListBox);
        EXPECT_EQ(chooser->ListBox->currentRow(), 1);
        QTest::keyClick(chooser->ListBox, Qt::Key_Down);
        QTest::keyClick(chooser->ListBox, Qt::Key_Return);
    });
    field->Button()->click();
    EXPECT_EQ(field->text(), "ZA");
    // Esc leaves the field as it was.
    wztest::whenModal([](QWidget *w) {
        QTest::keyClick(dynamic_cast<TFormKodval *>(w)->ListBox, Qt::Key_Escape);
    });
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->text(), "ZA");
}

TEST(CodeFieldWithoutList, ChooserOfAClosedListAndAnEmptyFieldIsEmptyAndEnterKeepsItOpen)
{
    SqlTestDb db;
    db.exec("CREATE TABLE MEGYE (KOD char(2), NEV char(30))");
    db.exec("INSERT INTO MEGYE VALUES ('BP','Budapest')");
    TUniSQLQuery codes;
    codes.SetDatabase(&db.db);
    codes.SetSQL("SELECT KOD, NEV FROM MEGYE");
    QWidget form;
    auto *field = new TDBKODEdit(&form);
    field->KodDataSet = &codes;
    field->KodID = "KOD";
    field->KodName = "NEV";
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QCoreApplication::processEvents();
    EXPECT_TRUE(field->Codes().isEmpty()); // an empty field reads nothing

    wztest::RealDialogs real;
    wztest::whenModal([](QWidget *w) {
        auto *chooser = dynamic_cast<TFormKodval *>(w);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->ListBox->count(), 0);
        QTest::keyClick(chooser->ListBox, Qt::Key_Return);
        EXPECT_TRUE(chooser->isVisible());
        QTest::keyClick(chooser->ListBox, Qt::Key_Escape);
    });
    field->OpenChooser();
    EXPECT_TRUE(field->text().isEmpty());
}

} // namespace
