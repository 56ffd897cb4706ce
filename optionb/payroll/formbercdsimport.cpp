#include "optionb/payroll/formbercdsimport.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/platform/process.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/settings/stylesettings.h"
#include "optionb/payroll/payrollimport.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace wz {

namespace {
const QString kSection = QStringLiteral("BERCDS");
} // namespace

QString PayrollConverterCommand()
{
    TBigIniFile ini(ProgramWideSettingsPath());
    return ini.ReadString(kSection, QStringLiteral("KONVERTER"), QStringLiteral("cds2csv.exe"));
}

QString PayrollDownloadAddress()
{
    TBigIniFile ini(ProgramWideSettingsPath());
    return ini.ReadString(kSection, QStringLiteral("LETOLTES"), QString());
}

TFormBerCDSImport::TFormBerCDSImport(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormBerCDSImport"));
    setWindowTitle(QStringLiteral("BÉR CDS import"));
    EditFile = new QLineEdit(this);
    EditFile->setObjectName(QStringLiteral("EditFile"));
    BtnTallozas = MakeFormButton(this, "BtnTallozas", QStringLiteral("Tallózás"));
    EditEv = new QSpinBox(this);
    EditEv->setObjectName(QStringLiteral("EditEv"));
    EditEv->setRange(2013, 2100);
    EditEv->setValue(2013);
    EditNaplo = new QLineEdit(QStringLiteral("V1"), this);
    EditNaplo->setObjectName(QStringLiteral("EditNaplo"));
    EditNaplo->setMaxLength(2);
    EditBizszam = new QLineEdit(this);
    EditBizszam->setObjectName(QStringLiteral("EditBizszam"));
    EditBizszam->setMaxLength(10);
    BtnKonvertal = MakeFormButton(this, "BtnKonvertal", QStringLiteral("Kattints ide"));
    LinkLabel = new QLabel(QStringLiteral("<a href=\"#\">CDS file beolvasó, konvertáló prg. "
                                          "telepítése </a>"),
                           this);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    OpenAddress = [](const QString &address) { OpenWithDefaultApp(address); };
    BtnOK = MakeFormButton(this, "BtnOK", QStringLiteral("Rendben"));
    BtnOK->setDefault(true);
    BtnCancel = MakeFormButton(this, "BtnCancel", QStringLiteral("&Mégsem"));

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(EditFile);
    fileRow->addWidget(BtnTallozas);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("CSV fájl:"), fileRow);
    fields->addRow(QStringLiteral("Könyvelés év: "), EditEv);
    fields->addRow(QStringLiteral("Napló:"), EditNaplo);
    fields->addRow(QStringLiteral("Bizonylatszám:"), EditBizszam);
    auto *convert = new QHBoxLayout;
    convert->addWidget(new QLabel(
        QStringLiteral("A CDS fájlt elöször CSV fálba kell konvertálni.  A konverziohoz "), this));
    convert->addWidget(BtnKonvertal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(convert);
    layout->addWidget(LinkLabel);
    layout->addLayout(MakeButtonRow({BtnOK, BtnCancel}));

    connect(BtnTallozas, &QPushButton::clicked, this, [this] { BtnTallozasClick(); });
    connect(BtnKonvertal, &QPushButton::clicked, this, [this] { BtnKonvertalClick(); });
    connect(LinkLabel, &QLabel::linkActivated, this, [this] { LinkLabelClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormBerCDSImport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormBerCDSImport::FormActivate()
{
    EditBizszam->setText(PayrollVoucherNumber(QDate::currentDate()));
}

void TFormBerCDSImport::BtnTallozasClick()
{
    QFileDialog dialog(this, QString(), QString(), QStringLiteral("*.csv"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EditFile->setText(dialog.selectedFiles().first());
}

void TFormBerCDSImport::BtnKonvertalClick()
{
    const ProgramCommand command = ParseCommandLine(PayrollConverterCommand());
    if (command.program.isEmpty()) {
        ShowPlainMessage(QStringLiteral("Ez a modul nincs telepítve"));
        return;
    }
    RunCommandAndWait(command, true);
}

void TFormBerCDSImport::LinkLabelClick()
{
    // Only a web page: the setting must not start a program or open a file.
    const QUrl url(PayrollDownloadAddress().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    OpenAddress(url.toString());
}

void TFormBerCDSImport::BtnOKClick()
{
    PayrollRequest request;
    request.year = EditEv->value();
    request.journal = EditNaplo->text().trimmed();
    request.number = EditBizszam->text().trimmed();
    request.fileName = EditFile->text().trimmed();
    const PayrollOutcome outcome = ImportPayroll(m_company, request);
    if (outcome.message.isEmpty())
        return;
    ShowError(outcome.message, outcome.detail);
    if (outcome.stored)
        accept();
}

} // namespace wz
