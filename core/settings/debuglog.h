#pragma once
// The debug files: when "DBG.INI" was in the program folder at start, each
// logged step is appended to DBG.TXT there with the date and time; when
// "teszt.ini" is in the current folder, each statement sent replaces
// "teszt.sql" there. Both are readable by their owner only, and the values
// of secret columns never reach them.

#include <QString>

namespace wz {

void DebugLog(const QString &text);

// Set once at start (startup.cpp) from the presence of DBG.INI.
void SetDebugLogEnabled(bool enabled);
bool DebugLogEnabled();

// The statement (when "teszt.ini" exists) into "teszt.sql", masked.
void SaveDebugStatement(const QString &statement);

// The text with every quoted value of a secret column replaced by '***':
// operator passwords (PSW), the online-invoice technical user's password and
// keys (TECPSW, TECSNK, TECREK) and server passwords (IDENTIFIED BY ...,
// PASSWORD(...)). A value counts when it is compared with or assigned to the
// column, or stands in the column's place of an INSERT's value lists.
QString MaskSecretValues(const QString &text);

} // namespace wz
