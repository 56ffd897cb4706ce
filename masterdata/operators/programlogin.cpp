#include "masterdata/operators/programlogin.h"

#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "masterdata/operators/operatorhandover.h"
#include "masterdata/operators/startuplogin.h"

namespace wz {

bool LoginStartedProgram(TUniSQLDatabase &company, QWidget *owner, const QDateTime &now)
{
    // Taken in any case, so that the file is gone whatever follows.
    const std::optional<OperatorHandOver> handOver = TakeOperatorHandOverFromEnvironment(now);
    TProgramSettings &s = ProgramSettings();
    if (s.LoginMode == 125) {
        StartWithoutLogin();
        return true;
    }
    if (handOver) {
        s.CurrentUser = handOver->user.left(20);
        s.UserRights = handOver->rights;
        s.UserJournals = handOver->journals;
        return true;
    }
    return RunStartupLogin(company, owner);
}


} // namespace wz
