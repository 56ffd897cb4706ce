// The voucher header offscreen: the checks of the OK on an issued-invoice
// journal with scripted answers, and the partner block (new partners, the
// look-up by tax number, the online taxpayer query, the update question).
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbedit.h"
#include "core/nav/navclient.h"
#include "core/settings/programsettings.h"
#include "core/sql/unisqltable.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/exchangeratetable.h"
#include "tests/support/companydb.h"
#include "tests/support/navpeer.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/invoices/formzunosz.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace wz;

namespace {

class HeaderForm : public ::testing::Test {
public:
    wztest::VoucherTestDb t;
    wztest::ScriptedDialogs dialogs;
    TUniSQLTable header;
    std::unique_ptr<TFormZunosz> form;

    void SetUp() override
    {
        SetupNavClient(NavClientSettings{});
        t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'K1', 'KI', 'Kimenő'),"
               " (2024, 'B1', 'BE', 'Bejövő')");
        t.exec("INSERT INTO CEG (EV, ARFBANK, ARFTIP, BANKNEV) VALUES (2024, 'OTP', 0, 'OTP')");
        CreateExchangeRateTable(t.db);
        ClearAdHocRate();
        LastVoucherDate() = QDate(2024, 3, 10);
        LastPostingMonth() = 3;
    }
    void TearDown() override
    {
        form.reset();
        SetupNavClient(NavClientSettings{});
    }

    void partner(const QString &code, const QString &name, const QString &tax,
                 const QString &country = "HU")
    {
        t.exec(QString("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1, ORSZAG, BANKSZ1_1, HATIDO,"
                       " FIZMOD, PENZNEM) VALUES ('%1', '%2', '%3', '%4', '11111111-22222222', 8,"
                       " '01', 'HUF')")
                   .arg(code, name, tax, country));
    }

    // A new voucher of the journal, shown.
    void Open(const QString &journal = "K1")
    {
        LastVoucherDate() = QDate(2024, 3, 10);
        LastPostingMonth() = 3;
        header.SetDatabase(&t.db);
        header.Tablename = "BIZFEJ";
        header.Filter = "EV=0";
        header.Filtered = true;
        header.Open();
        header.Append();
        form = std::make_unique<TFormZunosz>(t.db, &t.db);
        form->SetupForJournal(header, 2024, journal);
        form->SetNewVoucherDefaults();
        form->show();
        Number("123");
    }
    void Number(const QString &n)
    {
        form->EditBizszam->setText(n);
        header.FieldByName("BIZSZAM").SetAsString(n);
    }
    void Partner(const QString &code)
    {
        form->EditPazon->setText(code);
        form->EditPazonExit();
    }
    int Ok()
    {
        form->setResult(0);
        form->BtnOKClick();
        return form->result();
    }
};

