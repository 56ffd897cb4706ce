// The main window's menu bar and toolbar with the action of every item.
// Items whose forms are not part of the program yet are shown disabled.
#include "mainwindow/mainform.h"

#include "core/attachments/attachmentforms.h"
#include "core/attachments/voucherattachments.h"
#include "core/db/formdb.h"
#include "core/db/serversettingsdialog.h"
#include "core/forms/dialogs.h"
#include "core/forms/formlicensz.h"
#include "core/forms/formsetup.h"
#include "core/forms/formsetup1.h"
#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/tablelocks.h"
#include "core/text/fileutils.h"
#include "customerfirm/formvelmoradorva.h"
#include "customerfirm/formvelmorapuegy.h"
#include "imports/formnavimport.h"
#include "imports/formsapimport.h"
#include "imports/frmszamlazz.h"
#include "listings/accountcard/formkartonrep.h"
#include "listings/analyticsexport/formvszexport.h"
#include "listings/cash/formkpforglista.h"
#include "listings/cash/formpnapi.h"
#include "listings/cash/formprovancs.h"
#include "listings/checks/formhszurmenu.h"
#include "listings/invoicelists/formfizetett.h"
#include "listings/invoicelists/forminvoicelists.h"
#include "listings/invoicelists/formnyitott.h"
#include "listings/journallists/formnaplolis.h"
#include "listings/ledger/formhalmoz.h"
#include "listings/search/formbizker.h"
#include "listings/smalltaxpayers/formkisforg.h"
#include "listings/trialbalance/formkivonat.h"
#include "listings/trialbalance/formkivonatdev.h"
#include "listings/worknumbers/formmszeredmenyrep.h"
#include "mainwindow/admin/formalapert.h"
#include "mainwindow/admin/formatkontiroz.h"
#include "mainwindow/admin/formdevvalto.h"
#include "mainwindow/admin/formecssetup.h"
#include "mainwindow/admin/formfilekezelo.h"
#include "mainwindow/admin/formkoltseghelyek.h"
#include "mainwindow/admin/formsql.h"
#include "mainwindow/admin/frmpartnercsere.h"
#include "mainwindow/backup/formbackup.h"
#include "mainwindow/backup/formrestore.h"
#include "mainwindow/backup/formujrasz.h"
#include "mainwindow/backup2.h"
#include "mainwindow/codelists.h"
#include "mainwindow/frmplugineditor.h"
#include "mainwindow/optionprogram.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/companies/formcegadat.h"
#include "masterdata/companies/formcimletksetup.h"
#include "masterdata/companies/roundingaccounts.h"
#include "masterdata/events/formgazdes.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/operators/formdolgozo.h"
#include "masterdata/operators/operatorhandover.h"
#include "masterdata/operators/programlogin.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/rates/formarfoly.h"
#include "masterdata/users/formuserek.h"
#include "masterdata/worknumbers/formmszok.h"
#include "vouchers/closing/formhonyitza.h"
#include "vouchers/creditnote/formjovair.h"
#include "vouchers/entry/formzunobe1.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace wz {

namespace {

// The maker's name and web address in the messages of optional modules.
QString MakerWebAddress()
{
    const TBigIniFile ini(ProgramWideSettingsPath());
    return ini.ReadString(QStringLiteral("INI"), QStringLiteral("GYARTOWEB"), QString());
}

QString MakerName()
{
    const TBigIniFile ini(ProgramWideSettingsPath());
    return ini.ReadString(QStringLiteral("INI"), QStringLiteral("GYARTO"), QString());
}

} // namespace

void TMainForm::OptionA(QMenu *menu, const QString &caption, const QString &name,
                        const QString &keyword)
{
    AddItem(menu, caption, name, [keyword] { RunOptionProgram(OptionProgram::A, keyword); });
}

void TMainForm::OptionB(QMenu *menu, const QString &caption, const QString &name,
                        const QString &keyword)
{
    AddItem(menu, caption, name, [keyword] { RunOptionProgram(OptionProgram::B, keyword); });
}

void TMainForm::RunIfExists(const QString &program, const QString &text, const QString &detail)
{
    if (FeatureFileExists(program, ProgramSettings().ProgramDir))
        RunAndWait(program);
    else
        ShowError(text, detail);
}

namespace {

// What a backup or restore of the connection's database starts from: the
// server's table caches written out and no lock left of this session.
void PrepareForArchive(TUniSQLDatabase &db)
{
    if (db.Connected()) {
        SqlExec(db, QStringLiteral("flush tables"));
        ReleaseTableLocks(db);
    } else
        db.Connect();
}

QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString Now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
}

} // namespace

