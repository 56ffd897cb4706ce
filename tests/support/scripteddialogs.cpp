#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace wztest {

namespace {

std::string Describe(const wz::DialogRequest &r)
{
    QString s = QStringLiteral("%1 window").arg(QLatin1String(kindName(r.kind)));
    if (!r.formName.isEmpty())
        s += QStringLiteral(" \"%1\"").arg(r.formName);
    s += QStringLiteral(" captioned \"%1\": \"%2\"").arg(r.caption, r.text());
    return s.toStdString();
}

} // namespace

void whenModal(std::function<void(QWidget *window)> drive)
{
    QTimer::singleShot(0, qApp, [drive] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window) {
            ADD_FAILURE() << "No modal window is up";
            return;
        }
        // Keys go to the active window, as they would for the user.
        if (!QTest::qWaitForWindowActive(window))
            ADD_FAILURE() << "The modal window did not become active";
        drive(window);
        if (window->isVisible()) {
            ADD_FAILURE() << "The modal window \"" << window->objectName().toStdString()
                          << "\" was left open";
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->done(-1);
            else
                window->close();
        }
    });
}

const char *kindName(wz::DialogKind kind)
{
    switch (kind) {
    case wz::DialogKind::Info:
        return "Info";
    case wz::DialogKind::Error:
        return "Error";
    case wz::DialogKind::Question:
        return "Question";
    case wz::DialogKind::Input:
        return "Input";
    case wz::DialogKind::Box:
        return "Box";
    case wz::DialogKind::Form:
        return "Form";
    }
    return "?";
}

ScriptedDialogs::ScriptedDialogs() : m_before(wz::installDialogScript(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    wz::installDialogScript(m_before);
    if (!m_steps.isEmpty())
        ADD_FAILURE() << m_steps.size() << " scripted answer(s) left unused";
}

ScriptedDialogs &ScriptedDialogs::queue(Step step)
{
    m_steps.append(std::move(step));
    return *this;
}

ScriptedDialogs &ScriptedDialogs::button(wz::DialogButton button, const QString &expected)
{
    Step step;
    step.answer.button = button;
    step.expected = expected;
    return queue(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::yes(const QString &expected)
{
    return button(wz::DialogButton::Yes, expected);
}

ScriptedDialogs &ScriptedDialogs::no(const QString &expected)
{
    return button(wz::DialogButton::No, expected);
}

ScriptedDialogs &ScriptedDialogs::ok(const QString &expected)
{
    return button(wz::DialogButton::Ok, expected);
}

ScriptedDialogs &ScriptedDialogs::cancel(const QString &expected)
{
    return button(wz::DialogButton::Cancel, expected);
}

ScriptedDialogs &ScriptedDialogs::text(const QString &typed, const QString &expected)
{
    Step step;
    step.answer.button = wz::DialogButton::Ok;
    step.answer.text = typed.isNull() ? QStringLiteral("") : typed;
    step.expected = expected;
    return queue(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::form(const QString &formName, std::function<int(QDialog &)> act)
{
    Step step;
    step.isForm = true;
    step.expected = formName;
    step.answer.act = std::move(act);
    return queue(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::form(const QString &formName, int result)
{
    Step step;
    step.isForm = true;
    step.expected = formName;
    step.answer.result = result;
    return queue(std::move(step));
}

wz::DialogAnswer ScriptedDialogs::answer(const wz::DialogRequest &request)
{
    m_asked.append(request);
    if (m_steps.isEmpty()) {
        ADD_FAILURE() << "Unexpected " << Describe(request) << " (no scripted answer queued)";
        return wz::DialogAnswer();
    }
    const Step step = m_steps.takeFirst();
    const bool isForm = request.kind == wz::DialogKind::Form;
    if (step.isForm != isForm) {
        ADD_FAILURE() << "The script expected " << (step.isForm ? "a form" : "a message window")
                      << ", but got the " << Describe(request);
        return wz::DialogAnswer();
    }
    if (isForm) {
        if (request.formName.compare(step.expected, Qt::CaseInsensitive) != 0)
            ADD_FAILURE() << "The script expected the form \"" << step.expected.toStdString()
                          << "\", but got the " << Describe(request);
        return step.answer;
    }
    if (!step.expected.isEmpty() &&
        !(request.caption + QLatin1Char('\n') + request.text()).contains(step.expected))
        ADD_FAILURE() << "The script expected a window with \"" << step.expected.toStdString()
                      << "\", but got the " << Describe(request);
    // Every window can be closed with its close box.
    const bool offered = request.buttons.contains(step.answer.button) ||
                         step.answer.button == wz::DialogButton::Cancel;
    if (!offered)
        ADD_FAILURE() << "The scripted button is not offered by the " << Describe(request);
    return step.answer;
}

} // namespace wztest
