#include "yearend/bank/formbanklista.h"

#include "core/controls/dateedit.h"
#include "core/forms/messages.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/listframe.h"

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

TFormBankLista::TFormBankLista(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormBankLista"));
    setWindowTitle(QStringLiteral("Bank lista"));
    EditEv = MakeListYear(this);
    MakeListButtons(this, BtnOK, BtnBezaras);
    QHBoxLayout *journal =
        MakeListJournalRow(this, EditNaplo, SBtnNaplo, [this] { SBtnNaploClick(); });
    SBtnNaplo->setObjectName(QStringLiteral("SBtnNaplo"));
    QHBoxLayout *dates = MakeListDateRange(this, dateEditTol, dateEditIg);
    dateEditKelte = MakeListDateEdit(this, "dateEditKelte");
    RBTetel = new QRadioButton(QStringLiteral("Tételes lista"), this);
    RBTetel->setObjectName(QStringLiteral("RBTetel"));
    RBNyZ = new QRadioButton(QStringLiteral("Csak nyitó/záró egyenlegek"), this);
    RBNyZ->setObjectName(QStringLiteral("RBNyZ"));
    RBAtlag = new QRadioButton(QStringLiteral("Átlagárfolyam levezetés"), this);
    RBAtlag->setObjectName(QStringLiteral("RBAtlag"));
    RBTetel->setChecked(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    form->addRow(QStringLiteral("Napló jel:"), journal);
    form->addRow(QStringLiteral("Bizonylat kelte:"), dates);
    form->addRow(QStringLiteral("Tabló kelte:"), dateEditKelte);
    form->addRow(RBTetel);
    form->addRow(RBNyZ);
    form->addRow(RBAtlag);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    FinishListForm(this, form, BtnOK, BtnBezaras, 2280);
}

void TFormBankLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormBankLista::FormActivate()
{
    EditEv->setValue(QDate::currentDate().year());
    ResetListDateRange(dateEditTol, dateEditIg);
    dateEditKelte->SetValue(QDate::currentDate());
    EditEv->setFocus();
}

void TFormBankLista::SBtnNaploClick()
{
    ChooseListJournal(m_company, EditEv, EditNaplo);
}

void TFormBankLista::BtnOKClick()
{
    if (!ListJournalAndDatesValid(EditNaplo, dateEditTol, dateEditIg))
        return;
    BankListRequest request;
    request.year = EditEv->value();
    request.journal = EditNaplo->text().trimmed();
    request.from = dateEditTol->Value();
    request.to = dateEditIg->Value();
    request.listDate = dateEditKelte->Value();
    request.kind = RBNyZ->isChecked()     ? BankListKind::Balances
                   : RBAtlag->isChecked() ? BankListKind::AverageRate
                                          : BankListKind::Items;
    BankListResult result;
    if (!RunListWrite(m_company,
                      [&] { result = WriteBankList(m_company, request, CurrentListingTarget()); }))
        return;
    if (result.accountMissing)
        ShowError(kBankAccountMissing);
    StartListPrinter(CurrentListingTarget(), result.reportName);
    accept();
}

} // namespace wz