void TMainForm::CompanyBackupClick()
{
    const TProgramSettings &s = ProgramSettings();
    TUniSQLDatabase &db = CompanyConnection();
    PrepareForArchive(db);
    ShowBackupForm(db, MasterConnection(),
                   s.CompanyAlias + QLatin1Char('-') + Today() + QStringLiteral(".zip"),
                   {s.CompanyAlias + QStringLiteral(" cég adatbázis"), s.CompanyName, Now()}, this);
    QDir::setCurrent(s.ProgramDir);
}

void TMainForm::MasterBackupClick()
{
    TUniSQLDatabase &db = MasterConnection();
    PrepareForArchive(db);
    ShowBackupForm(db, db, QStringLiteral("WZUNO") + Today() + QStringLiteral(".zip"),
                   {QStringLiteral("WZUNO törzs adatbázis"), Now()}, this);
    QDir::setCurrent(ProgramSettings().ProgramDir);
}

void TMainForm::CompanyRestoreClick()
{
    if (!RequireAdministratorRight())
        return;
    const TProgramSettings &s = ProgramSettings();
    TUniSQLDatabase &db = CompanyConnection();
    PrepareForArchive(db);
    const int result = ShowRestoreForm(
        db, MasterConnection(), s.CompanyAlias,
        {s.CompanyAlias + QStringLiteral("cég adatbázis"), s.CompanyName, Now()}, this);
    QDir::setCurrent(s.ProgramDir);
    // Only a finished restore is reorganised.
    if (result == QDialog::Accepted)
        ShowReorganisation(db, MasterConnection(), this);
}

void TMainForm::MasterRestoreClick()
{
    if (!RequireAdministratorRight())
        return;
    TUniSQLDatabase &db = MasterConnection();
    PrepareForArchive(db);
    ShowRestoreForm(db, db, QStringLiteral("WZUNO"),
                    {QStringLiteral("WZUNO törzs adatbázis"), Now()}, this);
    QDir::setCurrent(ProgramSettings().ProgramDir);
}

void TMainForm::SqlSettingsClick()
{
    TFormMySQLsetup setup(this);
    ExecModal(setup);
    // The program starts again with the new server settings, without the
    // command line it was given: a command file has been acted on already.
    RestartProgram({});
    close();
}

void TMainForm::ReinitialiseDatabaseClick()
{
    if (!RequireAdministratorRight())
        return;
    TFormDB *db = FormDB();
    if (!db)
        return;
    db->DB1.Disconnect();
    db->ResetToDemoData();
    db->DB0.Disconnect();
    close();
}

void TMainForm::Keresse1Click()
{
    ShowVoucherSearch(CompanyConnection(), this);
    SetItemEnabled(QStringLiteral("MnMasol"),
                   !RememberedVoucher().voucherNumber.trimmed().isEmpty());
}

void TMainForm::Bevitele1Click()
{
    RunVoucherEntryLoop(CompanyConnection(), this, LastJournalCode);
}

