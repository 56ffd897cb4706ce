#include "core/sql/databasedump.h"

#include "core/platform/process.h"
#include "core/platform/prompts.h"
#include "core/sql/dumpcheck.h"
#include "core/sql/sqlerror.h"
#include "core/sql/stagedload.h"
#include "core/sql/unisqldatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <exception>
#include <memory>
#include <stdexcept>

#include <signal.h>
#include <sys/prctl.h>

namespace wz {

namespace {

const QString kCaption = QStringLiteral("Hiba");

void Tell(const DumpStatus &status, const QString &text)
{
    if (status)
        status(text);
}

// Shows a message, or keeps it for a caller that shows it later.
void ShowOrKeep(const QString &text, QString *kept)
{
    if (!kept) {
        PromptMessage(kCaption, text);
        return;
    }
    if (!kept->isEmpty())
        *kept += QLatin1Char('\n');
    *kept += text;
}

// Removes its file when it goes out of scope, whatever happened before.
struct FileRemover {
    FileRemover() = default;
    explicit FileRemover(const QString &p) : path(p) {}
    FileRemover(const FileRemover &) = delete;
    FileRemover &operator=(const FileRemover &) = delete;
    QString path;
    ~FileRemover()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

// Writes the password into a fresh option file readable only by the current
// user; an empty name when there is no password to give.
QString WritePasswordFile(const QString &password, std::unique_ptr<FileRemover> &remover)
{
    if (password.isEmpty())
        return QString();
    // Made new with owner-only permissions, so no other user ever reads it.
    QFile file;
    for (int attempt = 0; attempt < 10 && !file.isOpen(); ++attempt) {
        file.setFileName(QDir::tempPath() + QStringLiteral("/wzclient-%1.cnf")
                                                .arg(QRandomGenerator::system()->generate64(), 16,
                                                     16, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!file.isOpen())
        throw std::runtime_error("option file");
    remover = std::make_unique<FileRemover>();
    remover->path = file.fileName();
    if (file.write(ClientPasswordOptionText(password)) < 0 || !file.flush())
        throw std::runtime_error("option file");
    file.close();
    return remover->path;
}

// The options every run starts with; the option file has to come first.
QStringList ConnectionArguments(const TUniSQLDatabase &connection, const QString &optionFile)
{
    QStringList args;
    if (!optionFile.isEmpty())
        args << QStringLiteral("--defaults-extra-file=") + optionFile;
    args << QStringLiteral("--host=") + connection.Host
         << QStringLiteral("--port=") + connection.Port.trimmed()
         << QStringLiteral("--protocol=TCP") << QStringLiteral("--user=") + connection.User;
    return args;
}

struct RunResult {
    bool ok = false;
    QString errorText;
};

RunResult Run(const QString &program, const QStringList &args, const QString &inputFile,
              const QString &outputFile, const DumpTee &tee = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    QFile out;
    if (!outputFile.isEmpty()) {
        if (!tee) {
            process.setStandardOutputFile(outputFile, QIODevice::Truncate);
        } else {
            out.setFileName(outputFile);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return {false, out.errorString()};
        }
    }
    // A client left running by a program that was killed would go on
    // changing the database behind the next run's back.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, args);
    if (!process.waitForStarted(-1))
        return {false, process.errorString()};
    bool passed = true;
    if (out.isOpen()) {
        // The script goes to the file and, as it comes, to the tee.
        auto pass = [&] {
            const QByteArray chunk = process.readAllStandardOutput();
            if (chunk.isEmpty() || !passed)
                return;
            passed = out.write(chunk) == chunk.size() && tee(chunk);
        };
        while (process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            pass();
        }
        pass();
        out.close();
    }
    process.waitForFinished(-1);
    RunResult result;
    result.errorText = QString::fromUtf8(process.readAllStandardError()).trimmed();
    result.ok = passed && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

// The dump program closes a whole script with this comment line.
bool EndsWithCompletionLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 tail = 4096;
    if (f.size() > tail)
        f.seek(f.size() - tail);
    return f.readAll().contains("-- Dump completed");
}

} // namespace

QByteArray ClientPasswordOptionText(const QString &password)
{
    QString quoted;
    for (const QChar c : password) {
        switch (c.unicode()) {
        case '\\':
            quoted += QStringLiteral("\\\\");
            break;
        case '"':
            quoted += QStringLiteral("\\\"");
            break;
        case '\n':
            quoted += QStringLiteral("\\n");
            break;
        case '\r':
            quoted += QStringLiteral("\\r");
            break;
        case '\t':
            quoted += QStringLiteral("\\t");
            break;
        default:
            quoted += c;
        }
    }
    return QStringLiteral("[client]\npassword=\"%1\"\n").arg(quoted).toUtf8();
}

bool DumpDatabase(const TUniSQLDatabase &connection, const QString &targetFile,
                  const DumpStatus &status, QString *failure, const DumpTee &tee)
{
    const auto show = [failure](const QString &text) { ShowOrKeep(text, failure); };
    const auto tellAndShow = [&](const QString &text) {
        Tell(status, text);
        show(text);
    };
    try {
        if (LayerEngine() != 0) {
            show(QStringLiteral("Sqldump csak Mysql módban használható"));
            return false;
        }
        if (QFileInfo::exists(targetFile)) {
            QFile::remove(targetFile);
            if (QFileInfo::exists(targetFile)) {
                tellAndShow(targetFile + QStringLiteral(" állományt nem lehetett törölni!"));
                return false;
            }
        }
        const QString program = ResolveProgramFile(QStringLiteral("mariadb-dump"));
        if (program.isEmpty()) {
            show(QStringLiteral("Mysqldump.exe nem elérhető."));
            return false;
        }
        Tell(status, QStringLiteral("SQLdump készül.."));

        QTemporaryFile part(targetFile + QStringLiteral(".XXXXXX"));
        part.setAutoRemove(false);
        if (!part.open()) {
            tellAndShow(QStringLiteral("Hiba történt az sqldump.exe futása közben."));
            return false;
        }
        FileRemover partRemover(part.fileName());
        part.close();

        std::unique_ptr<FileRemover> optionRemover;
        const QString optionFile = WritePasswordFile(connection.password, optionRemover);
        QStringList args = ConnectionArguments(connection, optionFile);
        args << QStringLiteral("--add-drop-table") << connection.Databasename;
        const RunResult run = Run(program, args, QString(), partRemover.path, tee);
        optionRemover.reset();

        if (!run.ok || !EndsWithCompletionLine(partRemover.path) ||
            !QFile::rename(partRemover.path, targetFile)) {
            tellAndShow(QStringLiteral("Hiba történt az sqldump.exe futása közben."));
            return false;
        }
        partRemover.path.clear();
        Tell(status, QStringLiteral("SQLdump elkészült."));
        return true;
    } catch (const std::exception &) {
        Tell(status, QStringLiteral("Hiba SQLDump készítése közben!"));
        if (failure)
            show(QStringLiteral("Hiba SQLDump készítése közben!"));
        return false;
    }
}

bool RestoreDatabase(const TUniSQLDatabase &connection, const QString &scriptFile,
                     const DumpStatus &status, QString *failure)
{
    const auto show = [failure](const QString &text) { ShowOrKeep(text, failure); };
    try {
        if (LayerEngine() != 0) {
            show(QStringLiteral("Sqlrestore csak Mysql módban használható"));
            return false;
        }
        const QString program = ResolveProgramFile(QStringLiteral("mariadb"));
        if (program.isEmpty()) {
            show(QStringLiteral("Mysql.exe nem elérhető."));
            return false;
        }
        Tell(status, QStringLiteral("Sql visszatöltés folyamatban.."));
        if (!QFileInfo::exists(scriptFile)) {
            Tell(status, scriptFile + QStringLiteral(" állomány nem elérhető."));
            show(scriptFile + QStringLiteral(" állomány nem elérhető."));
            return false;
        }
        const auto stop = [&](const QString &text) {
            Tell(status, QStringLiteral("Hiba Sqlrestore közben!"));
            show(text);
            return false;
        };
        // The script comes from outside: nothing runs before all of it is
        // known to load only this database's tables.
        const DumpVerdict verdict = CheckDumpFile(scriptFile);
        if (!verdict.accepted)
            return stop(DumpRefusedMessage(verdict));
        TStagedLoad load(connection);
        try {
            load.Prepare();
        } catch (const EMessageError &e) {
            return stop(e.Message());
        }
        std::unique_ptr<FileRemover> optionRemover;
        const QString optionFile = WritePasswordFile(connection.password, optionRemover);
        QStringList args = ConnectionArguments(connection, optionFile);
        args << QStringLiteral("--sandbox") << load.WorkDatabase();
        const RunResult run = Run(program, args, scriptFile, QString());
        optionRemover.reset();

        if (!run.ok) {
            QString text = QStringLiteral("Hiba történt a dbload.bat futása közben.");
            Tell(status, text);
            if (!run.errorText.isEmpty())
                text += QLatin1Char('\n') + run.errorText;
            show(text);
            return false;
        }
        try {
            load.Commit();
        } catch (const EMessageError &e) {
            return stop(e.Message());
        }
        Tell(status, QStringLiteral("Sql visszatöltés elkészült."));
        return true;
    } catch (const std::exception &) {
        Tell(status, QStringLiteral("Hiba Sqlrestore közben!"));
        return false;
    }
}

} // namespace wz
