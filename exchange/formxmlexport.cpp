#include "exchange/formxmlexport.h"

#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "exchange/dtdviewer.h"
#include "exchange/handoverwriter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kSection = QStringLiteral("XMLEXP");
const QString kFolderKey = QStringLiteral("XMLDIR");

} // namespace

TFormXMLexport::TFormXMLexport(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormXMLexport"));
    setWindowTitle(QStringLiteral("Adat exportálás XML fájlba"));
    PanelInput = new QWidget(this);
    PanelInput->setObjectName(QStringLiteral("PanelInput"));
    EditXMLfile = MakeLineEdit(PanelInput, "EditXMLfile", 255);
    BtnXMLtallozr = MakeDialogButton(PanelInput, "BtnXMLtallozr", QStringLiteral("Tallózás"));
    SpinEv = MakeSpinBox(PanelInput, "SpinEv", 2002, 2300, ProgramSettings().CurrentYear.toInt());
    SpinHo1 = MakeSpinBox(PanelInput, "SpinHo1", 0, 15, 0);
    SpinHo2 = MakeSpinBox(PanelInput, "SpinHo2", 0, 15, 15);
    BtnDoksi = MakeDialogButton(this, "BtnDoksi", QStringLiteral("DTD megtekintése"));
    LabelProgress = new QLabel(this);
    LabelProgress->setObjectName(QStringLiteral("LabelProgress"));
    std::tie(BtnOK, BtnCANCEL) = MakeOkCancelButtons(this, "BtnOK", "BtnCANCEL", OkButtonCaption());
    BtnSugo = MakeDialogButton(this, "BtnSugo", QStringLiteral("&Súgó"));

    auto *grid = new QGridLayout(PanelInput);
    auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, PanelInput);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("XML fájl neve:"), EditXMLfile), 0, 0);
    grid->addWidget(EditXMLfile, 0, 1);
    grid->addWidget(BtnXMLtallozr, 0, 2);
    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(SpinEv);
    yearRow->addStretch(1);
    grid->addWidget(label(QStringLiteral("Év:"), SpinEv), 1, 0);
    grid->addLayout(yearRow, 1, 1);
    auto *monthRow = new QHBoxLayout;
    monthRow->addWidget(SpinHo1);
    monthRow->addWidget(new QLabel(QStringLiteral("-tól"), PanelInput));
    monthRow->addWidget(SpinHo2);
    monthRow->addWidget(new QLabel(QStringLiteral("-ig"), PanelInput));
    monthRow->addStretch(1);
    grid->addWidget(label(QStringLiteral("Hónap:"), SpinHo1), 2, 0);
    grid->addLayout(monthRow, 2, 1);
    grid->setColumnStretch(1, 1);
    EditXMLfile->setMinimumWidth(EditXMLfile->fontMetrics().horizontalAdvance(QLatin1Char('x')) *
                                 48);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(PanelInput);
    layout->addWidget(LabelProgress);
    layout->addLayout(MakeButtonRow({BtnDoksi, BtnOK, BtnCANCEL, BtnSugo}));

    connect(BtnXMLtallozr, &QPushButton::clicked, this, [this] { BtnXMLtallozrClick(); });
    connect(BtnDoksi, &QPushButton::clicked, this, [this] { BtnDoksiClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCANCEL, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnSugo, &QPushButton::clicked, this, [] { ShowHelpContext(7100); });
    FormCreate();
}

void TFormXMLexport::FormCreate()
{
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 7100);
}

void TFormXMLexport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormXMLexport::FormActivate()
{
    const TProgramSettings &s = ProgramSettings();
    BtnOK->setText(OkButtonCaption());
    LabelProgress->clear();
    m_lastFolder = s.ProgramDir;
    EditXMLfile->setText(s.ProgramDir + s.CompanyName + QStringLiteral(".xml"));
    SpinEv->setValue(s.CurrentYear.toInt());
    SpinHo2->setValue(15);
    LoadFolder();
    SpinEv->setFocus();
}

QString TFormXMLexport::FolderOfFileField() const
{
    return WithTrailingSlash(QFileInfo(EditXMLfile->text().trimmed()).path());
}

void TFormXMLexport::LoadFolder()
{
    const TBigIniFile settings(UserSettingsPath());
    m_lastFolder = settings.ReadString(kSection, kFolderKey, FolderOfFileField());
}

void TFormXMLexport::SaveFolder()
{
    TBigIniFile settings(UserSettingsPath());
    settings.WriteString(kSection, kFolderKey, m_lastFolder);
    settings.UpdateFile();
}

void TFormXMLexport::BtnXMLtallozrClick()
{
    QFileDialog dialog(this, QString(), m_lastFolder,
                       QStringLiteral("XML fájlok (*.xml);;Minden fájl (*.*)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EditXMLfile->setText(dialog.selectedFiles().first());
}

void TFormXMLexport::BtnDoksiClick()
{
    ShowHandoverDtd(this);
}

void TFormXMLexport::SetControlsEnabled(bool enabled)
{
    PanelInput->setEnabled(enabled);
    for (QPushButton *b : {BtnDoksi, BtnOK, BtnCANCEL, BtnSugo})
        b->setEnabled(enabled);
}

void TFormXMLexport::BtnOKClick()
{
    const TProgramSettings &s = ProgramSettings();
    HandoverExportRequest request{EditXMLfile->text().trimmed(),
                                  SpinEv->value(),
                                  SpinHo1->value(),
                                  SpinHo2->value(),
                                  s.CompanyName,
                                  s.CompanyTaxNumber};
    HandoverExportResult result;
    {
        BusyCursor busy;
        SetControlsEnabled(false);
        m_lastFolder = FolderOfFileField();
        SaveFolder();
        try {
            if (!m_company.Connected())
                m_company.Connect();
            result = ExportHandoverFile(
                m_company, request, [this](const QString &journal, const QString &number) {
                    LabelProgress->setText(journal + QLatin1Char(' ') + number);
                    LabelProgress->repaint();
                });
        } catch (const EMessageError &e) {
            result.status = HandoverExportResult::Failed;
            result.error = e.Message();
        }
        LabelProgress->clear();
    }
    switch (result.status) {
    case HandoverExportResult::NothingToExport:
        ShowError(QStringLiteral("Nincs exportálandó adat."));
        break;
    case HandoverExportResult::Written:
        ShowError(QStringLiteral("XML fájl elkészült."), request.fileName);
        break;
    case HandoverExportResult::Failed:
        // The form stays, so the name or the folder can be put right.
        ShowError(QStringLiteral("Nem sikerült az XML fájl írása: ") + request.fileName,
                  result.error);
        SetControlsEnabled(true);
        return;
    }
    accept();
}

} // namespace wz
