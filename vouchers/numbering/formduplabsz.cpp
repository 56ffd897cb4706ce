#include "vouchers/numbering/formduplabsz.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/settings/stylesettings.h"
#include "masterdata/journals/journals.h"
#include "vouchers/numbering/vouchernumbermask.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

TFormDuplabsz::TFormDuplabsz(const QString &duplicate, const QString &numberMask, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDuplabsz"));
    setWindowTitle(QStringLiteral("Dupla bizonylatszám"));

    auto *already = new QLabel(QStringLiteral("Már vany ilyen bizonylatszám!"), this);
    already->setStyleSheet(QStringLiteral("color: red"));
    LabelBizszam = new QLabel(VoucherNumberForDisplay(duplicate), this);
    LabelBizszam->setObjectName(QStringLiteral("LabelBizszam"));
    auto *another = new QLabel(QStringLiteral("Adjon meg másikat:!"), this);
    EditBizszam = new QLineEdit(this);
    EditBizszam->setObjectName(QStringLiteral("EditBizszam"));
    // The journal's mask in the field's own notation; without one, any
    // number that BIZSZAM holds.
    const QString mask = VoucherNumberEditMask(numberMask);
    if (mask.isEmpty())
        EditBizszam->setMaxLength(10);
    else
        EditBizszam->setInputMask(mask);
    EditBizszam->clear();
    BtnOK = MakeDialogButton(this, "BtnOK", QStringLiteral("&Rendben"));
    BtnKilep = MakeDialogButton(this, "BtnKilep", QStringLiteral("&Kilépés a programból"));

    auto *field = new QHBoxLayout;
    field->addWidget(new QLabel(QStringLiteral("Új bizonylatszám:"), this));
    field->addWidget(EditBizszam);
    auto *buttons = MakeButtonRow({BtnOK, BtnKilep});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(already);
    layout->addWidget(LabelBizszam);
    layout->addWidget(another);
    layout->addLayout(field);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(BtnKilep, &QPushButton::clicked, this, [this] { reject(); });
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnKilep;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormDuplabsz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BtnOK->setText(OkButtonCaption());
    EditBizszam->setFocus();
}

std::optional<QString> AskOtherNumberInDialog(const QString &duplicate, const QString &numberMask)
{
    TFormDuplabsz form(duplicate, numberMask);
    if (ExecModal(form) != QDialog::Accepted)
        return std::nullopt;
    return form.EditBizszam->text();
}

} // namespace wz
