#include "mainwindow/backup/backuparchive.h"

#include "mainwindow/backup/stagedfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace wz {

namespace {

constexpr zip_uint64_t kChunk = 1 << 20;

struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

QString OpenErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

ZipHandle OpenForReading(const QString &zipPath, QString *error)
{
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z && error)
        *error = zipPath + QStringLiteral(": ") + OpenErrorText(code);
    return ZipHandle(z);
}

QString EntryName(zip_t *z, zip_uint64_t index)
{
    const char *name = zip_get_name(z, index, ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

// Reads an entry whole, handing each chunk to `sink`; the error's text, empty
// when the entry was read and its checksum matched.
QString ReadEntry(zip_t *z, zip_uint64_t index,
                  const std::function<bool(const char *, qint64)> &sink)
{
    ZipFileHandle f(zip_fopen_index(z, index, 0));
    if (!f)
        return QString::fromUtf8(zip_strerror(z));
    std::vector<char> buffer(kChunk);
    for (;;) {
        const zip_int64_t got = zip_fread(f.get(), buffer.data(), buffer.size());
        if (got < 0)
            return QString::fromUtf8(zip_file_strerror(f.get()));
        if (got == 0)
            return QString();
        if (sink && !sink(buffer.data(), got))
            return QStringLiteral("write error");
    }
}

} // namespace

QString EntryFileName(const QString &entryName)
{
    const qsizetype cut =
        std::max(entryName.lastIndexOf(QLatin1Char('\\')), entryName.lastIndexOf(QLatin1Char('/')));
    return entryName.mid(cut + 1);
}

bool EntryMatches(const QString &entryName, const QString &pattern)
{
    const auto normal = [](QString s) { return s.replace(QLatin1Char('\\'), QLatin1Char('/')); };
    const QString p = normal(pattern);
    const QString subject =
        p.contains(QLatin1Char('/')) ? normal(entryName) : EntryFileName(entryName);
    QString re;
    for (const QChar c : p) {
        if (c == QLatin1Char('*'))
            re += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re),
                              QRegularExpression::CaseInsensitiveOption)
        .match(subject)
        .hasMatch();
}

namespace {

// An entry whose deflate stream is already written: libzip copies it as it
// stands when the stream's sizes, CRC and method are given with it.
struct PrecompressedEntry {
    QFile file;
    DeflatedFile stream;
    time_t modified = 0;
    zip_error_t error;
    PrecompressedEntry() { zip_error_init(&error); }
    ~PrecompressedEntry() { zip_error_fini(&error); }
};

zip_int64_t PrecompressedSource(void *state, void *data, zip_uint64_t length,
                                zip_source_cmd_t command)
{
    auto *e = static_cast<PrecompressedEntry *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        if (!e->file.open(QIODevice::ReadOnly)) {
            zip_error_set(&e->error, ZIP_ER_OPEN, 0);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 got = e->file.read(static_cast<char *>(data), qint64(length));
        if (got < 0)
            zip_error_set(&e->error, ZIP_ER_READ, 0);
        return got;
    }
    case ZIP_SOURCE_CLOSE:
        e->file.close();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = e->stream.size;
        st->comp_size = e->stream.compressedSize;
        st->crc = e->stream.crc;
        st->comp_method = ZIP_CM_DEFLATE;
        st->mtime = e->modified;
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                    ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&e->error, data, length);
    case ZIP_SOURCE_FREE:
        delete e;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        zip_error_set(&e->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The deflated streams wait beside the archive until it is closed.
class DeflatedStreams {
public:
    explicit DeflatedStreams(const QString &zipPath) : base_(zipPath) {}
    ~DeflatedStreams()
    {
        for (const QString &f : files_)
            QFile::remove(f);
    }
    DeflatedStreams(const DeflatedStreams &) = delete;
    DeflatedStreams &operator=(const DeflatedStreams &) = delete;
    QString Next()
    {
        files_ << base_ + QStringLiteral(".z%1").arg(files_.size());
        return files_.last();
    }

private:
    QString base_;
    QStringList files_;
};

} // namespace

QString WriteArchive(const QString &zipPath, const QList<ArchiveEntry> &entries)
{
    QFile::remove(zipPath);
    int code = 0;
    zip_t *raw = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!raw)
        return zipPath + QStringLiteral(": ") + OpenErrorText(code);
    ZipHandle z(raw);
    DeflatedStreams streams(zipPath);
    for (const ArchiveEntry &e : entries) {
        auto *entry = new PrecompressedEntry;
        entry->modified = time_t(QFileInfo(e.file).lastModified().toSecsSinceEpoch());
        if (!e.deflated.isEmpty()) {
            entry->file.setFileName(e.deflated);
            entry->stream = e.stream;
        } else {
            entry->file.setFileName(streams.Next());
            const QString failure = DeflateFile(e.file, entry->file.fileName(), &entry->stream);
            if (!failure.isEmpty()) {
                delete entry;
                return failure;
            }
        }
        zip_source_t *source = zip_source_function(z.get(), PrecompressedSource, entry);
        if (!source) {
            delete entry;
            return e.file + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z.get()));
        }
        const zip_int64_t index = zip_file_add(z.get(), e.name.toUtf8().constData(), source,
                                               ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return e.name + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z.get()));
        }
    }
    if (zip_close(z.get()) < 0)
        return zipPath + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z.get()));
    z.release();
    return QString();
}

