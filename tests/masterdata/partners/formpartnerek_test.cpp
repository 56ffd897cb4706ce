// The partner form driven offscreen by its keys on a scratch company
// database: new partners and variants, the checks of a save (the tax number
// against the local online-invoice peer), deletion, the search loop and the
// chooser, the postcode look-up and the customer-firm contract.
#include "core/browser/datasetmodel.h"
#include "core/dbcontrols/dbkodedit.h"
#include "core/nav/navclient.h"
#include "core/settings/programsettings.h"
#include "core/text/codepages.h"
#include "masterdata/operators/operators.h"
#include "masterdata/partners/formpartker.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/services/masterdataservices.h"
#include "tests/support/companydb.h"
#include "tests/support/navpeer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

using namespace wz;
using wztest::ScriptedDialogs;
using Mode = TMasterDataForm::EditMode;

namespace {

class PartnerForm : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb company;
    SqlTestDb master;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        put("Orszagok.ini", "AT  Ausztria  EU\r\nHU  Magyarország\r\n");
        put("Nyelvek.ini", "HU Magyar\r\nEN Angol\r\n");
        put("Penzek.ini", "EUR\r\nHUF\r\n");
        put("Fizmod.ini", "01 Készpénz\r\n02 Átutalás\r\n");
        ProgramSettings().CurrentUser = "KOVACSNE";
        ProgramSettings().ProgramVersion = "11.00";
    }
    void TearDown() override { SetupNavClient(NavClientSettings{}); }

    // Settings and list files are Windows-1250 text.
    void put(const QString &name, const QString &text)
    {
        const QString path = programDir.path() + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EncodeText(text, CodePage::Windows1250));
    }
    void partner(const QString &code, const QString &name, const QString &more = QString())
    {
        company.exec("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1" +
                     (more.isEmpty() ? QString() : ", " + more.section('=', 0, 0)) + ") VALUES ('" +
                     code + "', '" + name + "', '12345678-2-41'" +
                     (more.isEmpty() ? QString() : ", " + more.section('=', 1)) + ")");
    }
    std::unique_ptr<TFormPartnerek> Open(const PartnerSearch &search = {}, bool chooser = false)
    {
        auto form = std::make_unique<TFormPartnerek>(company.db, master.db);
        form->SetChooser(chooser);
        form->SetSearch(search);
        form->FormActivate();
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->Grid->setFocus();
        return form;
    }
    static void Type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        field->insert(text); // keyClicks types ASCII only
    }
    // The online-invoice client pointed at the peer with its technical user.
    void NavAtPeer(wztest::NavPeer &peer)
    {
        wztest::UseNavClientAtPeer(peer);
    }
};

