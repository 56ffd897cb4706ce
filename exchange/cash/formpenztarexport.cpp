#include "exchange/cash/formpenztarexport.h"

#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/platform/prompts.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/codepages.h"
#include "exchange/cash/cashvoucherexport.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/journals/formnaplok.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

namespace {
const QString kSection = QStringLiteral("PENZTAREXPORT");
} // namespace

TfrmPenztarExport::TfrmPenztarExport(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("frmPenztarExport"));
    setWindowTitle(QStringLiteral("Pénztár bizonylat export"));
    auto date = [this](const char *name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        d->setCalendarPopup(true);
        return d;
    };
    DateFrom = date("DateFrom");
    DateTo = date("DateTo");
    CBPenznem = new QComboBox(this);
    CBPenznem->setObjectName(QStringLiteral("CBPenznem"));
    EditNaplo = MakeLineEdit(this, "EditNaplo", 2);
    EditFksz = MakeLineEdit(this, "EditFksz", 8);
    EditZaro = MakeLineEdit(this, "EditZaro", 8);
    spbNaplo = MakeDialogButton(this, "spbNaplo", QStringLiteral("F2"));
    SBtnFksz = MakeDialogButton(this, "SBtnFksz", QStringLiteral("F2"));
    SpeedButtonZaro = MakeDialogButton(this, "SpeedButtonZaro", QStringLiteral("F2"));
    CBBevetel = new QCheckBox(QStringLiteral("Bevételek"), this);
    CBBevetel->setObjectName(QStringLiteral("CBBevetel"));
    CBKiadas = new QCheckBox(QStringLiteral("Kiadások"), this);
    CBKiadas->setObjectName(QStringLiteral("CBKiadas"));
    CBKiadas->setChecked(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    std::tie(BtnOK, BtnCANCEL) =
        MakeOkCancelButtons(this, "BtnOK", "BtnCANCEL", QStringLiteral("&Rendben"));

    auto *grid = new QGridLayout;
    auto *period = new QHBoxLayout;
    period->addWidget(DateFrom);
    period->addWidget(new QLabel(QStringLiteral("-tól"), this));
    period->addWidget(DateTo);
    period->addWidget(new QLabel(QStringLiteral("-ig"), this));
    grid->addWidget(new QLabel(QStringLiteral("Időszak:"), this), 0, 0);
    grid->addLayout(period, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Pénznem:"), this), 1, 0);
    grid->addWidget(CBPenznem, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Napló:"), this), 2, 0);
    grid->addWidget(EditNaplo, 2, 1);
    grid->addWidget(spbNaplo, 2, 2);
    grid->addWidget(CBBevetel, 3, 1);
    grid->addWidget(CBKiadas, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pénztár főkönyvi számlaszám:"), this), 5, 0);
    grid->addWidget(EditFksz, 5, 1);
    grid->addWidget(SBtnFksz, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("Záró mérleg számla:"), this), 6, 0);
    grid->addWidget(EditZaro, 6, 1);
    grid->addWidget(SpeedButtonZaro, 6, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ProgressBar1);
    layout->addLayout(MakeButtonRow({BtnOK, BtnCANCEL}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCANCEL, &QPushButton::clicked, this, &QDialog::reject);
    connect(spbNaplo, &QPushButton::clicked, this, [this] { spbNaploClick(); });
    connect(SBtnFksz, &QPushButton::clicked, this, [this] { SBtnFkszClick(); });
    connect(SpeedButtonZaro, &QPushButton::clicked, this, [this] { SpeedButtonZaroClick(); });
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
}

void TfrmPenztarExport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmPenztarExport::FormActivate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    const QDate today = QDate::currentDate();
    DateFrom->setDate(QDate(today.year(), 1, 1));
    DateTo->setDate(today);
    CBPenznem->clear();
    QFile list(ResolvePath(ProgramSettings().ProgramDir + QStringLiteral("Penzek.ini")));
    if (list.open(QIODevice::ReadOnly))
        for (const QString &line :
             DecodeText(list.readAll(), CodePage::Windows1250).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                CBPenznem->addItem(line.trimmed());
    TBigIniFile ini(CompanySettingsPath());
    CBPenznem->setCurrentIndex(
        CBPenznem->findText(ini.ReadString(kSection, QStringLiteral("PENZNEM"), QStringLiteral("HUF"))));
    EditFksz->setText(ini.ReadString(kSection, QStringLiteral("PNZFKSZ"), QStringLiteral("3811")));
    EditZaro->setText(ini.ReadString(kSection, QStringLiteral("PNZZARO"), QStringLiteral("492")));
}

void TfrmPenztarExport::spbNaploClick()
{
    QString code = EditNaplo->text();
    ChooseJournal(m_company, QString::number(DateFrom->date().year()), code);
    EditNaplo->setText(code);
}

void TfrmPenztarExport::SBtnFkszClick()
{
    const QString account = ChooseAccount(m_company, QString::number(DateFrom->date().year()));
    if (!account.isEmpty())
        EditFksz->setText(account);
}

void TfrmPenztarExport::SpeedButtonZaroClick()
{
    const QString account = ChooseAccount(m_company, QString::number(DateFrom->date().year()));
    if (!account.isEmpty())
        EditZaro->setText(account);
}

void TfrmPenztarExport::StoreSettings()
{
    TBigIniFile ini(CompanySettingsPath());
    ini.WriteString(kSection, QStringLiteral("PNZFKSZ"), EditFksz->text().trimmed());
    ini.WriteString(kSection, QStringLiteral("PNZZARO"), EditZaro->text().trimmed());
    // With no currency chosen the kept one stays.
    if (CBPenznem->currentIndex() >= 0)
        ini.WriteString(kSection, QStringLiteral("PENZNEM"), CBPenznem->currentText());
}

void TfrmPenztarExport::BtnOKClick()
{
    EditNaplo->setText(EditNaplo->text().toUpper());
    if (EditFksz->text().trimmed().isEmpty()) {
        ErrorBox(QStringLiteral("Pénztár főkönyvi számlaszámot kötelező megadni!"), QStringLiteral("HIBA!"));
        return;
    }
    CashExportInput input;
    input.from = DateFrom->date();
    input.to = DateTo->date();
    input.currency = CBPenznem->currentText();
    input.journal = EditNaplo->text().trimmed();
    input.account = EditFksz->text().trimmed();
    input.receipts = CBBevetel->isChecked();
    input.payments = CBKiadas->isChecked();

    QFileDialog dialog(this, QString(), QString(),
                       QStringLiteral("CSV állományok (*.csv);;Minden állomány (*.*)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(ProposedCashFileName(QDate::currentDate(), input.receipts, input.payments));
    if (ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString fileName = dialog.selectedFiles().first();
        TCashVoucherExport run(m_company);
        ProgressBar1->reset();
        run.OnProgress = [this](int row, int rows) {
            ProgressBar1->setMaximum(qMax(1, rows - 1));
            ProgressBar1->setValue(row);
            if (row % 100 == 0)
                ProgressBar1->repaint();
        };
        int count = 0;
        try {
            BusyCursor busy;
            count = run.Write(input, fileName);
        } catch (const EMessageError &e) {
            ShowError(e.Message());
            return;
        }
        ProgressBar1->setValue(ProgressBar1->maximum());
        PromptInfo(QStringLiteral("PÉNZTÁR EXPORT"),
                   QStringLiteral("Export állomány elkészült: ") + fileName +
                       QStringLiteral("\n\nExportált bizonylatok száma: ") + QString::number(count));
    }
    StoreSettings();
    accept();
}

} // namespace wz
