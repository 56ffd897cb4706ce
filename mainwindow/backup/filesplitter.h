#pragma once
// TFileSplitter: cuts one file into numbered pieces that fit a removable
// disk, and joins such pieces back into the file. The first piece starts
// with a 31-byte header: the signature and the number of pieces (16 bits,
// little-endian); the other pieces hold nothing but the file's next bytes.
//
//     TFileSplitter s;
//     s.SetFileName(work + "work.zip");
//     s.SetSplitFileName(target);            // "X.SPL", then "X.001", "X.002" ...
//     s.Size = 1400000;
//     s.SetReduceFirstSizeBy(2000);
//     s.OnNeedDisk = [](int disk, int disks, bool &go) { ... };
//     s.Split();
//
// Without OnNeedDisk and OnError the splitter asks for disks itself when the
// pieces go to a floppy drive, and fails at the first error.

#include <QByteArray>
#include <QString>

#include <functional>

namespace wz {

class TFileSplitter {
public:
    static constexpr int HeaderSize = 31;
    static const QByteArray Signature; // the first 29 bytes of the header

    const QString &FileName() const { return m_fileName; }
    // A new name also names the first piece ("<name>.SPL") unless that was
    // set on its own before.
    void SetFileName(const QString &name);
    const QString &SplitFileName() const { return m_splitFileName; }
    void SetSplitFileName(const QString &name);

    qint32 Size = 1457664;        // bytes of a piece, header included
    quint32 BufferSize = 1457664; // bytes copied at a time
    qint32 ReduceFirstSizeBy() const { return m_reduceFirstSizeBy; }
    // Taken only when the first piece still holds a byte beside the header.
    void SetReduceFirstSizeBy(qint32 value);

    // Before a piece is written or read; clearing `go` stops the run.
    std::function<void(int diskId, int numOfDisks, bool &go)> OnNeedDisk;
    // After each chunk, the part of the current piece done in per cent.
    std::function<void(int percentDone)> OnProgress;
    // A split's piece could not be made, read or written (errorCode is the
    // system's error number); true retries, false fails the split.
    std::function<bool(int diskId, int numOfDisks, int errorCode)> OnError;

    // Every piece is written under a name of its own and renamed when
    // whole: all of them after the last one, so that a set that could not be
    // written leaves the earlier set as it was; or, with PieceByPiece (a
    // removable disk, changed between pieces), each as soon as it is whole.
    bool PieceByPiece = false;

    // Writes FileName as pieces. False when the source is missing or a
    // write failed; a run that OnNeedDisk stopped counts as done.
    bool Split();
    // The system's error number of the write that failed the last Split.
    int FailureCode() const { return m_failureCode; }
    // Joins the pieces into FileName. True when every piece that the
    // header counts was read.
    bool Join();

    // The name of piece k (from 1) of a split whose first piece is `first`.
    static QString PieceName(const QString &first, int k);
    // The number of pieces a file of `fileSize` bytes needs.
    static qint64 PieceCount(qint64 fileSize, qint32 size, qint32 reduceFirstSizeBy);

private:
    QString m_fileName;
    QString m_splitFileName;
    bool m_splitNameSet = false;
    qint32 m_reduceFirstSizeBy = 0;
    int m_failureCode = 0;
};

// The name with its last extension replaced by `extension` (with its dot).
QString ChangeFileExt(const QString &name, const QString &extension);

} // namespace wz
