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
    const QByteArray bytes = EncodeText(line + QStringLiteral("\r\n"), CodePage::Windows1250);
    if (dataFile->write(bytes) != bytes.size())
        throw InOutError(kSharingViolation, dataFileName);
}

} // namespace wz
