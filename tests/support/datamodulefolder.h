#pragma once
// A program folder of the test's own with a fresh settings record that names
// it and the fixture's server, for the data module and the company tests.

#include "core/settings/programsettings.h"
#include "tests/support/sqltestdb.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testserver.h"

#include <QTcpServer>

namespace wztest {

inline QString FreePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return QString::number(s.serverPort());
}

// The settings record's server is the fixture's.
inline void UseTestServer(wz::TProgramSettings &s)
{
    const ServerAddress a = testServer();
    s.ServerHost = a.host;
    s.ServerPort = QString::number(a.port);
    s.ServerUser = a.user;
    s.ServerPassword = a.password;
}

// The settings record names the folder (the private folder too) and the
// fixture's server; it is emptied again at the end.
struct SettingsFolder {
    TempFolder folder;

    SettingsFolder()
    {
        wz::TProgramSettings &s = wz::ProgramSettings();
        s = wz::TProgramSettings();
        s.ProgramDir = folder.path();
        s.PrivateDir = folder.path();
        s.JournalFolder = folder.path() + "TRN";
        UseTestServer(s);
    }
    ~SettingsFolder() { wz::ProgramSettings() = wz::TProgramSettings(); }
    SettingsFolder(const SettingsFolder &) = delete;
    SettingsFolder &operator=(const SettingsFolder &) = delete;
};

// The fixture's server, a first installation (no server reached yet).
struct DataModuleFolder : SettingsFolder {
    QString Ini() const { return QString::fromLatin1(folder.get("WZUNO.INI")); }
};

// Database names on the server, as "show databases" lists them.
inline QStringList DatabasesLike(const QString &prefix)
{
    QStringList names;
    for (const QString &name : ServerColumn("mysql", "show databases"))
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            names.append(name);
    return names;
}

} // namespace wztest
