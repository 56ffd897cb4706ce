#include "reportprinter/exportchoice.h"

#include <QFileInfo>
#include <QList>

namespace {

QString reportName(const QString &reportDataFile)
{
    return QFileInfo(reportDataFile.trimmed()).completeBaseName().toUpper();
}

} // namespace

QString ExportFilter(bool csvHook, bool offerXls)
{
    QString filter = QStringLiteral("TXT dokumentum|*.txt|PDF fájl|*.pdf");
    if (csvHook)
        filter += QStringLiteral("|CSV fájl|*.csv");
    if (offerXls)
        filter += QStringLiteral("|XLS fájl (Excel tábla)|*.xlsx");
    return filter;
}

bool OffersWorkbook(bool csvHook, const QString &reportDataFile, const QString &workbookReportIds)
{
    if (!csvHook)
        return false;
    const QString name = reportName(reportDataFile);
    return !name.isEmpty() && workbookReportIds.toUpper().contains(name + QLatin1Char(','));
}

QList<TExportKind> ExportKindsOf(const QString &fileName, const TExportHooks &hooks)
{
    const QString upper = fileName.toUpper();
    QList<TExportKind> kinds;
    auto has = [&upper](const char *ext) { return upper.contains(QLatin1String(ext)); };
    if (has(".HTM"))
        kinds << TExportKind::Html;
    if (has(".PDF"))
        kinds << TExportKind::Pdf;
    if (has(".RTF"))
        kinds << TExportKind::Rtf;
    if (has(".XLS") && hooks.xls)
        kinds << TExportKind::Xls;
    if (has(".TXT"))
        kinds << TExportKind::Text;
    if (has(".CSV") && hooks.csv)
        kinds << TExportKind::Csv;
    if (has(".XML") && hooks.xml)
        kinds << TExportKind::Xml;
    return kinds;
}

QString WorkbookMode(const QString &reportDataFile, const std::function<bool()> &askReconciliation)
{
    if (!QFileInfo(reportDataFile)
             .fileName()
             .trimmed()
             .toUpper()
             .contains(QLatin1String("AFAANAL")))
        return {};
    return askReconciliation() ? QStringLiteral("EAFA") : QString();
}

QString ExportFileStem(const QString &documentName)
{
    const QString file = QFileInfo(documentName).fileName();
    const qsizetype dot = file.indexOf(QLatin1Char('.'));
    return dot < 0 ? file : file.left(dot);
}
