#include "core/forms/formhooks.h"

#include "core/forms/formcalculator.h"
#include "core/forms/formnapttop.h"
#include "core/forms/formplatform.h"
#include "core/forms/formtranslation.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace wz {

FormHooks &formHooks()
{
    static FormHooks hooks = [] {
        FormHooks h;
        h.translate = [](QWidget *form) { TranslateForm(form); };
        h.startProgram = [](const QString &program) { formplatform::startProgram(program); };
        h.calculator = [](QWidget *form) { RunCalculator(form); };
        h.calendar = [](QWidget *form) {
            if (!formplatform::startProgram(QStringLiteral("NAPLOMA.EXE")))
                ShowCalendar(form);
        };
        // The desktop shows the help file; a context number has no meaning to it.
        h.openHelp = [](const QString &file, int) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
        };
        h.quitApplication = [] { QCoreApplication::exit(0); };
        return h;
    }();
    return hooks;
}

} // namespace wz
