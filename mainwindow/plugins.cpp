#include "mainwindow/plugins.h"

#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/platform/paths.h"
#include "core/platform/process.h"
#include "core/settings/runandwait.h"
#include "core/text/fileutils.h"
#include "core/text/textfile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace wz {

namespace {

const QString kNoWait = QStringLiteral("nowait ");
const QString kWait = QStringLiteral("wait ");

bool IsWebAddress(const QString &text)
{
    return text.contains(QLatin1String("http://"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString WithoutAmpersands(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The folder a command starts in: that of its program, taken from the
// program folder when the name has no folder of its own.
QString CommandFolder(const QString &command)
{
    const QStringList words = SplitCommandLine(command);
    const QString program = NormalizePathText(words.isEmpty() ? QString() : words.first());
    const QString full = QDir(ProgramDirectory()).absoluteFilePath(program);
    return ResolvePath(QFileInfo(full).path());
}

PluginLaunch CommandLaunch(PluginLaunch::Kind kind, const QString &command)
{
    PluginLaunch launch;
    launch.kind = kind;
    launch.target = command.trimmed();
    launch.workingFolder = CommandFolder(launch.target);
    return launch;
}

} // namespace

QString PluginFilePath()
{
    return ProgramPath(QStringLiteral("PLUGIN.INI"));
}

QList<PluginEntry> ReadPluginEntries()
{
    QList<PluginEntry> entries;
    const QString path = PluginFilePath();
    if (!QFileInfo(path).isFile())
        return entries;
    QStringList lines;
    LoadStringsFromFile(lines, path);
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        entries.append({i + 1, lines[i].left(eq), lines[i].mid(eq + 1)});
    }
    return entries;
}

void LoadPluginMenu(QObject *owner, QMenu *menu, const std::function<void(QAction *)> &onClick)
{
    for (const PluginEntry &e : ReadPluginEntries()) {
        auto *item = new QAction(e.caption, owner);
        item->setObjectName(QStringLiteral("PLIN") + QString::number(e.line));
        QObject::connect(item, &QAction::triggered, owner, [item, onClick] { onClick(item); });
        menu->addAction(item);
    }
}

bool AddPluginEntry(const QString &caption, const QString &commandLine)
{
    QDir::setCurrent(ProgramDirectory());
    const QString path = PluginFilePath();
    if (!QFileInfo(path).isFile())
        return false;
    TextFile file(path);
    file.Append();
    file.WriteLine(caption + QLatin1Char('=') + commandLine);
    file.Close();
    return true;
}

QString FindPluginSpec(const QString &caption, bool fromLabel)
{
    QString spec;
    const QString wanted = fromLabel ? WithoutAmpersands(caption) : caption;
    for (const PluginEntry &e : ReadPluginEntries()) {
        const QString have = fromLabel ? WithoutAmpersands(e.caption) : e.caption;
        if (have == wanted)
            spec = e.spec; // the last matching line wins
    }
    return spec;
}

PluginLaunch ParsePluginSpec(const QString &spec)
{
    for (const auto &[prefix, kind] :
         {std::pair{kNoWait, PluginLaunch::Start}, std::pair{kWait, PluginLaunch::StartAndWait}}) {
        if (!spec.startsWith(prefix))
            continue;
        const QString rest = spec.mid(prefix.size());
        if (IsWebAddress(rest))
            return {PluginLaunch::OpenDocument, rest.left(500).trimmed(), QString()};
        return CommandLaunch(kind, rest);
    }
    if (IsWebAddress(spec))
        return {PluginLaunch::OpenDocument, spec.trimmed(), QString()};
    return CommandLaunch(PluginLaunch::StartAndWait, spec);
}

void RunPluginEntry(const QString &caption, bool fromLabel)
{
    if (!QFileInfo(PluginFilePath()).isFile())
        return;
    const QString programDir = ProgramDirectory();
    QDir::setCurrent(programDir);
    const QString spec = FindPluginSpec(caption, fromLabel);
    if (spec.isEmpty())
        return;
    const PluginLaunch launch = ParsePluginSpec(spec);
    if (launch.kind == PluginLaunch::OpenDocument) {
        OpenWithDefaultApp(launch.target);
        return;
    }
    if (!QDir::setCurrent(launch.workingFolder)) {
        ShowError(QString::fromLocal8Bit(InOutError(3, launch.workingFolder).what()));
        QDir::setCurrent(programDir);
        return;
    }
    // A command that cannot be started shows nothing.
    if (launch.kind == PluginLaunch::Start)
        StartCommandLine(launch.target);
    else
        RunAndWait(launch.target);
    QDir::setCurrent(programDir);
}

} // namespace wz

namespace wz {

QList<PluginRow> PluginRowsFromEntries(const QList<PluginEntry> &entries)
{
    QList<PluginRow> rows;
    for (const PluginEntry &e : entries) {
        PluginRow row{e.caption, e.spec.trimmed(), true};
        const QString lower = row.command.toLower();
        if (lower.startsWith(QLatin1String("nowait "))) {
            row.command = row.command.mid(7);
            row.wait = false;
        } else if (lower.startsWith(QLatin1String("wait "))) {
            row.command = row.command.mid(5);
        }
        rows.append(row);
    }
    return rows;
}

QStringList PluginLinesFromRows(const QList<PluginRow> &rows)
{
    QStringList lines;
    for (const PluginRow &r : rows)
        lines.append(r.caption + QLatin1Char('=') + (r.wait ? kWait : kNoWait) + r.command);
    return lines;
}

} // namespace wz
