#include "mainwindow/backup/formrestore.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/textfile.h"
#include "mainwindow/backup/databasebackup.h"
#include "mainwindow/backup/databaserestore.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace wz {

TFormRestore::TFormRestore(TUniSQLDatabase &database, TUniSQLDatabase &master,
                           const QString &proposedName, const QStringList &description,
                           QWidget *parent)
    : TArchiveForm(database,
                   {QStringLiteral("Előkészités"), QStringLiteral("zip teszteléselása"),
                    QStringLiteral("zip kicsomagolása, betöltés"),
                    QStringLiteral("Táblák felszabadítása")},
                   parent),
      m_master(master), m_proposedName(proposedName), m_description(description)
{
    setObjectName(QStringLiteral("FormRestore"));
    setWindowTitle(QStringLiteral("Adatbázis visszaállítás"));
    m_databaseTitle->setText(QStringLiteral("Adatbázis jelenlegi tartalma:"));
    m_archiveTitle->setText(QStringLiteral("Mentő fájl  tartalma:"));
    m_processTitle->setText(QStringLiteral("Jelenleg aktiv folyamatok:"));
    MemoDatabase->setPlainText(description.join(QLatin1Char('\n')));
    m_workFolder = WorkFolderFor(ProgramSettings().PrivateDir, database);
    connect(BtnStart, &QPushButton::clicked, this, [this] { Start(); });
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
}

void TFormRestore::NeedDisk(const QString &first, int disk, int disks, bool &go)
{
    if (disk <= 1 || !RemovableSource)
        return;
    for (;;) {
        const bool ok = AskOkCancel(
            QStringLiteral(" Kérem a %1.Lemezt!\r\n(Összesen %2 db)").arg(disk).arg(disks),
            QStringLiteral("Floppy csere"));
        if (!ok) {
            go = false;
            return;
        }
        if (QFile::exists(TFileSplitter::PieceName(first, disk)))
            return;
    }
}

bool TFormRestore::Prepare()
{
    if (!PrepareServerInfo(m_workFolder))
        return false;
    const QString chosen = ChooseArchive(false, m_proposedName);
    if (chosen.isEmpty())
        return false;
    RemovableSource = IsRemovableTarget(chosen);
    Fetch(chosen);
    return true;
}

void TFormRestore::Fetch(const QString &chosen)
{
    setWindowTitle(QStringLiteral("Adatbázis visszaállítás - ") + chosen);
    QString problem;
    const bool fetched = FetchArchive(
        chosen, m_workFolder,
        [this, chosen](TFileSplitter &s) {
            s.OnNeedDisk = [this, chosen](int disk, int disks, bool &go) {
                NeedDisk(chosen, disk, disks, go);
            };
        },
        &problem);
    if (!fetched) {
        ErrorBox(problem.isEmpty() ? QStringLiteral("Nem sikerült a zip fájlt beolvasni.")
                                   : problem,
                 QStringLiteral("HIBA"));
        ListProcesses->clear();
        BtnStart->setEnabled(false);
        BtnMegsem->setEnabled(true);
        return;
    }
    QStringList lines;
    const QString info = m_workFolder + QStringLiteral("zipinfo.txt");
    if (QFile::exists(info))
        LoadStringsFromFile(lines, info);
    MemoArchive->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormRestore::Start()
{
    RestoreSteps steps = StartRun<RestoreSteps>(*this);
    steps.askRates = [] {
        QApplication::restoreOverrideCursor();
        const bool yes =
            AskYesNo(QStringLiteral("Az árfolyam adatbázis közös az összes könyvelt céghez."),
                     QStringLiteral("Akarja, hogy az árfolyam adatbázis tartalma is "),
                     QStringLiteral("visszaálljon a mentésben szereplő állapotra?"),
                     QStringLiteral("FIGYELEM"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return yes;
    };
    RestoreRequest request{m_database, m_master, ProgramSettings().ProgramDir, m_workFolder,
                           m_description};
    const RestoreResult result = RunRestore(request, steps);
    QApplication::restoreOverrideCursor();
    ListProcesses->clear();
    if (result.finished) {
        LabelVouchers->setText(VoucherCountText(m_database));
        ShowInfo(QStringLiteral("Visszatöltés kész."), QStringLiteral("ÜZENET"));
        done(QDialog::Accepted);
        return;
    }
    ErrorBox(result.detail.isEmpty() ? result.stepText
                                     : result.stepText + QLatin1Char('\n') + result.detail,
             result.caption);
    done(QDialog::Rejected);
}

int ShowRestoreForm(TUniSQLDatabase &database, TUniSQLDatabase &master, const QString &proposedName,
                    const QStringList &description, QWidget *parent)
{
    TFormRestore form(database, master, proposedName, description, parent);
    int result = QDialog::Rejected;
    if (form.Prepare())
        result = ExecModal(form);
    QApplication::restoreOverrideCursor();
    return result;
}

} // namespace wz
