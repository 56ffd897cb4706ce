// The bank statement's posting form offscreen: a receipt typed and linked to
// an invoice, OK refusing a line or the balance, the closing-balance
// question, Enter on a long statement, copy and a posting template through
// the keys, the read-only view, the reconciliation mark, the per-journal
// rate option and the postal payments import behind "&PostaFile".
#include "core/controls/currencyedit.h"
#include "core/settings/biginifile.h"
#include "core/settings/stylesettings.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/bank/bankpostingtestdb.h"
#include "vouchers/averagerate/averagerate.h"
#include "vouchers/averagerate/formbankatlagarf.h"
#include "vouchers/bank/formbankkontirozo.h"
#include "vouchers/postinglines/formkapcsbizker.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

using namespace wz;

namespace {

// Takes the files the desktop would be asked to show.
class BankListCatcher : public QObject {
    Q_OBJECT
public:
    BankListCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~BankListCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList opened;
public slots:
    void open(const QUrl &url) { opened.append(url.toLocalFile()); }
};

class BankPostingForm : public ::testing::Test {
protected:
    wztest::BankPostingTestDb t;
    wztest::ScriptedDialogs dialogs;
    TFormBankKontirozo form{t.db, nullptr, &t.db};
    std::unique_ptr<TUniSQLTable> header = t.newBankHeader();
    QString partner;

    BankPostingForm()
    {
        StyleSettings().CR_TAB = 1;
        QDir().mkpath(ProgramSettings().PrivateDir);
        QDir().mkpath(t.folder.path() + "sema/" + ProgramSettings().CompanyAlias);
        form.Settings = BankPostingSettings();
    }
    ~BankPostingForm() override { StyleSettings() = TStyleSettings(); }

