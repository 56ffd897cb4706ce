#include "listings/invoicelists/formnyitott.h"

#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "listings/invoicelists/openitems.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/partners/partnercode.h"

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

TfrmNyitott::TfrmNyitott(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("frmNyitott"));
    setWindowTitle(QStringLiteral("Kintlévőség lista"));
    const int year = QDate::currentDate().year();
    EditEvTol = MakeSpinBox(this, "EditEvTol", 1900, 2100, year);
    EditEvTol->setMaximumWidth(90);
    EditEvIg = MakeSpinBox(this, "EditEvIg", 1900, 2100, year);
    EditPazon = MakeLineEdit(this, "EditPazon", 9);
    EditPazon->setMaximumWidth(90);
    LabelPnev = new QLabel(this);
    LabelPnev->setObjectName(QStringLiteral("LabelPnev"));
    LabelPnev->setMinimumWidth(200);
    EditHatar = new TdateEdit(this);
    EditHatar->setObjectName(QStringLiteral("EditHatar"));
    EditHatar->setMinimumWidth(110);
    EditHatar->setMaximumWidth(130);
    std::tie(BtnOK, BtnBezaras) =
        MakeOkCancelButtons(this, "BtnOK", "BtnBezaras", OkButtonCaption());
    BtnBezaras->setText(QStringLiteral("&Bezárás"));

    auto *years = new QHBoxLayout;
    years->addWidget(EditEvTol);
    years->addWidget(new QLabel(QStringLiteral("-"), this));
    years->addWidget(EditEvIg);
    years->addStretch();
    auto *partner = new QHBoxLayout;
    partner->addWidget(EditPazon);
    partner->addWidget(new QLabel(QStringLiteral("ha üres mindről"), this));
    partner->addWidget(LabelPnev, 1);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Év:"), years);
    fields->addRow(QStringLiteral("Partner:"), partner);
    fields->addRow(QStringLiteral("Csak amik esedékessége nem későbbi mint  "), EditHatar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(MakeButtonRow({BtnOK, BtnBezaras}));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnBezaras, &QPushButton::clicked, this, [this] { reject(); });
    connect(EditPazon, &QLineEdit::editingFinished, this, [this] { EditPazonExit(); });
}

void TfrmNyitott::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const int year = QDate::currentDate().toString(QStringLiteral("yyyy")).left(4).toInt();
    EditEvTol->setValue(year);
    EditEvIg->setValue(year);
    EditHatar->SetValue(QDate::currentDate());
    EditEvTol->setFocus();
}

void TfrmNyitott::EditPazonExit()
{
    const QString code = NormalizePartnerCode(EditPazon->text().trimmed());
    EditPazon->setText(code);
    if (code.isEmpty()) {
        LabelPnev->clear();
        return;
    }
    try {
        LabelPnev->setText(
            SqlValue(m_company, QStringLiteral("SELECT PNEV1 FROM PARTNER WHERE PAZON=':PPAZON'"),
                     {{QStringLiteral("PPAZON"), StoredPartnerCode(code)}})
                .value_or(QStringLiteral("???"))
                .trimmed());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TfrmNyitott::BtnOKClick()
{
    EditPazonExit();
    OpenItemListRequest r;
    r.yearFrom = EditEvTol->value();
    r.yearTo = EditEvIg->value();
    r.partner = EditPazon->text().isEmpty() ? QString() : StoredPartnerCode(EditPazon->text());
    r.dueLimit = EditHatar->Value();
    r.workstationKey = ProgramSettings().WorkstationKey;
    bool written = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (!m_company.Connected())
            m_company.Connect();
        written = WriteOpenItemList(m_company, r, CurrentListingTarget(), StartPrinter);
    } catch (const EMessageError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
    if (!written)
        ShowError(QStringLiteral("Nincs eredmény"));
}

void ShowOpenItemList(TUniSQLDatabase &company, QWidget *parent)
{
    TfrmNyitott form(company, parent);
    ExecModal(form);
}

} // namespace wz
