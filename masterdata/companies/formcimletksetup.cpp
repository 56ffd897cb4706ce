#include "masterdata/companies/formcimletksetup.h"

#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/settings/stylesettings.h"
#include "masterdata/companies/roundingaccounts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace wz {

TFormCimletKSetup::TFormCimletKSetup(const QString &file, QWidget *owner)
    : QDialog(owner), m_file(file)
{
    setObjectName(QStringLiteral("FormCimletKSetup"));
    setWindowTitle(QStringLiteral("Cimlet kerekítés beállítás"));
    EditNyer = MakeLineEdit(this, "EditNyer", 8);
    EditVeszt = MakeLineEdit(this, "EditVeszt", 8);
    std::tie(BtnOK, BtnCancel) = MakeOkCancelButtons(this, "BtnOK", "BtnCancel", OkButtonCaption());

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nyereség kontirozása:"), this), 0, 0);
    grid->addWidget(EditNyer, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Veszteség kontirozása:"), this), 1, 0);
    grid->addWidget(EditVeszt, 1, 1);
    auto *buttons = MakeButtonRow({BtnOK, BtnCancel});
    auto *main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addLayout(grid);
    main->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormCimletKSetup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const RoundingAccounts a = ReadRoundingAccounts(m_file, RoundingSetupDefaults());
    EditNyer->setText(a.gain);
    EditVeszt->setText(a.loss);
    EditNyer->setFocus(Qt::OtherFocusReason);
}

void TFormCimletKSetup::BtnOKClick()
{
    WriteRoundingAccounts(m_file, {EditNyer->text(), EditVeszt->text()});
    accept();
}

} // namespace wz
