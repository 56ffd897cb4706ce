#pragma once
// The hourglass while a piece of work runs, taken back when the guard goes,
// also when the work throws. Without a GUI (a command-line run) it does
// nothing; neither does NormalCursor below.

#include <QCursor>
#include <QGuiApplication>
#include <QList>

namespace wz {

class BusyCursor {
public:
    BusyCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            set = true;
        }
    }
    ~BusyCursor()
    {
        if (set)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool set = false;
};

// The normal cursor while a question waits for the bookkeeper in the middle
// of a piece of work: the hourglasses over it are taken off and put back
// when the guard goes.
class NormalCursor {
public:
    NormalCursor()
    {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        while (const QCursor *c = QGuiApplication::overrideCursor()) {
            taken.prepend(*c);
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~NormalCursor()
    {
        for (const QCursor &c : taken)
            QGuiApplication::setOverrideCursor(c);
    }
    NormalCursor(const NormalCursor &) = delete;
    NormalCursor &operator=(const NormalCursor &) = delete;

private:
    QList<QCursor> taken; // the bottom of the stack first
};

} // namespace wz
