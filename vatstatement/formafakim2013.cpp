#include "vatstatement/formafakim2013.h"

#include "core/controls/dateedit.h"
#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/report/wreport.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/textfile.h"
#include "vatstatement/afakimsettings.h"
#include "vatstatement/carriedvatdialogs.h"
#include "vatstatement/formafaatv.h"
#include "vatstatement/formafafelold.h"
#include "vatstatement/formafafolyo.h"
#include "vatstatement/formafaholvolt.h"
#include "vatstatement/formafazardsp.h"
#include "vatstatement/formkifizetetlenafa.h"
#include "vatstatement/formtoviobjprn.h"
#include "vatstatement/vatlistingpanel.h"
#include "vatstatement/vatstatementrun.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TFormAFAkim2013::TFormAFAkim2013(TUniSQLDatabase &company, const QStringList &arguments,
                                 QWidget *parent)
    : QDialog(parent), m_company(company), m_arguments(arguments)
{
    setObjectName(QStringLiteral("FormAFAkim2013"));
    BuildMenu();
    BuildPanel();
    BuildOptions();
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *faces = new QVBoxLayout;
    faces->addWidget(ListBox1);
    faces->addWidget(PanelKimutatas);
    auto *body = new QHBoxLayout;
    body->addLayout(faces, 1);
    body->addWidget(GroupOpciok, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    FormCreate();
}

void TFormAFAkim2013::BuildMenu()
{
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    const QStringList items{QStringLiteral("ÁFA kimutatás készítés"),
                            QStringLiteral("ÁFA zárlat feloldása"),
                            QStringLiteral("Eddigi végleges ÁFA kimutatások"),
                            QStringLiteral("ÁFA átvezetés"),
                            QStringLiteral("ÁFA folyószámla"),
                            QStringLiteral("Hol szerepelt egy-egy bizonylat?"),
                            QStringLiteral("Kifizetetlen pénzforg. ÁFA kimutatás")};
    ListBox1->addItems(items);
    ListBox1->setMinimumSize(320, 150);
}

void TFormAFAkim2013::BuildPanel()
{
    PanelKimutatas =
        new TVatListingPanel(m_company, QStringLiteral("Napló / Bizonylatszám szerint"), this);
    PanelKimutatas->setObjectName(QStringLiteral("PanelKimutatas"));
    TVatListingPanel *p = PanelKimutatas;
    RbUjtaj = p->RbUjtaj;
    RbUjVegleges = p->RbUjVegleges;
    RbKorabbi = p->RbKorabbi;
    RbTeljdatsz = p->RbTeljdatsz;
    RbHonapsz = p->RbHonapsz;
    dateEditIdtol = p->dateEditIdtol;
    dateEditidig = p->dateEditidig;
    dateEditKifltol = p->dateEditKifltol;
    dateEditkiflig = p->dateEditkiflig;
    EditNaplo = p->EditNaplo;
    BtnNaplo = p->BtnNaplo;
    CBrendezes = p->CBrendezes;
    DEtablokelte = p->DEtablokelte;
    ProgressBar1 = p->ProgressBar1;
    LabelStep = p->LabelStep;

    chbHosszuEbizszam = new QCheckBox(QStringLiteral("Eredeti biz.szám külön sorban:"), p);
    chbHosszuEbizszam->setObjectName(QStringLiteral("chbHosszuEbizszam"));
    chbHosszuEbizszam->setLayoutDirection(Qt::RightToLeft);
    p->Grid->addWidget(chbHosszuEbizszam, p->Grid->rowCount(), 0, 1, 2, Qt::AlignLeft);

    auto *title = new QLabel(QStringLiteral("2013 - 2024"), p);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    title->setFont(big);
    p->Layout->insertWidget(0, title);
}

void TFormAFAkim2013::BuildOptions()
{
    GroupOpciok = new TAfakimOptionBoxes(this);
    chbNEMAFASBEV = GroupOpciok->chbNEMAFASBEV;
    chbNEMAFASKIAD = GroupOpciok->chbNEMAFASKIAD;
    chbTMKIAD = GroupOpciok->chbTMKIAD;
    chbKLFONBEV = GroupOpciok->chbKLFONBEV;
    chbFELAD = GroupOpciok->chbFELAD;
    chbPARTNER = GroupOpciok->chbPARTNER;
    chbKIFIZETETLEN = GroupOpciok->chbKIFIZETETLEN;
    chbNULLA65 = GroupOpciok->chbNULLA65;
}

void TFormAFAkim2013::FormCreate()
{
    m_singleEntry = false;
    const TProgramSettings &s = ProgramSettings();
    setWindowTitle(QStringLiteral("ÁFA kimutatás (2013-2024)") + u' ' + s.CompanyName);
    // The layouts of this program's reports go to the workstation's folder.
    ReportDefinitionFolder() = s.PrivateDir;
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnMegsem;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 2400);
    SetHelpContext(BtnOK, 36000);
    SetHelpContext(BtnMegsem, 36000);

    PanelKimutatas->setVisible(false);
    ListBox1->setVisible(true);
    ListBox1->setCurrentRow(0);
    PanelKimutatas->SetDefaults(QDate::currentDate());
    FormActivate();
}

