#include "core/report/wrprinter.h"

#include "core/platform/paths.h"
#include "core/text/codepages.h"

#include <QFile>
#include <QSaveFile>

namespace wz {

TWRPrinter::~TWRPrinter()
{
    // A run abandoned half way leaves nothing behind.
    DropDataFile();
}

void TWRPrinter::DropDataFile()
{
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
    std::unique_ptr<QSaveFile> file = std::move(dataFile);
    if (!file->commit())
        throw InOutError(kSharingViolation, dataFileName);
}

void TWRPrinter::WriteDataLine(const QString &line)
{
    if (!dataFile)
        throw InOutError(kAccessDenied, OutputPrefix);
    // Most lines are plain ASCII, the same bytes in Windows-1250: copied
    // into a buffer kept from line to line instead of a new text and a new
    // array per line.
    thread_local QByteArray bytes;
    const qsizetype n = line.size();
    bytes.resize(n + 2);
    char *out = bytes.data();
    const QChar *in = line.constData();
    qsizetype i = 0;
    while (i < n && in[i].unicode() < 0x80) {
        out[i] = static_cast<char>(in[i].unicode());
        ++i;
    }
    if (i < n) {
        bytes = EncodeText(line, CodePage::Windows1250);
        bytes.append("\r\n", 2);
    } else {
        out[n] = '\r';
        out[n + 1] = '\n';
    }
    if (dataFile->write(bytes) != bytes.size())
        throw InOutError(kSharingViolation, dataFileName);
}

} // namespace wz
