#include "listings/search/formvebizlista.h"

#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "listings/journallists/listformparts.h"
#include "listings/search/queryreport.h"
#include "masterdata/listings/formlistings.h"

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <tuple>

namespace wz {

TFormVEBizLista::TFormVEBizLista(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormVEBizLista"));
    setWindowTitle(QStringLiteral("Vegyes bizonylat lista"));
    EditEv = MakeListYear(this);
    MakeListButtons(this, BtnOK, BtnBezaras);
    QHBoxLayout *journal = MakeListJournalRow(
        this, EditNaplo, BtnNaplo, [this] { ChooseListJournal(m_company, EditEv, EditNaplo); });
    EditBizszam = MakeLineEdit(this, "EditBizszam", 10);
    EditBizszam->setMaximumWidth(150);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    form->addRow(QStringLiteral("Napló jel:"), journal);
    form->addRow(QStringLiteral("Bizonylat szám"), EditBizszam);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    FinishListForm(this, form, BtnOK, BtnBezaras, 2280);
}

void TFormVEBizLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!EditBizszam->text().trimmed().isEmpty()) {
        QTimer::singleShot(0, this, [this] { BtnOKClick(); });
        return;
    }
    EditEv->setValue(QDate::currentDate().year());
    EditEv->setFocus(Qt::OtherFocusReason);
}

void TFormVEBizLista::BtnOKClick()
{
    const QString journal = EditNaplo->text().trimmed();
    const QString number = EditBizszam->text().trimmed();
    if (journal.isEmpty()) {
        ShowError(QStringLiteral("Naplót kötelező megadni!"));
        EditNaplo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (number.isEmpty()) {
        ShowError(QStringLiteral("Bizonylat számot kötelező megadni!"));
        EditBizszam->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (RunListWrite(m_company, [&] {
            WriteGeneralVoucherPrint(m_company, EditEv->value(), journal, number,
                                     CurrentListingTarget(), StartPrinter);
        }))
        accept();
}

} // namespace wz
