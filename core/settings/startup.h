#pragma once
// The start-up every program runs before its main window exists: program
// folder (made the current folder), debug-log switch, command file, formats,
// workstation key and private folder, version, the settings files into
// ProgramSettings, then the data module and the current company.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace wz {

struct StartupInputs {
    QStringList arguments; // the command line without the program itself
    QString computerName;
    QString loginName;
    QDateTime now;

    // The running program's own: QCoreApplication's arguments, this
    // computer's name, the login name and the clock.
    static StartupInputs FromSystem();
};

// What the data module adds to the start-up.
struct StartupHooks {
    // Makes the data module; called only when "wzuno.hlp" is in the program folder.
    std::function<void()> createDataModule;
    // Opens (or offers to create) the company database of CompanyAlias.
    std::function<void(const QString &companyAlias)> ensureCompanyDatabase;
    // Runs as soon as the private folder is known, before the settings files
    // are read; false stops the start-up there (a second copy of a program
    // that runs once per workstation).
    std::function<bool()> privateFolderReady{};
};

// Throws InOutError when the private folder cannot be made. False when
// privateFolderReady stopped the start-up.
bool RunProgramStartup(const StartupInputs &inputs, const StartupHooks &hooks = {});

} // namespace wz
