#include "reportprinter/previewsettings.h"

#include "reportprinter/reportcodepage.h"
#include "reportprinter/reportfiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

QString iniPath(const QString &folder)
{
    return ResolveReportFile(QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                 .filePath(QString::fromLatin1(FtPreviewIniName)));
}

QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = reportprinter::DecodeReportText(f.readAll()).split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The value of a key of [INIT] (section and key without regard to case).
QString value(const QStringList &lines, const QString &key, const QString &def)
{
    bool inInit = false;
    for (const QString &raw : lines) {
        const QString l = raw.trimmed();
        if (l.startsWith(QLatin1Char('['))) {
            inInit = l.compare(QLatin1String("[INIT]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (inInit && eq > 0 && l.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return l.mid(eq + 1);
    }
    return def;
}

int intValue(const QStringList &lines, const QString &key, int def)
{
    bool ok = false;
    const int v = value(lines, key, QString()).trimmed().toInt(&ok);
    return ok ? v : def;
}

bool flag(const QStringList &lines, const QString &key, bool def)
{
    return value(lines, key, def ? QStringLiteral("I") : QStringLiteral("N")) == QLatin1String("I");
}

} // namespace

TFtPreviewSettings ReadFtPreviewSettings(const QString &folder)
{
    const QStringList lines = readLines(iniPath(folder));
    TFtPreviewSettings s;
    s.xsz = intValue(lines, QStringLiteral("XSZ"), 30);
    s.ysz = intValue(lines, QStringLiteral("YSZ"), 27);
    s.simpleVScrollBar = flag(lines, QStringLiteral("SIMPLEVSCROLLBAR"), true);
    s.templateScaling =
        value(lines, QStringLiteral("PATMERETEZES"), QStringLiteral("N")).startsWith('I');
    s.allPages = flag(lines, QStringLiteral("ALLPAGES"), true);
    s.range = flag(lines, QStringLiteral("RANGE"), false);
    s.from = intValue(lines, QStringLiteral("FROM"), 1);
    s.to = intValue(lines, QStringLiteral("TO"), 9999);
    s.xMultiplier = intValue(lines, QStringLiteral("XSZORZO"), 100);
    s.yMultiplier = intValue(lines, QStringLiteral("YSZORZO"), 100);
    s.fontPercent = intValue(lines, QStringLiteral("FONTSZ"), 100);
    s.top = value(lines, QStringLiteral("FELSO"), QStringLiteral("2"));
    s.left = value(lines, QStringLiteral("BAL"), QStringLiteral("2"));
    s.printerName = value(lines, QStringLiteral("PRINTERNAME"), QStringLiteral("?"));
    s.pbSetupEnable = flag(lines, QStringLiteral("PBSETUPENABLE"), false);
    s.exportDir = value(lines, QStringLiteral("EXPORTDIR"), QString());
    return s;
}

bool WriteFtPreviewZoom(const QString &folder, int xsz, int ysz)
{
    const QString path = iniPath(folder);
    QStringList lines = readLines(path);
    const QList<QPair<QString, QString>> updates = {{QStringLiteral("XSZ"), QString::number(xsz)},
                                                    {QStringLiteral("YSZ"), QString::number(ysz)}};
    for (const auto &[key, val] : updates) {
        qsizetype section = -1, sectionEnd = lines.size(), found = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString l = lines[i].trimmed();
            if (l.startsWith(QLatin1Char('['))) {
                if (section >= 0) {
                    sectionEnd = i;
                    break;
                }
                if (l.compare(QLatin1String("[INIT]"), Qt::CaseInsensitive) == 0)
                    section = i;
                continue;
            }
            const qsizetype eq = l.indexOf(QLatin1Char('='));
            if (section >= 0 && found < 0 && eq > 0 &&
                l.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
                found = i;
        }
        const QString line = key + QLatin1Char('=') + val;
        if (found >= 0)
            lines[found] = line;
        else if (section >= 0)
            lines.insert(sectionEnd, line);
        else
            lines << QStringLiteral("[INIT]") << line;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(reportprinter::EncodeReportText(lines.join(QStringLiteral("\r\n")) +
                                            QStringLiteral("\r\n")));
    return f.commit();
}
