#include "core/forms/messages.h"

#include "core/forms/dialogs.h"
#include "core/forms/formhooks.h"
#include "core/forms/formplatform.h"
#include "core/forms/formsetup.h"
#include "core/forms/formspecinput.h"
#include "core/forms/formuzeno.h"
#include "core/platform/prompts.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace wz {

namespace {

// The window that was active when the forms stepped aside for another program.
QPointer<QWidget> &ActiveBeforeMinimise()
{
    static QPointer<QWidget> active;
    return active;
}

} // namespace

namespace {

DialogRequest MessageRequest(DialogKind kind, const QString &caption, const QStringList &lines,
                             QList<DialogButton> buttons)
{
    DialogRequest r;
    r.kind = kind;
    r.caption = caption;
    r.lines = lines;
    r.buttons = std::move(buttons);
    return r;
}

// The script's answer to a message window. The exit button asks its own
// question; on "no" the window stays, so the script is asked again.
DialogButton ScriptedMessage(DialogScript *script, const DialogRequest &request)
{
    for (;;) {
        const DialogButton button = script->answer(request).button;
        if (button != DialogButton::CloseProgram ||
            !request.buttons.contains(DialogButton::CloseProgram))
            return button;
        if (TFormUzeno::ConfirmProgramExit())
            return button;
    }
}

int ShowBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption, text, buttons);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

int &MessageHelpContext()
{
    static int context = 1;
    return context;
}

void ShowInfo(const QString &text, const QString &caption)
{
    const DialogRequest request = MessageRequest(DialogKind::Info, caption, {text},
                                                 {DialogButton::Ok, DialogButton::CloseProgram});
    if (DialogScript *script = installedDialogScript()) {
        ScriptedMessage(script, request);
        return;
    }
    TFormUzeno form;
    QPalette p = form.Memo1->palette();
    const QColor back = ColorFromNumber(StyleSettings().HibaSzin);
    const QColor fore = ColorFromNumber(StyleSettings().HBetuSzin);
    if (back.isValid())
        p.setColor(QPalette::Base, back);
    if (fore.isValid())
        p.setColor(QPalette::Text, fore);
    form.Memo1->setPalette(p);
    form.setWindowTitle(caption);
    form.SetLines(request.lines);
    form.exec();
}

void ShowError(const QString &text, const QString &detail)
{
    const bool halt = formplatform::errorMessageHalt();
    QList<DialogButton> buttons{DialogButton::Ok};
    if (halt)
        buttons << DialogButton::CloseProgram;
    const DialogRequest request =
        MessageRequest(DialogKind::Error, QStringLiteral("Üzenet"), {text, detail}, buttons);
    if (DialogScript *script = installedDialogScript()) {
        ScriptedMessage(script, request);
        return;
    }
    TFormUzeno form;
    form.setWindowTitle(request.caption);
    form.SetLines(request.lines);
    form.SetCloseProgramOffered(halt);
    form.exec();
}

bool AskYesNo(const QString &text1, const QString &text2, const QString &text3,
              const QString &caption)
{
    const DialogRequest request =
        MessageRequest(DialogKind::Question, caption, {text1, text2, text3},
                       {DialogButton::Yes, DialogButton::No});
    if (DialogScript *script = installedDialogScript())
        return script->answer(request).button == DialogButton::Yes;
    TFormUzeno form;
    form.setWindowTitle(caption);
    form.SetLines(request.lines);
    form.ShowAsQuestion();
    return form.exec() == TFormUzeno::mrYes;
}

QString InputText(const QString &caption, const QString &prompt, const QString &defaultText)
{
    DialogRequest request = MessageRequest(DialogKind::Input, caption, {prompt},
                                           {DialogButton::Ok, DialogButton::Cancel});
    request.defaultText = defaultText;
    if (DialogScript *script = installedDialogScript()) {
        const DialogAnswer answer = script->answer(request);
        if (answer.button != DialogButton::Ok)
            return QString();
        return answer.text.isNull() ? defaultText : answer.text;
    }
    TFormSpecInput form;
    form.setWindowTitle(caption);
    if (QWidget *main = MainForm())
        form.move(main->x() + 100, main->y() + 100);
    form.LabelPrompt->setText(prompt);
    form.Edit1->setText(defaultText);
    if (form.exec() == TFormSpecInput::mrOk)
        return form.Edit1->text();
    return QString();
}

