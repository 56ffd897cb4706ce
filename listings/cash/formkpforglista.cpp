#include "listings/cash/formkpforglista.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/listframe.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace wz {

namespace {

constexpr int kCashTurnoverHelp = 2280;

} // namespace

TFormKpForgLista::TFormKpForgLista(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormKpForgLista"));
    setWindowTitle(QStringLiteral("Készpénz forgalom lista"));
    EditEv = MakeListYear(this);
    QHBoxLayout *partner = MakeListPartnerRow(this, "EditPazon", EditPazon, BtnPazon, LabelPnev,
                                              [this] { ChoosePartnerClick(); });
    RBTeteles = new QRadioButton(QStringLiteral("Tételes"), this);
    RBTeteles->setObjectName(QStringLiteral("RBTeteles"));
    RBOsszesen = new QRadioButton(QStringLiteral("Összesen"), this);
    RBOsszesen->setObjectName(QStringLiteral("RBOsszesen"));
    RBOsszesen->setChecked(true);
    ceOsszeg = MakeListLimitEdit(this, 1900000);
    DETablokelte = MakeListDateEdit(this, "DETablokelte");
    MakeListButtons(this, BtnOK, BtnBezaras);

    auto *kind = new QHBoxLayout;
    kind->addWidget(RBTeteles);
    kind->addWidget(RBOsszesen);
    kind->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    fields->addRow(kind);
    fields->addRow(QStringLiteral("Partner azonosító:"), partner);
    fields->addRow(QStringLiteral("Bizonylat kelte:"),
                   MakeListDateRange(this, dateEditdatumtol, dateEditDatumig));
    fields->addRow(QStringLiteral("Tabló kelte:"), DETablokelte);
    fields->addRow(QStringLiteral("Összeg >= "), ceOsszeg);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(EditPazon, &QLineEdit::editingFinished, this, [this] { EditPazonExit(); });
    connect(RBTeteles, &QRadioButton::toggled, this, [this] { KindChanged(); });
    KindChanged();
    FinishListForm(this, fields, BtnOK, BtnBezaras, kCashTurnoverHelp);
    resize(sizeHint());
}

void TFormKpForgLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormKpForgLista::FormActivate()
{
    EditEv->setValue(QDate::currentDate().year());
    ResetListDateRange(dateEditdatumtol, dateEditDatumig);
    DETablokelte->SetValue(QDate::currentDate());
    EditEv->setFocus();
}

void TFormKpForgLista::KindChanged()
{
    EditPazon->setEnabled(RBTeteles->isChecked());
    BtnPazon->setEnabled(RBTeteles->isChecked());
}

void TFormKpForgLista::EditPazonExit()
{
    ShowListPartnerName(m_company, EditPazon, LabelPnev);
}

void TFormKpForgLista::ChoosePartnerClick()
{
    if (RBTeteles->isChecked())
        ChooseListPartner(m_company, EditPazon, LabelPnev);
}

void TFormKpForgLista::BtnOKClick()
{
    if (!ListDatesValid(dateEditdatumtol, dateEditDatumig))
        return;
    EditPazonExit();
    CashTurnoverRequest r;
    r.year = EditEv->value();
    r.itemised = RBTeteles->isChecked();
    const QString typed = EditPazon->text();
    r.partner = typed.left(6) + typed.mid(7, 2);
    r.from = dateEditdatumtol->Value();
    r.to = dateEditDatumig->Value();
    r.listDate = DETablokelte->Value();
    r.limit = ceOsszeg->Value();
    r.limitText = ceOsszeg->text();
    const ListingTarget target = CurrentListingTarget();
    if (RunListWrite(m_company, [&] { WriteCashTurnover(m_company, r, target, false); }))
        StartListPrinter(target,
                         r.itemised ? QStringLiteral("KpNapiForg") : QStringLiteral("KpForgalom"));
}

void ShowCashTurnover(TUniSQLDatabase &company, QWidget *parent)
{
    TFormKpForgLista form(company, parent);
    ExecModal(form);
}

} // namespace wz
