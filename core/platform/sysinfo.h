#pragma once
// Names of this computer and of the person logged in to it.

#include <QString>

namespace wz {

// The computer's name as the system reports it (QSysInfo::machineHostName).
QString ComputerName();

// The login name of the user running the program (stands in for the
// Windows user name).
QString LoginName();

} // namespace wz
