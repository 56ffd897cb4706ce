#include "yearend/formwzunoopta.h"

#include "core/db/formdb.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/platform/process.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "exchange/cash/formpenztarexport.h"
#include "exchange/csv/formcsvexport.h"
#include "exchange/csv/formcsvinport.h"
#include "exchange/formxmlexport.h"
#include "exchange/formxmlimp.h"
#include "listings/search/formvebizlista.h"
#include "masterdata/companies/formcegek.h"
#include "vatreturns/euafaosszesito.h"
#include "vatreturns/formafakim.h"
#include "vatreturns/formgyorsafa.h"
#include "yearend/analytics/formvszanal.h"
#include "yearend/bank/formbanklista.h"
#include "yearend/cash/formpnzjelrep.h"
#include "yearend/compensation/formmgrep.h"
#include "yearend/formatvez.h"
#include "yearend/formevdel.h"
#include "yearend/formevnyit.h"
#include "yearend/formevzaras.h"
#include "yearend/formmerleg.h"
#include "yearend/partnerlog/formploglista.h"
#include "yearend/worknumbers/formmszkontrep.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kCaption = QStringLiteral("PELLIKORA - KONTÍR \"A\" modul");

} // namespace

XmlImportRun &XmlImportHook()
{
    static XmlImportRun hook;
    return hook;
}

TFormWzunoOPTA::TFormWzunoOPTA(const QStringList &arguments, TFormDB *dataModule, QWidget *parent)
    : TOptionProgramForm(arguments, dataModule, parent)
{
    setObjectName(QStringLiteral("FormWzunoOPTA"));
    setWindowTitle(kCaption);
    LblCegnev = new QLabel(this);
    LblCegnev->setObjectName(QStringLiteral("LblCegnev"));
    MainLayout->insertWidget(0, LblCegnev);

    using A = AfterClose;
    // The functions of the later parts are plugged in by giving their row an opener.
    Functions = {
        {"MGREP", "BtnMgRep", "Mg. Komp. Lista",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormMGRep form(company, owner);
             ShowFunctionForm(form);
         },
         A::End, true},
        {"BANKLISTA", "BtnBankLista", "Bank Lista",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormBankLista form(company, owner);
             ShowFunctionForm(form);
         },
         A::End, true},
        {"PNZJEL", "BtnPnzjel", "Pénztár jelentő",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormPnzjelRep form(company, owner);
             ShowFunctionForm(form);
         },
         A::End, true},
        {"AFAKIM", "BtnAFAkim", "ÁFA kimutatás",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormAFAkim form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"MERLEG", "ButtonMerleg", "Mérleg készítés",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormMerleg form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"MSZKONT", "BtnMszKont", "Msz - Kontszám lista",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormMszKontRep form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"MSZRKONT", "BtnMszRKont", "MSZ részlet / Kont.sz. ",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormMszRKontRep form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"MSZOKONT", "btnMszOkont", "Összesitett MSZ lista",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormMszOszRep form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"VSZANAL", "BtnVszAnal", "Vevő/Szállító analitika",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormVSzanal form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"ADATIMPXML", "BtnXMLimp", "AdatImport (XML)",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TfrmXmlimp form(company, FormDB()->DB0, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"ADATIMPCSV", "BtnCSVinp", "Adat import (CSV)",
         [this](TUniSQLDatabase &company, QWidget *owner) {
             const bool automatic = Keyword() == QLatin1String("ADATIMPCSV") &&
                                    Argument(1) == QLatin1String("AUTO");
             TFormCSVinport form(company, DataModule()->DB0, automatic,
                                 automatic ? Argument(2) : QString(), owner);
             ShowFunctionForm(form);
             // The unattended run tells its caller whether every table was loaded.
             if (automatic) {
                 const int code = form.ExitCode();
                 EndProgram = [code] { QCoreApplication::exit(code); };
             }
         },
         A::End, false, true},
        {"ADATEXPCSV", "BtnCSVexport", "Adat export (CSV)",
         [this](TUniSQLDatabase &company, QWidget *owner) {
             TFormCSVexport form(company, DataModule()->DB0, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"ADATEXPXML", "BtnExpXML", "Adat export (XML)",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormXMLexport form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"ATVEZET", "btnAtvez", "Átvezetés",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TfrmAtvezFo form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"EVZARAS", "BtnEvzaras", "Év zárás",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormEvzaras form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"EVDEL", "BtnEvDel", "Év törlés",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormEvDel form(company, owner);
             ShowFunctionForm(form);
         },
         A::End, false, true},
        {"EVSZETVAL", "BtnEvszetval", "Év szétválasztás",
         [this](TUniSQLDatabase &company, QWidget *owner) {
             TFormDB *db = DataModule();
             TUniSQLDatabase other;
             TFormEvSzetVal form(company, db ? db->DB0 : other, owner);
             ShowFunctionForm(form);
         },
         A::End, false, true},
        {"EVNYIT", "BtnEvNyit", "Év nyitás",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormEvNyit form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"GYORSAFA", "Btngyorsafa", "Gyors ÁFA áttekintés",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormGyorsafa form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"PNZJELA", "BtnPnzjelA", "Alap Pénztár jelentő",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormPnzjelRepA form(company, owner);
             ShowFunctionForm(form);
         },
         A::End, true},
        {"XMLIMP",
         {},
         {},
         [this](TUniSQLDatabase &company, QWidget *owner) { XmlImport(company, owner, false); },
         A::End},
        {"CEGVAL,XMLIMP",
         {},
         {},
         [this](TUniSQLDatabase &company, QWidget *owner) { XmlImport(company, owner, true); },
         A::End},
        // The EU VAT summary leaves the program open.
        {"EUAFAOSSZ",
         {},
         {},
         [](TUniSQLDatabase &, QWidget *owner) {
             TEUAFAOsszesito form(owner);
             ShowFunctionForm(form);
         },
         A::Stays},
        {"PLOG", "BtnPLog", "Partner változás napló",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormPlogLista form(company, owner);
             ShowFunctionForm(form);
         },
         A::End, true},
        // The buttons that no keyword reaches.
        {{},
         "ButtonVEBizlista",
         "Vegyes Biz.lista",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormVEBizLista form(company, owner);
             ShowFunctionForm(form);
         },
         A::End,
         true},
        {{},
         "BtnCegvaltas",
         "Cég váltás",
         [this](TUniSQLDatabase &, QWidget *) { BtnCegvaltasClick(); },
         A::Stays},
        // The cash export's form is owned by the application, not the panel.
        {{},
         "btnPnzExport",
         "Pénztár export",
         [](TUniSQLDatabase &company, QWidget *) {
             TfrmPenztarExport form(company);
             ShowFunctionForm(form);
         },
         A::Stays},
    };
    BuildPanel(4);
    // The quick VAT overview is reached by its keyword only.
    Button(QStringLiteral("Btngyorsafa"))->hide();
    UpdateButtons();
    FormCreate();
}

