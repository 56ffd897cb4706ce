#include "mainwindow/backup/filesplitter.h"

#include "core/platform/prompts.h"
#include "mainwindow/backup/stagedfiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace wz {

namespace {

const QString kMessage = QStringLiteral("Üzenet");

bool OnFloppy(const QString &name)
{
    const QString head = name.left(2).toUpper();
    return head == QLatin1String("A:") || head == QLatin1String("B:");
}

int LastError()
{
    return errno ? errno : EIO;
}

} // namespace

const QByteArray TFileSplitter::Signature = QByteArrayLiteral("TFileSplitter by Pirok Vandel");

QString ChangeFileExt(const QString &name, const QString &extension)
{
    const qsizetype slash =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? name.left(dot) : name) + extension;
}

void TFileSplitter::SetFileName(const QString &name)
{
    if (name == m_fileName)
        return;
    m_fileName = name;
    if (!m_splitNameSet)
        m_splitFileName = ChangeFileExt(name, QStringLiteral(".SPL"));
}

void TFileSplitter::SetSplitFileName(const QString &name)
{
    if (name == m_splitFileName)
        return;
    m_splitFileName = name;
    m_splitNameSet = true;
}

void TFileSplitter::SetReduceFirstSizeBy(qint32 value)
{
    if (qint64(Size) - value - HeaderSize > 0)
        m_reduceFirstSizeBy = value;
}

QString TFileSplitter::PieceName(const QString &first, int k)
{
    if (k <= 1)
        return first;
    return ChangeFileExt(first, QLatin1Char('.') +
                                    QStringLiteral("%1").arg(k - 1, 3, 10, QLatin1Char('0')));
}

qint64 TFileSplitter::PieceCount(qint64 fileSize, qint32 size, qint32 reduceFirstSizeBy)
{
    // The smallest n with n * size - reduce >= fileSize + header.
    const qint64 need = fileSize + HeaderSize + reduceFirstSizeBy;
    return std::max<qint64>(1, (need + size - 1) / size);
}

