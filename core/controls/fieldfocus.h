// Focus that moves to another window (a message, the calculator) or to a
// pop-up is no entering or leaving of a field: only moves inside the form
// run a field's enter and leave rules.
#pragma once

#include <QFocusEvent>

namespace wz {

inline bool MovesWithinTheForm(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}

} // namespace wz
