#include "core/forms/formkeyboard.h"

#include "core/forms/formhooks.h"
#include "core/forms/formsetup.h"
#include "core/settings/stylesettings.h"
#include "core/forms/windowstack.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>

namespace wz {

namespace {

const char kPrepared[] = "wzPreparedForm";

class FormKeysHolder : public QObject {
public:
    explicit FormKeysHolder(QObject *form) : QObject(form) { setObjectName(Name()); }
    static QString Name() { return QStringLiteral("wzFormKeys"); }
    FormKeys keys;
};

FormKeys *FindKeys(QWidget *form)
{
    for (QObject *child : form->children())
        if (auto *holder = dynamic_cast<FormKeysHolder *>(child))
            return &holder->keys;
    return nullptr;
}

bool IsStrictAncestor(const QObject *ancestor, const QObject *child)
{
    for (const QObject *p = child ? child->parent() : nullptr; p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

// The editor of a grid cell: Enter and Esc end the cell's edit, not the form's.
bool IsCellEditor(const QWidget *focus)
{
    for (const QWidget *w = focus ? focus->parentWidget() : nullptr; w && !w->isWindow();
         w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

bool CanConfirm(QWidget *form)
{
    const FormKeys *keys = FindKeys(form);
    return (keys && keys->ok) || qobject_cast<QDialog *>(form);
}

// A push or tool button; a check box or a radio button is a field like the others.
QAbstractButton *PushButtonOf(QWidget *focus)
{
    auto *button = qobject_cast<QAbstractButton *>(focus);
    if (!button || qobject_cast<QCheckBox *>(focus) || qobject_cast<QRadioButton *>(focus))
        return nullptr;
    return button;
}

bool KeepsItsOwnEnter(const QWidget *focus)
{
    if (IsCellEditor(focus))
        return true;
    if (auto *t = qobject_cast<const QTextEdit *>(focus))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(focus))
        return !t->isReadOnly();
    return false;
}

void FocusNextField(QWidget *form)
{
    // The form's own Tab handling walks the tab order over tab stops only.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &tab);
}

bool DefaultKeyDown(QWidget *form, QKeyEvent *e)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != form)
        focus = nullptr;
    switch (e->key()) {
    case Qt::Key_F9:
        if (!CanConfirm(form))
            return false;
        ConfirmForm(form);
        return true;
    case Qt::Key_Escape: {
        const FormKeys *keys = FindKeys(form);
        if (IsCellEditor(focus) || !((keys && keys->cancel) || qobject_cast<QDialog *>(form)))
            return false;
        CancelForm(form);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focus && KeepsItsOwnEnter(focus))
            return false;
        // The form's buttons are no default buttons: Enter clicks the
        // focused one here, whatever the Enter mode.
        if (QAbstractButton *button = PushButtonOf(focus)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        if (StyleSettings().EnterMovesToNextField()) {
            FocusNextField(form);
            return true;
        }
        if (!CanConfirm(form))
            return false;
        ConfirmForm(form);
        return true;
    case Qt::Key_F10:
        if (formHooks().calculator)
            formHooks().calculator(form);
        return true;
    case Qt::Key_F11:
        if (formHooks().calendar)
            formHooks().calendar(form);
        return true;
    case Qt::Key_F2:
        for (QWidget *w = focus; w && w != form; w = w->parentWidget())
            if (auto *field = dynamic_cast<CodeChooserField *>(w)) {
                field->OpenChooser();
                return true;
            }
        return false;
    default:
        return false;
    }
}

// Sees every key of the application before the controls do, as the forms'
// key preview did, and turns the mouse wheel into arrow keys.
class KeyboardFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return Key(watched, static_cast<QKeyEvent *>(event));
        case QEvent::Wheel:
            return Wheel(watched, static_cast<QWheelEvent *>(event));
        case QEvent::WindowStateChange:
            StateChange(watched, static_cast<QWindowStateChangeEvent *>(event));
            return false;
        default:
            return false;
        }
    }

private:
    bool Key(QObject *watched, QKeyEvent *e)
    {
        if (!watched->isWidgetType())
            return false;
        // A key that a control let through travels on to its parents: act on it once.
        const bool travelling = e == m_event && e->type() == m_type && e->key() == m_key &&
                                m_receiver && IsStrictAncestor(watched, m_receiver);
        if (travelling)
            return false;
        m_event = e;
        m_type = e->type();
        m_key = e->key();
        m_receiver = watched;

        QWidget *form = static_cast<QWidget *>(watched)->window();
        if (!IsPreparedForm(form))
            return false;
        FormKeys *keys = FindKeys(form);
        if (e->type() == QEvent::KeyRelease)
            return keys && keys->keyUp && keys->keyUp(e);
        if (e->key() == Qt::Key_F1 && formstack::IsStacked(form)) {
            ShowHelpFile(formstack::HelpFileOf(form), HelpContextOf(form));
            return true;
        }
        if (keys && keys->keyDown && keys->keyDown(e))
            return true;
        return DefaultKeyDown(form, e);
    }

    bool Wheel(QObject *watched, QWheelEvent *e)
    {
        if (!watched->isWidgetType())
            return false;
        const QPoint delta = e->angleDelta();
        if (delta.y() == 0 && delta.x() != 0)
            return false; // a sideways wheel is another message
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return false;
        const int key = delta.y() > 0 ? Qt::Key_Up : Qt::Key_Down;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &release);
        return true;
    }

    void StateChange(QObject *watched, QWindowStateChangeEvent *e)
    {
        if (!watched->isWidgetType() || formstack::MinimizeRestoreRunning())
            return;
        auto *form = static_cast<QWidget *>(watched);
        if (!form->isWindow() || !IsPreparedForm(form))
            return;
        const Qt::WindowStates now = form->windowState();
        const Qt::WindowStates before = e->oldState();
        if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
            HandleSysCommand(SysCommand::Minimize);
        else if ((now & Qt::WindowMaximized) && !(before & Qt::WindowMaximized))
            HandleSysCommand(SysCommand::Maximize);
        else if ((before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized))
            HandleSysCommand(SysCommand::Restore);
    }

    const QEvent *m_event = nullptr;
    QEvent::Type m_type = QEvent::None;
    int m_key = 0;
    QPointer<QObject> m_receiver;
};

} // namespace

FormKeys &KeysOf(QWidget *form)
{
    if (FormKeys *keys = FindKeys(form))
        return *keys;
    return (new FormKeysHolder(form))->keys;
}

void EnableFormKeyboard(QWidget *form)
{
    form->setProperty(kPrepared, true);
    InstallFormKeyboard();
}

bool IsPreparedForm(const QWidget *form)
{
    return form && form->property(kPrepared).toBool();
}

void InstallFormKeyboard()
{
    static KeyboardFilter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new KeyboardFilter(qApp);
    qApp->installEventFilter(filter);
}

void ConfirmForm(QWidget *form)
{
    const FormKeys *keys = FindKeys(form);
    if (keys && keys->ok) {
        if (keys->ok->isEnabled())
            keys->ok->click();
        return;
    }
    if (auto *dialog = qobject_cast<QDialog *>(form))
        dialog->accept();
}

void CancelForm(QWidget *form)
{
    const FormKeys *keys = FindKeys(form);
    if (keys && keys->cancel) {
        if (keys->cancel->isEnabled())
            keys->cancel->click();
        return;
    }
    if (auto *dialog = qobject_cast<QDialog *>(form))
        dialog->reject();
}

} // namespace wz
