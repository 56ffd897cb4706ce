#include "core/xls/xlshelper.h"

#include "core/platform/process.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace wz {

namespace {

const QString kDamaged =
    QStringLiteral("Az állomány sérült, vagy nem Excel 97-2003 munkafüzet (.xls).");

XlsReadResult failed(const QString &error)
{
    return {std::nullopt, error};
}

} // namespace

XlsReadResult ReadXlsWorksheet(const QString &xlsFile, const XlsHelperLimits &limits,
                               const QString &helper)
{
    const QString program = helper.isEmpty() ? ResolveProgramFile(kXlsHelperProgram) : helper;
    if (program.isEmpty())
        return failed(QStringLiteral("Ehez a funkcióhoz a \"%1\" modul szükséges\n"
                                     "Vegye fel a kapcsolatot a prg. forgalmazójával!")
                          .arg(kXlsHelperProgram));
    QProcess process;
    process.setProgram(program);
    process.setArguments({xlsFile});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1))
        return failed(QStringLiteral("A(z) \"%1\" modul nem indítható: %2")
                          .arg(kXlsHelperProgram, process.errorString()));
    const QDeadlineTimer deadline(qint64(limits.seconds) * 1000);
    QByteArray frames;
    bool stopped = false;
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired() || frames.size() > limits.outputBytes) {
            process.kill();
            process.waitForFinished(-1);
            stopped = true;
            break;
        }
        process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
        frames += process.readAllStandardOutput();
    }
    frames += process.readAllStandardOutput();
    if (stopped && !deadline.hasExpired())
        return failed(kDamaged);
    if (stopped)
        return failed(QStringLiteral("Az állomány beolvasása %1 másodperc alatt nem fejeződött be.")
                          .arg(limits.seconds));
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return failed(kDamaged);
    std::optional<XlsWorksheet> sheet = DecodeXlsFrames(frames);
    if (!sheet)
        return failed(kDamaged);
    return {std::move(sheet), QString()};
}

} // namespace wz