void TMainForm::BuildMenu()
{
    const QString rounding = QStringLiteral("A cimletkerekitő kiegészitő modul nincs telepitve");

    // &Bizonylat
    QMenu *m = AddMenu(nullptr, QStringLiteral("&Bizonylat"), QStringLiteral("MnBizonylat"));
    AddItem(m, QStringLiteral("&Bevitele"), QStringLiteral("Bevitele1"), [this] {
        Bevitele1Click();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    AddItem(m, QStringLiteral("&Keresése"), QStringLiteral("Keresse1"),
            [this] { Keresse1Click(); });
    AddItem(m, QStringLiteral("&Pénztár"), QStringLiteral("Pnztr1"),
            [this] { RunCashVoucherLoop(CompanyConnection(), this); });
    AddItem(m, QStringLiteral("Másolása"), QStringLiteral("MnMasol"),
            [this] { CopyRememberedVoucher(CompanyConnection(), this); });
    AddItem(m, QStringLiteral("Jóváírása"), QStringLiteral("Jvrsa1"), [this] {
        TFormJovair credit(CompanyConnection(), this);
        ExecModal(credit);
    });
    AddItem(m, QStringLiteral("&Kilépés"), QStringLiteral("Kilps1"), [this] { close(); });

    // &Feldolgozás
    m = AddMenu(nullptr, QStringLiteral("&Feldolgozás"), QStringLiteral("MnFeldolgozas"));
    AddItem(m, QStringLiteral("&Gyűjtők halmozása"), QStringLiteral("Gyjtkhalmozsa1"), [this] {
        ShowLedgerAccumulation(CompanyConnection(), QDate::currentDate().year(), this);
    });
    AddItem(m, QStringLiteral("&Főkönyvi kivonat"), QStringLiteral("Fkvnyvikivonat1"),
            [this] { ShowTrialBalance(CompanyConnection(), this); });
    QMenu *lists = AddMenu(m, QStringLiteral("&Analitikák, listák"), QStringLiteral("Analitikk1"));
    OptionA(m, QStringLiteral("&Mérleg eredmény"), QStringLiteral("Mrlegeredmny1"),
            QStringLiteral("MERLEG"));
    AddItem(m, QStringLiteral("&Hibavizsgálatok"), QStringLiteral("Hibavizsglatok1"), [this] {
        TFormHszurmenu checks(CompanyConnection(), this);
        ExecModal(checks);
    });
    OptionA(m, QStringLiteral("&ÁFA kimutatás 2004-2012"), QStringLiteral("FAkimutats1"),
            QStringLiteral("AFAKIM"));
    AddItem(m, QStringLiteral("ÁFA kimutatás 2013-2024"), QStringLiteral("FA20131"),
            [this] { FA20131Click(); });
    OptionA(m, QStringLiteral("A&lap pénztárjelentő"), QStringLiteral("Alappnztrjelent1"),
            QStringLiteral("PNZJELA"));
    OptionA(m, QStringLiteral("&Pénztárjelentő"), QStringLiteral("Pnztrjelent1"),
            QStringLiteral("PNZJEL"));
    AddItem(m, QStringLiteral("P&énztár napi záróegyenleg"), QStringLiteral("Pnztrnapi1"),
            [this] { ShowDailyCashBalances(CompanyConnection(), this); });
    AddItem(m, QStringLiteral("Készpénz forgalom"), QStringLiteral("Kszpnzforgalom1"),
            [this] { ShowCashTurnover(CompanyConnection(), this); });
    QMenu *other = AddMenu(m, QStringLiteral("&Egyéb feldolgozások"), QStringLiteral("Egyb1"));
    AddItem(m, QStringLiteral("Egyszeres átvezető könyvelés"),
            QStringLiteral("Egyszeresatvezetkonyveles1"), [this] {
                RunIfExists(QStringLiteral("wtollar.exe"),
                            QStringLiteral("A pénzforgalmi szemlélet kezelő modul"),
                            QStringLiteral("Nincs az Ön gépére telepitve."));
            });

    // &Analitikák, listák
    AddItem(lists, QStringLiteral("Könyvelési karton"), QStringLiteral("Knyvelsikarton1"),
            [this] { ShowAccountCard(CompanyConnection(), this); });
    AddItem(lists, QStringLiteral("Naplólista"), QStringLiteral("Napllista1"),
            [this] { ShowJournalPostingList(CompanyConnection(), this); });
    OptionA(lists, QStringLiteral("Vevő / Szállító analitika - HUF"),
            QStringLiteral("VevSzlltanalitika1"), QStringLiteral("VSZANAL"));
    OptionB(lists, QStringLiteral("Vevő/Szállító analitika - Deviza"),
            QStringLiteral("VevSzlltanalitikaDeviza1"), QStringLiteral("VSZANALDEV"));
    OptionA(lists, QStringLiteral("Munkaszámos analitika I."), QStringLiteral("Munkaszmos1"),
            QStringLiteral("MSZRKONT"));
    OptionA(lists, QStringLiteral("Banklista"), QStringLiteral("Banklista1"),
            QStringLiteral("BANKLISTA"));
    OptionA(lists, QStringLiteral("Munkaszám/Kontírszámos lista (XLS export)"),
            QStringLiteral("MunkaszmKontrszmos1"), QStringLiteral("MSZKONT"));
    AddItem(lists, QStringLiteral("Bizonylatlista"), QStringLiteral("Bizonylatlista1"),
            [this] { ShowVoucherList(CompanyConnection(), this); });
    AddItem(lists, QStringLiteral("Bizonylatlista naplónként"),
            QStringLiteral("Bizonylatlistanaplnknt1"),
            [this] { ShowJournalVoucherList(CompanyConnection(), this); });
    AddItem(lists, QStringLiteral("Számlalista"), QStringLiteral("Szmlalista1"),
            [this] { ShowInvoiceList(CompanyConnection(), this); });
    OptionA(lists, QStringLiteral("Mg. komp. kimutatás"), QStringLiteral("Mgkompkimutats1"),
            QStringLiteral("MGREP"));
    OptionB(lists, QStringLiteral("Kiv. összetétel analízis"), QStringLiteral("Kivsszettel1"),
            QStringLiteral("KIVANAL"));
    OptionA(lists, QStringLiteral("Gyors ÁFA áttekintés"), QStringLiteral("GyorsFA1"),
            QStringLiteral("GYORSAFA"));
    SetItemVisible(QStringLiteral("GyorsFA1"), false);
    AddItem(lists, QStringLiteral("Napló forgalom összesítő"), QStringLiteral("Naplforgalom1"),
            [this] { ShowJournalTurnover(CompanyConnection(), this); });
    AddItem(lists, QStringLiteral("Kintlévőség lista"), QStringLiteral("Kintlvsglista1"),
            [this] { ShowOpenItemList(CompanyConnection(), this); });
    AddItem(lists, QStringLiteral("Fizetési Fegyelem"), QStringLiteral("FizetsiFegyelem1"),
            [this] { ShowPaidInvoiceList(CompanyConnection(), this); });
    AddItem(lists, QStringLiteral("Kifizetések kisadozó partnerek felé"),
            QStringLiteral("Kifizetsekkisadoz1"),
            [this] { ShowSmallTaxpayerPayments(CompanyConnection(), this); });
    AddItem(lists, QStringLiteral("MszEredmény"), QStringLiteral("MszEredmny1"),
            [this] { ShowWorkNumberResult(CompanyConnection(), this); });
    QMenu *attachments = AddMenu(lists, QStringLiteral("Melléklet"), QStringLiteral("Mellklet1"));
    AddItem(attachments, QStringLiteral("Melléklet lista (EXCEL export)"),
            QStringLiteral("MellkletlistaEXCEL1"),
            [this] { ShowAttachmentPeriodList(CompanyConnection(), this); });
    AddItem(attachments, QStringLiteral("Hibaszűrés"), QStringLiteral("Hibaszrs1"),
            [this] { ShowAttachmentCheck(CompanyConnection(), this); });
    AddItem(attachments, QStringLiteral("Havi adatfeladás (CSV)"),
            QStringLiteral("HaviadatfeladsCSV1"), [this] {
                ExportAttachmentList(CompanyConnection(), ProgramSettings().CompanyAlias, this);
            });
    OptionA(lists, QStringLiteral("Összesített MSZ kimutatás"), QStringLiteral("sszestettMSZ1"),
            QStringLiteral("MSZOKONT"));
    AddItem(lists, QStringLiteral("Devizás főkönyvi kivonat "),
            QStringLiteral("Devizsfknyvikivonat1"),
            [this] { ShowCurrencyTrialBalance(CompanyConnection(), this); });
    SetItemVisible(QStringLiteral("Devizsfknyvikivonat1"), false);

    // &Egyéb feldolgozások
    OptionB(other, QStringLiteral("&Bolti átlag ÁFA"), QStringLiteral("BoltiatlagFA1"),
            QStringLiteral("BOLTIATLAFA"));
    SetItemVisible(QStringLiteral("BoltiatlagFA1"), false);
    OptionB(other, QStringLiteral("&ÁFA megosztás"), QStringLiteral("FAmegoszts1"),
            QStringLiteral("AFAMEGOSZT"));
    OptionA(other, QStringLiteral("Á&tvezetések"), QStringLiteral("tvezetsek1"),
            QStringLiteral("ATVEZET"));
    OptionB(other, QStringLiteral("Á&rfolyamkülönbözet"), QStringLiteral("rfolyamklnbzet1"),
            QStringLiteral("ARFOLYKUL"));
    AddItem(other, QStringLiteral("Címlet kerekítés"), QStringLiteral("Cmletkerekts1"),
            [this, rounding] {
                RunIfExists(QStringLiteral("Kerbilo.exe"), rounding,
                            QStringLiteral("vegye fel a kapcsolatot a fejlesztővel! ") +
                                MakerWebAddress());
            });
    AddItem(other, QStringLiteral("A&dat import (CSV)"), QStringLiteral("AdatimportCSV1"), [this] {
        RunOptionProgram(OptionProgram::A, QStringLiteral("ADATIMPCSV"));
        RefreshCompanyTaxNumber();
    });
    OptionA(other, QStringLiteral("Adat import (XML)"), QStringLiteral("AdatimportXML1"),
            QStringLiteral("ADATIMPXML"));
    OptionA(other, QStringLiteral("Ada&t export (CSV)"), QStringLiteral("AdatexportCSV1"),
            QStringLiteral("ADATEXPCSV"));
    OptionA(other, QStringLiteral("Adat export (XML)"), QStringLiteral("AdatexportXML1"),
            QStringLiteral("ADATEXPXML"));
    AddItem(other, QStringLiteral("SAPII adat import"), QStringLiteral("SAPIIadatimport1"), [this] {
        TFormSAPimport form(CompanyConnection(), this);
        ExecModal(form);
    });
    AddItem(other, QStringLiteral("V/sz aanal export CSV -be"), QStringLiteral("Vszaanalexport1"),
            [this] { ShowAnalyticsExport(CompanyConnection(), this); });
    AddItem(other, QStringLiteral("VELMORA DORVA adatexport"),
            QStringLiteral("VELMORADORVAadatexport1"), [this] {
                TformVelmoraDorva form(CompanyConnection(), this);
                ExecModal(form);
            });
    AddItem(other, QStringLiteral("Online számlázó adatimport"), QStringLiteral("Szamlazzimport1"),
            [this] {
                TfrmSzamlazz form(CompanyConnection(), &MasterConnection(), this);
                ExecModal(form);
            });
    SetItemVisible(QStringLiteral("Szamlazzimport1"), false);
    AddItem(other, QStringLiteral("NAV Online Számla adatimport"),
            QStringLiteral("NAVOnlineSzmla1"),
            [this] { ShowNavImport(CompanyConnection(), this); });

    // &Intézkedés
    m = AddMenu(nullptr, QStringLiteral("&Intézkedés"), QStringLiteral("MnIntezkedes"));
    OptionB(m, QStringLiteral("&Felszólító levél"), QStringLiteral("Felszltlevl1"),
            QStringLiteral("FELSZOLIT"));
    OptionB(m, QStringLiteral("&Egyenlegközlő levél"), QStringLiteral("Egyenlegkzllevl1"),
            QStringLiteral("EGYENLKOZLO"));
    // No existence test: a missing program starts nothing.
    AddItem(m, QStringLiteral("&Késedelmi kamat "), QStringLiteral("Ksedelmikamat1"),
            [] { RunAndWaitAsOperator(QStringLiteral("tardex.exe")); });
    AddItem(m, QStringLiteral("VELMORA pü.egyeztető levél"), QStringLiteral("VELMORApegyeztetlevl1"),
            [this] {
                TFormVelmoraPuEgyLevel1 form(CompanyConnection(), this);
                ExecModal(form);
            });

    // B&eállitások
    m = AddMenu(nullptr, QStringLiteral("B&eállitások"), QStringLiteral("MnBeallitasok"));
    AddItem(m, QStringLiteral("&Cégek"), QStringLiteral("Cgek1"), [this] {
        Cgek1Click();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    QMenu *general =
        AddMenu(m, QStringLiteral("Általános Beállítások"), QStringLiteral("ltalnosBelltsok1"));
    AddItem(general, QStringLiteral("&Megjelenés, stílus"), QStringLiteral("Megjelensstlus1"),
            [this] {
                TSetup1 setup(this);
                ExecModal(setup);
            });
    AddItem(general, QStringLiteral("&Nyomtató"), QStringLiteral("Nyomtat1"), [] {
        const TProgramSettings &s = ProgramSettings();
        RunAndWait(QLatin1Char('"') + s.ProgramDir +
                   QStringLiteral("PAGORA.EXE\" PRINTERSETUP \"") + s.PrivateDir +
                   QLatin1Char('"'));
    });
    AddItem(general, QStringLiteral("&Felhasználók"), QStringLiteral("Felhasznlk1"),
            [this] { ShowUsers(MasterConnection(), this); });
    SetItemVisible(QStringLiteral("Felhasznlk1"), false);
    AddItem(general, QStringLiteral("&Árfolyamok"), QStringLiteral("rfolyamok1"),
            [] { ShowExchangeRates(MasterConnection(), &CompanyConnection()); });
    AddItem(general, QStringLiteral("&Pénzintézetek"), QStringLiteral("Pnzintzetek1"),
            [this] { EditCodeList(this, CodeList::Banks); });
    AddItem(general, QStringLiteral("Pénznemek"), QStringLiteral("Pnznemek1"),
            [this] { EditCodeList(this, CodeList::Currencies); });
    AddItem(general, QStringLiteral("Országok"), QStringLiteral("Orszgok1"),
            [this] { EditCodeList(this, CodeList::Countries); });
    AddItem(general, QStringLiteral("Nyelvek"), QStringLiteral("Nyelvek1"),
            [this] { EditCodeList(this, CodeList::Languages); });
    AddItem(general, QStringLiteral("Fiz.módok"), QStringLiteral("Fizmdok1"),
            [this] { EditCodeList(this, CodeList::PaymentMethods); });
    AddItem(general, QStringLiteral("SQL beállítások"), QStringLiteral("SQLbelltsok1"),
            [this] { SqlSettingsClick(); });
    AddItem(general, QStringLiteral("Modulok"), QStringLiteral("Modulok1"), [this] {
        {
            TfrmPluginEditor editor;
            ExecModal(editor);
        }
        ReloadPluginMenu();
    });
    AddItem(general, QStringLiteral("Körzetek"), QStringLiteral("Krzetek1"),
            [] { RunAndWait(QStringLiteral("notepad.exe korzet.ini")); });
    AddItem(general, QStringLiteral("Menedzserek"), QStringLiteral("Menedzserek1"),
            [] { RunAndWait(QStringLiteral("notepad.exe manager.ini")); });
    SetItemVisible(QStringLiteral("Krzetek1"), false);
    SetItemVisible(QStringLiteral("Menedzserek1"), false);

    QMenu *company =
        AddMenu(m, QStringLiteral("Cég függő beállítások"), QStringLiteral("Cgfggbelltsok1"));
    AddItem(company, QStringLiteral("C&égadatok"), QStringLiteral("Cgadatok1"), [this] {
        ShowCompanyData();
        RefreshCompanyTaxNumber();
    });
    AddItem(company, QStringLiteral("&Naplók"), QStringLiteral("Naplk1"),
            [] { ShowJournals(CompanyConnection()); });
    AddItem(company, QStringLiteral("&Számlatükör"), QStringLiteral("Szmlatkr1"),
            [] { ShowChartOfAccounts(CompanyConnection()); });
    AddItem(company, QStringLiteral("&Gazdasági események"), QStringLiteral("Gazdasgiesemnyek1"),
            [] { RunEconomicEventsMenu(CompanyConnection()); });
    AddItem(company, QStringLiteral("&Partnerek"), QStringLiteral("Partnerek1"),
            [] { ShowPartners(CompanyConnection(), MasterConnection()); });
    AddItem(company, QStringLiteral("&Munkaszámok"), QStringLiteral("Munkaszmok1"), [] {
        ShowWorkNumbers(CompanyConnection());
        const TBigIniFile ini(CompanySettingsPath());
        ProgramSettings().StrictWorkNumbers =
            ini.ReadBool(QStringLiteral("MSZ"), QStringLiteral("SZIGORU"), true);
    });
    AddItem(company, QStringLiteral("&ÉCS modul"), QStringLiteral("CSmodul1"), [this] {
        TFormECSsetup form(this);
        ExecModal(form);
    });
    AddItem(company, QStringLiteral("Sz&ámlatükör mentés alapértelmezettnek"),
            QStringLiteral("Szmlatkrments1"), [this] {
                TFormTukoralap form(CompanyConnection(), this);
                ExecModal(form);
            });
    AddItem(company, QStringLiteral("Dolgozók"), QStringLiteral("Dolgozk1"),
            [this] { RunOperatorsMenu(CompanyConnection(), this); });
    AddItem(company, QStringLiteral("PostaFile"), QStringLiteral("PostaFile1"),
            [this] { PostaFile1Click(); });
    AddItem(company, QStringLiteral("Címlet kerekítés"), QStringLiteral("Cmletkerekts2"), [this] {
        const TProgramSettings &s = ProgramSettings();
        if (!FeatureFileExists(QStringLiteral("Kerbilo.exe"), s.ProgramDir)) {
            ShowMissingModule(QStringLiteral("Kerbilo.exe"));
            return;
        }
        TFormCimletKSetup form(RoundingAccountsFile(CompanyFolder()), this);
        ExecModal(form);
    });
    AddItem(company, QStringLiteral("Költséghelyek"), QStringLiteral("Kltsghelyek1"),
            [] { ShowCostCentres(CompanyConnection()); });
    SetItemVisible(QStringLiteral("Kltsghelyek1"), false);

    // &Szervíz
    m = AddMenu(nullptr, QStringLiteral("&Szervíz"), QStringLiteral("MnSzerviz"));
    QMenu *tech = AddMenu(m, QStringLiteral("&Technikai funkciók"), QStringLiteral("Technikai1"));
    AddItem(tech, QStringLiteral("Cég mentés"), QStringLiteral("Cgments1"),
            [this] { CompanyBackupClick(); });
    AddItem(tech, QStringLiteral("Cég visszatöltés"), QStringLiteral("Cgvisszatlts1"),
            [this] { CompanyRestoreClick(); });
    AddItem(tech, QStringLiteral("Törzs mentés"), QStringLiteral("Trzsments1"),
            [this] { MasterBackupClick(); });
    AddItem(tech, QStringLiteral("Törzs visszatöltés"), QStringLiteral("Trzsvisszatlts1"),
            [this] { MasterRestoreClick(); });
    AddItem(tech, QStringLiteral("Cég mentés küldése e-mail-ben"), QStringLiteral("Cgmentskldse1"),
            [this] {
                TUniSQLDatabase &db = CompanyConnection();
                PrepareForArchive(db);
                SendCompanyBackupByMail(db, this);
                QDir::setCurrent(ProgramSettings().ProgramDir);
            });
    AddItem(tech, QStringLiteral("&Újraszervezés"), QStringLiteral("jraszervezs1"),
            [this] { ShowReorganisation(CompanyConnection(), MasterConnection(), this); });
    AddItem(tech, QStringLiteral("&DOS parancssor"), QStringLiteral("DOSparancssor1"), [this] {
        if (RequireAdministratorRight())
            RunAndWait(QStringLiteral("Command.com"));
    });
    AddItem(tech, QStringLiteral("Átvétel DOS-os ZUNO -ból"), QStringLiteral("tvtelDOSos1"),
            [this] { tvtelDOSos1Click(); });
    AddItem(tech, QStringLiteral("MySQL restart"), QStringLiteral("MySQLrestart1"),
            [this] { MySQLrestart1Click(); });
    AddItem(tech, QStringLiteral("Fájl kezelő"), QStringLiteral("Fjlkezel1"), [this] {
        if (!RequireAdministratorRight())
            return;
        TFormFileKezelo form(this);
        ExecModal(form);
    });
    AddItem(m, QStringLiteral("&Hó zárás"), QStringLiteral("Hzrs1"),
            [] { RunMonthClosingMenu(CompanyConnection(), QStringLiteral("Hónap zárás")); });
    AddItem(m, QStringLiteral("H&ó nyitás"), QStringLiteral("Hnyits1"),
            [] { RunMonthClosingMenu(CompanyConnection(), QStringLiteral("Hónap nyitás")); });
    OptionA(m, QStringLiteral("&Év zárás"), QStringLiteral("vzrs1"), QStringLiteral("EVZARAS"));
    AddItem(m, QStringLiteral("Év n&yitás"), QStringLiteral("vnyits1"), [] {
        RunOptionProgram(OptionProgram::A, QStringLiteral("EVNYIT"));
        ShowError(QStringLiteral("Kérem, hogy a Beállitások/Cégfüggő beállitások/Cégadatok"),
                  QStringLiteral("Menüpontba ellenörizze/adja meg a cég adatokat!"));
    });
    OptionA(m, QStringLiteral("Év &törlés"), QStringLiteral("vtrls1"), QStringLiteral("EVDEL"));
    OptionA(m, QStringLiteral("Évek szétválasztása"), QStringLiteral("vekszetvalasztasa1"),
            QStringLiteral("EVSZETVAL"));
    SetItemVisible(QStringLiteral("vekszetvalasztasa1"), false);
    AddItem(m, QStringLiteral("Átkontirozás"), QStringLiteral("tkontirozs1"), [this] {
        TFormAtkontiroz form(CompanyConnection(), this);
        ExecModal(form);
    });
    AddItem(m, QStringLiteral("Partnercsere"), QStringLiteral("Partnercsere1"), [this] {
        if (!RequireAdministratorRight())
            return;
        TfrmPartnercsere form(CompanyConnection(), this);
        ExecModal(form);
    });
    OptionA(m, QStringLiteral("Partner változás napló"), QStringLiteral("Partnervltozsnapl1"),
            QStringLiteral("PLOG"));
    AddItem(m, QStringLiteral("Utolsó lista újra nyomtatása"),
            QStringLiteral("Utolslistajranyomtatsa1"), [this] { Utolslistajranyomtatsa1Click(); });
    AddItem(m, QStringLiteral("Adatbázis újra Inicializálás"),
            QStringLiteral("AdatbzisjraInicializls1"), [this] { ReinitialiseDatabaseClick(); });
    AddItem(m, QStringLiteral("Alapértelmezések visszaállítása"), QStringLiteral("Alaprtelmezsek1"),
            [this] {
                if (!RequireAdministratorRight())
                    return;
                TFormAlapert form(CompanyConnection(), this);
                ExecModal(form);
            });

    // E&gyéb
    m = AddMenu(nullptr, QStringLiteral("E&gyéb"), QStringLiteral("MnEgyeb"));
    AddItem(m, QStringLiteral("Dokumentáció"), QStringLiteral("Dokumentci1"),
            [] { OpenWithDefaultApp(ProgramSettings().ProgramDir + QStringLiteral("wzuno.rtf")); });
    AddItem(
        m, QStringLiteral("Listázó rendszer dokumentáció"), QStringLiteral("Listzrendszer1"),
        [] { OpenWithDefaultApp(ProgramSettings().ProgramDir + QStringLiteral("pagora.rtf")); });
    SetItemVisible(QStringLiteral("Dokumentci1"), false);
    SetItemVisible(QStringLiteral("Listzrendszer1"), false);
    AddItem(m, QStringLiteral("Program infó"), QStringLiteral("Programinf1"),
            [this] { Programinf1Click(); });
    AddItem(m, QStringLiteral("Program mentés"), QStringLiteral("Programments1"),
            [this] { Programments1Click(); });
    AddItem(m, QStringLiteral("Mentett program visszaállítás"),
            QStringLiteral("Mentettprogramvisszallts1"),
            [this] { Mentettprogramvisszallts1Click(); });
    AddItem(m, QStringLiteral("Program frissítés"), QStringLiteral("Programfrissts1"),
            [this] { Programfrissts1Click(); });
    AddItem(m, QStringLiteral("Valutaváltó"), QStringLiteral("Valutavlt1"), [this] {
        TFormDevValto form(MasterConnection(), &CompanyConnection(), this);
        ExecModal(form);
    });
    AddItem(m, QStringLiteral("Pénztár rovancs"), QStringLiteral("Pnztrrovancs1"),
            [this] { ShowCashCount(CompanyConnection(), this); });
    AddItem(m, QStringLiteral("SQL"), QStringLiteral("SQL1"), [this] {
        if (!RequireAdministratorRight())
            return;
        TFormSQL form(CompanyConnection(), this);
        ExecModal(form);
    });
    AddItem(m, QStringLiteral("Postai Csekk nyomtatás"), QStringLiteral("PostaiCsekk1"), [this] {
        RunIfExists(QStringLiteral("wkvitus.exe"),
                    QStringLiteral("A postai csekk nyomtatás egy opcionális modul"),
                    QStringLiteral("Beszerezhető: ") + MakerName() + QLatin1Char(' ') +
                        MakerWebAddress());
    });

    // &Súgó
    m = AddMenu(nullptr, QStringLiteral("&Súgó"), QStringLiteral("MnSugo"));
    AddItem(m, QStringLiteral("&Névjegy"), QStringLiteral("Nvjegy1"), [this] { ShowAboutBox(); });
    AddItem(m, QStringLiteral("Tartalom"), QStringLiteral("Tartalom1"), [] { ShowHelpContext(1); });
    AddItem(m, QStringLiteral("EU csatlakozás utáni használat"), QStringLiteral("EUcsatlakozs1"),
            [] { ShowHelpFile(QString(), 7200); });

    MnModulok = AddMenu(nullptr, QStringLiteral("Modulok"), QStringLiteral("MnModulok"));
    QAction *exit = menuBar()->addAction(QStringLiteral("&Kilépés"));
    exit->setObjectName(QStringLiteral("Kilps2"));
    exit->setVisible(false);
    connect(exit, &QAction::triggered, this, [this] { close(); });
}

void TMainForm::BuildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [this](const QString &caption, const QString &name, std::function<void()> run,
                      bool pending) {
        QAction *a = ToolBar1->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [run = std::move(run)] { RunGuarded(run); });
        if (pending) {
            a->setEnabled(false);
            m_pending.insert(name);
        }
    };
    add(
        QStringLiteral("Új bizonylat bevitele"), QStringLiteral("TbBevitel"),
        [this] { Bevitele1Click(); }, false);
    add(
        QStringLiteral("Cég választás"), QStringLiteral("TbCegvalasztas"), [this] { Cgek1Click(); },
        m_pending.contains(QStringLiteral("Cgek1")));
    add(
        QStringLiteral("Keresés"), QStringLiteral("TbKereses"), [this] { Keresse1Click(); }, false);
    add(
        QStringLiteral("Nyomtató beállitás"), QStringLiteral("PrnSetup"),
        [this] { PrnSetupClick(); }, false);
    add(
        QStringLiteral("Mentés"), QStringLiteral("TbMentes"), [this] { CompanyBackupClick(); },
        false);
    add(
        QStringLiteral("Névjegy"), QStringLiteral("TbNevjegy"), [this] { ShowAboutBox(); }, false);
    add(
        QStringLiteral("Súgó"), QStringLiteral("TbSugo"), [] { ShowHelpContext(1); }, false);
    add(
        QStringLiteral("Új kiszla"), QStringLiteral("Kiszla"),
        [this] { NewVoucherOfKind(CompanyConnection(), this, QStringLiteral("KI")); }, false);
    add(
        QStringLiteral("Új beszla"), QStringLiteral("Beszla"),
        [this] { NewVoucherOfKind(CompanyConnection(), this, QStringLiteral("BE")); }, false);
    add(
        QStringLiteral("Új pénztár"), QStringLiteral("Penztar"),
        [this] { NewVoucherOfKind(CompanyConnection(), this, QStringLiteral("PT")); }, false);
    add(
        QStringLiteral("Új bank"), QStringLiteral("Bank"),
        [this] { NewVoucherOfKind(CompanyConnection(), this, QStringLiteral("BA")); }, false);
    add(
        QStringLiteral("Új vegyes"), QStringLiteral("Vegyes"),
        [this] { NewVoucherOfKind(CompanyConnection(), this, QStringLiteral("VE")); }, false);
    add(
        QStringLiteral("Partnerek"), QStringLiteral("TbPartnerek"),
        [] { ShowPartners(CompanyConnection(), MasterConnection()); }, false);
    add(
        QStringLiteral("Kilépés"), QStringLiteral("TbKilepes"), [this] { close(); }, false);
    lblDevInfo = new QLabel(QStringLiteral("Fejlesztői információk"), ToolBar1);
    lblDevInfo->setObjectName(QStringLiteral("lblDevInfo"));
    lblDevInfo->setCursor(Qt::PointingHandCursor);
    lblDevInfo->installEventFilter(this);
    QAction *devInfo = ToolBar1->addWidget(lblDevInfo);
    devInfo->setObjectName(QStringLiteral("lblDevInfoAction"));
    devInfo->setVisible(false);
}

void TMainForm::ShowAboutBox()
{
    TAboutBox box(MakerName(), this);
    ExecModal(box);
}

} // namespace wz
