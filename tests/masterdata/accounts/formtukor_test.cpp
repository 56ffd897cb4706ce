// The chart of accounts form, driven offscreen by its keys and buttons on a
// scratch company database: what reaches GYUJTOK, the collective marks, the
// refusals, the search by typing and the chooser.
#include "core/browser/datasetmodel.h"
#include "core/settings/programsettings.h"
#include "masterdata/accounts/chartofaccounts.h"
#include "masterdata/accounts/formtukor.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;
using Mode = TMasterDataForm::EditMode;

namespace {

class ChartForm : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb db;
    ScriptedDialogs dialogs;

    std::unique_ptr<TFormTukor> Open(bool chooser = false, const QString &start = QString())
    {
        auto form = std::make_unique<TFormTukor>(db.db, 2024, chooser);
        form->OpenAt(start);
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->Grid->setFocus();
        return form;
    }
    void Add(TFormTukor &form, const QString &code, const QString &name)
    {
        QTest::keyClick(form.Grid, Qt::Key_Insert);
        ASSERT_EQ(form.Mode(), Mode::New);
        EXPECT_EQ(QApplication::focusWidget(), form.EditKod);
        QTest::keyClicks(form.EditKod, code);
        form.EditNev->setFocus();
        form.EditNev->insert(name); // keyClicks types ASCII only
        QTest::keyClick(form.EditNev, Qt::Key_F9);
    }
    // Types digits into the list, as the search does.
    void Type(TFormTukor &form, const QString &digits)
    {
        form.Grid->setFocus();
        QTest::keyClick(form.Grid, Qt::Key_F8);
        QTest::keyClicks(form.Grid, digits);
    }
    QStringList Chart() const
    {
        return db.rows("SELECT GYAZON, TIPUS FROM GYUJTOK WHERE EV=2024 ORDER BY GYAZON");
    }
};

TEST_F(ChartForm, InsertChangeAndDeleteThroughTheKeys)
{
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Számlatükör 2024");
    EXPECT_FALSE(form->BtnValaszt->isVisible());
    Add(*form, "38", "Pénzeszközök");
    Add(*form, "381", "Pénztár");
    Add(*form, "3811", "Házipénztár");
    form->ComboJelleg->setCurrentIndex(0); // not editing: nothing happens
    Add(*form, "382", "Valutapénztár");
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(Chart(), QStringList({"38|LC", "381|LC", "3811|", "382|"}));
    EXPECT_EQ(db.value("SELECT GYNEV FROM GYUJTOK WHERE GYAZON='3811'"), "Házipénztár");
    EXPECT_EQ(form->CurrentKey(), "382");
    // The list shows the codes indented and the type as + or -.
    EXPECT_EQ(form->Model->index(2, 1).data().toString(), "   3811");
    EXPECT_EQ(form->Model->index(1, 2).data().toString(), "+");
    EXPECT_EQ(form->Model->index(2, 2).data().toString(), "-");

    // F4 on 381: the code stays, the name and the lists change; Enter confirms.
    Type(*form, "381");
    ASSERT_EQ(form->CurrentKey(), "381");
    QTest::keyClick(form->Grid, Qt::Key_F4);
    ASSERT_EQ(form->Mode(), Mode::Modify);
    EXPECT_EQ(QApplication::focusWidget(), form->EditNev);
    EXPECT_TRUE(form->EditKod->isReadOnly());
    EXPECT_FALSE(form->Grid->isEnabled());
    form->EditNev->selectAll();
    form->EditNev->insert("Pénztárak");
    form->ComboJelleg->setCurrentIndex(3); // "P     Pénztár"
    form->ComboPartner->setCurrentIndex(2);
    QTest::keyClick(form->EditNev, Qt::Key_Return);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(db.value("SELECT CONCAT(GYNEV, '/', JELLEG, '/', PARTNERKELL, '/', TIPUS) FROM "
                       "GYUJTOK WHERE GYAZON='381'"),
              "Pénztárak/P/K/LC");

    // Del on 3811 (3812 absent): 381 takes postings again and the list stands on it.
    Type(*form, "3811");
    ASSERT_EQ(form->CurrentKey(), "3811");
    dialogs.yes("Törölni akarja ezt az adatot?");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "Törlés");
    EXPECT_EQ(Chart(), QStringList({"38|LC", "381|", "382|"}));
    EXPECT_EQ(form->CurrentKey(), "381");

    // "Nem" keeps the row; deleting the last account frees the one before it.
    dialogs.no("Törölni akarja");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_EQ(Chart().size(), 3);
    Type(*form, "382");
    dialogs.yes("Törölni akarja");
    QTest::mouseClick(form->BtnTorles, Qt::LeftButton);
    EXPECT_EQ(Chart(), QStringList({"38|LC", "381|"}));
}

