// A typed voucher number that exists, found under the store's lock: the
// dialog asks again while the tables are free, and giving up ends the program.
#include "core/sql/sqlhelpers.h"
#include "tests/support/companydb.h"
#include "tests/support/programend.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/numbering/duplicatenumber.h"
#include "vouchers/numbering/formduplabsz.h"
#include "vouchers/numbering/vouchernumbermask.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

const QString kLock = "LOCK TABLES BIZFEJ WRITE, BIZTET WRITE, AFA2002 WRITE, BIZFUGG WRITE";

class DuplicateNumber : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;
    ScriptedDialogs dialogs;

    DuplicateNumber()
    {
        t.voucher("B1", "B1/0041", "BE");
        t.voucher("B1", "B1/0042", "BE");
    }
    // Another workstation writes a header; it must not wait for our lock.
    void otherWorkstationWrites(const QString &number)
    {
        TUniSQLDatabase other;
        t.Configure(other);
        other.Connect();
        SqlExec(other, "SET SESSION lock_wait_timeout=2");
        SqlExec(other,
                "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'B1', '" + number + "')");
    }
    // The dialog answered with a typed number, after checking what it shows.
    void answer(const QString &shown, const QString &typed)
    {
        dialogs.form("FormDuplabsz", [this, shown, typed](QDialog &d) {
            auto &f = static_cast<TFormDuplabsz &>(d);
            EXPECT_EQ(f.windowTitle(), "Dupla bizonylatszám");
            EXPECT_EQ(f.LabelBizszam->text(), shown);
            EXPECT_FALSE(t.db.HoldsTableLocks());
            otherWorkstationWrites("W" + typed.right(4));
            f.EditBizszam->setText(typed);
            f.BtnOK->click();
            return f.result();
        });
    }
};

TEST_F(DuplicateNumber, AFreeNumberPassesWithoutAWindow)
{
    TTableLock lock(t.db, kLock);
    EXPECT_EQ(CheckDuplicateVoucherNumber(lock, t.db, {2024, "B1", "B1/0043"}, QString(),
                                          AskOtherNumberInDialog),
              "B1/0043");
    EXPECT_TRUE(t.db.HoldsTableLocks());
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(DuplicateNumber, AnExistingNumberIsAskedAgainUntilItIsFree)
{
    TTableLock lock(t.db, kLock);
    answer("B1\\0041", "B1\\0042"); // exists too: asked again
    answer("B1\\0042", "B1\\0043");
    EXPECT_EQ(CheckDuplicateVoucherNumber(lock, t.db, {2024, "B1", "B1/0041"}, QString(),
                                          AskOtherNumberInDialog),
              "B1/0043");
    EXPECT_TRUE(t.db.HoldsTableLocks()); // locked again with the store's statement
    lock.Unlock();
    EXPECT_EQ(t.rows("SELECT BIZSZAM FROM BIZFEJ WHERE BIZSZAM LIKE 'W%' ORDER BY 1"),
              (QStringList{"W0042", "W0043"}));
}

TEST_F(DuplicateNumber, GivingUpEndsTheProgramWithNothingWrittenAndTheTablesFree)
{
    wztest::ThrowOnProgramEnd ends;
    TTableLock lock(t.db, kLock);
    dialogs.form("FormDuplabsz", [](QDialog &d) {
        auto &f = static_cast<TFormDuplabsz &>(d);
        EXPECT_EQ(f.BtnKilep->text(), "&Kilépés a programból");
        f.BtnKilep->click();
        return f.result();
    });
    EXPECT_THROW(CheckDuplicateVoucherNumber(lock, t.db, {2024, "B1", "B1/0042"}, QString(),
                                             AskOtherNumberInDialog),
                 wztest::ProgramEnded);
    EXPECT_FALSE(t.db.HoldsTableLocks());
    otherWorkstationWrites("W0001");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ"), "3");
}

// The dialog's field takes the journal's own mask as the header's field
// does: the number typed is the number stored.
TEST_F(DuplicateNumber, TheDialogsFieldFollowsTheJournalsMask)
{
    struct Case {
        const char *mask, *typed, *stored;
    } const cases[] = {
        {"", "Z-44\\a", "Z-44/a"},         // no mask: any number BIZSZAM holds
        {"??????????", "ab\\12", "AB/12"}, // any characters
        {"B1/NNNN", "0044", "B1/0044"},    // the literals stand in the field
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        TTableLock lock(t.db, kLock);
        dialogs.form("FormDuplabsz", [&c](QDialog &d) {
            auto &f = static_cast<TFormDuplabsz &>(d);
            f.show();
            f.EditBizszam->setFocus();
            f.EditBizszam->setCursorPosition(0);
            QTest::keyClicks(f.EditBizszam, c.typed);
            f.BtnOK->click();
            return f.result();
        });
        EXPECT_EQ(CheckDuplicateVoucherNumber(lock, t.db, {2024, "B1", "B1/0041"}, c.mask,
                                              AskOtherNumberInDialog),
                  c.stored);
    }
}

TEST(VoucherNumberMask, TheJournalFormatBecomesTheFieldsMask)
{
    struct Case {
        const char *format, *mask;
    } const cases[] = {
        {"", ""},
        {"K1/NNNN", ">\\K\\1\\\\9999;_"},
        {"BXNN", ">\\Bx99;_"},
        {"??NN", ">xx99;_"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VoucherNumberEditMask(c.format), c.mask) << c.format;

    // Typed into the field, the number shows with "\" and the letters as capitals.
    QLineEdit field;
    field.setInputMask(VoucherNumberEditMask("K1/NNNN"));
    field.setText("0042");
    EXPECT_EQ(field.text(), "K1\\0042");
}

} // namespace
