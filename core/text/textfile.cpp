#include "core/text/textfile.h"

#include "core/platform/paths.h"

#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace wz {

namespace {

constexpr int kOpenAttempts = 601;
constexpr int kRetryPauseMs = 10;

// One try at opening `path` with its lock. Gives the descriptor, or -1 with
// `busy` telling a lock conflict apart from any other failure.
int TryOpen(const QByteArray &path, int flags, int lockKind, bool &busy)
{
    busy = false;
    const int fd = ::open(path.constData(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (::flock(fd, lockKind | LOCK_NB) != 0) {
        busy = (errno == EWOULDBLOCK);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

InOutError::InOutError(int code, const QString &fileName)
    : std::runtime_error(QStringLiteral("I/O error %1: %2").arg(code).arg(fileName).toStdString()),
      m_code(code), m_fileName(fileName)
{
}

TextFile::TextFile(const QString &fileName, CodePage codePage)
    : m_fileName(fileName), m_codePage(codePage),
      m_attempts(FileExistsAnyCase(QStringLiteral("noredeftxtfile.ini")) ? 1 : kOpenAttempts)
{
}

TextFile::~TextFile()
{
    if (m_file) {
        m_file->flush();
        m_file.reset();
    }
}

void TextFile::Open(Mode mode)
{
    Close();
    const QString path = ResolvePath(m_fileName);
    const QByteArray native = QFile::encodeName(path);
    int flags = O_RDONLY;
    int lockKind = LOCK_SH;
    if (mode == Mode::Rewrite) {
        flags = O_WRONLY | O_CREAT;
        lockKind = LOCK_EX;
    } else if (mode == Mode::Append) {
        flags = O_WRONLY | O_CREAT | O_APPEND;
        lockKind = LOCK_EX;
    }

    int fd = -1;
    for (int attempt = 0; attempt < m_attempts; ++attempt) {
        if (mode == Mode::Read && !QFile::exists(path))
            throw InOutError(kFileNotFound, m_fileName);
        bool busy = false;
        fd = TryOpen(native, flags, lockKind, busy);
        // Only another workstation's lock passes; a missing folder or a
        // refused right does not, so there is no point in waiting for it.
        if (fd >= 0 || !busy)
            break;
        if (attempt + 1 < m_attempts)
            QThread::msleep(kRetryPauseMs);
    }
    if (fd < 0)
        throw InOutError(kSharingViolation, m_fileName);
    // Emptied only now that the file is ours: truncating before the lock
    // would destroy what another workstation is still reading.
    if (mode == Mode::Rewrite && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        throw InOutError(kSharingViolation, m_fileName);
    }

    auto file = std::make_unique<QFile>();
    const QIODevice::OpenMode openMode =
        mode == Mode::Read ? QIODevice::ReadOnly
                           : (mode == Mode::Append ? QIODevice::WriteOnly | QIODevice::Append
                                                   : QIODevice::WriteOnly);
    if (!file->open(fd, openMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw InOutError(kSharingViolation, m_fileName);
    }
    m_file = std::move(file);
}

void TextFile::Reset()
{
    Open(Mode::Read);
}

void TextFile::Rewrite()
{
    Open(Mode::Rewrite);
}

void TextFile::Append()
{
    Open(Mode::Append);
}

bool TextFile::Eof()
{
    return !m_file || m_file->atEnd();
}

QString TextFile::ReadLine()
{
    if (!m_file || !m_file->isReadable())
        throw InOutError(kFileNotFound, m_fileName);
    QByteArray line = m_file->readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return DecodeText(line, m_codePage);
}

void TextFile::Write(const QString &text)
{
    if (!m_file || !m_file->isWritable())
        throw InOutError(kSharingViolation, m_fileName);
    const QByteArray bytes = EncodeText(text, m_codePage);
    if (m_file->write(bytes) != bytes.size())
        throw InOutError(kSharingViolation, m_fileName);
}

void TextFile::WriteLine(const QString &text)
{
    Write(text + QStringLiteral("\r\n"));
}

void TextFile::Flush()
{
    if (m_file && m_file->isWritable() && !m_file->flush())
        throw InOutError(kSharingViolation, m_fileName);
}

void TextFile::Close()
{
    if (!m_file)
        return;
    const bool written = !m_file->isWritable() || m_file->flush();
    m_file.reset(); // closing the descriptor releases the lock
    if (!written)
        throw InOutError(kSharingViolation, m_fileName);
}

bool SaveStringsToFile(const QStringList &lines, const QString &fileName, CodePage codePage)
{
    QFile file(ResolvePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += EncodeText(line, codePage);
        bytes += "\r\n";
    }
    return file.write(bytes) == bytes.size() && file.flush();
}

void LoadStringsFromFile(QStringList &lines, const QString &fileName, CodePage codePage)
{
    lines.clear();
    if (!FileExistsAnyCase(fileName))
        return;
    TextFile file(fileName, codePage);
    file.Reset();
    while (!file.Eof())
        lines.append(file.ReadLine());
    file.Close();
}

} // namespace wz
