#include "masterdata/rates/formatszamit.h"

#include "core/controls/currencyedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/text/amounttext.h"
#include "core/text/datetext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace wz {

namespace {

QLabel *valueLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFormAtszamit::TFormAtszamit(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormAtszamit"));
    setWindowTitle(QStringLiteral("Hiányzó árfolyam (számviteli törvény szerint)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    LabelBanknev = valueLabel("LabelBanknev", this);
    LabelDatum = valueLabel("LabelDatum", this);
    LabelPenznem = valueLabel("LabelPenznem", this);
    LabelFajta = valueLabel("LabelFajta", this);
    EditMennyiseg = MakeLineEdit(this, "EditMennyiseg", 6);
    EditMennyiseg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditFt = new TCurrencyEdit(this);
    EditFt->setObjectName(QStringLiteral("EditFt"));
    LabelAlappenz = valueLabel("LabelAlappenz", this);
    LabelAlappenz->setText(QStringLiteral("HUF"));
    std::tie(BtnOK, BtnCANCEL) = MakeOkCancelButtons(this, "BtnOK", "BtnCANCEL", OkButtonCaption());

    auto *grid = new QGridLayout;
    int row = 0;
    auto add = [&](const QString &caption, QWidget *w, QWidget *after = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(w, row, 1);
        if (after)
            grid->addWidget(after, row, 2);
        ++row;
    };
    add(QStringLiteral("Bank:"), LabelBanknev);
    add(QStringLiteral("Dátum:"), LabelDatum);
    add(QStringLiteral("Pénznem:"), LabelPenznem);
    grid->addWidget(LabelFajta, row++, 0, 1, 3);
    add(QStringLiteral("Mennyiség:"), EditMennyiseg);
    add(QStringLiteral("Árfolyam:"), EditFt, LabelAlappenz);
    auto *buttons = MakeButtonRow({BtnOK, BtnCANCEL});
    auto *main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize); // a small question, never stretched
    main->addLayout(grid);
    main->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCANCEL, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormAtszamit::Fill(const QString &bank, const QDate &day, const QString &currency,
                         const QString &kindLabel, int units, double rate, bool unitsEditable)
{
    LabelBanknev->setText(bank);
    LabelDatum->setText(DateDisplayText(day));
    LabelPenznem->setText(currency);
    LabelFajta->setText(kindLabel);
    EditMennyiseg->setText(QString::number(units));
    EditMennyiseg->setEnabled(unitsEditable);
    EditFt->SetValue(rate);
    m_units = units;
    m_rate = rate;
}

void TFormAtszamit::BtnOKClick()
{
    int units = m_units;
    if (EditMennyiseg->isEnabled()) {
        bool ok = false;
        units = EditMennyiseg->text().trimmed().toInt(&ok);
        if (!ok || units <= 0) {
            ShowError(QStringLiteral("Nem jó mennyiség adat"));
            EditMennyiseg->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The text is read here: F9 may come while the rate field still has it.
    const double rate = ParseAmountText(EditFt->text()).value_or(0);
    if (rate <= 0) {
        ShowError(QStringLiteral("Nem jó árfolyam adat"));
        EditFt->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_units = units;
    m_rate = rate;
    accept();
}

void TFormAtszamit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditFt->setFocus(Qt::OtherFocusReason);
}

std::optional<TypedRate> AskMissingRateInDialog(const MissingRateQuestion &q)
{
    TFormAtszamit dialog;
    dialog.Fill(q.bank, q.day, q.currency, q.kindLabel, q.units, q.rate, q.unitsEditable);
    if (ExecModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return TypedRate{dialog.Units(), dialog.Rate()};
}

} // namespace wz
