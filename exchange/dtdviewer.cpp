#include "exchange/dtdviewer.h"

#include "core/forms/dialogs.h"
#include "core/forms/formlicensz.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "exchange/handoverformat.h"

#include <QFileInfo>
#include <QTextEdit>

namespace wz {

void ShowHandoverDtd(QWidget *parent)
{
    const QString file = ResolveIn(ProgramSettings().ProgramDir, handover::DtdFileName);
    if (!QFileInfo(file).isFile())
        return;
    TFormLicensz form(parent);
    form.LoadFile(file);
    form.setWindowTitle(QStringLiteral("Feladás DTD"));
    form.RichEdit1->setReadOnly(true);
    form.PanelGNUGPL->hide();
    ExecModal(form);
}

} // namespace wz
