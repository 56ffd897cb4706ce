// The busy state of a form during a long run: the hourglass over the form
// and its nested controls, its menus and inner panels disabled.
#pragma once

class QWidget;

namespace wz {

// On a form: every child gets the hourglass (or back the normal cursor),
// nested panels, scroll boxes and group boxes are disabled (enabled), the
// top-level menu items are disabled (enabled) and the screen shows the
// hourglass. On a panel, scroll box or group box alone: the same for its
// children, the container itself disabled (enabled), and the screen cursor
// back to normal.
void SetFormBusy(QWidget *container, bool busy);

} // namespace wz
