#include "yearend/partnerlog/formploglista.h"

#include "core/controls/dateedit.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/listframe.h"

#include <QDate>
#include <QFormLayout>
#include <QPushButton>

namespace wz {

TFormPlogLista::TFormPlogLista(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormPlogLista"));
    setWindowTitle(QStringLiteral("Partner változás napló"));
    MakeListButtons(this, BtnOK, BtnBezaras);
    QHBoxLayout *dates = MakeListDateRange(this, dateEditTol, dateEditIg);
    dateEditKelte = MakeListDateEdit(this, "dateEditKelte");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Dátum:"), dates);
    form->addRow(QStringLiteral("Tabló kelte:"), dateEditKelte);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    FinishListForm(this, form, BtnOK, BtnBezaras, 1);
}

void TFormPlogLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormPlogLista::FormActivate()
{
    const QDate today = QDate::currentDate();
    dateEditTol->SetValue(today);
    dateEditIg->SetValue(today);
    dateEditKelte->SetValue(today);
}

void TFormPlogLista::BtnOKClick()
{
    if (!ListDatesValid(dateEditTol, dateEditIg))
        return;
    const PartnerLogListRequest request{dateEditTol->Value(), dateEditIg->Value(),
                                        dateEditKelte->Value()};
    if (!RunListWrite(m_company,
                      [&] { WritePartnerLogList(m_company, request, CurrentListingTarget()); }))
        return;
    StartListPrinter(CurrentListingTarget(), kPartnerLogReportName);
    accept();
}

} // namespace wz
