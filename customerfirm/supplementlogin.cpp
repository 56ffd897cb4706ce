#include "customerfirm/supplementlogin.h"

#include "core/forms/messages.h"
#include "core/platform/prompts.h"
#include "core/settings/programsettings.h"
#include "masterdata/operators/operators.h"
#include "masterdata/operators/startuplogin.h"

namespace wz {

void RunSupplementLogin(TUniSQLDatabase &company, QWidget *owner)
{
    const std::optional<OperatorLogin> login = AskOperatorLogin(company, owner);
    if (!login)
        return;
    const bool allowed = RightHolds(login->rights.value(0)) || RightHolds(login->rights.value(1)) ||
                         RightHolds(login->rights.value(3));
    if (!allowed) {
        ProgramSettings().UserRights = 0;
        ShowError(QStringLiteral("Ön nem használhatja ezt a programot."));
        platformPrompts().endProgram(0);
        return;
    }
    ProgramSettings().CurrentUser = login->code.left(20);
}

} // namespace wz
