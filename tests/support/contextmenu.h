#pragma once
// A right click on a field: its context menu opens and the test picks an
// entry by its (untranslated) text.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

namespace wztest {

inline void ChooseFromTheContextMenu(QWidget *field, const QString &entry)
{
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QCoreApplication::sendEvent(field, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().remove(QLatin1Char('&')).startsWith(entry))
            chosen = action;
    }
    ASSERT_NE(chosen, nullptr) << entry.toStdString();
    EXPECT_TRUE(chosen->isEnabled()) << entry.toStdString();
    chosen->trigger();
    menu->close();
    QCoreApplication::processEvents();
}

} // namespace wztest
