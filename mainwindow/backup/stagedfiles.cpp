#include "mainwindow/backup/stagedfiles.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wz {

namespace {

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all of `size` bytes; the error number, 0 when written.
int WriteAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

} // namespace

QString WriteFailureText(int errorCode)
{
    if (errorCode == ENOSPC || errorCode == EDQUOT || errorCode == EFBIG)
        return QStringLiteral("Nincs elég hely a lemezen!");
    return QString::fromLocal8Bit(std::strerror(errorCode));
}

TStagedFiles::~TStagedFiles()
{
    for (const Staged &s : m_staged)
        QFile::remove(s.file);
}

QString TStagedFiles::NewFile(const QString &target)
{
    QByteArray name = QFile::encodeName(target) + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        Failed(errno);
        return QString();
    }
    ::fchmod(fd, NewFileMode());
    ::close(fd);
    m_staged.append({QFile::decodeName(name), target});
    return m_staged.last().file;
}

bool TStagedFiles::Stage(const QString &from, const QString &target)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        m_cause = source.errorString();
        return false;
    }
    const QString file = NewFile(target);
    if (file.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        Failed(errno);
        return false;
    }
    std::vector<char> buffer(1 << 20);
    int error = 0;
    for (;;) {
        const qint64 got = source.read(buffer.data(), qint64(buffer.size()));
        if (got < 0) {
            m_cause = source.errorString();
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        if ((error = WriteAll(fd, buffer.data(), got)) != 0)
            break;
    }
    // Whole on the disk before it takes the old file's name.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        Failed(error);
        return false;
    }
    return true;
}

bool TStagedFiles::PutInPlace()
{
    while (!m_staged.isEmpty()) {
        const Staged s = m_staged.first();
        // rename() replaces the target's own entry, a link included.
        if (std::rename(QFile::encodeName(s.file).constData(),
                        QFile::encodeName(s.target).constData()) != 0) {
            Failed(errno);
            return false;
        }
        m_staged.removeFirst();
    }
    return true;
}

} // namespace wz