    static void showActive(QDialog &f)
    {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    int run(double closing, bool editable = true, double opening = 0)
    {
        QString direction = "?";
        return form.RunBankPosting(*header, editable, partner, direction, vatScreen, vat, opening,
                                   closing, rate, "3841", "", "", "3841", "Jóváírás", "Terhelés",
                                   QDate(2024, 3, 15), "K", "OTP", "HUF");
    }
    // What RunBankPosting hands back besides the partner.
    double rate = 1;
    bool vatScreen = false;
    double vat = 0;
    // The form driven by `act` once it is up.
    void drive(std::function<void(TFormBankKontirozo &)> act)
    {
        dialogs.form("FormBankKontirozo", [act](QDialog &d) {
            auto &f = dynamic_cast<TFormBankKontirozo &>(d);
            showActive(f);
            act(f);
            return f.result();
        });
    }
    static void key(TFormBankKontirozo &f, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(f.focusWidget(), k, m);
    }
    // Leaves the form with Esc and its question.
    void leave(TFormBankKontirozo &f)
    {
        dialogs.yes("Biztosan ki akar lépni rögzítés nélkül?");
        key(f, Qt::Key_Escape);
    }
    void receipts(int count, double amount)
    {
        for (int p = 1; p <= count; ++p)
            wztest::BankPostingTestDb::line(form.Lines[p], amount, "3841", "311");
    }
};

TEST_F(BankPostingForm, AReceiptLinkingAnInvoiceTakesItsOpenAmountAccountAndPartner)
{
    drive([](TFormBankKontirozo &f) {
        EXPECT_EQ(f.focusWidget(), f.EditEv[0]);
        key(f, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(f.EditEv[0]->text(), "2024");
        EXPECT_EQ(f.EditTartozik[0]->text(), "3841");
        EXPECT_EQ(f.EditSzoveg->text(), "Jóváírás");
        key(f, Qt::Key_Tab);
        QTest::keyClicks(f.EditNaplo[0], "k1");
        key(f, Qt::Key_Tab);
        QTest::keyClicks(f.EditBizszam[0], "K1\\0001");
        key(f, Qt::Key_Tab);
        EXPECT_EQ(f.focusWidget(), f.EditOsszeg[0]);
        EXPECT_EQ(f.EditOsszeg[0]->Value(), 1270);
        EXPECT_EQ(f.EditKovetel[0]->text(), "311");
        EXPECT_EQ(f.EditPartner->text(), "123456-01");
        EXPECT_EQ(f.LabelPNev->text(), "Teszt Kft");
        EXPECT_EQ(f.LabelSzamoltZaro->text(), "1 270.00");
        key(f, Qt::Key_F9);
    });
    ASSERT_EQ(run(1270), 1);
    EXPECT_EQ(partner, "123456-01");
    const TKontirRekord &r = form.Lines[1];
    EXPECT_EQ(
        QStringList({r.KAPCSBIZ_EV, r.KAPCSBIZ_TIP, r.KAPCSBIZ_BSZ, r.KONT1, r.KONT2, r.IRANY}),
        QStringList({"2024", "K1", "K1/0001", "3841", "311", "+"}));
    EXPECT_EQ(r.DEV, 1270);
    EXPECT_EQ(r.FT, 1270);
    EXPECT_EQ(r.OSSZEGDEV, 1270);
}

TEST_F(BankPostingForm, F2OnTheNumberSearchesTheJournalOfTheLinesDirection)
{
    wztest::BankPostingTestDb::line(form.Lines[1], 100, "454", "3841", "-");
    wztest::BankPostingTestDb::line(form.Lines[2], 100, "3841", "311", "+");
    QStringList proposed;
    auto search = [&](QDialog &d) {
        proposed.append(dynamic_cast<TFormKapcsBizker &>(d).EditNaplo->text());
        return int(QDialog::Rejected);
    };
    drive([&](TFormBankKontirozo &f) {
        key(f, Qt::Key_Tab);
        key(f, Qt::Key_Tab);
        for (int line = 0; line < 2; ++line) {
            ASSERT_EQ(f.focusWidget(), f.EditBizszam[line]);
            dialogs.form("FormKapcsBizker", search);
            key(f, Qt::Key_F2);
            key(f, Qt::Key_Down);
        }
        leave(f);
    });
    EXPECT_EQ(run(0), 2);
    EXPECT_EQ(proposed, (QStringList{"B1", "K1"}));
}

TEST_F(BankPostingForm, KapcsbizShowsTheLinkedVoucher)
{
    wztest::BankPostingTestDb::line(form.Lines[1], 1270, "3841", "311");
    form.Lines[1].KAPCSBIZ_EV = "2024";
    form.Lines[1].KAPCSBIZ_TIP = "K1";
    form.Lines[1].KAPCSBIZ_BSZ = "K1/0001";
    QStringList shown;
    OpenVoucherDetailsHook() = [&shown](QWidget *, const QString &year, const QString &journal,
                                        const QString &number) {
        shown << year << journal << number;
    };
    drive([this](TFormBankKontirozo &f) {
        key(f, Qt::Key_Tab);
        key(f, Qt::Key_Tab);
        ASSERT_TRUE(f.BtnShow->isEnabled());
        f.BtnShow->click();
        EXPECT_EQ(f.focusWidget(), f.EditEv[0]);
        leave(f);
    });
    EXPECT_EQ(run(1270), 2);
    OpenVoucherDetailsHook() = nullptr;
    EXPECT_EQ(shown, (QStringList{"2024", "K1", "K1/0001"}));
}

TEST_F(BankPostingForm, AnAccountLeftWithoutA38AccountOnTheLineIsAskedAbout)
{
    drive([this](TFormBankKontirozo &f) {
        for (int i = 0; i < 3; ++i)
            key(f, Qt::Key_Tab);
        ASSERT_EQ(f.focusWidget(), f.EditOsszeg[0]);
        QTest::keyClicks(f.EditOsszeg[0], "100");
        key(f, Qt::Key_Tab);
        QTest::keyClicks(f.EditTartozik[0], "311");
        key(f, Qt::Key_Tab); // on to the credit of the same line: nothing asked
        ASSERT_EQ(f.focusWidget(), f.EditKovetel[0]);
        EXPECT_EQ(f.LabelSzamoltZaro->text(), "-100.00");
        QTest::keyClicks(f.EditKovetel[0], "454");
        dialogs.no("Egyik megadott számlaszám sem \"38-as\"!");
        key(f, Qt::Key_Tab);
        EXPECT_EQ(f.focusWidget(), f.EditKovetel[0]);
        EXPECT_EQ(dialogs.asked().back().caption, "FIGYELEM!");
        f.EditKovetel[0]->selectAll();
        QTest::keyClicks(f.EditKovetel[0], "3841");
        key(f, Qt::Key_Tab);
        EXPECT_EQ(f.focusWidget(), f.EditMunkaszam[0]);
        QTest::keyClicks(f.EditMunkaszam[0], "X1");
        dialogs.ok("Nem jó munkaszám!");
        key(f, Qt::Key_Tab);
        EXPECT_EQ(f.focusWidget(), f.EditMunkaszam[0]);

        // From the work number a click on the next line's year leads to its text.
        f.EditMunkaszam[0]->clear();
        QTest::mouseClick(f.EditEv[1], Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&f] { return f.focusWidget() == f.EditSzoveg; }, 1000));
        EXPECT_EQ(f.CurrentPlace(), 2);
        leave(f);
    });
    EXPECT_EQ(run(0), 2);
    EXPECT_EQ(form.Lines[1].FT, 100);
    EXPECT_EQ(form.Lines[1].KONT2, "3841");
}

TEST_F(BankPostingForm, OkRefusesAnUndirectedAmountAndOneSidedLinesThatDoNotBalance)
{
    const struct {
        const char *name;
        std::function<void(TKontirRekordok &)> lay;
        double closing;
        const char *message, *detail;
    } cases[] = {
        {"blank direction on line 3",
         [](TKontirRekordok &l) {
             for (int p = 1; p <= 3; ++p)
                 wztest::BankPostingTestDb::line(l[p], 100, "3841", "311");
             l[3].IRANY = " ";
         },
         300, "Irányt kötelező megadni!", "(3.sor)"},
        {"1000 against 999",
         [](TKontirRekordok &l) {
             wztest::BankPostingTestDb::line(l[1], 1000, "3841", "");
             wztest::BankPostingTestDb::line(l[2], 999, "", "311");
         },
         1999, "Nem egyezik a Tartozik - Követel oldal!", ""},
        {"1000 against 1000",
         [](TKontirRekordok &l) {
             wztest::BankPostingTestDb::line(l[1], 600, "3841", "");
             wztest::BankPostingTestDb::line(l[2], 400, "3841", "");
             wztest::BankPostingTestDb::line(l[3], 1000, "", "311");
         },
         2000, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TFormBankKontirozo f2(t.db, nullptr, &t.db);
        f2.Settings = BankPostingSettings();
        c.lay(f2.Lines);
        const bool refused = c.message != nullptr;
        dialogs.form("FormBankKontirozo", [&](QDialog &d) {
            auto &f = dynamic_cast<TFormBankKontirozo &>(d);
            showActive(f);
            if (refused)
                dialogs.ok(c.message);
            const int height = f.height();
            key(f, Qt::Key_F9);
            if (refused) {
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.height(), height); // the progress panel gave its room back
                EXPECT_EQ(dialogs.asked().back().lines.value(1), QString(c.detail));
                leave(f);
            }
            return f.result();
        });
        QString direction = "?";
        bool vatScreen = false;
        double vat = 0, rate = 1;
        EXPECT_EQ(f2.RunBankPosting(*header, true, partner, direction, vatScreen, vat, 0, c.closing,
                                    rate, "3841", "", "", "3841", "", "", QDate(2024, 3, 15), "K",
                                    "OTP", "HUF"),
                  refused ? 2 : 1);
    }
}

TEST_F(BankPostingForm, ReceiptAndPaymentTurnTheComputedClosingAtOnceFromAnyField)
{
    drive([this](TFormBankKontirozo &f) {
        auto amount = [&f](int row, const char *typed) {
            f.EditOsszeg[row]->setFocus();
            f.EditOsszeg[row]->selectAll();
            QTest::keyClicks(f.EditOsszeg[row], typed);
            key(f, Qt::Key_Tab);
        };
        // An undirected amount counts as going out until the line has a direction.
        amount(0, "100");
        EXPECT_EQ(f.LabelSzamoltZaro->text(), "-100.00");
        f.BtnBevetel->click();
        EXPECT_EQ(f.LabelSzamoltZaro->text(), "100.00");
        EXPECT_EQ(f.EditTartozik[0]->text(), "3841");
        // The second line's payment chosen while its text is being typed.
        key(f, Qt::Key_Down);
        amount(1, "30");
        f.EditSzoveg->setFocus();
        QTest::keyClicks(f.EditSzoveg, "Dij");
        f.BtnKiadas->click();
        EXPECT_EQ(f.CurrentPlace(), 2);
        EXPECT_EQ(f.EditKovetel[1]->text(), "3841");
        EXPECT_EQ(f.LabelIrany[1]->text(), "-");
        EXPECT_EQ(f.EditSzoveg->text(), "Dij");
        EXPECT_EQ(f.LabelSzamoltZaro->text(), "70.00");
        leave(f);
    });
    EXPECT_EQ(run(70), 2);
}

TEST_F(BankPostingForm, AClosingBalanceFiveOffIsAskedAndNoKeepsTheForm)
{
    receipts(1, 1270);
    drive([this](TFormBankKontirozo &f) {
        dialogs.no("Ennek ellenére tárolja?");
        key(f, Qt::Key_F9);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(dialogs.asked().back().text().contains("Eltérés: -5.00"));
        dialogs.yes("Ennek ellenére tárolja?");
        f.BtnOK->click();
    });
    EXPECT_EQ(run(1275), 1);
}

TEST_F(BankPostingForm, EnterConfirmsAShortStatementOnlyAndF9AnyStatement)
{
    StyleSettings().CR_TAB = 2;
    for (const int count : {3, 25}) {
        SCOPED_TRACE(count);
        TFormBankKontirozo f2(t.db, nullptr, &t.db);
        f2.Settings = BankPostingSettings();
        for (int p = 1; p <= count; ++p)
            wztest::BankPostingTestDb::line(f2.Lines[p], 10, "3841", "311");
        dialogs.form("FormBankKontirozo", [count](QDialog &d) {
            auto &f = dynamic_cast<TFormBankKontirozo &>(d);
            showActive(f);
            EXPECT_EQ(f.BtnOK->text(), "&Rendben");
            key(f, Qt::Key_Return);
            EXPECT_EQ(f.isVisible(), count >= 20);
            if (f.isVisible())
                key(f, Qt::Key_F9);
            return f.result();
        });
        QString direction = "?";
        bool vatScreen = false;
        double vat = 0, rate = 1;
        EXPECT_EQ(f2.RunBankPosting(*header, true, partner, direction, vatScreen, vat, 0,
                                    10.0 * count, rate, "3841", "", "", "3841", "", "",
                                    QDate(2024, 3, 15), "K", "OTP", "HUF"),
                  1);
    }
}

TEST_F(BankPostingForm, CopyAndAPostingTemplateThroughTheKeys)
{
    for (int p = 1; p <= 10; ++p) {
        t.account(QString::number(3110 + p), "V");
        wztest::BankPostingTestDb::line(form.Lines[p], 100, "3841", QString::number(3110 + p));
    }
    t.exec("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, SZOVEG, TARTOZIK, KOVETEL) VALUES"
           " (2024, '12', '12', 1, 'Egy', '3841', '454'), (2024, '12', '12', 2, 'Kettő', '3841',"
           " '466'), (2024, '12', '12', 3, 'Három', '3841', '467')");
    drive([this](TFormBankKontirozo &f) {
        for (int i = 0; i < 4; ++i)
            key(f, Qt::Key_Down);
        EXPECT_EQ(f.CurrentPlace(), 5);
        key(f, Qt::Key_F7);
        EXPECT_EQ(f.Model()->LineCount, 11);
        EXPECT_EQ(f.Lines[5].KONT2, "3114");
        EXPECT_EQ(f.Lines[6].KONT2, "3115");
        EXPECT_EQ(f.Lines[11].KONT2, "3120");

        dialogs.text("12", "GE.kód:");
        f.BtnGEKod->click();
        EXPECT_EQ(f.focusWidget(), f.EditNaplo[f.CurrentPlace() - f.TopPlace()]);

        // Three lines further down the rows scroll by one.
        for (int i = 0; i < 3; ++i)
            key(f, Qt::Key_Down);
        EXPECT_EQ(f.CurrentPlace(), 8);
        EXPECT_EQ(f.TopPlace(), 3);
        EXPECT_EQ(f.EditKovetel[5]->text(), "3117");
        EXPECT_EQ(f.ScrollBar1->value(), 3);
        leave(f);
    });
    EXPECT_EQ(run(0), 2);
    EXPECT_EQ(form.Lines[5].KONT2, "454");
    EXPECT_EQ(form.Lines[6].SZOVEG, "Kettő");
    EXPECT_EQ(form.Lines[7].KONT2, "467");
    EXPECT_EQ(form.Lines[8].KONT2, "3117"); // the old line 7, moved down by the copy
    EXPECT_EQ(form.Lines[8].FT, 100);
}

TEST_F(BankPostingForm, AJournalKeptAtAnAverageRateGivesTheHeaderItsForints)
{
    const bool displayBefore = RateCheckDisplay();
    RateCheckDisplay() = false;
    t.exec("UPDATE BIZTIP SET SZAMLAZO='A', PENZNEM='EUR' WHERE AZON='BB'");
    t.voucher("BB", "BB/0000", "BA", "2024-03-01", "EUR");
    t.exec("UPDATE BIZFEJ SET DEV2=1000, FT2=400000 WHERE BIZSZAM='BB/0000'");
    header = t.newBankHeader(2024, 1000);
    header->FieldByName("PENZNEM").SetAsString("EUR");
    wztest::BankPostingTestDb::line(form.Lines[1], 1000, "3841", "311", "+");
    form.Lines[1].FT = 410000;
    wztest::BankPostingTestDb::line(form.Lines[2], 500, "454", "3841", "-");
    dialogs.form("FormbankAtlagarf", [](QDialog &d) {
        auto &f = static_cast<TFormbankAtlagarf &>(d);
        EXPECT_EQ(f.EditDev->Value(), 1000);
        f.BitBtn1->click();
        return f.result();
    });
    drive([this](TFormBankKontirozo &f) {
        dialogs.ok("Átlagárfolyamos bank, záró adatok");
        key(f, Qt::Key_F9);
    });
    ASSERT_EQ(run(1500, true, 1000), 1);
    EXPECT_TRUE(dialogs.asked().back().text().contains(" HUF-ban:607 500.00"));
    EXPECT_EQ(header->FieldByName("FT1").AsFloat(), 400000);
    EXPECT_EQ(header->FieldByName("FT2").AsFloat(), 607500);
    EXPECT_EQ(form.Lines[2].FT, 202500);
    EXPECT_EQ(rate, 405);
    RateCheckDisplay() = displayBefore;
}

TEST_F(BankPostingForm, AViewHasNoToolsAndContinues)
{
    receipts(1, 100);
    t.voucher("BB", "BB/0001", "BA");
    header = t.header("BB", "BB/0001"); // a stored voucher, only viewed
    drive([](TFormBankKontirozo &f) {
        EXPECT_EQ(f.BtnOK->text(), "&Tovább");
        EXPECT_EQ(f.BtnCancel->text(), "Vissza");
        for (QPushButton *b :
             {f.BtnSordel, f.BtnAFA, f.Btnsorins, f.Btnsormasol, f.BtnGazdes, f.BtnGEKod,
              f.Btnszovegmasolas, f.BtnPossz, f.BtnBevetel, f.BtnKiadas})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(f.EditTartozik[0]->isReadOnly());
        EXPECT_TRUE(f.EditPartner->isReadOnly());
        key(f, Qt::Key_F9);
    });
    EXPECT_EQ(run(100, false), 1);
}

TEST_F(BankPostingForm, ReconciliationMarkAndTheRateOptionOfTheJournal)
{
    t.folder.put("velmorapkieg.exe", "");
    receipts(1, 100);
    form.Lines[1].SZOVEG = "Átutalás";
    header->FieldByName("PENZNEM").SetAsString("EUR");
    drive([this](TFormBankKontirozo &f) {
        ASSERT_TRUE(f.btnPuegy->isVisible());
        f.btnPuegy->click();
        EXPECT_EQ(f.EditSzoveg->text(), "[=]Átutalás");
        f.btnPuegy->click();
        EXPECT_EQ(f.EditSzoveg->text(), "Átutalás");

        ASSERT_TRUE(f.cbbevarf->isVisible()); // a currency account
        EXPECT_FALSE(f.cbbevarf->isChecked());
        f.cbbevarf->click();
        leave(f);
    });
    EXPECT_EQ(run(100), 2);
    const TBigIniFile user(UserSettingsPath());
    EXPECT_TRUE(user.ReadYesNo("BB", "BANKBEVARF", false));
    EXPECT_FALSE(user.ReadYesNo("B2", "BANKBEVARF", false));
}

TEST_F(BankPostingForm, PostaFileAppendsThePostsLinesAndShowsTheList)
{
    BankListCatcher catcher;
    t.folder.put("velmora1.exe", "");
    receipts(1, 1000);
    // A header and one record of 500 forints that matches nothing.
    QByteArray record(70, ' ');
    record.replace(0, 2, "BE");
    record.replace(36, 24, "123456789012345678901234");
    record.replace(61, 9, "000500.00");
    t.folder.put("posta.txt", "FEJLEC\r\n" + record + "\r\n");
    drive([&](TFormBankKontirozo &f) {
        ASSERT_TRUE(f.BtnPostafile->isEnabled());
        dialogs.form("PostalFileDialog", [&](QDialog &d) {
            auto &chooser = dynamic_cast<QFileDialog &>(d);
            chooser.setDirectory(t.folder.path());
            chooser.selectFile("posta.txt");
            return int(QDialog::Accepted);
        });
        f.BtnPostafile->click();
        EXPECT_EQ(f.Model()->LineCount, 2);
        EXPECT_EQ(f.LabelSzamoltZaro->text(), "1 500.00");
        leave(f);
    });
    EXPECT_EQ(run(1500), 2);
    EXPECT_EQ(form.Lines[2].KONT1, "3841");
    EXPECT_EQ(form.Lines[2].KONT2, "?");
    EXPECT_EQ(form.Lines[2].FT, 500);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_TRUE(catcher.opened[0].endsWith("bankcsekk.prn"));
    EXPECT_TRUE(QFileInfo::exists(catcher.opened[0]));
}

TEST_F(BankPostingForm, BeforeTwoThousandThirteenF10ConfirmsForTheVatScreen)
{
    header = t.newBankHeader(2012);
    t.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('22222201', 'Másik Bt')");
    form.Lines[1].PAZON = "123456-01";
    form.Lines[2].PAZON = "222222-01";
    drive([](TFormBankKontirozo &f) {
        EXPECT_FALSE(f.BtnAFA->isHidden());
        EXPECT_FALSE(f.LabelAfaMegj->isHidden());
        EXPECT_EQ(f.LabelPNev->text(), "Teszt Kft");
        key(f, Qt::Key_Down);
        EXPECT_EQ(f.LabelPNev->text(), "Másik Bt"); // the name follows the line
        key(f, Qt::Key_F10);
    });
    ASSERT_EQ(run(0), 1);
    EXPECT_TRUE(vatScreen);
    EXPECT_DOUBLE_EQ(vat, 0.001);
    EXPECT_EQ(partner, "222222-01"); // the line F10 was pressed on
}

TEST_F(BankPostingForm, WithoutTheCustomerFirmsFilesThePostalButtonsStayOff)
{
    drive([this](TFormBankKontirozo &f) {
        EXPECT_FALSE(f.BtnPostafile->isEnabled());
        EXPECT_FALSE(f.btnPuegy->isVisible());
        EXPECT_FALSE(f.BtnOSSZEG2->isEnabled()); // a forint account
        EXPECT_FALSE(f.cbbevarf->isVisible());
        EXPECT_TRUE(f.BtnAFA->isHidden()); // 2024: no VAT screen from bank lines
        key(f, Qt::Key_F10);               // so F10 does not confirm either
        EXPECT_TRUE(f.isVisible());
        leave(f);
    });
    EXPECT_EQ(run(0), 2);
}

} // namespace

#include "formbankkontirozo_test.moc"
