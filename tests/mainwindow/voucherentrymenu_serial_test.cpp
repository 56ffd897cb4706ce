// The main window's voucher-entry items and new-voucher buttons on the data
// module of the fixture's server (master database of the fixed name, hence
// serial): each opens its start form on the journal it should propose.
#include "core/db/formdb.h"
#include "core/settings/biginifile.h"
#include "mainwindow/mainform.h"
#include "tests/support/companydb.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/entry/formzunobe1.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>

#include <memory>

namespace {

class VoucherEntryMenu : public ::testing::Test {
protected:
    wztest::CompanyDb company;
    wztest::ScopedEnv programDir{"WZUNO_PROGRAM_DIR", company.folder.path().toLocal8Bit()};
    wztest::ScriptedDialogs dialogs;
    std::unique_ptr<wz::TFormDB> dm;

    void SetUp() override
    {
        QDir().mkpath(wz::ProgramSettings().PrivateDir);
        wz::ProgramSettings().CurrentYear = "2024";
        dm = std::make_unique<wz::TFormDB>();
        dm->FormCreate();
        dm->DB1.Databasename = company.scratch.name();
        dm->DB1.Connect();
    }
    void TearDown() override { wz::RememberedVoucher() = wz::RememberedVoucherKey(); }

    // The start form answered with a result; the journal it proposed noted.
    void startForm(const char *name, int result, QStringList &proposed)
    {
        dialogs.form(name, [result, &proposed](QDialog &d) {
            proposed << dynamic_cast<wz::VoucherStartForm &>(d).EditNaplo->text();
            return result;
        });
    }
};

TEST_F(VoucherEntryMenu, EachItemOpensItsStartFormOnTheJournalItProposes)
{
    wz::TMainForm form(QStringList{});
    QStringList proposed;

    // "&Bevitele" (Ctrl+N): the journal used last, again while vouchers are stored.
    QAction *entry = form.Item("Bevitele1");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->shortcut(), QKeySequence("Ctrl+N"));
    form.LastJournalCode = "K1";
    startForm("FormZunoBe1", 1, proposed);
    startForm("FormZunoBe1", 2, proposed);
    entry->trigger();
    EXPECT_EQ(proposed, QStringList({"K1", "K1"}));

    // The toolbar's "Új kiszla": the workstation's LASTKI.
    {
        wz::TBigIniFile ini(wz::UserSettingsPath());
        ini.WriteString("USERINI", "LASTKI", "K7");
    }
    proposed.clear();
    startForm("FormZunoBe1", 1, proposed); // once, whatever the result
    auto *invoice = form.findChild<QAction *>("Kiszla");
    ASSERT_TRUE(invoice);
    ASSERT_TRUE(invoice->isEnabled());
    invoice->trigger();
    EXPECT_EQ(proposed, QStringList({"K7"}));

    // "&Pénztár": the cash form while vouchers are stored.
    proposed.clear();
    startForm("FormZunoPnzBe1", 1, proposed);
    startForm("FormZunoPnzBe1", 0, proposed);
    form.Item("Pnztr1")->trigger();
    EXPECT_EQ(proposed.size(), 2);

    // "Másolása" without a remembered voucher does nothing.
    form.Item("MnMasol")->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.asked().size(), 5);
}

} // namespace
