#include "mainwindow/backup/formbackup.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/textfile.h"
#include "mainwindow/backup/databasebackup.h"
#include "mainwindow/backup/formujfloppy.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cerrno>

namespace wz {

namespace {

constexpr qint32 kPieceSize = 1400000;
const QString kWarning = QStringLiteral("FIGYELEM");

} // namespace

TFormBackup::TFormBackup(TUniSQLDatabase &database, TUniSQLDatabase &master,
                         const QString &proposedName, const QStringList &description,
                         QWidget *parent)
    : TArchiveForm(
          database,
          {QStringLiteral("Előkészités(sql dump)"), QStringLiteral("Tömörités -> work.zip"),
           QStringLiteral("Táblák felszabadítása"), QStringLiteral("Tömöritett fájl másolása")},
          parent),
      m_master(master), m_proposedName(proposedName), m_description(description)
{
    setObjectName(QStringLiteral("FormBackup"));
    setWindowTitle(QStringLiteral("Adatbázis mentés"));
    MemoDatabase->setPlainText(description.join(QLatin1Char('\n')));
    m_workFolder = WorkFolderFor(ProgramSettings().PrivateDir, database);
    connect(BtnStart, &QPushButton::clicked, this, [this] { Start(); });
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
}

bool TFormBackup::Prepare()
{
    if (!PrepareServerInfo(m_workFolder))
        return false;
    m_target = ChooseArchive(true, m_proposedName);
    if (m_target.isEmpty())
        return false;
    setWindowTitle(QStringLiteral("Adatbázis mentés - ") + m_target);
    RemovableTarget = IsRemovableTarget(m_target);
    const QString description = DescriptionFileOf(m_target);
    MemoArchive->clear();
    if (QFile::exists(description)) {
        QFile::copy(description, m_workFolder + QStringLiteral("zipinfo.txt"));
        QStringList lines;
        LoadStringsFromFile(lines, description);
        MemoArchive->setPlainText(lines.join(QLatin1Char('\n')));
    }
    return true;
}

void TFormBackup::NeedDisk(int disk, int disks, bool &go)
{
    ShowInfo(QStringLiteral(" Kérem a %1.Lemezt!\r\n(Összesen %2 db)").arg(disk).arg(disks),
             QStringLiteral("Floppy csere"));
    while (FreeSpaceAt(QFileInfo(m_target).absolutePath()) <= kPieceSize) {
        if (ShowNewDiskForm(m_target, QStringLiteral("A cél lemezen nincs elég hely!"), this) !=
            QDialog::Accepted) {
            go = false;
            break;
        }
    }
    if (!go) {
        ListProcesses->clear();
        ErrorBox(QStringLiteral("Mentés megszakitva."), kWarning);
    }
}

bool TFormBackup::DiskError(int errorCode)
{
    const QString folder = QFileInfo(m_target).absolutePath();
    for (;;) {
        if (FreeSpaceAt(folder) <= kPieceSize)
            ShowError(QStringLiteral("Nincs elég hely a lemezen!"));
        else if (errorCode == 19 || errorCode == EROFS || errorCode == EACCES)
            ShowError(QStringLiteral("Az írásvédettséget meg kell szüntetni!"));
        else if (errorCode != 0)
            ShowError(QStringLiteral("Hiba történt a lemez használata közben!"));
        if (ShowNewDiskForm(m_target, QStringLiteral("Floppy Lemez"), this) != QDialog::Accepted)
            return false;
        if (FreeSpaceAt(folder) >= kPieceSize)
            return true;
    }
}

void TFormBackup::Start()
{
    BackupSteps steps = StartRun<BackupSteps>(*this);
    steps.progress = [this](int percent) {
        SetProgress(QString::number(percent) + QStringLiteral(" %"));
    };
    BackupRequest request{m_database,
                          m_master,
                          ProgramSettings().ProgramDir,
                          m_workFolder,
                          m_target,
                          m_description,
                          [this](TFileSplitter &s) {
                              s.OnNeedDisk = [this](int disk, int disks, bool &go) {
                                  QApplication::restoreOverrideCursor();
                                  NeedDisk(disk, disks, go);
                                  QApplication::setOverrideCursor(Qt::WaitCursor);
                              };
                              s.OnError = [this](int, int, int code) {
                                  QApplication::restoreOverrideCursor();
                                  const bool retry = DiskError(code);
                                  QApplication::setOverrideCursor(Qt::WaitCursor);
                                  return retry;
                              };
                          },
                          RemovableTarget,
                          [this] {
                              QApplication::restoreOverrideCursor();
                              ErrorBox(QStringLiteral("Hiba a ZIPINFO másolása közben"), kWarning);
                              const bool retry = DiskError(0);
                              QApplication::setOverrideCursor(Qt::WaitCursor);
                              return retry;
                          }};
    const BackupResult result = RunBackup(request, steps);
    QApplication::restoreOverrideCursor();
    SetProgress(QString());
    switch (result.outcome) {
    case BackupResult::Done:
        ShowInfo(QStringLiteral("Mentés elkészült."), QStringLiteral("ÜZENET"));
        done(QDialog::Accepted);
        return;
    case BackupResult::Cancelled:
        done(QDialog::Rejected);
        return;
    case BackupResult::Failed:
        break;
    }
    if (result.otherError)
        ShowError(QStringLiteral("Egyéb hiba a mentés közben!"),
                  result.stepText + QLatin1Char('\n') + result.detail);
    else
        ErrorBox(result.detail.isEmpty() ? result.stepText
                                         : result.stepText + QLatin1Char('\n') + result.detail,
                 result.stepText == QLatin1String("Hiba a ZIP tesztelése során")
                     ? QStringLiteral("FIGYELEM !!!")
                     : kWarning);
    done(QDialog::Rejected);
}

void ShowBackupForm(TUniSQLDatabase &database, TUniSQLDatabase &master, const QString &proposedName,
                    const QStringList &description, QWidget *parent)
{
    TFormBackup form(database, master, proposedName, description, parent);
    if (form.Prepare())
        ExecModal(form);
    QApplication::restoreOverrideCursor();
}

} // namespace wz
