#include "core/controls/pasterouting.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace wz {

namespace {

class PasteRouter : public QObject {
public:
    PasteRouter(QLineEdit *edit, PasteFilter filter)
        : QObject(edit), m_edit(edit), m_filter(std::move(filter))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit || m_forwarding)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
                return false;
            paste(QGuiApplication::clipboard()->text());
            return true;
        case QEvent::ContextMenu:
            showMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            m_edit->deselect();
            paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        case QEvent::Drop:
            return drop(static_cast<QDropEvent *>(event));
        default:
            return false;
        }
    }

private:
    void paste(const QString &text)
    {
        if (const std::optional<QString> put = m_filter(text))
            m_edit->insert(*put);
    }

    // The standard menu, its "Paste" turned to the filter.
    void showMenu(const QPoint &at)
    {
        QMenu *menu = m_edit->createStandardContextMenu();
        for (QAction *action : menu->actions()) {
            // Found by its connection, as its text is translated; Qt connects
            // it by name in some versions, by function pointer in others.
            if (QObject::disconnect(action, SIGNAL(triggered()), m_edit, SLOT(paste())) ||
                QObject::disconnect(action, &QAction::triggered, m_edit, &QLineEdit::paste))
                connect(action, &QAction::triggered, this,
                        [this] { paste(QGuiApplication::clipboard()->text()); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    // A drop from elsewhere goes on with the filtered text; moving text
    // inside the field is the field's own.
    bool drop(QDropEvent *event)
    {
        if (event->source() == m_edit || !event->mimeData()->hasText())
            return false;
        QMimeData filtered;
        if (const std::optional<QString> put = m_filter(event->mimeData()->text()))
            filtered.setText(*put);
        QDropEvent forwarded(event->position(), event->possibleActions(), &filtered,
                             event->buttons(), event->modifiers());
        m_forwarding = true;
        QCoreApplication::sendEvent(m_edit, &forwarded);
        m_forwarding = false;
        event->setDropAction(forwarded.dropAction());
        event->setAccepted(forwarded.isAccepted());
        return true;
    }

    QLineEdit *m_edit;
    PasteFilter m_filter;
    bool m_forwarding = false;
};

} // namespace

void RoutePastes(QLineEdit *edit, PasteFilter filter)
{
    new PasteRouter(edit, std::move(filter));
}

} // namespace wz
