#include "customerfirm/supplementprogram.h"

#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "customerfirm/formvelmorapkieg.h"

#include <QFileInfo>

#include <exception>

namespace wz {

bool IsSupplementProgramFile(const QString &programFile)
{
    return QFileInfo(programFile).fileName().toUpper().contains(QLatin1String("VELMORAPKIEG"));
}

void UseSupplementProgramDatabase(TUniSQLDatabase &company)
{
    if (company.Connected())
        company.Disconnect();
    ProgramWideSettingsFile ini;
    const QString section = QStringLiteral("ARBEVANAL");
    const QString key = QStringLiteral("DBDIR");
    const QString database = ini.ReadString(section, key, kSupplementDefaultDatabase).trimmed();
    ini.WriteString(section, key, database);
    ini.UpdateFile();
    company.Databasename = database;
    company.Connect();
}

int ShowSupplementProgramForm(TUniSQLDatabase &company)
{
    ProgramSettings().CurrentUser.clear();
    ProgramSettings().UserRights = 0;
    TFormVelmorapkieg form(company);
    ExecModal(form);
    return 0;
}

int RunSupplementProgram(const StartupInputs &inputs)
{
    StartupHooks hooks = DataModuleStartupHooks();
    // The workstation's company is not the one this program works on.
    hooks.ensureCompanyDatabase = nullptr;
    try {
        RunProgramStartup(inputs, hooks);
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    TFormDB *dm = FormDB();
    if (!dm) {
        ShowError(QStringLiteral("Database not defined!"));
        return 1;
    }
    try {
        UseSupplementProgramDatabase(dm->DB1);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return 1;
    }
    return ShowSupplementProgramForm(dm->DB1);
}

} // namespace wz
