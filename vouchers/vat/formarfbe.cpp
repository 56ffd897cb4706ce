#include "vouchers/vat/formarfbe.h"

#include "core/controls/currencyedit.h"
#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/datetext.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/formatszamit.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace wz {

namespace {

const QString kRateFormat = QStringLiteral("0.0000;-0.0000");

} // namespace

void PlaceNearLowerRight(QWidget *dialog)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = dialog->sizeHint().expandedTo(dialog->size());
    dialog->move(qMax(area.left(), area.right() - size.width() - 20),
                 qMax(area.top(), area.bottom() - size.height() - 40));
}

TFormArfbe::TFormArfbe(QWidget *parent) : QDialog(parent)
{
    if (TFormDB *dm = FormDB())
        Master = &dm->DB0;
    setObjectName(QStringLiteral("FormArfbe"));
    setWindowTitle(QStringLiteral("ÁFA törvény szerinti árfolyam"));

    LbPenznem = new QLabel(this);
    LbPenznem->setObjectName(QStringLiteral("LbPenznem"));
    EditAFAdev = new TCurrencyEdit(this);
    EditAFAdev->setObjectName(QStringLiteral("EditAFAdev"));
    EditAFAdev->setReadOnly(true);
    EditAFAdev->setFocusPolicy(Qt::NoFocus);
    EditArf = new TCurrencyEdit(this);
    EditArf->setObjectName(QStringLiteral("EditArf"));
    EditArf->SetDisplayFormat(kRateFormat);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    LabelDatum = new QLabel(this);
    LabelDatum->setObjectName(QStringLiteral("LabelDatum"));
    EditAFAft = new TCurrencyEdit(this);
    EditAFAft->setObjectName(QStringLiteral("EditAFAft"));
    Button1 = MakeDialogButton(this, "Button1", QStringLiteral("Közép &Árfolyam adatbázisból"));
    std::tie(BtnOK, BtnCANCEL) = MakeOkCancelButtons(this, "BtnOK", "BtnCANCEL");

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Bizonylat ÁFA tartalma:"), this), 0, 0);
    grid->addWidget(EditAFAdev, 0, 1);
    grid->addWidget(LbPenznem, 0, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(EditArf, 1, 1);
    grid->addWidget(LabelDatum, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ÁFA tartalom:"), this), 2, 0);
    grid->addWidget(EditAFAft, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("HUF"), this), 2, 2);
    auto *notes = new QLabel(
        QStringLiteral("Ha valutát HUF ellenében szerez be vagy HUF-ért értékesít akkor a "
                       "tényleges realizált árfolyamot kell használni,\n"
                       "Ha a devizában kiállított bizonylaton szerepel az ÁFA tartalom HUF -ban "
                       "akkor azt kell használni."),
        this);
    notes->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCANCEL);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(notes);
    layout->addLayout(buttons);

    connect(EditArf, &TCurrencyEdit::Exited, this, [this] { RateLeft(); });
    connect(EditAFAft, &TCurrencyEdit::Exited, this, [this] { ForintsLeft(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCANCEL, &QPushButton::clicked, this, [this] { done(2); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormArfbe::SetVatContent(double amount, const QString &currency)
{
    m_vatContent = amount;
    m_currency = currency;
    EditAFAdev->SetValue(amount);
    LbPenznem->setText(currency);
}

void TFormArfbe::SetRateLabel(const QString &text)
{
    Label3->setText(text);
}

void TFormArfbe::SetDateText(const QString &text)
{
    LabelDatum->setText(text);
}

void TFormArfbe::SetRate(double rate)
{
    EditArf->SetValue(rate);
}

double TFormArfbe::Rate() const
{
    return EditArf->Value();
}

void TFormArfbe::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BtnOK->setText(OkButtonCaption());
    EditAFAdev->SetValue(m_vatContent);
    RateLeft();
    EditArf->setFocus();
}

void TFormArfbe::RateLeft()
{
    EditAFAft->SetValue(RoundHalfEven(Rate() * m_vatContent));
}

void TFormArfbe::ForintsLeft()
{
    if (m_vatContent != 0)
        EditArf->SetValue(EditAFAft->Value() / m_vatContent);
}

void TFormArfbe::Button1Click()
{
    const std::optional<QDate> day = ParseDateText(LabelDatum->text().trimmed());
    std::optional<double> rate;
    if (day) {
        if (!Master)
            throw EDatabaseError(QStringLiteral("Database not defined!"));
        const QString bank = CompanyBankName().trimmed();
        rate = ConvertToHuf(*Master, m_currency, bank, QStringLiteral("K"), *day, 1,
                            AskMissingRateInDialog);
    }
    // A conversion that failed leaves the rate as it was, never -1.
    if (!rate || !(*rate > 0)) {
        ShowError(RateNotFoundText);
        return;
    }
    EditArf->SetValue(*rate);
    RateLeft();
}

void TFormArfbe::BtnOKClick()
{
    // F9 in a field: what was typed there counts, as if the field was left.
    if (QWidget *field = focusWidget(); field == EditArf || field == EditAFAft)
        field->clearFocus();
    const bool contentZero = WithinCent(m_vatContent);
    const bool forintsZero = WithinCent(EditAFAft->Value());
    if (Rate() >= 1 && contentZero == forintsZero) {
        accept();
        return;
    }
    ShowError(QStringLiteral("Nem megfelelő árfolyam!"));
    EditArf->setFocus();
}

} // namespace wz

namespace wz {

std::optional<double> RunVatLawRateDialog(const VatLawRateRequest &request, TUniSQLDatabase *master,
                                          QWidget *parent)
{
    TFormArfbe dialog(parent);
    dialog.Master = master;
    dialog.SetVatContent(request.vatContent, request.currency);
    dialog.SetRateLabel(request.rateLabel);
    dialog.SetDateText(request.dateText);
    dialog.SetRate(request.rate);
    PlaceNearLowerRight(&dialog);
    if (ExecModal(dialog) == QDialog::Accepted)
        return dialog.Rate();
    ShowError(TFormArfbe::CancelledText,
              request.rate > 0
                  ? QStringLiteral("A bizonylat árfolyama marad: ") + QString::number(request.rate)
                  : QString());
    return std::nullopt;
}

} // namespace wz
