#include "yearend/compensation/formmgrep.h"

#include "core/controls/dateedit.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/listframe.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace wz {

TFormMGRep::TFormMGRep(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormMGRep"));
    setWindowTitle(QStringLiteral("Mezőgazdasági kompenzáció kimutatás"));
    MakeListPeriod(this, EditEv, EditHotol, EditHoig, BtnOK, BtnBezaras);
    EditHotol->setObjectName(QStringLiteral("EditHotol"));
    RBPossz = new QRadioButton(QStringLiteral("Partnerekre összesített kimutatás"), this);
    RBPossz->setObjectName(QStringLiteral("RBPossz"));
    RBPartner = new QRadioButton(QStringLiteral("Részletes analitika egy partnerről"), this);
    RBPartner->setObjectName(QStringLiteral("RBPartner"));
    RBOsszpartner = new QRadioButton(QStringLiteral("Részletes analitika minden partnerról"), this);
    RBOsszpartner->setObjectName(QStringLiteral("RBOsszpartner"));
    RBPossz->setChecked(true);
    QHBoxLayout *partner = MakeListPartnerRow(this, "EditPazon", EditPazon, SpeedButton1, LabelPnev,
                                              [this] { ChooseListPartner(m_company, EditPazon, LabelPnev); });
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    dateEditKelte = MakeListDateEdit(this, "dateEditKelte");
    dateEditKelte->SetValue(QDate::currentDate());
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    form->addRow(QStringLiteral("Hó:"), MakeListMonthRow(this, EditHotol, EditHoig));
    form->addRow(RBPossz);
    form->addRow(RBPartner);
    form->addRow(RBOsszpartner);
    form->addRow(QStringLiteral("Partner:"), partner);
    form->addRow(QStringLiteral("Tabló Kelte:"), dateEditKelte);
    auto enable = [this] { EditPazon->setEnabled(RBPartner->isChecked()); };
    for (QRadioButton *b : {RBPossz, RBPartner, RBOsszpartner})
        connect(b, &QRadioButton::toggled, this, enable);
    enable();
    connect(EditPazon, &QLineEdit::editingFinished, this,
            [this] { ShowListPartnerName(m_company, EditPazon, LabelPnev); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    FinishListForm(this, form, BtnOK, BtnBezaras, 2560);
}

CompensationRequest TFormMGRep::Request() const
{
    CompensationRequest r;
    r.year = EditEv->value();
    r.firstMonth = EditHotol->value();
    r.lastMonth = EditHoig->value();
    r.summary = RBPossz->isChecked();
    r.onePartner = RBPartner->isChecked();
    r.partner = EditPazon->text();
    r.madeOn = QDate::currentDate();
    r.boardDate = dateEditKelte->Value();
    return r;
}

void TFormMGRep::BtnOKClick()
{
    if (!ListMonthsValid(EditHotol, EditHoig))
        return;
    const CompensationRequest request = Request();
    QString name;
    if (!RunListWrite(m_company, [&] {
            name = WriteCompensationList(m_company, request, CurrentListingTarget());
        }))
        return;
    StartListPrinter(CurrentListingTarget(), name);
    accept();
}

} // namespace wz
