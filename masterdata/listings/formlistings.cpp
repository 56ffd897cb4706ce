#include "masterdata/listings/formlistings.h"

#include "core/forms/formwidgets.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/nav/navclient.h"
#include "core/nav/naverror.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "masterdata/common/listinghooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

namespace {

QLineEdit *RangeField(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

QCheckBox *Check(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QWidget *ActiveOwner()
{
    return QApplication::activeWindow();
}

} // namespace

ListingTarget CurrentListingTarget()
{
    const TProgramSettings &s = ProgramSettings();
    return {s.ProgramDir, s.PrivateDir, s.CompanyAlias};
}

TListingForm::TListingForm(TUniSQLDatabase &company, const QString &name, const QString &caption,
                           QWidget *parent)
    : QDialog(parent), Company(company)
{
    setObjectName(name);
    setWindowTitle(caption);
    BtnOK = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = new QPushButton(QStringLiteral("Mégsem"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    layout->addLayout(m_grid);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        if (!Running)
            reject();
    });
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnCancel;
}

void TListingForm::AddRow(const QString &caption, QWidget *field)
{
    const int row = m_grid->rowCount();
    if (!caption.isEmpty())
        m_grid->addWidget(new QLabel(caption, this), row, 0);
    m_grid->addWidget(field, row, 1);
}

void TListingForm::AddButtons()
{
    auto *buttons = MakeButtonRow({BtnOK, BtnCancel});
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TListingForm::BtnOKClick()
{
    if (Running)
        return;
    Running = true;
    if (isVisible())
        BtnOK->setFocus(Qt::OtherFocusReason);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Run(CurrentListingTarget());
    } catch (const EMessageError &e) {
        QApplication::restoreOverrideCursor();
        Running = false;
        ShowError(e.Message());
        return;
    } catch (const NavError &e) {
        QApplication::restoreOverrideCursor();
        Running = false;
        ShowError(e.text());
        return;
    }
    QApplication::restoreOverrideCursor();
    Running = false;
}

TYearListForm::TYearListForm(TUniSQLDatabase &company, const QString &name, const QString &caption,
                             YearRun run, QWidget *parent)
    : TListingForm(company, name, caption, parent), m_run(run)
{
    AddButtons();
}

bool TYearListForm::Run(const ListingTarget &target)
{
    m_run(Company, target, Year);
    return true;
}

TFormNaploRep::TFormNaploRep(TUniSQLDatabase &company, QWidget *parent)
    : TYearListForm(company, QStringLiteral("FormNaploRep"), QStringLiteral("Napló lista"),
                    &RunJournalList, parent)
{
}

TFormMunkaszaRep::TFormMunkaszaRep(TUniSQLDatabase &company, QWidget *parent)
    : TYearListForm(company, QStringLiteral("FormMunkaszaRep"), QStringLiteral("Munkaszám lista"),
                    &RunWorkNumberList, parent)
{
}

TFormGazdesRep::TFormGazdesRep(TUniSQLDatabase &company, QWidget *parent)
    : TYearListForm(company, QStringLiteral("FormGazdesRep"),
                    QStringLiteral("Gazdasági esemény lista"), &RunEconomicEventList, parent)
{
}

TFormTukorRep::TFormTukorRep(TUniSQLDatabase &company, QWidget *parent)
    : TListingForm(company, QStringLiteral("FormTukorRep"), QStringLiteral("Számlatükör lista"),
                   parent)
{
    EditTol = RangeField(this, "EditTol", 8);
    EditIg = RangeField(this, "EditIg", 8);
    EditIg->setText(QStringLiteral("99999999"));
    auto *range = new QWidget(this);
    auto *rangeLayout = new QHBoxLayout(range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->addWidget(EditTol);
    rangeLayout->addWidget(new QLabel(QStringLiteral("-"), range));
    rangeLayout->addWidget(EditIg);
    AddRow(QStringLiteral("Főkönyvi számla:"), range);
    AddButtons();
}

bool TFormTukorRep::Run(const ListingTarget &target)
{
    RunChartList(Company, target, Year, EditTol->text().trimmed(), EditIg->text().trimmed());
    return true;
}

TPartnerListForm::TPartnerListForm(TUniSQLDatabase &company, const QString &name,
                                   const QString &caption, const QString &to, QWidget *parent)
    : TListingForm(company, name, caption, parent), m_to(to)
{
    EditTol = RangeField(this, "EditTol", 40);
    EditIg = RangeField(this, "EditIg", 40);
    auto *range = new QWidget(this);
    auto *rangeLayout = new QHBoxLayout(range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->addWidget(EditTol);
    rangeLayout->addWidget(new QLabel(QStringLiteral("-"), range));
    rangeLayout->addWidget(EditIg);
    AddRow(QStringLiteral("Név:"), range);
    CheckAdoszam = Check(this, "CheckAdoszam", QStringLiteral("Adószámok ellenőrzése"));
    LabelProgress = new QLabel(this);
    LabelProgress->setObjectName(QStringLiteral("LabelProgress"));
    // "Mégsem" during a run stops it after the partner being checked.
    connect(BtnCancel, &QPushButton::clicked, this, [this] { m_stop = Running; });
}

void TPartnerListForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    LabelProgress->clear();
    EditTol->clear();
    EditIg->setText(m_to);
    EditTol->setFocus(Qt::OtherFocusReason);
}

bool TPartnerListForm::TaxNumbersCheckable() const
{
    if (!CheckAdoszam->isChecked() || IsNavConfigured())
        return true;
    ShowError(QStringLiteral("Nem lehet csatlakozni a NAV online számla rendszerhez!"),
              QStringLiteral("A csatlakozáshoz szükséges adatokat a \"Beállítások/Cég függő "
                             "beállítások/Cégadatok\" menüpontban lehet megadni."));
    return false;
}

PartnerListCalls TPartnerListForm::Calls()
{
    m_stop = false;
    PartnerListCalls calls;
    calls.isTaxNumberValid = [](const QString &taxNumber) { return IsTaxNumberValid(taxNumber); };
    calls.progress = [this](const QString &name) {
        LabelProgress->setText(name.trimmed());
        QApplication::processEvents();
        return !m_stop;
    };
    return calls;
}

TFormPartnerRep::TFormPartnerRep(TUniSQLDatabase &company, QWidget *parent)
    : TPartnerListForm(company, QStringLiteral("FormPartnerRep"), QStringLiteral("Partner lista"),
                       QStringLiteral("ZZZZZZ"), parent)
{
    AddRow(QString(), CheckAdoszam);
    CheckMegj = Check(this, "CheckMegj", QStringLiteral("Megjegyzés szerepeljen a listán"));
    AddRow(QString(), CheckMegj);
    AddRow(QString(), LabelProgress);
    AddButtons();
}

bool TFormPartnerRep::Run(const ListingTarget &target)
{
    if (!TaxNumbersCheckable())
        return false;
    PartnerListOptions options;
    options.from = EditTol->text();
    options.to = EditIg->text();
    options.checkTaxNumbers = CheckAdoszam->isChecked();
    options.withRemarks = CheckMegj->isChecked();
    return RunPartnerList(Company, target, options, Calls());
}

TFormPartnerRep2::TFormPartnerRep2(TUniSQLDatabase &company, QWidget *parent)
    : TPartnerListForm(company, QStringLiteral("FormPartnerRep2"),
                       QStringLiteral("VELMORA partnerlista"), QStringLiteral("ZZZZZZZZ"), parent)
{
    CheckDupla = Check(this, "CheckDupla",
                       QStringLiteral("Csak a duplikált bankszámlaszámmal rendelkező partnerek"));
    AddRow(QString(), CheckDupla);
    AddRow(QString(), CheckAdoszam);
    AddRow(QString(), LabelProgress);
    AddButtons();
    connect(CheckDupla, &QCheckBox::toggled, this, [this](bool on) {
        EditTol->parentWidget()->setVisible(!on);
        CheckAdoszam->setVisible(!on);
        if (on)
            CheckAdoszam->setChecked(false);
    });
}

bool TFormPartnerRep2::Run(const ListingTarget &target)
{
    if (!TaxNumbersCheckable())
        return false;
    CustomerFirmListOptions options;
    options.from = EditTol->text();
    options.to = EditIg->text();
    options.duplicatedAccountsOnly = CheckDupla->isChecked();
    options.checkTaxNumbers = CheckAdoszam->isChecked();
    options.workstationKey = ProgramSettings().WorkstationKey;
    options.currentYear = QDate::currentDate().year();
    return RunCustomerFirmPartnerList(Company, target, options, Calls());
}

void InstallMasterDataListings()
{
    MasterDataListings &l = masterDataListings();
    auto runAtOnce = [](auto *form, const QString &year) {
        form->Year = year;
        form->BtnOKClick();
        delete form;
    };
    l.journals = [runAtOnce](TUniSQLDatabase &company, const QString &year) {
        runAtOnce(new TFormNaploRep(company, ActiveOwner()), year);
    };
    l.workNumbers = [runAtOnce](TUniSQLDatabase &company, const QString &year) {
        runAtOnce(new TFormMunkaszaRep(company, ActiveOwner()), year);
    };
    l.economicEvents = [runAtOnce](TUniSQLDatabase &company, const QString &year) {
        runAtOnce(new TFormGazdesRep(company, ActiveOwner()), year);
    };
    l.chartOfAccounts = [](TUniSQLDatabase &company, const QString &year) {
        TFormTukorRep form(company, ActiveOwner());
        form.Year = year;
        form.exec();
    };
    l.partners = [](TUniSQLDatabase &company, bool velmora) {
        if (velmora) {
            TFormPartnerRep2 form(company, ActiveOwner());
            form.exec();
        } else {
            TFormPartnerRep form(company, ActiveOwner());
            form.exec();
        }
    };
}

} // namespace wz
