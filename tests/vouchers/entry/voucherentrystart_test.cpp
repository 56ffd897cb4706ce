// The start forms of a new voucher offscreen: the driver each journal kind
// reaches from both forms, the checks that keep the form open, series entry,
// the workstation's keys in WZUNOUSER.INI and the proposal of
// NewVoucherOfKind. The drivers are recorded instead of run.
#include "core/browser/datasetmodel.h"
#include "core/settings/biginifile.h"
#include "core/settings/commandfile.h"
#include "core/settings/programsettings.h"
#include "masterdata/journals/formnaplok.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/entry/formzunobe1.h"
#include "vouchers/entry/voucherentrystart.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace wz;

namespace {

struct StartDriverCall {
    QString driver, year, journal;
    bool propose = false;
};

class VoucherStart : public ::testing::Test {
public:
    wztest::VoucherTestDb t;
    wztest::ScriptedDialogs dialogs;
    const TProgramSettings savedSettings = ProgramSettings();
    const std::map<StartDriver, NewVoucherDriver> savedDrivers = StartDriverTable();
    QList<StartDriverCall> calls;
    QList<int> results; // what the drivers return in turn; 1 when none left
    std::function<void()> duringDriver;

    VoucherStart()
    {
        QDir().mkpath(ProgramSettings().PrivateDir);
        ProgramSettings().CurrentYear = "2024";
        t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES"
               " (2024, 'F1', 'BA', 'Bank'), (2024, 'K1', 'KI', 'Kimenő'),"
               " (2024, 'B1', 'BE', 'Bejövő'), (2024, 'P1', 'PT', 'Pénztár'),"
               " (2024, 'NY', 'NY', 'Nyitó'), (2024, 'N1', 'NT', 'Jóváírás'),"
               " (2024, 'N2', 'NK', 'Jóváírás be'), (2024, 'V2', 'VE', 'Vegyes'),"
               " (2024, 'KO', 'KO', 'Kompenzáció'), (2024, 'AK', 'AK', 'Más'),"
               " (2023, 'K1', 'KI', 'Kimenő 2023')");
        auto record = [this](const char *name) {
            return
                [this, name](QWidget *, const QString &year, const QString &journal, bool propose) {
                    calls << StartDriverCall{name, year, journal, propose};
                    if (duringDriver)
                        duringDriver();
                    return results.isEmpty() ? 1 : results.takeFirst();
                };
        };
        StartDriverTable() = {{StartDriver::Bank, record("bank")},
                              {StartDriver::Invoice, record("invoice")},
                              {StartDriver::General, record("general")},
                              {StartDriver::Compensation, record("compensation")}};
    }
    ~VoucherStart() override
    {
        StartDriverTable() = savedDrivers;
        ProgramSettings() = savedSettings;
        VoucherCopyMode() = false;
        RememberedVoucher() = RememberedVoucherKey();
    }

    QString userIni(const QString &section, const QString &key)
    {
        return TBigIniFile(UserSettingsPath()).ReadString(section, key, "-");
    }
    // OK on a start form with the journal typed; the form's result, -1 while it stays open.
    int confirm(VoucherStartForm &form, const QString &journal)
    {
        form.EditNaplo->setText(journal);
        form.setResult(-1);
        form.BtnOKClick();
        return form.result();
    }
};

