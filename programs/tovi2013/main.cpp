// The VAT statement program: start-up, the data module, the statement's
// main window and the message loop, which ends when that window closes.
#include "core/db/formdb.h"
#include "core/forms/formsetup.h"
#include "core/forms/librarytranslation.h"
#include "core/forms/messages.h"
#include "core/settings/startup.h"
#include "masterdata/services/masterdataservices.h"
#include "vatstatement/formafakim2013.h"
#include "vatstatement/vatprogramapplication.h"

#include <exception>

int main(int argc, char **argv)
{
    wz::TVatProgramApplication app(argc, argv);
    wz::InstallFormPrompts();
    wz::InstallLibraryTranslations();
    wz::InstallMasterDataServices();
    try {
        wz::RunProgramStartup(wz::StartupInputs::FromSystem(), wz::DataModuleStartupHooks());
    } catch (const std::exception &e) {
        wz::ShowError(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    wz::SetApplicationHelpFile(QStringLiteral("wzuno.hlp"));
    QApplication::setApplicationName(QStringLiteral("pellikora kontir AFA 2013"));
    wz::TFormDB *db = wz::FormDB();
    if (!db)
        return 1;

    // The application shows what a handler lets through; this shows what
    // goes wrong outside the handlers.
    int exitCode = 1;
    wz::DeliverShowingErrors([&] {
        wz::TFormAFAkim2013 mainForm(db->DB1, QApplication::arguments().mid(1));
        wz::SetMainForm(&mainForm);
        QObject::connect(&mainForm, &QDialog::finished, &app, &QCoreApplication::quit);
        mainForm.show();
        exitCode = QApplication::exec();
        return true;
    });
    return exitCode;
}
