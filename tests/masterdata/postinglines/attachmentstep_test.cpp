// The posting-line store and the voucher attachments: the store is saved
// inside its caller's voucher-table lock, and the attachment window opens
// only once the caller has released it.
#include "core/attachments/frmmellekl.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/postinglines/kontirrekordok.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

TEST(PostingLineAttachments, TheWindowFollowsTheVoucherUnlockWithTheMatchedCode)
{
    wztest::VoucherTestDb t;
    t.folder.put("sema/WZUNOTEST/mellekl.ini",
                 "[SETUP]\r\nKONTIR1=3811\r\nAZON1=1000-1999\r\nKOD1=F\r\n"
                 "KONTIR2=3812\r\nAZON2=500\r\nKOD2=C\r\nNAPLO1=P1\r\n");
    t.voucher("P1", "P1/0001", "PT");
    wz::TKontirRekordok lines(t.db, t.companyAlias);
    lines[1].FT = lines[1].DEV = lines[1].OSSZEGDEV = 100;
    lines[1].KONT1 = "911";
    lines[1].KONT2 = "3812";
    auto header = t.header("P1", "P1/0001");

    wztest::ScriptedDialogs dialogs;
    bool lockedInWindow = true;
    QString code;
    dialogs.form("frmMellekl", [&](QDialog &d) {
        lockedInWindow = t.db.HoldsTableLocks();
        auto &form = static_cast<wz::TfrmMellekl &>(d);
        code = form.ComboKod->currentText();
        form.AppendRow();
        form.EditTol->setText("12");
        form.ConfirmEdit();
        return int(QDialog::Rejected);
    });
    TUniSQLQuery lock;
    lock.SetDatabase(&t.db);
    lock.SetSQL("lock tables BIZFEJ write, BIZTIP write, AFA2002 write, BIZTET write,"
                " GYUJTOK as T write, BIZFUGG write");
    lock.ExecSQL();
    ASSERT_TRUE(lines.Save(*header));
    EXPECT_EQ(dialogs.pending(), 1); // not inside the voucher's lock
    lock.SetSQL("unlock tables");
    lock.ExecSQL();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(lockedInWindow);
    EXPECT_EQ(code, "C");
    EXPECT_EQ(t.rows("SELECT SORSZAM, KOD, STOL, SIG FROM MELLEKL"), QStringList{"1|C|12|12"});
}

} // namespace
