#include "core/attachments/attachmentforms.h"

#include "core/attachments/attachmentlists.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/progress/progressdisplay.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

namespace {

// The lists are made for the open company.
AttachmentListCompany CurrentCompany()
{
    const TProgramSettings &s = ProgramSettings();
    return {s.CompanyAlias, s.CompanyName};
}

} // namespace

// ---------------------------------------------------------------- shared

TAttachmentListForm::TAttachmentListForm(TUniSQLDatabase &db, const QString &name,
                                         const QString &caption, QWidget *parent)
    : QDialog(parent), m_db(db)
{
    setObjectName(name);
    setWindowTitle(caption);
    auto *main = new QVBoxLayout(this);
    m_fields = new QGridLayout;
    main->addLayout(m_fields);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    std::tie(BtnOK, BtnMegsem) =
        MakeOkCancelButtons(this, "BtnOK", "BtnMegsem", QStringLiteral("&F9 Rendben"));
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnMegsem);
    main->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
}

void TAttachmentListForm::Finish()
{
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 1);
}

QSpinBox *TAttachmentListForm::AddSpin(const QString &name, const QString &label, int low, int high,
                                       int value)
{
    auto *spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setRange(low, high);
    spin->setValue(value);
    const int row = m_fields->rowCount();
    m_fields->addWidget(new QLabel(label, this), row, 0);
    m_fields->addWidget(spin, row, 1);
    return spin;
}

QLineEdit *TAttachmentListForm::AddEdit(const QString &name, const QString &label)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    const int row = m_fields->rowCount();
    m_fields->addWidget(new QLabel(label, this), row, 0);
    m_fields->addWidget(edit, row, 1);
    return edit;
}

void TAttachmentListForm::showEvent(QShowEvent *event)
{
    if (!m_db.Connected()) {
        try {
            m_db.Connect();
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
    }
    QDialog::showEvent(event);
}

// ---------------------------------------------------------------- monthly file

TfrmCsvExp::TfrmCsvExp(TUniSQLDatabase &db, const TAttachmentRules &rules, QWidget *parent)
    : TAttachmentListForm(db, QStringLiteral("frmCsvExp"),
                          QStringLiteral("Melléklet lista, adatfeladás"), parent),
      m_rules(rules)
{
    const QDate today = QDate::currentDate();
    EditDir = AddEdit(QStringLiteral("EditDir"), QStringLiteral("Adat átadó könyvtár:"));
    EditDir->setText(rules.CsvDir);
    SpinEv = AddSpin(QStringLiteral("SpinEv"), QStringLiteral("Év:"), 1900, 2100, today.year());
    SpinHo = AddSpin(QStringLiteral("SpinHo"), QStringLiteral("Hónap:"), 0, 15, today.month());
    LabelFile = new QLabel(this);
    LabelFile->setObjectName(QStringLiteral("LabelFile"));
    const int row = m_fields->rowCount();
    m_fields->addWidget(new QLabel(QStringLiteral("Állománynév:"), this), row, 0);
    m_fields->addWidget(LabelFile, row, 1);
    CheckAdat = new QCheckBox(QStringLiteral("Adatfeladás"), this);
    CheckAdat->setObjectName(QStringLiteral("CheckAdat"));
    CheckAdat->setChecked(true);
    m_fields->addWidget(CheckAdat, row + 1, 1);
    connect(SpinEv, &QSpinBox::valueChanged, this, [this] { ShowFileName(); });
    connect(SpinHo, &QSpinBox::valueChanged, this, [this] { ShowFileName(); });
    EditDir->installEventFilter(this);
    ShowFileName();
    Finish();
}

QString TfrmCsvExp::Folder() const
{
    return EditDir->text();
}

void TfrmCsvExp::ShowFileName()
{
    LabelFile->setText(MonthlyAttachmentFileName(QString(), SpinEv->value(), SpinHo->value()));
}

bool TfrmCsvExp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditDir && event->type() == QEvent::FocusOut)
        EditDir->setText(NormalizeAttachmentFolder(EditDir->text()));
    return TAttachmentListForm::eventFilter(watched, event);
}

