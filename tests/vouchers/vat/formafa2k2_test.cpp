// The VAT screen offscreen, typed into as a bookkeeper would, the VAT screen
// call with the rate under the VAT law, and the rate dialog itself.
#include "vouchers/vat/formafa2k2.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/settings/stylesettings.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/exchangeratetable.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sqltestdb.h"
#include "tests/vouchers/vat/vattestdb.h"
#include "vouchers/vat/formarfbe.h"
#include "vouchers/vat/vatscreencall.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace wz;

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

class VatScreenTest : public ::testing::Test, protected wztest::VatTestDb {
protected:
    wztest::ScriptedDialogs dialogs;
    SqlTestDb masterDb; // a scratch master database with its rate table

    void SetUp() override
    {
        shipVatFile("afa2012e.ini");
        CreateExchangeRateTable(masterDb.db);
        StyleSettings().CR_TAB = 1;
        CompanyBankName() = "OTP";
        ClearAdHocRate();
    }
    void TearDown() override
    {
        StyleSettings() = TStyleSettings();
        CompanyBankName() = "OTP";
    }
    void fill(VatScreenInputs &in)
    {
        in.year = 2012;
        in.journal = "K1";
        in.voucherNumber = "0042";
        in.vatDate = QDate(2012, 3, 15);
        in.voucherDate = QDate(2012, 3, 14);
        in.defaultType = "N";
        in.defaultRate = "27";
        in.ownEuNumber = true;
        in.partnerEuNumber = "DE123456789";
        in.partnerCountry = "DE";
    }
    static void showActive(QDialog &form)
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    static void type(QWidget *field, const QString &typed)
    {
        field->setFocus(Qt::TabFocusReason);
        if (auto *e = qobject_cast<QLineEdit *>(field))
            e->selectAll();
        QTest::keyClicks(field, typed);
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    void rate(const QString &bank, const QString &currency, const QDate &day, double sell)
    {
        masterDb.exec(QString("INSERT INTO ARFOLYAM VALUES ('%1','%2','%3',1,%4,%4,%4)")
                          .arg(bank, currency, day.toString(Qt::ISODate))
                          .arg(sell));
    }
    VatScreenCall euroCall()
    {
        VatScreenCall call;
        call.partnerCodeField = "ABC123-01";
        call.direction = "L";
        call.currency = "EUR";
        call.journal = "K1";
        call.year = 2012;
        call.voucherNumber = "0042";
        call.vatDate = QDate(2012, 3, 15);
        call.voucherDate = QDate(2012, 3, 14);
        call.wholeUnitVat = false;
        call.defaultType = "EUIS";
        call.defaultRate = "27";
        call.defaultEu = true;
        call.ownEuNumber = true;
        call.partnerEuNumber = "DE123456789";
        call.partnerCountry = "DE";
        call.paymentCode = "01";
        call.conversionRate = 390;
        call.gross = 127; // an EU acquisition of 100 with its VAT of 27
        call.net = 100;
        return call;
    }
    // The screen as the script answers it: shown, line 1 given a type, OK.
    static std::function<int(QDialog &)> confirmScreen()
    {
        return [](QDialog &d) {
            auto &screen = dynamic_cast<TFormAFA2k2 &>(d);
            showActive(screen);
            type(screen.EditTipus[0], "");
            QTest::keyClick(screen.EditTipus[0], Qt::Key_Tab); // EUIS, 27 by default
            screen.BtnOKClick();
            return screen.result();
        };
    }
};

TEST_F(VatScreenTest, TypingALineComputesItsAmountsAndOkClosesTheScreen)
{
    TFormAFA2k2 screen(db);
    fill(screen.Model.in);
    showActive(screen);
    EXPECT_EQ(screen.windowTitle(), "ÁFA adatok");
    EXPECT_EQ(screen.BtnOK->text(), "F9 Rendben");
    EXPECT_EQ(focused(), screen.EditAFADatum);
    EXPECT_EQ(screen.EditAFADatum->text(), "2012.03.15");
    EXPECT_FALSE(screen.RGForintosit->isVisible()); // a forint voucher
    EXPECT_TRUE(screen.CBfelulrol->isVisible());

    QTest::keyClick(screen.EditAFADatum, Qt::Key_Return);
    ASSERT_EQ(focused(), screen.EditTipus[0]);
    EXPECT_EQ(text(screen.EditTipus[0]->text()), "N   "); // the defaults of a new line
    EXPECT_EQ(text(screen.EditSz[0]->text()), "27");
    QTest::keyClick(screen.EditTipus[0], Qt::Key_Tab);
    EXPECT_EQ(focused(), screen.EditSz[0]);
    EXPECT_TRUE(screen.LabelTipus->text().contains("Belföldi ügylet"));
    QTest::keyClick(screen.EditSz[0], Qt::Key_Tab);
    ASSERT_EQ(focused(), screen.EditBrutto[0]);
    QTest::keyClicks(screen.EditBrutto[0], "12700");
    QTest::keyClick(screen.EditBrutto[0], Qt::Key_Return); // Enter moves on (CR_TAB 1)
    EXPECT_EQ(focused(), screen.Editnetto[0]);
    EXPECT_DOUBLE_EQ(screen.Editnetto[0]->Value(), 10000);
    EXPECT_DOUBLE_EQ(screen.EditAFA[0]->Value(), 2700);
    EXPECT_EQ(text(screen.Sbrutto->text()), "12 700.00");
    EXPECT_EQ(text(screen.SAFA->text()), "2 700.00");
    // T and A follow the user; E is fixed off by the type; V and M are not for payable VAT.
    EXPECT_TRUE(screen.CBTE[0]->isEnabled());
    EXPECT_FALSE(screen.CBEU[0]->isEnabled());
    EXPECT_FALSE(screen.CBEVA[0]->isEnabled());

    QTest::keyClick(screen.Editnetto[0], Qt::Key_F9);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), 1);
    EXPECT_EQ(dialogs.asked().size(), 0);
    EXPECT_DOUBLE_EQ(screen.Model.Lines.Record(1).AFADEV, 2700);
}

