#include "vouchers/averagerate/formbankatlagarf.h"

#include "core/controls/currencyedit.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/settings/stylesettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TFormbankAtlagarf::TFormbankAtlagarf(const QString &caption, const QString &currency,
                                     const AccountStock &stock, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormbankAtlagarf"));
    setWindowTitle(QStringLiteral("Átlag árfolyam adatok"));

    Label1 = new QLabel(caption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EditDev = new TCurrencyEdit(this);
    EditDev->setObjectName(QStringLiteral("EditDev"));
    EditDev->SetValue(stock.dev);
    EditHUF = new TCurrencyEdit(this);
    EditHUF->setObjectName(QStringLiteral("EditHUF"));
    EditHUF->SetValue(stock.ft);
    EditPenznem = new QLineEdit(currency, this);
    EditPenznem->setObjectName(QStringLiteral("EditPenznem"));
    EditPenznem->setReadOnly(true);
    EditPenznem->setFocusPolicy(Qt::NoFocus);
    CEarf = new TCurrencyEdit(this);
    CEarf->setObjectName(QStringLiteral("CEarf"));
    CEarf->SetDisplayFormat(QStringLiteral(",0.0000;-,0.0000"));
    CEarf->setReadOnly(true);
    CEarf->setFocusPolicy(Qt::NoFocus);
    CEarf->setStyleSheet(QStringLiteral("background-color: lime"));
    Cb1 = new QCheckBox(QStringLiteral("Terhelések árfolyamának ellenörző megjelenítése"), this);
    Cb1->setObjectName(QStringLiteral("Cb1"));
    std::tie(BitBtn1, BitBtn2) = MakeOkCancelButtons(this, "BitBtn1", "BitBtn2");
    BitBtn2->setEnabled(caption != ClosingStockCaption);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(EditDev, 1, 0);
    grid->addWidget(EditPenznem, 1, 1);
    grid->addWidget(EditHUF, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("HUF"), this), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Átlag árfolyam:"), this), 3, 0);
    grid->addWidget(CEarf, 3, 1);
    auto *buttons = MakeButtonRow({BitBtn1, BitBtn2});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Cb1);
    layout->addLayout(buttons);

    for (TCurrencyEdit *e : {EditDev, EditHUF})
        connect(e, &TCurrencyEdit::Exited, this, [this] { EditStockExit(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    // Enter takes the check box and leaves the form open.
    KeysOf(this).keyUp = [this](QKeyEvent *e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        RateCheckDisplay() = Cb1->isChecked();
        return true;
    };
    KeysOf(this).keyDown = [](QKeyEvent *e) {
        return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    };
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    FormActivate();
}

AccountStock TFormbankAtlagarf::Stock() const
{
    return {EditDev->Value(), EditHUF->Value()};
}

void TFormbankAtlagarf::FormActivate()
{
    EditStockExit();
    Cb1->setChecked(RateCheckDisplay());
}

void TFormbankAtlagarf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditDev->setFocus();
}

void TFormbankAtlagarf::EditStockExit()
{
    const AccountStock stock = Stock();
    CEarf->SetValue(stock.dev != 0 ? stock.ft / stock.dev : 0);
}

void TFormbankAtlagarf::BitBtn1Click()
{
    RateCheckDisplay() = Cb1->isChecked();
    accept();
}

void TFormbankAtlagarf::reject()
{
    // The closing stock must be confirmed.
    if (BitBtn2->isEnabled())
        QDialog::reject();
}

} // namespace wz
