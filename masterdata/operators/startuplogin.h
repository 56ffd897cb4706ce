#pragma once
// The login of the main window's first activation. With user login on
// (LoginMode is not 125) it prepares DOLGOZO (operators.h), shows
// TFormLogin modally and, after a successful login, sets CurrentUser from
// the typed code and UserJournals from the operator's journal list. An
// operator without the bookkeeper right gets "Ezt a programot csak a
// könyvelők használhatják!" and the program ends; so does a login that is
// not completed. The user named on the command line is never trusted here:
// only a login checked against the database sets the user.

#include "masterdata/operators/operators.h"

#include <optional>

class QWidget;
class TUniSQLDatabase;

namespace wz {

// The login form over the company's operators (made ready for it first),
// nobody logged in meanwhile: the code and rights typed in. Nothing when the
// program ends instead (the operators cannot be read, the login was left).
std::optional<OperatorLogin> AskOperatorLogin(TUniSQLDatabase &company, QWidget *owner = nullptr);

// True when a login took place.
bool RunStartupLogin(TUniSQLDatabase &company, QWidget *owner = nullptr);

// The start-up without a login (LoginMode 125 and no customer-firm program):
// the one user of the workstation holds every right, as the journal test
// (IsJournalAllowed) already treats that mode.
void StartWithoutLogin();

} // namespace wz