TEST_F(VatScreenTest, ATypeTypedIntoAClickedFieldOfAJournalWithoutDefaultTypeIsKept)
{
    TFormAFA2k2 screen(db);
    fill(screen.Model.in);
    screen.Model.in.defaultType = "";
    screen.Model.in.defaultRate = "0";
    screen.Model.in.defaultExternalNumber = "K-2012-0007";
    showActive(screen);
    ASSERT_EQ(focused(), screen.EditAFADatum);
    QTest::mouseClick(screen.EditTipus[0], Qt::LeftButton);
    ASSERT_EQ(focused(), screen.EditTipus[0]);
    QTest::keyClicks(screen.EditTipus[0], "n27");
    QTest::keyClick(screen.EditTipus[0], Qt::Key_Tab);
    EXPECT_EQ(text(screen.EditTipus[0]->text()), "N27 ");
    EXPECT_EQ(text(screen.Model.Lines.Record(1).AFATIPUS), "N27 ");
    // The original voucher number the header gave the first line stays.
    EXPECT_EQ(text(screen.EditEbiz[0]->text()), "K-2012-0007");
}

TEST_F(VatScreenTest, F9RightAfterTypingAnAmountStillComputesTheLine)
{
    TFormAFA2k2 screen(db);
    fill(screen.Model.in);
    StyleSettings().CR_TAB = 2; // Enter confirms as F9 does
    showActive(screen);
    type(screen.EditTipus[0], "N");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    type(screen.EditBrutto[0], "100");
    QTest::keyClick(screen.EditBrutto[0], Qt::Key_Return);
    EXPECT_EQ(screen.result(), 1);
    const VatLineRecord &r = screen.Model.Lines.Record(1);
    EXPECT_DOUBLE_EQ(r.BRUTTODEV, 100);
    EXPECT_DOUBLE_EQ(r.AFADEV, 21); // whole units
    EXPECT_DOUBLE_EQ(r.NETTODEV, 79);
}

