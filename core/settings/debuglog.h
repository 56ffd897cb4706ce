#pragma once
// The debug log: when "DBG.INI" was in the program folder at start, each
// logged step is appended to DBG.TXT there with the date and time.

#include <QString>

namespace wz {

void DebugLog(const QString &text);

// Set once at start (startup.cpp) from the presence of DBG.INI.
void SetDebugLogEnabled(bool enabled);
bool DebugLogEnabled();

} // namespace wz
