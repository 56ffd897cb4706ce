#include "reportprinter/pagorarun.h"

#include <QDir>

namespace {

const QString PrinterSetupWord = QStringLiteral("PRINTERSETUP");
const QString FrmEditWord = QStringLiteral("FRMEDIT");

} // namespace

TPagoraCommandLine TPagoraCommandLine::Parse(const QStringList &arguments)
{
    TPagoraCommandLine c;
    const auto arg = [&](int i) { return i < arguments.size() ? arguments[i] : QString(); };
    c.dataFile = arg(0);
    c.folderA = arg(1);
    c.folderB = arg(2);
    c.print = arg(3) == QLatin1String("PRINT");
    c.textFile = arg(4);
    if (c.dataFile.isEmpty())
        c.mode = TPagoraMode::Editor;
    else if (c.dataFile == PrinterSetupWord)
        c.mode = TPagoraMode::PrinterSetup;
    else if (c.dataFile == FrmEditWord)
        c.mode = TPagoraMode::EditTemplate;
    else
        c.mode = TPagoraMode::PrintRun;
    return c;
}

QStringList MakeArgumentsAbsolute(const QStringList &arguments, const QString &currentFolder)
{
    QStringList result = arguments;
    const bool word =
        !result.isEmpty() && (result[0] == PrinterSetupWord || result[0] == FrmEditWord);
    for (int i : {0, 1, 2, 4}) {
        if (i >= result.size() || result[i].isEmpty() || QDir::isAbsolutePath(result[i]) ||
            (i == 0 && word))
            continue;
        const bool folder = result[i].endsWith(QLatin1Char('/'));
        result[i] = QDir::cleanPath(QDir(currentFolder).filePath(result[i]));
        if (folder)
            result[i] += QLatin1Char('/');
    }
    return result;
}

QString PreviewFolderOf(const QString &dataFile)
{
    const qsizetype slash = dataFile.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QDir::currentPath() + QLatin1Char('/') : dataFile.left(slash + 1);
}