TEST_F(PartnerForm, NewPartnerGetsTheNextHundredAndTheDefaults)
{
    partner("00012345", "Első Kft");
    partner("A0000100", "Betűkód Bt");
    auto form = Open({"Kovács", "", ""});
    EXPECT_EQ(form->windowTitle(), "Partnerek  Név : Kovács");
    EXPECT_EQ(form->Model->rowCount(), 0);
    EXPECT_FALSE(form->BtnValaszt->isVisible());
    EXPECT_FALSE(form->BtnEgyeb->isVisibleTo(form.get()));

    QTest::keyClick(form->Grid, Qt::Key_Insert);
    ASSERT_EQ(form->Mode(), Mode::New);
    EXPECT_EQ(QApplication::focusWidget(), form->EditPazon);
    EXPECT_EQ(form->EditPazon->text(), "000124-00");
    EXPECT_EQ(form->EditPnev1->text(), "Kovács"); // the searched name
    EXPECT_EQ(form->ComboOrszag->currentText(), "HU  Magyarország");
    EXPECT_EQ(form->ComboPenznem->currentText(), "HUF");
    EXPECT_FALSE(form->PanelKod->isVisibleTo(form.get())); // F5/F6 are the customer firm's
    Type(form->EditPnev1, "Kovács és Társa Kft");
    form->ComboJelleg->setCurrentIndex(0);
    form->ComboFizmod->setCurrentIndex(1);
    Type(form->EditHatido, "30");
    Type(form->EditEuadoszam, "hu12345678");
    EXPECT_EQ(form->EditEuadoszam->text(), "HU12345678");
    form->CheckPenzforg->setChecked(true);
    // No tax number: asked, and "Nem" keeps the edit.
    dialogs.no("Adószám nincs megadva!");
    QTest::keyClick(form->EditHatido, Qt::Key_F9);
    EXPECT_EQ(dialogs.asked()[0].caption, "FIGYELEM!");
    EXPECT_EQ(dialogs.asked()[0].lines.last(), "Biztosan rögzíti így a partneradatokat?");
    EXPECT_EQ(form->Mode(), Mode::New);
    dialogs.yes("Adószám nincs megadva!");
    QTest::mouseClick(form->BtnOK1, Qt::LeftButton); // "OK" does what "&Rendben" does
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(company.rows("SELECT PAZON, PNEV1, ORSZAG, NYELV, AMENTES, ALLAPOT, PENZNEM, JELLEG,"
                           " FIZMOD, HATIDO, EUADOSZAM, PENZFORGAFA, FELH, FELDAT=CURDATE(),"
                           " MODDAT=CURDATE() FROM PARTNER WHERE PAZON='00012400'"),
              QStringList{"00012400|Kovács és Társa Kft|HU|HU|N|E|HUF|V|02|30|HU12345678|I|"
                          "KOVACS|1|1"});
}

