#pragma once
// The bonus-contract form as a program of its own: the main program started
// under a file name holding VELMORAPKIEG (the link "velmorapkieg" beside it,
// which is also the customer firm's marker file) works on the database named
// by [ARBEVANAL] DBDIR of the program-wide wzuno.ini, shows only the form,
// and ends when it closes.

#include "core/settings/startup.h"

#include <QString>

class TUniSQLDatabase;

namespace wz {

// True when the file name of the running program (argv[0], not the file a
// link leads to) holds VELMORAPKIEG, letter case aside.
bool IsSupplementProgramFile(const QString &programFile);

// The default of [ARBEVANAL] DBDIR.
inline const QString kSupplementDefaultDatabase = QStringLiteral("wzunodat011");

// Points the company connection at [ARBEVANAL] DBDIR of the program-wide
// settings file (written back there) and connects it. Database errors reach
// the caller.
void UseSupplementProgramDatabase(TUniSQLDatabase &company);

// Shows the form alone, without a caller's condition: only the operator of
// its login works in it, whoever the command line named. The exit code.
int ShowSupplementProgramForm(TUniSQLDatabase &company);

// The whole run after the application exists: the start-up with the data
// module (the workstation's own company is not opened), the database, the
// form. The exit code.
int RunSupplementProgram(const StartupInputs &inputs);

} // namespace wz
