// Work numbers: the form's keys and what reaches MUNKASZA and MSZFKSZ, the
// checks of the account list, the strictness switch, and the chooser.
#include "core/browser/datasetmodel.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "masterdata/accounts/chartofaccounts.h"
#include "masterdata/worknumbers/formmszok.h"
#include "masterdata/worknumbers/worknumberaccounts.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;
using Mode = TMasterDataForm::EditMode;

namespace {

class WorkNumbers : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb db;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        db.accounts(2024, {"38", "381", "3811", "3812", "382"});
        for (const char *code : {"38", "381", "3811", "3812", "382"})
            RecomputeAccountType(db.db, 2024, code);
        ProgramSettings().CurrentUser = "ANNA";
    }
    std::unique_ptr<TFormMszok> Open(bool chooser = false)
    {
        auto form = std::make_unique<TFormMszok>(db.db, 2024, chooser);
        form->OpenList();
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->Grid->setFocus();
        return form;
    }
    QStringList Accounts(const QString &code) const
    {
        return db.rows("SELECT FKSZ FROM MSZFKSZ WHERE EV=2024 AND MSZ='" + code +
                       "' ORDER BY FKSZ");
    }
};

TEST_F(WorkNumbers, NewWorkNumberStoresItsAccountsAndRefusesAHyphen)
{
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Munkaszámok 2024");
    QTest::keyClick(form->Grid, Qt::Key_Insert);
    ASSERT_EQ(form->Mode(), Mode::New);
    EXPECT_EQ(QApplication::focusWidget(), form->EditKod);
    EXPECT_EQ(form->EditEv->text(), "2024");
    QTest::keyClicks(form->EditKod, "P1");
    form->EditNev->setFocus();
    QTest::keyClicks(form->EditNev, "Projekt egy");
    form->MemoFksz->setFocus();
    QTest::keyClicks(form->MemoFksz, "3811, 3812");
    QTest::keyClick(form->MemoFksz, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(Accounts("P1"), QStringList({"3811", "3812"}));
    EXPECT_EQ(db.rows("SELECT EV, GYAZON, GYNEV, ALLAPOT, FELH, FELDAT=MODDAT FROM MUNKASZA"),
              QStringList{"2024|P1|Projekt egy|N|ANNA|1"});
    EXPECT_EQ(db.value("SELECT FELDAT FROM MUNKASZA"), QDate::currentDate().toString("yyyy.MM.dd"));
    EXPECT_EQ(form->MemoFksz->toPlainText(), "3811,3812");

    // F4: a hyphen in the list is refused, naming it; nothing changes.
    QTest::keyClick(form->Grid, Qt::Key_F4);
    ASSERT_EQ(form->Mode(), Mode::Modify);
    EXPECT_EQ(QApplication::focusWidget(), form->EditNev);
    form->MemoFksz->setPlainText("38-11");
    dialogs.ok();
    QTest::keyClick(form->EditNev, Qt::Key_F9);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "HIBÁS KITÖLTÉS!");
    EXPECT_EQ(dialogs.asked()[0].text(),
              "A számlaszámok felsorlása nem megengedett karatkert tartalmaz: \"-\".\n\n"
              "A főkönyvi számlaszámokat egymástól vesszővel elválasztva lehet megadni.");
    EXPECT_EQ(form->Mode(), Mode::Modify);
    EXPECT_EQ(QApplication::focusWidget(), form->MemoFksz);
    // Closing it and clearing the list: no restriction any more.
    form->CheckZart->setChecked(true);
    form->MemoFksz->clear();
    QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_TRUE(Accounts("P1").isEmpty());
    EXPECT_EQ(db.value("SELECT ALLAPOT FROM MUNKASZA WHERE GYAZON='P1'"), "Z");
}