namespace {

// An entry whose stream the backup made: the sizes and CRC the archive gives
// it are the stream's, and its stored bytes are tested block by block.
QString TestMadeEntry(zip_t *z, zip_uint64_t index, const ArchiveEntry &made)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, index, 0, &st) < 0)
        return QString::fromUtf8(zip_strerror(z));
    const DeflatedFile &stream = made.stream;
    if (st.comp_method != ZIP_CM_DEFLATE || st.size != stream.size ||
        st.comp_size != stream.compressedSize || st.crc != stream.crc)
        return QStringLiteral("CRC error");
    ZipFileHandle f(zip_fopen_index(z, index, ZIP_FL_COMPRESSED));
    if (!f)
        return QString::fromUtf8(zip_strerror(z));
    return TestDeflatedBlocks(
        [&f](char *data, qint64 size) {
            while (size > 0) {
                const zip_int64_t got = zip_fread(f.get(), data, zip_uint64_t(size));
                if (got <= 0)
                    return false;
                data += got;
                size -= got;
            }
            return true;
        },
        stream, made.file);
}

} // namespace

ArchiveTest TestArchive(const QString &zipPath, const QList<ArchiveEntry> &written)
{
    ArchiveTest result;
    QString error;
    ZipHandle z = OpenForReading(zipPath, &error);
    if (!z) {
        result.errors << error;
        return result;
    }
    result.entries = int(zip_get_num_entries(z.get(), 0));
    for (zip_int64_t i = 0; i < result.entries; ++i) {
        const auto made =
            std::find_if(written.cbegin(), written.cend(), [&](const ArchiveEntry &e) {
                return !e.deflated.isEmpty() && !e.stream.blocks.empty() &&
                       e.name == EntryName(z.get(), zip_uint64_t(i));
            });
        const QString failure = made != written.cend()
                                    ? TestMadeEntry(z.get(), zip_uint64_t(i), *made)
                                    : ReadEntry(z.get(), zip_uint64_t(i), {});
        if (failure.isEmpty())
            ++result.tested;
        else
            result.errors << EntryName(z.get(), zip_uint64_t(i)) + QStringLiteral(": ") + failure;
    }
    return result;
}

QStringList ArchiveEntryNames(const QString &zipPath)
{
    QStringList names;
    ZipHandle z = OpenForReading(zipPath, nullptr);
    if (!z)
        return names;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        names << EntryName(z.get(), zip_uint64_t(i));
    return names;
}

QStringList ExtractEntries(const QString &zipPath, const QStringList &patterns,
                           const QString &folder, QString *error)
{
    QStringList written;
    const auto fail = [error](const QString &text) {
        if (error && error->isEmpty())
            *error = text;
    };
    QString openError;
    ZipHandle z = OpenForReading(zipPath, &openError);
    if (!z) {
        fail(openError);
        return written;
    }
    QDir().mkpath(folder);
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = EntryName(z.get(), zip_uint64_t(i));
        const QString fileName = EntryFileName(name);
        if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
            continue;
        bool wanted = false;
        for (const QString &p : patterns)
            wanted = wanted || EntryMatches(name, p);
        if (!wanted)
            continue;
        const QString path = QDir(folder).filePath(fileName);
        // Written beside the file and renamed over it: a link there is
        // replaced, never written through.
        TStagedFiles staged;
        QFile out(staged.NewFile(path));
        if (out.fileName().isEmpty() || !out.open(QIODevice::WriteOnly)) {
            fail(path + QStringLiteral(": ") +
                 (out.fileName().isEmpty() ? staged.Cause() : out.errorString()));
            continue;
        }
        const QString failure =
            ReadEntry(z.get(), zip_uint64_t(i), [&out](const char *data, qint64 size) {
                return out.write(data, size) == size;
            });
        out.close();
        if (!failure.isEmpty()) {
            fail(name + QStringLiteral(": ") + failure);
            continue;
        }
        if (out.error() != QFileDevice::NoError || !staged.PutInPlace()) {
            fail(path + QStringLiteral(": ") +
                 (out.error() != QFileDevice::NoError ? out.errorString() : staged.Cause()));
            continue;
        }
        written << path;
    }
    return written;
}

} // namespace wz
