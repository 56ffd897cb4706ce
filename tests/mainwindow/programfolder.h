#pragma once
// A program folder of the test's own: WZUNO_PROGRAM_DIR, the settings record
// and the current folder all point at it, and stand-in programs can be put
// there that note how they were started.

#include "core/forms/formsetup.h"
#include "core/settings/programsettings.h"
#include "tests/support/scopedenv.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace wztest {

class ProgramFolder {
public:
    ProgramFolder()
    {
        m_cwd = QDir::currentPath();
        wz::RestartFormSetup();
        wz::TProgramSettings &s = wz::ProgramSettings();
        s = wz::TProgramSettings();
        s.ProgramDir = folder.path();
        s.PrivateDir = folder.path() + "WS1/";
        QDir().mkpath(s.PrivateDir);
        s.WorkstationKey = "WS1";
        QDir::setCurrent(folder.path());
    }
    ~ProgramFolder()
    {
        QDir::setCurrent(m_cwd);
        wz::ProgramSettings() = wz::TProgramSettings();
    }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    QString path() const { return folder.path(); }

    // A shell script that appends its working folder and its arguments to
    // `<name>.out` in the program folder and ends with the exit code.
    void putStandIn(const QString &relativePath, int exitCode = 0) const
    {
        const QString out = folder.file(QFileInfo(relativePath).fileName() + ".out");
        folder.put(relativePath, QStringLiteral("#!/bin/sh\necho \"$(pwd)|$*\" >> '%1'\nexit %2\n")
                                     .arg(out)
                                     .arg(exitCode)
                                     .toUtf8());
        QFile::setPermissions(folder.file(relativePath),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // What the stand-in noted, one line per start.
    QStringList standInRuns(const QString &name) const
    {
        const QString text = QString::fromUtf8(folder.get(name + ".out"));
        return text.split('\n', Qt::SkipEmptyParts);
    }
    // The same for a stand-in started without waiting, once it has noted `count` starts.
    QStringList standInRuns(const QString &name, int count) const
    {
        for (int i = 0; i < 200 && standInRuns(name).size() < count; ++i)
            QTest::qWait(50);
        return standInRuns(name);
    }

    TempFolder folder;

private:
    ScopedEnv m_env{"WZUNO_PROGRAM_DIR", folder.path().toLocal8Bit()};
    QString m_cwd;
};

} // namespace wztest
