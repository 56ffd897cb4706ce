#pragma once
// The program's own data module on the master database WZUNO2003 with two
// companies, "Kettes Kft." (WZUNODAT002, the current one) and "Hármas Bt."
// (WZUNODAT003), each with a CEG row naming its database; for the company
// switch of the option programs (serial tests: the names are fixed).

#include "core/db/formdb.h"
#include "core/settings/programsettings.h"
#include "masterdata/companies/companylist.h"
#include "masterdata/companies/formcegek.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace wztest {

class TwoCompanyMaster : public ::testing::Test {
protected:
    ProgramFolder prg;
    ScriptedDialogs dialogs;
    std::unique_ptr<wz::TFormDB> dm;

    static constexpr const char *kDrop =
        "DROP DATABASE IF EXISTS WZUNO2003; DROP DATABASE IF EXISTS WZUNODAT002; "
        "DROP DATABASE IF EXISTS WZUNODAT003";

    void SetUp() override
    {
        adminExec(kDrop);
        UseTestServer(wz::ProgramSettings());
        wz::ProgramSettings().JournalFolder = prg.path() + "TRN";
        wz::ProgramSettings().CompanyAlias = "WZUNODAT002";
        wz::ProgramSettings().CompanyName = "Kettes Kft.";
        dm = std::make_unique<wz::TFormDB>();
        dm->FormCreate();
        wz::CreateMasterTables(dm->DB0);
        adminExec("INSERT INTO CEGEK VALUES ('002', 'Kettes Kft.', '12345678241', 'DAT002', ''), "
                  "('003', 'Hármas Bt.', '87654321113', 'DAT003', '')",
                  "WZUNO2003");
        for (const QString db : {"WZUNODAT002", "WZUNODAT003"}) {
            adminExec("CREATE DATABASE " + db);
            adminExec("CREATE TABLE CEG (CEGNEV1 char(40)); CREATE TABLE BIZFEJ (EV int); "
                      "INSERT INTO CEG VALUES ('" +
                          db + "')",
                      db);
        }
    }
    void TearDown() override
    {
        dm.reset();
        adminExec(kDrop);
    }

    // The company list with "Hármas Bt." chosen.
    void chooseHarmas()
    {
        dialogs.form("FormCegek", [](QDialog &d) {
            auto &list = static_cast<wz::TFormCegek &>(d);
            EXPECT_TRUE(list.QuickSearch("H"));
            list.SelectCompany();
            return list.result();
        });
    }
};

} // namespace wztest
