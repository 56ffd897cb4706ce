// The main program: start-up, the data module, the main window and the
// message loop.
#include "core/db/formdb.h"
#include "core/forms/formsetup.h"
#include "core/forms/librarytranslation.h"
#include "core/forms/messages.h"
#include "core/platform/instancelock.h"
#include "core/settings/programsettings.h"
#include "core/settings/startup.h"
#include "customerfirm/customerfirmservices.h"
#include "customerfirm/supplementprogram.h"
#include "mainwindow/mainform.h"
#include "masterdata/services/masterdataservices.h"
#include "vouchers/entry/invoicevoucherentry.h"

#include <QApplication>

#include <exception>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    wz::InstallFormPrompts();
    wz::InstallMainProgramEnd();
    wz::InstallLibraryTranslations();
    wz::SetApplicationHelpFile(QStringLiteral("Wzuno.hlp"));
    wz::InstallMasterDataServices();
    wz::InstallVoucherEntryServices();
    wz::InstallCustomerFirmServices();
    // Started as the customer firm's supplement program: its form alone.
    if (wz::IsSupplementProgramFile(QCoreApplication::arguments().value(0)))
        return wz::RunSupplementProgram(wz::StartupInputs::FromSystem());
    try {
        wz::RunProgramStartup(wz::StartupInputs::FromSystem(), wz::DataModuleStartupHooks());
    } catch (const std::exception &e) {
        wz::ShowError(QString::fromLocal8Bit(e.what()));
        return 1;
    }

    wz::TMainForm mainForm;
    QApplication::setApplicationName(QStringLiteral("WZUNO kettöskönyvvitel"));
    if (mainForm.PluginCommandHandled())
        return 0;

    // One main program per workstation: a second one ends at once (a PLUGIN
    // command line has done its work above even while the program runs).
    wz::InstanceLock instance(QStringLiteral("WZuno2004"));
    if (!instance.TryLock(wz::ProgramSettings().PrivateDir))
        return 0;
    mainForm.show();
    return QApplication::exec();
}
