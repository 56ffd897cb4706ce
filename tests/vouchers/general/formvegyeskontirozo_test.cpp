// The general-journal posting form driven by its keys, offscreen: the
// economic event by code on F8, the split on F11 in an amount cell, F2 in
// the text, the rows scrolling, and the amount views with their captions.
#include "core/controls/currencyedit.h"
#include "core/settings/stylesettings.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/general/generalpostingtestdb.h"
#include "vouchers/general/formvegyeskontirozo.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace wz;

namespace {

class GeneralPostingForm : public ::testing::Test {
protected:
    wztest::GeneralPostingTestDb t;
    wztest::ScriptedDialogs dialogs;
    TFormVegyesKontirozo form{t.db, nullptr, &t.db};
    std::unique_ptr<TUniSQLTable> header = t.newBankHeader();

    GeneralPostingForm()
    {
        StyleSettings().CR_TAB = 1;
        header->FieldByName("TIPUS").SetAsString("V1");
        header->FieldByName("JELLEG").SetAsString("VE");
        form.Settings = GeneralPostingSettings();
    }
    ~GeneralPostingForm() override { StyleSettings() = TStyleSettings(); }

    int run()
    {
        QString partner;
        double vat = 0;
        return RunGeneralPostingScreen(form, *header, true, partner, vat,
                                       wztest::GeneralPostingTestDb::day, "K", "OTP", "HUF");
    }
    void drive(std::function<void(TFormVegyesKontirozo &)> act)
    {
        dialogs.form("FormVegyesKontirozo", [act](QDialog &d) {
            auto &f = dynamic_cast<TFormVegyesKontirozo &>(d);
            f.show();
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            act(f);
            return f.result();
        });
    }
    static void key(TFormVegyesKontirozo &f, Qt::Key k) { QTest::keyClick(f.focusWidget(), k); }
};

TEST_F(GeneralPostingForm, EventSplitAndTextThroughTheKeys)
{
    for (int p = 1; p <= 9; ++p)
        wztest::BankPostingTestDb::line(form.Lines[p], 100 * p, "911", "454", " ");
    t.exec("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, SZOVEG, TARTOZIK, KOVETEL) VALUES"
           " (2024, '12', '12', 1, 'Egy', '52*', '454'), (2024, '12', '12', 2, 'Kettő', '3841',"
           " '466')");
    drive([this](TFormVegyesKontirozo &f) {
        EXPECT_EQ(f.LabelOsszegCim->text(), "Bizonylat pénznemében");
        EXPECT_EQ(f.LabelPenznemSor[0]->text(), "HUF");
        EXPECT_EQ(f.Model()->LineCount, 9);
        // F8 is the event by code here; its two lines go to lines 2 and 3 only.
        key(f, Qt::Key_Down);
        dialogs.text("12", "GE.kód:");
        key(f, Qt::Key_F8);
        EXPECT_EQ(f.Lines[2].KONT1 + "|" + f.Lines[3].KONT2 + "|" + f.Lines[4].KONT1,
                  "52*|466|911");
        EXPECT_EQ(f.focusWidget(), f.EditNaplo[1]);

        // F11 in the amount cell of line 4 (400): 150 and the rest below.
        for (int i = 0; i < 2; ++i)
            key(f, Qt::Key_Down);
        key(f, Qt::Key_Tab);
        key(f, Qt::Key_Tab);
        EXPECT_EQ(f.focusWidget(), f.EditOsszeg[3]);
        dialogs.text("150", "Rész összeg [HUF]:");
        key(f, Qt::Key_F11);
        EXPECT_EQ(f.Lines[4].FT, 150);
        EXPECT_EQ(f.Lines[5].FT, 250);
        EXPECT_EQ(f.Lines[6].FT, 500);
        EXPECT_EQ(f.Model()->LineCount, 10);

        // The text left on line 4 comes back with F2 on line 5.
        f.EditSzoveg->setFocus();
        QTest::keyClicks(f.EditSzoveg, "Berlet");
        key(f, Qt::Key_Down);
        EXPECT_EQ(f.CurrentPlace(), 5);
        f.EditSzoveg->setFocus();
        key(f, Qt::Key_F2);
        EXPECT_EQ(f.Lines[5].SZOVEG, "Berlet");

        // Down past the sixth row scrolls the window.
        for (int i = 0; i < 3; ++i)
            key(f, Qt::Key_Down);
        EXPECT_EQ(f.CurrentPlace(), 8);
        EXPECT_EQ(f.TopPlace(), 3);
        EXPECT_EQ(f.ScrollBar1->value(), 3);
        EXPECT_EQ(f.LabelSor->text(), "8  ");

        // F3: the amounts in the settled voucher's currency.
        key(f, Qt::Key_F3);
        EXPECT_EQ(f.LabelOsszegCim->text(), "Kapcsbiz pénznemben");
        key(f, Qt::Key_Escape);
    });
    EXPECT_EQ(run(), 2);
}

TEST_F(GeneralPostingForm, AnUnknownAccountStaysInItsCellAndOkRefusesIt)
{
    wztest::BankPostingTestDb::line(form.Lines[1], 100, "", "454", " ");
    drive([this](TFormVegyesKontirozo &f) {
        f.EditTartozik[0]->setFocus();
        QTest::keyClicks(f.EditTartozik[0], "999");
        dialogs.form("FormFkszTree", 0); // the chooser closed without a choice
        key(f, Qt::Key_Tab);
        EXPECT_EQ(f.focusWidget(), f.EditKovetel[0]);
        EXPECT_EQ(f.EditTartozik[0]->text(), "999");
        EXPECT_EQ(f.LabelGyNev->text(), "?");
        dialogs.ok("Nem jó Fökönyvi számla!");
        key(f, Qt::Key_F9);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(dialogs.asked().back().lines.value(1), "1. sorban 999");
        EXPECT_EQ(f.Lines[1].KONT1, "999");
        key(f, Qt::Key_Escape);
    });
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