TEST_F(WorkNumbers, AccountListChecks)
{
    struct Case {
        QString text;
        QString message; // empty: accepted
        QStringList items;
    };
    const Case cases[] = {
        {"3811, 3812", "", {"3811", "3812"}},
        {"3812\n3811,\r\n", "", {"3812", "3811"}},
        {"", "", {}},
        {" , ,", "", {}},
        {"3811;3812", "tartalmaz: \";\".", {}},
        {"3811,381", "Nem megfelelő főkönyvi szám: 381", {}}, // collective
        {"3811,4", "Nem megfelelő főkönyvi szám: 4", {}},     // not in the chart
        {"3811,3812,3811", "Többször szerepel ugyanaz a főkönyvi szám: 3811", {}},
    };
    for (const Case &c : cases) {
        const WorkNumberAccountList result = CheckWorkNumberAccounts(db.db, 2024, c.text);
        EXPECT_EQ(result.ok, c.message.isEmpty()) << c.text.toStdString();
        if (!c.message.isEmpty())
            EXPECT_TRUE(result.message.contains(c.message)) << result.message.toStdString();
        else
            EXPECT_EQ(result.items, c.items);
    }
    // Another year's chart does not count.
    EXPECT_FALSE(CheckWorkNumberAccounts(db.db, 2025, "3811").ok);
}

TEST_F(WorkNumbers, TakenAndEmptyCodesAreRefusedAndDeletingKeepsTheAccountRows)
{
    auto form = Open();
    auto add = [&](const char *code, const char *accounts) {
        QTest::keyClick(form->Grid, Qt::Key_Insert);
        QTest::keyClicks(form->EditKod, code);
        form->MemoFksz->setPlainText(accounts);
        QTest::keyClick(form->EditKod, Qt::Key_F9);
    };
    add("P1", "3812");
    dialogs.ok("Már van ilyen Munkaszám ebben az évben!");
    add("P1", "3811");
    EXPECT_EQ(form->Mode(), Mode::New);
    QTest::keyClick(form->EditKod, Qt::Key_Escape);
    dialogs.ok("Munkaszám nem lehet üres!");
    add("", "");
    QTest::keyClick(form->EditKod, Qt::Key_Escape);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(Accounts("P1"), QStringList{"3812"});

    dialogs.yes("Törölni akarja ezt az adatot?");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.asked().last().caption, "Törlés");
    EXPECT_TRUE(db.rows("SELECT * FROM MUNKASZA").isEmpty());
    EXPECT_EQ(Accounts("P1"), QStringList{"3812"});
    // A new work number of the same code replaces them.
    add("P1", "3811");
    EXPECT_EQ(Accounts("P1"), QStringList{"3811"});

    // F4 and Del on an empty list.
    db.exec("DELETE FROM MUNKASZA");
    form->Refresh();
    dialogs.ok("Nincs adat!").ok("Nincs adat!");
    QTest::keyClick(form->Grid, Qt::Key_F4);
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(WorkNumbers, StrictnessIsWrittenWhenTheFormIsLeft)
{
    ProgramSettings().StrictWorkNumbers = true;
    auto form = Open();
    EXPECT_TRUE(form->CheckSzigoru->isChecked()); // the default
    form->CheckSzigoru->setChecked(false);
    QTest::keyClick(form->Grid, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    const TBigIniFile ini(CompanySettingsPath());
    EXPECT_EQ(ini.ReadString("MSZ", "SZIGORU", "?"), "N");
    EXPECT_TRUE(ProgramSettings().StrictWorkNumbers); // the running program keeps its value
    auto again = Open();
    EXPECT_FALSE(again->CheckSzigoru->isChecked());
}

TEST_F(WorkNumbers, ChooserGivesTheCurrentCode)
{
    db.exec("INSERT INTO MUNKASZA (EV, GYAZON, GYNEV) VALUES (2024, 'B2', 'Bé'), "
            "(2024, 'A1', 'Á'), (2023, 'C3', 'régi')");
    dialogs.form("FormMszok", [](QDialog &d) {
        auto &form = static_cast<TFormMszok &>(d);
        EXPECT_EQ(d.windowTitle(), "Munkaszám választás 2024");
        EXPECT_EQ(form.Model->rowCount(), 2);
        EXPECT_EQ(form.CurrentKey(), "A1");
        form.Grid->setCurrentIndex(form.Model->index(1, 0));
        form.BtnValaszt->click();
        return d.result();
    });
    EXPECT_EQ(ChooseWorkNumber(db.db, "2024"), "B2");
    dialogs.form("FormMszok", int(QDialog::Rejected));
    EXPECT_EQ(ChooseWorkNumber(db.db, "2024"), "");
    EXPECT_EQ(ChooseWorkNumber(db.db, ""), ""); // nothing shown
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
