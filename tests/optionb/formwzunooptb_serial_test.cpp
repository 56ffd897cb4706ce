// Option program B's company switch against the master database: the choice
// is stored, the program starts itself anew (its lock let go first) and
// ends, also after a cancelled list; the new program opens the new company.
#include "core/platform/instancelock.h"
#include "core/settings/biginifile.h"
#include "optionb/formwzunooptb.h"
#include "tests/support/qtprinters.h"
#include "tests/yearend/twocompanymaster.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace {

class OptionBCompanySwitch : public wztest::TwoCompanyMaster {
protected:
    void SetUp() override
    {
        TwoCompanyMaster::SetUp();
        prg.putStandIn("wzunooptb");
    }
    // Option program B on the panel, holding its lock.
    std::unique_ptr<wz::TFormWzunoOPTB> frame(wz::InstanceLock &lock)
    {
        EXPECT_TRUE(lock.TryLock(wz::ProgramSettings().PrivateDir));
        auto b = std::make_unique<wz::TFormWzunoOPTB>(QStringList{}, dm.get());
        b->EndProgram = [] {};
        b->Instance = &lock;
        // The successor must find the lock free as it starts.
        b->StartSuccessor = [&lock](wz::ProgramCommand command, const QString &folder) {
            EXPECT_FALSE(lock.Held());
            return wz::StartDetachedAsOperator(command, folder);
        };
        b->FormActivate();
        return b;
    }
};

TEST_F(OptionBCompanySwitch, TheProgramStartsAnewOnTheChosenCompany)
{
    wz::InstanceLock lock("WzunoOptB");
    auto b = frame(lock);
    EXPECT_EQ(b->Btncegval->text(), "WZUNODAT002");
    chooseHarmas();
    b->Btncegval->click();
    EXPECT_TRUE(b->Ended());
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(prg.standInRuns("wzunooptb", 1), QStringList{prg.path().chopped(1) + "|"});
    const wz::TBigIniFile user(wz::UserSettingsPath());
    EXPECT_EQ(user.ReadString("USERINI", "DATALIAS", ""), "WZUNODAT003");
    EXPECT_EQ(user.ReadString("USERINI", "CEGNEV", ""), "Hármas Bt.");

    // The successor reads the workstation's settings and opens the chosen company.
    b.reset();
    dm.reset();
    wz::ProgramSettings().CompanyAlias.clear();
    wz::ReadProgramSettings({});
    wztest::UseTestServer(wz::ProgramSettings());
    dm = std::make_unique<wz::TFormDB>();
    dm->FormCreate();
    wz::InstanceLock successorLock("WzunoOptB");
    auto successor = frame(successorLock);
    EXPECT_EQ(successor->Btncegval->text(), "WZUNODAT003");
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(OptionBCompanySwitch, ACancelledListRestartsTheProgramAllTheSame)
{
    wz::InstanceLock lock("WzunoOptB");
    auto b = frame(lock);
    dialogs.form("FormCegek", QDialog::Rejected);
    b->Btncegval->click();
    EXPECT_TRUE(b->Ended());
    EXPECT_EQ(prg.standInRuns("wzunooptb", 1), QStringList{prg.path().chopped(1) + "|"});
    EXPECT_EQ(wz::ProgramSettings().CompanyAlias, "WZUNODAT002");
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
