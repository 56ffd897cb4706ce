#pragma once
// Translation of a form's texts from a language file of its own
// (<language folder>/<form name>.lng, section "Translation"). A key that is
// missing, or holds "@", is filled with the text the form shows, so that a
// run with translation on writes complete files for a translator.

#include <QString>

class QWidget;

namespace wz {

// Translates `form` and its controls when `translate` is on. An empty
// language folder means the current folder. A folder that cannot be made
// shows an error and leaves the form as it is.
void TranslateFormIn(QWidget *form, bool translate, const QString &languageDir);

// The same with the switch and the folder of the program settings: the form
// set-up's translation hook.
void TranslateForm(QWidget *form);

// The file that holds the form's texts.
QString TranslationFileFor(const QString &formName, const QString &languageDir);

} // namespace wz