TEST_F(VatScreenTest, TheKeysWalkTheLinesAndScrollTheList)
{
    TFormAFA2k2 screen(db);
    fill(screen.Model.in);
    screen.Model.in.direction = "L";
    showActive(screen);
    // Line 1 with a type and a gross; Tab walks through every enabled column.
    type(screen.EditTipus[0], "tel");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    type(screen.EditBrutto[0], "127");
    QStringList walked;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        walked << focused()->objectName();
    }
    EXPECT_EQ(walked, QStringList({"Editnetto1", "EditAFA1", "CBEVA1", "CBMEGOSZT1", "EditEbiz1",
                                   "EditTipus2"}));
    EXPECT_EQ(text(screen.Model.Lines.Record(1).AFATIPUS), "TEL ");
    // Down from row 5 scrolls: line 6 comes into row 5.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(focused(), screen.EditTipus[4]);
    EXPECT_EQ(screen.FirstLine(), 2);
    EXPECT_EQ(screen.ScrollBar1->value(), 2);
    EXPECT_EQ(text(screen.EditTipus[0]->text()), "N   "); // line 2, given the defaults on the way
    QTest::keyClick(focused(), Qt::Key_Up);
    QTest::keyClick(focused(), Qt::Key_Up);
    QTest::keyClick(focused(), Qt::Key_Up);
    QTest::keyClick(focused(), Qt::Key_Up);
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(screen.FirstLine(), 1);
    EXPECT_EQ(text(screen.EditTipus[0]->text()), "TEL ");
    // Lines typed through but left without amounts count for nothing.
    screen.ScrollBar1->setValue(16);
    EXPECT_EQ(focused(), screen.EditTipus[0]);
    EXPECT_EQ(screen.FirstLine(), 16);
    QTest::keyClick(focused(), Qt::Key_F9);
    EXPECT_EQ(screen.result(), 1);
    EXPECT_DOUBLE_EQ(screen.Model.Gross, 127);
    EXPECT_DOUBLE_EQ(screen.Model.TelephoneVat, 0.3 * 27);
}

TEST_F(VatScreenTest, AWrongRateKeepsTheFieldAndAnUnknownTypeOpensTheChooser)
{
    TFormAFA2k2 screen(db);
    fill(screen.Model.in);
    showActive(screen);
    type(screen.EditTipus[0], "QQ");
    dialogs.form("FormAFATIPv", [](QDialog &d) {
        auto *list = d.findChild<QListWidget *>("ListBox1");
        const QList<QListWidgetItem *> found = list->findItems("AM ", Qt::MatchStartsWith);
        EXPECT_FALSE(found.isEmpty());
        list->setCurrentItem(found.value(0));
        d.accept();
        return d.result();
    });
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(text(screen.EditTipus[0]->text()), "AM  ");
    EXPECT_EQ(text(screen.EditSz[0]->text()), "0");
    type(screen.EditSz[0], "27");
    dialogs.ok("Nem jó ÁFA% érték!");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTRY_COMPARE(focused(), screen.EditSz[0]);
}

TEST_F(VatScreenTest, AVatDateThatDoesNotExistIsToldOnOkAndTheScreenStays)
{
    TFormAFA2k2 screen(db);
    fill(screen.Model.in);
    showActive(screen);
    type(screen.EditAFADatum, "20121305");
    dialogs.ok("Hibás dátum");
    QTest::keyClick(screen.EditAFADatum, Qt::Key_F9);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.Model.VatDate, QDate(2012, 3, 15));
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == screen.EditAFADatum; }, 2000));
}

TEST_F(VatScreenTest, AVoucherOfAClosedStatementOpensReadOnly)
{
    vatLine(2012, "K1", "0042", 1, "AFATIPUS, AFASZ, BRUTTODEV, NETTODEV, AFADEV, TENYLKIMUT",
            "'N', '27', 127, 100, 27, '2012H03'");
    TFormAFA2k2 screen(db);
    fill(screen.Model.in);
    dialogs.ok("Már szerepelt ÁFA bevallásban.");
    showActive(screen);
    EXPECT_EQ(text(screen.LabelAFAzarlat->text()), "ÁFA zárlat 2012H03");
    EXPECT_FALSE(screen.Model.Editable);
    for (int c = TFormAFA2k2::ColType; c <= TFormAFA2k2::ColExternal; ++c)
        EXPECT_FALSE(screen.Cell(0, c)->isEnabled()) << c;
    EXPECT_FALSE(screen.CBFL->isEnabled());
    EXPECT_DOUBLE_EQ(screen.EditBrutto[0]->Value(), 127);
    QTest::keyClick(screen.EditAFADatum, Qt::Key_F9);
    EXPECT_EQ(screen.result(), 1);
}

