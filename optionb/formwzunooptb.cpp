#include "optionb/formwzunooptb.h"

#include "core/db/formdb.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/platform/instancelock.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/settings/stylesettings.h"
#include "exchange/csv/formcsvinport.h"
#include "masterdata/companies/formcegek.h"
#include "optionb/analyses/formfkszmsz.h"
#include "optionb/analyses/formkivanal.h"
#include "optionb/apport/formafaar.h"
#include "optionb/arfkul/formarfkul.h"
#include "optionb/boltiafa/formboltiafa.h"
#include "optionb/fifo/formdevatert.h"
#include "optionb/formvszanaldev.h"
#include "optionb/letters/formletters.h"
#include "optionb/payroll/formbercdsimport.h"
#include "optionb/tkanal/formtkaexp.h"

#include <QPushButton>

namespace wz {

SqlConsoleRun &SqlConsoleHook()
{
    static SqlConsoleRun hook;
    return hook;
}

TFormWzunoOPTB::TFormWzunoOPTB(const QStringList &arguments, TFormDB *dataModule, QWidget *parent)
    : TOptionProgramForm(arguments, dataModule, parent)
{
    setObjectName(QStringLiteral("FormWzunoOPTB"));
    setWindowTitle(QStringLiteral("PELLIKORA - KONTÍR \"B\" modul"));

    using A = AfterClose;
    // The keywords first, in the order they are compared; then the buttons
    // that no keyword reaches. The functions of the later parts are plugged
    // in by giving their row an opener.
    Functions = {
        {"ARFOLYKUL", "BtnARFkul", "Árfolyam különbözet",
         [this](TUniSQLDatabase &company, QWidget *owner) {
             TFormArfKul form(company, DataModule()->DB0, owner);
             ShowFunctionForm(form);
         },
         A::CloseIfKeyword},
        {"AFAMEGOSZT", "BtnAFAar", "ÁFA megosztás",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TfrmAfaar form(company, owner);
             if (form.Connected())
                 ShowFunctionForm(form);
         },
         A::CloseIfKeyword},
        {"FELSZOLIT", "BtnFelszol", "Felszólító levél",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormFelszolito form(company, owner);
             ShowFunctionForm(form);
         },
         A::CloseIfKeyword},
        {"EGYENLKOZLO", "BtnEgykoz", "Egyenleg közlő",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormEgykozlo form(company, owner);
             ShowFunctionForm(form);
         },
         A::CloseIfKeyword},
        {"VSZANALDEV", "BtnVszDEV", "Devizás V/SZ anal.",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormVSzanalDev form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"BOLTIATLAFA", "BtnBolti", "Bolti Átlag ÁFA",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormBoltiAFA form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"KIVANAL", "BtnKivanal", "Kivonat analizis",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormKivanal form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {"TKACREATE", "BtnTKAexp", "TKANAL export",
         [this](TUniSQLDatabase &company, QWidget *owner) {
             TFormDB *db = DataModule();
             if (!db)
                 return;
             TFormTkaexp form(db->DB0, company, owner);
             ShowFunctionForm(form);
         },
         A::CloseIfKeyword, false, true},
        {{},
         "BtnCSVinport",
         "CSV adat inport",
         [this](TUniSQLDatabase &company, QWidget *owner) {
             TFormCSVinport form(company, DataModule()->DB0, false, QString(), owner);
             ShowFunctionForm(form);
         },
         A::CloseIfKeyword, false, true},
        {{},
         "Button1",
         "FIFO Deviza átértékelés",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TfrmDevAtert form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        // A switch restarts the program also when the list was left without a choice.
        {{}, "Btncegval", {}, [](TUniSQLDatabase &, QWidget *) { ChooseCompany(); }, A::Restart},
        {{}, "BtnSQL", "SQL", {}, A::End, false, true},
        {{},
         "btnKisosszeg",
         "Kisösszegü eltérés kerekitő",
         [this](TUniSQLDatabase &, QWidget *) { btnKisosszegClick(); },
         A::Stays},
        {{},
         "BitBtn1",
         "FKSZ-MSZ",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormFkszMsz form(company, owner);
             ShowFunctionForm(form);
         },
         A::End},
        {{},
         "btnBERCDSImport",
         "BÉR CDS import",
         [](TUniSQLDatabase &company, QWidget *owner) {
             TFormBerCDSImport form(company, owner);
             ShowFunctionForm(form);
         },
         A::CloseIfKeyword},
    };
    if (SqlConsoleHook())
        FunctionOfButton(QStringLiteral("BtnSQL"))->opener = SqlConsoleHook();
    BuildPanel(3, {"BtnCSVinport", "BtnTKAexp", "BtnBolti", "BtnARFkul", "Button1", "BtnAFAar",
                   "BtnKivanal", "BtnEgykoz", "BtnFelszol", "BtnVszDEV", "Btncegval", "BtnSQL",
                   "btnKisosszeg", "BitBtn1", "btnBERCDSImport"});
    UpdateButtons();
    Btncegval = Button(QStringLiteral("Btncegval"));
    FormCreate();
}

TFormWzunoOPTB::~TFormWzunoOPTB()
{
    FormDestroy();
}

void TFormWzunoOPTB::FormCreate()
{
    // Numbers and dates are written by the core/text routines: "." as
    // decimal and date separator, a blank between thousands, no currency.
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, 1);
}

void TFormWzunoOPTB::FormActivate()
{
    ConnectDataModule();
    SetTemplateFolderAndWorkDate();
    // The panel names its company before a keyword's function opens over it.
    if (TFormDB *db = DataModule())
        Btncegval->setText(db->DB1.Databasename);
    FirstActivationSteps();
}

void TFormWzunoOPTB::FormDestroy()
{
    if (TFormDB *db = DataModule()) {
        db->DB0.Disconnect();
        db->DB1.Disconnect();
    }
}

void TFormWzunoOPTB::btnKisosszegClick()
{
    const QString fillora =
        FindFeatureFile(QStringLiteral("Fillora.exe"), ProgramSettings().ProgramDir);
    if (fillora.isEmpty()) {
        ShowPlainMessage(QStringLiteral("Ez a modul nincs telepítve"));
        return;
    }
    RunCommandAndWait({fillora, {}, QStringLiteral("Fillora.exe")}, true);
}

void TFormWzunoOPTB::Restart()
{
    // The successor must find the lock free and the private server running.
    if (Instance)
        Instance->Release();
    if (StartSuccessor(ParseCommandLine(QStringLiteral("wzunooptb.exe")),
                       ProgramSettings().ProgramDir))
        if (TFormDB *db = DataModule())
            db->LeaveServerRunning();
    End();
}

} // namespace wz
