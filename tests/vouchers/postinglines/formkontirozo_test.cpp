// The posting-line form offscreen: the proposal confirmed with F9 and stored,
// a refused save keeping the form, the read-only mode; the rounding settings
// form and the open-item search window, and a day that does not exist in
// the search and the amount question.
#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/settings/stylesettings.h"
#include "masterdata/companies/formcimletksetup.h"
#include "masterdata/companies/roundingaccounts.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/postinglines/postinglinestestdb.h"
#include "vouchers/postinglines/formkapcsbizker.h"
#include "vouchers/postinglines/formkontirozo.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace wz;

namespace {

class PostingFormTest : public ::testing::Test {
protected:
    wztest::PostingLinesTestDb t;
    wztest::ScriptedDialogs dialogs;

    PostingFormTest() { StyleSettings().CR_TAB = 1; }
    ~PostingFormTest() override { StyleSettings() = TStyleSettings(); }

    static void showActive(QDialog &form)
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The issued invoice's default accounts on lines 1 and 2.
    static void invoiceAccounts(TFormKontirozo &form)
    {
        form.Settings = PostingCompanySettings();
        form.Lines[1].KONT1 = "311";
        form.Lines[1].KONT2 = "911";
        form.Lines[2].KONT1 = "311";
        form.Lines[2].KONT2 = "467";
    }

    int run(TFormKontirozo &form, Tunisqldataset &header, bool editable, double &gross, double &net,
            QString &direction, QString &partner)
    {
        double marker = 0;
        bool settled = false;
        return form.EditInvoicePostingLines(header, editable, true, "HUF", "OTP", "E",
                                            QDate(2024, 3, 1), "", "", "", "", " ", gross, net, 0,
                                            0, marker, 1, settled, direction, partner, "");
    }
};

} // namespace

TEST_F(PostingFormTest, F9ConfirmsTheProposalAndTheStoreWritesIt)
{
    t.voucher("K1", "K1/0001", "KI");
    auto header = t.header("K1", "K1/0001");
    TFormKontirozo form(t.db, nullptr, &t.db);
    invoiceAccounts(form);
    dialogs.form("FormKontirozo", [](QDialog &d) {
        auto &f = dynamic_cast<TFormKontirozo &>(d);
        showActive(f);
        EXPECT_EQ(f.EditOsszeg[0]->Value(), 1000);
        EXPECT_EQ(f.EditOsszeg[1]->Value(), 270);
        QTest::keyClick(f.focusWidget(), Qt::Key_F9);
        return f.result();
    });
    double gross = 1270, net = 1000;
    QString direction = "+", partner;
    ASSERT_EQ(run(form, *header, true, gross, net, direction, partner), 1);
    EXPECT_EQ(gross, 1270);
    EXPECT_EQ(net, 1000);
    EXPECT_EQ(direction, "BE");

    t.saveLocked(form.Lines, "K1", "K1/0001");
    EXPECT_EQ(t.rows("SELECT SORSZAM, FT, KONT1, KONT2, IRANY FROM BIZTET ORDER BY SORSZAM"),
              (QStringList{"1|1000|311|911|+", "2|270|311|467|+"}));
}

TEST_F(PostingFormTest, AnUnbalancedVoucherStaysOpenWithTheCursorOnTheAmount)
{
    t.voucher("K1", "K1/0001", "KI");
    auto header = t.header("K1", "K1/0001");
    TFormKontirozo form(t.db, nullptr, &t.db);
    form.Settings = PostingCompanySettings();
    form.Lines[1].KONT1 = "381";
    form.Lines[1].OSSZEGDEV = form.Lines[1].DEV = form.Lines[1].FT = 100;
    form.Lines[2].KONT2 = "911";
    form.Lines[2].OSSZEGDEV = form.Lines[2].DEV = form.Lines[2].FT = 90;
    dialogs.form("FormKontirozo", [](QDialog &d) {
        auto &f = dynamic_cast<TFormKontirozo &>(d);
        showActive(f);
        QTest::keyClick(f.focusWidget(), Qt::Key_F9);
        EXPECT_TRUE(f.isVisible());
        // The second line corrected: typed and left with Tab, then F9.
        QTest::keyClick(f.focusWidget(), Qt::Key_Down);
        EXPECT_EQ(f.CurrentPlace(), 2);
        f.EditOsszeg[1]->selectAll();
        QTest::keyClicks(f.EditOsszeg[1], "100");
        QTest::keyClick(f.EditOsszeg[1], Qt::Key_Tab);
        QTest::keyClick(f.focusWidget(), Qt::Key_F9);
        return f.result();
    });
    dialogs.ok("Nem egyezik a Tartozik - Követel oldal!");
    double gross = 0, net = 0;
    QString direction = "?", partner;
    ASSERT_EQ(run(form, *header, true, gross, net, direction, partner), 1);
    EXPECT_EQ(form.Lines[2].FT, 100);
    EXPECT_EQ(form.Lines[2].OSSZEGDEV, 100);
}

