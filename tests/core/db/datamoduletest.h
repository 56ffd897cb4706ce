#pragma once
// A program folder of its own for data-module tests, with the settings record
// pointing at the fixture's server (or at a port where nothing listens).

#include "core/settings/programsettings.h"
#include "core/sql/unisqlquery.h"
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

struct DataModuleFolder {
    TempFolder folder;

    // The fixture's server, a first installation (no server reached yet).
    DataModuleFolder()
    {
        wz::TProgramSettings &s = wz::ProgramSettings();
        s = wz::TProgramSettings();
        s.ProgramDir = folder.path();
        s.PrivateDir = folder.path();
        s.JournalFolder = folder.path() + "TRN";
        const ServerAddress a = testServer();
        s.ServerHost = a.host;
        s.ServerPort = QString::number(a.port);
        s.ServerUser = a.user;
        s.ServerPassword = a.password;
    }
    ~DataModuleFolder() { wz::ProgramSettings() = wz::TProgramSettings(); }

    QString Ini() const { return QString::fromLatin1(folder.get("WZUNO.INI")); }
};

// Database names on the server, as "show databases" lists them.
inline QStringList DatabasesLike(const QString &prefix)
{
    const ServerAddress a = testServer();
    TUniSQLDatabase db;
    db.Host = a.host;
    db.Port = QString::number(a.port);
    db.User = a.user;
    db.password = a.password;
    db.Databasename = "mysql";
    db.Connect();
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL("show databases");
    q.Open();
    QStringList names;
    for (q.First(); !q.Eof(); q.Next())
        if (q.Fields(0).AsString().startsWith(prefix, Qt::CaseInsensitive))
            names.append(q.Fields(0).AsString());
    return names;
}

} // namespace wztest
