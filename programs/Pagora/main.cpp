// The report printer: prints or previews a report data file with its page
// template, or sets up the printer, as its command line says.
#include "core/forms/formsetup.h"
#include "core/forms/librarytranslation.h"
#include "core/forms/messages.h"
#include "core/settings/startup.h"
#include "reportprinter/pagoramain.h"

#include <QApplication>
#include <QDir>

#include <exception>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("XSL formátum kezelő"));
    wz::InstallFormPrompts();
    wz::InstallLibraryTranslations();

    // The start-up makes the program folder the current one: files named on
    // the command line are taken from where the caller stood.
    const QStringList arguments =
        MakeArgumentsAbsolute(QApplication::arguments().mid(1), QDir::currentPath());
    try {
        wz::RunProgramStartup(wz::StartupInputs::FromSystem());
    } catch (const std::exception &e) {
        wz::ShowError(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    wz::SetApplicationHelpFile(QStringLiteral("pagora.hlp"));

    return RunPagora(QApplication::applicationFilePath(), arguments);
}
