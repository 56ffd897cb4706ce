// A paste into a field may come from the paste keys, the context menu's
// "Paste", a drop from another window or the middle button's selection. All
// of them hand the pasted text to one routine of the field, which returns
// what is to be inserted (or nothing to refuse the paste), so that a field
// with character rules for typing applies them to a paste as well.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace wz {

using PasteFilter = std::function<std::optional<QString>(const QString &pasted)>;

// Installs the routing on the edit for its lifetime.
void RoutePastes(QLineEdit *edit, PasteFilter filter);

} // namespace wz
