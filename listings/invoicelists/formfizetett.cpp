#include "listings/invoicelists/formfizetett.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "listings/invoicelists/paidinvoices.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/partners/partners.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

TFormFizetett::TFormFizetett(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormFizetett"));
    setWindowTitle(QStringLiteral("Kifizetett számlák lista"));
    MakeListPeriod(this, EditEv, EditHoTol, EditHoig, BtnOK, BtnBezaras);
    EditPazon = new TChooserEdit<QLineEdit>(this, [this] { ChoosePartnerClick(); });
    EditPazon->setObjectName(QStringLiteral("EditPazon"));
    EditPazon->setMaxLength(9);
    EditPazon->setMaximumWidth(90);
    BtnPazon = MakeFormButton(this, "BtnPazon", QStringLiteral("F2"));
    LabelPnev = new QLabel(this);
    LabelPnev->setObjectName(QStringLiteral("LabelPnev"));
    LabelPnev->setMinimumWidth(200);
    EditNapok = MakeSpinBox(this, "EditNapok", 1, 400, 1);
    ChBFordKont = new QCheckBox(QStringLiteral("Fordított kontirozást kihagyni"), this);
    ChBFordKont->setObjectName(QStringLiteral("ChBFordKont"));

    auto *partner = new QHBoxLayout;
    partner->addWidget(EditPazon);
    partner->addWidget(BtnPazon);
    partner->addWidget(LabelPnev, 1);
    auto *days = new QHBoxLayout;
    days->addWidget(EditNapok);
    days->addWidget(new QLabel(QStringLiteral("napon belül kiegyenlített"), this));
    days->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Év:"), EditEv);
    fields->addRow(QStringLiteral("Hó:"), MakeListMonthRow(this, EditHoTol, EditHoig));
    fields->addRow(QStringLiteral("Partner:"), partner);
    fields->addRow(QString(), days);
    fields->addRow(QString(), ChBFordKont);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnPazon, &QPushButton::clicked, this, [this] { ChoosePartnerClick(); });
    connect(EditPazon, &QLineEdit::editingFinished, this, [this] { EditPazonExit(); });
    FinishListForm(this, fields, BtnOK, BtnBezaras, 2250);
}

void TFormFizetett::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ResetListPeriod(EditEv, EditHoTol, EditHoig);
}

void TFormFizetett::EditPazonExit()
{
    const QString code = NormalizePartnerCode(EditPazon->text().trimmed());
    EditPazon->setText(code);
    QString name;
    if (!code.isEmpty()) {
        try {
            name = PartnerNameOf(m_company, StoredPartnerCode(code));
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
    }
    LabelPnev->setText(name);
}

void TFormFizetett::ChoosePartnerClick()
{
    const QString chosen = ChoosePartner(QString());
    if (!chosen.isEmpty())
        EditPazon->setText(chosen);
    EditPazonExit();
    EditPazon->setFocus(Qt::OtherFocusReason);
}

void TFormFizetett::BtnOKClick()
{
    if (!ListMonthsValid(EditHoTol, EditHoig))
        return;
    EditPazonExit();
    PaidInvoiceListRequest r;
    r.year = EditEv->value();
    r.firstMonth = EditHoTol->value();
    r.lastMonth = EditHoig->value();
    r.partner = EditPazon->text().isEmpty() ? QString() : StoredPartnerCode(EditPazon->text());
    r.days = EditNapok->value();
    r.skipReversed = ChBFordKont->isChecked();
    r.today = QDate::currentDate();
    r.workstationKey = ProgramSettings().WorkstationKey;
    RunListWrite(m_company,
                 [&] { WritePaidInvoiceList(m_company, r, CurrentListingTarget(), StartPrinter); });
}

void ShowPaidInvoiceList(TUniSQLDatabase &company, QWidget *parent)
{
    TFormFizetett form(company, parent);
    ExecModal(form);
}

} // namespace wz
