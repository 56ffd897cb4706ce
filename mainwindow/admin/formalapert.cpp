#include "mainwindow/admin/formalapert.h"

#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "mainwindow/admin/companydefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

// The hourglass for the life of the object.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QLabel *WarningLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    return label;
}

} // namespace

TFormTukoralap::TFormTukoralap(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormTukoralap"));
    setWindowTitle(QStringLiteral("Számlatükör mentés alapértelmezett"));
    auto *text = new QLabel(QStringLiteral("Aktuális számlatükör mentése alapértelmezésként. A "
                                           "továbbiakban új cég nyításánál ez lesz az "
                                           "alapértelmezett"),
                            this);
    text->setWordWrap(true);
    std::tie(BtnRendben, BtnMegsem) = MakeOkCancelButtons(this, "BtnRendben", "BtnMegsem");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(MakeButtonRow({BtnRendben, BtnMegsem}));
    setMinimumWidth(420);
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    PrepareFormKeepColors(this);
}

void TFormTukoralap::BtnRendbenClick()
{
    try {
        WaitCursor wait;
        SaveDefaultChart(m_company, ProgramSettings().ProgramDir);
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    accept();
}

TFormAlapert::TFormAlapert(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormAlapert"));
    setWindowTitle(QStringLiteral("Alapéertelmezések visszaállitása"));
    EditEv = new QSpinBox(this);
    EditEv->setObjectName(QStringLiteral("EditEv"));
    EditEv->setRange(2002, 3000);
    EditEv->setValue(QDate::currentDate().year());
    auto box = [this](const char *name, const QString &caption) {
        auto *check = new QCheckBox(caption, this);
        check->setObjectName(QString::fromLatin1(name));
        return check;
    };
    CheckSzamlatukor = box("CheckSzamlatukor", QStringLiteral("Alapértelmezett számlatükör"));
    CheckNaplok = box("CheckNaplok", QStringLiteral("Alapértelmezett naplók"));
    CheckGazdes = box("CheckGazdes", QStringLiteral("Alapértelmezett Gazdasági események"));
    CheckDefiniciok =
        box("CheckDefiniciok", QStringLiteral("Alapértelmezett mérleg/eredmény definiciók"));
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    std::tie(BtnRendben, BtnMegsem) = MakeOkCancelButtons(this, "BtnRendben", "BtnMegsem");

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("Év:"), this));
    yearRow->addWidget(EditEv);
    yearRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        WarningLabel(this, QStringLiteral("FIGYELEM! Ezt a funkciót csak igen megfontoltan szabad "
                                          "használni!")));
    layout->addWidget(
        WarningLabel(this, QStringLiteral("Használata után a meglévő adatokat ellenörizni kell!")));
    layout->addLayout(yearRow);
    for (QCheckBox *check : {CheckSzamlatukor, CheckNaplok, CheckGazdes, CheckDefiniciok})
        layout->addWidget(check);
    layout->addWidget(LabelStatus);
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow({BtnRendben, BtnMegsem}));
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    // The buttons stay disabled after a run that was refused or failed:
    // F9 still runs it again and Esc still closes the window.
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F9) {
            BtnRendbenClick();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        return false;
    };
    PrepareFormKeepColors(this);
}

void TFormAlapert::Status(const QString &name)
{
    LabelStatus->setText(QStringLiteral("Alapértelmezett \"") + name +
                         QStringLiteral("\" beállítása..."));
    LabelStatus->repaint();
}

void TFormAlapert::BtnRendbenClick()
{
    BtnRendben->setEnabled(false);
    BtnMegsem->setEnabled(false);
    const bool any = CheckSzamlatukor->isChecked() || CheckNaplok->isChecked() ||
                     CheckGazdes->isChecked() || CheckDefiniciok->isChecked();
    if (!any) {
        accept();
        return;
    }
    if (!AskYesNo(QStringLiteral("Indulhat a bejelölt alapértelmezések beállítása?"), QString(),
                  QString()))
        return;
    const TProgramSettings &s = ProgramSettings();
    const int year = EditEv->value();
    {
        WaitCursor wait;
        const std::pair<QCheckBox *, DefaultTable> steps[] = {
            {CheckSzamlatukor, DefaultTable::Chart},
            {CheckNaplok, DefaultTable::Journals},
            {CheckGazdes, DefaultTable::Events}};
        try {
            for (const auto &[check, table] : steps) {
                if (!check->isChecked())
                    continue;
                Status(DefaultStepName(table));
                RestoreDefaultTable(m_company, s.ProgramDir, s.WorkstationKey, table, year);
            }
            if (CheckDefiniciok->isChecked()) {
                Status(QStringLiteral("definiciók"));
                CopyDefaultDefinitions(s.ProgramDir, s.CompanyAlias);
            }
        } catch (const EMessageError &e) {
            LabelStatus->clear();
            ShowError(e.Message());
            return;
        }
    }
    LabelStatus->setText(QStringLiteral("KÉSZ"));
    accept();
}

} // namespace wz
