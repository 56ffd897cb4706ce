#include "listings/cash/formpnapi.h"

#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/listframe.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace wz {

namespace {

constexpr int kDailyBalanceHelp = 2460;

} // namespace

TFormPnapi::TFormPnapi(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormPnapi"));
    setWindowTitle(QStringLiteral("Pénztár napi záróegyenleg"));
    auto account = [this](const char *name) {
        QLineEdit *field = new TChooserEdit<QLineEdit>(
            this, [this, name] { ChooseAccountInto(findChild<QLineEdit *>(QLatin1String(name))); });
        field->setObjectName(QLatin1String(name));
        field->setMaxLength(8);
        field->setMaximumWidth(100);
        return field;
    };
    EditFksz1 = account("EditFksz1");
    EditFksz2 = account("EditFksz2");
    EditZaro = account("EditZaro");
    auto buttonFor = [this](QLineEdit *field, const char *name) {
        auto *b = MakeFormButton(this, name, QStringLiteral("F2"));
        b->setMaximumWidth(40);
        connect(b, &QPushButton::clicked, this, [this, field] { ChooseAccountInto(field); });
        return b;
    };
    auto *accounts = new QHBoxLayout;
    accounts->addWidget(EditFksz1);
    accounts->addWidget(buttonFor(EditFksz1, "BtnFksz1"));
    accounts->addWidget(EditFksz2);
    accounts->addWidget(buttonFor(EditFksz2, "BtnFksz2"));
    accounts->addWidget(new QLabel(QStringLiteral("Itt gyüjtó számlák is megadhatoak."), this));
    accounts->addStretch();
    auto *closing = new QHBoxLayout;
    closing->addWidget(EditZaro);
    closing->addWidget(buttonFor(EditZaro, "BtnZaro"));
    closing->addStretch();
    dateEditdatum = MakeListDateEdit(this, "dateEditdatum");
    auto *warning = new QLabel(QStringLiteral("Csak évnyitás után használható!"), this);
    warning->setStyleSheet(QStringLiteral("color: blue"));
    MakeListButtons(this, BtnOK, BtnBezaras);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Főkönyvi számla:"), accounts);
    fields->addRow(QStringLiteral("Záró mérleg számla:"), closing);
    dateEditTol = MakeListDateEdit(this, "dateEditTol");
    dateEditIg = MakeListDateEdit(this, "dateEditIg");
    fields->addRow(QStringLiteral("Időszak:"), MakeListMonthRow(this, dateEditTol, dateEditIg));
    fields->addRow(QStringLiteral("Lista kelte:"), dateEditdatum);
    fields->addRow(warning);
    FinishListForm(this, fields, BtnOK, BtnBezaras, kDailyBalanceHelp);
    resize(sizeHint());
}

void TFormPnapi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormPnapi::FormActivate()
{
    const QDate today = QDate::currentDate();
    EditFksz1->setText(QStringLiteral("3811"));
    EditFksz2->setText(QStringLiteral("3821"));
    EditZaro->setText(QStringLiteral("492"));
    dateEditTol->SetValue(QDate(today.year(), 1, 1));
    dateEditIg->SetValue(today);
    dateEditdatum->SetValue(today);
    EditFksz1->setFocus();
}

void TFormPnapi::ChooseAccountInto(QLineEdit *field)
{
    field->setText(ChooseAccount(m_company, QString::number(dateEditTol->Value().year())));
    field->setFocus();
}

void TFormPnapi::BtnOKClick()
{
    DailyBalanceRequest request{EditFksz1->text(),    EditFksz2->text(),   EditZaro->text(),
                                dateEditTol->Value(), dateEditIg->Value(), dateEditdatum->Value()};
    const QString error = DailyBalanceInputError(request);
    if (!error.isEmpty()) {
        ShowError(error);
        if (error == kDailyBalanceNoAccount)
            EditFksz1->setFocus();
        else if (request.from > request.to)
            dateEditTol->setFocus();
        else if (request.to > request.listDate)
            dateEditdatum->setFocus();
        return;
    }
    const ListingTarget target = CurrentListingTarget();
    DailyBalanceList list;
    if (!RunListWrite(m_company, [&] {
            list = ComputeDailyBalances(m_company, request);
            WriteDailyBalances(m_company, request, list, target);
        }))
        return;
    StartListPrinter(target, QStringLiteral("PnzNapi"));
    accept();
}

void ShowDailyCashBalances(TUniSQLDatabase &company, QWidget *parent)
{
    TFormPnapi form(company, parent);
    ExecModal(form);
}

} // namespace wz
