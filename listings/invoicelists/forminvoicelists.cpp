#include "listings/invoicelists/forminvoicelists.h"

#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "listings/invoicelists/invoicelists.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/listings/formlistings.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>

namespace wz {

TFormSzlaLis::TFormSzlaLis(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormSzlaLis"));
    setWindowTitle(QStringLiteral("Számla Lista"));
    MakeListPeriod(this, EditEv, EditHoTol, EditHoig, BtnOK, BtnBezaras);
    QHBoxLayout *journal =
        MakeListJournalRow(this, EditNaplo, BtnNaplo, [this] { ChooseJournalClick(); });
    QHBoxLayout *dates = MakeListDateRange(this, EditDatTol, EditDatIg);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Év:"), EditEv);
    fields->addRow(QStringLiteral("Hó:"), MakeListMonthRow(this, EditHoTol, EditHoig));
    fields->addRow(QStringLiteral("Napló jel:"), journal);
    fields->addRow(QStringLiteral("Bizonylat kelte:"), dates);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    FinishListForm(this, fields, BtnOK, BtnBezaras, 2250);
}

void TFormSzlaLis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditNaplo->clear();
    ResetListDateRange(EditDatTol, EditDatIg);
    ResetListPeriod(EditEv, EditHoTol, EditHoig);
}

void TFormSzlaLis::ChooseJournalClick()
{
    ChooseListJournal(m_company, EditEv, EditNaplo);
}

void TFormSzlaLis::BtnOKClick()
{
    if (!ListMonthsValid(EditHoTol, EditHoig))
        return;
    if (!ListJournalAndDatesValid(EditNaplo, EditDatTol, EditDatIg))
        return;
    InvoiceListRequest r;
    r.year = EditEv->value();
    r.firstMonth = EditHoTol->value();
    r.lastMonth = EditHoig->value();
    r.journal = EditNaplo->text().trimmed();
    r.dateFrom = EditDatTol->Value();
    r.dateTo = EditDatIg->Value();
    if (RunListWrite(m_company,
                     [&] { WriteInvoiceList(m_company, r, CurrentListingTarget(), StartPrinter); }))
        accept();
}

TfrmBizlisnaplo::TfrmBizlisnaplo(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("frmBizlisnaplo"));
    setWindowTitle(QStringLiteral("Bizonylat lista naplónként"));
    MakeListPeriod(this, EditEv, EditHoTol, EditHoig, BtnOK, BtnBezaras);
    CBNaplo = new QComboBox(this);
    CBNaplo->setObjectName(QStringLiteral("CBNaplo"));
    CBNaplo->setMinimumWidth(80);
    CBNaplo->setMaximumWidth(100);
    EditKelte = MakeListDateEdit(this, "EditKelte");
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    fields->addRow(QStringLiteral("Hó:"), MakeListMonthRow(this, EditHoTol, EditHoig));
    fields->addRow(QStringLiteral("Napló:"), CBNaplo);
    fields->addRow(QStringLiteral("Tabló kelte:"), EditKelte);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(EditEv, &QSpinBox::valueChanged, this, [this] { EditEvChange(); });
    FinishListForm(this, fields, BtnOK, BtnBezaras, 2550);
}

void TfrmBizlisnaplo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditKelte->SetValue(QDate::currentDate());
    ResetListPeriod(EditEv, EditHoTol, EditHoig);
    EditEvChange();
}

void TfrmBizlisnaplo::EditEvChange()
{
    const QString chosen = CBNaplo->currentText();
    QStringList choices{kAllJournals};
    try {
        if (!m_company.Connected())
            m_company.Connect();
        choices = JournalChoices(m_company, EditEv->value());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    CBNaplo->clear();
    CBNaplo->addItems(choices);
    const int again = CBNaplo->findText(chosen);
    CBNaplo->setCurrentIndex(again < 0 ? 0 : again);
}

void TfrmBizlisnaplo::BtnOKClick()
{
    if (!ListMonthsValid(EditHoTol, EditHoig))
        return;
    JournalVoucherListRequest r;
    r.year = EditEv->value();
    r.firstMonth = EditHoTol->value();
    r.lastMonth = EditHoig->value();
    r.journal = CBNaplo->currentText();
    r.listDate = EditKelte->Value();
    r.workstationKey = ProgramSettings().WorkstationKey;
    if (RunListWrite(m_company, [&] {
            WriteJournalVoucherList(m_company, r, CurrentListingTarget(), StartPrinter);
        }))
        accept();
}

TFormNaploForg::TFormNaploForg(TUniSQLDatabase &company, QWidget *parent)
    : TPeriodListForm(company, QStringLiteral("FormNaploForg"),
                      QStringLiteral("Napló forgalom összesítő"), 2585, WriteJournalTurnover,
                      parent)
{
}

void ShowInvoiceList(TUniSQLDatabase &company, QWidget *parent)
{
    TFormSzlaLis form(company, parent);
    ExecModal(form);
}

void ShowJournalVoucherList(TUniSQLDatabase &company, QWidget *parent)
{
    TfrmBizlisnaplo form(company, parent);
    ExecModal(form);
}

void ShowJournalTurnover(TUniSQLDatabase &company, QWidget *parent)
{
    TFormNaploForg form(company, parent);
    ExecModal(form);
}

} // namespace wz
