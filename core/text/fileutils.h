#pragma once
// Copying, deleting and making files and folders, and handing a document to
// the desktop. Names may be spelt in any case (see core/platform/paths.h).

#include <QString>

#include <functional>

namespace wz {

// What a form may watch while files are copied: a progress bar advanced by
// each block written and a label showing the target. Both empty at start; a
// caller sets them for the duration of a copy (ScopedCopyProgress).
struct CopyProgressHooks {
    std::function<void(qint64 bytes)> advance;
    std::function<void(const QString &target)> status;
};
CopyProgressHooks &copyProgressHooks();

class ScopedCopyProgress {
public:
    explicit ScopedCopyProgress(CopyProgressHooks hooks);
    ~ScopedCopyProgress();
    ScopedCopyProgress(const ScopedCopyProgress &) = delete;
    ScopedCopyProgress &operator=(const ScopedCopyProgress &) = delete;

private:
    CopyProgressHooks m_previous;
};

// Copies one file in blocks of 20 000 bytes, adding each block to
// `bytesCopied`. False when the source is missing or a read or write fails
// (a partial target stays).
bool CopyOneFile(const QString &source, const QString &target, qint64 &bytesCopied);

// Copies one file (`source` without "*": `target` is the file) or every file
// that the mask `source` matches into the folder `target`. The target folder
// is made first. With `overwrite` off, files already in the target are left
// alone; with `deleteSource` on, the source files are removed once copied (or
// found already in the target). Stops at the first failed copy and gives its
// result.
bool CopyFiles(const QString &source, const QString &target, bool overwrite, qint64 &bytesCopied,
               bool deleteSource);

// A name without "*" and "?" deletes that one file, without asking. A mask
// asks "Törölni <mask> ?" first and then deletes every file it matches and
// every folder it matches, with their contents (asking again for each).
// Failures are ignored.
void DeleteByMask(const QString &mask);

// True when the folder exists or could be made (with its parents).
bool MakeFolderIfMissing(const QString &folder);

// Removes an empty folder.
bool RemoveFolder(const QString &folder);

} // namespace wz