TEST_F(VoucherStart, EachKindReachesItsDriverFromBothForms)
{
    struct Case {
        const char *journal;
        bool vatBearing;
        const char *general; // driver from the general form, empty: none
        const char *cash;    // from the cash form
    };
    const Case cases[] = {
        {"F1", false, "bank", "bank"},
        {"K1", false, "invoice", "invoice"},
        {"B1", false, "invoice", "invoice"},
        {"P1", false, "invoice", "invoice"},
        {"NY", false, "invoice", "invoice"},
        {"N1", false, "invoice", "invoice"},
        {"N2", false, "invoice", "invoice"},
        {"V2", true, "invoice", "general"},
        {"V2", false, "general", "general"},
        {"KO", false, "compensation", "compensation"},
        {"AK", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.journal);
        calls.clear();
        TFormZunoBe1 general(t.db);
        general.CBBizszamotAjanl->setChecked(false);
        general.RGAFAsIgen->setChecked(c.vatBearing);
        general.RGAFAsNem->setChecked(!c.vatBearing);
        general.EditNaplo->setText(c.journal);
        general.CBBizszamotAjanl->setChecked(false); // loaded anew with the journal
        const int generalResult = confirm(general, c.journal);
        TFormZunoPnzBe1 cash(t.db);
        const int cashResult = confirm(cash, c.journal);
        if (*c.general == 0) {
            EXPECT_TRUE(calls.isEmpty());
            EXPECT_EQ(generalResult, -1); // stays open
            EXPECT_EQ(cashResult, -1);
            continue;
        }
        ASSERT_EQ(calls.size(), 2);
        EXPECT_EQ(calls[0].driver, c.general);
        EXPECT_EQ(calls[0].year, "2024");
        EXPECT_EQ(calls[0].journal, c.journal);
        EXPECT_FALSE(calls[0].propose); // the box of the general form
        EXPECT_EQ(calls[1].driver, c.cash);
        EXPECT_TRUE(calls[1].propose);
        EXPECT_EQ(generalResult, 1);
        EXPECT_EQ(cashResult, 1);
    }
}

TEST_F(VoucherStart, BothFormsOfferOkOnlyWithAJournal)
{
    TFormZunoBe1 general(t.db);
    TFormZunoPnzBe1 cash(t.db);
    for (VoucherStartForm *form : std::initializer_list<VoucherStartForm *>{&general, &cash}) {
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        EXPECT_FALSE(form->BtnOK->isEnabled());
        EXPECT_FALSE(form->BtnOK2->isEnabled());
        QTest::keyClicks(form->EditNaplo, "p1");
        EXPECT_TRUE(form->BtnOK->isEnabled());
        EXPECT_TRUE(form->BtnOK2->isEnabled());
        form->EditNaplo->clear();
        EXPECT_FALSE(form->BtnOK->isEnabled());
        form->hide();
    }
}

TEST_F(VoucherStart, RefusedJournalsKeepBothFormsOpen)
{
    ProgramSettings().LoginMode = 0;
    ProgramSettings().UserJournals = "K1";
    struct Case {
        const char *journal;
        const char *message;
    };
    const Case cases[] = {
        {"", "Napló jelet kötelező megadni!"},
        {"XX", "Nem jó napló jel!"},
        {"B1", "A felhasználónak nincs jogosultsága adatot felvinni a kiválasztott naplóba!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.journal);
        TFormZunoBe1 general(t.db);
        TFormZunoPnzBe1 cash(t.db);
        dialogs.ok(c.message).ok(c.message);
        EXPECT_EQ(confirm(general, c.journal), -1);
        EXPECT_EQ(confirm(cash, c.journal), -1);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_TRUE(calls.isEmpty());
    // Nothing kept but the cash form's year.
    EXPECT_EQ(userIni("USERINI", "FELVSOROZAT"), "-");
    EXPECT_EQ(userIni("USERINI", "EV"), "2024");
    // A kind whose driver is not plugged in yet says so and stays open.
    ProgramSettings().UserJournals = "MIND";
    StartDriverTable().erase(StartDriver::General);
    TFormZunoBe1 general(t.db);
    dialogs.ok("még nem lehetséges");
    EXPECT_EQ(confirm(general, "V2"), -1);
    EXPECT_EQ(userIni("USERINI", "LASTVE"), "-");
}

TEST_F(VoucherStart, ASeriesStaysInTheFirstYearAndClosesOnAnotherResult)
{
    TFormZunoBe1 form(t.db);
    form.CBsorozat->setChecked(true);
    results = {1, 1, 5};
    // The year changed meanwhile does not move the series.
    duringDriver = [&form] { form.EditEv->setText("2023"); };
    EXPECT_EQ(confirm(form, "K1"), 5);
    ASSERT_EQ(calls.size(), 3);
    for (const StartDriverCall &c : calls)
        EXPECT_EQ(c.year, "2024");

    // A VAT-bearing series of a general journal stays with the invoice driver
    // although the form's activation resets "ÁFA-s?".
    calls.clear();
    TFormZunoBe1 vat(t.db);
    vat.CBsorozat->setChecked(true);
    vat.EditNaplo->setText("V2");
    vat.RGAFAsIgen->setChecked(true);
    results = {1, 5};
    duringDriver = [&vat] { vat.RGAFAsNem->setChecked(true); };
    EXPECT_EQ(confirm(vat, "V2"), 5);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].driver, "invoice");
    duringDriver = nullptr;

    // Without series, a result 0 keeps the form open for the next try.
    calls.clear();
    TFormZunoBe1 single(t.db);
    single.CBsorozat->setChecked(false);
    results = {0};
    EXPECT_EQ(confirm(single, "K1"), -1);
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(VoucherStart, OkKeepsTheWorkstationsKeys)
{
    TFormZunoBe1 form(t.db);
    form.EditNaplo->setText("V2");
    form.CBsorozat->setChecked(true);
    form.CBBizszamotAjanl->setChecked(false);
    results = {5};
    EXPECT_EQ(confirm(form, "V2"), 5);
    EXPECT_EQ(userIni("USERINI", "EV"), "2024");
    EXPECT_EQ(userIni("USERINI", "LASTVE"), "V2");
    EXPECT_EQ(userIni("USERINI", "FELVSOROZAT"), "I");
    EXPECT_EQ(userIni("BIZSZAMOTAJANL", t.companyAlias + "V2"), "N");
    // The propose box follows the journal typed.
    form.EditNaplo->setText("K1");
    EXPECT_TRUE(form.CBBizszamotAjanl->isChecked());
    form.EditNaplo->setText("v2");
    EXPECT_FALSE(form.CBBizszamotAjanl->isChecked());

    // KO keeps nothing.
    QFile ini(UserSettingsPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();
    TFormZunoBe1 netting(t.db);
    netting.CBsorozat->setChecked(false);
    EXPECT_EQ(confirm(netting, "KO"), 1);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), before);
}

