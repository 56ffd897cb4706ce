#include "vouchers/correction/formazonjav.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/journals/journals.h"
#include "vouchers/correction/voucheridcorrection.h"
#include "vouchers/numbering/vouchernumbermask.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

namespace {

QLineEdit *YearEdit(QWidget *parent, const char *name)
{
    auto *e = MakeLineEdit(parent, name, 4);
    e->setInputMask(QStringLiteral("9999;_"));
    return e;
}

QLineEdit *CodeEdit(QWidget *parent, const char *name, int length)
{
    auto *e = MakeLineEdit(parent, name, length);
    UppercaseAsTyped(e);
    return e;
}

} // namespace

TFormAzonjav::TFormAzonjav(TUniSQLDatabase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FormAzonjav"));
    setWindowTitle(QStringLiteral("Azonosító adatok javítása"));

    EditEv1 = YearEdit(this, "EditEv1");
    EditNaplo1 = CodeEdit(this, "EditNaplo1", 2);
    EditBizszam1 = CodeEdit(this, "EditBizszam1", 10);
    EditEV2 = YearEdit(this, "EditEV2");
    EditNaplo2 = CodeEdit(this, "EditNaplo2", 2);
    editBizszam2 = CodeEdit(this, "editBizszam2", 10);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Év"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Napló"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Bizonylatszám"), this), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Régi azonosító adatok:"), this), 1, 0);
    grid->addWidget(EditEv1, 1, 1);
    grid->addWidget(EditNaplo1, 1, 2);
    grid->addWidget(EditBizszam1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Új azonosító adatok:"), this), 2, 0);
    grid->addWidget(EditEV2, 2, 1);
    grid->addWidget(EditNaplo2, 2, 2);
    grid->addWidget(editBizszam2, 2, 3);
    auto *buttons = MakeButtonRow({BtnOK, BtnMegsem});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setTabOrder(EditEV2, EditNaplo2);
    setTabOrder(EditNaplo2, editBizszam2);

    for (QLineEdit *e : {EditEV2, EditNaplo2})
        connect(e, &QLineEdit::editingFinished, this, [this] { NewKeyExit(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormAzonjav::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BtnOK->setText(OkButtonCaption());
    EditEV2->setFocus();
}

void TFormAzonjav::NewKeyExit()
{
    const QString year = EditEV2->text().trimmed();
    const QString journal = EditNaplo2->text().trimmed();
    if (year.size() != 4 || journal.isEmpty() || !editBizszam2->text().trimmed().isEmpty())
        return;
    TNaploRekord journalRow(m_db, year.toInt(), journal);
    const QString format = journalRow.RecordCount() == 0
                               ? QString()
                               : journalRow.FieldByName(QStringLiteral("SZAMFORMA")).AsString();
    if (format.trimmed().isEmpty())
        return;
    editBizszam2->setMaxLength(32767);
    editBizszam2->setInputMask(VoucherNumberEditMask(format));
}

void TFormAzonjav::BtnOKClick()
{
    const VoucherIdCorrection c =
        NormalizeVoucherIdCorrection({EditEv1->text(), EditNaplo1->text(), EditBizszam1->text(),
                                      EditEV2->text(), EditNaplo2->text(), editBizszam2->text()});
    try {
        if (const std::optional<CorrectionRefusal> refusal = CheckVoucherIdCorrection(m_db, c)) {
            ShowError(refusal->text, refusal->detail);
            (refusal->field == CorrectionField::OldYear ? EditEv1 : EditEV2)->setFocus();
            return;
        }
        MoveVoucherIdentifier(m_db, ProgramSettings().CompanyAlias, c.OldKey(), c.NewKey());
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
        return;
    }
    accept();
}

int RunVoucherIdCorrection(TUniSQLDatabase &db, const QString &year, const QString &journal,
                           const QString &number, QWidget *parent)
{
    TFormAzonjav form(db, parent);
    form.EditEv1->setText(year);
    form.EditNaplo1->setText(journal.trimmed());
    form.EditBizszam1->setText(VoucherNumberForDisplay(number.trimmed()));
    return ExecModal(form);
}

} // namespace wz
