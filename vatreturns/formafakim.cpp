#include "vatreturns/formafakim.h"

#include "core/controls/dateedit.h"
#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/textfile.h"
#include "vatreturns/afakimrun.h"
#include "vatstatement/afakimsettings.h"
#include "vatstatement/carriedvatdialogs.h"
#include "vatstatement/formafaatv.h"
#include "vatstatement/formafafelold.h"
#include "vatstatement/formafafolyo.h"
#include "vatstatement/formafaholvolt.h"
#include "vatstatement/formafazardsp.h"
#include "vatstatement/formeuossz.h"
#include "vatstatement/formtoviobjprn.h"
#include "vatstatement/vatlistingpanel.h"
#include "vatstatement/vatstatementrun.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

bool IsSingleEntryTaxNumber(const QString &taxNumber)
{
    return taxNumber.size() > 8 && taxNumber.at(8) == u'1';
}

TFormAFAkim::TFormAFAkim(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormAFAkim"));
    BuildMenu();
    PanelAFAkimkesz =
        new TVatListingPanel(company, QStringLiteral("Napló/Bizonylatszám szerint"), this);
    PanelAFAkimkesz->setObjectName(QStringLiteral("PanelAFAkimkesz"));
    TVatListingPanel *p = PanelAFAkimkesz;
    RbUjtaj = p->RbUjtaj;
    RbUjVegleges = p->RbUjVegleges;
    RbKorabbi = p->RbKorabbi;
    RbTeljdatsz = p->RbTeljdatsz;
    RbHonapsz = p->RbHonapsz;
    dateEditIdtol = p->dateEditIdtol;
    dateEditidig = p->dateEditidig;
    dateEditKifltol = p->dateEditKifltol;
    dateEditkiflig = p->dateEditkiflig;
    DEtablokelte = p->DEtablokelte;
    BuildOptions();
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *faces = new QVBoxLayout;
    faces->addWidget(PanelAFAmenu1);
    faces->addWidget(PanelAFAkimkesz);
    auto *body = new QHBoxLayout;
    body->addLayout(faces, 1);
    body->addWidget(GroupOpciok, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });

    const TProgramSettings &s = ProgramSettings();
    setWindowTitle(QStringLiteral("ÁFA kimutatás ") + s.CompanyName);
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnMegsem;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 2400);

    PanelAFAkimkesz->setVisible(false);
    ListBox1->setCurrentRow(0);
    PanelAFAkimkesz->SetDefaults(QDate::currentDate());
    FormActivate();
}

