#include "masterdata/common/askyear.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

namespace {
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2200;
} // namespace

TfrmEv::TfrmEv(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEv"));
    setWindowTitle(QStringLiteral("Év megadása"));
    Label1 = new QLabel(QStringLiteral("Könyvelési év:"), this);
    EditEv = new QSpinBox(this);
    EditEv->setObjectName(QStringLiteral("EditEv"));
    EditEv->setRange(kFirstYear, kLastYear);
    EditEv->setValue(DefaultYear());
    Label1->setBuddy(EditEv);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
    // Enter takes the year: OK is the default button here.
    BtnOK->setAutoDefault(true);
    BtnOK->setDefault(true);

    auto *field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(EditEv);
    auto *buttons = MakeButtonRow({BtnOK, BtnMegsem});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
}

int TfrmEv::DefaultYear()
{
    const int thisYear = QDate::currentDate().year();
    const TBigIniFile ini(UserSettingsPath());
    bool ok = false;
    const int year =
        ini.ReadString(QStringLiteral("USERINI"), QStringLiteral("EV"), QString::number(thisYear))
            .trimmed()
            .toInt(&ok);
    return ok ? year : thisYear;
}

QString AskYear(const QString &caption)
{
    TfrmEv form;
    form.setWindowTitle(caption);
    if (ExecModal(form) != QDialog::Accepted)
        return QString();
    form.EditEv->interpretText();
    return QString::number(form.EditEv->value());
}

} // namespace wz
