#include "core/report/wrprinter.h"

namespace wz {

TWRPrinter::~TWRPrinter()
{
    try {
        CloseDataFile();
    } catch (const InOutError &) {
        // A run abandoned half way: its file is of no use either way.
    }
}

void TWRPrinter::OpenDataFile(const QString &path)
{
    CloseDataFile();
    auto file = std::make_unique<TextFile>(path, CodePage::Windows1250);
    file->Rewrite();
    dataFile = std::move(file);
}

void TWRPrinter::CloseDataFile()
{
    if (!dataFile)
        return;
    std::unique_ptr<TextFile> file = std::move(dataFile);
    file->Close();
}

void TWRPrinter::WriteDataLine(const QString &line)
{
    if (!dataFile)
        throw InOutError(kAccessDenied, OutputPrefix);
    dataFile->WriteLine(line);
}

} // namespace wz
