#pragma once
// Answers for the message, question and input windows and for modal forms,
// queued by a test before it runs the logic that asks (see core/forms/dialogs.h).
//
//     wztest::ScriptedDialogs dialogs;
//     dialogs.yes("Törölni akarja").ok();
//     DeleteTheRow();
//     ASSERT_EQ(dialogs.asked().size(), 2);
//     EXPECT_EQ(dialogs.asked()[1].caption, "Üzenet");
//
// The optional text of each answer must occur in the caption or the lines of
// the window that takes it. A window with no answer left, an answer that
// names a button the window does not offer, and answers left unused when the
// object goes away all fail the test.

#include "core/forms/dialogs.h"

#include <QList>

class QWidget;

namespace wztest {

class ScriptedDialogs : public wz::DialogScript {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    ScriptedDialogs &yes(const QString &expected = QString());
    ScriptedDialogs &no(const QString &expected = QString());
    // A message closed with OK; an input window confirmed with its default text.
    ScriptedDialogs &ok(const QString &expected = QString());
    // An input window cancelled (or a question closed with its close box).
    ScriptedDialogs &cancel(const QString &expected = QString());
    // An input window with this text typed and confirmed.
    ScriptedDialogs &text(const QString &typed, const QString &expected = QString());
    ScriptedDialogs &button(wz::DialogButton button, const QString &expected = QString());
    // A modal form run through wz::ExecModal: act fills it and gives its result.
    ScriptedDialogs &form(const QString &formName, std::function<int(QDialog &)> act);
    ScriptedDialogs &form(const QString &formName, int result);

    // Every window that asked, in order.
    const QList<wz::DialogRequest> &asked() const { return m_asked; }
    int pending() const { return int(m_steps.size()); }

    wz::DialogAnswer answer(const wz::DialogRequest &request) override;

private:
    struct Step {
        wz::DialogAnswer answer;
        QString expected;
        bool isForm = false;
    };
    ScriptedDialogs &queue(Step step);

    QList<Step> m_steps;
    QList<wz::DialogRequest> m_asked;
    wz::DialogScript *m_before = nullptr;
};

// Real windows for the lifetime of the object: a test that drives a modal
// window itself (keys, clicks) takes the script away meanwhile.
class RealDialogs {
public:
    RealDialogs() : m_before(wz::installDialogScript(nullptr)) {}
    ~RealDialogs() { wz::installDialogScript(m_before); }
    RealDialogs(const RealDialogs &) = delete;
    RealDialogs &operator=(const RealDialogs &) = delete;

private:
    wz::DialogScript *m_before;
};

// Runs drive on the modal window as soon as it is up. A window that drive
// leaves open fails the test and is closed, so that nothing hangs.
void whenModal(std::function<void(QWidget *window)> drive);

// "Info", "Error", ... for failure messages.
const char *kindName(wz::DialogKind kind);

} // namespace wztest
