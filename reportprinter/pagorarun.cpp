#include "reportprinter/pagorarun.h"

#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/reportfiles.h"
#include "reportprinter/textviewer.h"

#include <QDir>
#include <QFileInfo>

TPagoraCommandLine TPagoraCommandLine::Parse(const QStringList &arguments)
{
    TPagoraCommandLine c;
    const auto arg = [&](int i) { return i < arguments.size() ? arguments[i] : QString(); };
    c.dataFile = arg(0);
    c.folderA = arg(1);
    c.folderB = arg(2);
    c.print = arg(3) == QLatin1String("PRINT");
    c.textFile = arg(4);
    return c;
}

QStringList MakeArgumentsAbsolute(const QStringList &arguments, const QString &currentFolder)
{
    QStringList result = arguments;
    for (int i : {0, 1, 2, 4}) {
        if (i >= result.size() || result[i].isEmpty() || QDir::isAbsolutePath(result[i]))
            continue;
        const bool folder = result[i].endsWith(QLatin1Char('/'));
        result[i] = QDir::cleanPath(QDir(currentFolder).filePath(result[i]));
        if (folder)
            result[i] += QLatin1Char('/');
    }
    return result;
}

void FillEmptyDocument(const QString &dataFile, const TTemplate &, TFtPreview &store)
{
    if (!wz::FileExistsAnyCase(dataFile))
        return;
    store.BeginDocument(dataFile, QFileInfo(dataFile).absolutePath());
    store.EndDocument();
}

QString PreviewFolderOf(const QString &dataFile)
{
    const qsizetype slash = dataFile.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QDir::currentPath() + QLatin1Char('/') : dataFile.left(slash + 1);
}

int RunPreview(const QString &program, const TPagoraCommandLine &commandLine, const TFillStep &fill)
{
    if (commandLine.dataFile.isEmpty())
        return 0;
    WriteLastRunFile(program, commandLine.dataFile, commandLine.folderA, commandLine.folderB);

    TTemplate tpl;
    const QString templateName =
        FindReportTemplate(commandLine.dataFile, commandLine.folderA, commandLine.folderB);
    const TTemplateLoadResult loaded = LoadTemplate(tpl, templateName);
    if (!loaded.error.isEmpty())
        wz::ShowError(loaded.error);

    TFtPreview store(PreviewFolderOf(commandLine.dataFile));
    store.FillCallback = [&] {
        if (loaded.ok)
            fill(commandLine.dataFile, tpl, store);
        else
            FillEmptyDocument(commandLine.dataFile, tpl, store);
    };
    store.Execute();
    ShowTextFile(commandLine.textFile);
    return 0;
}
