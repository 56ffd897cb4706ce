#include "core/settings/startup.h"

#include "core/platform/paths.h"
#include "core/platform/sysinfo.h"
#include "core/settings/commandfile.h"
#include "core/settings/debuglog.h"
#include "core/settings/programsettings.h"
#include "core/text/fileutils.h"
#include "core/text/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace wz {

StartupInputs StartupInputs::FromSystem()
{
    StartupInputs inputs;
    if (QCoreApplication::instance())
        inputs.arguments = QCoreApplication::arguments().mid(1);
    inputs.computerName = ComputerName();
    inputs.loginName = LoginName();
    inputs.now = QDateTime::currentDateTime();
    return inputs;
}

bool RunProgramStartup(const StartupInputs &inputs, const StartupHooks &hooks)
{
    TProgramSettings &s = ProgramSettings();
    s = TProgramSettings();
    s.ProgramDir = ProgramDirectory();

    // The data module's unit start: the program folder becomes the current
    // folder, DBG.INI switches the debug log on, the command file is read.
    if (!QDir::setCurrent(s.ProgramDir))
        throw InOutError(kFileNotFound, s.ProgramDir);
    SetDebugLogEnabled(FileExistsAnyCase(s.ProgramDir + QStringLiteral("DBG.INI")));
    DebugLog(QStringLiteral("WZUNODB initialization"));
    LoadCommandFile(inputs.arguments);

    DebugLog(QStringLiteral("WZUNODIR initialization start"));
    // Numbers with "." and no grouping; the forms show dates as yyyy.mm.dd.
    QLocale::setDefault(QLocale::c());
    s.WorkDate = inputs.now.date();

    {
        const TBigIniFile ini(ProgramWideSettingsPath());
        s.GepnevKey = ini.ReadString(QStringLiteral("INI"), QStringLiteral("GEPNEVKEY"), QString());
        s.SharedDb = ini.ReadString(QStringLiteral("INI"), QStringLiteral("SHAREDB"),
                                    QStringLiteral("N")) == QLatin1String("I");
    }
    s.WorkstationKey =
        WorkstationKeyFrom(RawWorkstationKey(s.GepnevKey, inputs.computerName, inputs.loginName));

    s.DataModuleAllowed = FileExistsAnyCase(s.ProgramDir + QStringLiteral("wzuno.hlp"));

    // Beside the old DOS program every workstation shares "lst00".
    const QString privateName = FeatureFileExists(QStringLiteral("zunoxx.exe"), s.ProgramDir)
                                    ? QStringLiteral("lst00")
                                    : s.WorkstationKey;
    const QString privateDir = ResolvePath(s.ProgramDir + privateName);
    if (!MakeFolderIfMissing(privateDir))
        throw InOutError(kAccessDenied, privateDir);
    s.PrivateDir = WithTrailingSlash(privateDir);
    if (hooks.privateFolderReady && !hooks.privateFolderReady())
        return false;

    s.JournalFolder = s.ProgramDir + QStringLiteral("TRN");
    s.UserJournals = QStringLiteral("MIND");
    s.CurrentYear = QString::number(inputs.now.date().year());
    s.HomeCurrency = QStringLiteral("HUF");
    ReadProgramVersion();

    ReadProgramSettings(inputs.arguments);

    const bool dataModule = s.DataModuleAllowed && hooks.createDataModule;
    if (dataModule)
        hooks.createDataModule();
    DebugLog(QStringLiteral("WZUNODIR initialization prev alias check"));
    if (dataModule) {
        if (hooks.ensureCompanyDatabase)
            hooks.ensureCompanyDatabase(s.CompanyAlias);
        SetWorkDate(inputs.now.date());
    }
    DebugLog(QStringLiteral("WZUNODIR initialization end"));
    return true;
}

} // namespace wz
