#include "core/progress/formbusy.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>

namespace wz {

namespace {

// The nearest class of the toolkit itself (the forms' own classes derive from them).
QByteArray ToolkitClassOf(const QWidget *w)
{
    const QMetaObject *m = w->metaObject();
    while (m && !(m->className()[0] == 'Q' && QChar(m->className()[1]).isUpper()))
        m = m->superClass();
    return m ? QByteArray(m->className()) : QByteArray();
}

// A panel, scroll box or group box: the containers that the busy state
// disables.
bool IsContainer(const QWidget *w)
{
    if (qobject_cast<const QGroupBox *>(w) || qobject_cast<const QScrollArea *>(w))
        return true;
    const QByteArray c = ToolkitClassOf(w);
    return c == "QFrame" || c == "QWidget";
}

// Only one hourglass of ours is on the screen at a time, whatever else
// (a running statement) pushes and pops meanwhile.
bool &ScreenHourglass()
{
    static bool shown = false;
    return shown;
}

void SetScreenCursor(bool hourglass)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    bool &shown = ScreenHourglass();
    if (hourglass && !shown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        shown = true;
    } else if (!hourglass && shown) {
        QApplication::restoreOverrideCursor();
        shown = false;
    }
}

QList<QWidget *> ChildControls(QWidget *container)
{
    if (auto *area = qobject_cast<QScrollArea *>(container))
        return area->widget() ? QList<QWidget *>{area->widget()} : QList<QWidget *>{};
    return container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

} // namespace

void SetFormBusy(QWidget *container, bool busy)
{
    if (!container)
        return;
    const QCursor cursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
    for (QWidget *child : ChildControls(container)) {
        if (child->isWindow())
            continue;
        if (IsContainer(child))
            SetFormBusy(child, busy);
        child->setCursor(cursor);
    }
    if (container->isWindow()) {
        SetScreenCursor(busy);
        for (QMenuBar *bar : container->findChildren<QMenuBar *>())
            for (QAction *item : bar->actions())
                item->setEnabled(!busy);
    } else {
        container->setEnabled(!busy);
        SetScreenCursor(false);
    }
    container->setCursor(cursor);
    container->repaint();
}

} // namespace wz
