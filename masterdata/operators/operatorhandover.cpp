#include "masterdata/operators/operatorhandover.h"

#include "core/settings/debuglog.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wz {

namespace {

const QString kPrefix = QStringLiteral("operator-");
const QString kSuffix = QStringLiteral(".handover");

bool IsHandOverName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^operator-[0-9a-f]{32}\\.handover$"));
    return pattern.match(name).hasMatch();
}

QString NewHandOverName()
{
    QString hex;
    for (int i = 0; i < 2; ++i)
        hex += QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                        QLatin1Char('0'));
    return kPrefix + hex + kSuffix;
}

// One "KEY=value" line; line breaks inside a value would start a line of
// their own, so they are dropped.
QByteArray Line(const char *key, const QString &value)
{
    QString v = value;
    v.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return QByteArray(key) + '=' + v.toUtf8() + '\n';
}

std::optional<OperatorHandOver> Parse(const QByteArray &bytes)
{
    QHash<QString, QString> values;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    OperatorHandOver h;
    h.user = values.value(QStringLiteral("USER"));
    bool rightsRead = false;
    h.rights = values.value(QStringLiteral("RIGHTS")).toUInt(&rightsRead);
    h.journals = values.value(QStringLiteral("JOURNALS"));
    h.expires = QDateTime::fromString(values.value(QStringLiteral("EXPIRES")), Qt::ISODate);
    if (h.user.isEmpty() || !rightsRead || (h.rights & ~kAllRights) || !h.expires.isValid())
        return std::nullopt;
    return h;
}

// Reads the file through a descriptor that does not follow a link and
// checks that very file: a regular file of `ownerId`, readable and writable
// by its owner only. Nothing when it is not such a file.
std::optional<QByteArray> ReadPrivateFile(const QString &file, uint ownerId)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ownerId &&
        (st.st_mode & 07777) == 0600 && st.st_size < 4096) {
        QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
        const ssize_t n = ::read(fd, data.data(), size_t(data.size()));
        if (n == ssize_t(data.size()))
            bytes = data;
    }
    ::close(fd);
    return bytes;
}

QString TakeHandOverVariable()
{
    const QString file = qEnvironmentVariable(OperatorHandOverVariable);
    qunsetenv(OperatorHandOverVariable);
    return file;
}

// Writes the hand-over for the command when an operator is logged in and the
// program exists; the file's path, empty when nothing was handed over.
QString HandOverFor(ProgramCommand &command)
{
    if (command.program.isEmpty())
        return QString();
    const std::optional<OperatorHandOver> h =
        CurrentOperatorHandOver(QDateTime::currentDateTimeUtc());
    if (!h)
        return QString();
    const QString file = WriteOperatorHandOver(ProgramSettings().PrivateDir, *h);
    if (!file.isEmpty())
        command.environment.append(QLatin1String(OperatorHandOverVariable) + QLatin1Char('=') +
                                   file);
    return file;
}

} // namespace

std::optional<OperatorHandOver> CurrentOperatorHandOver(const QDateTime &now)
{
    const TProgramSettings &s = ProgramSettings();
    if (s.LoginMode == 125 || s.CurrentUser.isEmpty())
        return std::nullopt;
    return OperatorHandOver{s.CurrentUser, s.UserRights, s.UserJournals,
                            now.toUTC().addSecs(OperatorHandOverSeconds)};
}

QString WriteOperatorHandOver(const QString &privateDir, const OperatorHandOver &handOver)
{
    const QString file = QDir(privateDir).absoluteFilePath(NewHandOverName());
    QFile f(file);
    // A new file, created readable by its owner only: never one that exists.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QString();
    const QByteArray text = Line("USER", handOver.user) +
                            Line("RIGHTS", QString::number(handOver.rights)) +
                            Line("JOURNALS", handOver.journals) +
                            Line("EXPIRES", handOver.expires.toUTC().toString(Qt::ISODate));
    if (f.write(text) != text.size() || !f.flush()) {
        f.remove();
        return QString();
    }
    return file;
}

std::optional<OperatorHandOver> TakeOperatorHandOver(const QString &file, const QString &privateDir,
                                                     const QDateTime &now, uint ownerId)
{
    const QFileInfo info(file);
    // Only the private folder's own hand-over files are read or deleted.
    if (!IsHandOverName(info.fileName()) || QFileInfo(info.absolutePath()).canonicalFilePath() !=
                                                QFileInfo(privateDir).canonicalFilePath())
        return std::nullopt;
    const std::optional<QByteArray> bytes = ReadPrivateFile(info.absoluteFilePath(), ownerId);
    // Used or refused, it is never read again.
    const bool deleted = QFile::remove(info.absoluteFilePath());
    if (!bytes || !deleted) {
        DebugLog(QStringLiteral("Operator hand-over refused: ") + info.fileName());
        return std::nullopt;
    }
    std::optional<OperatorHandOver> h = Parse(*bytes);
    if (!h || now.toUTC() > h->expires) {
        DebugLog(QStringLiteral("Operator hand-over refused: ") + info.fileName());
        return std::nullopt;
    }
    return h;
}

std::optional<OperatorHandOver> TakeOperatorHandOverFromEnvironment(const QDateTime &now)
{
    const QString file = TakeHandOverVariable();
    if (file.isEmpty())
        return std::nullopt;
    return TakeOperatorHandOver(file, ProgramSettings().PrivateDir, now, ::geteuid());
}

bool RunAndWaitAsOperator(const QString &commandLine)
{
    ProgramCommand command = ParseCommandLine(commandLine);
    const QString file = HandOverFor(command);
    const bool ok = RunCommandAndWait(command, true);
    // A program that never took it (it ended early, or is another one):
    // nothing is left for a later reader.
    if (!file.isEmpty())
        QFile::remove(file);
    return ok;
}

bool StartDetachedAsOperator(ProgramCommand command, const QString &workingFolder)
{
    const QString file = HandOverFor(command);
    const bool started = StartProgramDetached(command, workingFolder);
    if (!started && !file.isEmpty())
        QFile::remove(file);
    return started;
}

} // namespace wz
