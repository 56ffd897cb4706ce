// The installer of the private database server: lays out <program
// folder>/mysqlp (the same routine as the data module's install button) and,
// with --check, starts the programs' data module once against it: the
// private server is started, the master database created, and the server
// stopped again.
//
//     setup-mysql [--check] [program folder]
//
// The program folder defaults to the folder above this program's own
// "mysqlins" folder. Exit code 0 when everything worked.
#include "core/db/formdb.h"
#include "core/db/privateserver.h"
#include "core/forms/dialogs.h"
#include "core/forms/librarytranslation.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/platform/prompts.h"
#include "core/settings/programsettings.h"
#include "core/settings/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// No one sits in front of an installer run by a script: every window it
// would open is written out and answered with "no" or "leave".
class PrintedDialogs : public wz::DialogScript {
public:
    wz::DialogAnswer answer(const wz::DialogRequest &request) override
    {
        err() << request.caption << ": " << request.text() << Qt::endl;
        wz::DialogAnswer a; // the help page: "leave"; a question: "no"
        a.button = wz::DialogButton::No;
        a.result = 0;
        return a;
    }
};

QString defaultProgramFolder()
{
    QDir dir(QCoreApplication::applicationDirPath());
    if (dir.dirName().compare(QLatin1String("mysqlins"), Qt::CaseInsensitive) == 0)
        dir.cdUp();
    return dir.absolutePath();
}

// A first run on a machine where another server already listens on the
// configured port: the private server takes the next free port instead.
void movePortIfTaken(bool settingsWereNew)
{
    wz::TProgramSettings &s = wz::ProgramSettings();
    const bool installed = QFileInfo(s.ProgramDir + QStringLiteral("mysqlp/data/mysql")).isDir();
    if (installed || !settingsWereNew || !wz::ServerAnswers(s.ServerHost, s.ServerPort))
        return;
    for (int port = 3307; port < 3400; ++port) {
        if (!wz::ServerAnswers(QStringLiteral("127.0.0.1"), QString::number(port), 300)) {
            err() << "Port " << s.ServerPort << " is taken; the private server uses " << port
                  << Qt::endl;
            s.ServerPort = QString::number(port);
            wz::ProgramWideSettingsFile ini;
            ini.WriteString(QStringLiteral("INI"), QStringLiteral("SRVPORT"), s.ServerPort);
            ini.UpdateFile();
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool check = args.removeAll(QStringLiteral("--check")) > 0;
    const QString folder = args.isEmpty() ? defaultProgramFolder() : args.first();
    if (!QFileInfo(folder).isDir()) {
        err() << "No such program folder: " << folder << Qt::endl;
        return 2;
    }
    qputenv("WZUNO_PROGRAM_DIR", QDir(folder).absolutePath().toLocal8Bit());

    PrintedDialogs dialogs;
    wz::installDialogScript(&dialogs);
    wz::InstallFormPrompts();
    wz::InstallLibraryTranslations();
    // The help page ends the program when no server can be reached: a failure here.
    wz::platformPrompts().endProgram = [](int) { std::exit(1); };
    try {
        const bool settingsWereNew = !wz::FileExistsAnyCase(
            wz::WithTrailingSlash(QDir(folder).absolutePath()) + QStringLiteral("WZUNO.INI"));
        wz::StartupInputs inputs = wz::StartupInputs::FromSystem();
        inputs.arguments.clear();
        wz::RunProgramStartup(inputs);
        movePortIfTaken(settingsWereNew);
        const wz::TProgramSettings &s = wz::ProgramSettings();

        QString error;
        if (!wz::InstallPrivateServer(s.ProgramDir, s.ServerPort, &error)) {
            err() << error << Qt::endl;
            return 1;
        }
        err() << "Private database server laid out in " << s.ProgramDir << "mysqlp (port "
              << s.ServerPort << ")" << Qt::endl;
        if (!check)
            return 0;

        wz::TFormDB dm;
        dm.FormCreate();
        err() << "Connected to " << dm.DB0.Databasename << " on " << dm.DB0.Host << ":"
              << dm.DB0.Port << (dm.StartedServerProcess() ? " (private server started)" : "")
              << Qt::endl;
        return dm.DB0.Connected() ? 0 : 1;
    } catch (const std::exception &e) {
        err() << e.what() << Qt::endl;
        return 1;
    }
}
