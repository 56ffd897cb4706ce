#pragma once
// The ZIP archives of the backup and the restore (libzip). Entry names keep
// the "\" of the older archives ("sema\<db>\wzuno.ini"); the reader takes "\"
// and "/" alike. Extraction never writes outside its folder: an entry lands
// there under its own file name, without its folder path.
//
//     WriteArchive(work + "work.zip", {{"dbment.sql", work + "dbment.sql"}});
//     const ArchiveTest t = TestArchive(work + "work.zip");
//     if (!t.ok()) ... t.errors

#include "mainwindow/backup/paralleldeflate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace wz {

struct ArchiveEntry {
    QString name; // the entry's name in the archive
    QString file; // the file whose content it takes
    // The file's deflate stream when it is made already (the dump's, made as
    // the dump was written); empty: the archive makes it.
    QString deflated = {};
    DeflatedFile stream = {};
};

// Writes a new archive (an old one of that name is replaced) with every
// entry deflated on every core (paralleldeflate.h).
// The error's text, empty when done.
QString WriteArchive(const QString &zipPath, const QList<ArchiveEntry> &entries);

struct ArchiveTest {
    int entries = 0; // entries the archive lists
    int tested = 0;  // entries read whole with a matching checksum
    QStringList errors;
    bool ok() const { return errors.isEmpty() && entries == tested; }
};
// Reads every entry whole, as an extraction would, without writing it. An
// entry of `written` whose stream was made beforehand, with its file still
// there, is tested block by block on every core (TestDeflatedBlocks).
ArchiveTest TestArchive(const QString &zipPath, const QList<ArchiveEntry> &written = {});

// The entries' names as stored; throws nothing, empty when unreadable.
QStringList ArchiveEntryNames(const QString &zipPath);

// The file name of an entry: the part after its last "\" or "/".
QString EntryFileName(const QString &entryName);

// Whether an entry matches a pattern with "*" and "?" (letter case not
// counted): a pattern naming a folder ("sema\*.frm") is matched against the
// whole name, any other against the entry's file name.
bool EntryMatches(const QString &entryName, const QString &pattern);

// Extracts the entries that match any of the patterns into `folder`, each
// under its file name, replacing files there (a link among them is replaced
// by the file, never written through). Returns the files written; `error`
// gets the first failure's text (the rest is still tried).
QStringList ExtractEntries(const QString &zipPath, const QStringList &patterns,
                           const QString &folder, QString *error = nullptr);

} // namespace wz