TEST_F(PartnerForm, NewRowChecksTheCodeAndTheName)
{
    partner("00000100", "Első Kft");
    auto form = Open();
    QTest::keyClick(form->Grid, Qt::Key_Insert);
    EXPECT_EQ(form->EditPazon->text(), "000002-00");
    form->EditPazon->setText("000001-00");
    Type(form->EditPnev1, "Második");
    Type(form->EditAdoszam, "11111111-1-11");
    dialogs.ok("Már van ilyen kódszámú Partner!");
    QTest::keyClick(form->EditAdoszam, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::New);
    EXPECT_EQ(QApplication::focusWidget(), form->EditPazon);
    form->EditPazon->setText("000001-01");
    Type(form->EditPnev1, " Második");
    dialogs.ok("Partner név 1. sora nem lehet üres!");
    QTest::keyClick(form->EditPnev1, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::New);
    EXPECT_EQ(QApplication::focusWidget(), form->EditPnev1);
    // Not configured: the tax number is taken without a question.
    Type(form->EditPnev1, "Második");
    QTest::keyClick(form->EditPnev1, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(company.rows("SELECT PAZON FROM PARTNER ORDER BY PAZON"),
              (QStringList{"00000100", "00000101"}));
}

TEST_F(PartnerForm, AProposedCodeTakenMeanwhileIsTakenAnewOnSave)
{
    partner("00000100", "Első Kft");
    auto form = Open();
    QTest::keyClick(form->Grid, Qt::Key_Insert);
    EXPECT_EQ(form->EditPazon->text(), "000002-00");
    // Another workstation saves its new partner first.
    partner("00000200", "Másik gép Kft");
    Type(form->EditPnev1, "Harmadik Kft");
    Type(form->EditAdoszam, "11111111-1-11");
    QTest::keyClick(form->EditAdoszam, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(
        company.rows("SELECT PAZON, PNEV1 FROM PARTNER ORDER BY PAZON"),
        (QStringList{"00000100|Első Kft", "00000200|Másik gép Kft", "00000300|Harmadik Kft"}));
    EXPECT_EQ(form->CurrentKey(), "00000300");
    EXPECT_EQ(form->EditPazon->text(), "000003-00");
}

TEST_F(PartnerForm, TaxNumberIsCheckedWithTheOnlineInvoiceService)
{
    wztest::NavPeer peer;
    NavAtPeer(peer);
    peer.setTaxpayerAnswer("22222222", wztest::NavPeer::taxpayerAnswer(true, "Valódi Kft."));
    partner("00000100", "Első Kft");
    auto form = Open();
    QTest::keyClick(form->Grid, Qt::Key_F4);
    ASSERT_EQ(form->Mode(), Mode::Modify);
    EXPECT_EQ(QApplication::focusWidget(), form->EditPnev1);
    EXPECT_TRUE(form->EditPazon->isReadOnly());
    Type(form->EditAdoszam, " 99999999-2-41");
    dialogs.no("A megadott adószám nem érvényes belföldi adószám!");
    QTest::keyClick(form->EditAdoszam, Qt::Key_F9);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form->Mode(), Mode::Modify); // "Nem": the edit stays open, nothing stored
    EXPECT_EQ(company.rows("SELECT ADOSZAM_1 FROM PARTNER"), QStringList{"12345678-2-41"});
    ASSERT_EQ(peer.requestCount("queryTaxpayer"), 1);
    EXPECT_TRUE(peer.requests("queryTaxpayer")[0].contains("<taxNumber>99999999</taxNumber>"));

    Type(form->EditAdoszam, "22222222-2-42");
    QTest::keyClick(form->EditAdoszam, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(company.rows("SELECT ADOSZAM_1 FROM PARTNER"), QStringList{"22222222-2-42"});

    // A service that cannot answer is told, and the user decides.
    peer.setRawAnswer(500, "hiba");
    QTest::keyClick(form->Grid, Qt::Key_F4);
    Type(form->EditAdoszam, "33333333-2-42");
    dialogs.no("Hiba történt az adószám lekérdezése közben!");
    QTest::keyClick(form->EditAdoszam, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::Modify);
    EXPECT_TRUE(peer.problems().isEmpty()) << peer.problems().join('\n').toStdString();
}

TEST_F(PartnerForm, VariantCopiesThePartnerUnderTheNextVariantNumber)
{
    partner("00012300", "Fő Kft",
            "PNEV2, VAROS, CIM, ALLAPOT, PENZNEM, HATIDO="
            "'Második sor', 'Győr', 'Fő u. 1', 'T', 'EUR', 15");
    partner("00012301", "Fő Kft/01");
    partner("00012400", "Más Kft");
    auto form = Open();
    ASSERT_EQ(form->CurrentKey(), "00012300");
    EXPECT_TRUE(form->LabelTiltott->isVisibleTo(form.get()));
    EXPECT_TRUE(form->CheckTiltott->isChecked());
    QTest::mouseClick(form->BtnValtozat, Qt::LeftButton);
    ASSERT_EQ(form->Mode(), Mode::New);
    EXPECT_EQ(form->EditPazon->text(), "000123-02");
    EXPECT_EQ(form->EditPnev1->text(), "Fő Kft/02");
    EXPECT_FALSE(form->CheckTiltott->isChecked());
    QTest::keyClick(form->EditPnev1, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(company.rows("SELECT PNEV1, PNEV2, VAROS, CIM, ALLAPOT, PENZNEM, HATIDO, ADOSZAM_1, "
                           "FELH FROM PARTNER WHERE PAZON='00012302'"),
              QStringList{"Fő Kft/02|Második sor|Győr|Fő u. 1|E|EUR|15|12345678-2-41|KOVACS"});
    EXPECT_EQ(form->CurrentKey(), "00012302");
}

TEST_F(PartnerForm, ChangesAreLoggedBeforeAndAfter)
{
    partner("00000100", "Első Kft");
    QStringList log;
    partnerHooks().writeLog = [&](TUniSQLDatabase &, const QString &user, const QString &time,
                                  const QString &status, const QString &code) {
        EXPECT_EQ(time.size(), 16);
        log << user + " " + status + " " + code + " " +
                   company.rows("SELECT PNEV1 FROM PARTNER WHERE PAZON='" + code + "'").join("");
    };
    struct Unplug {
        ~Unplug() { partnerHooks().writeLog = nullptr; }
    } unplug;
    auto form = Open();
    QTest::keyClick(form->Grid, Qt::Key_F4);
    Type(form->EditPnev1, "Első Zrt");
    QTest::keyClick(form->EditPnev1, Qt::Key_F9);
    QTest::keyClick(form->Grid, Qt::Key_F4);
    QTest::keyClick(form->EditPnev1, Qt::Key_Escape); // a cancel leaves its ORIG row
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(log,
              (QStringList{"KOVACSNE ORIG 00000100 Első Kft", "KOVACSNE UPDATED 00000100 Első Zrt",
                           "KOVACSNE ORIG 00000100 Első Zrt"}));
}

// The log writer plugged in at program entry, on the form's own flow: a new
// partner's first save is "INS", a later change "ORIG" then "UPDATED";
// with logging off (no login) nothing is written.
TEST_F(PartnerForm, InstalledLogFollowsNewPartnerAndChange)
{
    InstallMasterDataServices();
    struct Unplug {
        ~Unplug() { partnerHooks().writeLog = nullptr; }
    } unplug;
    for (const bool logEnabled : {true, false}) {
        SCOPED_TRACE(logEnabled);
        company.exec("DROP TABLE IF EXISTS PARTLOG");
        company.exec("DELETE FROM PARTNER");
        ProgramSettings().LogEnabled = logEnabled;
        auto form = Open();
        QTest::keyClick(form->Grid, Qt::Key_Insert);
        Type(form->EditPnev1, "Napló Kft");
        Type(form->EditAdoszam, "12345678-2-41");
        QTest::keyClick(form->EditPnev1, Qt::Key_F9);
        ASSERT_EQ(form->Mode(), Mode::None);
        QTest::keyClick(form->Grid, Qt::Key_F4);
        Type(form->EditPnev1, "Napló Zrt");
        QTest::keyClick(form->EditPnev1, Qt::Key_F9);
        ASSERT_EQ(form->Mode(), Mode::None);
        if (logEnabled)
            EXPECT_EQ(
                company.rows("SELECT `USER`, STATUS, PAZON, PNEV1, LENGTH(`TIME`) FROM PARTLOG"),
                (QStringList{"KOVACSNE|INS|00000100|Napló Kft|16",
                             "KOVACSNE|ORIG|00000100|Napló Kft|16",
                             "KOVACSNE|UPDATED|00000100|Napló Zrt|16"}));
        else
            EXPECT_EQ(company.value("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                    "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='PARTLOG'"),
                      "0");
    }
}

TEST_F(PartnerForm, PartnerOfPostingLinesIsNotDeleted)
{
    partner("00000100", "Könyvelt Kft");
    partner("00000200", "Új Kft");
    company.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, PAZON) VALUES "
                 "(2024, 'BE', '1', 1, '00000100')");
    auto form = Open();
    dialogs.ok("A partner nem törölhető, mert könyvelési tételek hivatkoznak rá!");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.pending(), 0);
    QTest::keyClick(form->Grid, Qt::Key_Down);
    ASSERT_EQ(form->CurrentKey(), "00000200");
    dialogs.yes("Törölni akarja ezt az adatot?");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_EQ(company.rows("SELECT PAZON FROM PARTNER"), QStringList{"00000100"});
    EXPECT_EQ(form->CurrentKey(), "00000100");
}

TEST_F(PartnerForm, SearchLoopAndChooser)
{
    partner("00000100", "Alfa Kft",
            "PNEV2, IRSZ, VAROS, CIM, PENZNEM="
            "'Iroda', '1011', 'Budapest', 'Fő u. 1', 'EUR'");
    partner("00000200", "Alma Bt");
    partner("00000300", "Béta Zrt");
    // Maintenance: F7 searches again, Esc of the search ends it.
    QStringList captions;
    dialogs.form("FormPartker", [](QDialog &d) {
        auto &s = dynamic_cast<TFormPartker &>(d);
        s.EditNev->setText("al");
        return int(QDialog::Accepted);
    });
    dialogs.form("FormPartnerek", [&](QDialog &d) {
        auto &f = dynamic_cast<TFormPartnerek &>(d);
        captions << f.windowTitle();
        EXPECT_EQ(f.Model->rowCount(), 2);
        QTest::keyClick(f.Grid, Qt::Key_F7);
        return f.result();
    });
    dialogs.form("FormPartker", QDialog::Rejected);
    ShowPartners(company.db, master.db);
    EXPECT_EQ(captions, QStringList{"Partnerek  Név : al"});

    // Chooser: the name prefix is offered, the dash of the code removed.
    dialogs.form("FormPartker", [](QDialog &d) {
        auto &s = dynamic_cast<TFormPartker &>(d);
        EXPECT_EQ(s.EditNev->text(), "A");
        s.EditKod->setText("1");
        return int(QDialog::Accepted);
    });
    dialogs.form("FormPartnerek", [&](QDialog &d) {
        auto &f = dynamic_cast<TFormPartnerek &>(d);
        EXPECT_EQ(f.windowTitle(), "Partner választás  Név ~ A és  Kódszám ~ 00000100");
        EXPECT_FALSE(f.BtnLista->isVisibleTo(&f));
        EXPECT_TRUE(f.BtnValaszt->isVisibleTo(&f));
        EXPECT_EQ(f.Model->rowCount(), 1);
        f.show();
        QTest::keyClick(f.Grid, Qt::Key_Return);
        return f.result();
    });
    EXPECT_EQ(ChoosePartner(company.db, master.db, "A"), "00000100");
    const ChosenPartner &c = LastChosenPartner();
    EXPECT_EQ(QStringList({c.code, c.name1, c.name2, c.postcode, c.town, c.address, c.currency}),
              (QStringList{"00000100", "Alfa Kft", "Iroda", "1011", "Budapest", "Fő u. 1", "EUR"}));

    // Leaving without a choice gives nothing and keeps the last choice.
    dialogs.form("FormPartker", QDialog::Accepted);
    dialogs.form("FormPartnerek", QDialog::Rejected);
    EXPECT_EQ(ChoosePartner(company.db, master.db, ""), "");
    EXPECT_EQ(LastChosenPartner().code, "00000100");
}

TEST_F(PartnerForm, PostcodeFillsAnEmptyTownOnly)
{
    put("csv/telepules.csv", "\"8900\";\"Zalaegerszeg\";\r\n");
    partner("00000100", "Első Kft");
    auto form = Open();
    QTest::keyClick(form->Grid, Qt::Key_F4);
    form->EditVaros->clear();
    Type(form->EditIrsz, "8900");
    form->EditCim->setFocus();
    EXPECT_EQ(form->EditVaros->text(), "Zalaegerszeg");
    form->EditVaros->setText("Andráshida");
    form->EditIrsz->setFocus();
    form->EditCim->setFocus();
    EXPECT_EQ(form->EditVaros->text(), "Andráshida");
}

TEST_F(PartnerForm, PanelFollowsTheListAndTheEdition)
{
    partner("00000100", "Első Kft",
            "JELLEG, FIZMOD, ORSZAG, PENZFORGAFA, ADOTIPUS="
            "'S', '01', 'AT', 'I', 'Kisadózó'");
    partner("00000200", "Második Kft");
    auto form = Open();
    EXPECT_EQ(form->ComboJelleg->currentText(), "S   Szállító");
    EXPECT_EQ(form->ComboFizmod->currentText(), "01 Készpénz");
    EXPECT_EQ(form->ComboOrszag->currentText(), "AT  Ausztria  EU");
    EXPECT_EQ(form->ComboAdotipus->currentText(), "Kisadózó");
    EXPECT_TRUE(form->CheckPenzforg->isChecked());
    EXPECT_TRUE(form->PanelPenzforg->isVisibleTo(form.get()));
    EXPECT_FALSE(form->EditPanel->isEnabled());
    QTest::keyClick(form->Grid, Qt::Key_Down);
    EXPECT_EQ(form->EditPnev1->text(), "Második Kft");
    EXPECT_EQ(form->ComboJelleg->currentText(), "");   // the empty line
    EXPECT_EQ(form->ComboAdotipus->currentIndex(), 5); // made empty by the repair
    EXPECT_FALSE(form->CheckPenzforg->isChecked());

    ProgramSettings().ProgramVersion = "9.50";
    auto older = Open();
    EXPECT_FALSE(older->PanelPenzforg->isVisibleTo(older.get()));
}

TEST_F(PartnerForm, CustomerFirmShowsTheContractsManagerAndSavesIt)
{
    put("velmorapkieg.exe", "");
    EnsureOperatorsTable(company.db);
    company.exec("INSERT INTO DOLGOZO (DOLGOZO, MEGN, JOGOK3, JOGOK4) VALUES "
                 "('KISS', 'Kiss Anna', 'I', 'N'), ('NAGY', 'Nagy Béla', 'N', 'I'),"
                 "('TOTH', 'Tóth Ede', 'N', 'N')");
    company.exec("CREATE TABLE PKIEG (PAZON char(8), EVTOL integer, EVIG integer, "
                 "MANAGER char(8))");
    company.exec("INSERT INTO PKIEG VALUES ('00000100', 2020, 2022, 'KISS'), "
                 "('00000100', 2023, 2025, 'NAGY')");
    partner("00000100", "Szerződött Kft");
    partner("00000200", "Nincs Kft");
    QStringList supplements;
    partnerHooks().supplementForm = [&](TUniSQLDatabase &db, QWidget *owner,
                                        const QString &code, const QString &condition) {
        EXPECT_EQ(&db, &company.db);
        EXPECT_NE(owner, nullptr);
        supplements << code + " " + condition;
    };
    struct Unplug {
        ~Unplug() { partnerHooks().supplementForm = nullptr; }
    } unplug;
    auto form = Open();
    ASSERT_TRUE(form->CustomerFirm());
    EXPECT_TRUE(form->BtnEgyeb->isVisibleTo(form.get()));
    EXPECT_TRUE(form->EditManager->isVisibleTo(form.get()));
    EXPECT_TRUE(form->LabelSales->isVisibleTo(form.get()));
    EXPECT_EQ(form->EditManager->text(), "NAGY"); // the contract with the largest EVIG
    EXPECT_EQ(form->LabelManager->text(), "Nagy Béla");
    EXPECT_EQ(form->EditManager->Codes(), (QStringList{"KISS", "NAGY"}));
    QTest::mouseClick(form->BtnEgyeb, Qt::LeftButton);
    EXPECT_EQ(supplements, QStringList{"00000100 P.PAZON='00000100'"});

    // The manager is stored with the partner.
    QTest::keyClick(form->Grid, Qt::Key_F4);
    form->EditManager->setFocus();
    form->EditManager->selectAll();
    QTest::keyClicks(form->EditManager, "KISS");
    EXPECT_EQ(form->LabelManager->text(), "Kiss Anna");
    QTest::keyClick(form->EditManager, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(company.rows("SELECT EVIG, MANAGER FROM PKIEG ORDER BY EVIG"),
              (QStringList{"2022|KISS", "2025|KISS"}));

    QTest::keyClick(form->Grid, Qt::Key_Down);
    EXPECT_FALSE(form->EditManager->isVisibleTo(form.get()));
    EXPECT_FALSE(form->LabelSales->isVisibleTo(form.get()));
    EXPECT_EQ(form->LabelManager->text(), "Nincs szerződés rögzítve!");

    // F5 finds the first free main code, F6 the next hundred.
    QTest::keyClick(form->Grid, Qt::Key_Insert);
    ASSERT_TRUE(form->PanelKod->isVisibleTo(form.get()));
    QTest::keyClick(form->EditPazon, Qt::Key_F5);
    EXPECT_EQ(form->EditPazon->text(), "000003-00");
    QTest::keyClick(form->EditPazon, Qt::Key_F6);
    EXPECT_EQ(form->EditPazon->text(), "000003-00");
    QTest::keyClick(form->EditPazon, Qt::Key_Escape);
    EXPECT_FALSE(form->PanelKod->isVisibleTo(form.get()));
}

} // namespace
