#include "listings/journallists/formnaplolis.h"

#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "listings/journallists/journallists.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/listings/formlistings.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

TFormNaploLis::TFormNaploLis(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormNaploLis"));
    setWindowTitle(QStringLiteral("Napló Lista"));
    MakeListPeriod(this, EditEv, EditHoTol, EditHoig, BtnOK, BtnBezaras);
    QHBoxLayout *journal =
        MakeListJournalRow(this, EditNaplo, BtnNaplo, [this] { ChooseJournalClick(); });
    QHBoxLayout *dates = MakeListDateRange(this, EditDatTol, EditDatIg);
    EditKelte = MakeListDateEdit(this, "EditKelte");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    form->addRow(QStringLiteral("Hó:"), MakeListMonthRow(this, EditHoTol, EditHoig));
    form->addRow(QStringLiteral("Napló jel:"), journal);
    form->addRow(QStringLiteral("Bizonylat kelte:"), dates);
    form->addRow(QStringLiteral("Tabló kelte:"), EditKelte);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    FinishListForm(this, form, BtnOK, BtnBezaras, 2250);
}

void TFormNaploLis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QDate today = QDate::currentDate();
    EditNaplo->clear();
    ResetListDateRange(EditDatTol, EditDatIg);
    EditKelte->SetValue(today);
    ResetListPeriod(EditEv, EditHoTol, EditHoig);
}

void TFormNaploLis::ChooseJournalClick()
{
    ChooseListJournal(m_company, EditEv, EditNaplo);
}

void TFormNaploLis::BtnOKClick()
{
    if (!ListMonthsValid(EditHoTol, EditHoig))
        return;
    if (!ListJournalAndDatesValid(EditNaplo, EditDatTol, EditDatIg))
        return;
    JournalPostingListRequest request;
    request.year = EditEv->value();
    request.firstMonth = EditHoTol->value();
    request.lastMonth = EditHoig->value();
    request.journal = EditNaplo->text().trimmed();
    request.dateFrom = EditDatTol->Value();
    request.dateTo = EditDatIg->Value();
    request.listDate = EditKelte->Value();
    if (RunListWrite(m_company, [&] {
            WriteJournalPostingList(m_company, request, CurrentListingTarget(), StartPrinter);
        }))
        accept();
}

TFormBizLis::TFormBizLis(TUniSQLDatabase &company, QWidget *parent)
    : TPeriodListForm(company, QStringLiteral("FormBizLis"), QStringLiteral("Bizonylat Lista"),
                      2550, WriteVoucherList, parent)
{
}

void ShowJournalPostingList(TUniSQLDatabase &company, QWidget *parent)
{
    TFormNaploLis form(company, parent);
    ExecModal(form);
}

void ShowVoucherList(TUniSQLDatabase &company, QWidget *parent)
{
    TFormBizLis form(company, parent);
    ExecModal(form);
}

} // namespace wz