void TFormAFAkim2013::FormActivate()
{
    PanelKimutatas->Activate(QDate::currentDate());

    GroupOpciok->SetOptions(ReadAfakimOptions(OptionsFile()));

    BtnOK->setText(OkButtonCaption());
    if (MenuShown())
        ListBox1->setFocus();
    else
        RbUjtaj->setFocus();
    m_singleEntry = IsSingleEntryMode(m_arguments);
}

void TFormAFAkim2013::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (MenuShown())
        ListBox1->setFocus();
    else
        RbUjtaj->setFocus();
}

bool TFormAFAkim2013::MenuShown() const
{
    return !ListBox1->isHidden();
}

QString TFormAFAkim2013::OptionsFile() const
{
    const TProgramSettings &s = ProgramSettings();
    return AfakimIniPath(s.ProgramDir, s.CompanyAlias);
}

TAfakimOptions TFormAFAkim2013::Options() const
{
    return GroupOpciok->Options();
}

TVatListOptions TFormAFAkim2013::ListOptions() const
{
    TVatListOptions o;
    o.ListingDate = DEtablokelte->Value();
    o.UnpaidAnalytics = chbKIFIZETETLEN->isChecked();
    o.OriginalNoOwnLine = chbHosszuEbizszam->isChecked();
    return o;
}

TVatStatementInputs TFormAFAkim2013::StatementInputs() const
{
    TVatStatementInputs in = PanelKimutatas->Inputs(ProgramSettings().WorkstationKey);
    in.SingleEntry = m_singleEntry;
    in.Options = Options();
    return in;
}

void TFormAFAkim2013::ShowStatementPanel()
{
    ListBox1->setVisible(false);
    PanelKimutatas->setVisible(true);
    BtnOK->setEnabled(true);
    RbUjtaj->setFocus();
}

void TFormAFAkim2013::RunMenuItem(int item)
{
    switch (item) {
    case 0:
        ShowStatementPanel();
        return;
    case 1: {
        TFormAFAfelold release(m_company, m_singleEntry, this);
        ExecModal(release);
        break;
    }
    case 2: {
        TFormAFAzarDsp closings(m_company, m_singleEntry, this);
        ExecModal(closings);
        break;
    }
    case 3: {
        TFormAFAatv transfer(m_company, this);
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
        TFormKifizetetlenAFA unpaid(m_company, this);
        ExecModal(unpaid);
        break;
    }
    default:
        return;
    }
    FormActivate();
}

void TFormAFAkim2013::BtnOKClick()
{
    WriteAfakimOptions(OptionsFile(), Options());
    if (MenuShown()) {
        const QListWidgetItem *item = ListBox1->currentItem();
        if (item && (item->flags() & Qt::ItemIsEnabled))
            RunMenuItem(ListBox1->currentRow());
    } else {
        RunStatement();
    }
}

void TFormAFAkim2013::RunStatement()
{
    const TProgramSettings &s = ProgramSettings();
    TVatStatementEngine engine(m_company, s.ProgramDir, s.PrivateDir);
    engine.In = StatementInputs();
    engine.Options = ListOptions();
    engine.Questions = Form65QuestionsInDialogs(this);
    engine.OpenPrintoutsMenu = [this] {
        TFormTOVIobjPrn menu(m_company, dateEditIdtol->Value(), dateEditidig->Value(),
                             TVatEngineEdition::Statement, this);
        const NormalCursor waitsForTheBookkeeper;
        ExecModal(menu);
    };
    TVatStatementRun run(m_company, engine);
    PanelKimutatas->StartRun(engine, run.StepLabel, run.Progress);
    const QString caption = windowTitle();
    run.Caption = [this](const QString &text) { setWindowTitle(text); };
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = [&] {
        QGuiApplication::restoreOverrideCursor();
        PanelKimutatas->EndRun();
        setWindowTitle(caption);
    };
    // A failed run ends with its error; the program stays for the next try.
    try {
        run.Execute();
    } catch (const EMessageError &e) {
        restore();
        ShowError(e.Message());
        return;
    } catch (const InOutError &e) {
        restore();
        ShowVatDefinitionError(e);
        return;
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace wz