TEST_F(VoucherStart, BankAndIssuedInvoicesKeepTheKeysAfterTheDriver)
{
    struct Case {
        const char *journal;
        const char *key;
        bool storedBefore;
    };
    for (const Case &c : {Case{"K1", "LASTKI", false}, Case{"F1", "LASTBA", false},
                          Case{"B1", "LASTBE", true}, Case{"N1", "LASTNT", true}}) {
        SCOPED_TRACE(c.journal);
        QFile::remove(UserSettingsPath());
        QString duringRun;
        duringDriver = [&] { duringRun = userIni("USERINI", "EV"); };
        TFormZunoBe1 form(t.db);
        EXPECT_EQ(confirm(form, c.journal), 1);
        EXPECT_EQ(duringRun, c.storedBefore ? "2024" : "-");
        EXPECT_EQ(userIni("USERINI", "EV"), "2024");
        // NT and NK keep no journal.
        EXPECT_EQ(userIni("USERINI", c.key), QString(c.key) == "LASTNT" ? "-" : c.journal);
    }
}

TEST_F(VoucherStart, NewVoucherOfKindProposesTheStoredYearAndJournal)
{
    struct Seen {
        QString journal, year, label, name;
    };
    auto open = [this](const QString &kind) {
        Seen seen;
        dialogs.form("FormZunoBe1", [&seen](QDialog &d) {
            auto &f = dynamic_cast<TFormZunoBe1 &>(d);
            seen = {f.EditNaplo->text(), f.EditEv->text(), f.LabelEV->text(),
                    f.LabelNaploNev->text()};
            return 2;
        });
        NewVoucherOfKind(t.db, nullptr, kind);
        return seen;
    };
    // A fresh workstation: the kind's default journal, shown with its name,
    // in the working year.
    Seen s = open("BA");
    EXPECT_EQ(s.journal, "F1");
    EXPECT_EQ(s.name, "Bank");
    EXPECT_EQ(s.year, "2024");
    EXPECT_EQ(s.label, s.year); // the year the voucher goes into
    s = open("XX");
    EXPECT_EQ(s.journal, "");
    EXPECT_EQ(s.name, "");

    {
        TBigIniFile ini(UserSettingsPath());
        ini.WriteString("USERINI", "EV", "2023");
        ini.WriteString("USERINI", "LASTKI", "K7");
    }
    s = open("KI");
    EXPECT_EQ(s.journal, "K7");
    EXPECT_EQ(s.year, "2023");
    EXPECT_EQ(s.label, "2023");
    EXPECT_EQ(s.name, ""); // no such journal
    {
        TBigIniFile ini(UserSettingsPath());
        ini.WriteString("USERINI", "LASTKI", "K1");
    }
    EXPECT_EQ(open("KI").name, "Kimenő 2023"); // the journal of the stored year

    // The copy command proposes the remembered voucher's journal.
    RememberedVoucher() = RememberedVoucherKey{2024, "K2", "K2/0001", "KI"};
    Seen copied;
    dialogs.form("FormZunoBe1", [&copied](QDialog &d) {
        copied.journal = dynamic_cast<TFormZunoBe1 &>(d).EditNaplo->text();
        EXPECT_TRUE(VoucherCopyMode());
        return 2;
    });
    CopyRememberedVoucher(t.db, nullptr);
    EXPECT_EQ(copied.journal, "K2");
    EXPECT_FALSE(VoucherCopyMode());
    // Nothing remembered: nothing opens.
    RememberedVoucher() = RememberedVoucherKey();
    CopyRememberedVoucher(t.db, nullptr);
}