void TfrmCsvExp::BtnOKClick()
{
    EditDir->setText(NormalizeAttachmentFolder(EditDir->text()));
    MonthlyAttachmentOptions options;
    options.folder = EditDir->text();
    options.year = SpinEv->value();
    options.month = SpinHo->value();
    options.writeFile = CheckAdat->isChecked();
    TprogressDisplay progress(this);
    if (RunMonthlyAttachmentExport(m_db, CurrentCompany(), m_rules, options, &progress))
        accept();
}

// ---------------------------------------------------------------- period list

TfrmMelleklExcel::TfrmMelleklExcel(TUniSQLDatabase &db, QWidget *parent)
    : TAttachmentListForm(db, QStringLiteral("frmMelleklExcel"),
                          QStringLiteral("Melléklet lista, Excel export"), parent)
{
    SpinEv = AddSpin(QStringLiteral("SpinEv"), QStringLiteral("Év:"), 1900, 2100,
                     QDate::currentDate().year());
    SpinHoTol = AddSpin(QStringLiteral("SpinHoTol"), QStringLiteral("Hónaptól:"), 0, 15, 1);
    SpinHoIg = AddSpin(QStringLiteral("SpinHoIg"), QStringLiteral("Hónapig:"), 0, 15, 12);
    EditDolgozo = AddEdit(QStringLiteral("EditDolgozo"), QStringLiteral("Dolgozó kód:"));
    EditKod = AddEdit(QStringLiteral("EditKod"), QStringLiteral("Nyomtatvány kód:"));
    Finish();
}

void TfrmMelleklExcel::BtnOKClick()
{
    AttachmentPeriodOptions options;
    options.year = SpinEv->value();
    options.monthFrom = SpinHoTol->value();
    options.monthTo = SpinHoIg->value();
    options.employee = EditDolgozo->text();
    options.code = EditKod->text();
    if (options.monthTo < options.monthFrom) {
        MessageByKind(QStringLiteral("Hibásan megadott időszak!"), 0, 0);
        SpinHoIg->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (RunAttachmentPeriodList(m_db, CurrentCompany(), options))
        accept();
}

// ---------------------------------------------------------------- the check

TfrmHszurMellekl::TfrmHszurMellekl(TUniSQLDatabase &db, QWidget *parent)
    : TAttachmentListForm(db, QStringLiteral("frmHszurMellekl"),
                          QStringLiteral("Melléklet hibaszűrés"), parent)
{
    SpinEv = AddSpin(QStringLiteral("SpinEv"), QStringLiteral("Év:"), 1900, 2100,
                     QDate::currentDate().year());
    EditNaplo = AddEdit(QStringLiteral("EditNaplo"), QStringLiteral("Napló:"));
    EditNaplo->setMaxLength(2);
    EditDolgozo = AddEdit(QStringLiteral("EditDolgozo"), QStringLiteral("Dolgozó kód:"));
    EditDolgozo->setMaxLength(2);
    Finish();
}

void TfrmHszurMellekl::BtnOKClick()
{
    if (EditNaplo->text().trimmed().isEmpty()) {
        MessageByKind(QStringLiteral("Naplót kötelező megadni!"), 0, 0);
        EditNaplo->setFocus(Qt::OtherFocusReason);
        return;
    }
    AttachmentCheckOptions options;
    options.year = SpinEv->value();
    options.journal = EditNaplo->text();
    options.employee = EditDolgozo->text();
    options.workstationKey = ProgramSettings().WorkstationKey;
    RunAttachmentCheck(m_db, CurrentCompany(), options);
    accept();
}

// ---------------------------------------------------------------- the menu

void ShowAttachmentPeriodList(TUniSQLDatabase &db, QWidget *owner)
{
    TfrmMelleklExcel form(db, owner);
    ExecModal(form);
}

void ShowAttachmentCheck(TUniSQLDatabase &db, QWidget *owner)
{
    TfrmHszurMellekl form(db, owner);
    ExecModal(form);
}

} // namespace wz
