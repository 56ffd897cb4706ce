#pragma once
// The one road every modal question of the system takes.
//
// The message, question and input windows (messages.h: ShowInfo, ShowError,
// AskYesNo, InputText, ErrorBox, MessageByKind) and any modal form run
// through ExecModal() first describe themselves as a DialogRequest and ask
// the installed DialogScript. With no script installed (the programs) the real
// window is shown modally. With a script installed (the tests) the script
// answers instead and nothing blocks, so logic that asks the user runs in a
// test with its answers queued beforehand.
//
// In a test (tests/support/scripteddialogs.h):
//
//     ScriptedDialogs dialogs;              // installs itself, removes itself
//     dialogs.yes("Törölni akarja");        // next question: Yes; it must contain the text
//     dialogs.text("1234.50");              // next input window: typed and confirmed
//     dialogs.ok();                         // next message: closed with OK
//     dialogs.button(DialogButton::CloseProgram);  // the exit button of a message
//     dialogs.form("FormKodval", [](QDialog &d) { ...; return QDialog::Accepted; });
//     RunTheLogic();
//     EXPECT_EQ(dialogs.asked().size(), 3);  // everything asked, in order
//
// A question with no queued answer fails the test at once (and is answered
// with the window's "nothing chosen" result so the test ends instead of
// hanging); answers left unused when the script goes away fail it as well.
// Every test executable installs an empty script in main(), so a test that
// forgot to queue never blocks.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;

namespace wz {

enum class DialogKind {
    Info,     // ShowInfo: the message window with a caller's caption
    Error,    // ShowError: the message window captioned "Üzenet"
    Question, // AskYesNo
    Input,    // InputText
    Box,      // ErrorBox, MessageByKind and the plain fatal-error box: the standard message box
    Form      // a modal form run through ExecModal
};

enum class DialogButton {
    None,        // no answer (the script had none)
    Ok,          // OK, F9, Enter or Space on a message; "&Rendben" of an input window
    Yes,         // "&Igen"
    No,          // "&Nem"
    Cancel,      // Esc, "&Mégsem", the close box
    CloseProgram // "&KIlépés a programból" of a message
};

struct DialogRequest {
    DialogKind kind = DialogKind::Info;
    QString caption;
    QStringList lines;           // message lines; for Input the prompt
    QString defaultText;         // Input: the text the edit starts with
    QList<DialogButton> buttons; // what the window offers
    QString formName;            // Form: the dialog's object name

    QString text() const { return lines.join(QLatin1Char('\n')); }
};

struct DialogAnswer {
    DialogButton button = DialogButton::None;
    QString text; // Input: what was typed
    // Form: acts on the dialog (fills fields, presses buttons) and gives its result code
    std::function<int(QDialog &)> act;
    int result = 0; // Form without act: the result code to return
};

// Answers in place of the user. Installed by tests only.
class DialogScript {
public:
    virtual ~DialogScript() = default;
    virtual DialogAnswer answer(const DialogRequest &request) = 0;
};

// Installs a script (nullptr: real windows again) and gives back the one before.
DialogScript *installDialogScript(DialogScript *script);
DialogScript *installedDialogScript();

// Shows a modal form, or hands it to the installed script, and returns its
// result code. Forms that open another form modally call this instead of exec().
int ExecModal(QDialog &dialog);

} // namespace wz
