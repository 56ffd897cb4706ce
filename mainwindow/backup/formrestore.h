#pragma once
// TFormRestore ("Adatbázis visszaállítás"): loads a backup archive (or its
// pieces) back into one database, showing each step. Its result is
// Accepted only when the restore finished.

#include "mainwindow/backup/archiveform.h"

namespace wz {

class TFormRestore : public TArchiveForm {
public:
    TFormRestore(TUniSQLDatabase &database, TUniSQLDatabase &master, const QString &proposedName,
                 const QStringList &description, QWidget *parent = nullptr);

    // The activation: work folder, server facts, the archive chosen and put
    // into the work folder. False when the form is not to be shown.
    bool Prepare();
    // The archive chosen put into the work folder (pieces on a removable
    // disk asked for disk by disk), its description shown; a failure is
    // told and leaves only "&Mégsem".
    void Fetch(const QString &chosen);
    // "&Start": the run; the form closes after it.
    void Start();

    // Whether the archive chosen is on a removable disk.
    bool RemovableSource = false;

private:
    void NeedDisk(const QString &first, int disk, int disks, bool &go);

    TUniSQLDatabase &m_master;
    QString m_proposedName;
    QStringList m_description;
    QString m_workFolder;
};

// The menu's restore of a database; Accepted when it finished.
int ShowRestoreForm(TUniSQLDatabase &database, TUniSQLDatabase &master, const QString &proposedName,
                    const QStringList &description, QWidget *parent = nullptr);

} // namespace wz