void TFormAFAkim::BuildMenu()
{
    PanelAFAmenu1 = new QWidget(this);
    PanelAFAmenu1->setObjectName(QStringLiteral("PanelAFAmenu1"));
    ListBox1 = new QListWidget(PanelAFAmenu1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems(
        {QStringLiteral("ÁFA kimutatás készítés"), QStringLiteral("ÁFA zárlat feloldása"),
         QStringLiteral("Eddigi végleges ÁFA kimutatások"), QStringLiteral("ÁFA átvezetés"),
         QStringLiteral("ÁFA folyószámla"), QStringLiteral("Hol szerepelt egy-egy bizonylat?"),
         QStringLiteral("EU Adószámos kimutatás")});
    ListBox1->setMinimumSize(320, 150);
    auto *layout = new QVBoxLayout(PanelAFAmenu1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBox1);
}

void TFormAFAkim::BuildOptions()
{
    GroupOpciok = new TAfakimOptionBoxes(this);
    cbNEMAFASBEV = GroupOpciok->chbNEMAFASBEV;
    cbNEMAFASKIAD = GroupOpciok->chbNEMAFASKIAD;
    cbTMKIAD = GroupOpciok->chbTMKIAD;
    cbKLFONBEV = GroupOpciok->chbKLFONBEV;
    cbFELAD = GroupOpciok->chbFELAD;
    CBpartner = GroupOpciok->chbPARTNER;
    cbkifizetetlen = GroupOpciok->chbKIFIZETETLEN;
    // This listing prints every row of its return; the statement program's
    // option keeps its value in the shared file.
    CBpartner->setVisible(false);
    GroupOpciok->chbNULLA65->setVisible(false);
}

void TFormAFAkim::FormActivate()
{
    PanelAFAkimkesz->Activate(QDate::currentDate());
    GroupOpciok->SetOptions(ReadAfakimOptions(OptionsFile()));
    BtnOK->setText(OkButtonCaption());
}

void TFormAFAkim::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (MenuShown())
        ListBox1->setFocus();
    else
        RbUjtaj->setFocus();
    if (m_activated)
        return;
    m_activated = true;
    // Single-entry books have a VAT listing of their own in the main program.
    if (IsSingleEntryTaxNumber(ProgramSettings().CompanyTaxNumber)) {
        ShowError(QStringLiteral("Az adószám alapján ez egyszeres könyvelés!"),
                  QStringLiteral("A \"PnzForg.szemlélet\" menüpont kell használni"));
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

bool TFormAFAkim::MenuShown() const
{
    return !PanelAFAmenu1->isHidden();
}

QString TFormAFAkim::OptionsFile() const
{
    const TProgramSettings &s = ProgramSettings();
    return AfakimIniPath(s.ProgramDir, s.CompanyAlias);
}

TAfakimOptions TFormAFAkim::Options() const
{
    return GroupOpciok->Options();
}

TVatStatementInputs TFormAFAkim::ListingInputs() const
{
    TVatStatementInputs in = PanelAFAkimkesz->Inputs(ProgramSettings().WorkstationKey);
    in.Options = Options();
    return in;
}

void TFormAFAkim::ShowListingPanel()
{
    PanelAFAmenu1->setVisible(false);
    PanelAFAkimkesz->setVisible(true);
    RbUjtaj->setFocus();
}

void TFormAFAkim::RunMenuItem(int item)
{
    switch (item) {
    case 0:
        ShowListingPanel();
        return;
    case 1: {
        TFormAFAfelold release(m_company, false, this, true);
        ExecModal(release);
        break;
    }
    case 2: {
        TFormAFAzarDsp closings(m_company, false, this, true);
        ExecModal(closings);
        break;
    }
    case 3: {
        TFormAFAatv transfer(m_company, this, QStringLiteral("AFA2002"));
        ExecModal(transfer);
        break;
    }
    case 4: {
        TFormAFAfolyo account(m_company, this);
        ExecModal(account);
        break;
    }
    case 5: {
        TFormAFAholvolt lookup(m_company, this);
        ExecModal(lookup);
        break;
    }
    case 6: {
        TFormEUOssz summary(m_company, TEuOsszEdition::OptionA, this);
        ExecModal(summary);
        break;
    }
    default:
        return;
    }
    // One VAT function a start: the program ends with this form.
    accept();
}

void TFormAFAkim::BtnOKClick()
{
    WriteAfakimOptions(OptionsFile(), Options());
    if (MenuShown()) {
        if (ListBox1->currentItem())
            RunMenuItem(ListBox1->currentRow());
    } else {
        RunListing();
    }
}

void TFormAFAkim::RunListing()
{
    const TProgramSettings &s = ProgramSettings();
    TVatListingPanel *p = PanelAFAkimkesz;
    TAfakimEngine engine(m_company, s.ProgramDir, s.PrivateDir);
    engine.In = ListingInputs();
    engine.Options.ListingDate = DEtablokelte->Value();
    engine.Questions = Form65QuestionsInDialogs(this);
    engine.OpenPrintoutsMenu = [this] {
        TFormTOVIobjPrn menu(m_company, dateEditIdtol->Value(), dateEditidig->Value(),
                             TVatEngineEdition::OptionA, this);
        const NormalCursor waitsForTheBookkeeper;
        ExecModal(menu);
    };
    TAfakimRun run(m_company, engine);
    run.AcrossYears = [] {
        const NormalCursor waitsForTheBookkeeper;
        return AskYesNo(AfakimAcrossYearsText, QString(), QString());
    };
    p->StartRun(engine, run.StepLabel, run.Progress);
    const QString caption = windowTitle();
    run.Caption = [this](const QString &text) { setWindowTitle(text); };
    TAfakimOutcome outcome = TAfakimOutcome::Declined;
    {
        const BusyCursor busy;
        auto restore = [&] {
            p->EndRun();
            setWindowTitle(caption);
        };
        // A failed run ends with its error; the form stays for the next try.
        try {
            outcome = run.Execute();
        } catch (const EMessageError &e) {
            restore();
            const NormalCursor showsTheError;
            ShowError(e.Message());
            return;
        } catch (const InOutError &e) {
            restore();
            const NormalCursor showsTheError;
            ShowVatDefinitionError(e);
            return;
        }
        restore();
    }
    switch (outcome) {
    case TAfakimOutcome::Listed:
        accept();
        break;
    case TAfakimOutcome::OutsideYears:
        ShowError(AfakimYearsText);
        break;
    case TAfakimOutcome::Busy:
        ShowError(VatRunBusyText);
        break;
    case TAfakimOutcome::NoDefinition:
        ShowVatDefinitionError(InOutError(kFileNotFound, run.DefinitionFile()));
        break;
    case TAfakimOutcome::Declined:
        break;
    }
}

} // namespace wz
