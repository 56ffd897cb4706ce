#include "mainwindow/backup/archiveform.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "mainwindow/backup/databasebackup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kTick = QStringLiteral(" \u2714");

QPlainTextEdit *Memo(QWidget *parent, const char *name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setFixedHeight(m->fontMetrics().height() * 4 + 12);
    return m;
}

} // namespace

qint64 FreeSpaceAt(const QString &folder)
{
    QString probe = folder;
    while (!probe.isEmpty() && !QDir(probe).exists())
        probe = QFileInfo(probe).path() == probe ? QString() : QFileInfo(probe).path();
    return QStorageInfo(probe.isEmpty() ? QDir::currentPath() : probe).bytesAvailable();
}

TArchiveForm::TArchiveForm(TUniSQLDatabase &database, const QStringList &steps, QWidget *parent)
    : QDialog(parent), m_database(database)
{
    m_layout = new QVBoxLayout(this);
    auto *stepBox = new QVBoxLayout;
    for (int i = 0; i < steps.size(); ++i) {
        auto *l = new QLabel(steps[i], this);
        l->setObjectName(QStringLiteral("LabelStep%1").arg(i + 1));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        stepBox->addWidget(l);
        StepLabels << l;
    }
    m_layout->addLayout(stepBox);

    auto *grid = new QGridLayout;
    EditDataDir = MakeLineEdit(this, "EditDataDir");
    EditDataDir->setReadOnly(true);
    MemoDatabase = Memo(this, "MemoDatabase");
    MemoArchive = Memo(this, "MemoArchive");
    ListProcesses = new QListWidget(this);
    ListProcesses->setObjectName(QStringLiteral("ListProcesses"));
    ListProcesses->setFixedHeight(ListProcesses->fontMetrics().height() * 5 + 8);
    BtnFrissites = MakeFormButton(this, "BtnFrissites", QStringLiteral("&Frissítés"));
    LabelVouchers = new QLabel(this);
    LabelVouchers->setObjectName(QStringLiteral("LabelVouchers"));
    m_databaseTitle = new QLabel(QStringLiteral("Adatbázis:"), this);
    m_archiveTitle = new QLabel(QStringLiteral("Mentő fájl jelenlegi tartalma:"), this);
    m_processTitle = new QLabel(QStringLiteral("Aktiv folyamatok:"), this);
    grid->addWidget(new QLabel(QStringLiteral("Adatbázis könyvtár:"), this), 0, 0);
    grid->addWidget(EditDataDir, 0, 1, 1, 2);
    grid->addWidget(m_databaseTitle, 1, 0, Qt::AlignTop);
    grid->addWidget(MemoDatabase, 1, 1, 1, 2);
    grid->addWidget(m_archiveTitle, 2, 0, Qt::AlignTop);
    grid->addWidget(MemoArchive, 2, 1, 1, 2);
    grid->addWidget(m_processTitle, 3, 0, Qt::AlignTop);
    grid->addWidget(ListProcesses, 3, 1, 1, 2);
    grid->addWidget(LabelVouchers, 4, 1);
    grid->addWidget(BtnFrissites, 4, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    m_layout->addLayout(grid);

    LabelZip = new QLabel(this);
    LabelZip->setObjectName(QStringLiteral("LabelZip"));
    LabelProgress = new QLabel(this);
    LabelProgress->setObjectName(QStringLiteral("LabelProgress"));
    LabelNetwork = new QLabel(
        QStringLiteral(
            "Hálozati környezetben, ezt a funkciót célszerű az SQL szerver gépen használni."),
        this);
    LabelNetwork->setObjectName(QStringLiteral("LabelNetwork"));
    LabelNetwork->setWordWrap(true);
    SetTextColour(LabelNetwork, Qt::red);
    m_layout->addWidget(LabelZip);
    m_layout->addWidget(LabelProgress);
    m_layout->addWidget(LabelNetwork);

    BtnStart = MakeFormButton(this, "BtnStart", QStringLiteral("&Start"));
    BtnMegsem = MakeFormButton(this, "BtnMegsem", QStringLiteral("&Mégsem"));
    m_layout->addLayout(MakeButtonRow({BtnStart, BtnMegsem}));

    connect(BtnFrissites, &QPushButton::clicked, this, [this] { RefreshProcesses(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TArchiveForm::StepStarted(int step)
{
    if (step < 0 || step >= StepLabels.size())
        return;
    SetTextColour(StepLabels[step], Qt::red);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TArchiveForm::StepDone(int step)
{
    if (step < 0 || step >= StepLabels.size())
        return;
    SetTextColour(StepLabels[step], QColor(0, 128, 0));
    if (!StepLabels[step]->text().endsWith(kTick))
        StepLabels[step]->setText(StepLabels[step]->text() + kTick);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TArchiveForm::BeginRun()
{
    BtnStart->setEnabled(false);
    BtnMegsem->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TArchiveForm::SetProgress(const QString &text)
{
    LabelProgress->setText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TArchiveForm::SetZipMessage(const QString &text)
{
    LabelZip->setText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TArchiveForm::RefreshProcesses()
{
    ListProcesses->clear();
    try {
        ListProcesses->addItems(ServerProcessList(m_database));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

QString TArchiveForm::ChooseArchive(bool forSaving, const QString &proposedName)
{
    QFileDialog dialog(this, forSaving ? QStringLiteral("Mentés") : QString(),
                       QFileInfo(proposedName).path());
    dialog.setObjectName(forSaving ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    if (forSaving)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    else
        dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Mentések (*.zip *.spl)"),
         forSaving ? QStringLiteral("spl fájlok (*.spl)") : QStringLiteral("SPL fájlok (*.spl)"),
         QStringLiteral("zip fájlok (*.zip)")});
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    dialog.selectFile(QFileInfo(proposedName).fileName());
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        ListProcesses->clear();
        return QString();
    }
    return dialog.selectedFiles().first();
}

bool TArchiveForm::PrepareServerInfo(const QString &workFolder)
{
    LabelProgress->clear();
    LabelVouchers->clear();
    LabelNetwork->setVisible(m_database.Host.trimmed().toUpper() != QLatin1String("LOCALHOST"));
    QString step = QStringLiteral("Hiba a munkakönyvtár létrehozása közben");
    try {
        if (!QDir().mkpath(workFolder))
            throw EMessageError(workFolder);
        step = QStringLiteral("Hiba a zipinfo.txt törlése közben");
        const QString info = workFolder + QStringLiteral("zipinfo.txt");
        if (QFile::exists(info) && !QFile::remove(info))
            throw EMessageError(info);
        QFile::remove(workFolder + QStringLiteral("work.zip"));
        step = QStringLiteral("Hiba az adatbázis megnyitása közben");
        if (!m_database.Connected())
            m_database.Connect();
        step = QStringLiteral("Hiba az adatbázis könyvtár lekérdezése közben");
        EditDataDir->setText(ServerDataFolder(m_database));
        LabelVouchers->setText(VoucherCountText(m_database));
        step = QStringLiteral("Hiba az aktiv felhasználók lekérdezése közben");
        ListProcesses->clear();
        ListProcesses->addItems(ServerProcessList(m_database));
    } catch (const std::exception &) {
        ErrorBox(step, QStringLiteral("FIGYELEM"));
        return false;
    }
    return true;
}

} // namespace wz
