#pragma once
// Plug-ins: outside programs, batch files or web pages that the user hangs
// into the main window's top menu "Modulok". The list is PLUGIN.INI in the
// program folder (Windows-1250), one entry per line:
//
//     caption=[nowait |wait ]command line, document or web address
//
// A line without "=" is no entry but still counts for the line numbers that
// name the menu items ("PLIN" + line number).

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QObject;

namespace wz {

struct PluginEntry {
    int line = 0;    // line number in the file, from 1
    QString caption; // text before the first "="
    QString spec;    // everything after it
};

// PLUGIN.INI of the program folder (the name as it is spelt on disk).
QString PluginFilePath();
// The entries of the file; empty when it is missing.
QList<PluginEntry> ReadPluginEntries();

// Appends one item per entry to the menu, owned by `owner`; each item is
// named "PLIN" + line number and runs `onClick` with itself. Nothing when the
// file is missing.
void LoadPluginMenu(QObject *owner, QMenu *menu, const std::function<void(QAction *)> &onClick);

// Appends caption=commandLine to an existing PLUGIN.INI; false (and nothing
// written) when the file is missing.
bool AddPluginEntry(const QString &caption, const QString &commandLine);

// The command that a clicked item or label stands for: the last line
// beginning with the caption and "=". A label's text is compared with every
// "&" removed from both sides. Empty when nothing matches.
QString FindPluginSpec(const QString &caption, bool fromLabel);

// How an entry's command is run.
struct PluginLaunch {
    enum Kind { Start, StartAndWait, OpenDocument };
    Kind kind = StartAndWait;
    QString target;        // the command line, or the address to open
    QString workingFolder; // where a command starts: its program's folder
};
// "nowait " starts without waiting, "wait " or no prefix waits; a web
// address ("http://", "https://") is handed to the desktop instead.
PluginLaunch ParsePluginSpec(const QString &spec);

// Runs the entry of the clicked item (fromLabel: a label of the menu page).
// Nothing when the file is missing or no line matches. A program folder that
// does not exist gives an error message and starts nothing.
void RunPluginEntry(const QString &caption, bool fromLabel = false);

} // namespace wz

namespace wz {

// One row of the plug-in editor.
struct PluginRow {
    QString caption;
    QString command;
    bool wait = true;
};
// The entries as the editor shows them: a "nowait " or "wait " prefix
// (either case) becomes the wait flag.
QList<PluginRow> PluginRowsFromEntries(const QList<PluginEntry> &entries);
// The file's lines: caption=wait command or caption=nowait command.
QStringList PluginLinesFromRows(const QList<PluginRow> &rows);

} // namespace wz
