// Where a field's pop-up (calendar, code chooser) opens: just below the
// field, kept on the screen, or above the field near the bottom edge.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace wz {

// `field` is the field's rectangle in screen coordinates.
QPoint PlacePopupBelow(const QRect &field, QSize popup, const QRect &screen);

// The same for a widget on the screen it stands on.
QPoint PlacePopupBelow(const QWidget *field, QSize popup);

} // namespace wz
