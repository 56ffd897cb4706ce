#include "vatstatement/carriedvatdialogs.h"

#include "core/controls/currencyedit.h"
#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

namespace {

TCurrencyEdit *AmountField(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *edit = new TCurrencyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(120);
    if (readOnly) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setStyleSheet(QStringLiteral("background-color: yellow;"));
    }
    return edit;
}

void FinishDialog(QDialog *dialog, QVBoxLayout *layout, QPushButton *ok, QPushButton *cancel)
{
    layout->addSpacing(8);
    layout->addLayout(MakeButtonRow({ok, cancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok->setText(OkButtonCaption());
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    PrepareFormKeepColors(dialog);
    if (dialog->parentWidget())
        SetHelpContext(dialog, HelpContextOf(dialog->parentWidget()));
}

} // namespace

TFormHozottbekero::TFormHozottbekero(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHozottbekero"));
    setWindowTitle(QStringLiteral("ÁFA kimutatás"));
    EditWElozorol = AmountField(this, "EditWElozorol");
    std::tie(BtnOK, BtnMegsem) =
        MakeOkCancelButtons(this, "BtnOK", "BtnMegsem", QStringLiteral("&Rendben"));
    BtnMegsem->setText(QStringLiteral("&Bezárás"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Elöző időszakokról hozott levonható ÁFA (eFt)"), EditWElozorol);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    connect(BtnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    FinishDialog(this, layout, BtnOK, BtnMegsem);
    EditWElozorol->setFocus();
}

TFormVisszaigbekero::TFormVisszaigbekero(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormVisszaigbekero"));
    setWindowTitle(QStringLiteral("ÁFA bevallás"));
    EditWTargyEgyenleg = AmountField(this, "EditWTargyEgyenleg", true);
    EditWPuNemR = AmountField(this, "EditWPuNemR", true);
    EditFelosztando = AmountField(this, "EditFelosztando", true);
    EditWVisszaig = AmountField(this, "EditWVisszaig");
    EditTovabbvitt = AmountField(this, "EditTovabbvitt");
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tárgyidőszak egyenlge: (eFt)"), EditWTargyEgyenleg);
    form->addRow(QStringLiteral("Pénzügyileg nem rendezett (eFt)"), EditWPuNemR);
    form->addRow(QStringLiteral("Felosztandó: (eFt)"), EditFelosztando);
    form->addRow(QStringLiteral("Visszaigényelhető: (eFt)"), EditWVisszaig);
    form->addRow(QStringLiteral("Továbbvitt: (eFT)"), EditTovabbvitt);
    auto *note = new QLabel(QStringLiteral("A \"továbbvitt\" mezőbe csak akkor kerüljön adat, ha "
                                           "a visszaigénylésre a törvényi feltételek nem állnak "
                                           "fent!"),
                            this);
    note->setWordWrap(true);
    note->setMaximumWidth(420);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    // Each of the two editable amounts sets its partner when left.
    connect(EditWVisszaig, &TCurrencyEdit::Exited, this, [this] {
        EditTovabbvitt->SetValue(EditFelosztando->Value() - EditWVisszaig->Value());
    });
    connect(EditTovabbvitt, &TCurrencyEdit::Exited, this, [this] {
        EditWVisszaig->SetValue(EditFelosztando->Value() - EditTovabbvitt->Value());
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    FinishDialog(this, layout, BtnOK, BtnMegsem);
    EditWVisszaig->setFocus();
}

void TFormVisszaigbekero::Preset(double balance, double unsettled, double toSplit)
{
    EditWTargyEgyenleg->SetValue(balance);
    EditWPuNemR->SetValue(unsettled);
    EditFelosztando->SetValue(toSplit);
    const double reclaimed = toSplit > unsettled ? toSplit - unsettled : 0;
    EditWVisszaig->SetValue(reclaimed);
    EditTovabbvitt->SetValue(toSplit - reclaimed);
}

bool TFormVisszaigbekero::CheckSplit()
{
    const double toSplit = EditFelosztando->Value();
    const double reclaimed = EditWVisszaig->Value();
    const bool refused = reclaimed > toSplit ||
                         (EditTovabbvitt->Value() < EditWPuNemR->Value() && reclaimed >= 0.1);
    if (refused) {
        ShowError(QStringLiteral("Nem jó felosztás!"));
        EditWVisszaig->SetValue(0);
        EditTovabbvitt->SetValue(toSplit);
        EditWVisszaig->setFocus();
        return false;
    }
    EditTovabbvitt->SetValue(toSplit - reclaimed);
    return true;
}

void TFormVisszaigbekero::BtnOKClick()
{
    // The field being left updates its partner first.
    BtnOK->setFocus();
    if (CheckSplit())
        accept();
}

TForm65Questions Form65QuestionsInDialogs(QWidget *owner)
{
    TForm65Questions q;
    q.carriedIn = [owner](double stored) {
        const NormalCursor waitsForTheBookkeeper;
        TFormHozottbekero ask(owner);
        ask.EditWElozorol->SetValue(stored);
        return ExecModal(ask) == QDialog::Accepted ? ask.EditWElozorol->Value() : stored;
    };
    q.reclaimed = [owner](double balance, double unsettled,
                          double toSplit) -> std::optional<double> {
        const NormalCursor waitsForTheBookkeeper;
        TFormVisszaigbekero split(owner);
        split.Preset(balance, unsettled, toSplit);
        if (ExecModal(split) != QDialog::Accepted)
            return std::nullopt;
        return split.EditWVisszaig->Value();
    };
    return q;
}

} // namespace wz
