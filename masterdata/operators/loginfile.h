#pragma once
// Login.ini in the private folder, section [LOGIN]: USR, the code of the last
// successful login, and TIME, its date and time ("yyyy.mm.dd hh:nn").

#include <QDateTime>
#include <QString>

namespace wz {

QString LoginFilePath(); // PrivateDir + "Login.ini"

// The code of the last login when it was less than two hours before `now`;
// empty otherwise (also without a file).
QString RecentLoginCode(const QString &file, const QDateTime &now);
void WriteLoginFile(const QString &file, const QString &code, const QDateTime &now);
void DeleteLoginFile(const QString &file);

} // namespace wz
