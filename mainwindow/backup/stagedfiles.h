#pragma once
// The files of a backup (the archive and its description, or every piece of
// a split set) are written under temporary names beside their targets and
// put in place only when all of them are whole, so that a full disk or a run
// cut off never leaves half a file nor destroys the previous backup.
//
//     TStagedFiles files;
//     if (!files.Stage(work + "work.zip", target) || !files.Stage(info, description)
//         || !files.PutInPlace())
//         ... files.Cause()       // "Nincs elég hely a lemezen!" on a full disk
//
// Whatever was staged and not put in place is removed with the object.

#include <QList>
#include <QString>

namespace wz {

// The text of a failed write: a full disk (or a file grown past what the
// system allows) is named as such; any other error by the system's text.
QString WriteFailureText(int errorCode);

class TStagedFiles {
public:
    TStagedFiles() = default;
    ~TStagedFiles();
    TStagedFiles(const TStagedFiles &) = delete;
    TStagedFiles &operator=(const TStagedFiles &) = delete;

    // A new, empty file beside `target` under a name of its own, to be
    // written by the caller; empty (and Cause() set) when none could be made.
    QString NewFile(const QString &target);
    // Copies `from` whole (written through to the disk) beside `target`.
    bool Stage(const QString &from, const QString &target);
    // Renames every file staged so far over its target, in the order they
    // were staged. A link at a target is replaced, never written through.
    bool PutInPlace();
    // Notes a failure of the caller's own writing of a staged file.
    void Failed(int errorCode) { m_cause = WriteFailureText(errorCode); }

    const QString &Cause() const { return m_cause; }

private:
    struct Staged {
        QString file;
        QString target;
    };
    QList<Staged> m_staged;
    QString m_cause;
};

} // namespace wz
