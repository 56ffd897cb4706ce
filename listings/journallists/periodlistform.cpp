#include "listings/journallists/periodlistform.h"

#include "core/controls/dateedit.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/listings/formlistings.h"

#include <QDate>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace wz {

TPeriodListForm::TPeriodListForm(TUniSQLDatabase &company, const QString &name,
                                 const QString &title, int helpContext, WriteList write,
                                 QWidget *parent)
    : QDialog(parent), m_company(company), m_write(std::move(write))
{
    setObjectName(name);
    setWindowTitle(title);
    MakeListPeriod(this, EditEv, EditHoTol, EditHoig, BtnOK, BtnBezaras);
    EditKelte = MakeListDateEdit(this, "EditKelte");
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    fields->addRow(QStringLiteral("Hó:"), MakeListMonthRow(this, EditHoTol, EditHoig));
    fields->addRow(QStringLiteral("Tabló kelte:"), EditKelte);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    FinishListForm(this, fields, BtnOK, BtnBezaras, helpContext);
}

void TPeriodListForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditKelte->SetValue(QDate::currentDate());
    ResetListPeriod(EditEv, EditHoTol, EditHoig);
}

void TPeriodListForm::BtnOKClick()
{
    if (!ListMonthsValid(EditHoTol, EditHoig))
        return;
    PeriodListRequest r;
    r.year = EditEv->value();
    r.firstMonth = EditHoTol->value();
    r.lastMonth = EditHoig->value();
    r.listDate = EditKelte->Value();
    if (RunListWrite(m_company,
                     [&] { m_write(m_company, r, CurrentListingTarget(), StartPrinter); }))
        accept();
}

} // namespace wz