TEST_F(VoucherStart, TheEntryLoopGoesOnWhileVouchersAreStored)
{
    const QString file = t.folder.path() + "cmd.xml";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<cmd><UJBIZONYLAT KEV=\"2023\"/></cmd>");
    f.close();
    ASSERT_TRUE(cmd.Load(file));
    QStringList seen;
    auto pass = [&seen](const QString &typed, int result) {
        return [&seen, typed, result](QDialog &d) {
            auto &form = dynamic_cast<VoucherStartForm &>(d);
            seen << form.EditNaplo->text() + "|" + form.EditEv->text() + "|" +
                        form.LabelEV->text() + "|" + form.LabelNaploNev->text();
            form.EditNaplo->setText(typed);
            return result;
        };
    };
    dialogs.form("FormZunoBe1", pass("K1", 1)).form("FormZunoBe1", pass("B1", 2));
    QString last = "V2";
    RunVoucherEntryLoop(t.db, nullptr, last);
    // The journal proposed is shown with its name in the year of the form.
    EXPECT_EQ(seen, QStringList({"V2|2023|2023|", "K1|2023|2023|Kimenő 2023"}));
    EXPECT_EQ(last, "B1");
    cmd.Clear();

    // The cash loop carries its journal within one run only.
    seen.clear();
    dialogs.form("FormZunoPnzBe1", pass("P1", 1)).form("FormZunoPnzBe1", pass("P1", 0));
    RunCashVoucherLoop(t.db, nullptr);
    EXPECT_EQ(seen, QStringList({"|2024|2024|", "P1|2024|2024|Pénztár"}));
}

TEST_F(VoucherStart, TheChooserAndTheYearChangeByKey)
{
    // F2 in the cash form offers the cash journals, positioned on the code typed.
    TFormZunoPnzBe1 cash(t.db);
    cash.show();
    cash.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cash));
    cash.EditNaplo->setFocus();
    cash.EditNaplo->setText("P");
    dialogs.form("FormNaplok", [](QDialog &d) {
        auto &chooser = dynamic_cast<TFormNaplok &>(d);
        EXPECT_EQ(chooser.Model->rowCount(), 1);
        chooser.Choose();
        return chooser.result();
    });
    QTest::keyClick(cash.EditNaplo, Qt::Key_F2);
    EXPECT_EQ(cash.EditNaplo->text(), "P1");
    EXPECT_EQ(cash.LabelNaploNev->text(), "Pénztár");

    // F3 shows the year field on the label's year.
    QTest::keyClick(cash.EditNaplo, Qt::Key_F3);
    EXPECT_TRUE(cash.EditEv->isVisible());
    EXPECT_FALSE(cash.LabelEV->isVisible());
    EXPECT_EQ(cash.EditEv->text(), "2024");

    // Down arrow, the chooser cancelled: the whole start form closes.
    TFormZunoBe1 general(t.db);
    general.show();
    general.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&general));
    general.EditNaplo->setFocus();
    general.setResult(-1);
    dialogs.form("FormNaplok", int(QDialog::Rejected));
    QTest::keyClick(general.EditNaplo, Qt::Key_Down);
    EXPECT_EQ(general.result(), 2);
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
