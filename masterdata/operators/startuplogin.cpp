#include "masterdata/operators/startuplogin.h"

#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/platform/prompts.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/operators/formlogin.h"
#include "masterdata/operators/operators.h"

namespace wz {

std::optional<OperatorLogin> AskOperatorLogin(TUniSQLDatabase &company, QWidget *owner)
{
    TProgramSettings &s = ProgramSettings();
    // Until a login succeeds nobody is logged in, whatever the command line said.
    s.CurrentUser.clear();
    s.UserRights = 0;
    try {
        if (!company.Connected())
            company.Connect();
        PrepareOperatorsForLogin(company);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        platformPrompts().endProgram(1);
        return std::nullopt;
    }
    TFormLogin login(company, owner);
    if (ExecModal(login) != QDialog::Accepted) {
        platformPrompts().endProgram(0); // the form ends the program itself; never go on unchecked
        return std::nullopt;
    }
    OperatorLogin done;
    done.code = login.Code();
    done.rights = login.Rights();
    return done;
}

bool RunStartupLogin(TUniSQLDatabase &company, QWidget *owner)
{
    TProgramSettings &s = ProgramSettings();
    if (s.LoginMode == 125)
        return false;
    const std::optional<OperatorLogin> login = AskOperatorLogin(company, owner);
    if (!login)
        return false;
    s.CurrentUser = login->code.left(20);
    try {
        if (const auto journals = LoadJournalRights(company, s.CurrentUser))
            s.UserJournals = *journals;
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    if (login->rights.value(0) != QLatin1String("I")) {
        ShowError(QStringLiteral("Ezt a programot csak a könyvelők használhatják!"));
        platformPrompts().endProgram(0);
        return false;
    }
    return true;
}

void StartWithoutLogin()
{
    ProgramSettings().UserRights = kAllRights;
}

} // namespace wz
