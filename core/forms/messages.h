#pragma once
// The message, question and input windows of every program. Each call shows
// its window modally (or takes the answer of the test's script, dialogs.h).

#include <QString>

namespace wz {

// A notice under the caller's caption.
void ShowInfo(const QString &text, const QString &caption);
// An error or notice captioned "Üzenet": the text and the detail on two lines;
// the exit-program button only when ERRORMSGHALT is "I".
void ShowError(const QString &text, const QString &detail = QString());
// A yes/no question of three lines; true only when "&Igen" was chosen.
bool AskYesNo(const QString &text1, const QString &text2, const QString &text3,
              const QString &caption = QString());
// A one-line text; empty when the window was not confirmed.
QString InputText(const QString &caption, const QString &prompt, const QString &defaultText);

// The class library's plain message box: the text, no icon, an OK button,
// the program's title as caption.
void ShowPlainMessage(const QString &text);
// The standard message box with the error icon and an OK button.
void ErrorBox(const QString &text, const QString &caption);
// The standard message box with the question icon, "Yes" and "No", No
// preselected; true on Yes.
bool QuestionBox(const QString &text, const QString &caption);
// Kind 0: error box "HIBA!" (or "HIBA(n)!"), 9: warning "FIGYELEM!", both -1;
// 10: yes/no warning with No as default, 6 for yes and 7 for no; other kinds
// show nothing and give -1.
int MessageByKind(const QString &text, int kind, int number);

// A yes/no box under the caller's caption with "No" preselected, for
// questions whose "Yes" cannot be undone; true only for "Yes".
bool ConfirmBox(const QString &text, const QString &caption);

// The standard message box with "OK" and "Cancel", OK preselected (Enter
// goes on); true on OK.
bool AskOkCancel(const QString &text, const QString &caption);

// True when the current user holds the administrator right; otherwise the
// refusal of a function kept for administrators is shown ("Ezt a funkciót
// csak ADMIN jogosultsággal ...") and false given.
bool RequireAdministratorRight();

// The help context of the next message; callers set it back to 1 afterwards.
int &MessageHelpContext();

// Makes the questions and messages of the lower layers (core/platform/
// prompts.h) use these windows, and lets a program started in front of the
// forms minimise them. Called once at program entry.
void InstallFormPrompts();

} // namespace wz
