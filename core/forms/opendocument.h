#pragma once
// Documents and web addresses handed to the desktop's program for them.

#include <QString>

namespace wz {

// Hands a document (or a web address) to the desktop's program for it; the
// result is not checked.
void OpenWithDefaultApp(const QString &fileName);

} // namespace wz
