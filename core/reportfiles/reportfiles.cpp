#include "core/reportfiles/reportfiles.h"

#include "core/platform/paths.h"
#include "core/text/codepages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The text up to the first "." of its file name part, followed by ".FRM".
QString templateName(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.indexOf(QLatin1Char('.'), slash + 1);
    return (dot < 0 ? path : path.left(dot)) + QStringLiteral(".FRM");
}

} // namespace

QStringList TemplateCandidates(const QString &dataFile, const QString &folderA,
                               const QString &folderB)
{
    const QString fileName = QFileInfo(dataFile).fileName();
    return {templateName(dataFile), templateName(folderA + fileName),
            templateName(folderB + fileName)};
}

QString FindReportTemplate(const QString &dataFile, const QString &folderA, const QString &folderB)
{
    const QStringList candidates = TemplateCandidates(dataFile, folderA, folderB);
    for (const QString &c : candidates) {
        const QString resolved = wz::ResolvePath(c);
        if (QFileInfo(resolved).isFile())
            return c;
    }
    return candidates.first();
}

QString LastRunLine(const QString &program, const QString &dataFile, const QString &folderA,
                    const QString &folderB)
{
    QStringList quoted;
    for (const QString &s : {program, dataFile, folderA, folderB})
        quoted << QLatin1Char('"') + s + QLatin1Char('"');
    return quoted.join(QLatin1Char(' '));
}

bool WriteLastRunFile(const QString &program, const QString &dataFile, const QString &folderA,
                      const QString &folderB)
{
    const QString folder = QFileInfo(dataFile).absolutePath();
    QString target = QDir(folder).filePath(QString::fromLatin1(LastRunFileName));
    target = wz::ResolvePath(target);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(wz::EncodeText(LastRunLine(program, dataFile, folderA, folderB),
                              wz::CodePage::Windows1250) +
               "\r\n");
    return file.commit();
}

QStringList ParseLastRunLine(const QString &line)
{
    QStringList args;
    QString current;
    bool inQuotes = false, started = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            started = true;
        } else if (c == QLatin1Char(' ') && !inQuotes) {
            if (started)
                args << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        args << current;
    return args;
}

QStringList ReadLastRunFile(const QString &folder)
{
    QFile file(wz::ResolvePath(QDir(folder).filePath(QString::fromLatin1(LastRunFileName))));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray first = file.readLine();
    while (first.endsWith('\n') || first.endsWith('\r'))
        first.chop(1);
    return ParseLastRunLine(wz::DecodeText(first, wz::CodePage::Windows1250));
}
