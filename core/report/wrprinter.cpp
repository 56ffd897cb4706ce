#include "core/report/wrprinter.h"

#include "core/platform/paths.h"
#include "core/text/codepages.h"

#include <QFile>
#include <QSaveFile>

namespace wz {

namespace {

// The lines written but not yet handed to their data file, per thread: one
// write of many lines instead of one per line. They belong to one printer's
// open file at a time; the file gets them when they fill the buffer, when
// another file is written and when it is closed, and they go with the file
// when it is dropped.
struct PendingLines {
    const TWRPrinter *printer = nullptr;
    QSaveFile *file = nullptr;
    QString fileName;
    QByteArray bytes;
};
thread_local PendingLines pending;
constexpr qsizetype kPendingBytes = 1 << 16;

void FlushPendingLines()
{
    if (!pending.file)
        return;
    QSaveFile *file = pending.file;
    pending.file = nullptr;
    pending.printer = nullptr;
    const bool written = file->write(pending.bytes) == pending.bytes.size();
    // Emptied, its room kept for the next lines.
    pending.bytes.resize(0);
    if (!written)
        throw InOutError(kSharingViolation, pending.fileName);
}

void DropPendingLines(const TWRPrinter *printer)
{
    if (pending.printer != printer)
        return;
    pending.file = nullptr;
    pending.printer = nullptr;
    pending.bytes.resize(0);
}

} // namespace

TWRPrinter::~TWRPrinter()
{
    // A run abandoned half way leaves nothing behind.
    DropDataFile();
}

void TWRPrinter::DropDataFile()
{
    DropPendingLines(this);
    if (!dataFile)
        return;
    dataFile->cancelWriting();
    dataFile.reset();
}

void TWRPrinter::OpenDataFile(const QString &path)
{
    DropDataFile();
    const QString target = ResolvePath(path);
    QFile::remove(target);
    auto file = std::make_unique<QSaveFile>(target);
    if (!file->open(QIODevice::WriteOnly))
        throw InOutError(kAccessDenied, path);
    dataFile = std::move(file);
    dataFileName = path;
}

void TWRPrinter::CloseDataFile()
{
    if (!dataFile)
        return;
    if (pending.printer == this)
        FlushPendingLines();
    std::unique_ptr<QSaveFile> file = std::move(dataFile);
    if (!file->commit())
        throw InOutError(kSharingViolation, dataFileName);
}

void TWRPrinter::WriteDataLine(const QString &line)
{
    if (!dataFile)
        throw InOutError(kAccessDenied, OutputPrefix);
    if (pending.printer != this || pending.file != dataFile.get()) {
        FlushPendingLines();
        pending.printer = this;
        pending.file = dataFile.get();
        pending.fileName = dataFileName;
    }
    // Most lines are plain ASCII, the same bytes in Windows-1250: copied
    // straight into the pending bytes.
    QByteArray &bytes = pending.bytes;
    if (bytes.capacity() < kPendingBytes)
        bytes.reserve(2 * kPendingBytes);
    const qsizetype n = line.size();
    const QChar *in = line.constData();
    qsizetype ascii = 0;
    while (ascii < n && in[ascii].unicode() < 0x80)
        ++ascii;
    if (ascii == n) {
        const qsizetype at = bytes.size();
        bytes.resize(at + n + 2);
        char *out = bytes.data() + at;
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<char>(in[i].unicode());
        out[n] = '\r';
        out[n + 1] = '\n';
    } else {
        bytes.append(EncodeText(line, CodePage::Windows1250));
        bytes.append("\r\n", 2);
    }
    if (bytes.size() >= kPendingBytes)
        FlushPendingLines();
}

} // namespace wz
