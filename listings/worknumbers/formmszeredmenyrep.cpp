#include "listings/worknumbers/formmszeredmenyrep.h"

#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formwidgets.h"
#include "core/settings/programsettings.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/listframe.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace wz {

namespace {

constexpr int kWorkNumberResultHelp = 2300;

} // namespace

TFormMszEredmenyRep::TFormMszEredmenyRep(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormMszEredmenyRep"));
    setWindowTitle(QStringLiteral("Munkaszám eredmény kimutatás"));
    MakeListPeriod(this, EditEv, EditHoTol, EditHoig, BtnOK, BtnCANCEL);
    BtnCANCEL->setObjectName(QStringLiteral("BtnCANCEL"));
    BtnCANCEL->setText(QStringLiteral("&Mégsem"));
    dateEditKelte = MakeListDateEdit(this, "dateEditKelte");
    EditMszTol = MakeLineEdit(this, "EditMszTol", 12);
    EditMszIg = MakeLineEdit(this, "EditMszIg", 12);
    EditMszTol->setMaximumWidth(120);
    EditMszIg->setMaximumWidth(120);
    CBCsakosszeg = new QCheckBox(QStringLiteral("Csak összeg sorok"), this);
    CBCsakosszeg->setObjectName(QStringLiteral("CBCsakosszeg"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    fields->addRow(QStringLiteral("Hó:"), MakeListMonthRow(this, EditHoTol, EditHoig));
    fields->addRow(QStringLiteral("Tabló kelte:"), dateEditKelte);
    fields->addRow(QStringLiteral("Munkaszám/Pozicioszám:"),
                   MakeListDashRow(this, EditMszTol, EditMszIg));
    fields->addRow(CBCsakosszeg);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    FinishListForm(this, fields, BtnOK, BtnCANCEL, kWorkNumberResultHelp);
    resize(sizeHint());
}

void TFormMszEredmenyRep::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    FormActivate();
}

void TFormMszEredmenyRep::FormActivate()
{
    BtnOK->setText(OkButtonCaption());
    ResetListPeriod(EditEv, EditHoTol, EditHoig);
    dateEditKelte->SetValue(QDate::currentDate());
    EditMszTol->clear();
    EditMszIg->setText(QStringLiteral("zzzzzzzzzzzz"));
    CBCsakosszeg->setChecked(false);
}

void TFormMszEredmenyRep::BtnOKClick()
{
    if (!ListMonthsValid(EditHoTol, EditHoig))
        return;
    WorkNumberResultRequest r;
    r.year = EditEv->value();
    r.firstMonth = EditHoTol->value();
    r.lastMonth = EditHoig->value();
    r.listDate = dateEditKelte->Value();
    r.from = EditMszTol->text();
    r.to = EditMszIg->text();
    r.totalsOnly = CBCsakosszeg->isChecked();
    r.workstationKey = ProgramSettings().WorkstationKey;
    const ListingTarget target = CurrentListingTarget();
    if (!RunListWrite(m_company, [&] { WriteWorkNumberResult(m_company, r, target); }))
        return;
    StartListPrinter(target, QStringLiteral("MszEredmeny"));
    accept();
}

void ShowWorkNumberResult(TUniSQLDatabase &company, QWidget *parent)
{
    TFormMszEredmenyRep form(company, parent);
    ExecModal(form);
}

} // namespace wz