TEST_F(PostingFormTest, AViewedVoucherHasNoToolsAndContinues)
{
    t.voucher("K1", "K1/0001", "KI");
    auto header = t.header("K1", "K1/0001");
    TFormKontirozo form(t.db, nullptr, &t.db);
    form.Settings = PostingCompanySettings();
    form.Lines[1].KONT1 = "381";
    form.Lines[1].OSSZEGDEV = form.Lines[1].DEV = form.Lines[1].FT = 100;
    dialogs.form("FormKontirozo", [](QDialog &d) {
        auto &f = dynamic_cast<TFormKontirozo &>(d);
        showActive(f);
        EXPECT_EQ(f.BtnOK->text(), "&Tovább");
        EXPECT_EQ(f.BtnCancel->text(), "Vissza");
        for (QPushButton *b : {f.BtnF6, f.BtnF7, f.BtnF8, f.BtnBeszuras})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(f.EditTartozik[0]->isReadOnly());
        EXPECT_FALSE(f.BtnPlusz->isVisible()); // the direction is known
        QTest::keyClick(f.focusWidget(), Qt::Key_F9);
        return f.result();
    });
    double gross = 0, net = 0;
    QString direction = "-", partner;
    EXPECT_EQ(run(form, *header, false, gross, net, direction, partner), 1);
}

TEST_F(PostingFormTest, TheHeaderFieldsTheChooserCaptionOfEachColumnAndTheSecondOk)
{
    t.voucher("K1", "K1/0007", "KI");
    t.exec("UPDATE BIZFEJ SET EBIZSZAM='SZ-2024/7'");
    auto header = t.header("K1", "K1/0007");
    TFormKontirozo form(t.db, nullptr, &t.db);
    invoiceAccounts(form);
    dialogs.form("FormKontirozo", [](QDialog &d) {
        auto &f = dynamic_cast<TFormKontirozo &>(d);
        showActive(f);
        QStringList shown;
        for (QLineEdit *e : {f.DBEditEv, f.DBEditTipus, f.DBEditBizszam, f.DBEditEBizszam,
                             f.DBEditHo, f.DBEditDatum, f.DBEditPenznem}) {
            EXPECT_TRUE(e->isReadOnly());
            shown << e->text();
        }
        EXPECT_EQ(shown,
                  QStringList({"2024", "K1", "K1\\0007", "SZ-2024/7", "3", "2024.03.01", "HUF"}));
        const struct {
            QWidget *field;
            const char *caption;
        } columns[] = {{f.EditEv[0], "F2"},
                       {f.EditNaplo[0], "F2 Napló"},
                       {f.EditBizszam[0], "F2 Biz.szám"},
                       {f.EditOsszeg[0], "F2"},
                       {f.EditTartozik[0], "F2 Tartozik"},
                       {f.EditKovetel[0], "F2 Követel"},
                       {f.EditMunkaszam[0], "F2 Munkaszám"},
                       {f.EditSzoveg, "F2"}};
        for (const auto &c : columns) {
            c.field->setFocus();
            EXPECT_EQ(f.BtnF2->text(), QString(c.caption)) << c.caption;
        }
        f.BtnOK2->click(); // "OK" runs the save step as "&Rendben" does
        return f.result();
    });
    double gross = 1270, net = 1000;
    QString direction = "+", partner;
    EXPECT_EQ(run(form, *header, true, gross, net, direction, partner), 1);
}

