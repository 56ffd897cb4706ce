// Option program A's company switch against the master database: the panel
// goes on with the chosen company, and the import word with the company list
// imports into the company chosen there.
#include "tests/support/qtprinters.h"
#include "tests/support/sqltestdb.h"
#include "tests/yearend/twocompanymaster.h"
#include "yearend/formwzunoopta.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace {

class OptionACompanySwitch : public wztest::TwoCompanyMaster {
protected:
    void TearDown() override
    {
        wz::XmlImportHook() = nullptr;
        TwoCompanyMaster::TearDown();
    }
    std::unique_ptr<wz::TFormWzunoOPTA> frame(const QStringList &arguments)
    {
        auto a = std::make_unique<wz::TFormWzunoOPTA>(arguments, dm.get());
        a->EndProgram = [] {};
        return a;
    }
};

TEST_F(OptionACompanySwitch, ThePanelGoesOnWithTheChosenCompany)
{
    prg.putStandIn("WZUNO2004");
    auto a = frame({});
    QStringList seen;
    a->FunctionOfButton("ButtonMerleg")->opener = [&](TUniSQLDatabase &company, QWidget *) {
        seen << wztest::Value(company, "SELECT CEGNEV1 FROM CEG");
    };
    a->UpdateButtons();
    a->FormActivate();
    EXPECT_EQ(a->LblCegnev->text(), "Kettes Kft.");

    chooseHarmas();
    a->Button("BtnCegvaltas")->click();
    EXPECT_EQ(a->LblCegnev->text(), "Hármas Bt.");
    EXPECT_FALSE(a->Ended());
    a->FormActivate();
    EXPECT_TRUE(a->windowTitle().endsWith(" WZUNODAT003"));
    a->Button("ButtonMerleg")->click();
    EXPECT_EQ(seen, QStringList{"WZUNODAT003"});
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(OptionACompanySwitch, TheImportWithTheListRunsOnTheCompanyChosenThere)
{
    prg.putStandIn("WZUNO2004");
    QStringList imported;
    wz::XmlImportHook() = [&](TUniSQLDatabase &company, const QString &file, QWidget *) {
        imported << company.Databasename + "|" + file;
    };
    // Left without a choice: the company stays.
    dialogs.form("FormCegek", QDialog::Rejected);
    frame({"CEGVAL,XMLIMP", "a.xml"})->FormActivate();
    chooseHarmas();
    frame({"CEGVAL,XMLIMP", "b.xml"})->FormActivate();
    EXPECT_EQ(imported, QStringList({"WZUNODAT002|a.xml", "WZUNODAT003|b.xml"}));
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