bool TFileSplitter::Split()
{
    if (!QFileInfo::exists(m_fileName)) {
        PromptMessage(QStringLiteral("FileSplitter Hibaüzenet"),
                      QStringLiteral("Input fájl '") + m_fileName +
                          QStringLiteral("' nem található."));
        return false;
    }
    if (m_splitFileName.isEmpty())
        m_splitFileName = ChangeFileExt(m_fileName, QStringLiteral(".SPL"));
    QFile source(m_fileName);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const qint64 total = source.size();
    const qint64 n = PieceCount(total, Size, m_reduceFirstSizeBy);
    if (n > 0xFFFF || Size <= 0)
        return false;
    std::vector<char> buffer(std::max<quint32>(BufferSize, 1));

    // One failed step: OnError decides whether it is tried again.
    m_failureCode = 0;
    const auto retry = [this, n](int k) {
        m_failureCode = LastError();
        return OnError && OnError(k, int(n), m_failureCode);
    };

    // Pieces are written under names of their own and take their names
    // when whole: all at the end, or one by one when the disk changes.
    TStagedFiles staged;
    QString piece = m_splitFileName;
    for (int k = 1; k <= n; ++k) {
        bool go = true;
        if (OnNeedDisk)
            OnNeedDisk(k, int(n), go);
        else if (k >= 2 && OnFloppy(piece))
            PromptMessage(kMessage, QStringLiteral("Kérek egy újabb üres floppy lemezt!"));
        if (!go)
            return true;

        QFile out;
        for (;;) {
            errno = 0;
            const QString file = staged.NewFile(piece);
            if (!file.isEmpty()) {
                out.setFileName(file);
                if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
                    break;
            }
            if (!retry(k))
                return false;
        }
        qint64 capacity = Size;
        qint64 used = 0;
        if (k == 1) {
            capacity = qint64(Size) - m_reduceFirstSizeBy;
            QByteArray header = Signature;
            header.append(char(n & 0xFF));
            header.append(char((n >> 8) & 0xFF));
            for (;;) {
                errno = 0;
                const qint64 written = out.write(header);
                if (written == HeaderSize)
                    break;
                if (written >= 0) {
                    m_failureCode = LastError();
                    PromptMessage(kMessage, QStringLiteral("Fatális irási hiba. (101/1)"));
                    return false;
                }
                if (!retry(k) || !out.seek(0))
                    return false;
            }
            used = HeaderSize;
        }
        const qint64 room = capacity - used;
        qint64 done = 0;
        while (done < room && !source.atEnd()) {
            const qint64 want = std::min<qint64>(qint64(buffer.size()), room - done);
            const qint64 at = source.pos();
            qint64 got = -1;
            for (;;) {
                errno = 0;
                got = source.read(buffer.data(), want);
                if (got >= 0)
                    break;
                if (!retry(k) || !source.seek(at))
                    return false;
            }
            if (got == 0)
                break;
            const qint64 outAt = out.pos();
            for (;;) {
                errno = 0;
                const qint64 written = out.write(buffer.data(), got);
                if (written == got)
                    break;
                if (written >= 0) {
                    m_failureCode = LastError();
                    PromptMessage(kMessage, QStringLiteral("Fatális irási hiba. (101/2)"));
                    return false;
                }
                if (!retry(k) || !out.seek(outAt))
                    return false;
            }
            done += got;
            if (OnProgress)
                OnProgress(int(done * 100 / std::max<qint64>(room, 1)));
        }
        for (;;) {
            errno = 0;
            if (::fsync(out.handle()) == 0)
                break;
            if (!retry(k))
                return false;
        }
        out.close();
        if (out.error() != QFileDevice::NoError) {
            m_failureCode = LastError();
            return false;
        }
        if (PieceByPiece && !staged.PutInPlace()) {
            m_failureCode = LastError();
            return false;
        }
        piece = PieceName(m_splitFileName, k + 1);
    }
    if (!staged.PutInPlace()) {
        m_failureCode = LastError();
        return false;
    }
    return true;
}

bool TFileSplitter::Join()
{
    if (!QFileInfo::exists(m_splitFileName)) {
        PromptMessage(QStringLiteral("Hibaüzenet"), QStringLiteral("Input file '") +
                                                        m_splitFileName +
                                                        QStringLiteral("' does not exist."));
        return false;
    }
    if (m_fileName.isEmpty())
        m_fileName = ChangeFileExt(m_splitFileName, QStringLiteral(".XXX"));
    QFile::remove(m_fileName);
    QFile target(m_fileName);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> buffer(std::max<quint32>(BufferSize, 1));
    int count = 0;
    QString piece = m_splitFileName;
    for (int k = 1;; ++k) {
        if (k >= 2 && count < k)
            return true;
        bool go = true;
        if (OnNeedDisk)
            OnNeedDisk(k, count, go);
        else if (k >= 2 && OnFloppy(piece))
            PromptMessage(kMessage, QStringLiteral("Kérem a következő betöltendő floppy lemezt!"));
        if (!go)
            return false;
        QFile in(piece);
        if (!in.exists() || !in.open(QIODevice::ReadOnly))
            return false;
        const qint64 size = in.size();
        if (k == 1) {
            const QByteArray header = in.read(HeaderSize);
            if (header.size() < HeaderSize)
                return false;
            count = quint8(header[29]) | (quint8(header[30]) << 8);
        }
        for (;;) {
            const qint64 got = in.read(buffer.data(), qint64(buffer.size()));
            if (got < 0)
                return false;
            if (got == 0)
                break;
            if (target.write(buffer.data(), got) != got) {
                PromptMessage(kMessage, QStringLiteral("Fatális irási hiba. (101/3)"));
                return false;
            }
            if (OnProgress)
                OnProgress(int(in.pos() * 100 / std::max<qint64>(size, 1)));
        }
        piece = PieceName(m_splitFileName, k + 1);
    }
}

} // namespace wz