TEST_F(VatScreenTest, RunVatScreenAsksForTheVatLawRateWhenTheTableHasNoneAndConvertsWithIt)
{
    TFormAFA2k2 screen(db);
    screen.Master = &masterDb.db;
    VatScreenCall call = euroCall();
    dialogs.form("FormAFA2k2", confirmScreen());
    QString label, date;
    double content = 0;
    dialogs.form("FormArfbe", [&](QDialog &d) {
        auto &f = dynamic_cast<TFormArfbe &>(d);
        label = f.Label3->text();
        date = f.LabelDatum->text();
        content = f.VatContent();
        showActive(f);
        f.EditArf->selectAll();
        QTest::keyClicks(f.EditArf, "400.5");
        QTest::keyClick(f.EditArf, Qt::Key_F9);
        return f.result();
    });
    ASSERT_EQ(RunVatScreen(nullptr, screen, call), 1);
    EXPECT_EQ(text(screen.BtnOK->text()), "&Rendben");
    EXPECT_EQ(text(screen.Model.in.partnerCode), "ABC12301");
    EXPECT_EQ(text(label), " Árfolyam:");
    EXPECT_EQ(text(date), "2012.03.14"); // the journal converts at the voucher date
    EXPECT_DOUBLE_EQ(content, 27);       // EUIS: 27 % of the net, whatever the line's VAT
    EXPECT_DOUBLE_EQ(call.conversionRate, 400.5);
    EXPECT_EQ(text(call.direction), "L");
    EXPECT_DOUBLE_EQ(call.gross, 127);
    EXPECT_DOUBLE_EQ(call.selfAssessedVat, 27);

    screen.Model.Lines.Save(call.year, call.journal, call.voucherNumber, "2012.03.15",
                            call.currency, call.conversionRate, call.direction,
                            screen.Model.in.partnerCode);
    EXPECT_EQ(rows("SELECT NETTOFT, AFAFT, BRUTTOFT, TARTALEK FROM AFA2002"),
              QStringList{"40050|10814|50864|  ABC12301"});
}

TEST_F(VatScreenTest, ARateInTheTableSkipsTheDialogAndTheSellRateIsLookedUpForPayableVat)
{
    exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, FORINTOSITAS, SZAMLAZO) "
         "VALUES (2012, 'K1', 'KI', 2, '+')");
    CompanyBankName() = "K&H";
    rate("K&H", "EUR", QDate(2012, 3, 15), 395);
    TFormAFA2k2 screen(db);
    screen.Master = &masterDb.db;
    VatScreenCall call = euroCall();
    call.direction = "F";
    call.defaultType = "N";
    dialogs.form("FormAFA2k2", confirmScreen());
    ASSERT_EQ(RunVatScreen(nullptr, screen, call), 1);
    EXPECT_EQ(screen.ForintositIndex(), 1);     // FORINTOSITAS 2: at the VAT date
    EXPECT_TRUE(screen.Model.in.defaultApport); // SZAMLAZO "+"
    EXPECT_DOUBLE_EQ(call.conversionRate, 390); // the screen's rate stays
    EXPECT_EQ(dialogs.asked().size(), 1);
}

TEST_F(VatScreenTest, ACancelledRateDialogStoresNothingAndSaysSo)
{
    TFormAFA2k2 screen(db);
    screen.Master = &masterDb.db;
    VatScreenCall call = euroCall();
    dialogs.form("FormAFA2k2", confirmScreen()).form("FormArfbe", 2).ok(TFormArfbe::CancelledText);
    ASSERT_EQ(RunVatScreen(nullptr, screen, call), 1);
    EXPECT_DOUBLE_EQ(call.conversionRate, 390);
    EXPECT_EQ(text(dialogs.asked().last().lines.value(1)), "A bizonylat árfolyama marad: 390");

    // Without a rate to fall back on the screen gives no OK.
    TFormAFA2k2 second(db);
    second.Master = &masterDb.db;
    call = euroCall();
    call.conversionRate = 0;
    dialogs.form("FormAFA2k2", confirmScreen())
        .form("FormArfbe", 2)
        .ok(TFormArfbe::CancelledText)
        .ok("Érvényes árfolyam nélkül az ÁFA sorok nem tárolhatók!");
    EXPECT_EQ(RunVatScreen(nullptr, second, call), 2);
    EXPECT_DOUBLE_EQ(call.conversionRate, 0);
}

