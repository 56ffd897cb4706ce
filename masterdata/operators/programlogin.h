#pragma once
// The login of a program that the main program starts (option programs A
// and B, the late-payment-interest program), and the administrator check
// of the functions that destroy or replace data.
//
// Logins off (LoginMode 125): the workstation's one user holds every right,
// as in the main program. Logins on: the operator the starter handed over
// (operatorhandover.h), else the login form of the main program
// (RunStartupLogin) before the program's first function.

#include <QDateTime>

class QWidget;
class TUniSQLDatabase;

namespace wz {

// False when the program ends instead (the login was left or refused).
bool LoginStartedProgram(TUniSQLDatabase &company, QWidget *owner,
                         const QDateTime &now = QDateTime::currentDateTimeUtc());

} // namespace wz