TEST_F(ChartForm, InsertingInsideTheChartMarksTheAccountsAround)
{
    db.accounts(2024, {"38", "381", "3811", "382"});
    for (const char *code : {"38", "381", "3811", "382"})
        RecomputeAccountType(db.db, 2024, code);
    auto form = Open();
    Add(*form, "3812", "Elszámolási betétszámla");
    EXPECT_EQ(Chart(), QStringList({"38|LC", "381|LC", "3811|", "3812|", "382|"}));
    // Deleting 3811 and 3812 makes 381 postable.
    for (const char *code : {"3811", "3812"}) {
        Type(*form, code);
        ASSERT_EQ(form->CurrentKey(), QString(code));
        dialogs.yes();
        QTest::keyClick(form->Grid, Qt::Key_Delete);
    }
    EXPECT_EQ(Chart(), QStringList({"38|LC", "381|", "382|"}));
}

TEST_F(ChartForm, NewCodesThatAreTakenOrEmptyAreRefused)
{
    db.accounts(2024, {"38"});
    auto form = Open();
    struct Case {
        QString code;
        QString message;
    };
    const Case cases[] = {
        {"38", "Már van ilyen Kontirszám ebben az évben!"},
        {"", "A Kontirszám nem lehet üres!"},
        {"0", "A Kontirszám nem lehet üres!"},
        {" 5", "A Kontirszám nem lehet üres!"},
    };
    for (const Case &c : cases) {
        QTest::keyClick(form->Grid, Qt::Key_Insert);
        QTest::keyClicks(form->EditKod, c.code);
        dialogs.ok(c.message);
        QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
        EXPECT_EQ(form->Mode(), Mode::New) << c.code.toStdString();
        EXPECT_EQ(form->EditKod->text(), c.code);
        QTest::keyClick(form->EditKod, Qt::Key_Escape);
        EXPECT_EQ(form->Mode(), Mode::None);
    }
    EXPECT_EQ(dialogs.asked().size(), 4);
    EXPECT_EQ(Chart(), QStringList{"38|"});
    // The same code in another year is no conflict.
    EXPECT_FALSE(AccountExists(db.db, 2025, "38"));
}

TEST_F(ChartForm, APostTheServerRefusesKeepsTheEditOpen)
{
    db.accounts(2024, {"38", "382"});
    auto form = Open(false, "382");
    QTest::keyClick(form->Grid, Qt::Key_F4);
    form->EditNev->selectAll();
    QTest::keyClicks(form->EditNev, "Valuta");
    db.exec("DELETE FROM GYUJTOK WHERE GYAZON='382'"); // another workstation
    dialogs.ok("MySQL Error");
    QTest::keyClick(form->EditNev, Qt::Key_F9);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, DialogKind::Error);
    EXPECT_EQ(form->Mode(), Mode::Modify);
    EXPECT_EQ(form->EditNev->text(), "Valuta");
    QTest::keyClick(form->EditNev, Qt::Key_Escape);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(Chart(), QStringList{"38|"});
}

TEST_F(ChartForm, AccountsWithPostingsOrTurnoverAreNotDeleted)
{
    db.accounts(2024, {"311", "381", "911"});
    db.accounts(2023, {"466"});
    db.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, FT) VALUES "
            "(2024, 'PT', '1', 1, '381', '911', 100), (2023, 'VE', '1', 1, '466', '311', 5)");
    db.exec("UPDATE GYUJTOK SET KOVETEL_14=0.01 WHERE GYAZON='311'");
    auto form = Open();
    for (const char *code : {"311", "381", "911"}) {
        Type(*form, code);
        ASSERT_EQ(form->CurrentKey(), QString(code));
        dialogs.ok("Ez a főkönyvi számla nem törölhető!");
        QTest::keyClick(form->Grid, Qt::Key_Delete);
    }
    EXPECT_EQ(dialogs.asked().size(), 3);
    EXPECT_EQ(Chart(), QStringList({"311|", "381|", "911|"}));
    // Postings of another year do not hold the account of this year.
    EXPECT_FALSE(AccountInUse(db.db, 2024, "466"));
    EXPECT_TRUE(AccountInUse(db.db, 2023, "466"));
}

TEST_F(ChartForm, TypedDigitsSearchAndTitlesSort)
{
    db.accounts(2024, {"1:Befektetett", "38:Pénz", "381:Pénztár", "3811:Házi", "382:Valuta",
                       "4:Kötelezettség"});
    auto form = Open();
    EXPECT_EQ(form->CurrentKey(), "1");
    auto keys = [&](const char *digits) { QTest::keyClicks(form->Grid, digits); };
    keys("3");
    EXPECT_EQ(form->CurrentKey(), "38");
    keys("8");
    EXPECT_EQ(form->CurrentKey(), "38");
    EXPECT_EQ(form->LabelKeresendo->text(), "38");
    keys("2");
    EXPECT_EQ(form->CurrentKey(), "382");
    QTest::keyClick(form->Grid, Qt::Key_F8);
    EXPECT_EQ(form->SearchText(), "");
    keys("2"); // backwards to the last code not above "2"
    EXPECT_EQ(form->CurrentKey(), "1");
    QTest::keyClick(form->Grid, Qt::Key_Down); // any other move clears the search
    EXPECT_EQ(form->SearchText(), "");

    // The name title orders by name and keeps the row.
    form->Grid->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(form->Model->index(0, 3).data().toString(), "Befektetett");
    EXPECT_EQ(form->Model->index(1, 3).data().toString(), "Házi");
    EXPECT_EQ(form->CurrentKey(), "38");
}