TEST_F(VatScreenTest, AVoucherWithoutVatLinesAsksForTheAmountOutsideTheAnalytics)
{
    exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, DEV2) VALUES ('K1', 2012, '0042', 12.5)");
    TFormAFA2k2 screen(db);
    VatScreenCall call = euroCall();
    call.currency = "HUF";
    call.gross = call.net = 0;
    call.partnerCodeField.reset();
    dialogs.form("FormAFA2k2", [](QDialog &d) {
        auto &s = dynamic_cast<TFormAFA2k2 &>(d);
        showActive(s);
        s.BtnOKClick();
        return s.result();
    });
    dialogs.text("7,25", "Összeg:");
    ASSERT_EQ(RunVatScreen(nullptr, screen, call), 1);
    EXPECT_EQ(text(dialogs.asked().last().caption), "ÁFA analitikában nem szerepel");
    EXPECT_EQ(text(dialogs.asked().last().defaultText), "12.50");
    EXPECT_DOUBLE_EQ(call.gross, 7.25);
    EXPECT_DOUBLE_EQ(call.net, 7.25);
    EXPECT_EQ(text(screen.Model.in.partnerCode), "        "); // no partner field
}

// --------------------------------------------------------------- the dialog

class RateDialogTest : public ::testing::Test {
protected:
    wztest::ScriptedDialogs dialogs;
    SqlTestDb masterDb;
    TFormArfbe dialog;

    RateDialogTest()
    {
        CreateExchangeRateTable(masterDb.db);
        ClearAdHocRate();
        dialog.Master = &masterDb.db;
        dialog.SetDateText("2012.03.15");
    }
    void show()
    {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    void typeInto(TCurrencyEdit *field, const QString &typed)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Tab);
    }
};

TEST_F(RateDialogTest, RateAndForintContentFollowEachOther)
{
    dialog.SetVatContent(100, "EUR");
    dialog.SetRate(310.456);
    show();
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditArf);
    EXPECT_DOUBLE_EQ(dialog.EditAFAft->Value(), 31046);
    typeInto(dialog.EditAFAft, "31000");
    EXPECT_DOUBLE_EQ(dialog.Rate(), 310);
    typeInto(dialog.EditArf, "400.5");
    EXPECT_DOUBLE_EQ(dialog.EditAFAft->Value(), 40050);
    dialog.BtnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(RateDialogTest, RatesBelowOneAndForintsWithoutContentAreRefused)
{
    struct Case {
        double content;
        const char *rateTyped;
        const char *forintsTyped; // after the rate; null: none
    };
    const Case cases[] = {{100, "0.98", nullptr}, {0, "300", "5"}, {100, "300", "0"}};
    for (const Case &c : cases) {
        TFormArfbe d;
        d.SetVatContent(c.content, "EUR");
        d.show();
        d.EditArf->setFocus();
        d.EditArf->selectAll();
        QTest::keyClicks(d.EditArf, c.rateTyped);
        if (c.forintsTyped) {
            QTest::keyClick(d.EditArf, Qt::Key_Tab);
            d.EditAFAft->setFocus();
            d.EditAFAft->selectAll();
            QTest::keyClicks(d.EditAFAft, c.forintsTyped);
            d.EditAFAft->clearFocus();
        }
        dialogs.ok("Nem megfelelő árfolyam!");
        d.BtnOKClick();
        EXPECT_NE(d.result(), QDialog::Accepted) << c.rateTyped;
        EXPECT_EQ(d.focusWidget(), d.EditArf) << c.rateTyped;
    }
}

TEST_F(RateDialogTest, TheMiddleRateComesFromTheTableAndAFailedConversionKeepsTheRate)
{
    CompanyBankName() = "MNB";
    masterDb.exec("INSERT INTO ARFOLYAM VALUES ('MNB','EUR','2012-03-15',1,0,296.75,0)");
    dialog.SetVatContent(10, "EUR");
    dialog.SetRate(300);
    show();
    dialog.Button1->click();
    EXPECT_DOUBLE_EQ(dialog.Rate(), 296.75);
    EXPECT_DOUBLE_EQ(dialog.EditAFAft->Value(), 2968);

    // No row for the day: the conversion asks, the question is cancelled.
    dialog.SetDateText("2012.03.16");
    dialogs.form("FormAtszamit", 2).ok(TFormArfbe::RateNotFoundText);
    dialog.Button1->click();
    EXPECT_DOUBLE_EQ(dialog.Rate(), 296.75);
    CompanyBankName() = "OTP";
}

} // namespace
