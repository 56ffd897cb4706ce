#include "core/forms/dialogs.h"

#include <QDialog>

namespace wz {

namespace {
DialogScript *g_script = nullptr;
} // namespace

DialogScript *installDialogScript(DialogScript *script)
{
    DialogScript *before = g_script;
    g_script = script;
    return before;
}

DialogScript *installedDialogScript()
{
    return g_script;
}

int ExecModal(QDialog &dialog)
{
    if (!g_script)
        return dialog.exec();
    DialogRequest request;
    request.kind = DialogKind::Form;
    request.caption = dialog.windowTitle();
    request.formName = dialog.objectName();
    const DialogAnswer answer = g_script->answer(request);
    if (answer.act)
        return answer.act(dialog);
    return answer.result;
}

} // namespace wz
