// The company list form offscreen on a master database of its own: the list,
// its sorting and quick search, changing and deleting a company, the
// workstation restriction and the read-only list.
#include "core/browser/datasetmodel.h"
#include "core/settings/biginifile.h"
#include "masterdata/companies/formcegek.h"
#include "tests/masterdata/companies/companylistdb.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class FormCegekTest : public ::testing::Test, protected wztest::CompanyListDb {
protected:
    wztest::ScriptedDialogs dialogs;

    void show(wz::TFormCegek &form)
    {
        form.OpenList();
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    static QString currentName(wz::TFormCegek &form)
    {
        return form.Cegek.FieldByName("CEGNEV").AsString();
    }
    static QString gridName(wz::TFormCegek &form)
    {
        const int row = form.Grid->currentIndex().row();
        return form.Model->data(form.Model->index(row, 1)).toString();
    }
    static void typeKey(QWidget *w, int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
    static void retype(QLineEdit *e, const QString &text)
    {
        e->clear();
        e->insert(text);
    }
    int rows() { return masterValue("SELECT COUNT(*) FROM CEGEK").toInt(); }
};

TEST_F(FormCegekTest, TheListSortsByNameOrNumberAndFindsByTheFirstLetter)
{
    addCompany("001", "Béta Kft.", "DAT001");
    addCompany("002", "Alfa Bt.", "DAT002");
    addCompany("003", "Édes Kft.", "DAT003");
    addCompany("010", "Cenzor Zrt.", "DAT010");
    wz::TFormCegek form(dm);
    show(form);
    EXPECT_EQ(form.windowTitle(), "Könyvelt cégek");
    ASSERT_EQ(form.Model->columnCount(), 4); // TARTALEK hidden
    QStringList titles;
    for (int c = 0; c < 4; ++c)
        titles << form.Model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Sorszám", "CégNév", "Adószám", "DB Alias"}));
    auto titleColour = [&](int c) {
        return form.Model->headerData(c, Qt::Horizontal, Qt::ForegroundRole)
            .value<QBrush>()
            .color();
    };
    EXPECT_EQ(titleColour(1), QColor(Qt::red));
    EXPECT_EQ(currentName(form), "Alfa Bt."); // by name, on the first row
    EXPECT_FALSE(form.EditPanel->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form.Grid);

    form.SortByColumn(0);
    EXPECT_EQ(currentName(form), "Béta Kft.");
    EXPECT_EQ(titleColour(0), QColor(Qt::red));
    EXPECT_EQ(titleColour(1), QColor(Qt::black));
    form.SortByColumn(2); // other titles do nothing
    EXPECT_EQ(titleColour(0), QColor(Qt::red));

    typeKey(form.Grid, Qt::Key_C, "c");
    EXPECT_EQ(currentName(form), "Cenzor Zrt.");
    EXPECT_EQ(gridName(form), "Cenzor Zrt.");
    typeKey(form.Grid, Qt::Key_Eacute, "é");
    EXPECT_EQ(currentName(form), "Édes Kft.");
    typeKey(form.Grid, Qt::Key_Q, "q"); // no such company: stays
    EXPECT_EQ(currentName(form), "Édes Kft.");
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(FormCegekTest, ChangingNameAndTaxNumberThroughF4)
{
    addCompany("001", "Régi Név", "DAT001");
    addCompany("002", "Másik", "DAT002");
    wz::TFormCegek form(dm);
    show(form);
    ASSERT_EQ(currentName(form), "Másik");
    form.SortByColumn(0);
    QTest::keyClick(form.Grid, Qt::Key_F4);
    ASSERT_EQ(form.Mode(), wz::TFormCegek::EditMode::Modify);
    EXPECT_TRUE(form.EditPanel->isEnabled());
    EXPECT_FALSE(form.Grid->isEnabled());
    EXPECT_TRUE(form.EditDBNAME->isReadOnly());
    EXPECT_TRUE(form.EditSORSZAM->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), form.EditCEGNEV);
    retype(form.EditCEGNEV, "Új Név Kft.");
    retype(form.EditCEGASZ, "87654321242");
    QTest::keyClick(form.EditCEGNEV, Qt::Key_F9);
    EXPECT_EQ(form.Mode(), wz::TFormCegek::EditMode::None);
    EXPECT_EQ(masterValue("SELECT CONCAT(CEGNEV, '/', CEGASZ) FROM CEGEK WHERE SORSZAM='001'"),
              "Új Név Kft./87654321242");
    EXPECT_NE(wz::ProgramSettings().CompanyName, "Új Név Kft."); // the current company stays

    // Esc drops the change.
    QTest::keyClick(form.Grid, Qt::Key_F4);
    retype(form.EditCEGNEV, "Eldobott");
    QTest::keyClick(form.EditCEGNEV, Qt::Key_Escape);
    EXPECT_EQ(form.Mode(), wz::TFormCegek::EditMode::None);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(masterValue("SELECT CEGNEV FROM CEGEK WHERE SORSZAM='001'"), "Új Név Kft.");

    // Another workstation deleted the row meanwhile: the change is refused.
    QTest::keyClick(form.Grid, Qt::Key_F4);
    master.exec("DELETE FROM CEGEK WHERE SORSZAM='001'");
    retype(form.EditCEGNEV, "Elveszett");
    dialogs.ok("A módositás nem lett átvezetve! (Már van ilyen adat?)");
    QTest::keyClick(form.EditCEGNEV, Qt::Key_F9);
    EXPECT_EQ(dialogs.asked().last().kind, wz::DialogKind::Box);
    EXPECT_EQ(dialogs.asked().last().caption, "Hiba");
    EXPECT_EQ(form.Mode(), wz::TFormCegek::EditMode::None);
    EXPECT_EQ(rows(), 1);
}

TEST_F(FormCegekTest, TwoRowsOfOneDatabaseAreReportedAfterAChange)
{
    addCompany("001", "Egyik", "DAT001");
    addCompany("002", "Másik", "DAT001");
    wz::TFormCegek form(dm);
    show(form);
    form.ModifyCompany();
    dialogs.ok("Több azonos Adatbázis van!");
    form.ConfirmEdit();
    EXPECT_EQ(dialogs.asked().last().caption, "FIGYELEM!");
}

TEST_F(FormCegekTest, AnEmptyListHasNothingToChangeOrDelete)
{
    wz::ProgramSettings().UserRights = wz::kRightAdministrator;
    wz::TFormCegek form(dm);
    show(form);
    dialogs.ok("Nincs Adat!").ok("Nincs Adat");
    QTest::keyClick(form.Grid, Qt::Key_F4);
    QTest::keyClick(form.Grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.asked().size(), 2);
    QTest::keyClick(form.Grid, Qt::Key_Return); // nothing to choose
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormCegekTest, ANewCompanyWhoseNumberCannotBeReadIsDroppedWithAMessage)
{
    addCompany("001", "Első", "DAT001");
    wz::TFormCegek form(dm);
    show(form);
    master.exec("DROP TABLE CEGEK");
    dialogs.ok("doesn't exist");
    QTest::keyClick(form.Grid, Qt::Key_Insert);
    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(form.Mode(), wz::TFormCegek::EditMode::None);
    EXPECT_FALSE(form.EditPanel->isEnabled());
    EXPECT_EQ(currentName(form), "Első"); // the appended row is gone
}

TEST_F(FormCegekTest, DeletingDropsTheDatabaseOnlyForAnAdministratorWhoConfirmsTwice)
{
    wztest::ScratchDatabase gone("WZUNOT");
    wztest::ScratchDatabase kept("WZUNOT");
    addCompany("001", "Törlendő Kft.", gone.name().mid(5));
    addCompany("002", "Marad Kft.", kept.name().mid(5));
    wz::TFormCegek form(dm);
    show(form);
    form.SortByColumn(0);
    ASSERT_EQ(currentName(form), "Törlendő Kft.");

    dialogs.ok("csak ADMIN jogosultsággal");
    QTest::keyClick(form.Grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.asked().last().caption, "JOGOSULTSÁG ELLENŐRZÉSE!");
    EXPECT_EQ(rows(), 2);

    wz::ProgramSettings().UserRights = wz::kRightAdministrator;
    dialogs.no("Törölni akarja ezt az adatot?");
    QTest::keyClick(form.Grid, Qt::Key_Delete);
    dialogs.yes("Ezzel ennek a cégnek minden adata elvész!").no("véglegesen törlődik");
    QTest::keyClick(form.Grid, Qt::Key_Delete);
    EXPECT_TRUE(dialogs.asked().last().text().contains(gone.name() + " (Törlendő Kft.)"));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(wztest::DatabasesLike(gone.name()).size(), 1);

    dm.DB1.Databasename = gone.name();
    dm.DB1.Connect();
    dialogs.yes("Törölni akarja").yes("Biztosan törli?").ok("Adatbázis törölve");
    QTest::keyClick(form.Grid, Qt::Key_Delete);
    EXPECT_FALSE(dm.DB1.Connected());
    EXPECT_TRUE(wztest::DatabasesLike(gone.name()).isEmpty());
    EXPECT_EQ(wztest::DatabasesLike(kept.name()).size(), 1);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(currentName(form), "Marad Kft.");

    // The user now leaves only by choosing a company.
    EXPECT_FALSE(form.BtnKilep->isEnabled());
    QTest::keyClick(form.Grid, Qt::Key_Escape);
    form.close();
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.Grid, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(wz::ProgramSettings().CompanyAlias, kept.name());
}

TEST_F(FormCegekTest, ADatabaseThatCannotBeDroppedKeepsItsRow)
{
    wz::ProgramSettings().UserRights = wz::kRightAdministrator;
    addCompany("001", "Hibás", "DAT-1");
    wz::TFormCegek form(dm);
    show(form);
    dialogs.yes().yes().ok("Nem sikerült az adatbázist törölni");
    form.DeleteCompany();
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(form.BtnKilep->isEnabled());
}

TEST_F(FormCegekTest, ARestrictedWorkstationSeesItsCompaniesAndCreatesNone)
{
    wztest::ScratchDatabase company("WZUNOT");
    wz::ProgramSettings().WorkstationKey = "AB";
    addCompany("001", "Idegen", "DAT001", "XAB,CD,");
    addCompany("002", "Saját", company.name().mid(5), "CD,AB,");
    wz::TFormCegek form(dm);
    form.ApplyWorkstationFilter();
    show(form);
    EXPECT_EQ(form.Model->rowCount(), 1);
    EXPECT_FALSE(form.BtnFelvitel->isEnabled());
    EXPECT_TRUE(form.BtnTorles->isEnabled());
    QTest::keyClick(form.Grid, Qt::Key_Insert);
    EXPECT_EQ(form.Mode(), wz::TFormCegek::EditMode::None);
    QTest::keyClick(form.Grid, Qt::Key_F9);
    EXPECT_EQ(wz::ProgramSettings().CompanyName, "Saját");
}

TEST_F(FormCegekTest, TheReadOnlyListStillChooses)
{
    wztest::ScratchDatabase company("WZUNOT");
    addCompany("001", "Csak nézni", company.name().mid(5));
    wz::TFormCegek form(dm);
    form.SetReadOnlyList();
    show(form);
    for (QPushButton *b : {form.BtnTorles, form.BtnFelvitel, form.BtnModosit})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    QTest::keyClick(form.Grid, Qt::Key_F4);
    QTest::keyClick(form.Grid, Qt::Key_Delete);
    EXPECT_EQ(form.Mode(), wz::TFormCegek::EditMode::None);
    const QPoint cell = form.Grid->visualRect(form.Model->index(0, 1)).center();
    // An item view takes a double click only after the press on the same cell.
    QTest::mouseClick(form.Grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(form.Grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(wz::ProgramSettings().CompanyAlias, company.name());
    const wz::TBigIniFile ini(wz::UserSettingsPath());
    EXPECT_EQ(ini.ReadString("USERINI", "DATALIAS", ""), company.name());
}

} // namespace