void TFormWzunoOPTA::FormCreate()
{
    // Numbers and dates are written by the core/text routines: "." as
    // decimal and date separator, a blank between thousands, no currency.
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, 1);
}

void TFormWzunoOPTA::FormActivate()
{
    const TProgramSettings &s = ProgramSettings();
    QDir::setCurrent(s.ProgramDir); // a failure changes nothing
    ConnectDataModule();
    LblCegnev->setText(s.CompanyName);
    SetTemplateFolderAndWorkDate();
    FirstActivationSteps();
    // Set, not appended: the caption follows a company switch and does not
    // grow with every activation.
    setWindowTitle(kCaption + QLatin1Char(' ') + ProgramSettings().CompanyAlias);
}

void TFormWzunoOPTA::BtnCegvaltasClick()
{
    ChooseCompany();
    LblCegnev->setText(ProgramSettings().CompanyName);
}

void TFormWzunoOPTA::XmlImport(TUniSQLDatabase &company, QWidget *owner, bool chooseCompany)
{
    if (chooseCompany)
        ChooseCompany();
    if (const XmlImportRun &run = XmlImportHook())
        run(company, Argument(1), owner);
    else
        ShowUnknownKeywordMessage();
    StartMainProgram();
}

void TFormWzunoOPTA::StartMainProgram()
{
    const QString programDir = ProgramSettings().ProgramDir;
    // The main program finds the private server running: this program must
    // not stop it as it ends.
    if (StartProgramDetached(ParseCommandLine(QStringLiteral("WZUNO2004.exe")), programDir))
        if (TFormDB *db = DataModule())
            db->LeaveServerRunning();
}

} // namespace wz
