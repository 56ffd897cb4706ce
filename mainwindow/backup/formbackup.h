#pragma once
// TFormBackup ("Adatbázis mentés"): backs up one database into the archive
// the user chooses, showing each step; a target named "*.spl" is written in
// pieces, disk by disk.

#include "mainwindow/backup/archiveform.h"

namespace wz {

class TFormBackup : public TArchiveForm {
public:
    TFormBackup(TUniSQLDatabase &database, TUniSQLDatabase &master, const QString &proposedName,
                const QStringList &description, QWidget *parent = nullptr);

    // The activation: work folder, server facts and the save dialog. False
    // when the form is not to be shown (a failure told, or no name chosen).
    bool Prepare();
    // "&Start": the run; the form closes after it.
    void Start();

    const QString &Target() const { return m_target; }
    // Whether the target chosen is on a removable disk, asked for disk by disk.
    bool RemovableTarget = false;

private:
    void NeedDisk(int disk, int disks, bool &go);
    bool DiskError(int errorCode);

    TUniSQLDatabase &m_master;
    QString m_proposedName;
    QStringList m_description;
    QString m_workFolder;
    QString m_target;
};

// The menu's backup of a database: the form shown modally and freed.
void ShowBackupForm(TUniSQLDatabase &database, TUniSQLDatabase &master, const QString &proposedName,
                    const QStringList &description, QWidget *parent = nullptr);

} // namespace wz