TEST_F(PostingFormTest, TheRoundingSetupShowsItsDefaultsAndWritesThem)
{
    const QString file = RoundingAccountsFile(t.folder.path() + "sema/WZUNOTEST");
    {
        TFormCimletKSetup form(file);
        showActive(form);
        EXPECT_EQ(form.EditNyer->text(), "9699");
        EXPECT_EQ(form.EditVeszt->text(), "8699");
        QTest::keyClick(form.EditNyer, Qt::Key_F9);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    const RoundingAccounts a = ReadRoundingAccounts(file, RoundingPostingDefaults());
    EXPECT_EQ(a.gain, "9699");
    EXPECT_EQ(a.loss, "8699");
}

TEST_F(PostingFormTest, TheOpenItemSearchHandsBackTheChosenVoucher)
{
    t.exec("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, JELLEG, DEV3, DEV4, EBIZSZAM) VALUES"
           " (2024, 'K1', 'K1/0001', 'KI', 100, 0, 'SZ-1')");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, PAZON) VALUES"
           " (2024, 'K1', 'K1/0001', 1, '12345601')");
    wz::ProgramSettings().CurrentYear = "2024";
    dialogs.form("FormKapcsBizker", [](QDialog &d) {
        auto &f = dynamic_cast<TFormKapcsBizker &>(d);
        showActive(f);
        EXPECT_TRUE(f.RBKriterium[1]->isChecked());
        EXPECT_FALSE(f.BtnOK->isEnabled());
        QTest::keyClicks(f.EditEbiz, "SZ-1");
        QTest::keyClick(f.EditEbiz, Qt::Key_F7);
        EXPECT_EQ(f.RowCount(), 1);
        EXPECT_FALSE(f.BtnReszletek->isEnabled()); // no voucher details yet
        QTest::keyClick(f.Grid, Qt::Key_Return);
        return f.result();
    });
    QString year, journal = "K1", number;
    ASSERT_TRUE(FindLinkedVoucher(t.db, "", year, journal, number));
    EXPECT_EQ(year, "2024");
    EXPECT_EQ(journal, "K1");
    EXPECT_EQ(number, "K1/0001");
}

// A day that does not exist is told before the open-item search runs and
// before the amount question takes it.
TEST_F(PostingFormTest, ADayThatDoesNotExistIsToldByTheSearchAndTheAmountQuestion)
{
    auto typeDay = [](TdateEdit *field) {
        field->setFocus();
        field->setCursorPosition(0);
        QTest::keyClicks(field, "20241305");
    };
    dialogs.form("FormKapcsBizker", [&](QDialog &d) {
        auto &f = dynamic_cast<TFormKapcsBizker &>(d);
        showActive(f);
        f.RBKriterium[int(OpenItemCriterion::Date)]->click();
        typeDay(f.EditDatum);
        QTest::keyClick(f.EditDatum, Qt::Key_F7);
        EXPECT_FALSE(f.BtnOK->isEnabled()); // no search ran
        return int(QDialog::Rejected);
    });
    dialogs.ok("Hibás dátum");
    QString year, journal, number;
    EXPECT_FALSE(FindLinkedVoucher(t.db, "", year, journal, number));

    dialogs.form("FormOssz3Bekero", [&](QDialog &d) {
        auto &f = dynamic_cast<TFormOssz3Bekero &>(d);
        showActive(f);
        typeDay(f.eddatum);
        QTest::keyClick(f.eddatum, Qt::Key_F9);
        EXPECT_TRUE(f.isVisible());
        return f.result();
    });
    dialogs.ok("Hibás dátum");
    QDate day(2024, 3, 1);
    EXPECT_FALSE(AskLinkedVoucherAmount(nullptr, 100, "EUR", day).has_value());
    EXPECT_EQ(day, QDate(2024, 3, 1));
    EXPECT_EQ(dialogs.pending(), 0);
}
