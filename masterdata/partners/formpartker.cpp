#include "masterdata/partners/formpartker.h"

#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/settings/stylesettings.h"
#include "masterdata/partners/partnercode.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TFormPartker::TFormPartker(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormPartker"));
    setWindowTitle(QStringLiteral("Partner keresés"));
    EditNev = MakeLineEdit(this, "EditNev", 40);
    EditBank = MakeLineEdit(this, "EditBank", 30);
    EditKod = MakeLineEdit(this, "EditKod", 20);
    std::tie(BtnOK, BtnCancel) = MakeOkCancelButtons(this, "BtnOK", "BtnCancel", OkButtonCaption());

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Név:"), this), 0, 0);
    grid->addWidget(EditNev, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bankszámla:"), this), 1, 0);
    grid->addWidget(EditBank, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kódszám:"), this), 2, 0);
    grid->addWidget(EditKod, 2, 1);
    auto *buttons = MakeButtonRow({BtnOK, BtnCancel});
    auto *main = new QVBoxLayout(this);
    main->addWidget(new QLabel(
        QStringLiteral("Elegendő a keresett adatok első néhány karakterét beirni"), this));
    main->addLayout(grid);
    main->addWidget(new QLabel(QStringLiteral("Lehetőség szerint szükitsük annyira a választékot, "
                                              "hogy kb. 100 megjelenitendő adat legyen."),
                               this));
    main->addLayout(buttons);
    setTabOrder(EditNev, EditBank);
    setTabOrder(EditBank, EditKod);

    connect(EditKod, &QLineEdit::editingFinished, this,
            [this] { EditKod->setText(NormalizePartnerCode(EditKod->text())); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormPartker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditNev->setFocus(Qt::OtherFocusReason);
}

void TFormPartker::BtnOKClick()
{
    // Confirmed from the code field, which was not left.
    EditKod->setText(NormalizePartnerCode(EditKod->text()));
    accept();
}

PartnerSearch TFormPartker::Search() const
{
    return {EditNev->text(), EditBank->text(), NormalizePartnerCode(EditKod->text())};
}

} // namespace wz