TEST_F(HeaderForm, ChecksOfTheOk)
{
    partner("00012300", "Vevő Kft", "12345678-2-42");
    struct Case {
        const char *name;
        std::function<void(HeaderForm &)> prepare;
        std::function<void(wztest::ScriptedDialogs &)> answers;
        int result;
        QString kind;
    };
    const QList<Case> cases = {
        {"month 15", [](HeaderForm &h) { h.header.FieldByName("HO").SetAsInteger(15); },
         [](wztest::ScriptedDialogs &d) { d.ok("nem jó a hónap adat!"); }, 0, "KI"},
        {"month 14 without the fulfilment question",
         [](HeaderForm &h) { h.header.FieldByName("HO").SetAsInteger(14); },
         [](wztest::ScriptedDialogs &) {}, 1, "KI"},
        {"blank inside the number", [](HeaderForm &h) { h.Number("12 3"); },
         [](wztest::ScriptedDialogs &d) { d.ok("A bizonylatszámban nem lehet szóköz!"); }, 0, "KI"},
        {"empty number", [](HeaderForm &h) { h.Number(""); },
         [](wztest::ScriptedDialogs &d) { d.ok("A bizonylatszám nem lehet üres!"); }, 0, "KI"},
        {"taken number", [](HeaderForm &h) { h.t.voucher("K1", "123", "KI"); },
         [](wztest::ScriptedDialogs &d) { d.ok("Már van ilyen bizonylat"); }, 0, "KI"},
        {"closed month",
         [](HeaderForm &h) {
             h.t.exec("INSERT INTO PKOD VALUES ('HO', '2024', 'NNNINNNNNNNNNNN')");
         },
         [](wztest::ScriptedDialogs &d) { d.ok("lezárt hónap!"); }, 0, "KI"},
        {"credit note", [](HeaderForm &h) { h.form->CBJelleg->setCurrentIndex(1); },
         [](wztest::ScriptedDialogs &) {}, 1, "KJ"},
        {"source number only in a cancelled voucher",
         [](HeaderForm &h) {
             h.t.voucher("B1", "9", "BE");
             h.t.exec("UPDATE BIZFEJ SET EBIZSZAM='SZ-1', ALL1='S'");
             h.header.FieldByName("EBIZSZAM").SetAsString("SZ-1");
         },
         [](wztest::ScriptedDialogs &) {}, 1, "KI"},
        {"source number in another journal",
         [](HeaderForm &h) {
             h.t.voucher("B1", "9", "BE");
             h.t.exec("UPDATE BIZFEJ SET EBIZSZAM='SZ-1'");
             h.header.FieldByName("EBIZSZAM").SetAsString("SZ-1");
         },
         [](wztest::ScriptedDialogs &d) { d.form("TFormDuplaEbiz", TFormDuplaEbiz::DoNotStore); },
         2, "KI"},
        {"fulfilment outside the month, corrected",
         [](HeaderForm &h) { h.header.FieldByName("HO").SetAsInteger(4); },
         [](wztest::ScriptedDialogs &d) {
             d.yes("A teljesítés kelte nem a könyvelési hónapban van!");
         },
         0, "KI"},
        {"no partner", [](HeaderForm &h) { h.Partner(""); },
         [](wztest::ScriptedDialogs &d) {
             d.yes("A megadott adószám nem érvényes belföldi adószám!")
                 .ok("Partnert meg kell adni!");
         },
         0, "KI"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t.exec("DELETE FROM BIZFEJ");
        t.exec("DELETE FROM PKOD");
        header.Close();
        Open();
        Partner("000123-00");
        c.prepare(*this);
        c.answers(dialogs);
        EXPECT_EQ(Ok(), c.result);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(header.FieldByName("JELLEG").AsString(), c.kind);
        if (c.result == 1) {
            EXPECT_EQ(form->ExchangeRate, 1);
            EXPECT_EQ(form->VatDirection, "F");
            EXPECT_EQ(form->PartnerCode(), "00012300");
        }
    }
}

TEST_F(HeaderForm, ANewHeaderAfterAViewedOneHasNoEmptyBandAndItsMonthStaysInSight)
{
    // A viewed voucher shows its totals: the form grows and keeps that size on close.
    t.voucher("K1", "77", "KI");
    int viewed = 0;
    {
        TUniSQLTable stored;
        stored.SetDatabase(&t.db);
        stored.Tablename = "BIZFEJ";
        stored.Filter = "EV=2024 AND TIPUS='K1' AND BIZSZAM='77'";
        stored.Filtered = true;
        stored.Open();
        TFormZunosz view(t.db, &t.db);
        view.SetupForJournal(stored, 2024, "K1");
        view.show();
        viewed = view.height();
    }
    t.exec("DELETE FROM BIZFEJ");
    Open();
    EXPECT_LT(form->height(), viewed);
    EXPECT_LE(form->height(), form->sizeHint().height());
    // A message window stands in the middle of the header: the month is left of it.
    EXPECT_LT(form->DBEhonap->mapTo(form.get(), QPoint(form->DBEhonap->width(), 0)).x(),
              form->width() / 3);
}

TEST_F(HeaderForm, CreditNoteOfAReceivedInvoice)
{
    partner("00012300", "Szállító Kft", "12345678-2-42");
    Open("B1");
    Partner("000123-00");
    form->CBJelleg->setCurrentIndex(1);
    EXPECT_EQ(Ok(), 1);
    EXPECT_EQ(header.FieldByName("JELLEG").AsString(), "BJ");
    EXPECT_EQ(form->VatDirection, "L");
}

TEST_F(HeaderForm, WithoutARateTheFormStaysOpen)
{
    partner("00012300", "Vevő Kft", "12345678-2-42");
    Open();
    Partner("000123-00");
    header.FieldByName("PENZNEM").SetAsString("EUR");
    dialogs.form("FormAtszamit", 0);
    EXPECT_EQ(Ok(), 0);
    EXPECT_LE(form->ExchangeRate, 0);
}

TEST_F(HeaderForm, NewPartnersGetTheNextHundred)
{
    for (const QString &expected : {QString("000002-00"), QString("000003-00")}) {
        header.Close();
        t.exec("DELETE FROM BIZFEJ");
        Open();
        form->EditPnev1->setText("O'Brien");
        form->EditAdosz->setText(expected == "000002-00" ? "11111111-2-41" : "22222222-2-41");
        if (expected == "000003-00")
            dialogs.yes("Hasonló névvel már szerepel partner");
        dialogs.ok("Az új partner rögzitésre került a partner adatbázisba.");
        EXPECT_EQ(Ok(), 1);
        EXPECT_EQ(form->EditPazon->text(), expected);
        EXPECT_EQ(dialogs.asked().last().text(), "Az új partner rögzitésre került a partner "
                                                 "adatbázisba.\nKódszám: " +
                                                     expected);
    }
    EXPECT_EQ(t.rows("SELECT PAZON, PNEV1, ADOSZAM_1 FROM PARTNER ORDER BY PAZON"),
              QStringList({"00000200|OBrien|11111111-2-41", "00000300|OBrien|22222222-2-41"}));
}

TEST_F(HeaderForm, KnownTaxNumberLoadsThePartner)
{
    partner("00012300", "Vevő Kft", "12345678-2-42");
    Open();
    form->EditAdosz->setText("12345678-2-42");
    form->EditAdoszExit();
    EXPECT_EQ(form->EditPazon->text(), "000123-00");
    EXPECT_EQ(form->EditPnev1->text(), "Vevő Kft");
    EXPECT_TRUE(form->PartnerLoaded());
    EXPECT_FALSE(form->PartnerChanged());
    EXPECT_TRUE(dialogs.asked().isEmpty());

    // With a name typed only the warning with the list comes.
    header.Close();
    Open();
    form->EditPnev1->setText("Más Kft");
    form->EditAdosz->setText("12345678-2-42");
    dialogs.ok("Ez az adószám már szerepel a partneradatbázisban!");
    form->EditAdoszExit();
    EXPECT_TRUE(form->EditPazon->text().isEmpty());
}

TEST_F(HeaderForm, ChangedBankAccountAsksTheUpdate)
{
    partner("00012300", "Vevő Kft", "12345678-2-42");
    Open();
    Partner("000123-00");
    form->editPbankszla->setText("99999999-99999999");
    dialogs.no("számú partner adatai eltérnek a törzsadatban tárolttól.");
    EXPECT_EQ(Ok(), 1);
    EXPECT_EQ(dialogs.asked().first().caption, "FIGYLEM!");
    EXPECT_EQ(t.value("SELECT BANKSZ1_1 FROM PARTNER"), "11111111-22222222");
    EXPECT_EQ(form->editPbankszla->text(), "99999999-99999999");
}

class HeaderFormOnline : public HeaderForm {
protected:
    wztest::NavPeer peer;
    void SetUp() override
    {
        HeaderForm::SetUp();
        wztest::UseNavClientAtPeer(peer);
    }
    void TypeUnknownTaxNumber()
    {
        Open();
        form->EditAdosz->setText("22222222-2-42");
        form->EditAdoszExit();
    }
};

TEST_F(HeaderFormOnline, UnknownTaxNumberIsFetched)
{
    peer.setTaxpayerAnswer("22222222",
                           wztest::NavPeer::taxpayerAnswer(true, "Valódi Kft.", "Fő", "utca", "1"));
    dialogs.yes("Kívánja lekérni a partner adatait online adatbázisból?");
    TypeUnknownTaxNumber();
    EXPECT_EQ(form->EditPnev1->text(), "Valódi Kft.");
    EXPECT_EQ(form->EditOrszag->text(), "HU");
    EXPECT_EQ(form->EditpIrsz->text(), "1111");
    EXPECT_EQ(form->EditPvaros->text(), "Budapest");
    EXPECT_EQ(form->EditPcim->text(), "Fő utca 1");
    EXPECT_TRUE(form->PartnerChanged());
}

TEST_F(HeaderFormOnline, ErrorAnswerIsShownAndTheHeaderGoesOn)
{
    peer.setRawAnswer(500, wztest::NavPeer::errorAnswer("OPERATION_FAILED", "Hiba"));
    dialogs.yes("Kívánja lekérni").ok("Hiba");
    TypeUnknownTaxNumber();
    EXPECT_TRUE(form->EditPnev1->text().isEmpty());
    form->EditPnev1->setText("Kézi Kft");
    // The validity query fails too: the question comes, the voucher is stored.
    dialogs.ok("Hiba").yes("Biztosan rögzíti így a bizonylatot?").ok("Az új partner");
    EXPECT_EQ(Ok(), 1);
}

TEST_F(HeaderFormOnline, ForeignPartnerSendsNoQuery)
{
    partner("00012300", "Kunde GmbH", "DE123456789", "DE");
    Open();
    Partner("000123-00");
    EXPECT_EQ(Ok(), 1);
    EXPECT_EQ(peer.requestCount("queryTaxpayer"), 0);
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(HeaderForm, NotConfiguredClientIsReported)
{
    Open();
    form->EditAdosz->setText("22222222-2-42");
    dialogs.yes("Kívánja lekérni").ok("Nem lehet csatlakozni a NAV online számla rendszerhez!");
    form->EditAdoszExit();
    EXPECT_TRUE(form->EditPnev1->text().isEmpty());
}

} // namespace
