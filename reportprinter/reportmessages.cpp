#include "reportprinter/reportmessages.h"

#include "core/forms/dialogs.h"

#include <QMessageBox>

bool AskOkCancel(const QString &text, const QString &caption)
{
    wz::DialogRequest request;
    request.kind = wz::DialogKind::Box;
    request.caption = caption;
    request.lines = {text};
    request.buttons = {wz::DialogButton::Ok, wz::DialogButton::Cancel};
    if (wz::DialogScript *script = wz::installedDialogScript())
        return script->answer(request).button == wz::DialogButton::Ok;
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok | QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