void ShowPlainMessage(const QString &text)
{
    const QString caption = QGuiApplication::applicationDisplayName();
    const DialogRequest request =
        MessageRequest(DialogKind::Box, caption, {text}, {DialogButton::Ok});
    if (DialogScript *script = installedDialogScript()) {
        script->answer(request);
        return;
    }
    ShowBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void ErrorBox(const QString &text, const QString &caption)
{
    const DialogRequest request =
        MessageRequest(DialogKind::Box, caption, {text}, {DialogButton::Ok});
    if (DialogScript *script = installedDialogScript()) {
        script->answer(request);
        return;
    }
    ShowBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::NoButton);
}

bool QuestionBox(const QString &text, const QString &caption)
{
    const DialogRequest request =
        MessageRequest(DialogKind::Box, caption, {text}, {DialogButton::Yes, DialogButton::No});
    if (DialogScript *script = installedDialogScript())
        return script->answer(request).button == DialogButton::Yes;
    return ShowBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No) == QMessageBox::Yes;
}

int MessageByKind(const QString &text, int kind, int number)
{
    const QString suffix = number != 0 ? QStringLiteral("(%1)!").arg(number) : QStringLiteral("!");
    QString caption;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QList<DialogButton> buttons{DialogButton::Ok};
    switch (kind) {
    case 0:
        caption = QStringLiteral("HIBA") + suffix;
        icon = QMessageBox::Critical;
        break;
    case 9:
        caption = QStringLiteral("FIGYELEM!");
        break;
    case 10:
        caption = QStringLiteral("FIGYELEM!");
        buttons = {DialogButton::Yes, DialogButton::No};
        break;
    default:
        return -1;
    }
    const DialogRequest request = MessageRequest(DialogKind::Box, caption, {text}, buttons);
    const bool question = kind == 10;
    if (DialogScript *script = installedDialogScript()) {
        const DialogButton answer = script->answer(request).button;
        return question ? (answer == DialogButton::Yes ? 6 : 7) : -1;
    }
    if (!question) {
        ShowBox(icon, caption, text, QMessageBox::Ok, QMessageBox::NoButton);
        return -1;
    }
    const int answer =
        ShowBox(icon, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes ? 6 : 7;
}

bool RequireAdministratorRight()
{
    if (ProgramSettings().UserRights & kRightAdministrator)
        return true;
    ShowInfo(QStringLiteral("Ezt a funkciót csak ADMIN jogosultsággal rendelkező felhasználó "
                            "tudja elindítani!"),
             QStringLiteral("JOGOSULTSÁG ELLENŐRZÉSE!"));
    return false;
}

bool ConfirmBox(const QString &text, const QString &caption)
{
    const DialogRequest request =
        MessageRequest(DialogKind::Box, caption, {text}, {DialogButton::Yes, DialogButton::No});
    if (DialogScript *script = installedDialogScript())
        return script->answer(request).button == DialogButton::Yes;
    return ShowBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No) == QMessageBox::Yes;
}

bool AskOkCancel(const QString &text, const QString &caption)
{
    const DialogRequest request =
        MessageRequest(DialogKind::Box, caption, {text}, {DialogButton::Ok, DialogButton::Cancel});
    if (DialogScript *script = installedDialogScript())
        return script->answer(request).button == DialogButton::Ok;
    return ShowBox(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                   QMessageBox::Ok) == QMessageBox::Ok;
}

void InstallFormPrompts()
{
    PlatformPrompts &prompts = platformPrompts();
    prompts.askYesNo = [](const QString &caption, const QString &text) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        return AskYesNo(lines.value(0), lines.value(1), lines.mid(2).join(QLatin1Char(' ')),
                        caption);
    };
    prompts.showMessage = [](const QString &caption, const QString &text) {
        ErrorBox(text, caption);
    };
    prompts.showInfo = [](const QString &caption, const QString &text) { ShowInfo(text, caption); };
    prompts.minimiseWindows = [] {
        ActiveBeforeMinimise() = QApplication::activeWindow();
        MinimizeAllForms();
    };
    prompts.restoreWindows = [](bool reshowActive) {
        RestoreAllForms();
        QWidget *active = ActiveBeforeMinimise();
        if (reshowActive && active) {
            active->show();
            active->raise();
            active->activateWindow();
        }
        ActiveBeforeMinimise() = nullptr;
    };
    prompts.showBusy = [](bool busy) {
        // Statements also run while the program shuts down, after the
        // application object is gone: no cursor then.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
}

} // namespace wz
