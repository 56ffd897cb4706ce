#include "listings/smalltaxpayers/formkisforg.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/listframe.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>

namespace wz {

namespace {

constexpr int kSmallTaxpayerHelp = 2280;

} // namespace

TfrmKisforg::TfrmKisforg(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("frmKisforg"));
    setWindowTitle(QStringLiteral("Kifizetések kisadozók felé"));
    EditEv = MakeListYear(this);
    DETablokelte = MakeListDateEdit(this, "DETablokelte");
    DETablokelte->SetValue(QDate::currentDate());
    QHBoxLayout *partner =
        MakeListPartnerRow(this, "editPazon", editPazon, BtnPazon, LabelPnev,
                           [this] { ChooseListPartner(m_company, editPazon, LabelPnev); });
    auto *kind = new QGroupBox(QStringLiteral("Kimutatás"), this);
    RbTeteles = new QRadioButton(QStringLiteral("Tételes"), kind);
    RbTeteles->setObjectName(QStringLiteral("RbTeteles"));
    RbOsszesen = new QRadioButton(QStringLiteral("Összesen"), kind);
    RbOsszesen->setObjectName(QStringLiteral("RbOsszesen"));
    RbOsszesen->setChecked(true);
    auto *kinds = new QHBoxLayout(kind);
    kinds->addWidget(RbTeteles);
    kinds->addWidget(RbOsszesen);
    kinds->addStretch();
    ceOsszeg = MakeListLimitEdit(this, 1000000);
    MakeListButtons(this, BtnOK, BtnBezaras);

    auto *limit = new QHBoxLayout;
    limit->addWidget(ceOsszeg);
    limit->addWidget(new QLabel(QStringLiteral("HUF"), this));
    limit->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    fields->addRow(QStringLiteral("Bizonylat kelte:"),
                   MakeListDateRange(this, dateEditdatumtol, dateEditDatumig));
    ResetListDateRange(dateEditdatumtol, dateEditDatumig);
    fields->addRow(QStringLiteral("Tabló kelte:"), DETablokelte);
    fields->addRow(QStringLiteral("Partner azonosító:"), partner);
    fields->addRow(kind);
    fields->addRow(QStringLiteral("Ahol a kifizetés több, mint  "), limit);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(editPazon, &QLineEdit::editingFinished, this,
            [this] { ShowListPartnerName(m_company, editPazon, LabelPnev); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { reject(); });
    FinishListForm(this, fields, BtnOK, BtnBezaras, kSmallTaxpayerHelp);
    resize(sizeHint());
}

void TfrmKisforg::BtnOKClick()
{
    if (!ListDatesValid(dateEditdatumtol, dateEditDatumig))
        return;
    SmallTaxpayerRequest r;
    r.year = EditEv->value();
    r.from = dateEditdatumtol->Value();
    r.to = dateEditDatumig->Value();
    r.listDate = DETablokelte->Value();
    r.partner = editPazon->text().remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    r.itemised = RbTeteles->isChecked();
    r.limit = ceOsszeg->Value();
    r.limitText = ceOsszeg->text();
    r.workstationKey = ProgramSettings().WorkstationKey;
    QList<UnmarkedSmallTaxpayer> unmarked;
    if (!RunListWrite(m_company, [&] { unmarked = FindUnmarkedSmallTaxpayers(m_company, r); }))
        return;
    if (!unmarked.isEmpty()) {
        const QStringList question = UnmarkedSmallTaxpayerQuestion(unmarked);
        if (AskYesNo(question[0], question[1], question[2], QStringLiteral("FIGYELEM!")) &&
            !RunListWrite(m_company, [&] { MarkSmallTaxpayerVouchers(m_company, unmarked); }))
            return;
    }
    const ListingTarget target = CurrentListingTarget();
    QString name;
    if (RunListWrite(m_company, [&] { name = WriteSmallTaxpayerList(m_company, r, target); }))
        StartListPrinter(target, name);
}

void ShowSmallTaxpayerPayments(TUniSQLDatabase &company, QWidget *parent)
{
    TfrmKisforg form(company, parent);
    ExecModal(form);
}

} // namespace wz