TEST_F(ChartForm, ChooserStandsOnTheStartCodeAndTakesPostableAccountsOnly)
{
    db.accounts(2024, {"45", "4551", "46"});
    RecomputeAccountType(db.db, 2024, "45");
    auto form = Open(true, "455");
    EXPECT_EQ(form->windowTitle(), "Kontirszám választás 2024");
    EXPECT_EQ(form->CurrentKey(), "4551");
    EXPECT_EQ(form->SearchText(), "455");
    EXPECT_TRUE(form->BtnValaszt->isEnabled());
    QTest::keyClick(form->Grid, Qt::Key_Up);
    EXPECT_EQ(form->CurrentKey(), "45");
    EXPECT_FALSE(form->BtnValaszt->isEnabled());
    QTest::keyClick(form->Grid, Qt::Key_Return); // a collective account is not taken
    EXPECT_TRUE(form->isVisible());
    QTest::keyClick(form->Grid, Qt::Key_Down);
    QTest::keyClick(form->Grid, Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->ChosenCode(), "4551");
}

TEST_F(ChartForm, MenuEntryAsksTheYearAndTheChooserFollowsTheSetting)
{
    db.accounts(2024, {"311", "381"});
    dialogs.form("frmEv", [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Számlatükör");
        d.findChild<QAbstractSpinBox *>()->findChild<QLineEdit *>()->setText("2024");
        return int(QDialog::Accepted);
    });
    dialogs.form("FormTukor", [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Számlatükör 2024");
        EXPECT_FALSE(static_cast<TFormTukor &>(d).BtnValaszt->isVisibleTo(&d));
        return int(QDialog::Rejected);
    });
    ShowChartOfAccounts(db.db);
    dialogs.form("frmEv", int(QDialog::Rejected)); // cancelled: no chart
    ShowChartOfAccounts(db.db);
    EXPECT_EQ(dialogs.pending(), 0);

    const QString mode = ProgramSettings().AccountChartMode;
    ProgramSettings().AccountChartMode = "BROWSE";
    dialogs.form("FormTukor", [](QDialog &d) {
        auto &grid = static_cast<TFormTukor &>(d);
        EXPECT_EQ(grid.CurrentKey(), "381");
        grid.BtnValaszt->click();
        return d.result();
    });
    EXPECT_EQ(ChooseAccountFrom(db.db, "2024", "38"), "381");
    ProgramSettings().AccountChartMode = "TREE";
    dialogs.form("FormFkszTree", int(QDialog::Rejected));
    EXPECT_EQ(ChooseAccount(db.db, "2024"), "");
    ProgramSettings().AccountChartMode = mode;
}

TEST(ChartRules, CollectiveMarksListsAndCodes)
{
    EXPECT_EQ(AccountTypeFor("38", "381"), "LC");
    EXPECT_EQ(AccountTypeFor("381", "382"), "  ");
    EXPECT_EQ(AccountTypeFor("3811", "382"), "  ");
    EXPECT_EQ(AccountTypeFor("382", ""), "  ");
    EXPECT_EQ(AccountTypeFor("38 ", " 381"), "LC");
    EXPECT_TRUE(IsCollective("LC"));
    EXPECT_FALSE(IsCollective("  "));

    EXPECT_EQ(IndentedAccountCode("3"), "3");
    EXPECT_EQ(IndentedAccountCode("3811"), "   3811");
    EXPECT_EQ(IndentedAccountCode("123456789012"), "        123456789012");

    struct Case {
        const QList<ChoiceEntry> &list;
        QString stored;
        int index;
    };
    const Case cases[] = {
        {AccountCharacters(), "", 0},   {AccountCharacters(), "V", 1},
        {AccountCharacters(), "VA", 5}, {AccountCharacters(), "SA", 6},
        {AccountCharacters(), "X", 0},  {PartnerRules(), "K", 2},
        {PartnerRules(), "", 0},        {WorkNumberRules(), "T", 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChoiceIndexOf(c.list, c.stored), c.index) << c.stored.toStdString();
    for (const ChoiceEntry &e : AccountCharacters())
        EXPECT_EQ(e.text.section(' ', 0, 0), e.stored);

    for (const char *refused : {"", "0", " 1", "-5", "+"})
        EXPECT_TRUE(IsEmptyAccountCode(refused)) << refused;
    for (const char *accepted : {"00", "01", "1", "A"})
        EXPECT_FALSE(IsEmptyAccountCode(accepted)) << accepted;
}

} // namespace
