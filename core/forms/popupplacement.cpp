#include "core/forms/popupplacement.h"

#include <QScreen>
#include <QWidget>

namespace wz {

QPoint PlacePopupBelow(const QRect &field, QSize popup, const QRect &screen)
{
    QPoint p(field.left() + 1, field.bottom() + 2);
    if (p.x() + popup.width() > screen.right() + 1)
        p.setX(screen.right() + 1 - popup.width() - 1);
    if (p.y() + popup.height() > screen.bottom() + 1)
        p.setY(field.top() - popup.height());
    return p;
}

QPoint PlacePopupBelow(const QWidget *field, QSize popup)
{
    const QRect global(field->mapToGlobal(QPoint(0, 0)), field->size());
    const QScreen *screen = field->screen();
    return PlacePopupBelow(global, popup, screen ? screen->geometry() : QRect(0, 0, 800, 600));
}

} // namespace wz
